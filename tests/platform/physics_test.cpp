/*
 * Checks rays against ground colliders, the bounds of renderers, and models that are read from
 * JSON and built into objects. The ray and bounds tests assemble their objects by hand in a world
 * reset around each test. The model tests write a file, load it as a Template through Resources
 * and instantiate that before inspecting the tree. Faults found while loading go to a LoadReport
 * with file and field, while an unknown component type appears in the log when the model is made.
 */
#include <gtest/gtest.h>

#include "LoadingTest.h"
#include "platform/animation/Animator.h"
#include "platform/object/ModelTemplate.h"
#include "platform/object/World.h"
#include "platform/physics/Physics.h"
#include "platform/render/Light.h"
#include "platform/render/Renderer.h"
#include "platform/types/TypeRegistry.h"

namespace vorn::platform {
namespace {

class PhysicsTest : public ::testing::Test {
protected:
    void SetUp() override { World::Reset(); }
    void TearDown() override { World::Reset(); }
};

TEST_F(PhysicsTest, RaysMeetTheNearestGroundOnTheMaskedLayersWithinTheirLength) {
    const int ground = LayerMask::NameToLayer("Ground");
    auto plane = World::CreateGameObject("Plane");
    plane->layer = ground;
    // With no segments set, the collider acts as an endless plane at the object's height, here y
    // 0.
    plane->AddComponent<GroundCollider>();
    auto ledge = World::CreateGameObject("Ledge");
    ledge->layer = ground;
    ledge->transform().localPosition = {10, 0, 0};
    // A segment is start x, end x and height, relative to the object.
    ledge->AddComponent<GroundCollider>()->segments = {{-2, 2, 3}};  // y 3 from x 8 to 12
    auto other = World::CreateGameObject("Other");
    other->transform().localPosition = {0, 1, 0};
    other->AddComponent<GroundCollider>();  // a plane at y 1 on the default layer

    struct Case {
        Vector3 origin;
        Vector3 direction;
        float length;
        std::uint32_t mask;
        bool hit;
        float distance;
    };
    const std::uint32_t groundMask = LayerMask::GetMask("Ground");
    // Rays start at y 5, so the ground plane is 5 away, the default-layer plane 4 and the ledge 2.
    // A length of 4.9 stops just short of the ground. The last three rows point up, sideways and
    // nowhere, and must miss without an error.
    const Case cases[] = {
        {{0, 5, 0}, {0, -1, 0}, 10, groundMask, true, 5},
        {{0, 5, 0}, {0, -1, 0}, 10, LayerMask::kAll, true, 4},  // the default-layer plane is nearer
        {{0, 5, 0}, {0, -1, 0}, 4.9f, groundMask, false, 0},
        {{10, 5, 0}, {0, -2, 0}, 10, groundMask, true, 2},  // the ledge above the plane; direction normalised
        {{13, 5, 0}, {0, -1, 0}, 10, groundMask, true, 5},  // past the ledge's end
        {{0, 5, 0}, {0, 1, 0}, 10, groundMask, false, 0},
        {{0, 5, 0}, {1, 0, 0}, 10, groundMask, false, 0},
        {{0, 5, 0}, {0, 0, 0}, 10, groundMask, false, 0},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        EXPECT_EQ(Physics::Raycast(c.origin, c.direction, hit, c.length, c.mask), c.hit)
            << c.origin.x << " " << c.length;
        // The distance is compared for hits alone, as a miss gives no meaningful one.
        if (c.hit) {
            EXPECT_FLOAT_EQ(hit.distance, c.distance) << c.origin.x;
        }
    }
    EXPECT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, 10, groundMask));
    plane->SetActive(false);
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, 10, groundMask)) << "only live colliders";
}

