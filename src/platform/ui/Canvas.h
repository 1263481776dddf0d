#pragma once
// The root of a UI tree: screens, the battle HUD and the input-history icons are placed under the canvas's object.
#include "platform/object/Component.h"
#include "platform/object/Handle.h"
#include "platform/render/Camera.h"

namespace vorn::platform {

enum class RenderMode : int { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

class Canvas : public Component {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    // World units in front of the camera, in ScreenSpaceCamera mode only.
    float planeDistance = 100.0f;
    // The camera a ScreenSpaceCamera canvas is drawn in front of; empty in the other modes.
    Handle<Camera> worldCamera;
};

}  // namespace vorn::platform

namespace vorn {
using platform::Canvas;
using platform::RenderMode;
}  // namespace vorn
