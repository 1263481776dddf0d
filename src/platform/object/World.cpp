#include "platform/object/World.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/log/Log.h"
#include "platform/time/Time.h"

namespace vorn::platform {
namespace {

struct Slot {
    // Starts at 1 and only grows while the process runs, so no handle ever names two objects.
    std::uint32_t generation = 1;
    std::unique_ptr<Object> object;
};

struct Timer {
    ObjectId id;
    // Double, so that a long delay summed step by step still ends on the right step.
    double remaining;
};

// A delay that has run down to within this of zero is due: 0.5 s at 1/60 s leaves a rounding crumb after 30 steps.
constexpr double kTimerEpsilon = 1e-6;

struct State {
    std::vector<Slot> slots;
    std::vector<std::uint32_t> freeSlots;
    std::vector<GameObject*> objects;  // in creation order, for Find
    std::vector<Component*> components;  // in creation order, for the per-frame pass
    std::vector<Component*> unstarted;   // in creation order
    std::vector<Component*> startBatch;  // the start pass's room, kept between passes
    std::vector<ObjectId> destroyBatch;  // the end of frame's room, kept between frames
    std::uint64_t made = 0;
    std::vector<ObjectId> pending;     // marked, in marking order
    std::vector<Timer> timers;
    bool inEndOfFrame = false;
};

State& S() {
    static State state;
    return state;
}

}  // namespace

bool detail::IsAlive(ObjectId id) noexcept {
    const auto& slots = S().slots;
    return id.slot < slots.size() && id.generation != 0 && slots[id.slot].generation == id.generation &&
           slots[id.slot].object != nullptr;
}

World& World::Current() {
    static World world;
    return world;
}

bool World::IsAlive(ObjectId id) { return detail::IsAlive(id); }

Object* World::Lookup(ObjectId id) { return IsAlive(id) ? S().slots[id.slot].object.get() : nullptr; }

Object& World::Adopt(std::unique_ptr<Object> object) {
    State& s = S();
    std::uint32_t index;
    if (!s.freeSlots.empty()) {
        index = s.freeSlots.back();
        s.freeSlots.pop_back();
    } else {
        index = static_cast<std::uint32_t>(s.slots.size());
        s.slots.emplace_back();
    }
    Slot& slot = s.slots[index];
    object->id_ = {index, slot.generation};
    slot.object = std::move(object);
    return *slot.object;
}

void World::Free(Object& object) {
    Slot& slot = S().slots[object.id_.slot];
    // The generation moves on before the object goes, so its own destructor already sees its handles empty.
    if (++slot.generation == 0) slot.generation = 1;
    S().freeSlots.push_back(object.id_.slot);
    slot.object.reset();
}

Handle<GameObject> World::CreateGameObject(std::string name, Handle<GameObject> parent) {
    if (!parent && parent.id() != ObjectId{}) {
        Log::Warning("World: the parent of \"" + name + "\" is destroyed; it is made a root");
    }
    auto& object = static_cast<GameObject&>(Adopt(std::make_unique<GameObject>(std::move(name))));
    S().objects.push_back(&object);
    if (parent) object.transform().SetParent(&parent->transform());
    return Handle<GameObject>(&object);
}

Handle<GameObject> World::Find(std::string_view name) {
    for (GameObject* object : S().objects) {
        if (!object->destroying() && object->name == name) return Handle<GameObject>(object);
    }
    return {};
}

Component* World::FindLiveComponent(const std::function<bool(const Component&)>& matches) {
    for (GameObject* object : S().objects) {
        if (object->destroying() || !object->activeInHierarchy()) continue;
        for (Component* component : object->components_) {
            if (!component->destroying() && component->enabled() && matches(*component)) return component;
        }
    }
    return nullptr;
}

void World::ForEachLiveComponent(const std::function<void(Component&)>& visit) {
    for (GameObject* object : S().objects) {
        if (object->destroying() || !object->activeInHierarchy()) continue;
        for (Component* component : object->components_)
            if (!component->destroying() && component->enabled()) visit(*component);
    }
}

void World::Mark(Object& object) {
    object.destroying_ = true;
    S().pending.push_back(object.id_);
}

// Everything under a marked object is marked too; the rest of the world relies on that to free whole trees at once.
void World::MarkTree(GameObject& object) {
    if (object.destroying()) return;
    Mark(object);
    for (Component* component : object.components_) {
        if (!component->destroying()) Mark(*component);
    }
    for (Transform* child : object.transform_.children_) MarkTree(child->gameObject());
}

void World::Destroy(ObjectId id) {
    Object* object = Lookup(id);
    if (!object || object->destroying()) return;
    if (auto* gameObject = dynamic_cast<GameObject*>(object)) {
        MarkTree(*gameObject);
    } else {
        Mark(*object);
    }
}

void World::Destroy(ObjectId id, float seconds) {
    if (seconds <= 0.0f) {
        Destroy(id);
        return;
    }
    if (IsAlive(id)) S().timers.push_back({id, static_cast<double>(seconds)});
}

void World::Enter(Component& component) {
    State& s = S();
    component.creation_ = ++s.made;
    s.components.push_back(&component);
    s.unstarted.push_back(&component);
}

void World::Restart(Component& component) {
    if (!component.started_ || component.destroying()) return;
    component.started_ = false;
    State& s = S();
    s.unstarted.push_back(&component);
    std::sort(s.unstarted.begin(), s.unstarted.end(),
              [](const Component* a, const Component* b) { return a->creation_ < b->creation_; });
}

void World::StartPass() {
    State& s = S();
    // A Start that runs a pass of its own finds the room taken and makes its own.
    std::vector<Component*> batch = std::move(s.startBatch);
    struct KeepRoom {
        std::vector<Component*>& batch;
        std::vector<Component*>& room;
        ~KeepRoom() { room = std::move(batch); }
    } keep{batch, s.startBatch};
    while (true) {
        batch.clear();
        for (Component* component : s.unstarted) {
            if (!component->destroying() && component->isActiveAndEnabled()) batch.push_back(component);
        }
        if (batch.empty()) return;
        std::sort(batch.begin(), batch.end(), [](const Component* a, const Component* b) {
            const int rankA = a->StartRank(), rankB = b->StartRank();
            return rankA != rankB ? rankA < rankB : a->creation_ < b->creation_;
        });
        for (Component* component : batch) component->started_ = true;
        std::erase_if(s.unstarted, [](const Component* component) { return component->started_; });
        for (Component* component : batch) {
            // An earlier Start may have destroyed or disabled it; it then starts when it is live again (never, once
            // destroyed).
            if (component->destroying()) continue;
            if (!component->isActiveAndEnabled()) {
                component->started_ = false;
                s.unstarted.push_back(component);
                continue;
            }
            component->Start();
        }
        // Put the returned ones back in creation order.
        std::sort(s.unstarted.begin(), s.unstarted.end(),
                  [](const Component* a, const Component* b) { return a->creation_ < b->creation_; });
    }
}

void World::RunPass(bool Component::*asked, void (Component::*hook)()) {
    State& s = S();
    const std::size_t count = s.components.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = s.components[i];
        if (component->*asked && component->started_ && !component->destroying() && component->isActiveAndEnabled())
            (component->*hook)();
    }
}

