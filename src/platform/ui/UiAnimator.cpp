/*
 * Stores named bools and, on each set, pushes the matching states onto the object and its image.
 */
#include "platform/ui/UiAnimator.h"

#include "platform/object/GameObject.h"
#include "platform/ui/Image.h"

namespace vorn::platform {

bool UiAnimator::GetBool(std::string_view name) const {
    auto found = bools_.find(name);
    return found != bools_.end() && found->second;
}

void UiAnimator::SetBool(std::string_view name, bool value) {
    auto found = bools_.find(name);
    if (found == bools_.end()) bools_.emplace(std::string(name), value);
    else found->second = value;
    // The value is already stored here, so GetBool sees it even while the animator is disabled.
    if (!enabled()) return;
    // There is no check for a change: setting the same value again reapplies its states, and where
    // two states touch one property the later wins.
    for (const auto& state : states) {
        if (!state || state->parameter != name || state->value != value) continue;
        if (state->changesColor || state->sprite) {
            if (auto image = gameObject().GetComponent<Image>()) {
                if (state->changesColor) image->color = state->color;
                if (state->sprite) image->sprite = state->sprite.asset;
            }
        }
        if (state->changesActive) gameObject().SetActive(state->active);
    }
}

}  // namespace vorn::platform
