#include "platform/object/GameObject.h"

#include "platform/object/World.h"

namespace vorn::platform {
Transform& Component::transform() const { return gameObject_->transform(); }

bool Component::isActiveAndEnabled() const { return enabled_ && gameObject_ && gameObject_->activeInHierarchy(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!gameObject_ || !gameObject_->activeInHierarchy()) return;
    if (enabled) {
        OnEnable();
    } else {
        OnDisable();
    }
}

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = &transform_; t; t = t->parent()) {
        if (!t->gameObject().activeSelf_) return false;
    }
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    bool wasLive = activeInHierarchy();
    activeSelf_ = active;
    if (activeInHierarchy() != wasLive) Propagate(*this, !wasLive);
}

// Reaches the enabled components here and under the children that are active themselves: an inactive child keeps
// its subtree out of it.
void GameObject::Propagate(GameObject& object, bool live) {
    // Snapshots: hooks may add components or children, and those get their own OnEnable as they are added.
    std::vector<Component*> components = object.components_;
    std::vector<Transform*> children = object.transform_.children_;
    for (Component* component : components) {
        if (!component->enabled_) continue;
        if (live) {
            component->OnEnable();
        } else {
            component->OnDisable();
        }
    }
    for (Transform* child : children) {
        if (child->gameObject().activeSelf_) Propagate(child->gameObject(), live);
    }
}

void GameObject::Attach(std::unique_ptr<Component> owned) {
    auto& component = static_cast<Component&>(World::Adopt(std::move(owned)));
    component.gameObject_ = this;
    components_.push_back(&component);
    World::Enter(component);
    if (destroying()) World::Mark(component);
    component.Awake();
    if (component.isActiveAndEnabled()) component.OnEnable();
}

}  // namespace vorn::platform
