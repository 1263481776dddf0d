#pragma once
// Base of everything attached to a game object. The engine calls only the lifecycle hooks below; a component gets a
// per-frame call from it only when it asks for one.
#include <cstdint>

#include "platform/object/Handle.h"

namespace vorn::platform {

class GameObject;
class Transform;

class Component : public Object {
public:
    // Valid from Awake on (not in the constructor): the world attaches the component before calling any hook.
    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    // OnEnable/OnDisable run when the change makes the component start or stop being live (enabled on an object
    // active in the hierarchy).
    void SetEnabled(bool enabled);
    // Enabled and on an object active in the hierarchy.
    bool isActiveAndEnabled() const;

    // Start has run.
    bool started() const { return started_; }
    // Once per rendered frame while live and started, after the manager's per-frame step, in creation order.
    void SetFrameUpdates(bool on) { frameUpdates_ = on; }
    bool frameUpdates() const { return frameUpdates_; }
    // Once per physics step (each fixed step the manager ran) while live and started, in creation order.
    void SetPhysicsSteps(bool on) { physicsSteps_ = on; }
    bool physicsSteps() const { return physicsSteps_; }

protected:
    Component() = default;

    // Once, when added.
    virtual void Awake() {}
    // Each time the component becomes live: after Awake when added live, on SetEnabled(true), on activation.
    virtual void OnEnable() {}
    // Each time it stops being live, including just before OnDestroy for a live component.
    virtual void OnDisable() {}
    // Once, in the start pass at the top of the first frame in which the component is live, so before its first
    // fixed step. Within a pass lower ranks start first, then earlier-made components.
    virtual void Start() {}
    virtual int StartRank() const { return 0; }
    // The per-frame call that SetFrameUpdates asks for.
    virtual void FrameUpdate() {}
    // The per-physics-step call that SetPhysicsSteps asks for.
    virtual void PhysicsStep() {}
    // At the end of the frame that destroyed it (or its object), before anything of that frame is freed.
    virtual void OnDestroy() {}

private:
    friend class World;
    friend class GameObject;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool started_ = false;
    bool frameUpdates_ = false;
    bool physicsSteps_ = false;
    std::uint64_t creation_ = 0;  // order of making, for the start and per-frame passes
};

}  // namespace vorn::platform
