#pragma once
// An on/off control. Its listeners hear only real changes. In a group at most one toggle is on; the group may
// allow none.
#include <vector>

#include "platform/events/Event.h"
#include "platform/object/Component.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiElement.h"

namespace vorn::platform {

class Toggle;

class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;
    std::vector<Handle<Toggle>> toggles;  // filled as toggles join
};

class Toggle : public Selectable {
public:
    Event<void(bool)> onValueChanged;
    UiElement<Image> graphic;  // the checkmark, shown while on

    template <class V>
    static void Events(V& v) {
        v("onValueChanged", &Toggle::onValueChanged);
    }
    template <class V>
    static void Fields(V& v) {
        SelectableFields(v);
        v("isOn", &Toggle::isOn_);
        v("graphic", &Toggle::graphic);
    }

    bool isOn() const { return isOn_; }
    // Notifies only on a change. In a group, turning one on turns the others off; turning the last one off is
    // refused unless the group allows it.
    void SetIsOn(bool on);
    // Sets without notifying (loading a saved option).
    void SetIsOnWithoutNotify(bool on);

    Handle<ToggleGroup> group() const { return group_; }
    void SetGroup(Handle<ToggleGroup> group);

    // A pointer click or a confirm: flips the toggle when live and interactable.
    void Press() {
        if (isActiveAndEnabled() && IsInteractable()) SetIsOn(!isOn_);
    }

private:
    void Apply(bool on, bool notify);
    bool isOn_ = false;
    Handle<ToggleGroup> group_;
};

}  // namespace vorn::platform

namespace vorn {
using platform::Toggle;
using platform::ToggleGroup;
}  // namespace vorn
