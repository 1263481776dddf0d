/*
 * Looks up the fixed set of shaders by name and computes the world box around a model's boxes from
 * the current positions of their bones.
 */
#include "platform/render/Renderer.h"

#include <array>

namespace vorn::platform {

const Shader* Shader::Find(std::string_view name) {
    // Built on the first call and kept until the program ends, so the returned pointers stay valid
    // and can be compared.
    static const std::array<Shader, 3> builtIn{Shader("VertexLit"), Shader("Diffuse"), Shader("Unlit/Color")};
    for (const Shader& shader : builtIn) {
        if (shader.name() == name) return &shader;
    }
    return nullptr;
}

void Bounds::Encapsulate(const Vector3& point) {
    *this = MinMax(Vector3::Min(min(), point), Vector3::Max(max(), point));
}

Bounds Renderer::bounds() const {
    bool any = false;
    Vector3 low, high;
    for (const Box& box : boxes) {
        const GameObject* bone = box.bone.Get();
        if (!bone) continue;
        const Vector3 centre = bone->transform().position() + box.center;
        const Vector3 half = box.size * 0.5f;
        // The first live box sets both corners; starting from zero would stretch the result to the
        // world origin.
        low = any ? Vector3::Min(low, centre - half) : centre - half;
        high = any ? Vector3::Max(high, centre + half) : centre + half;
        any = true;
    }
    if (!any) return {transform().position(), Vector3::zero};
    return Bounds::MinMax(low, high);
}

}  // namespace vorn::platform
