/*
 * Switches a toggle and its checkmark, and keeps its group to one lit toggle by switching the
 * others off from the one turned on.
 */
#include "platform/ui/Toggle.h"

#include <algorithm>

#include "platform/object/GameObject.h"

namespace vorn::platform {

void Toggle::SetIsOn(bool on) { Apply(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Apply(on, false); }

void Toggle::Apply(bool on, bool notify) {
    if (on == isOn_) return;
    if (!on && group_ && !group_->allowSwitchOff) return;
    isOn_ = on;
    if (graphic) graphic->gameObject().SetActive(on);
    if (on && group_) {
        for (const auto& other : group_->toggles)
            if (other && other.Get() != this && other->isOn_) {
                // Written directly, since Apply would refuse to turn a toggle off in a group
                // without allowSwitchOff. The others' listeners hear false before this toggle's
                // hear true.
                other->isOn_ = false;
                if (other->graphic) other->graphic->gameObject().SetActive(false);
                if (notify) other->onValueChanged.Raise(false);
            }
    }
    if (notify) onValueChanged.Raise(on);
}

void Toggle::SetGroup(Handle<ToggleGroup> group) {
    if (group_) {
        auto& list = group_->toggles;
        // Leaving first keeps a toggle that rejoins the same group from being listed twice.
        list.erase(std::remove_if(list.begin(), list.end(), [this](const auto& t) { return t.Get() == this; }),
                   list.end());
    }
    group_ = group;
    if (group_) group_->toggles.push_back(Handle<Toggle>(this));
}

}  // namespace vorn::platform
