/*
 * Runs two fighters through the fixed step and checks facing, pushing, shaking, idling, gauge
 * drain, root motion, training refills and the debug overlay. The usual order is to change the
 * options, launch, start the fighters and then step; LaunchAndStep shortens this. Steps advances
 * the whole game, while a direct DoFixedUpdate advances one fighter alone, which lets a test set a
 * value and see exactly one update of it. Table tests mostly build a new FighterFixture for each
 * case, so that no state passes from one to the next. Where the code draws random numbers, the
 * tests draw the same ones from a copy of the generator.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "FighterFixture.h"
#include "fighter/ControlsScript/ControlsScript.h"
#include "input/VornController.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "platform/render/Camera.h"
#include "platform/time/Time.h"
#include "support/ManagerState.h"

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
    // Also puts the fighter at height 0, so a fighter moved this way stands on the ground.
    static void SetX(const Handle<ControlsScript>& fighter, float x) { fighter->transform().localPosition = {x, 0, 0}; }
    // Gives null when no move has that name, so callers assert the result before they use it.
    static Ref<MoveInfo> FindMove(ControlsScript& fighter, const std::string& name) {
        for (const auto& move : fighter.MoveSet()->moves)
            if (move && move->moveName == name) return move;
        return nullptr;
    }
};

TEST_F(ControlsStep, StartUpPlacesTheFightersAndBeginsTheMatchOnce) {
    for (const bool allowMovementStart : {false, true}) {
        SCOPED_TRACE(allowMovementStart);
        FighterFixture g;
        g.config()->roundOptions->allowMovementStart = allowMovementStart;
        int begins = 0;
        g.Launch();
        // Added before StartFighters, so that a begin raised during start-up is counted. Two
        // fighters start, but the event must come once.
        Vorn::OnGameBegin().Add([&](Ref<CharacterInfo>, Ref<CharacterInfo>, Ref<StageOptions>) { ++begins; });
        g.StartFighters();
        const auto& rounds = *g.config()->roundOptions;
        EXPECT_EQ(g.p1()->transform().localPosition, (Vector3{rounds.p1XPosition, 0.009f, 0}));
        EXPECT_EQ(g.p2()->transform().localPosition, (Vector3{rounds.p2XPosition, 0.009f, 0}));
        // A mirror of -1 means facing right, towards +x, and 1 means facing left. Other tests use
        // -mirror as the sign of the forward direction.
        EXPECT_EQ(g.p1()->mirror, -1);
        EXPECT_EQ(g.p2()->mirror, 1);
        EXPECT_EQ(g.p1()->playerNum, 1);
        EXPECT_EQ(g.p2()->opInfo, g.config()->player1Character);
        EXPECT_EQ(g.config()->lockMovements, !allowMovementStart);
        EXPECT_EQ(begins, 1);
        EXPECT_EQ(g.p1()->inputHeldDown.size(), 17u);
        // Stops the test here if a part is absent, because the next lines go through these
        // pointers.
        ASSERT_TRUE(g.p1()->character && g.p1()->MoveSet() && g.p1()->myHitBoxesScript);
        EXPECT_EQ(g.p1()->myHitBoxesScript->controlsScript.Get(), g.p1().Get());
        EXPECT_TRUE(g.p1()->MoveSet()->IsAnimationPlaying("idle"));
    }
}

TEST_F(ControlsStep, PlayerTwoFacesItsOpponentInItsFirstStep) {
    f.Launch();
    f.StartFighters();
    // The models face their local +z, turned by their root to +x. Player 2 turns at once to face -x; Doran is a
    // legacy character, so facing the opponent also mirrors his model by its scale.
    auto& doran = f.p2()->character->transform();
    // The variable is a reference to the live transform, so the same expressions show the new
    // values after the step.
    EXPECT_EQ(doran.localScale.x, 1.0f);
    EXPECT_EQ(doran.localRotation * Vector3::forward, Vector3::right);
    f.Steps(1);
    EXPECT_EQ(doran.localScale.x, -1.0f);
    EXPECT_EQ(doran.localRotation * Vector3::forward, Vector3::left);
    EXPECT_EQ(f.p2()->mirror, 1);
    EXPECT_EQ(f.p1()->character->transform().localScale.x, 1.0f);
    EXPECT_EQ(f.p1()->character->transform().localRotation * Vector3::forward, Vector3::right);
    ASSERT_TRUE(f.p1()->opControlsScript && f.p1()->opHitBoxesScript && f.p1()->opPhysicsScript);
    EXPECT_FALSE(f.p1()->defaultShaders.empty());
    // The two lists run in parallel, one colour for each shader, and must keep the same length.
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
    // The extra steps leave time for a second announcement; the list must still hold a single 1,
    // although two fighters finished their intros.
    f.Steps(30);
    EXPECT_EQ(rounds, std::vector<int>{1});
}

TEST_F(ControlsStep, AMissingTemplateIsOneErrorAndThatFighterDoesNothing) {
    f.doran->characterPrefab = {};
    f.Launch();
    // Drops what the launch itself logged, so that the comparison covers the start and the steps
    // only.
    log.Clear();
    f.StartFighters();
    // Two seconds of steps show that the error is not repeated, since the whole list of errors is
    // compared with one entry.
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
    // These values would change in a normal step: the density counts down and the vertical force
    // moves the raised fighter. Unchanged values therefore show that the step stopped before
    // reaching them.
    fighter->shakeDensity = 0.5f;
    fighter->potentialParry = 0.5f;
    fighter->myPhysicsScript->verticalForce = 5;
    fighter->transform().localPosition.y = 1;
    const Vector3 before = fighter->transform().localPosition;
    int buttons = 0, inputs = 0;
    Vorn::OnButton().Add([&](ButtonPress, Ref<CharacterInfo>) { ++buttons; });
    Vorn::OnInput().Add([&](const std::vector<Ref<InputReferences>>&, int) { ++inputs; });
    // The controller that is not ready belongs to player 2, yet it is player 1 that is stepped and
    // must stand still: one waiting side holds up both. It is installed only after some normal
    // steps, when the fighters are already running.
    ManagerState::p2Controller() = ManagerState::managerObject()->AddComponent<Waiting>();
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
        // The event is raised for both fighters, so the listener keeps only what belongs to player
        // 1.
        if (c == f.p1()->myInfo) fired.push_back(b);
    });
    Vorn::OnInput().Add([&](const std::vector<Ref<InputReferences>>&, int player) { casts += player == 1; });
    // The held times are written by the input step; here they stand as the input step would leave them.
    auto& held = f.p1()->inputHeldDown;
    const float dt = platform::Time::fixedDeltaTime();
    // The accepted range is above 0 up to and including two steps. So 0 fires nothing, one and two
    // steps fire once each, and three or ten steps fire nothing.
    for (const float t : {0.0f, dt, 2 * dt, 3 * dt, 10 * dt}) {
        SCOPED_TRACE(t);
        fired.clear();
        casts = 0;
        held[ButtonPress::Button4] = t;
        // Stepping the fighter directly leaves out the input step, which would write over the held
        // time just set.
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
        // The signed changes of x: player 1 in its own step, player 2 in its own step, and player
        // 2 during player 1's step. The last one replaces the second when it is not 0.
        float p1Moves, p2Moves, opponentPushed;
    };
    // With colliders, radii of 0.25 at a distance of 0.3 overlap by 0.2, and a tenth of that moves
    // player 1 by -0.02. The distance is then 0.32, the overlap 0.18, and player 2 moves by 0.018.
    // With a mass of 2 at a distance of 1, half of the missing 1 is 0.5; the distance grows to
    // 1.5, and half of the missing 0.5 is 0.25.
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
        // The boundary case places player 2 exactly on this value, so a changed stage must fail
        // here and not as a puzzling push.
        ASSERT_EQ(g.config()->selectedStage->rightBoundary, 38.0f);
        for (const auto& fighter : {g.p1(), g.p2()}) {
            auto& boxes = fighter->myHitBoxesScript->hitBoxes;
            // The character's own boxes are removed, so that the overlap depends only on the one
            // body box added below, or on the mass when there is none.
            boxes.clear();
            if (c.colliders) {
                auto box = New<HitBox>();
                box->collisionType = CollisionType::bodyCollider;
                box->radius = 0.25f;
                // A child of the fighter object, so the box follows the fighter when it is pushed.
                box->position = World::CreateGameObject("Body", Handle(&fighter->gameObject()));
                box->position->transform().localPosition = {0, 1, 0};
                boxes.push_back(box);
            }
            fighter->myInfo->physics->groundCollisionMass = c.mass;
        }
        // Only player 1 carries the flag, but in the ignoring case neither fighter may move in its
        // step: the flag of one stops the push from both sides.
        g.p1()->ignoreBodyColliders = c.ignore;
        SetX(g.p1(), c.p1X);
        SetX(g.p2(), c.p2X);
        g.p1()->DoFixedUpdate();
        EXPECT_NEAR(X(g.p1()) - c.p1X, c.p1Moves, 1e-5f);
        if (c.opponentPushed != 0) {
            EXPECT_NEAR(X(g.p2()) - c.p2X, c.opponentPushed, 1e-5f);
            continue;
        }
        // Read after player 1's step, because the second push starts from the distance the first
        // one left.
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
        // A copy by value: drawing from it does not advance the real generator. It must be taken
        // before the step, and the variation must be the first number the step draws, or the two
        // no longer agree.
        auto copy = platform::Random::Engine();
        // Restarts plain idle, so that a variation left from the previous round is not taken for a
        // new one.
        moveSet->PlayBasicMove(idle);
        // Puts the timer at its interval, so the variation is due in this step without waiting for
        // it.
        fighter->idleTimer = idle->restingClipInterval;
        fighter->DoFixedUpdate();
        // The upper limit is excluded, so the results are 2, 3, 4 and 5.
        const int n = copy.Range(2, 6);
        expected.push_back(n);
        EXPECT_GE(n, 2);
        EXPECT_LE(n, 5);
        EXPECT_EQ(fighter->idleTimer, 0.0f);
        played.push_back(moveSet->IsAnimationPlaying("idle_2") ? 2 : moveSet->IsAnimationPlaying("idle_3") ? 3 : 0);
        // For 4 or 5 there is no clip, and neither of the existing variations may play in its
        // place; the timer has still gone back to 0.
        EXPECT_EQ(played.back(), n <= 3 ? n : 0) << "variation " << n;
    }
    // Makes sure that the twelve rounds met a missing variation at least once; without one, that
    // part would go unchecked.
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
    // One step takes a density of dt to exactly 0, and the flags stay on. Half of dt goes to -0.5
    // dt, which keeps the flags for that step and loses them in the next. A density that starts
    // below 0 is set to 0 and clears the flags at once.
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
    // The scale changes its sign whatever the argument is, so a start of s gives -s, s, -s, s.
    // Calling with the same value twice turns the model back, so the calls must be limited to real
    // changes of side.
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
    // The ready block survives the crossing to the right and is lost only on the way back, so the
    // two directions are not symmetrical.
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

TEST_F(ControlsStep, AGaugeDrainRunsUntilItsLimitOrAnEmptyGauge) {
    struct Case {
        const char* name;
        float gauge, dps, totalDrain;
        int steps;  // the step in which the drain ends
        float gaugeAtTheEnd;
    };
    // 60 % of 1000 points per second at 60 fps: 10 points and 1 % a step.
    const Case cases[] = {
        {"limit", 1000, 60, 30, 30, 700},
        {"empty", 50, 60, 100, 5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FighterFixture g;
        g.WithoutIntros();
        g.LaunchAndStep();
        auto fighter = g.p1();
        auto& info = *fighter->myInfo;
        info.maxGaugePoints = 1000;
        info.currentGaugePoints = c.gauge;
        fighter->activeGaugeDPS = c.dps;
        fighter->activeTotalDrain = c.totalDrain;
        fighter->inhibitGainWhileDraining = true;
        auto after = New<MoveInfo>();
        after->name = after->moveName = "Drained";
        after->totalFrames = 60;
        // The end of the drain starts this move by itself, whichever of the two reasons ended it.
        fighter->drainCancelMove = after;
        // Stops one step short of the end, so that the drain is seen to be running until then and
        // the final step is checked on its own.
        for (int i = 1; i < c.steps; ++i) {
            g.Steps(1);
            ASSERT_GT(fighter->activeGaugeDPS, 0) << "step " << i;
            EXPECT_NEAR(info.currentGaugePoints, c.gauge - 10.0f * static_cast<float>(i), 1e-2f);
            EXPECT_NEAR(fighter->totalDrained, static_cast<float>(i), 1e-4f);
        }
        g.Steps(1);
        EXPECT_EQ(fighter->activeGaugeDPS, 0);
        EXPECT_EQ(fighter->totalDrained, 0);
        EXPECT_FALSE(fighter->inhibitGainWhileDraining);
        EXPECT_NEAR(info.currentGaugePoints, c.gaugeAtTheEnd, 1e-2f);
        ASSERT_TRUE(fighter->currentMove);
        EXPECT_EQ(fighter->currentMove->moveName, "Drained");
        // One more step shows that the gauge stays where the drain left it.
        g.Steps(1);
        EXPECT_NEAR(info.currentGaugePoints, c.gaugeAtTheEnd, 1e-2f) << "no drain after its end";
    }
}

// Kira's rising knee carries her 0.28 forward in its clip; the fighter object follows it towards the opponent on
// either side.
TEST_F(ControlsStep, RootMotionCarriesTheFighterForwardByItsClip) {
    for (const bool onTheRight : {false, true}) {
        SCOPED_TRACE(onTheRight ? "on the right" : "on the left");
        FighterFixture g;
        g.WithoutIntros();
        if (onTheRight)
            g.Launch(g.doran, g.kira);
        else
            g.Launch();
        g.StartFighters();
        g.h.loop().Frame();
        // The same character plays on both sides, so her handle depends on the launch order above.
        auto kira = onTheRight ? g.p2() : g.p1();
        ASSERT_EQ(kira->mirror, onTheRight ? 1 : -1);
        const Ref<MoveInfo> knee = FindMove(*kira, "Rising Knee");
        ASSERT_TRUE(knee);
        const float start = X(kira);
        kira->CastMove(knee, true);
        kira->currentMove->applyRootMotion = true;
        // At most 60 steps, so a move that never ends fails the next check and does not hang the
        // test.
        for (int i = 0; i < 60 && kira->currentMove; ++i) g.Steps(1);
        EXPECT_FALSE(kira->currentMove);
        // The factor -mirror makes forward positive on both sides. On the right the fighter
        // travels by -0.28 with a mirror of 1, and the product is 0.28 again.
        EXPECT_NEAR((X(kira) - start) * static_cast<float>(-kira->mirror), 0.28f, 0.03f);
        // Without root motion the model is held on the fighter object.
        kira->character->transform().localPosition = {0.3f, 0.1f, 0};
        // The move is over, so one step must take the offset given to the model back to zero.
        g.Steps(1);
        EXPECT_EQ(kira->character->transform().localPosition, Vector3::zero);
    }
}

// Each fighter's jab reaches towards the opponent from either side: the striking hand (the hand of the jab's hurt
// box) moves along the fighter's forward, +x on the left and -x on the right, by about the arm's reach.
TEST_F(ControlsStep, AJabReachesTowardsTheOpponentOnEitherSide) {
    struct Case {
        const char* name;
        bool kiraStrikes;
        bool onTheRight;
        float reach;  // the jab pose's offsets of the arm, scaled to the fighter
    };
    const Case cases[] = {
        {"Kira on the left", true, false, 0.7f},
        {"Kira on the right", true, true, 0.7f},
        {"Doran on the left", false, false, 0.8f},
        {"Doran on the right", false, true, 0.8f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FighterFixture g;
        g.WithoutIntros();
        const Ref<CharacterInfo>& striker = c.kiraStrikes ? g.kira : g.doran;
        const Ref<CharacterInfo>& other = c.kiraStrikes ? g.doran : g.kira;
        if (c.onTheRight)
            g.Launch(other, striker);
        else
            g.Launch(striker, other);
        g.StartFighters();
        g.h.loop().Frame();
        g.Steps(10);  // a turn of the model has settled
        auto fighter = c.onTheRight ? g.p2() : g.p1();
        ASSERT_EQ(fighter->mirror, c.onTheRight ? 1 : -1);
        const Ref<MoveInfo> jab = FindMove(*fighter, "Jab");
        ASSERT_TRUE(jab);
        // Guards the two accesses to element 0 below, which would be undefined on empty lists.
        ASSERT_FALSE(jab->hits.empty() || jab->hits[0]->hurtBoxes.empty());
        const BodyPart hand = jab->hits[0]->hurtBoxes[0]->bodyPart;
        const float forward = static_cast<float>(-fighter->mirror);
        // Taken before the cast, so the reach is measured from the idle pose and not from the
        // fighter's centre.
        const float rest = fighter->myHitBoxesScript->GetPosition(hand).x;
        fighter->CastMove(jab, true);
        float reached = 0;
        for (int i = 0; i < 30 && fighter->currentMove; ++i) {
            g.Steps(1);
            // Keeps the furthest point over the steps, because the hand comes back before the jab
            // ends. Multiplying by the forward sign makes a reach to the left count as positive.
            reached = std::max(reached, (fighter->myHitBoxesScript->GetPosition(hand).x - rest) * forward);
        }
        EXPECT_NEAR(reached, c.reach, 0.05f);
    }
}

// A legacy model has no root curves: with root motion on, a fighter moved once by something else stays put.
TEST_F(ControlsStep, ALegacyModelsRootMotionDoesNotRepeatTheFightersOwnMotion) {
    f.WithoutIntros();
    f.LaunchAndStep();
    auto doran = f.p2();
    f.Steps(5);
    doran->applyRootMotion = true;
    f.Steps(1);
    // Read only after a step with root motion on, so that a shift from switching it on is not
    // counted.
    const float start = X(doran);
    SetX(doran, start + 0.1f);
    // If the shift of 0.1 were taken for root motion and applied again, the fighter would already
    // be 0.1 too far after one repeat; ten steps make such a drift plain.
    f.Steps(10);
    EXPECT_NEAR(X(doran), start + 0.1f, 1e-4f);
}

TEST_F(ControlsStep, TheFighterReturnsToIdleOnlyWhenNothingHoldsIt) {
    struct Case {
        const char* name;
        // The lambdas in the table capture nothing, so they convert to plain function pointers.
        // Each one adds a single reason to stay out of idle.
        void (*hold)(ControlsScript&);
    };
    const Case cases[] = {
        {"nothing", [](ControlsScript&) {}},
        {"frozen", [](ControlsScript& c) { c.Physics()->freeze = true; }},
        {"dead", [](ControlsScript& c) { c.isDead = true; }},
        {"stunned",
         [](ControlsScript& c) {
             c.currentSubState = SubStates::Stunned;
             // Much longer than the one step taken, so the stun cannot run out before the check.
             c.stunTime = 10;
         }},
        {"intro not over", [](ControlsScript& c) { c.SetIntroPlayed(false); }},
        {"airborne", [](ControlsScript& c) { c.transform().localPosition.y = 1; }},
        {"walking", [](ControlsScript& c) { c.Physics()->moveDirection = 1; }},
        {"in a move",
         [](ControlsScript& c) {
             auto move = New<MoveInfo>();
             move->name = move->moveName = "Busy";
             move->totalFrames = 60;
             c.CastMove(move, true);
         }},
        {"falling straight", [](ControlsScript& c) { c.MoveSet()->PlayAnimation("fallStraight", 0, 0); }},
        {"taking off", [](ControlsScript& c) { c.Physics()->isTakingOff = true; }},
        {"landing", [](ControlsScript& c) { c.Physics()->isLanding = true; }},
        {"block stunned",
         [](ControlsScript& c) {
             c.blockStunned = true;
             c.stunTime = 10;
         }},
        {"crouching", [](ControlsScript& c) { c.currentState = PossibleStates::Crouch; }},
        {"blocking", [](ControlsScript& c) { c.isBlocking = true; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FighterFixture g;
        g.WithoutIntros();
        g.LaunchAndStep();
        // With this block type the guard is raised on the return to idle, which makes
        // potentialBlock a third sign of that return.
        g.config()->blockOptions->blockType = BlockType::AutoBlock;
        auto fighter = g.p1();
        auto* moveSet = fighter->MoveSet();
        ASSERT_TRUE(moveSet->AnimationExists("fallStraight"));
        moveSet->PlayAnimation(moveSet->basicMoves->moveForward->name, 0, 0);  // no blend: idle is over
        // A fighter that has just stopped walking: the walk clip, its sub-state and a lowered
        // guard. Each must change when idle takes over and stay when something holds the fighter.
        fighter->currentSubState = SubStates::MovingForward;
        fighter->potentialBlock = false;
        // Applied after the common starting state, so that a case can replace part of it, as the
        // stunned one does with the sub-state.
        c.hold(*fighter);
        fighter->DoFixedUpdate();
        // The expectation hangs on the name of the first case, so renaming that entry would turn
        // its result around.
        const bool free = std::string(c.name) == "nothing";
        EXPECT_EQ(moveSet->IsBasicMovePlaying(moveSet->basicMoves->idle), free);
        EXPECT_EQ(fighter->currentSubState == SubStates::Resting, free);
        EXPECT_EQ(fighter->potentialBlock, free) << "an automatic guard comes with idle";
    }
}

TEST_F(ControlsStep, TheAxisIsRestedWhenNoStickIsPushedOrTheFighterCannotMove) {
    f.WithoutIntros();
    f.LaunchAndStep();
    f.StepUntilTheFight();
    ASSERT_FALSE(f.config()->lockMovements);
    auto fighter = f.p1();
    auto* controller = Vorn::GetController(1).Get();
    EXPECT_TRUE(fighter->IsAxisRested(controller));
    // No controller at all counts as a resting axis.
    EXPECT_TRUE(fighter->IsAxisRested(nullptr));
    f.Button(1, ButtonPress::Button3, true);
    f.Steps(3);
    EXPECT_TRUE(fighter->IsAxisRested(controller)) << "buttons are not axes";
    f.Axis(1, InputReferenceType::VerticalAxis, -1);
    f.Steps(3);
    EXPECT_FALSE(fighter->IsAxisRested(controller));
    f.config()->lockMovements = true;
    // The stick is still pushed here; the lock alone makes the axis count as rested.
    EXPECT_TRUE(fighter->IsAxisRested(controller));
    // Unlocked again, so that lying down is the only reason left for the next result.
    f.config()->lockMovements = false;
    fighter->currentState = PossibleStates::Down;
    EXPECT_TRUE(fighter->IsAxisRested(controller));
}

TEST_F(ControlsStep, ShakesMoveTheModelAndTheCameraByTheDensityLeft) {
    struct Case {
        const char* name;
        bool hitFrozen, characterFlag, cameraFlag, groundBounce, wallBounce;
        bool model;
        int cameraShakes;
    };
    // A hit shakes only what its flags allow, and bounces add nothing during it, so the second
    // case stays still. Outside a hit the model stays at zero whatever its flag says, and each
    // bounce shakes the camera once, which gives 2 for both together. The camera flag adds no
    // further shake to the ground bounce.
    const Case cases[] = {
        {"hit, both", true, true, true, false, false, true, 1},
        {"hit, none", true, false, false, true, true, false, 0},
        {"ground bounce", false, true, true, true, false, false, 1},
        {"both bounces", false, false, false, true, true, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FighterFixture g;
        g.WithoutIntros();
        g.LaunchAndStep();
        g.config()->groundBounceOptions->shakeCamOnBounce = true;
        g.config()->wallBounceOptions->shakeCamOnBounce = true;
        auto fighter = g.p1();
        auto camera = platform::Camera::main();
        ASSERT_TRUE(camera);
        fighter->myHitBoxesScript->isHit = c.hitFrozen;
        fighter->Physics()->freeze = c.hitFrozen;
        fighter->Physics()->isGroundBouncing = c.groundBounce;
        fighter->Physics()->isWallBouncing = c.wallBounce;
        fighter->shakeCharacterOnHit = c.characterFlag;
        fighter->shakeCameraOnHit = c.cameraFlag;
        fighter->shakeDensity = 0.5f;
        const Vector3 cameraBefore = camera->transform().localPosition;
        // A copy taken before the step, from which the expected offsets are drawn. The order
        // matters: the model's number comes first, then one for each camera shake.
        auto draws = platform::Random::Engine();
        fighter->DoFixedUpdate();
        // The count-down comes before the shaking, so the offsets use the lowered density: 0.5
        // less 1/60 is about 0.483. The model then moves between about -0.048 and 0.097, and a
        // camera shake stays within 0.097 either way.
        const float d = 0.5f - platform::Time::fixedDeltaTime();
        EXPECT_FLOAT_EQ(fighter->shakeDensity, d);
        Vector3 model{};
        if (c.model) model = {draws.Range(-0.1f * d, 0.2f * d), 0, 0};
        EXPECT_EQ(fighter->character->transform().localPosition, model);
        Vector3 moved{};
        for (int i = 0; i < c.cameraShakes; ++i) {
            // One number serves both x and y, so the camera moves along a diagonal.
            const float r = draws.Range(-0.2f * d, 0.2f * d);
            moved += Vector3{r, r, 0};
        }
        const Vector3 cameraMoved = camera->transform().localPosition - cameraBefore;
        EXPECT_NEAR(cameraMoved.x, moved.x, 1e-6f);
        EXPECT_NEAR(cameraMoved.y, moved.y, 1e-6f);
        EXPECT_EQ(cameraMoved.z, 0);
        // Rules out a draw of zero, with which the comparisons above would pass even if nothing
        // had moved.
        if (c.cameraShakes > 0) EXPECT_NE(cameraMoved.x, 0);
    }
}

// A running move at frame 4 that turns to the opponent from `window` on when it corrects its rotation.
void SetBusyMove(ControlsScript& c, bool autoCorrect, int window) {
    auto move = New<MoveInfo>();
    move->name = move->moveName = "Busy";
    move->totalFrames = 60;
    move->autoCorrectRotation = autoCorrect;
    move->frameWindowRotation = window;
    move->currentFrame = 4;
    // Set directly and not through CastMove, so the move stands at frame 4 when the facing is
    // checked.
    c.currentMove = move;
}

TEST_F(ControlsStep, FacingWaitsWhileAGateIsClosed) {
    struct Case {
        const char* name;
        void (*set)(ControlsScript&, CharacterRotationOptions&);
        bool turns;
    };
    // The rotation window includes its first frame: at frame 4 a window from 4 turns the fighter
    // and one from 5 does not.
    const Case cases[] = {
        {"free", [](ControlsScript&, CharacterRotationOptions&) {}, true},
        {"frozen", [](ControlsScript& c, CharacterRotationOptions&) { c.Physics()->freeze = true; }, false},
        {"down", [](ControlsScript& c, CharacterRotationOptions&) { c.currentState = PossibleStates::Down; }, false},
        {"in a move", [](ControlsScript& c, CharacterRotationOptions&) { SetBusyMove(c, false, 0); }, false},
        {"move before its window", [](ControlsScript& c, CharacterRotationOptions&) { SetBusyMove(c, true, 5); }, false},
        {"move in its window", [](ControlsScript& c, CharacterRotationOptions&) { SetBusyMove(c, true, 4); }, true},
        {"jumping", [](ControlsScript& c, CharacterRotationOptions&) { c.Physics()->currentAirJumps = 1; }, false},
        {"jumping, rotating",
         [](ControlsScript& c, CharacterRotationOptions& o) {
             c.Physics()->currentAirJumps = 1;
             o.rotateWhileJumping = true;
         },
         true},
        {"blocking",
         [](ControlsScript& c, CharacterRotationOptions& o) {
             c.isBlocking = true;
             // With this option off, a blocking fighter keeps its facing; with it on, as in the
             // next case, the fighter turns.
             o.fixRotationWhenBlocking = false;
         },
         false},
        {"blocking, fixed",
         [](ControlsScript& c, CharacterRotationOptions& o) {
             c.isBlocking = true;
             o.fixRotationWhenBlocking = true;
         },
         true},
        {"idle, on moves only",
         [](ControlsScript& c, CharacterRotationOptions& o) {
             o.rotateOnMoveOnly = true;
             // The option looks at the clip being played: idle holds the facing, and the walk clip
             // in the next case lets it change.
             c.MoveSet()->PlayBasicMove(c.MoveSet()->basicMoves->idle);
         },
         false},
        {"walking, on moves only",
         [](ControlsScript& c, CharacterRotationOptions& o) {
             o.rotateOnMoveOnly = true;
             c.MoveSet()->PlayAnimation(c.MoveSet()->basicMoves->moveForward->name, 0, 0);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FighterFixture g;
        g.WithoutIntros();
        g.LaunchAndStep();
        auto kira = g.p1();
        const float target = kira->targetYRotation;
        // Puts Kira 3 to the right of her opponent, so that she faces the wrong way and would turn
        // if nothing prevented it.
        SetX(kira, X(g.p2()) + 3);
        c.set(*kira, *g.config()->characterRotationOptions);
        kira->UpdateFacing();
        EXPECT_EQ(kira->mirror, c.turns ? 1 : -1);
        // A turn negates the target rotation along with the change of mirror; when the gate is
        // closed, both must stay as they were.
        EXPECT_EQ(kira->targetYRotation, c.turns ? -target : target);
    }
}

TEST_F(ControlsStep, AKnockedOutBodyKeepsItsRotationWhenAskedTo) {
    f.LaunchAndStep();
    auto kira = f.p1();
    struct Case {
        bool dead, rotateBodyKO, inverts;
    };
    // Only a dead fighter with rotateBodyKO on keeps its rotation. Either condition alone still
    // lets it invert.
    for (const Case c : {Case{false, true, true}, Case{true, false, true}, Case{true, true, false}}) {
        kira->isDead = c.dead;
        f.config()->roundOptions->rotateBodyKO = c.rotateBodyKO;
        // Read anew for each case, because the previous one may have left the value inverted.
        const float before = kira->targetYRotation;
        kira->InvertRotation();
        EXPECT_EQ(kira->targetYRotation, c.inverts ? -before : before) << c.dead << c.rotateBodyKO;
    }
}

TEST_F(ControlsStep, TrainingRoomQueuesOneRefillAtATimeAndInfiniteRefillsAtOnce) {
    ManagerState::gameMode() = GameMode::TrainingRoom;
    auto& training = *f.config()->trainingModeOptions;
    training.p1Life = LifeBarTrainingMode::Refill;
    training.p1Gauge = LifeBarTrainingMode::Normal;
    training.p2Life = LifeBarTrainingMode::Infinite;
    training.p2Gauge = LifeBarTrainingMode::Normal;
    training.refillTime = 1;
    f.LaunchAndStep();
    auto refills = [&] {
        // The queue holds other delayed actions too, so a refill is recognised by its method
        // together with the fighter it belongs to.
        const auto action = Vorn::Action::Of<&ControlsScript::RefillLife>(f.p1());
        const auto& queue = ManagerState::synchronizedDelayedActions();
        return std::count_if(queue.begin(), queue.end(), [&](const DelayedAction& a) { return a.action == action; });
    };
    // Half of the refill time of 60 steps. The first refill is still waiting, and the steps in
    // between must not queue another, which a count of 1 shows.
    for (int i = 0; i < 30; ++i) {
        f.Steps(1);
        EXPECT_EQ(refills(), 1);
    }
    // The refill was queued before this loss of life but still restores it, because the action
    // takes effect when it falls due. With 30 steps behind it and 40 to come, it has passed the 60
    // steps of its delay.
    f.p1()->myInfo->currentLifePoints = 10;
    f.Steps(40);  // the one queued refill falls due within the refill time
    EXPECT_EQ(f.p1()->myInfo->currentLifePoints, static_cast<float>(f.p1()->myInfo->lifePoints));
    f.p2()->myInfo->currentLifePoints = 10;
    // The infinite mode needs no queue: the next step brings the life back.
    f.Steps(1);
    EXPECT_EQ(f.p2()->myInfo->currentLifePoints, static_cast<float>(f.p2()->myInfo->lifePoints));
}

TEST_F(ControlsStep, TheOverlayWritesItsLinesOnlyInDebugMode) {
    // Set before the launch, after which the fighter must have its debugger text.
    f.config()->debugOptions->debugMode = true;
    f.LaunchAndStep();
    ASSERT_TRUE(f.p1()->debugger);
    f.p1()->debugInfo.currentState = true;
    f.Steps(1);
    const std::string& text = f.p1()->debugger->text;
    // Searching backwards from position 0 can only match at the start, so this compares the
    // beginning of the text and leaves the rest open.
    EXPECT_EQ(text.rfind("FPS: 60\n-----Character Info-----\nLife Points: 1000\n", 0), 0u) << text;
    EXPECT_NE(text.find("State: Stand\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Potential Block: False\n"), std::string::npos) << text;
    EXPECT_NE(text.find("P1 Button1 (0)\n"), std::string::npos) << text;
    f.config()->debugOptions->debugMode = false;
    // A marker text: if the overlay still wrote with debug mode off, the step would replace it.
    f.p1()->debugger->text = "kept";
    f.Steps(1);
    EXPECT_EQ(f.p1()->debugger->text, "kept");
}

}  // namespace
}  // namespace vorn
