#include <gtest/gtest.h>

#include <string>

#include "game/GameLoop.h"
#include "fighter/AnimationDrivers.h"
#include "fighter/HitBoxesScript.h"
#include "platform/animation/AnimationClip.h"
#include "platform/log/Log.h"
#include "platform/object/World.h"
#include "platform/physics/Physics.h"
#include "platform/resources/Resources.h"
#include "platform/time/Time.h"

namespace vorn {
namespace {

using platform::Resources;
using platform::World;

class ShippedModels : public ::testing::Test {
protected:
    void SetUp() override {
        GameLoop::ResetEngine();
        Resources::SetRoot(VORN_CONTENT);
    }
    void TearDown() override { GameLoop::ResetEngine(); }

    platform::Handle<platform::GameObject> Make(const std::string& path) {
        auto model = Resources::LoadResource<Template>(path, report);
        EXPECT_TRUE(model) << path;
        if (!model) return {};
        return platform::Instantiate(*model.asset, World::CreateGameObject("Player1"));
    }
    platform::LoadReport report;
};

TEST_F(ShippedModels, FightersBindTheirBoxesToBonesAndCarryTheirDriver) {
    struct Case {
        const char* path;
        bool stateMachine;
        float height;  // the character's; the head bone sits just under it
    };
    for (const Case c : {Case{"models/kira.model.json", true, 1.68f}, Case{"models/doran.model.json", false, 1.92f}}) {
        auto model = Make(c.path);
        ASSERT_TRUE(model);
        auto boxes = model->GetComponent<HitBoxesScript>();
        ASSERT_TRUE(boxes) << c.path;
        EXPECT_GE(boxes->hitBoxes.size(), 14u);
        for (const auto& box : boxes->hitBoxes) {
            EXPECT_TRUE(box->position) << c.path << " part " << static_cast<int>(box->bodyPart);
        }
        EXPECT_NEAR(boxes->GetPosition(BodyPart::head).y, c.height - 0.05f, 0.02f) << c.path;
        EXPECT_LT(boxes->GetPosition(BodyPart::leftFoot).y, 0.2f);
        EXPECT_EQ(static_cast<bool>(model->GetComponent<MecanimControl>()), c.stateMachine);
        EXPECT_EQ(static_cast<bool>(model->GetComponent<LegacyControl>()), !c.stateMachine);
    }
    EXPECT_FALSE(report.HasErrors());
}

// A copy of Doran's model that is no fighter (the character screen's preview, the loading screen's preloaded copy)
// starts its legacy driver with the model's resting clip, so the driver has something to play and says nothing.
TEST_F(ShippedModels, TheLegacyDriverOfACopyStartsWithTheModelsClip) {
    platform::CapturedLog log;
    auto doran = Make("models/doran.model.json");
    ASSERT_TRUE(doran);
    World::StartPass();
    auto driver = doran->GetComponent<LegacyControl>();
    ASSERT_TRUE(driver);
    ASSERT_FALSE(driver->animations.empty());
    ASSERT_TRUE(driver->animations[0]);
    EXPECT_TRUE(driver->animations[0]->clip.asset);
    EXPECT_EQ(driver->currentAnimationData, driver->animations[0]);
    EXPECT_EQ(log.Count("No animation found!"), 0u);
    EXPECT_FALSE(report.HasErrors());
}

TEST_F(ShippedModels, AShippedClipMovesTheShippedModelAndTheStageHasGround) {
    auto kira = Make("models/kira.model.json");
    auto kick = Resources::LoadResource<AnimationClip>("clips/kira/low-kick.clip.json", report);
    ASSERT_TRUE(kira && kick);
    auto driver = kira->GetComponent<MecanimControl>();
    driver->overrideAnimatorUpdate = true;
    driver->AddClip(kick.asset, "kick", 1, WrapMode::Once);
    World::StartPass();
    auto boxes = kira->GetComponent<HitBoxesScript>();
    const Vector3 rest = boxes->GetPosition(BodyPart::rightFoot);
    driver->Play("kick");
    for (int i = 0; i < 6; ++i) driver->DoFixedUpdate();
    EXPECT_GT(boxes->GetPosition(BodyPart::rightFoot).y, rest.y + 0.2f) << "the kick lifts the foot";
    EXPECT_GT(boxes->GetPosition(BodyPart::rightFoot).x, rest.x + 0.3f)
        << "and sends it forward: +x, for a model at its own rotation";

    Make("stages/harbour.model.json");
    EXPECT_TRUE(platform::Physics::Raycast({0, 5, 0}, {0, -1, 0}, 10, platform::LayerMask::GetMask("Ground")));
    EXPECT_FALSE(report.HasErrors());
}

}  // namespace
}  // namespace vorn
