#pragma once
// Axis-aligned rectangle: x, y of its corner, width and height (y up, so the corner is the bottom left).
// Width and height may be negative; the min/max accessors then do not reorder (xMax < xMin).
#include "platform/math/Mathf.h"
#include "platform/math/Vector2.h"

namespace vorn::platform {

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    static const Rect zero;

    static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
        return {xmin, ymin, xmax - xmin, ymax - ymin};
    }

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 position() const { return {x, y}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr Vector2 center() const { return {x + width / 2.0f, y + height / 2.0f}; }
    constexpr Vector2 min() const { return {xMin(), yMin()}; }
    constexpr Vector2 max() const { return {xMax(), yMax()}; }

    // Min edges inside, max edges outside, so that rectangles tiling a plane claim each point once.
    // Without allowInverse a rectangle with a negative width or height contains nothing.
    constexpr bool Contains(const Vector2& p, bool allowInverse = false) const {
        Rect r = allowInverse ? Ordered() : *this;
        return p.x >= r.xMin() && p.x < r.xMax() && p.y >= r.yMin() && p.y < r.yMax();
    }
    constexpr bool Contains(const Vector3& p, bool allowInverse = false) const {
        return Contains(Vector2{p.x, p.y}, allowInverse);
    }
    // Open edges: rectangles that only share an edge do not overlap.
    constexpr bool Overlaps(const Rect& o, bool allowInverse = false) const {
        Rect a = allowInverse ? Ordered() : *this;
        Rect b = allowInverse ? o.Ordered() : o;
        return b.xMax() > a.xMin() && b.xMin() < a.xMax() && b.yMax() > a.yMin() && b.yMin() < a.yMax();
    }

    constexpr bool operator==(const Rect& o) const {
        return x == o.x && y == o.y && width == o.width && height == o.height;
    }

private:
    constexpr Rect Ordered() const {
        Rect r = *this;
        if (r.width < 0.0f) {
            r.x += r.width;
            r.width = -r.width;
        }
        if (r.height < 0.0f) {
            r.y += r.height;
            r.height = -r.height;
        }
        return r;
    }
};

inline constexpr Rect Rect::zero{0.0f, 0.0f, 0.0f, 0.0f};

}  // namespace vorn::platform

namespace vorn {
using platform::Rect;
}  // namespace vorn
