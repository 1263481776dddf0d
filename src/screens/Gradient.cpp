/*
 * Recolours each vertex of the mesh by where it lies along one axis. A first pass over the vertex
 * stream finds the range on that axis; a second maps each indexed vertex to a share t of
 * StartColor and writes it back.
 */
#include "screens/Gradient.h"

#include <algorithm>
#include <vector>

namespace vorn {

namespace {

// Truncates, not rounds: from 0 to 255 at t 0.25 gives 63.75, stored as 63.
std::uint8_t Channel(std::uint8_t from, std::uint8_t to, float t) {
    return static_cast<std::uint8_t>(static_cast<float>(from) + (static_cast<float>(to) - from) * t);
}

}  // namespace

void Gradient::ModifyMesh(platform::VertexHelper& vh) {
    if (!IsActive() || vh.currentVertCount() == 0) return;
    const bool horizontal = GradientType == GradientDirection::Horizontal;
    auto along = [horizontal](const platform::UIVertex& v) { return horizontal ? v.position.x : v.position.y; };

    std::vector<platform::UIVertex> stream;
    vh.GetUIVertexStream(stream);
    if (stream.empty()) return;
    float min = along(stream.front());
    float max = min;
    for (size_t i = stream.size() - 1; i >= 1; --i) {
        const float c = along(stream[i]);
        if (c > max) max = c;
        else if (c < min) min = c;
    }
    // All on one line: every vertex is at the gradient's start, shifted by the offset.
    const float scale = max > min ? 1.0f / (max - min) : 0.0f;
    platform::UIVertex vertex;
    for (int i = 0; i < vh.currentVertCount(); ++i) {
        vh.PopulateUIVertex(vertex, i);
        // With y from 0 to 100 and Offset 0.25, a vertex at 50 gets t = 0.5 - 0.25 = 0.25; the
        // clamp keeps Channel within a byte.
        const float t = std::clamp(scale * (along(vertex) - min) - Offset, 0.0f, 1.0f);
        vertex.color = {Channel(EndColor.r, StartColor.r, t), Channel(EndColor.g, StartColor.g, t),
                        Channel(EndColor.b, StartColor.b, t), Channel(EndColor.a, StartColor.a, t)};
        vh.SetUIVertex(vertex, i);
    }
}

}  // namespace vorn
