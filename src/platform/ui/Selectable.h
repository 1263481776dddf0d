#pragma once
// Base of the menu controls: whether a control takes input, how the highlight leaves it, and the graphic tinted to
// show its state. Every live selectable is kept in one list, in the order it became live; menu navigation walks
// that list.
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector3.h"
#include "platform/object/Component.h"
#include "platform/object/Handle.h"
#include "platform/records/Record.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiElement.h"

namespace vorn::platform {

class Selectable;

struct Navigation {
    enum class Mode : int { None = 0, Horizontal = 1, Vertical = 2, Automatic = 3, Explicit = 4 };
    Mode mode = Mode::Automatic;
    // Explicit mode only; each may be empty.
    Handle<Selectable> selectOnUp;
    Handle<Selectable> selectOnDown;
    Handle<Selectable> selectOnLeft;
    Handle<Selectable> selectOnRight;
};

class Selectable : public Component {
public:
    enum class State : int { Normal = 0, Selected = 1, Pressed = 2, Disabled = 3 };

    Navigation navigation;
    UiElement<Image> targetGraphic;  // tinted with the colour of the current state; may be empty
    Color normalColor = Color::white;
    Color selectedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    template <class V>
    static void SelectableFields(V& v) {
        v("interactable", &Selectable::interactable_);
        v("targetGraphic", &Selectable::targetGraphic);
        v("normalColor", &Selectable::normalColor);
        v("selectedColor", &Selectable::selectedColor);
        v("pressedColor", &Selectable::pressedColor);
        v("disabledColor", &Selectable::disabledColor);
    }

    // The live selectables, in the order they became live.
    static const std::vector<Selectable*>& allSelectables();

    bool interactable() const { return interactable_; }
    void SetInteractable(bool interactable);
    // Interactable itself and under no canvas group that is not.
    bool IsInteractable() const;

    // The state shown now: disabled, pressed (while the pointer holds it), selected (the event system's
    // selection) or normal. Tints the target graphic.
    State currentState() const;
    void UpdateTint();
    void SetPressed(bool pressed) {
        pressed_ = pressed;
        UpdateTint();
    }

    // The pivot's world position, and the layout rectangle in the object's own frame (pivot at the origin); the
    // rectangle is empty without a RectTransform.
    Vector3 worldPosition() const;
    bool hasRect() const;
    Rect localRect() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool interactable_ = true;
    bool pressed_ = false;
};
VORN_ENUM_RANGE(Navigation::Mode, 0, 4)

}  // namespace vorn::platform

namespace vorn {
using platform::Navigation;
using platform::Selectable;
}  // namespace vorn
