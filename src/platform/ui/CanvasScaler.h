#pragma once
// How the canvas maps its layout units to screen pixels. The manager copies the configuration's scaler record into
// it at start-up when the game asks for scaling.
#include "platform/math/Vector2.h"
#include "platform/object/Component.h"
#include "platform/resources/EngineResources.h"

namespace vorn::platform {

class CanvasScaler : public Component {
public:
    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float referencePixelsPerUnit = 100.0f;
    float scaleFactor = 1.0f;  // ConstantPixelSize
    // ScaleWithScreenSize: the layout is made for this many pixels and scaled to the screen.
    Vector2 referenceResolution{800.0f, 600.0f};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.0f;  // 0 follows the width, 1 the height, values between blend
    // ConstantPhysicalSize: layout units are this unit, converted with the screen's DPI.
    PhysicalUnit physicalUnit = PhysicalUnit::Points;
    float fallbackScreenDPI = 96.0f;  // when the device reports no DPI
    float defaultSpriteDPI = 96.0f;
};

}  // namespace vorn::platform

namespace vorn {
using platform::CanvasScaler;
}  // namespace vorn
