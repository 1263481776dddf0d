#pragma once
// A text element of the canvas tree. Fonts are named, not loaded: the drawing backend resolves the name.
#include <string>

#include "platform/math/Color.h"
#include "platform/object/Component.h"
#include "platform/ui/TextAnchor.h"

namespace vorn::platform {

class Text : public Component {
public:
    std::string text;
    std::string font;  // empty: the backend's default font
    int fontSize = 14;
    Color color = Color::white;  // tints the glyphs; the canvas group's alpha multiplies it
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool supportRichText = true;
};

}  // namespace vorn::platform

namespace vorn {
using platform::Text;
}  // namespace vorn
