#pragma once
// Mesh effects: components on a UI graphic's object that change the graphic's vertices each time it is drawn. The
// drawing builds the graphic's quads in canvas units (y up), hands them to the object's enabled effects in component
// order, and draws the result with its per-vertex colours.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/object/Component.h"

namespace vorn::platform {

// A colour of 8 bits per channel.
struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
    bool operator==(const Color32&) const = default;
    static Color32 From(const Color& c);
};

// [r, g, b, a], each a whole number 0..255.
bool ReadJsonValue(const nlohmann::json& j, Color32& c);

struct UIVertex {
    Vector3 position;
    Color32 color;
    Vector2 uv0;
    Vector3 normal{0, 0, -1};
    float tangent[4] = {1, 0, 0, -1};
};

// A graphic's vertices and its triangles (three indices each).
class VertexHelper {
public:
    int currentVertCount() const { return static_cast<int>(vertices_.size()); }
    void PopulateUIVertex(UIVertex& vertex, int i) const { vertex = vertices_[static_cast<size_t>(i)]; }
    void SetUIVertex(const UIVertex& vertex, int i) { vertices_[static_cast<size_t>(i)] = vertex; }
    // The vertices of every triangle in order, three each.
    void GetUIVertexStream(std::vector<UIVertex>& stream) const;

    void AddVert(const UIVertex& vertex) { vertices_.push_back(vertex); }
    void AddTriangle(int a, int b, int c) { indices_.insert(indices_.end(), {a, b, c}); }
    // Two triangles over four vertices given counter-clockwise from the bottom left.
    void AddQuad(const UIVertex (&corners)[4]);
    void Clear() {
        vertices_.clear();
        indices_.clear();
    }

    const std::vector<UIVertex>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }

private:
    std::vector<UIVertex> vertices_;
    std::vector<int> indices_;
};

class BaseMeshEffect : public Component {
public:
    // Enabled, on an active object.
    bool IsActive() const { return isActiveAndEnabled(); }
    virtual void ModifyMesh(VertexHelper& vh) = 0;
};

}  // namespace vorn::platform
