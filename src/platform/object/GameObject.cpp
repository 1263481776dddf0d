#include "platform/object/GameObject.h"

#include <algorithm>
#include <array>
#include <span>
#include <vector>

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

namespace {

// A copy of a list as it stands, kept inline when it is short (as an object's components and children are), so that
// switching an object on or off allocates nothing.
template <class T>
class Snapshot {
public:
    explicit Snapshot(std::span<T* const> list) {
        if (list.size() <= kInline) {
            std::copy(list.begin(), list.end(), inline_.begin());
            view_ = std::span<T* const>(inline_.data(), list.size());
        } else {
            heap_.assign(list.begin(), list.end());
            view_ = heap_;
        }
    }
    auto begin() const { return view_.begin(); }
    auto end() const { return view_.end(); }

private:
    static constexpr std::size_t kInline = 16;
    std::array<T*, kInline> inline_{};
    std::vector<T*> heap_;
    std::span<T* const> view_;
};

}  // namespace

// Reaches the enabled components here and under the children that are active themselves: an inactive child keeps
// its subtree out of it.
void GameObject::Propagate(GameObject& object, bool live) {
    // Snapshots: hooks may add components or children, and those get their own OnEnable as they are added.
    const Snapshot<Component> components(object.components_);
    const Snapshot<Transform> children(object.transform_.children_);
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
