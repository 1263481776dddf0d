#pragma once
// A named node of the scene: active flag, components in the order they were added, and a Transform that holds its
// place in the hierarchy. Made and destroyed through the World.
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/object/Component.h"
#include "platform/object/Handle.h"
#include "platform/object/Recycler.h"
#include "platform/object/Transform.h"

namespace vorn::platform {

class GameObject final : public Object {
public:
    std::string name;
    // Index into the layer table of LayerMask; physics queries filter by it.
    int layer = 0;

    explicit GameObject(std::string objectName) : name(std::move(objectName)), transform_(*this) {}

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    bool activeSelf() const { return activeSelf_; }
    // Active itself and every parent active.
    bool activeInHierarchy() const;
    // Components that start or stop being live get OnEnable/OnDisable, here and through the children.
    void SetActive(bool active);

    // Constructs T(args...), attaches it, then runs Awake and, when it is live, OnEnable.
    template <class T, class... Args>
    Handle<T> AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return Handle<T>(raw);
    }

    // The first component that is a T (dynamic_cast), skipping components being destroyed.
    template <class T>
    Handle<T> GetComponent() const {
        for (Component* c : components_) {
            if (c->destroying()) continue;
            if (T* t = dynamic_cast<T*>(c)) return Handle<T>(t);
        }
        return {};
    }

    template <class T>
    std::vector<Handle<T>> GetComponents() const {
        std::vector<Handle<T>> found;
        for (Component* c : components_) {
            if (c->destroying()) continue;
            if (T* t = dynamic_cast<T*>(c)) found.push_back(Handle<T>(t));
        }
        return found;
    }

    // This object first, then its children depth first in order. Inactive objects are skipped unless asked for.
    template <class T>
    Handle<T> GetComponentInChildren(bool includeInactive = false) const {
        if (destroying() || (!includeInactive && !activeInHierarchy())) return {};
        if (auto own = GetComponent<T>()) return own;
        for (int i = 0; i < transform_.childCount(); ++i) {
            if (auto found = transform_.GetChild(i)->gameObject().GetComponentInChildren<T>(includeInactive)) {
                return found;
            }
        }
        return {};
    }

    // This object first, then its children depth first in order (hierarchy order).
    template <class T>
    std::vector<Handle<T>> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<Handle<T>> found;
        CollectInChildren<T>(found, includeInactive);
        return found;
    }

private:
    friend class World;
    friend class Transform;

    template <class T>
    void CollectInChildren(std::vector<Handle<T>>& found, bool includeInactive) const {
        if (destroying() || (!includeInactive && !activeInHierarchy())) return;
        for (Component* c : components_) {
            if (c->destroying()) continue;
            if (T* t = dynamic_cast<T*>(c)) found.push_back(Handle<T>(t));
        }
        for (int i = 0; i < transform_.childCount(); ++i) {
            transform_.GetChild(i)->gameObject().CollectInChildren<T>(found, includeInactive);
        }
    }

    void Attach(std::unique_ptr<Component> component);
    // The object's components start (live) or stop being live because its activity in the hierarchy changed.
    static void Propagate(GameObject& object, bool live);

    bool activeSelf_ = true;
    Transform transform_;
    std::vector<Component*, RecyclingAllocator<Component*>> components_;
};

}  // namespace vorn::platform
