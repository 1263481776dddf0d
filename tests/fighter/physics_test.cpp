/*
 * Checks how a fighter moves: the ground test, jumps, bounces, walking, the limits of the stage,
 * pull-ins and landings. Most tests set a position and forces by hand and call ApplyForces, which
 * shows the effect of a single pass without the rest of the match acting in between. Where a count
 * has to run down, whole match steps are taken instead. Physics also writes to the fighter itself,
 * so the tests read back its state, stun time and playing clip as well as its forces.
 */
#include <gtest/gtest.h>

#include "FighterFixture.h"
#include "fighter/ControlsScript/ControlsScript.h"
#include "platform/animation/AnimationClip.h"
#include "platform/math/Mathf.h"
#include "platform/time/Time.h"
#include "support/ManagerState.h"

namespace vorn {
namespace {

using platform::Handle;
using testing::FighterFixture;

// The physics pointer is taken from the fighter after the launch and holds good as long as f keeps
// the match running.
class Physics : public ::testing::Test {
protected:
    void SetUp() override {
        f.WithoutIntros();
        f.LaunchAndStep();
        fighter = f.p1();
        physics = fighter->Physics();
    }

    // Changes the position alone. Forces left from an earlier call stay and act in the next pass,
    // so tests set those they depend on.
    void Place(float x, float y) { fighter->transform().localPosition = {x, y, 0}; }
    float X() const { return fighter->transform().localPosition.x; }
    float Y() const { return fighter->transform().localPosition.y; }
    // Sets the sub-state and a hit together, because the reactions to a stun depend on both: the
    // wall bounce, for one, is asked for by a flag in the hit.
    void Stun() {
        fighter->currentSubState = SubStates::Stunned;
        fighter->currentHit = New<Hit>();
    }