void World::FramePass() { RunPass(&Component::frameUpdates_, &Component::FrameUpdate); }

void World::FixedStep() {
    RunPass(&Component::physicsSteps_, &Component::PhysicsStep);
    auto& timers = S().timers;
    const double step = Time::fixedDeltaTime();
    std::erase_if(timers, [step](Timer& timer) {
        if (!IsAlive(timer.id)) return true;
        timer.remaining -= step;
        if (timer.remaining > kTimerEpsilon) return false;
        Destroy(timer.id);
        return true;
    });
}

void World::EndOfFrame() {
    State& s = S();
    if (s.inEndOfFrame) return;
    s.inEndOfFrame = true;

    // Hooks first, for everything marked, so that each OnDestroy still sees the whole world of this frame. What the
    // hooks mark joins the same pass. The batch's room is kept from frame to frame.
    std::vector<ObjectId>& batch = s.destroyBatch;
    batch.clear();
    std::size_t hooked = 0;
    while (true) {
        batch.insert(batch.end(), s.pending.begin(), s.pending.end());
        s.pending.clear();
        if (hooked == batch.size()) break;
        for (; hooked < batch.size(); ++hooked) {
            auto* component = dynamic_cast<Component*>(Lookup(batch[hooked]));
            if (!component) continue;
            if (component->isActiveAndEnabled()) component->OnDisable();
            component->OnDestroy();
        }
    }

    // Unlink while every object is still there; then free components before the objects they point to.
    for (ObjectId id : batch) {
        Object* object = Lookup(id);
        if (auto* gameObject = dynamic_cast<GameObject*>(object)) {
            if (Transform* parent = gameObject->transform_.parent_) std::erase(parent->children_, &gameObject->transform_);
            gameObject->transform_.parent_ = nullptr;
        } else if (auto* component = static_cast<Component*>(object)) {
            std::erase(component->gameObject_->components_, component);
        }
    }
    std::erase_if(s.objects, [](GameObject* object) { return object->destroying(); });
    std::erase_if(s.components, [](Component* component) { return component->destroying(); });
    std::erase_if(s.unstarted, [](Component* component) { return component->destroying(); });
    for (ObjectId id : batch) {
        Object* object = Lookup(id);
        if (!dynamic_cast<GameObject*>(object)) Free(*object);
    }
    for (ObjectId id : batch) {
        if (Object* object = Lookup(id)) Free(*object);
    }

    s.inEndOfFrame = false;
}

void World::Reset() {
    State& s = S();
    if (s.inEndOfFrame) {
        Log::Error("World: Reset was called from a destruction hook; ignored");
        return;
    }
    // Hooks may make new objects while the old ones go; a few passes catch those, and whatever is still left after
    // that is freed without hooks.
    for (int pass = 0; pass < 4 && !s.objects.empty(); ++pass) {
        for (GameObject* object : std::vector<GameObject*>(s.objects)) MarkTree(*object);
        EndOfFrame();
    }
    for (Slot& slot : s.slots) {
        if (dynamic_cast<Component*>(slot.object.get())) Free(*slot.object);
    }
    for (Slot& slot : s.slots) {
        if (slot.object) Free(*slot.object);
    }
    s.objects.clear();
    s.components.clear();
    s.unstarted.clear();
    s.pending.clear();
    s.timers.clear();
}

}  // namespace vorn::platform
