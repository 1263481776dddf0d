#pragma once
// The side view of the game drawn from the main camera onto a surface: the stage and its ground, each fighter's
// limbs as thick lines between its bones with the head as a disc, in the fighter's own colour and with the drawn
// head pose, the projectiles, and in debug mode the hit boxes and the active hurt boxes. Life, gauges and timer are
// the battle HUD's, drawn with the UI tree. Drawing reads the simulation and never changes it.
#include <optional>

#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace vorn {

namespace platform {
class Camera;
class DrawSurface;
}  // namespace platform

// A perspective camera's view onto a picture of the given size.
class ViewProjection {
public:
    ViewProjection(const platform::Vector3& position, const platform::Quaternion& rotation, float verticalFov,
                   float nearPlane, int width, int height);
    // The main camera's view; a camera at (0, 1, -10) looking along +z when there is none.
    static ViewProjection OfMainCamera(int width, int height);

    // Pixel of a world point (y down); none behind the near plane.
    std::optional<platform::Vector2> Project(const platform::Vector3& world) const;
    // Pixels one world unit covers at the depth of a world point (0 behind the near plane).
    float PixelsPerUnit(const platform::Vector3& world) const;

private:
    platform::Vector3 position_;
    platform::Quaternion inverse_;
    float focal_;  // pixels per unit at depth 1
    float nearPlane_;
    int width_;
    int height_;
};

// The colour a fighter is drawn in: its model's material colour, white without one.
platform::Color FighterColor(int player);
// Where a fighter's body is drawn: the middle of its bones, projected; none without a fighter or model.
std::optional<platform::Vector2> FighterScreenPosition(int player, const ViewProjection& view);

// The scene of the running match as the camera sees it (the battle HUD is part of the UI tree).
void DrawMatch(platform::DrawSurface& surface);
// A whole frame: the camera's background, the match, the UI tree, the debug texts and the screen fade.
void DrawFrame(platform::DrawSurface& surface);

}  // namespace vorn
