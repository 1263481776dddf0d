#pragma once
// Colours looked for in drawn pictures.
#include <cmath>

#include "platform/math/Color.h"

namespace vorn::testing {

inline bool Near(const platform::Color& a, const platform::Color& b, float tolerance = 0.06f) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// A pixel of the colour within `reach` pixels of (x, y).
template <class PixelAt>
bool ColourAround(const PixelAt& pixelAt, float x, float y, const platform::Color& color, int reach = 8) {
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx)
            if (Near(pixelAt(static_cast<int>(x) + dx, static_cast<int>(y) + dy), color)) return true;
    return false;
}

}  // namespace vorn::testing
