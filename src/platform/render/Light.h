#pragma once
// A light on a game object. Whether it shines is the component's enabled flag; the drawing code reads colour and
// intensity.
#include "platform/math/Color.h"
#include "platform/object/Component.h"

namespace vorn::platform {

class Light : public Component {
public:
    Color color = Color::white;
    float intensity = 1.0f;
};

}  // namespace vorn::platform
