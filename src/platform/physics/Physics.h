#pragma once
// Headless physics: ground colliders on a layer and a ray cast against them, and sphere colliders as markers.
// Nothing here moves anything; the fighters move themselves and ask the ground where it is.
#include <cstdint>
#include <vector>

#include "platform/math/Vector3.h"
#include "platform/object/Component.h"
#include "platform/object/Handle.h"
#include "platform/object/Layers.h"

namespace vorn::platform {

// A horizontal stretch of ground, in the collider object's local x and y (its scale and rotation are ignored).
struct GroundSegment {
    float minX = 0;
    float maxX = 0;
    float y = 0;
};

// Ground: a plane at the object's height (local y = 0) when it has no segments, else those segments. Found by
// ray casts while it is live, on its object's layer.
class GroundCollider : public Component {
public:
    std::vector<GroundSegment> segments;

    // The nearest crossing along the ray within length, as a distance; false when none.
    bool Intersect(const Vector3& origin, const Vector3& direction, float length, float& distance) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

// A sphere on an object, for other code to find and draw; no test of the fight uses it.
class SphereCollider : public Component {
public:
    Vector3 center;
    float radius = 0.5f;
};

struct RaycastHit {
    Vector3 point;
    float distance = 0;
    Handle<GroundCollider> collider;
};

class Physics {
public:
    // Whether a ray from origin along direction (normalised here) meets a live ground collider whose layer is in
    // layerMask within length. A zero direction meets nothing.
    static bool Raycast(const Vector3& origin, const Vector3& direction, float length,
                        std::uint32_t layerMask = LayerMask::kAll);
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float length,
                        std::uint32_t layerMask = LayerMask::kAll);
};

}  // namespace vorn::platform
