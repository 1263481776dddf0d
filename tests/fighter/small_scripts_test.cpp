// The head look, the self-removing effects and the sticky rotation.
#include <gtest/gtest.h>

#include "game/GameLoop.h"
#include "fighter/DestroyScript.h"
#include "fighter/HeadLookScript.h"
#include "fighter/KillScript.h"
#include "fighter/StickyGameObject.h"
#include "platform/math/Mathf.h"
#include "platform/object/GameObject.h"
#include "platform/object/World.h"
#include "platform/time/Time.h"

namespace vorn {
namespace {

using platform::GameObject;
using platform::Handle;
using platform::Mathf;
using platform::Quaternion;
using platform::Time;
using platform::Transform;
using platform::Vector3;
using platform::World;

class SmallScripts : public ::testing::Test {
protected:
    void SetUp() override { GameLoop::ResetEngine(); }
    void TearDown() override { GameLoop::ResetEngine(); }
};

TEST_F(SmallScripts, TheBendFollowsThresholdMultiplierLagAndLimit) {
    const BendingSegment defaults;
    struct Case {
        float angle;
        float bend;
    } cases[] = {{0, 0}, {50, 35}, {-50, -35}, {120, 80}, {-120, -80}, {20, 14}};
    for (const Case& c : cases) EXPECT_NEAR(HeadLookScript::BendAngle(c.angle, defaults), c.bend, 1e-4f) << c.angle;
    BendingSegment threshold;
    threshold.thresholdAngleDifference = 10;
    EXPECT_NEAR(HeadLookScript::BendAngle(50, threshold), 28, 1e-4f);  // max(40 * 0.7, 20)
    EXPECT_NEAR(HeadLookScript::AngleAroundAxis(Vector3::forward, Vector3::right, Vector3::up), 90, 1e-3f);
    EXPECT_NEAR(HeadLookScript::AngleAroundAxis(Vector3::forward, Vector3::left, Vector3::up), -90, 1e-3f);
}

// A model with a chain of three links, A under the model, B under A, C (the head) under B, bent toward a target
// `degrees` to the side of straight ahead.
class HeadLookChain : public SmallScripts {
protected:
    void Build(int links = 3) {
        model = World::CreateGameObject("Model");
        Handle<GameObject> parent = model;
        for (int i = 0; i < links; ++i) {
            auto link = World::CreateGameObject("Link", parent);
            link->transform().localPosition = {0, i == 0 ? 1.0f : 0.2f, 0};
            chain.push_back(&link->transform());
            parent = link;
        }
        look = model->AddComponent<HeadLookScript>();
        segment = New<BendingSegment>();
        segment->firstTransform = chain.front();
        segment->lastTransform = chain.back();
        look->segments.push_back(segment);
        look->Initialize();
    }
    Vector3 Aside(float degrees) const {
        const float r = degrees * Mathf::Deg2Rad;
        return chain.back()->position() + Vector3{Mathf::Sin(r), 0, Mathf::Cos(r)} * 10.0f;
    }
    // How far the drawn rotation of a link is turned from its simulated one, degrees.
    float DrawnTurn(const Transform* link) const {
        for (const auto& pose : look->renderPose())
            if (pose.bone == link) return Quaternion::Angle(pose.rotation, link->rotation());
        ADD_FAILURE() << "no drawn pose for the link";
        return 0;
    }

