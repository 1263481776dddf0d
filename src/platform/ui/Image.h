#pragma once
// A picture element of the canvas tree: a sprite, or a plain rectangle of its colour without one. Filled images
// show only fillAmount of their width, from the left or the right edge: the HUD's life bars and gauges.
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/object/Component.h"
#include "platform/records/Record.h"
#include "platform/records/Ref.h"
#include "platform/render/Sprite.h"

namespace vorn::platform {

class Image : public Component {
public:
    enum class Type : int { Simple = 0, Filled = 1 };
    enum class OriginHorizontal : int { Left = 0, Right = 1 };

    Ref<Sprite> sprite;          // null draws a plain rectangle of color
    Color color = Color::white;  // tints the sprite
    Type type = Type::Simple;
    float fillAmount = 1.0f;  // read only when Filled; drawing clamps it to 0..1
    OriginHorizontal fillOrigin = OriginHorizontal::Left;

    // The sprite's pixel size ÷ its pixels per unit; zero without a sprite.
    float preferredWidth() const { return sprite ? sprite->preferredSize().x : 0.0f; }
    float preferredHeight() const { return sprite ? sprite->preferredSize().y : 0.0f; }
};
VORN_ENUM_RANGE(Image::Type, 0, 1)
VORN_ENUM_RANGE(Image::OriginHorizontal, 0, 1)

}  // namespace vorn::platform

namespace vorn {
using platform::Image;
}  // namespace vorn
