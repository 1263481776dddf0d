/*
 * Turns one pointer, mouse or first touch, into presses, drags and clicks on the controls of an
 * object tree. Update picks the source and hands a position and a down flag to Apply, which
 * compares them with the state kept between frames to find the press and release edges. Hit
 * testing and rectangles both walk the tree from root through Enter, so they agree on canvas scale
 * and nesting. The pressed control is remembered from press to release, and a click needs both to
 * land on it. That state is one static object shared by every root, so Apply is meant to run once
 * a frame.
 */
#include "platform/ui/UiPointer.h"

#include <vector>

#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiDraw.h"

namespace vorn::platform {
namespace {

// What is carried from one Apply to the next: whether the pointer was down, and the control that
// took the press. The control is held by handle because it may be destroyed while the button is
// held.
struct PointerState {
    bool down = false;
    Handle<Selectable> pressed;
};

PointerState& P() {
    static PointerState state;
    return state;
}

// Layout as drawing does it: in pixels above the canvas, in the canvas's units (scale pixels each) below it.
struct Layout {
    Rect rect;
    float scale = 1;
    bool insideCanvas = false;
};

// Computes an object's layout from its parent's. The outermost enabled canvas ignores its own
// RectTransform and takes the whole window in scaled units: 1920 by 1080 pixels at scale 2 become
// a 960 by 540 rectangle. A canvas nested inside it is laid out like a plain object, and an object
// without a RectTransform passes its parent's rectangle on.
Layout Enter(const GameObject& object, Layout parent, int width, int height) {
    if (auto canvas = object.GetComponent<Canvas>(); canvas && canvas->enabled() && !parent.insideCanvas) {
        auto scaler = object.GetComponent<CanvasScaler>();
        const float scale = UiDraw::ScaleFactor(scaler && scaler->enabled() ? scaler.Get() : nullptr, width, height);
        return {{0, 0, width / scale, height / scale}, scale, true};
    }
    if (auto layout = object.GetComponent<RectTransform>()) parent.rect = layout->GetWorldRect(parent.rect);
    return parent;
}

Layout WindowLayout(int width, int height) { return {{0, 0, static_cast<float>(width), static_cast<float>(height)}}; }

// Depth first in drawing order, so the last control found is the one drawn on top.
void HitIn(const GameObject& object, Layout parent, int width, int height, Vector2 pixels, Selectable*& hit) {
    if (!object.activeSelf() || object.destroying()) return;
    // Such a group takes its whole subtree out of hit testing, so the pointer reaches whatever is
    // drawn behind it.
    if (auto group = object.GetComponent<CanvasGroup>(); group && group->enabled() && !group->blocksRaycasts) return;
    const Layout layout = Enter(object, parent, width, height);
    const Vector2 point{pixels.x / layout.scale, pixels.y / layout.scale};
    // Interactability is not tested here: a control that is not interactable still becomes the hit
    // and covers those below it. Children are visited even when the point is outside this
    // rectangle, since they may reach beyond it.
    if (auto control = object.GetComponent<Selectable>(); control && control->isActiveAndEnabled() &&
                                                          layout.rect.Contains(point))
        hit = control.Get();
    const Transform& transform = object.transform();
    for (int i = 0; i < transform.childCount(); ++i)
        HitIn(transform.GetChild(i)->gameObject(), layout, width, height, pixels, hit);
}

// Collects the ancestors from the object up to root, then replays Enter from root downwards,
// because each rectangle depends on its parent's. Gives nothing when the climb ends without
// meeting root.
std::optional<Layout> LayoutOf(const GameObject& root, const GameObject& object, int width, int height) {
    std::vector<const GameObject*> chain;
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        chain.push_back(&t->gameObject());
        if (&t->gameObject() == &root) break;
    }
    if (chain.back() != &root) return std::nullopt;
    Layout layout = WindowLayout(width, height);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) layout = Enter(**it, layout, width, height);
    return layout;
}

bool EventSystemLive() {
    auto events = EventSystem::current();
    return events && events->isActiveAndEnabled();
}

void Drag(Slider& slider, const GameObject& root, int width, int height, Vector2 pixels) {
    auto rect = UiPointer::PixelRect(root, slider.gameObject(), width, height);
    if (!rect) return;
    // A track from x 100 with width 200 and the pointer at 150 gives 0.25. Past the ends the
    // fraction falls below 0 or above 1 and is passed on as it is; a track without size gives 0
    // instead of dividing by zero.
    const float along = slider.horizontal() ? (rect->width > 0 ? (pixels.x - rect->x) / rect->width : 0.0f)
                                            : (rect->height > 0 ? (pixels.y - rect->y) / rect->height : 0.0f);
    slider.SetFromTrackFraction(along);
}

