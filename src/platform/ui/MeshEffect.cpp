/*
 * Converts colours to and from their byte form and keeps a mesh as shared vertices plus indices,
 * which can be expanded into a flat list of triangles.
 */
#include "platform/ui/MeshEffect.h"

#include <algorithm>

namespace vorn::platform {

Color32 Color32::From(const Color& c) {
    // Adding 0.5 rounds to nearest: 0.5 becomes 128, not 127.
    auto byte = [](float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

bool ReadJsonValue(const nlohmann::json& j, Color32& c) {
    if (!j.is_array() || j.size() != 4) return false;
    std::uint8_t out[4];
    for (size_t i = 0; i < 4; ++i) {
        if (!j[i].is_number_integer()) return false;
        const auto v = j[i].get<long long>();
        if (v < 0 || v > 255) return false;
        out[i] = static_cast<std::uint8_t>(v);
    }
    // Written only once all four channels have passed, so a failed read leaves c untouched.
    c = {out[0], out[1], out[2], out[3]};
    return true;
}

void VertexHelper::GetUIVertexStream(std::vector<UIVertex>& stream) const {
    stream.clear();
    stream.reserve(indices_.size());
    for (int i : indices_) stream.push_back(vertices_[static_cast<size_t>(i)]);
}

// Corners 0 and 2 are shared by both triangles: four vertices stored, six in the stream.
void VertexHelper::AddQuad(const UIVertex (&corners)[4]) {
    const int first = currentVertCount();
    for (const UIVertex& v : corners) AddVert(v);
    AddTriangle(first, first + 1, first + 2);
    AddTriangle(first + 2, first + 3, first);
}

}  // namespace vorn::platform
