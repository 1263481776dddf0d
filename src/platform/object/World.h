#pragma once
// The process-wide table of game objects and components. Objects are made here, looked up by name here, and
// destroyed in two stages: Destroy marks them at once, EndOfFrame frees them. Marking never touches any container,
// so destroying while walking the hierarchy, a component list or a list of handles is safe.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/object/GameObject.h"
#include "platform/object/Handle.h"

namespace vorn::platform {

class World {
public:
    static World& Current();

    // A root unless parent is given; the local transform is the identity either way.
    static Handle<GameObject> CreateGameObject(std::string name, Handle<GameObject> parent = {});

    // The first object made with that name, active or not; objects being destroyed are skipped.
    static Handle<GameObject> Find(std::string_view name);

    static bool IsAlive(ObjectId id);

    // The first live component that is a T (enabled, on an object active in the hierarchy, not being destroyed),
    // objects in creation order.
    template <class T>
    static Handle<T> FindObjectOfType() {
        Component* found = FindLiveComponent([](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; });
        return Handle<T>(static_cast<T*>(found));
    }
    // Visits every live component that is a T, objects in creation order; nothing is collected, so a frame's
    // drawing can walk them without allocating.
    template <class T, class Visit>
    static void ForEachObjectOfType(Visit&& visit) {
        ForEachLiveComponent([&visit](Component& c) {
            if (T* t = dynamic_cast<T*>(&c)) visit(*t);
        });
    }
    // The same for a test of the component (by registered type name, say).
    static Handle<Component> FindObjectOfType(const std::function<bool(const Component&)>& matches) {
        return Handle<Component>(FindLiveComponent(matches));
    }

    // Marks a game object (with its children and components) or one component; it is freed at the next EndOfFrame.
    // Until then its handles still work. An empty or already destroyed handle is a no-op.
    static void Destroy(ObjectId id);
    // Counted in fixed-step time by FixedStep; seconds <= 0 marks at once.
    static void Destroy(ObjectId id, float seconds);
    template <class T>
    static void Destroy(const Handle<T>& handle) {
        Destroy(handle.id());
    }
    template <class T>
    static void Destroy(const Handle<T>& handle, float seconds) {
        Destroy(handle.id(), seconds);
    }

    // At the top of each frame: Start for every live component not yet started, by StartRank, then creation order.
    // Components made during the pass start in it, after those that were waiting; components not live keep waiting.
    static void StartPass();
    // A started component starts again at the next start pass, as if just made (an object kept for reuse).
    static void Restart(Component& component);
    // Once per frame, after the manager's per-frame step: FrameUpdate for every live, started component that asked
    // for it, in creation order. Components made during the pass wait for the next frame.
    static void FramePass();

    // Once per fixed step: PhysicsStep for every live, started component that asked for it, in creation order
    // (components made during the pass wait for the next step), then the delayed destructions advance by
    // Time::fixedDeltaTime().
    static void FixedStep();
    // Once per frame: OnDisable (for live components) and OnDestroy for everything marked, including what those
    // hooks mark in turn, then frees it all. Old handles test empty from here on.
    static void EndOfFrame();

    // Destroys everything at once, hooks included, and drops pending timers; for a fresh test or a restart.
    static void Reset();

private:
    friend class GameObject;
    friend class Transform;

    World() = default;

    static Object* Lookup(ObjectId id);
    static Component* FindLiveComponent(const std::function<bool(const Component&)>& matches);
    static void ForEachLiveComponent(const std::function<void(Component&)>& visit);
    static Object& Adopt(std::unique_ptr<Object> object);
    // Calls the hook of every live, started component whose flag asks for it, in creation order; components made
    // during the pass wait for the next one.
    static void RunPass(bool Component::*asked, void (Component::*hook)());
    // A new component joins the start and per-frame passes.
    static void Enter(Component& component);
    static void Mark(Object& object);
    static void MarkTree(GameObject& object);
    static void Free(Object& object);
};

template <class T>
void Destroy(const Handle<T>& handle) {
    World::Destroy(handle);
}

template <class T>
void Destroy(const Handle<T>& handle, float seconds) {
    World::Destroy(handle, seconds);
}

}  // namespace vorn::platform
