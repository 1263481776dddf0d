#pragma once
// Colours a UI graphic of a template with a two-colour gradient, top to bottom or right to left: the start colour
// at the top (vertical) or the right (horizontal), the end colour at the other side. Offset shifts the gradient
// towards the end colour. The graphic's own colours, tint included, are replaced.
#include "platform/records/Record.h"
#include "platform/ui/MeshEffect.h"

namespace vorn {

enum class GradientDirection : int { Vertical = 0, Horizontal = 1 };
VORN_ENUM_RANGE(GradientDirection, 0, 1)

class Gradient : public platform::BaseMeshEffect {
public:
    template <class V>
    static void Fields(V& v) {
        v("GradientType", &Gradient::GradientType);
        v("Offset", &Gradient::Offset);
        v("StartColor", &Gradient::StartColor);
        v("EndColor", &Gradient::EndColor);
    }

    GradientDirection GradientType = GradientDirection::Vertical;
    float Offset = 0;
    platform::Color32 StartColor{255, 255, 255, 255};
    platform::Color32 EndColor{0, 0, 0, 255};

    void ModifyMesh(platform::VertexHelper& vh) override;
};

}  // namespace vorn
