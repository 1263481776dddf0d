#pragma once
// A text drawn straight onto the screen, outside any canvas: the fighters' debug texts, rewritten every step.
// Shown while the component is enabled on an active object.
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/object/Component.h"
#include "platform/object/Handle.h"
#include "platform/ui/TextAnchor.h"

namespace vorn::platform {

// How the lines of a label line up with one another.
enum class TextAlignment : int { Left = 0, Center = 1, Right = 2 };

class TextLabel : public Component {
public:
    std::string text;
    // Where the label sits, in screen pixels from the bottom-left corner (y up).
    Vector2 pixelOffset;
    // The point of the text's box that sits at pixelOffset: UpperRight hangs the text down and to the left of it.
    TextAnchor anchor = TextAnchor::UpperLeft;
    TextAlignment alignment = TextAlignment::Left;
    Color color = Color::white;
    bool richText = true;
    int fontSize = 16;  // pixels

    // The labels that are shown now, in the order they became live.
    static const std::vector<Handle<TextLabel>>& Live();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace vorn::platform

namespace vorn {
using platform::TextAlignment;
using platform::TextLabel;
}  // namespace vorn
