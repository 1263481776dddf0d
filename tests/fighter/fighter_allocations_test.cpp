// The fighter parts' per-step work allocates nothing; this file holds the allocation counter for the folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "AllocationCounter.h"
#include "FighterFixture.h"
#include "game/GameLoop.h"
#include "fighter/AnimationDrivers.h"
#include "fighter/HitBoxesScript.h"
#include "fighter/MoveSetScript/MoveSetScript.h"
#include "platform/object/World.h"
#include "platform/time/Time.h"

namespace vorn {
namespace {

using platform::Json;
using platform::World;

class FighterAllocations : public ::testing::Test {
protected:
    void SetUp() override { GameLoop::ResetEngine(); }
    void TearDown() override { GameLoop::ResetEngine(); }
};

TEST_F(FighterAllocations, ADriverStepWithItsPoseAllocatesNothing) {
    platform::Time::SetFixedDeltaTime(1.0f / 64);
    auto model = World::CreateGameObject("Model");
    World::CreateGameObject("Hips", model);
    model->AddComponent<platform::Animator>();
    auto driver = model->AddComponent<MecanimControl>();
    driver->overrideAnimatorUpdate = true;
    platform::LoadReport report;
    auto clip =
        AnimationClip::Parse(Json::parse(R"({"name": "walk", "length": 1, "wrap": 2, "rate": 1, "bones": ["Hips"],
        "samples": [{"root": [0, 0, 0], "bones": [[0, 0, 0]], "bounds": [[0, 0, 0], [1, 1, 1]]},
                    {"root": [1, 0, 0], "bones": [[1, 0, 0]], "bounds": [[0, 0, 0], [1, 1, 1]]}]})"),
                             "walk", report);
    driver->AddClip(clip, "walk");
    World::StartPass();
    driver->Play("walk");
    for (int i = 0; i < 70; ++i) driver->DoFixedUpdate();  // past a loop, so every path has run once
    testing::AllocationWindow window;
    for (int i = 0; i < 64; ++i) driver->DoFixedUpdate();
    EXPECT_EQ(window.Count(), 0);
}

TEST_F(FighterAllocations, TwentyBoxesAgainstThreeAllocateNothing) {
    auto model = World::CreateGameObject("Model");
    auto script = model->AddComponent<HitBoxesScript>();
    for (int i = 0; i < 20; ++i) {
        auto box = New<HitBox>();
        box->shape = i % 2 ? HitBoxShape::rectangle : HitBoxShape::circle;
        box->position = World::CreateGameObject("bone", model);
        box->position->transform().localPosition = {static_cast<float>(i), 0, 0};
        script->hitBoxes.push_back(box);
    }
    std::vector<Ref<HurtBox>> hurts;
    for (float x : {-50.0f, -60.0f, -70.0f}) {
        hurts.push_back(New<HurtBox>());
        hurts.back()->position = {x, 0, 0};
    }
    testing::AllocationWindow window;
    EXPECT_TRUE(script->TestCollision(hurts, HitConfirmType::Hit).empty());
    EXPECT_EQ(window.Count(), 0);
}

TEST(FighterStepAllocations, ThousandStepsOfTwoWalkingAndJumpingFightersAllocateNothing) {
    testing::FighterFixture f;
    f.WithoutIntros();
    f.LaunchAndStep();
    f.StepUntilTheFight();
    ASSERT_FALSE(f.config()->lockMovements);
    long long step = 0;
    // Two cycles first, so every reference and clip has been used once.
    for (; step < 180; ++step) {
        f.WalkAndJump(step);
        f.Steps(1);
    }
    const float startX = f.p1()->transform().localPosition.x;
    float highest = 0;
    int allocations = 0;
    {
        testing::AllocationWindow window;
        for (; step < 1180; ++step) {
            f.WalkAndJump(step);
            f.Steps(1);
            highest = std::max(highest, f.p1()->transform().localPosition.y);
        }
        allocations = window.Count();
    }
    EXPECT_EQ(allocations, 0);
    EXPECT_GT(highest, 0.5f);  // they did jump
    EXPECT_NE(f.p1()->transform().localPosition.x, startX);
}

// Every fighting button of both players pressed for two steps and let go for two, with no move to find: the pressed
// references, the input event's array and the button record reuse their room.
TEST(FighterStepAllocations, StepsWithEveryButtonPressedAllocateNothing) {
    testing::FighterFixture f;
    f.WithoutIntros();
    f.LaunchAndStep();
    f.StepUntilTheFight();
    ASSERT_FALSE(f.config()->lockInputs);
    for (const auto& fighter : {f.p1(), f.p2()}) fighter->MoveSet()->moves.clear();
    const auto pressed = std::make_shared<const InputEvent>(true);
    const auto released = std::make_shared<const InputEvent>(false);
    std::vector<std::pair<platform::Handle<testing::ScriptedInput>, Ref<InputReferences>>> buttons;
    for (int player : {1, 2}) {
        const auto& list = player == 1 ? f.config()->player1_Inputs : f.config()->player2_Inputs;
        for (const auto& r : list)
            // Not the start button: it pauses the match.
            if (r && r->inputType == InputReferenceType::Button && r->engineRelatedButton != ButtonPress::Start)
                buttons.emplace_back(f.input(player), r);
    }
    ASSERT_GE(buttons.size(), 12u);
    int fired = 0;
    Vorn::OnButton().Add([&](ButtonPress, Ref<CharacterInfo>) { ++fired; });
    auto step = [&](long long i) {
        for (auto& [input, r] : buttons) input->Set(r, i % 4 < 2 ? pressed : released);
        f.Steps(1);
    };
    long long i = 0;
    for (; i < 40; ++i) step(i);
    fired = 0;
    int allocations = 0;
    {
        testing::AllocationWindow window;
        for (; i < 1040; ++i) step(i);
        allocations = window.Count();
    }
    EXPECT_EQ(allocations, 0);
    EXPECT_GT(fired, 1000) << "the buttons were seen";
}

// From the step in which player 1's jab lands to both fighters' recovery: the hit test, the hit's resolution, the
// stun and its end allocate nothing (the cast itself copies the move, outside the window).
TEST(FighterStepAllocations, AJabLandingAndTheStunAfterItAllocateNothing) {
    testing::FighterFixture f;
    f.WithoutIntros();
    f.config()->roundOptions->p1XPosition = -0.7f;  // close enough for the jab to reach
    f.config()->roundOptions->p2XPosition = 0.7f;
    f.LaunchAndStep();
    f.StepUntilTheFight();
    ASSERT_FALSE(f.config()->lockMovements);
    auto p1 = f.p1();
    auto p2 = f.p2();
    Ref<MoveInfo> jab;
    for (const auto& move : p1->MoveSet()->moves)
        if (move->moveName == "Jab") jab = move;
    ASSERT_TRUE(jab);
    for (int cycle = 0; cycle < 2; ++cycle) {  // the first one uses every path once
        p1->CastMove(jab, true);
        int hits = 0;
        int allocations = 0;
        {
            testing::AllocationWindow window;
            for (int i = 0; i < 60; ++i) {
                f.Steps(1);
                hits = std::max(hits, p2->comboHits);
            }
            allocations = window.Count();
        }
        EXPECT_EQ(hits, 1);
        EXPECT_EQ(p2->currentSubState, SubStates::Resting);
        if (cycle == 1) {
            EXPECT_EQ(allocations, 0);
        }
    }
}

}  // namespace
}  // namespace vorn
