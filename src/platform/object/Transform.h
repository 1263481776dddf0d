#pragma once
// Place of a game object relative to its parent, and the hierarchy itself. World values are computed through the
// parents on each call, so nothing is cached and nothing can go stale.
#include <string_view>
#include <vector>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace vorn::platform {

class GameObject;

// The axes a translation is measured along.
enum class Space { World, Self };

class Transform {
public:
    Vector3 localPosition;
    Quaternion localRotation = Quaternion::identity;
    Vector3 localScale = Vector3::one;

    explicit Transform(GameObject& owner) : gameObject_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *gameObject_; }

    // World space.
    Vector3 position() const;
    void SetPosition(const Vector3& position);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& rotation);
    // The world scale as far as a vector can express it (exact unless a rotated parent scales unevenly).
    Vector3 lossyScale() const;

    // Moves by v along the world axes, or along this transform's own (rotated) axes with Space::Self.
    void Translate(const Vector3& v, Space relativeTo = Space::Self);

    // Local point to world point, and back (a zero scale component maps to 0 on the way back).
    Vector3 TransformPoint(const Vector3& point) const;
    Vector3 InverseTransformPoint(const Vector3& point) const;

    Transform* parent() const { return parent_; }
    Transform& root();
    // Appends to the new parent's children; null makes it a root. With worldPositionStays the world position,
    // rotation and scale are kept, otherwise the local values are. Refused (logged) when parent is this transform
    // or one of its descendants.
    void SetParent(Transform* parent, bool worldPositionStays = false);
    bool IsChildOf(const Transform& ancestor) const;  // itself counts

    int childCount() const { return static_cast<int>(children_.size()); }
    // Null when out of range. Children waiting for end-of-frame destruction are still counted.
    Transform* GetChild(int index) const;
    // A direct child by name; "a/b" walks one level per part. Skips children being destroyed.
    Transform* Find(std::string_view name) const;

private:
    friend class World;
    friend class GameObject;

    GameObject* gameObject_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};

}  // namespace vorn::platform