// A click selects the control, as the highlight, and acts on it.
void Click(Selectable& control) {
    auto events = EventSystem::current();
    // Read before the selection moves, so the control losing it can still be found, its text field
    // closed and its tint refreshed. Clicking the selected control again skips that and leaves its
    // field open.
    const Handle<GameObject> previous = events->currentSelectedGameObject();
    events->SetSelectedGameObject(Handle<GameObject>(&control.gameObject()));
    if (previous && previous.Get() != &control.gameObject()) {
        if (auto field = previous->GetComponent<InputField>()) field->DeactivateInputField();
        if (auto before = previous->GetComponent<Selectable>()) before->UpdateTint();
    }
    control.UpdateTint();
    // Comes last because listeners may change the tree; control is not touched afterwards. A
    // slider matches none of these and is merely selected.
    if (auto* button = dynamic_cast<Button*>(&control)) button->Press();
    else if (auto* toggle = dynamic_cast<Toggle*>(&control)) toggle->Press();
    else if (auto* field = dynamic_cast<InputField*>(&control)) field->OnPointerClick();
}

}  // namespace

Selectable* UiPointer::Hit(const GameObject& root, int width, int height, Vector2 pixels) {
    Selectable* hit = nullptr;
    HitIn(root, WindowLayout(width, height), width, height, pixels, hit);
    return hit;
}

std::optional<Rect> UiPointer::PixelRect(const GameObject& root, const GameObject& object, int width, int height) {
    auto layout = LayoutOf(root, object, width, height);
    if (!layout) return std::nullopt;
    const Rect& r = layout->rect;
    // Above a canvas the scale is 1, so the same multiplication holds for objects inside and
    // outside one.
    return Rect{r.x * layout->scale, r.y * layout->scale, r.width * layout->scale, r.height * layout->scale};
}

Vector2 UiPointer::ToCanvas(const GameObject& root, Vector2 pixels, int width, int height) {
    // The canvas is root itself or the first canvas below it along the first children; its scale is what counts.
    const GameObject* object = &root;
    Layout layout = Enter(*object, WindowLayout(width, height), width, height);
    while (!layout.insideCanvas && object->transform().childCount() > 0) {
        object = &object->transform().GetChild(0)->gameObject();
        layout = Enter(*object, layout, width, height);
    }
    // With no canvas on the way the scale is still 1 and the pixels come back unchanged.
    return {pixels.x / layout.scale, pixels.y / layout.scale};
}

void UiPointer::Update(const GameObject& root, int width, int height) {
    if (Input::touchCount() > 0) {
        const Touch& touch = Input::GetTouch(0);
        const bool down = touch.phase != TouchPhase::Ended && touch.phase != TouchPhase::Canceled;
        return Apply(root, width, height, touch.position, down);
    }
    // A press reported for this frame counts as down even if the button no longer reads as held,
    // so the next frame can see the release.
    Apply(root, width, height, Input::mousePosition(), Input::GetMouseButton(0) || Input::GetMouseButtonDown(0));
}

void UiPointer::Apply(const GameObject& root, int width, int height, Vector2 pixels, bool down) {
    auto& p = P();
    const bool pressedNow = down && !p.down;
    const bool releasedNow = !down && p.down;
    // Stored before the event system is checked, so a button held while the UI was dead is not
    // taken for a new press when it comes back.
    p.down = down;
    if (!EventSystemLive()) {
        if (p.pressed) p.pressed->SetPressed(false);
        p.pressed = {};
        return;
    }
    if (pressedNow) {
        Selectable* hit = Hit(root, width, height, pixels);
        p.pressed = hit && hit->IsInteractable() ? Handle<Selectable>(hit) : Handle<Selectable>();
        if (p.pressed) p.pressed->SetPressed(true);
    }
    if (!p.pressed) return;
    // The slider follows on the press frame and while held; the release frame leaves the last
    // dragged value.
    if (auto* slider = dynamic_cast<Slider*>(p.pressed.Get()); slider && (pressedNow || down))
        Drag(*slider, root, width, height, pixels);
    if (!releasedNow) return;
    // The press is cleared before Click runs listeners, so code called from them finds none in
    // progress.
    const Handle<Selectable> pressed = p.pressed;
    p.pressed = {};
    pressed->SetPressed(false);
    if (Hit(root, width, height, pixels) == pressed.Get() && pressed->IsInteractable()) Click(*pressed);
}

// The down flag is cleared too, so a button still held counts as a new press at the next Apply.
void UiPointer::Reset() { P() = PointerState{}; }

}  // namespace vorn::platform
