#pragma once
// Forward declarations of the game's records and components, for headers that only pass them around.
#include "data/Forward.h"

namespace vorn {

class VornScreen;
class VornController;
class AbstractInputController;
class RandomAI;
class InputTouchControllerBridge;
class ControlsScript;
class CameraScript;


namespace platform {
class GameObject;
class TypeInfo;
class AudioSource;
class TextLabel;
class Canvas;
class CanvasGroup;
class EventSystem;
class GraphicRaycaster;
class StandaloneInputModule;
}  // namespace platform

}  // namespace vorn
