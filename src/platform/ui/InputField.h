#pragma once
// A one-line text field. A click or activation focuses it; while focused it takes the frame's typed text at the
// caret and Backspace removes the selection or the character before the caret. Positions count bytes of the text.
// Its text element, when it has one, shows the field's text.
#include <string>
#include <string_view>

#include "platform/events/Event.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiElement.h"

namespace vorn::platform {

class InputField : public Selectable {
public:
    int characterLimit = 0;  // 0: no limit
    UiElement<Text> textComponent;
    Event<void(const std::string&)> onValueChanged;

    template <class V>
    static void Events(V& v) {
        v("onValueChanged", &InputField::onValueChanged);
    }
    template <class V>
    static void Fields(V& v) {
        SelectableFields(v);
        v("characterLimit", &InputField::characterLimit);
        v("textComponent", &InputField::textComponent);
        v("text", &InputField::text_);
    }

    const std::string& text() const { return text_; }
    void SetText(std::string text);

    int caretPosition() const { return focus_; }
    int selectionAnchorPosition() const { return anchor_; }
    int selectionFocusPosition() const { return focus_; }
    void SetSelectionAnchorPosition(int position) { anchor_ = ClampPosition(position); }
    void SetSelectionFocusPosition(int position) { focus_ = ClampPosition(position); }
    void SetCaretPosition(int position) { anchor_ = focus_ = ClampPosition(position); }

    bool isFocused() const { return focused_; }
    // Starts taking typing (when live and interactable).
    void ActivateInputField();
    void DeactivateInputField() { focused_ = false; }
    void Start() override { ShowText(); }
    // A pointer click: focuses the field and puts the caret at the end.
    void OnPointerClick();

    // One frame of keyboard input while focused: typed text, then the Backspace presses of the frame.
    void OnUpdateSelected(std::string_view typed, int backspaces);

private:
    void ShowText();
    int ClampPosition(int position) const;
    void ReplaceSelection(std::string_view with);
    std::string text_;
    int anchor_ = 0;
    int focus_ = 0;
    bool focused_ = false;
};

}  // namespace vorn::platform

namespace vorn {
using platform::InputField;
}  // namespace vorn
