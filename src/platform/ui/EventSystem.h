#pragma once
// Owns the UI's selection: the selected object is the menu highlight that keyboard, pad and submit act on. The
// manager disables its event system during screen fades, so that no menu input arrives then.
#include "platform/object/Component.h"
#include "platform/object/GameObject.h"
#include "platform/object/Handle.h"

namespace vorn::platform {

class EventSystem : public Component {
public:
    // The most recently enabled live event system; when it stops being live the one enabled before it takes over.
    // Empty when none is live.
    static Handle<EventSystem> current();

    // Empty when nothing is selected or the selected object has been destroyed.
    Handle<GameObject> currentSelectedGameObject() const { return selected_; }
    // An empty handle clears the selection.
    // The controls that lose and gain the selection show their new state.
    void SetSelectedGameObject(Handle<GameObject> selected);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Handle<GameObject> selected_;
};

}  // namespace vorn::platform

namespace vorn {
using platform::EventSystem;
}  // namespace vorn
