#pragma once
// A picture element of the canvas tree. Filled images show only fillAmount of the sprite: the HUD's life bars and
// gauges.
#include "platform/math/Color.h"
#include "platform/object/Component.h"
#include "platform/records/Ref.h"
#include "platform/resources/EngineResources.h"

namespace vorn::platform {

class Image : public Component {
public:
    enum class Type : int { Simple = 0, Filled = 1 };

    Ref<Texture2D> sprite;  // null draws a plain rectangle of color
    Color color = Color::white;  // tints the sprite
    float fillAmount = 1.0f;  // 0 to 1; read only when Filled
    Type type = Type::Simple;
};

}  // namespace vorn::platform

namespace vorn {
using platform::Image;
}  // namespace vorn
