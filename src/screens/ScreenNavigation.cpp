/*
 * Moves the selection between a screen's controls and turns confirm and cancel presses into clicks
 * and callbacks. Each step reads a player's input through a replaceable reader, lets a selected
 * text field take over with the keyboard, and otherwise handles movement first, then confirm or
 * cancel. The selection lives in the event system, which all of these functions share, so nothing
 * is navigated unless one is live. FindSelectable picks the next control by the current control's
 * navigation mode, and HighlightOption makes it the selection. SpecialNavigation reads input the
 * same way but leaves all reactions to the caller's handlers.
 */
#include "screens/ScreenNavigation.h"

#include <algorithm>
#include <cmath>

#include "input/VornController.h"
#include "core/Vorn.h"
#include "data/GlobalInfo.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

namespace vorn {

using platform::Button;
using platform::EventSystem;
using platform::InputField;
using platform::Selectable;
using platform::Slider;
using platform::Toggle;
using Mode = platform::Navigation::Mode;

namespace {

// Zero counts as positive, so a press whose axis reads exactly 0 steps upwards.
float Sign(float x) { return x >= 0.0f ? 1.0f : -1.0f; }

void Play(const Ref<AudioClip>& sound) {
    if (sound) Vorn::PlaySound(sound);
}

Selectable* SelectableOf(const platform::GameObject* object) {
    return object ? object->GetComponent<Selectable>().Get() : nullptr;
}

ScreenNavigation::Object Selected() {
    auto events = EventSystem::current();
    return events ? events->currentSelectedGameObject() : ScreenNavigation::Object();
}

// A null list and an empty list both mean no restriction.
bool Allowed(const Selectable* c, const std::vector<Selectable*>* allowed) {
    return !allowed || allowed->empty() || std::find(allowed->begin(), allowed->end(), c) != allowed->end();
}

// Orders of the horizontal and vertical modes: true when a sorts before b.
bool BeforeHorizontally(const Vector3& a, const Vector3& b) { return a.x < b.x || (a.x == b.x && a.y > b.y); }
// Reading order: higher rows come first, and within a row the control further left. (0, 50) sorts
// before (10, 50), and both sort before (0, 20).
bool BeforeVertically(const Vector3& a, const Vector3& b) { return a.y > b.y || (a.y == b.y && a.x < b.x); }

// The predecessor or successor of S's position in an order, with wrapping; S itself when there is none.
Selectable* StepInOrder(Selectable& s, bool forward, bool wrap, const std::vector<Selectable*>* allowed,
                        bool (*before)(const Vector3&, const Vector3&)) {
    // One pass finds both the closest control beyond S and the end to wrap to. With controls at x
    // = 0, 10 and 20, going forward from 10 gives 20. From 20 nothing follows, so wrapping gives
    // 0, and without wrapping S is returned. The comparison is strict, so S and any control at
    // exactly its position are not counted as beyond it.
    const Vector3 p = s.worldPosition();
    Selectable* best = nullptr;   // nearest after (forward) or before (backward) P
    Selectable* end = nullptr;    // first (forward) or last (backward) of the whole order, for wrapping
    for (Selectable* c : Selectable::allSelectables()) {
        if (!Allowed(c, allowed)) continue;
        const Vector3 q = c->worldPosition();
        if (forward) {
            if (before(p, q) && (!best || before(q, best->worldPosition()))) best = c;
            if (!end || before(q, end->worldPosition())) end = c;
        } else {
            if (before(q, p) && (!best || before(best->worldPosition(), q))) best = c;
            if (!end || before(end->worldPosition(), q)) end = c;
        }
    }
    if (best) return best;
    return wrap && end ? end : &s;
}

}  // namespace

bool ScreenNavigation::EventSystemLive() {
    auto events = EventSystem::current();
    return events && events->isActiveAndEnabled();
}

// Returns false without touching the input when the player has no controller. Without a
// configuration no confirm or cancel button is known, so confirm stays false.
bool ScreenNavigation::ReadControllerInput(int player, PlayerInput& input) {
    auto controller = Vorn::GetController(player);
    if (!controller) return false;
    const auto& config = Vorn::config();
    input.horizontal = controller->GetAxisRaw(controller->horizontalAxis());
    input.vertical = controller->GetAxisRaw(controller->verticalAxis());
    input.horizontalDown = controller->GetButtonDown(controller->horizontalAxis());
    input.verticalDown = controller->GetButtonDown(controller->verticalAxis());
    input.confirm = config && controller->GetButtonDown(config->inputOptions->confirmButton);
    input.cancel = config && controller->GetButtonDown(config->inputOptions->cancelButton);
    // Escape is shared by the whole device, so it is given to player 1 alone; otherwise one press
    // would count as a cancel for both players.
    if (player == 1) input.cancel = input.cancel || platform::Input::GetKeyDown(platform::KeyCode::Escape);
    return true;
}

void ScreenNavigation::ReadInputKeyboard(KeyboardFrame& keys) {
    using platform::Input;
    using platform::KeyCode;
    keys.up = Input::GetKeyDown(KeyCode::UpArrow);
    keys.down = Input::GetKeyDown(KeyCode::DownArrow);
    keys.tab = Input::GetKeyDown(KeyCode::Tab);
    keys.returnKey = Input::GetKeyDown(KeyCode::Return);
    keys.keypadEnter = Input::GetKeyDown(KeyCode::KeypadEnter);
    keys.typed = Input::inputString();
    // At most one backspace is reported per read, however many characters were typed.
    keys.backspaces = Input::GetKeyDown(KeyCode::Backspace) ? 1 : 0;
}

bool ScreenNavigation::NavigateByInput(VornScreen& screen, const Ref<AudioClip>& moveSound,
                                       const Ref<AudioClip>& selectSound, const Ref<AudioClip>& cancelSound,
                                       const Action& cancelAction) {
    // True means that player 1 confirmed, cancelled or was in a text field, and player 2 is then
    // skipped for this step. Movement alone returns false, so both players can move the cursor in
    // the same step.
    if (NavigateByInput(screen, 1, moveSound, selectSound, cancelSound, cancelAction)) return true;
    return NavigateByInput(screen, 2, moveSound, selectSound, cancelSound, cancelAction);
}

bool ScreenNavigation::NavigateByInput(VornScreen& screen, int player, const Ref<AudioClip>& moveSound,
                                       const Ref<AudioClip>& selectSound, const Ref<AudioClip>& cancelSound,
                                       const Action& cancelAction) {
    PlayerInput in;
    if (!readPlayerInput || !readPlayerInput(player, in)) return false;
    if (!EventSystemLive()) return false;
    // Taken before the cursor moves: if a player moves and confirms in the same step, the control
    // that was selected at the start is confirmed, not the one moved to.
    const Object selected = Selected();
    // A text field takes the whole step, so the controller's confirm and cancel do nothing while
    // it is selected. The true result also keeps player 2's turn from entering the same typed text
    // again.
    if (selected && selected->GetComponent<InputField>()) return NavigateTextField(screen, selected);

    // The default handlers are called directly: the same calls the bound callbacks would make, with nothing
    // built per step.
    DefaultMoveCursorAction(screen, in, moveSound);
    if (in.confirm) {
        DefaultConfirmAction(selected, selectSound);
    } else if (in.cancel) {
        DefaultCancelAction(cancelAction, cancelSound);
    } else {
        return false;
    }
    return true;
}

bool ScreenNavigation::NavigateTextField(VornScreen& screen, const Object& selected) {
    KeyboardFrame keys;
    if (readKeyboard) readKeyboard(keys);
    // Up and down pressed together cancel out to 0 and do not leave the field.
    const float dy = (keys.up ? 1.0f : 0.0f) - (keys.down ? 1.0f : 0.0f);
    // Without a key that leaves the field, the typed characters and the backspace go into it and
    // the selection stays.
    if (dy == 0.0f && !keys.tab && !keys.returnKey && !keys.keypadEnter) {
        if (auto field = selected->GetComponent<InputField>()) field->OnUpdateSelected(keys.typed, keys.backspaces);
        return true;
    }
    const Selectable* self = SelectableOf(selected.Get());
    Control next = dy != 0.0f ? FindSelectable(selected, {0.0f, dy, 0.0f}, false, nullptr) : nullptr;
    static const Vector3 kTries[] = {{1, 0, 0}, {0, -1, 0}, {-1, 0, 0}, {0, 1, 0}};
    for (const Vector3& d : kTries) {
        // A search that finds nothing further may return the field itself, so that counts as a
        // failure like null. Tab and Enter start with no candidate and try right, down, left and
        // up in turn; an arrow key tries its own direction first. If the last try gives null, the
        // selection is cleared.
        if (next && next != self) break;
        next = FindSelectable(selected, d, false, nullptr);
    }
    HighlightOption(screen, next);
    return true;
}

bool ScreenNavigation::SpecialNavigation(VornScreen& screen, const MoveCursorCallback& move,
                                         const ActionCallback& confirm, const ActionCallback& cancel) {
    if (SpecialNavigation(screen, 1, move, confirm, cancel)) return true;
    return SpecialNavigation(screen, 2, move, confirm, cancel);
}

// Unlike NavigateByInput, this does not look at the selection, so a selected text field gets no
// special treatment. The move handler runs on every step with live input, pressed or not, and
// before confirm or cancel.
bool ScreenNavigation::SpecialNavigation(VornScreen& screen, int player, const MoveCursorCallback& move,
                                         const ActionCallback& confirm, const ActionCallback& cancel) {
    (void)screen;
    PlayerInput in;
    if (!readPlayerInput || !readPlayerInput(player, in)) return false;
    if (!EventSystemLive()) return false;
    if (move.handler)
        move.handler(in.horizontal, in.vertical, in.horizontalDown, in.verticalDown, in.confirm, in.cancel,
                     move.sound);
    // Confirm wins when both are pressed. The press counts as handled even if its callback has no
    // handler.
    const ActionCallback* taken = in.confirm ? &confirm : in.cancel ? &cancel : nullptr;
    if (!taken) return false;
    if (taken->handler) taken->handler(taken->sound);
    return true;
}

void ScreenNavigation::DefaultMoveCursorAction(VornScreen& screen, const PlayerInput& in,
                                               const Ref<AudioClip>& sound) {
    Object target = Selected();
    // With nothing selected, an axis press looks at the screen's first control, so a slider there
    // can be stepped straight away.
    if ((!target && (in.horizontalDown || in.verticalDown)) || in.confirm || in.cancel)
        target = FindFirstSelectable(screen);
    Slider* slider = target ? target->GetComponent<Slider>().Get() : nullptr;
    auto step = [](Slider& s, float sign) {
        // A whole-number slider moves by 1, since a fraction of its range might be no whole step.
        // Other sliders move by a fixed share of their range, so the number of presses from end to
        // end does not depend on the range.
        if (s.wholeNumbers)
            s.SetValue(s.value() + sign);
        else
            s.SetNormalizedValue(s.normalizedValue() + sign * sliderStep);
    };
    if (slider && in.horizontalDown && slider->horizontal()) {
        // On a reversed slider the sign flips so that the handle follows the key: at 3, pressing
        // right gives 2.
        step(*slider, slider->reversed() ? -Sign(in.horizontal) : Sign(in.horizontal));
    } else if (slider && in.verticalDown && !slider->horizontal()) {
        step(*slider, slider->reversed() ? -Sign(in.vertical) : Sign(in.vertical));
    } else if (in.horizontalDown || in.verticalDown) {
        // A press across a slider's axis arrives here, so up and down leave a horizontal slider. A
        // held axis does not repeat, because a new press is required.
        MoveCursorInDirection(screen, {in.horizontal, in.vertical, 0.0f}, sound);
    }
}

void ScreenNavigation::DefaultConfirmAction(const Object& object, const Ref<AudioClip>& sound) {
    if (!object) return;
    // A control that does not take input is not confirmed either: no sound, no click.
    if (auto button = object->GetComponent<Button>()) {
        if (!button->IsInteractable()) return;
        Play(sound);
        button->onClick.Invoke();
    } else if (auto toggle = object->GetComponent<Toggle>()) {
        if (!toggle->IsInteractable()) return;
        Play(sound);
        toggle->SetIsOn(!toggle->isOn());
    }
}

void ScreenNavigation::DefaultCancelAction(const Action& action, const Ref<AudioClip>& sound) {
    // The sound plays even when there is no action to run.
    Play(sound);
    if (action) action();
}

void ScreenNavigation::MoveCursorInDirection(VornScreen& screen, const Vector3& direction,
                                             const Ref<AudioClip>& sound) {
    const Object current = Selected();
    Object next = FindSelectableInDirection(screen, direction);
    if (!next) next = current;
    // At the edge of the screen the search returns the current control or nothing. Neither plays a
    // sound or highlights the control again.
    if (next.Get() != current.Get()) {
        Play(sound);
        HighlightOption(screen, next);
    }
}

// Null from the directional search falls back to the top-left control: this happens when the
// selected object is inactive or not interactable, or when its explicit neighbour is not set. A
// control that merely has nothing beyond it returns itself, so the cursor stays put.
ScreenNavigation::Control ScreenNavigation::FindSelectable(const VornScreen& screen, const Vector3& direction) {
    const Object selected = Selected();
    if (!selected) return FindTopLeftSelectable(screen);
    if (Control r = FindSelectable(selected, direction, screen.wrapInput, nullptr)) return r;
    return FindTopLeftSelectable(screen);
}

// The two kinds of failure differ: null means that the start cannot navigate or its explicit link
// is empty, while the start itself means there is nothing to move to. Callers rely on this
// difference.
ScreenNavigation::Control ScreenNavigation::FindSelectable(const Object& from, const Vector3& direction, bool wrap,
                                                           const std::vector<Control>* allowed) {
    if (!from || !from->activeInHierarchy()) return nullptr;
    Selectable* s = SelectableOf(from.Get());
    if (!s || !s->IsInteractable()) return nullptr;
    switch (s->navigation.mode) {
        case Mode::Automatic: {
            if (Control r = FindNearest(*s, direction, allowed)) return r;
            if (!wrap) return s;
            // Walk back to the far end; bounded by the number of controls, so that a cycle of nearest controls
            // cannot hold the step.
            Control last = s;
            // With A, B and C in a row, pressing right on C finds nothing ahead, so the walk goes
            // left through B to A and returns A.
            const std::size_t bound = Selectable::allSelectables().size();
            for (std::size_t i = 0; i < bound; ++i) {
                Control r = FindNearest(*last, -direction, allowed);
                if (!r) break;
                last = r;
            }
            return last;
        }
        case Mode::Explicit: {
            const auto& n = s->navigation;
            // A horizontal part takes precedence: direction (1, 1) follows the right link. The
            // links are used as set, so neither wrapping nor the allowed list applies in this
            // mode.
            if (direction.x == 0.0f) {
                if (direction.y > 0.0f) return n.selectOnUp.Get();
                if (direction.y < 0.0f) return n.selectOnDown.Get();
                return s;
            }
            return direction.x > 0.0f ? n.selectOnRight.Get() : n.selectOnLeft.Get();
        }
        case Mode::Horizontal:
            if (direction.x == 0.0f) return s;
            return StepInOrder(*s, direction.x > 0.0f, wrap, allowed, &BeforeHorizontally);
        case Mode::Vertical:
            if (direction.y == 0.0f) return s;
            // The vertical order runs from top to bottom, so moving down (negative y) is forward.
            return StepInOrder(*s, direction.y < 0.0f, wrap, allowed, &BeforeVertically);
        case Mode::None: return s;
    }
    return s;
}

ScreenNavigation::Object ScreenNavigation::FindSelectableInDirection(const VornScreen& screen,
                                                                     const Vector3& direction) {
    Control c = FindSelectable(screen, direction);
    return c ? Object(&c->gameObject()) : Object();
}

ScreenNavigation::Object ScreenNavigation::FindSelectableInDirection(const Object& from, const Vector3& direction,
                                                                     bool wrap, const std::vector<Control>* allowed) {
    Control c = FindSelectable(from, direction, wrap, allowed);
    return c ? Object(&c->gameObject()) : Object();
}

Vector2 ScreenNavigation::GetPointOnRectEdge(const Rect& rect, Vector2 direction) {
    if (direction.x != 0.0f || direction.y != 0.0f) {
        // Dividing by the larger component stretches the direction to the edge of the rectangle.
        // For a 100 by 40 rectangle centred on 0, direction (0.6, 0.3) becomes (1, 0.5) and gives
        // the point (50, 10). A zero direction skips this, as it would divide by zero, and gives
        // the centre.
        const float m = std::max(std::fabs(direction.x), std::fabs(direction.y));
        direction = {direction.x / m, direction.y / m};
    }
    const Vector2 c = rect.center();
    return {c.x + rect.width * direction.x * 0.5f, c.y + rect.height * direction.y * 0.5f};
}

ScreenNavigation::Control ScreenNavigation::FindNearest(const Selectable& from, const Vector3& direction,
                                                        const std::vector<Control>* allowed) {
    const Vector3 d = Vector3::Normalize(direction);
    // The rectangle is in the control's own space, so the world direction is rotated into that
    // space to find the edge point. The point is then transformed back, and the distances are
    // measured in world space.
    const Vector3 local = Quaternion::Inverse(from.transform().rotation()) * d;
    Vector3 edge{0.0f, 0.0f, 0.0f};
    if (from.hasRect()) {
        const Vector2 p = GetPointOnRectEdge(from.localRect(), {local.x, local.y});
        edge = {p.x, p.y, 0.0f};
    }
    const Vector3 origin = from.transform().TransformPoint(edge);
    Control best = nullptr;
    float bestScore = 0.0f;
    for (Selectable* c : Selectable::allSelectables()) {
        if (!c || c == &from || !Allowed(c, allowed)) continue;
        if (!c->IsInteractable() || c->navigation.mode == Mode::None) continue;
        Vector3 centre{0.0f, 0.0f, 0.0f};
        if (c->hasRect()) {
            const Vector2 cc = c->localRect().center();
            centre = {cc.x, cc.y, 0.0f};
        }
        const Vector3 v = c->transform().TransformPoint(centre) - origin;
        const float along = Vector3::Dot(d, v);
        // Controls behind or exactly beside the origin are dropped. What remains has a non-zero
        // distance, so the division below is defined.
        if (along <= 0.0f) continue;
        // This is the cosine of the angle divided by the distance, so both nearness and alignment
        // count. Moving right, a control at (100, 0) scores 100 / 10000 = 0.01, while one at (50,
        // 20) scores 50 / 2900, about 0.017, and wins. On a tie the one met first stays.
        const float score = along / v.sqrMagnitude();
        if (!best || score > bestScore) {
            best = c;
            bestScore = score;
        }
    }
    return best;
}

// Climbs from the control through its parents, so a control inside a nested screen belongs to the
// outer screen as well.
bool ScreenNavigation::IsSelectableOfScreen(const VornScreen& screen, const Selectable& control) {
    for (const platform::Transform* t = &control.transform(); t; t = t->parent())
        if (t->gameObject().GetComponent<VornScreen>().Get() == &screen) return true;
    return false;
}

ScreenNavigation::Control ScreenNavigation::FindTopLeftSelectable(const VornScreen& screen) {
    const platform::GameObject* first = screen.firstSelectableGameObject.Get();
    Control best = nullptr;
    for (Selectable* c : Selectable::allSelectables()) {
        if (!c->gameObject().activeInHierarchy() || !c->IsInteractable() || !IsSelectableOfScreen(screen, *c))
            continue;
        // A configured first object is the sole candidate: if it is inactive, not interactable or
        // outside the screen, the result is null and no other control replaces it.
        if (screen.firstSelectableGameObject) {
            if (&c->gameObject() == first) return c;
            continue;
        }
        if (!best) {
            best = c;
            continue;
        }
        const Vector3 p = c->worldPosition();
        const Vector3 b = best->worldPosition();
        if (p.y > b.y || (p.y == b.y && p.x < b.x)) best = c;
    }
    return screen.firstSelectableGameObject ? nullptr : best;
}

ScreenNavigation::Object ScreenNavigation::FindFirstSelectable(const VornScreen& screen) {
    Control c = FindTopLeftSelectable(screen);
    return c ? Object(&c->gameObject()) : Object();
}

void ScreenNavigation::HighlightOption(VornScreen& screen, Control option) {
    HighlightOption(screen, option ? Object(&option->gameObject()) : Object());
}

// An empty option clears the selection, and the previous control is still released.
void ScreenNavigation::HighlightOption(VornScreen& screen, const Object& option) {
    (void)screen;
    auto events = EventSystem::current();
    if (!events) return;
    const Object previous = events->currentSelectedGameObject();
    events->SetSelectedGameObject(option);
    // Selecting the same object again must not close its text field, so the previous control is
    // released only when the selection really changes.
    if (previous && previous.Get() != option.Get()) {
        if (auto field = previous->GetComponent<InputField>()) field->DeactivateInputField();
        if (Selectable* s = SelectableOf(previous.Get())) s->UpdateTint();
    }
    if (!option) return;
    if (auto field = option->GetComponent<InputField>()) {
        field->OnPointerClick();
        // Anchor and focus both at 0 make an empty selection at the start of the text, so typing
        // does not replace what is already there.
        field->SetSelectionAnchorPosition(0);
        field->SetSelectionFocusPosition(0);
        field->ActivateInputField();
    }
    if (Selectable* s = SelectableOf(option.Get())) s->UpdateTint();
}

}  // namespace vorn