TEST_F(PhysicsTest, RendererBoundsFollowTheBonesAndShadersAreBuiltIn) {
    // Equal results show that a shader is shared between lookups. Two nulls would be equal too, so
    // the name is checked next.
    EXPECT_EQ(Shader::Find("VertexLit"), Shader::Find("VertexLit"));
    EXPECT_EQ(Shader::Find("VertexLit")->name(), "VertexLit");
    EXPECT_EQ(Shader::Find("Nope"), nullptr);

    auto model = World::CreateGameObject("Model");
    model->transform().localPosition = {5, 0, 0};
    auto head = World::CreateGameObject("Head", model);
    head->transform().localPosition = {0, 2, 0};
    auto foot = World::CreateGameObject("Foot", model);
    auto renderer = model->AddComponent<Renderer>();
    EXPECT_EQ(renderer->bounds().center, (Vector3{5, 0, 0})) << "no boxes: a point at the renderer";
    // The head box is centred on {5, 2, 0} and spans x 4.5 to 5.5 and y 1.5 to 2.5. The foot box
    // is centred on {5.5, 0, 0} and spans x 5 to 6 and y -0.1 to 0.1. The bounds are the union of
    // both.
    renderer->boxes = {{head, {0, 0, 0}, {1, 1, 1}}, {foot, {0.5f, 0, 0}, {1, 0.2f, 1}}};
    Bounds bounds = renderer->bounds();
    EXPECT_EQ(bounds.min(), (Vector3{4.5f, -0.1f, -0.5f}));
    EXPECT_EQ(bounds.max(), (Vector3{6, 2.5f, 0.5f}));
    head->transform().localPosition = {0, 3, 0};  // a new pose moves the box
    // The bounds are worked out from the bones at the time of the call: height 3 plus half the box
    // size gives 3.5.
    EXPECT_EQ(renderer->bounds().max().y, 3.5f);

    auto light = World::CreateGameObject("Player Light")->AddComponent<Light>();
    light->SetEnabled(false);
    EXPECT_FALSE(light->enabled());
}

// Builds on LoadingTest, which supplies the dir, report and log used below, and adds an empty
// world, a reset type registry and the model loader.
class ModelTemplateTest : public testing::LoadingTest {
protected:
    // The base sets up loading first, and the model loader is registered last, once the resets are
    // done.
    void SetUp() override {
        LoadingTest::SetUp();
        World::Reset();
        TypeRegistry::Reset();
        ModelTemplates::Register();
    }
    // Runs in the reverse order: objects go before the types and the loading support that they
    // were built from.
    void TearDown() override {
        World::Reset();
        TypeRegistry::Reset();
        LoadingTest::TearDown();
    }
};

TEST_F(ModelTemplateTest, BuildsTheBoneTreeRendererGroundAndComponentsFreshEachTime) {
    // Bone positions are relative to the named parent, and a bone without one hangs directly under
    // the model's root.
    dir.Write("stages/pier.model.json", R"({
      "name": "Pier",
      "rotation": [0, 90, 0],
      "bones": [{"name": "Hips", "position": [0, 1, 0]}, {"name": "Head", "parent": "Hips", "position": [0, 0.5, 0]},
                {"name": "Nose", "parent": "Head", "position": [0, 0, 0.2]}],
      "renderer": {"shader": "VertexLit", "color": [1, 0, 0, 1], "boxes": [{"bone": "Head", "center": [0, 0, 0], "size": [1, 1, 1]}]},
      "ground": {"layer": "Ground"},
      "components": [{"type": "Animator"}]
    })");
    auto model = Resources::LoadResource<Template>("stages/pier.model.json", report);
    ASSERT_TRUE(model);
    // A second load of the same path returns the same asset, so both instances below come from one
    // template.
    EXPECT_EQ(Resources::LoadResource<Template>("stages/pier.model.json", report).asset, model.asset);

    auto parent = World::CreateGameObject("Game");
    auto a = Instantiate(*model.asset, parent);
    auto b = Instantiate(*model.asset, parent);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->name, "Pier");
    Transform* head = a->transform().Find("Hips/Head");
    ASSERT_NE(head, nullptr);
    // Hips at 1 plus Head at 0.5 gives 1.5. The root's turn about y does not move a point that
    // lies on that axis.
    EXPECT_EQ(head->position(), (Vector3{0, 1.5f, 0}));
    // The root's rotation turns the model's own forward, local +z, to +x.
    EXPECT_EQ(a->transform().Find("Hips/Head/Nose")->position(), (Vector3{0.2f, 1.5f, 0}));
    EXPECT_NE(b->transform().Find("Hips/Head"), head);
    auto renderer = a->GetComponent<Renderer>();
    ASSERT_TRUE(renderer);
    EXPECT_EQ(renderer->material.color, Color::red);
    // The box of size 1 around the head at y 1.5 reaches 0.5 further on each axis. A quarter turn
    // leaves a cube's bounds as they were.
    EXPECT_EQ(renderer->bounds().max(), (Vector3{0.5f, 2, 0.5f}));
    EXPECT_TRUE(a->GetComponent<Animator>());
    // The skeleton must resolve names to the bones of its own instance. The pointer comparison
    // would fail if it found those of the other model.
    EXPECT_EQ(a->GetComponent<Animator>()->skeleton().Find("Head"), head);
    // The ground entry has no segments, so it is a plane at y 0, within the ray's length of 5 from
    // y 3.
    EXPECT_TRUE(Physics::Raycast({0, 3, 0}, {0, -1, 0}, 5, LayerMask::GetMask("Ground")));
    EXPECT_FALSE(report.HasErrors());
}

