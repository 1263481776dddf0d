/*
 * Casts rays against a process-wide list of ground colliders, which join it in OnEnable and leave
 * it in OnDisable. Raycast normalises the direction, passes over colliders by destruction mark and
 * layer, and keeps the nearest distance that Intersect reports. Ground is horizontal, so each test
 * comes down to where the ray crosses a height.
 */
#include "platform/physics/Physics.h"

#include <algorithm>

#include "platform/object/GameObject.h"

namespace vorn::platform {
namespace {

// Live colliders in the order they became live; ray casts take the nearest, the first on a tie.
std::vector<GroundCollider*>& LiveGround() {
    static std::vector<GroundCollider*> colliders;
    return colliders;
}

// Where a ray crosses the height y, as a distance along it, within [0, length].
bool CrossesHeight(const Vector3& origin, const Vector3& direction, float length, float y, float& distance) {
    // A level ray has no single crossing, even when it lies in the ground, and would divide by
    // zero below.
    if (direction.y == 0.0f) return false;
    // From y = 5 with direction.y = -1, height 2 is met at 3. This is a distance only for a unit
    // direction, which Raycast supplies.
    const float t = (y - origin.y) / direction.y;
    if (t < 0.0f || t > length) return false;
    distance = t;
    return true;
}

}  // namespace

void GroundCollider::OnEnable() { LiveGround().push_back(this); }
void GroundCollider::OnDisable() { std::erase(LiveGround(), this); }

bool GroundCollider::Intersect(const Vector3& origin, const Vector3& direction, float length, float& distance) const {
    const Vector3 place = transform().position();
    if (segments.empty()) return CrossesHeight(origin, direction, length, place.y, distance);
    bool found = false;
    for (const GroundSegment& segment : segments) {
        float t = 0;
        if (!CrossesHeight(origin, direction, length, place.y + segment.y, t)) continue;
        const float x = origin.x + direction.x * t - place.x;
        // Both ends of a segment count as ground, and z is not tested.
        if (x < segment.minX || x > segment.maxX) continue;
        if (!found || t < distance) distance = t;
        found = true;
    }
    return found;
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float length, std::uint32_t layerMask) {
    RaycastHit hit;
    return Raycast(origin, direction, hit, length, layerMask);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float length,
                      std::uint32_t layerMask) {
    const Vector3 unit = direction.normalized();
    if (unit == Vector3::zero) return false;
    bool found = false;
    for (GroundCollider* collider : LiveGround()) {
        // A marked collider stays in the list until its OnDisable at the end of the frame.
        if (collider->destroying() || !(layerMask & LayerMask::Bit(collider->gameObject().layer))) continue;
        float distance = 0;
        if (!collider->Intersect(origin, unit, length, distance)) continue;
        // hit.distance is read only after a first hit, so what the caller left in it does not
        // matter.
        if (found && distance >= hit.distance) continue;
        hit.distance = distance;
        hit.point = origin + unit * distance;
        hit.collider = Handle<GroundCollider>(collider);
        found = true;
    }
    return found;
}

}  // namespace vorn::platform
