#pragma once
// The engine resources that records refer to by path (Resource<T>). Their services define them; records only
// pass them around, so a declaration is all a record needs.
#include "platform/records/Record.h"

namespace vorn::platform {

class AudioClip;       // a sound or music clip
class AnimationClip;   // a baked animation clip
class Texture2D;       // a picture (portraits, icons, sprites)
struct Template;       // a scene-object template (a prefab): models, screens, effects, the battle HUD
class Avatar;          // an animation avatar of a model
class AnimatorController;  // a state-machine animator's controller
class Font;

// The clip wrap modes, by the numbers clip records store.
enum class WrapMode : int { Default = 0, Once = 1, Loop = 2, PingPong = 4, ClampForever = 8 };
constexpr bool EnumIsDefined(WrapMode mode) {
    switch (mode) {
        case WrapMode::Default:
        case WrapMode::Once:
        case WrapMode::Loop:
        case WrapMode::PingPong:
        case WrapMode::ClampForever:
            return true;
    }
    return false;
}

// The canvas scaler's choices.
enum class ScaleMode : int { ConstantPixelSize = 0, ScaleWithScreenSize = 1, ConstantPhysicalSize = 2 };
VORN_ENUM_RANGE(ScaleMode, 0, 2)
enum class ScreenMatchMode : int { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };
VORN_ENUM_RANGE(ScreenMatchMode, 0, 2)
enum class PhysicalUnit : int { Centimeters = 0, Millimeters = 1, Inches = 2, Points = 3, Picas = 4 };
VORN_ENUM_RANGE(PhysicalUnit, 0, 4)

}  // namespace vorn::platform

namespace vorn {
using platform::AnimationClip;
using platform::AnimatorController;
using platform::AudioClip;
using platform::Avatar;
using platform::Font;
using platform::PhysicalUnit;
using platform::ScaleMode;
using platform::ScreenMatchMode;
using platform::Template;
using platform::Texture2D;
using platform::WrapMode;
}  // namespace vorn
