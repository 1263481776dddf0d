#pragma once
// Base of everything attached to a game object. The engine calls only the lifecycle hooks below; nothing gets a
// per-step call from it.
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

protected:
    Component() = default;

    // Once, when added.
    virtual void Awake() {}
    // Each time the component becomes live: after Awake when added live, on SetEnabled(true), on activation.
    virtual void OnEnable() {}
    // Each time it stops being live, including just before OnDestroy for a live component.
    virtual void OnDisable() {}
    // At the end of the frame that destroyed it (or its object), before anything of that frame is freed.
    virtual void OnDestroy() {}

private:
    friend class World;
    friend class GameObject;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
};

}  // namespace vorn::platform