    FighterFixture f;
    Handle<ControlsScript> fighter;
    PhysicsScript* physics = nullptr;
};

TEST_F(Physics, TheGroundTestSnapsWithinItsReach) {
    struct Case {
        float y;
        bool grounded;
        float after;
    };
    // IsGrounded does more than answer: when it says yes it also puts the fighter at height 0,
    // from slightly above or from below. A height of 0.015 is within reach, 0.03 is not and stays
    // untouched.
    for (const Case c : {Case{0.015f, true, 0}, Case{0.03f, false, 0.03f}, Case{-0.01f, true, 0}}) {
        SCOPED_TRACE(c.y);
        Place(0, c.y);
        EXPECT_EQ(physics->IsGrounded(), c.grounded);
        EXPECT_EQ(Y(), c.after);
    }
}

TEST_F(Physics, AJumpFromTheGroundTimesItsArc) {
    const auto& p = *fighter->myInfo->physics;
    const float g = p.weight * f.config()->gravity;
    EXPECT_FLOAT_EQ(physics->appliedGravity, g);
    Place(0, 0);
    physics->Jump();
    // The time to the top of the arc, where gravity has used up the jump's force: a force of 20
    // against a gravity of 40 would take 0.5 s.
    EXPECT_NEAR(physics->airTime, p.jumpForce / g, 1e-5f);
    EXPECT_NEAR(physics->maxVerticalForce, p.jumpForce, 1e-4f);
    EXPECT_GT(Y(), 0.0f);  // the jump's first step of motion ran at once
    EXPECT_EQ(physics->currentAirJumps, 1);
}

TEST_F(Physics, MultiJumpsAllowsThatManyJumpsUntilTheLanding) {
    fighter->myInfo->physics->multiJumps = 2;
    Place(0, 0);
    physics->Jump();
    physics->Jump();
    EXPECT_EQ(physics->currentAirJumps, 2);
    const float rising = physics->verticalForce;
    // A refused jump must leave the upward force alone as well as the count, or pressing jump
    // again would still change the arc.
    physics->Jump();  // refused
    EXPECT_EQ(physics->currentAirJumps, 2);
    EXPECT_EQ(physics->verticalForce, rising);
    // The count returns to 0 on landing. The limit of 120 steps, two seconds at 60 a second, keeps
    // the loop from hanging if that does not happen.
    for (int i = 0; i < 120 && physics->currentAirJumps; ++i) f.Steps(1);
    EXPECT_EQ(physics->currentAirJumps, 0);
    EXPECT_EQ(Y(), 0.0f);
    EXPECT_EQ(physics->maxVerticalForce, 0.0f);
    EXPECT_EQ(fighter->currentState, PossibleStates::Stand);
}

TEST_F(Physics, AHighGroundBounceWithoutCumulativeForce) {
    fighter->myInfo->physics->cumulativeForce = false;
    auto& bounce = *f.config()->groundBounceOptions;
    bounce.bounceForce = Sensitivity::High;
    bounce.minimumBounceForce = 5;
    Stun();
    Place(0, 0);
    // The fall arrives with a force of 12, above the minimum of 5, so it bounces. It goes back up
    // with 12 / 1.2 = 10, and the sideways 3 is gone.
    physics->maxVerticalForce = 12;
    physics->verticalForce = -12;
    physics->horizontalForce = 3;
    physics->ApplyForces();
    EXPECT_FLOAT_EQ(physics->verticalForce, 10.0f);
    EXPECT_EQ(physics->horizontalForce, 0.0f);
    EXPECT_TRUE(physics->isGroundBouncing);
    EXPECT_EQ(physics->groundBounceTimes, 1);
}

TEST_F(Physics, AMediumWallBounceHappensOncePerStun) {
    auto& wall = *f.config()->wallBounceOptions;
    wall.bounceForce = Sensitivity::Medium;
    wall.minimumBounceForce = 5;
    Stun();
    // Being stunned at the wall is not enough; the hit has to ask for the bounce.
    fighter->currentHit->wallBounce = true;
    const float right = f.config()->selectedStage->rightBoundary;
    // Keeps the opponent near the wall, so that the limit on the distance between the fighters
    // does not pull this one away from it.
    f.p2()->transform().localPosition = {right - 5, 0, 0};
    Place(right, 1);
    physics->horizontalForce = 12;
    physics->ApplyForces();
    // The division by -1.2 both weakens the force and turns it round: 12 to the right becomes 10
    // to the left.
    EXPECT_FLOAT_EQ(physics->horizontalForce, 12 / -1.2f);
    EXPECT_TRUE(physics->isWallBouncing);
    // The same approach again, put back by hand because the first pass may have moved the fighter.
    // One bounce is already counted, so the force stays at 12.
    Place(right, 1);
    physics->horizontalForce = 12;
    physics->ApplyForces();
    EXPECT_EQ(physics->horizontalForce, 12.0f);
    EXPECT_EQ(physics->wallBounceTimes, 1);
}

TEST_F(Physics, DigitalInputWalksAtFullSpeedAndFrictionOnlyStops) {
    f.config()->inputOptions->forceDigitalInput = true;
    const auto& p = *fighter->myInfo->physics;
    Place(0, 0);
    // The second argument is how far the stick is pushed. With digital input forced, 0.3 still
    // gives the full walking speed, and the direction picks which of the two speeds applies.
    physics->Move(1, 0.3f);
    EXPECT_EQ(physics->horizontalForce, p.moveForwardSpeed);
    EXPECT_EQ(fighter->currentSubState, SubStates::MovingForward);
    physics->Move(-1, -0.3f);
    EXPECT_EQ(physics->horizontalForce, -p.moveBackSpeed);
    EXPECT_EQ(physics->moveDirection, -1.0f);
    // Friction brings the backward force up to 0 and must stop there. A positive value on the way
    // would mean that it had pushed the fighter forward. The direction is cleared once he stands
    // still.
    for (int i = 0; i < 10; ++i) {
        physics->ApplyForces();
        EXPECT_LE(physics->horizontalForce, 0.0f);
    }
    EXPECT_EQ(physics->horizontalForce, 0.0f);
    EXPECT_EQ(physics->moveDirection, 0.0f);
}

TEST_F(Physics, TheOpponentsReachIsClampedFirstAndTheStageLast) {
    const float reach = f.config()->cameraOptions->maxDistance;
    const auto& stage = *f.config()->selectedStage;
    struct Case {
        float opponent, own, expected;
    };
    // In the first case the allowed distance from the opponent decides. In the other two the
    // fighter must end exactly on the stage's edge, so the stage has the last word whatever the
    // opponent's position allows.
    const Case cases[] = {
        {5, -100, 5 - reach},
        {30, 50, stage.rightBoundary},
        {-30, -50, stage.leftBoundary},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.own);
        f.p2()->transform().localPosition = {c.opponent, 0, 0};
        Place(c.own, 0);
        physics->ApplyForces();
        EXPECT_EQ(X(), c.expected);
    }
}

TEST_F(Physics, AStunnedLandingInASweepLiesDownForTheSweepsTime) {
    auto* moveSet = fighter->MoveSet();
    auto& sweep = *moveSet->basicMoves->getHitSweep;
    platform::LoadReport report;
    // The first clip is the hit itself and the second the lying down, registered as getHitSweep_2.
    // They have to be in place before the stance is entered again below.
    sweep.clip1 = platform::Resources::LoadResource<AnimationClip>("clips/kira/hit.clip.json", report);
    sweep.clip2 = platform::Resources::LoadResource<AnimationClip>("clips/kira/fall.clip.json", report);
    moveSet->ChangeMoveStances(CombatStance::Stance2);  // no such stance: nothing changes
    // Register the new clips as a stance switch would.
    fighter->myInfo->currentCombatStance = CombatStance::Stance10;
    moveSet->ChangeMoveStances(CombatStance::Stance1);
    ASSERT_TRUE(moveSet->AnimationExists("getHitSweep_2"));
    auto& knockDown = *f.config()->knockDownOptions;
    // The two times add up to the stun, 1.5 + 0.25 = 1.75. These values are exact in binary, which
    // allows the plain equality below.
    knockDown.sweep->knockedOutTime = 1.5f;
    knockDown.sweep->standUpTime = 0.25f;
    Stun();
    // Has to play before the landing, because the move playing at that moment decides which
    // knock-down follows.
    moveSet->PlayBasicMove(moveSet->basicMoves->getHitSweep);
    Place(0, 0);
    // Together with height 0 these two values stand for a fighter who has been in the air and is
    // now coming down onto the ground. Landing sets the first back to 0.
    physics->maxVerticalForce = 5;
    physics->verticalForce = -1;
    physics->ApplyForces();
    EXPECT_TRUE(moveSet->IsAnimationPlaying("getHitSweep_2"));
    EXPECT_EQ(fighter->stunTime, 1.75f);
    EXPECT_EQ(fighter->currentState, PossibleStates::Down);
    EXPECT_EQ(physics->maxVerticalForce, 0.0f);
}

TEST_F(Physics, APullInDrawsTheFighterInUntilItIsCloseOrTheStunEnds) {
    struct Case {
        const char* name;
        bool stunned;
        float targetDistance;
        float y;
        bool forceStand;
        bool stays;
    };
    // One pass brings the fighter from 0 to 0.2, leaving 1.8 to go. That is more than 0.1, so the
    // pull stays, but within 2, so it ends. Without a stun it ends too, though the pass still
    // moves him.
    const Case cases[] = {
        {"stunned, far", true, 0.1f, 0, false, true},
        {"stunned, close enough", true, 2, 0, false, false},
        {"not stunned", false, 0.1f, 0, false, false},
        {"airborne, forced to stand", true, 0.1f, 1, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fighter->currentSubState = c.stunned ? SubStates::Stunned : SubStates::Resting;
        fighter->currentHit = c.stunned ? New<Hit>() : nullptr;
        Place(0, c.y);
        auto pull = New<PullIn>();
        pull->position = {2, 0, 0};
        pull->speed = 6;
        pull->targetDistance = c.targetDistance;
        pull->forceStand = c.forceStand;
        fighter->activePullIn = pull;
        physics->ApplyForces(nullptr);
        // A twelfth of the way a step at 60 fps: dt × speed.
        EXPECT_NEAR(X(), 2.0f * 6 / 60, 1e-4f);
        // A forced stand puts the airborne fighter on the ground at once and takes away his
        // vertical force, so he does not go on falling or rising during the pull.
        if (c.forceStand) {
            EXPECT_EQ(Y(), 0.0f);
            EXPECT_EQ(physics->verticalForce, 0.0f);
        }
        EXPECT_EQ(fighter->activePullIn != nullptr, c.stays);
        fighter->activePullIn = nullptr;
    }
}

TEST_F(Physics, TheLandingRecoveryLastsLandingDelaySteps) {
    fighter->myInfo->physics->landingDelay = 7;
    // The delay is counted in steps, and the count below assumes 60 of them a second.
    ASSERT_EQ(f.config()->fps, 60);
    fighter->currentState = PossibleStates::ForwardJump;
    Place(0, 0);
    physics->maxVerticalForce = 5;
    physics->verticalForce = -1;
    physics->ApplyForces();
    ASSERT_TRUE(physics->isLanding);
    // He counts as standing from the moment he lands; isLanding alone shows that the recovery is
    // still running.
    EXPECT_EQ(fighter->currentState, PossibleStates::Stand);
    EXPECT_TRUE(fighter->MoveSet()->IsAnimationPlaying("landing"));
    int passes = 0;
    // The limit of 20 ends the loop if the recovery does not, and the count below then fails
    // instead of the test hanging.
    while (physics->isLanding && passes < 20) {
        f.Steps(1);
        ++passes;
    }
    EXPECT_EQ(passes, 7);
}

// The landing clip spans the landing delay whatever speed the landing move gives its clip, on either driver
// (Kira's state machine, Doran's legacy player).
TEST(PhysicsLanding, TheLandingClipSpansTheDelayAtAnyClipSpeed) {
    FighterFixture f;
    f.WithoutIntros();
    // Set before the launch, so that the clips are registered with this speed from the start.
    for (const auto& character : {f.kira, f.doran})
        for (const auto& set : character->moves) set->basicMoves->landing->animationSpeed = 2;
    f.LaunchAndStep();
    for (const auto& fighter : {f.p1(), f.p2()}) {
        SCOPED_TRACE(fighter->playerNum);
        auto* physics = fighter->Physics();
        auto& moveSet = *fighter->MoveSet();
        fighter->myInfo->physics->landingDelay = 6;
        fighter->currentState = PossibleStates::ForwardJump;
        fighter->transform().localPosition = {0, 0, 0};
        physics->maxVerticalForce = 5;
        physics->verticalForce = -1;
        physics->ApplyForces();
        ASSERT_TRUE(physics->isLanding);
        ASSERT_TRUE(moveSet.IsAnimationPlaying("landing"));
        const float length = moveSet.GetAnimationLength("landing");
        ASSERT_GT(length, 0);
        // The clip has to fit into 6 steps of 1/60 s, that is 0.1 s, so a clip of 0.5 s would run
        // at speed 5. The move's own speed of 2 has no part in the result.
        EXPECT_FLOAT_EQ(moveSet.GetAnimationSpeed("landing"), length / (6.0f / 60));
    }
}

}  // namespace
}  // namespace vorn
