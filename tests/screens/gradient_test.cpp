// The UI gradient: vertex colours from the end colour to the start colour along the axis, shifted by the offset,
// and drawn with them off screen.
#include <gtest/gtest.h>

#include "platform/object/World.h"
#include "platform/render/DrawSurface.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiDraw.h"
#include "screens/Gradient.h"

namespace vorn {
namespace {

using platform::Color32;
using platform::UIVertex;
using platform::VertexHelper;
using platform::World;

// Two quads stacked: vertex rows at y 0, 50 and 100, x 0 and 10.
VertexHelper Rows() {
    // The colour 10, 20, 30, 40 matches no gradient result, so a vertex that still has it was not
    // touched. The row at y 50 exists twice, once in each quad.
    VertexHelper vh;
    auto v = [](float x, float y) {
        UIVertex vertex;
        vertex.position = {x, y, 0};
        vertex.color = {10, 20, 30, 40};
        return vertex;
    };
    vh.AddQuad({v(0, 0), v(10, 0), v(10, 50), v(0, 50)});
    vh.AddQuad({v(0, 50), v(10, 50), v(10, 100), v(0, 100)});
    return vh;
}

// Returns the first vertex at the point. Exact float comparison works because the positions are
// the literals given to the mesh. A miss is recorded as a failure, and the default colour is
// returned so the test can go on.
Color32 At(const VertexHelper& vh, float x, float y) {
    for (const UIVertex& v : vh.vertices())
        if (v.position.x == x && v.position.y == y) return v.color;
    ADD_FAILURE() << "no vertex at " << x << ", " << y;
    return {};
}

class GradientTest : public ::testing::Test {
protected:
    void SetUp() override {
        World::Reset();
        gradient = World::CreateGameObject("Title")->AddComponent<Gradient>();
    }
    void TearDown() override { World::Reset(); }
    platform::Handle<Gradient> gradient;
};

TEST_F(GradientTest, ColoursRunFromTheEndColourToTheStartColourShiftedByTheOffset) {
    const Color32 black{0, 0, 0, 255}, white{255, 255, 255, 255}, grey{127, 127, 127, 255};
    struct Case {
        GradientDirection direction;
        float offset;
        float x, y;
        Color32 expected;
    };
    // The fraction along the axis less the offset picks the colour, held within 0 to 1. Vertically
    // with offset 0.5, y 100 gives 1 - 0.5 = 0.5, grey; y 50 gives 0, black; y 0 gives -0.5, which
    // is held at black. Half of 255 is 127.5, cut to 127.
    const Case cases[] = {
        {GradientDirection::Vertical, 0, 0, 0, black},    {GradientDirection::Vertical, 0, 10, 100, white},
        {GradientDirection::Vertical, 0, 0, 50, grey},    {GradientDirection::Vertical, 0.5f, 0, 0, black},
        {GradientDirection::Vertical, 0.5f, 10, 50, black}, {GradientDirection::Vertical, 0.5f, 0, 100, grey},
        {GradientDirection::Horizontal, 0, 0, 50, black}, {GradientDirection::Horizontal, 0, 10, 50, white},
    };
    for (const Case& c : cases) {
        gradient->GradientType = c.direction;
        gradient->Offset = c.offset;
        // A fresh mesh for each case, since ModifyMesh writes the colours in place.
        VertexHelper vh = Rows();
        gradient->ModifyMesh(vh);
        EXPECT_EQ(At(vh, c.x, c.y), c.expected) << static_cast<int>(c.direction) << " " << c.offset << " at " << c.x
                                                << "," << c.y;
    }
}

TEST_F(GradientTest, AnInactiveEffectOrAnEmptyMeshIsLeftAlone) {
    gradient->SetEnabled(false);
    VertexHelper vh = Rows();
    gradient->ModifyMesh(vh);
    EXPECT_EQ(At(vh, 0, 100), (Color32{10, 20, 30, 40}));
    gradient->SetEnabled(true);
    // Without vertices there is no first one to take the extent from, so the effect has to return
    // early and add nothing.
    VertexHelper empty;
    gradient->ModifyMesh(empty);
    EXPECT_EQ(empty.currentVertCount(), 0);
    // All vertices on one line: each takes the colour at the gradient's start less the offset.
    VertexHelper flat;
    UIVertex v;
    v.position = {0, 5, 0};
    flat.AddQuad({v, v, v, v});
    gradient->ModifyMesh(flat);
    // The mesh has no height, so there is no extent to divide by; the fraction counts as 0 and
    // gives the black end.
    EXPECT_EQ(At(flat, 0, 5), (Color32{0, 0, 0, 255}));
}

TEST_F(GradientTest, AGradientImageIsDrawnWhiteAtTheTopAndBlackAtTheBottom) {
    auto canvas = World::CreateGameObject("Canvas");
    canvas->AddComponent<platform::Canvas>();
    auto box = World::CreateGameObject("Box", canvas);
    auto rect = box->AddComponent<platform::RectTransform>();
    // Anchors and pivot at the lower left make the position count from the canvas corner with y
    // up. The box spans y 10 to 50, which on a surface 64 high is rows 14 to 53 from the top.
    rect->anchorMin = rect->anchorMax = rect->pivot = platform::Vector2::zero;
    rect->anchoredPosition = {10, 10};
    rect->sizeDelta = {40, 40};
    box->AddComponent<platform::Image>()->color = platform::Color{1, 0, 0, 1};  // replaced by the gradient
    box->AddComponent<Gradient>();
    platform::OffscreenSurface surface(64, 64);
    // Blue, so that the low blue value at the bottom proves the black end was drawn and not left
    // as background.
    surface.Clear(platform::Color{0, 0, 1, 1});
    platform::UiDraw::Draw(surface, *canvas);
    // The box covers pixel rows 14..53 (y down) and columns 10..49.
    const platform::Color top = surface.PixelAt(30, 14), bottom = surface.PixelAt(30, 53);
    // The outer rows have their centres half a pixel inside the 40 pixel box, about 0.99 and 0.01
    // along the gradient, so exact white and black cannot be expected.
    EXPECT_GT(top.r, 0.95f);
    EXPECT_GT(top.g, 0.95f);
    EXPECT_LT(bottom.r, 0.05f);
    EXPECT_LT(bottom.b, 0.05f);
    EXPECT_GT(surface.PixelAt(30, 60).b, 0.95f);  // outside: the background
}

}  // namespace
}  // namespace vorn
