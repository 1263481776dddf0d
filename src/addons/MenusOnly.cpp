#include "addons/MenusOnly.h"

#include "core/Vorn.h"
#include "platform/object/GameObject.h"

namespace vorn {

void MenusOnly::Start() {
    group_ = gameObject().GetComponent<platform::CanvasGroup>();
    if (!group_) group_ = gameObject().AddComponent<platform::CanvasGroup>();
    alpha_ = group_->alpha;
    interactable_ = group_->interactable;
    blocksRaycasts_ = group_->blocksRaycasts;
    SetFrameUpdates(true);
    FrameUpdate();
}

// Each frame after the fixed steps, so that a fight made in this frame's steps hides the object before the next
// frame's clicks are read.
void MenusOnly::FrameUpdate() {
    const bool fight = Vorn::battleGUIPresent();
    if (!group_ || fight == hidden_) return;
    hidden_ = fight;
    group_->alpha = fight ? 0.0f : alpha_;
    group_->interactable = fight ? false : interactable_;
    group_->blocksRaycasts = fight ? false : blocksRaycasts_;
}

}  // namespace vorn