    Handle<GameObject> model;
    std::vector<Transform*> chain;
    Handle<HeadLookScript> look;
    Ref<BendingSegment> segment;
};

TEST_F(HeadLookChain, ATargetAsideIsEasedInAndEachLinkTurnsAnEqualShare) {
    Build();
    EXPECT_EQ(segment->chainLength, 3);
    look->target = Aside(50);
    look->Bend(0.1f);  // eased: 0.4 of the way
    EXPECT_NEAR(segment->angleH, 14, 1e-3f);
    look->Bend(1.0f);  // the fraction is clamped to 1: all the way
    EXPECT_NEAR(segment->angleH, 35, 1e-3f);
    EXPECT_NEAR(segment->angleV, 0, 1e-3f);
    EXPECT_NEAR(DrawnTurn(chain[0]), 35.0f / 3, 0.05f);
    EXPECT_NEAR(DrawnTurn(chain[1]), 70.0f / 3, 0.05f);
    EXPECT_NEAR(DrawnTurn(chain[2]), 35, 0.05f);
    // The drawn head faces nearer the target than the simulated one.
    const auto& head = look->renderPose().back();
    const Vector3 toTarget = look->target - head.position;
    EXPECT_LT(Vector3::Angle(head.rotation * Vector3::forward, toTarget),
              Vector3::Angle(chain.back()->rotation() * Vector3::forward, toTarget));

    look->target = Aside(120);
    look->Bend(1.0f);
    EXPECT_NEAR(segment->angleH, 80, 1e-3f);
}

TEST_F(HeadLookChain, TheBonesKeepTheirSimulatedPose) {
    Build();
    auto nose = World::CreateGameObject("Nose", Handle<GameObject>(&chain.back()->gameObject()));
    nose->transform().localPosition = {0, 0, 0.1f};
    look->Initialize();  // the pose takes the new bone in
    std::vector<Quaternion> before;
    for (const Transform* link : chain) before.push_back(link->localRotation);
    look->target = Aside(50);
    look->Bend(1.0f);
    ASSERT_FALSE(look->renderPose().empty());
    for (std::size_t i = 0; i < chain.size(); ++i) {
        EXPECT_EQ(chain[i]->localRotation.x, before[i].x);
        EXPECT_EQ(chain[i]->localRotation.y, before[i].y);
        EXPECT_EQ(chain[i]->localRotation.z, before[i].z);
        EXPECT_EQ(chain[i]->localRotation.w, before[i].w);
    }
    const Vector3 simulated = nose->transform().position();
    EXPECT_GT(Vector3::Distance(look->DrawnPosition(nose->transform()), simulated), 0.05f);
    look->SetEnabled(false);  // switched off, the simulated pose is drawn
    EXPECT_EQ(Vector3::Distance(look->DrawnPosition(nose->transform()), simulated), 0.0f);
}

// Without a bend the pose is where the bones are, under a parent and links that are moved, turned and unevenly
// scaled.
TEST_F(HeadLookChain, AnUnbentPoseIsWhereTheBonesAreUnderTurnedAndScaledParents) {
    auto holder = World::CreateGameObject("Holder");
    holder->transform().localPosition = {3, -1, 2};
    holder->transform().localRotation = Quaternion::Euler({10, 70, -20});
    holder->transform().localScale = {1, 2, 0.5f};
    Build();
    model->transform().SetParent(&holder->transform());
    model->transform().localRotation = Quaternion::Euler({0, -30, 15});
    chain[0]->localScale = {0.5f, 1.5f, 3};
    chain[1]->localRotation = Quaternion::Euler({25, 0, 40});
    look->segments.clear();
    look->Initialize();
    look->Bend(1.0f);
    ASSERT_EQ(look->renderPose().size(), 1 + chain.size());
    for (const auto& pose : look->renderPose()) {
        EXPECT_LT(Vector3::Distance(pose.position, pose.bone->position()), 1e-4f);
        EXPECT_LT(Quaternion::Angle(pose.rotation, pose.bone->rotation()), 0.01f);
    }
}

TEST_F(HeadLookChain, StraightAheadAndAStillFrameChangeNothing) {
    Build();
    look->target = chain.back()->position() + Vector3::forward * 5.0f;
    look->Bend(1.0f);
    EXPECT_NEAR(segment->angleH, 0, 1e-4f);
    EXPECT_NEAR(segment->angleV, 0, 1e-4f);
    EXPECT_NEAR(DrawnTurn(chain.back()), 0, 0.05f);

    look->target = Aside(50);
    const auto drawn = look->renderPose().back().rotation;
    look->Bend(0);
    EXPECT_EQ(segment->angleH, 0.0f);
    EXPECT_EQ(look->renderPose().back().rotation.y, drawn.y);
}

TEST_F(SmallScripts, DestroyScriptWaitsHalfASecondOfFixedStepsAndKillScriptNone) {
    Time::SetFixedDeltaTime(1.0f / 60);
    auto effect = World::CreateGameObject("Effect");
    effect->AddComponent<DestroyScript>();
    auto spark = World::CreateGameObject("Spark");
    spark->AddComponent<KillScript>();
    World::StartPass();
    World::EndOfFrame();
    EXPECT_FALSE(spark);
    for (int step = 1; step <= 30; ++step) {
        ASSERT_TRUE(effect) << "gone after " << step - 1 << " steps";
        World::FixedStep();
        World::EndOfFrame();
    }
    EXPECT_FALSE(effect);

    // A frame with no fixed step (paused) counts nothing.
    auto paused = World::CreateGameObject("Paused");
    paused->AddComponent<DestroyScript>();
    World::StartPass();
    for (int frame = 0; frame < 100; ++frame) World::EndOfFrame();
    EXPECT_TRUE(paused);
}

TEST_F(SmallScripts, StickyGameObjectHoldsItsOwnRotationEachPhysicsStep) {
    auto parent = World::CreateGameObject("Parent");
    parent->transform().localRotation = Quaternion::Euler(0, 30, 0);
    auto sticky = World::CreateGameObject("Sticky", parent);
    sticky->transform().localRotation = Quaternion::Euler(10, 0, 0);
    auto script = sticky->AddComponent<StickyGameObject>();
    World::StartPass();
    EXPECT_EQ(script->anchorTransform, &sticky->transform());
    const Quaternion held = sticky->transform().rotation();
    for (int i = 0; i < 10; ++i) World::FixedStep();
    EXPECT_LT(Quaternion::Angle(sticky->transform().rotation(), held), 0.01f);
}

}  // namespace
}  // namespace vorn
