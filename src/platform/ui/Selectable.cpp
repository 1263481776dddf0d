/*
 * Tracks the enabled controls and colours each one's target graphic by its state. The state is not
 * stored but worked out from the interactable flags, the press and the current event system's
 * selection whenever UpdateTint runs. A change to one of these inputs therefore shows only after
 * UpdateTint is called, as OnEnable, SetInteractable and the event system's selection change do.
 */
#include "platform/ui/Selectable.h"

#include <algorithm>

#include "platform/object/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

namespace vorn::platform {

namespace {
// Holds plain pointers, so a control has to pass through OnDisable before it is freed.
std::vector<Selectable*>& LiveSelectables() {
    static std::vector<Selectable*> live;
    return live;
}
}  // namespace

const std::vector<Selectable*>& Selectable::allSelectables() { return LiveSelectables(); }

void Selectable::OnEnable() {
    LiveSelectables().push_back(this);
    UpdateTint();
}

void Selectable::OnDisable() {
    auto& live = LiveSelectables();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    // A press does not outlast disabling; the control comes back unpressed.
    pressed_ = false;
}

void Selectable::SetInteractable(bool interactable) {
    interactable_ = interactable;
    UpdateTint();
}

bool Selectable::IsInteractable() const {
    if (!interactable_) return false;
    // Starts at the control's own object and climbs to the root: one enabled group that is not
    // interactable blocks everything beneath it, whatever nearer groups say.
    for (const Transform* t = &transform(); t; t = t->parent()) {
        for (const auto& group : t->gameObject().GetComponents<CanvasGroup>())
            if (group->enabled() && !group->interactable) return false;
    }
    return true;
}

Selectable::State Selectable::currentState() const {
    // The order sets the priority: a selected control that is held down shows Pressed, and a
    // disabled one shows neither.
    if (!IsInteractable()) return State::Disabled;
    if (pressed_) return State::Pressed;
    auto events = EventSystem::current();
    if (events && events->currentSelectedGameObject().Get() == &gameObject()) return State::Selected;
    return State::Normal;
}

void Selectable::UpdateTint() {
    if (!targetGraphic) return;
    switch (currentState()) {
        case State::Normal: targetGraphic->color = normalColor; break;
        case State::Selected: targetGraphic->color = selectedColor; break;
        case State::Pressed: targetGraphic->color = pressedColor; break;
        case State::Disabled: targetGraphic->color = disabledColor; break;
    }
}

Vector3 Selectable::worldPosition() const { return transform().position(); }

bool Selectable::hasRect() const { return static_cast<bool>(gameObject().GetComponent<RectTransform>()); }

Rect Selectable::localRect() const {
    auto rect = gameObject().GetComponent<RectTransform>();
    if (!rect) return {};
    const Vector2 size = rect->sizeDelta;
    // The pivot is the origin: size 100 by 40 with pivot (0.5, 0) starts at (-50, 0).
    return {-rect->pivot.x * size.x, -rect->pivot.y * size.y, size.x, size.y};
}

}  // namespace vorn::platform
