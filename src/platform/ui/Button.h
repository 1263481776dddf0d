#pragma once
// A control that runs its click listeners when clicked or confirmed.
#include "platform/events/Event.h"
#include "platform/ui/Selectable.h"

namespace vorn::platform {

class Button : public Selectable {
public:
    // The click event: Add, Remove, Raise. Clear drops every listener.
    class ClickEvent : public Event<void()> {
    public:
        void RemoveAllListeners() {
            for (const auto& handler : Handlers()) Remove(handler);
        }
        void Invoke() const { Raise(); }
        std::size_t listenerCount() const { return Handlers().size(); }
    };

    template <class V>
    static void Events(V& v) {
        v("onClick", &Button::onClick);
    }
    template <class V>
    static void Fields(V& v) {
        SelectableFields(v);
    }

    ClickEvent onClick;

    // A pointer click: runs the listeners when the button is live and interactable.
    void Press() {
        if (isActiveAndEnabled() && IsInteractable()) onClick.Invoke();
    }
};

}  // namespace vorn::platform

namespace vorn {
using platform::Button;
}  // namespace vorn