TEST_F(ModelTemplateTest, MalformedModelsAreReportedByFileAndField) {
    struct Case {
        std::string json;
        std::string field;
    };
    // Each model has one fault, and the field is the path to it, with the index for list entries.
    // Among them are a parent that no bone declares, a vector with two parts, and a segment whose
    // start x lies beyond its end.
    const Case cases[] = {
        {R"({"bones": []})", "name"},
        {R"({"name": "M", "bones": [{"name": "A", "parent": "B"}]})", "bones[0].parent"},
        {R"({"name": "M", "bones": [{"name": "A", "position": [1, 2]}]})", "bones[0].position"},
        {R"({"name": "M", "rotation": [0, "ninety", 0]})", "rotation"},
        {R"({"name": "M", "rotation": 90})", "rotation"},
        {R"({"name": "M", "renderer": {"boxes": [{"bone": "X", "center": [0, 0, 0], "size": [1, 1, 1]}]}})",
         "renderer.boxes[0].bone"},
        {R"({"name": "M", "renderer": {"shader": "Toon"}})", "renderer.shader"},
        {R"({"name": "M", "ground": {"segments": [[2, 1, 0]]}})", "ground.segments"},
        {R"({"name": "M", "components": [{"kind": "Animator"}]})", "components[0].type"},
    };
    for (const Case& c : cases) {
        // All cases reuse one path, so the reset keeps a result from an earlier case from
        // answering for this one. The root and the model loader have to be set up again
        // afterwards.
        Resources::Reset();
        Resources::SetRoot(dir.path());
        ModelTemplates::Register();
        dir.Write("models/m.model.json", c.json);
        LoadReport into;
        EXPECT_FALSE(Resources::LoadResource<Template>("models/m.model.json", into)) << c.field;
        // Exactly one issue: a fault must not set off further reports. It is an ASSERT because the
        // next lines read the first entry.
        ASSERT_EQ(into.Issues().size(), 1u) << c.field;
        EXPECT_EQ(into.Issues()[0].field, c.field);
        EXPECT_EQ(into.Issues()[0].file, "models/m.model.json");
    }

    // A box's own colour that cannot be read is reported, and the model loads with that box in the renderer's colour.
    dir.Write("stages/tinted.model.json", R"({
      "name": "Tinted",
      "bones": [{"name": "Sky"}, {"name": "Sea"}, {"name": "Pier"}],
      "renderer": {"color": [0.5, 0.5, 0.5, 1], "boxes": [
        {"bone": "Sky", "center": [0, 0, 0], "size": [1, 1, 1], "color": [0, 0, 1]},
        {"bone": "Sea", "center": [0, 0, 0], "size": [1, 1, 1], "color": [0.1, "green", 0.4]},
        {"bone": "Pier", "center": [0, 0, 0], "size": [1, 1, 1]}]}
    })");
    // A report of its own keeps the count below to the issues of this file.
    LoadReport tinted;
    auto tintedModel = Resources::LoadResource<Template>("stages/tinted.model.json", tinted);
    ASSERT_TRUE(tintedModel);
    ASSERT_EQ(tinted.Issues().size(), 1u);
    EXPECT_EQ(tinted.Issues()[0].field, "renderer.boxes[1].color");
    EXPECT_EQ(tinted.Issues()[0].what, "expected [r, g, b, a]");
    auto made = Instantiate(*tintedModel.asset);
    auto boxes = made->GetComponent<Renderer>()->boxes;
    ASSERT_EQ(boxes.size(), 3u);
    // The colour of a box is optional. An empty one stands for the renderer's colour, which is why
    // the other two boxes are expected to hold none.
    EXPECT_EQ(boxes[0].color, Color::blue) << "a colour of three parts keeps its alpha of 1";
    EXPECT_FALSE(boxes[1].color) << "the bad colour is not half read";
    EXPECT_FALSE(boxes[2].color);

    // A type that is not registered is reported when the model is made, and the rest of it is still built.
    dir.Write("models/odd.model.json", R"({"name": "Odd", "components": [{"type": "Wobble"}]})");
    // Loading succeeds because the type name is not looked up until the model is instantiated.
    auto odd = Resources::LoadResource<Template>("models/odd.model.json", report);
    ASSERT_TRUE(odd);
    EXPECT_TRUE(Instantiate(*odd.asset));
    EXPECT_TRUE(log.Contains("no component type \"Wobble\""));
}

}  // namespace
}  // namespace vorn::platform
