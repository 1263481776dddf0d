/*
 * Computes world position, rotation and scale by walking the parent links, and rewires those links
 * when an object moves in the hierarchy. Points go out to world space in a loop up the parents and
 * come back by recursion from the root down; the world setters use the way back to store a local
 * value. A child's parent_ and its parent's children_ mirror each other, so both change together.
 */
#include "platform/object/Transform.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/object/World.h"

namespace vorn::platform {
namespace {

// Zero gives 0 instead of infinity, so a flattened axis does not spread NaN through later
// products.
float SafeInverse(float value) { return value == 0.0f ? 0.0f : 1.0f / value; }

Vector3 InverseScale(const Vector3& scale) { return {SafeInverse(scale.x), SafeInverse(scale.y), SafeInverse(scale.z)}; }

}  // namespace

Vector3 Transform::TransformPoint(const Vector3& point) const {
    Vector3 result = point;
    for (const Transform* t = this; t; t = t->parent_) {
        // Scale, rotate, then move: with scale 2, position 3 and no rotation, x = 1 becomes 5.
        // InverseTransformPoint undoes these in the opposite order.
        result = t->localRotation * Vector3::Scale(t->localScale, result) + t->localPosition;
    }
    return result;
}

Vector3 Transform::InverseTransformPoint(const Vector3& point) const {
    Vector3 inParent = parent_ ? parent_->InverseTransformPoint(point) : point;
    return Vector3::Scale(InverseScale(localScale), Quaternion::Inverse(localRotation) * (inParent - localPosition));
}

void Transform::Translate(const Vector3& v, Space relativeTo) {
    const Vector3 offset = relativeTo == Space::World ? v : rotation() * v;
    SetPosition(position() + offset);
}

Vector3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition) : localPosition; }

void Transform::SetPosition(const Vector3& position) {
    localPosition = parent_ ? parent_->InverseTransformPoint(position) : position;
}

Quaternion Transform::rotation() const {
    Quaternion result = localRotation;
    // Parents multiply on the left because their turn applies after the child's.
    for (const Transform* t = parent_; t; t = t->parent_) result = t->localRotation * result;
    return result;
}

void Transform::SetRotation(const Quaternion& rotation) {
    localRotation = parent_ ? Quaternion::Inverse(parent_->rotation()) * rotation : rotation;
}

Vector3 Transform::lossyScale() const {
    Vector3 result = localScale;
    for (const Transform* t = parent_; t; t = t->parent_) result = Vector3::Scale(t->localScale, result);
    return result;
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == &ancestor) return true;
    }
    return false;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // A cycle would leave the loops up parent_ without an end.
    if (parent && parent->IsChildOf(*this)) {
        Log::Warning("Transform: \"" + gameObject_->name + "\" cannot become a child of \"" +
                     parent->gameObject_->name + "\", which is under it");
        return;
    }
    // Read before relinking, since all four values depend on the old parents.
    const bool wasLive = gameObject_->activeInHierarchy();
    const Vector3 worldPosition = position();
    const Quaternion worldRotation = rotation();
    const Vector3 worldScale = lossyScale();

    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);

    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        // World scale 6 under a parent of 2 gives 3; an axis where the parent is 0 gets 0.
        localScale = parent_ ? Vector3::Scale(worldScale, InverseScale(parent_->lossyScale())) : worldScale;
    }
    // The parent is freed at the end of the frame, so this subtree must go with it or parent_
    // would dangle.
    if (parent_ && parent_->gameObject_->destroying()) World::MarkTree(*gameObject_);
    if (gameObject_->activeInHierarchy() != wasLive) GameObject::Propagate(*gameObject_, !wasLive);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

Transform* Transform::Find(std::string_view name) const {
    const auto slash = name.find('/');
    const std::string_view first = name.substr(0, slash);
    for (Transform* child : children_) {
        if (child->gameObject_->destroying() || child->gameObject_->name != first) continue;
        // The first child with that name decides: if it lacks the rest of the path, a later
        // namesake is not tried.
        return slash == std::string_view::npos ? child : child->Find(name.substr(slash + 1));
    }
    return nullptr;
}

}  // namespace vorn::platform
