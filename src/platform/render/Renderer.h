#pragma once
// What a model looks like to the drawing code: a material, and boxes carried by bones. The simulation reads only
// the world bounding box of those boxes at the current pose; drawing never changes anything here.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/object/Component.h"
#include "platform/object/GameObject.h"
#include "platform/object/Handle.h"

namespace vorn::platform {

// A named shading model. Only the built-in ones exist; Find returns the same object for the same name.
class Shader {
public:
    // Null for a name that is not built in.
    static const Shader* Find(std::string_view name);
    const std::string& name() const { return name_; }

    explicit Shader(std::string name) : name_(std::move(name)) {}

private:
    std::string name_;
};

struct Material {
    const Shader* shader = nullptr;
    Color color = Color::white;
};

// Axis-aligned box by centre and half sizes.
struct Bounds {
    Vector3 center;
    Vector3 extents;

    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    Vector3 size() const { return extents * 2.0f; }
    static Bounds MinMax(const Vector3& min, const Vector3& max) { return {(min + max) * 0.5f, (max - min) * 0.5f}; }
    // Grows to hold the point.
    void Encapsulate(const Vector3& point);
};

class Renderer : public Component {
public:
    // A box of the model: its centre as an offset from the bone, along the world axes, its full size, and the colour
    // it is drawn in when it has one of its own (a stage's sky, sea and pier), else the material's.
    struct Box {
        Handle<GameObject> bone;
        Vector3 center;
        Vector3 size;
        std::optional<Color> color = std::nullopt;
    };

    Material material;
    std::vector<Box> boxes;

    // World box around every box whose bone is alive, each moved to its bone; boxes are not turned with the bone.
    // With no such box: a zero box at the renderer's own position.
    Bounds bounds() const;
};

}  // namespace vorn::platform
