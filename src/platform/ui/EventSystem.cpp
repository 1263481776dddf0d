#include "platform/ui/EventSystem.h"

#include <algorithm>
#include <vector>

#include "platform/object/GameObject.h"
#include "platform/ui/Selectable.h"

namespace vorn::platform {
namespace {

// Live event systems, oldest enabling first. Every live one gets OnDisable before it is freed (World::Reset
// included), so the list never outlives its entries; the handles are a second guard all the same.
std::vector<Handle<EventSystem>>& Live() {
    static std::vector<Handle<EventSystem>> live;
    return live;
}

}  // namespace

Handle<EventSystem> EventSystem::current() {
    auto& live = Live();
    // One destroyed this frame no longer takes input, although its OnDisable waits for the end of the frame.
    auto found = std::find_if(live.rbegin(), live.rend(),
                              [](const Handle<EventSystem>& system) { return system && !system->destroying(); });
    return found == live.rend() ? Handle<EventSystem>() : *found;
}

void EventSystem::OnEnable() {
    auto& live = Live();
    Handle<EventSystem> self(this);
    std::erase(live, self);
    live.push_back(self);
}

void EventSystem::SetSelectedGameObject(Handle<GameObject> selected) {
    const Handle<GameObject> previous = selected_;
    selected_ = selected;
    for (const Handle<GameObject>& object : {previous, selected})
        if (object)
            for (const auto& control : object->GetComponents<Selectable>()) control->UpdateTint();
}

void EventSystem::OnDisable() { std::erase(Live(), Handle<EventSystem>(this)); }

}  // namespace vorn::platform
