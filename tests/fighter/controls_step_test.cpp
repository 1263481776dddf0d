#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "FighterFixture.h"
#include "controllers/VornController.h"
#include "core/VornState.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "platform/time/Time.h"

namespace vorn {
namespace {

using platform::CapturedLog;
using platform::Handle;
using platform::LogLevel;
using platform::World;
using testing::FighterFixture;

class ControlsStep : public ::testing::Test {
protected:
    FighterFixture f;
    CapturedLog log;

    static float X(const Handle<ControlsScript>& fighter) { return fighter->transform().localPosition.x; }
    static void SetX(const Handle<ControlsScript>& fighter, float x) { fighter->transform().localPosition = {x, 0, 0}; }
};

TEST_F(ControlsStep, StartUpPlacesTheFightersAndBeginsTheMatchOnce) {
    for (const bool allowMovementStart : {false, true}) {
        SCOPED_TRACE(allowMovementStart);
        FighterFixture g;
        g.config()->roundOptions->allowMovementStart = allowMovementStart;
        int begins = 0;
        g.Launch();
        Vorn::OnGameBegin().Add([&](Ref<CharacterInfo>, Ref<CharacterInfo>, Ref<StageOptions>) { ++begins; });
        g.StartFighters();
        const auto& rounds = *g.config()->roundOptions;
        EXPECT_EQ(g.p1()->transform().localPosition, (Vector3{rounds.p1XPosition, 0.009f, 0}));
        EXPECT_EQ(g.p2()->transform().localPosition, (Vector3{rounds.p2XPosition, 0.009f, 0}));
        EXPECT_EQ(g.p1()->mirror, -1);
        EXPECT_EQ(g.p2()->mirror, 1);
        EXPECT_EQ(g.p1()->playerNum, 1);
        EXPECT_EQ(g.p2()->opInfo, g.config()->player1Character);
        EXPECT_EQ(g.config()->lockMovements, !allowMovementStart);
        EXPECT_EQ(begins, 1);
        EXPECT_EQ(g.p1()->inputHeldDown.size(), 17u);
        ASSERT_TRUE(g.p1()->character && g.p1()->MoveSet() && g.p1()->myHitBoxesScript);
        EXPECT_EQ(g.p1()->myHitBoxesScript->controlsScript.Get(), g.p1().Get());
        EXPECT_TRUE(g.p1()->MoveSet()->IsAnimationPlaying("idle"));
    }
}

TEST_F(ControlsStep, PlayerTwoFacesItsOpponentInItsFirstStep) {
    f.Launch();
    f.StartFighters();
    // Doran is a legacy character: facing the opponent at once mirrors his model by its scale.
    auto& doran = f.p2()->character->transform();
    EXPECT_EQ(doran.localScale.x, 1.0f);
    f.Steps(1);
    EXPECT_EQ(doran.localScale.x, -1.0f);
    EXPECT_EQ(f.p2()->mirror, 1);
    EXPECT_EQ(f.p1()->character->transform().localScale.x, 1.0f);
    ASSERT_TRUE(f.p1()->opControlsScript && f.p1()->opHitBoxesScript && f.p1()->opPhysicsScript);
    EXPECT_FALSE(f.p1()->defaultShaders.empty());
    EXPECT_EQ(f.p1()->defaultShaders.size(), f.p1()->defaultColors.size());
}

TEST_F(ControlsStep, WithoutIntrosBothFightersAnnounceTheRoundInTheirFirstStep) {
    std::vector<int> rounds;
    f.WithoutIntros();
    f.Launch();
    Vorn::OnRoundBegins().Add([&](int round) { rounds.push_back(round); });
    f.StartFighters();
    f.Steps(1);
    EXPECT_TRUE(f.p1()->introPlayed());
    EXPECT_TRUE(f.p2()->introPlayed());
    f.Steps(30);
    EXPECT_EQ(rounds, std::vector<int>{1});
}

TEST_F(ControlsStep, AMissingTemplateIsOneErrorAndThatFighterDoesNothing) {
    f.doran->characterPrefab = {};
    f.Launch();
    log.Clear();
    f.StartFighters();
    f.Steps(120);
    const auto errors = log.Texts(LogLevel::Error);
    EXPECT_EQ(errors, std::vector<std::string>{"Character prefab for Player2 not found. Make sure you have selected a "
                                               "prefab character in the Character Editor"});
    EXPECT_FALSE(f.p2()->character);
    EXPECT_FALSE(f.p2()->introPlayed());
    EXPECT_EQ(f.p2()->transform().localPosition.x, f.config()->roundOptions->p2XPosition);
}

TEST_F(ControlsStep, WithAControllerNotReadyNothingMovesNoTimerRunsAndNoEventIsRaised) {
    class Waiting : public VornController {
    public:
        bool isReady() const override { return false; }
    };
    f.LaunchAndStep();
    f.Steps(10);
    auto fighter = f.p1();
    fighter->shakeDensity = 0.5f;
    fighter->potentialParry = 0.5f;
    fighter->myPhysicsScript->verticalForce = 5;
    fighter->transform().localPosition.y = 1;
    const Vector3 before = fighter->transform().localPosition;
    int buttons = 0, inputs = 0;
    Vorn::OnButton().Add([&](ButtonPress, Ref<CharacterInfo>) { ++buttons; });
    Vorn::OnInput().Add([&](const std::vector<Ref<InputReferences>>&, int) { ++inputs; });
    f.h.state().p2Controller = f.h.state().managerObject->AddComponent<Waiting>();
    for (int i = 0; i < 10; ++i) fighter->DoFixedUpdate();
    EXPECT_EQ(fighter->transform().localPosition, before);
    EXPECT_EQ(fighter->shakeDensity, 0.5f);
    EXPECT_EQ(fighter->potentialParry, 0.5f);
    EXPECT_EQ(buttons + inputs, 0);
}

TEST_F(ControlsStep, ButtonEventsOnlyWhileHeldAtMostTwoSteps) {
    f.LaunchAndStep();
    f.config()->lockInputs = false;
    f.config()->lockMovements = false;
    std::vector<ButtonPress> fired;
    int casts = 0;
    Vorn::OnButton().Add([&](ButtonPress b, Ref<CharacterInfo> c) {
        if (c == f.p1()->myInfo) fired.push_back(b);
    });
    Vorn::OnInput().Add([&](const std::vector<Ref<InputReferences>>&, int player) { casts += player == 1; });
    // The held times are written by the input step; here they stand as the input step would leave them.
    auto& held = f.p1()->inputHeldDown;
    const float dt = platform::Time::fixedDeltaTime();
    for (const float t : {0.0f, dt, 2 * dt, 3 * dt, 10 * dt}) {
        SCOPED_TRACE(t);
        fired.clear();
        casts = 0;
        held[ButtonPress::Button4] = t;
        f.p1()->DoFixedUpdate();
        EXPECT_EQ(fired.size(), t > 0 && t <= 2 * dt ? 1u : 0u);
        EXPECT_EQ(casts, 1);  // every step, with an empty array when nothing qualifies
    }
}

TEST_F(ControlsStep, BodyPush) {
    struct Case {
        const char* name;
        bool colliders;
        float mass;
        float p1X, p2X;
        bool ignore;
        float p1Moves, p2Moves, opponentPushed;
    };
    const Case cases[] = {
        {"colliders", true, 0, 0, 0.3f, false, -0.02f, 0.018f, 0},
        {"mass", false, 2, 0, 1.0f, false, -0.5f, 0.25f, 0},
        {"right boundary", true, 0, 37.7f, 38.0f, false, -0.02f, 0, -0.04f},
        {"ignoring", true, 2, 0, 0.3f, true, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FighterFixture g;
        g.LaunchAndStep();
        ASSERT_EQ(g.config()->selectedStage->rightBoundary, 38.0f);
        for (const auto& fighter : {g.p1(), g.p2()}) {
            auto& boxes = fighter->myHitBoxesScript->hitBoxes;
            boxes.clear();
            if (c.colliders) {
                auto box = New<HitBox>();
                box->collisionType = CollisionType::bodyCollider;
                box->radius = 0.25f;
                box->position = World::CreateGameObject("Body", Handle(&fighter->gameObject()));
                box->position->transform().localPosition = {0, 1, 0};
                boxes.push_back(box);
            }
            fighter->myInfo->physics->groundCollisionMass = c.mass;
        }
        g.p1()->ignoreBodyColliders = c.ignore;
        SetX(g.p1(), c.p1X);
        SetX(g.p2(), c.p2X);
        g.p1()->DoFixedUpdate();
        EXPECT_NEAR(X(g.p1()) - c.p1X, c.p1Moves, 1e-5f);
        if (c.opponentPushed != 0) {
            EXPECT_NEAR(X(g.p2()) - c.p2X, c.opponentPushed, 1e-5f);
            continue;
        }
        const float p2Before = X(g.p2());
        g.p2()->DoFixedUpdate();
        EXPECT_NEAR(X(g.p2()) - p2Before, c.p2Moves, 1e-5f);
    }
}

TEST_F(ControlsStep, IdleVariationsAreTwoToFiveAndAMissingOnePlaysNothing) {
    f.LaunchAndStep();
    f.config()->lockInputs = false;
    f.config()->lockMovements = false;
    auto fighter = f.p1();
    auto* moveSet = fighter->MoveSet();
    const auto& idle = moveSet->basicMoves->idle;
    idle->restingClipInterval = 0.05f;
    ASSERT_TRUE(moveSet->AnimationExists("idle_2") && moveSet->AnimationExists("idle_3"));
    EXPECT_FALSE(moveSet->AnimationExists("idle_4"));
    // The variation the generator will give, drawn from a copy of it.
    std::vector<int> expected, played;
    for (int round = 0; round < 12; ++round) {
        auto copy = platform::Random::Engine();
        moveSet->PlayBasicMove(idle);
        fighter->idleTimer = idle->restingClipInterval;
        fighter->DoFixedUpdate();
        const int n = copy.Range(2, 6);
        expected.push_back(n);
        EXPECT_GE(n, 2);
        EXPECT_LE(n, 5);
        EXPECT_EQ(fighter->idleTimer, 0.0f);
        played.push_back(moveSet->IsAnimationPlaying("idle_2") ? 2 : moveSet->IsAnimationPlaying("idle_3") ? 3 : 0);
        EXPECT_EQ(played.back(), n <= 3 ? n : 0) << "variation " << n;
    }
    EXPECT_TRUE(std::any_of(expected.begin(), expected.end(), [](int n) { return n > 3; }));
}

TEST_F(ControlsStep, ShakeFlagsStayAtExactlyZeroAndClearBelowIt) {
    f.LaunchAndStep();
    auto fighter = f.p1();
    const float dt = platform::Time::fixedDeltaTime();
    struct Case {
        float density;
        bool kept;
    };
    for (const Case c : {Case{dt, true}, Case{0.5f * dt, true}, Case{-0.1f, false}}) {
        fighter->shakeDensity = c.density;
        fighter->shakeCameraOnHit = fighter->shakeCharacterOnHit = true;
        fighter->DoFixedUpdate();
        if (c.density == dt) {
            EXPECT_EQ(fighter->shakeDensity, 0.0f);
        }
        if (c.density > 0) {
            EXPECT_EQ(fighter->shakeCameraOnHit, true) << c.density;
            fighter->DoFixedUpdate();  // a density left below 0 by the count-down is cleared in the next step
            EXPECT_EQ(fighter->shakeCameraOnHit, c.density == dt) << c.density;
        } else {
            EXPECT_EQ(fighter->shakeDensity, 0.0f);
            EXPECT_FALSE(fighter->shakeCameraOnHit || fighter->shakeCharacterOnHit);
        }
    }
}

TEST_F(ControlsStep, ALegacyModelFlipsItsScaleOnEveryForceMirror) {
    f.LaunchAndStep();
    auto& scale = f.p2()->character->transform().localScale;
    const float start = scale.x;
    for (const bool mirrored : {true, true, false, false}) {
        const float before = scale.x;
        f.p2()->ForceMirror(mirrored);
        EXPECT_EQ(scale.x, -before);
    }
    EXPECT_EQ(scale.x, start);
}

TEST_F(ControlsStep, FacingSwitchesSidesOnceTheFightersCross) {
    f.LaunchAndStep();
    auto kira = f.p1();
    kira->potentialBlock = true;
    SetX(kira, 8);  // past Doran at 5
    kira->FaceOpponent(10, false);
    EXPECT_EQ(kira->mirror, 1);
    EXPECT_TRUE(kira->potentialBlock);
    SetX(kira, 0);
    kira->FaceOpponent(10, false);
    EXPECT_EQ(kira->mirror, -1);
    EXPECT_FALSE(kira->potentialBlock);  // turning back to the left drops a block that was ready
    // A stunned fighter with a fixed rotation does not turn.
    SetX(kira, 8);
    kira->currentSubState = SubStates::Stunned;
    kira->UpdateFacing();
    EXPECT_EQ(kira->mirror, -1);
}

TEST_F(ControlsStep, TrainingRoomQueuesOneRefillAtATimeAndInfiniteRefillsAtOnce) {
    f.h.state().gameMode = GameMode::TrainingRoom;
    auto& training = *f.config()->trainingModeOptions;
    training.p1Life = LifeBarTrainingMode::Refill;
    training.p1Gauge = LifeBarTrainingMode::Normal;
    training.p2Life = LifeBarTrainingMode::Infinite;
    training.p2Gauge = LifeBarTrainingMode::Normal;
    training.refillTime = 1;
    f.LaunchAndStep();
    auto refills = [&] {
        const auto action = Vorn::Action::Of<&ControlsScript::RefillLife>(f.p1());
        const auto& queue = f.h.state().synchronizedDelayedActions;
        return std::count_if(queue.begin(), queue.end(), [&](const DelayedAction& a) { return a.action == action; });
    };
    for (int i = 0; i < 30; ++i) {
        f.Steps(1);
        EXPECT_EQ(refills(), 1);
    }
    f.p1()->myInfo->currentLifePoints = 10;
    f.Steps(40);  // the one queued refill falls due within the refill time
    EXPECT_EQ(f.p1()->myInfo->currentLifePoints, static_cast<float>(f.p1()->myInfo->lifePoints));
    f.p2()->myInfo->currentLifePoints = 10;
    f.Steps(1);
    EXPECT_EQ(f.p2()->myInfo->currentLifePoints, static_cast<float>(f.p2()->myInfo->lifePoints));
}

TEST_F(ControlsStep, TheOverlayWritesItsLinesOnlyInDebugMode) {
    f.config()->debugOptions->debugMode = true;
    f.LaunchAndStep();
    ASSERT_TRUE(f.p1()->debugger);
    f.p1()->debugInfo.currentState = true;
    f.Steps(1);
    const std::string& text = f.p1()->debugger->text;
    EXPECT_EQ(text.rfind("FPS: 60\n-----Character Info-----\nLife Points: 1000\n", 0), 0u) << text;
    EXPECT_NE(text.find("State: Stand\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Potential Block: False\n"), std::string::npos) << text;
    EXPECT_NE(text.find("P1 Button1 (0)\n"), std::string::npos) << text;
    f.config()->debugOptions->debugMode = false;
    f.p1()->debugger->text = "kept";
    f.Steps(1);
    EXPECT_EQ(f.p1()->debugger->text, "kept");
}

}  // namespace
}  // namespace vorn
