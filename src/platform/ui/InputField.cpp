/*
 * Keeps the text, the two selection ends and the shown element in step. Typing and Backspace both
 * become a ReplaceSelection, which hands the edited string to SetText; there the positions are
 * pulled back into range and the listeners are told.
 */
#include "platform/ui/InputField.h"

#include <algorithm>

namespace vorn::platform {

int InputField::ClampPosition(int position) const {
    return std::clamp(position, 0, static_cast<int>(text_.size()));
}

void InputField::SetText(std::string text) {
    if (characterLimit > 0 && static_cast<int>(text.size()) > characterLimit) text.resize(characterLimit);
    // Setting the same text again raises no event, so a listener that writes the value back does
    // not loop.
    if (text == text_) return;
    text_ = std::move(text);
    anchor_ = ClampPosition(anchor_);
    focus_ = ClampPosition(focus_);
    ShowText();
    onValueChanged.Raise(text_);
}

void InputField::ShowText() {
    if (textComponent) textComponent->text = text_;
}

void InputField::ActivateInputField() {
    if (isActiveAndEnabled() && IsInteractable()) focused_ = true;
}

void InputField::OnPointerClick() {
    ActivateInputField();
    if (focused_) SetCaretPosition(static_cast<int>(text_.size()));
}

void InputField::ReplaceSelection(std::string_view with) {
    const int from = std::min(anchor_, focus_);
    const int to = std::max(anchor_, focus_);
    std::string next = text_.substr(0, from);
    next += with;
    next += text_.substr(to);
    int caret = from + static_cast<int>(with.size());
    if (characterLimit > 0 && static_cast<int>(next.size()) > characterLimit) return;  // refused, nothing lost
    SetText(std::move(next));
    // SetText only clamps the old positions, so the caret is placed afterwards: replacing bytes
    // 1..3 of "abcd" with "x" gives "axd" and caret 2.
    SetCaretPosition(caret);
}

void InputField::OnUpdateSelected(std::string_view typed, int backspaces) {
    if (!focused_) return;
    std::string printable;
    // Control characters are dropped; bytes from 0x80 up pass, which keeps UTF-8 whole.
    for (char c : typed)
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f) printable += c;
    if (!printable.empty()) ReplaceSelection(printable);
    for (int i = 0; i < backspaces; ++i) {
        if (anchor_ == focus_) {
            if (focus_ == 0) break;
            int start = focus_ - 1;
            // A whole UTF-8 character goes at once.
            while (start > 0 && (static_cast<unsigned char>(text_[start]) & 0xC0) == 0x80) --start;
            // Selects the character so that ReplaceSelection deletes it.
            anchor_ = start;
        }
        ReplaceSelection({});
    }
}

}  // namespace vorn::platform
