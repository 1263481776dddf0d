/*
 * Drives a struck fighter, p2, through the stun from the hit to recovery, and checks the stun
 * settings looked up per hit strength. Some tests call ApplyStun directly to advance the stun
 * alone, while those that need input, landing or clips run whole steps through f.Steps. Progress
 * is read from stunTime, currentSubState and currentState, and a finished stun shows as Resting.
 * The sweep tests share a config whose timings differ per phase, so the remaining stunTime tells
 * which timing was used.
 */
#include <gtest/gtest.h>

#include "HitFixture.h"
#include "fighter/PhysicsScript.h"
#include "platform/time/Time.h"

namespace vorn {
namespace {

using testing::HitFixture;

using Stun = HitFixture;

TEST_F(Stun, FreezeTablesByStrength) {
    auto& hits = *f.config()->hitOptions;
    // The array must list the records in the numeric order of HitStrength, because index i is cast
    // to the enum below: weakHit is 0 and customHit3 is 6.
    const Ref<HitTypeOptions> records[] = {hits.weakHit,    hits.mediumHit,  hits.heavyHit,  hits.crumpleHit,
                                           hits.customHit1, hits.customHit2, hits.customHit3};
    for (int i = 0; i < 7; ++i) {
        // Each record gets its own values, so a lookup that lands on the wrong one fails: i = 2
        // gives 0.3 and 30.
        records[i]->freezingTime = 0.1f * static_cast<float>(i + 1);
        records[i]->animationSpeed = static_cast<float>(10 * (i + 1));
    }
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(p1->GetHitFreezingTime(static_cast<HitStrength>(i)), 0.1f * static_cast<float>(i + 1));
        EXPECT_FLOAT_EQ(p1->GetHitAnimationSpeed(static_cast<HitStrength>(i)), static_cast<float>(10 * (i + 1)));
    }
    // A strength outside the seven, above or below, yields 0 instead of some fallback record.
    EXPECT_EQ(p1->GetHitFreezingTime(static_cast<HitStrength>(42)), 0);
    EXPECT_EQ(p1->GetHitAnimationSpeed(static_cast<HitStrength>(-1)), 0);
}

TEST_F(Stun, AJuggleThatMayNotRecoverStaysStunnedInTheAir) {
    p2->transform().SetPosition(Vector3(p2->transform().position().x, 6, 0));
    ASSERT_FALSE(p2->Physics()->IsGrounded());
    p2->currentSubState = SubStates::Stunned;
    p2->currentState = PossibleStates::StraightJump;
    p2->airRecoveryType = AirRecoveryType::DontRecover;
    // At 60 steps a second this would last three steps, so a stun that merely counted down would
    // be over within the ten calls.
    p2->stunTime = 0.05f;
    for (int i = 0; i < 10; ++i) {
        p2->ApplyStun();
        // The time reads exactly 1 after each call, the first included, so the stun has no end
        // while the fighter is airborne with DontRecover.
        EXPECT_EQ(p2->stunTime, 1);
    }
    EXPECT_EQ(p2->currentSubState, SubStates::Stunned);
}

TEST_F(Stun, TheComboIsAnnouncedAfterOrDuringItsHits) {
    struct Case {
        ComboDisplayMode mode;
        int afterHits;  // alerts once the three hits landed
        int afterStun;  // alerts once the stun is over
    };
    for (const Case c : {Case{ComboDisplayMode::ShowAfterComboExecution, 0, 1},
                         Case{ComboDisplayMode::ShowDuringComboExecution, 2, 2}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // The fixture lives through both cases, so alerts left from the first would be counted in
        // the second.
        alerts.clear();
        f.config()->comboOptions->comboDisplayMode = c.mode;
        // The first hit alone is no combo. In the "during" mode hits two and three announce one
        // alert each, giving 2, and the stun's end adds none; in the "after" mode the single alert
        // waits for the end.
        for (int i = 0; i < 3; ++i) p2->GetHit(PointsHit(1, 5), 0, {});
        EXPECT_EQ(p2->comboHits, 3);
        EXPECT_EQ(AlertCount(language().combo), c.afterHits);
        // The bound keeps a stun that does not end from hanging the test; the Resting check below
        // then fails instead.
        for (int i = 0; i < 60 && p2->currentSubState == SubStates::Stunned; ++i) p2->ApplyStun();
        EXPECT_EQ(p2->currentSubState, SubStates::Resting);
        EXPECT_EQ(p2->comboHits, 0);
        EXPECT_EQ(AlertCount(language().combo), c.afterStun);
    }
}

TEST_F(Stun, EndStunResetsTheStunState) {
    p2->GetHit(PointsHit(1, 1), 0, {});
    // These values are planted after GetHit, so that the zeros read below come from the stun's end
    // and not from the hit.
    p2->airJuggleHits = 2;
    p2->consecutiveCrumples = 1;
    p2->standUpOverride = StandUpOptions::SweepClip;
    p2->ApplyStun();
    EXPECT_EQ(p2->currentSubState, SubStates::Resting);
    EXPECT_FALSE(p2->currentHit);
    EXPECT_EQ(p2->stunTime, 0);
    EXPECT_EQ(p2->airJuggleHits, 0);
    EXPECT_EQ(p2->consecutiveCrumples, 0);
    EXPECT_EQ(p2->standUpOverride, StandUpOptions::None);
    EXPECT_EQ(p2->currentState, PossibleStates::Stand);
}

// A stunned fighter cannot act: a move pressed during the stun neither starts then nor waits for the stun's end.
TEST_F(Stun, AMovePressedDuringTheStunDoesNotStart) {
    // With the locks left on, the missing move could be the lock's doing rather than the stun's.
    f.config()->lockInputs = false;
    f.config()->lockMovements = false;
    p2->GetHit(PointsHit(1, 6), 0, {});
    f.Button(2, ButtonPress::Button1, true);  // the shipped jab
    for (int steps = 0; steps < 60 && p2->currentSubState == SubStates::Stunned; ++steps) {
        f.Steps(1);
        EXPECT_FALSE(p2->currentMove) << steps;
    }
    EXPECT_EQ(p2->currentSubState, SubStates::Resting);
    // The button is still down here, so a buffered press or a held button taken for a new one
    // would start the jab in these steps.
    f.Steps(2);
    EXPECT_FALSE(p2->currentMove);
    f.Button(2, ButtonPress::Button1, false);
    // A step must run with the button up, so that the release is seen and the next press counts as
    // new.
    f.Steps(1);
    f.Button(2, ButtonPress::Button1, true);  // a fresh press once the stun is over starts the jab
    for (int i = 0; i < 10 && !p2->currentMove; ++i) f.Steps(1);
    EXPECT_TRUE(p2->currentMove);
}

// The stun's end reads the input at once: a direction held through the stun acts in the step the stun ends.
TEST_F(Stun, AButtonHeldThroughTheStunActsWhenItEnds) {
    f.config()->lockInputs = false;
    f.config()->lockMovements = false;
    f.config()->hitOptions->weakHit->freezingTime = 0;
    p2->GetHit(PointsHit(1, 6), 0, {});
    f.Axis(2, InputReferenceType::VerticalAxis, -1);
    for (int steps = 0; steps < 60 && p2->currentSubState == SubStates::Stunned; ++steps) {
        // Checked before the step, while the fighter is still stunned. The step that ends the stun
        // is thereby exempt, and it is the one expected to bring the crouch.
        EXPECT_NE(p2->currentState, PossibleStates::Crouch) << steps;
        f.Steps(1);
    }
    EXPECT_EQ(p2->currentSubState, SubStates::Resting);
    // No step runs between the end of the loop and this check, so the crouch must come from the
    // very step that ended the stun.
    EXPECT_EQ(p2->currentState, PossibleStates::Crouch);
}

// A sweep that lifts the fighter knocks it down on landing; its stand-up clip plays once, over the stand-up time.
class SweepStun : public HitFixture {
protected:
    void Configure(GlobalInfo& config) override {
        auto& sweep = *config.knockDownOptions->sweep;
        // Knocked-out and stand-up time add up to the stun expected on landing: 1 + 0.5 = 1.5.
        sweep.knockedOutTime = 1;
        sweep.standUpTime = 0.5f;
        sweep.predefinedPushForce = Vector2(0, 12);
        for (const auto& character : config.characters) {
            if (!character || character->moves.empty()) continue;
            auto& basic = *character->moves.front()->basicMoves;
            // Any existing clip will do for the sweep animations, so the high hit's is borrowed,
            // or the idle one where that is missing.
            const auto clip = basic.getHitHigh->clip1 ? basic.getHitHigh->clip1 : basic.idle->clip1;
            basic.getHitSweep->clip1 = clip;
            // The second clip selects the sweep's own timing; a test below clears it and gets the
            // air timing.
            basic.getHitSweep->clip2 = clip;
            basic.standUpFromSweep->clip1 = clip;
            basic.standUp->autoSpeed = true;
        }
    }
};

TEST_F(SweepStun, KnocksDownAndStandsUpInTime) {
    auto hit = PointsHit(1);
    hit->hitType = HitType::Sweep;
    p2->GetHit(hit, 0, {});
    bool wasDown = false;
    int standUpStarts = 0;
    auto* moveSet = p2->MoveSet();
    const std::string standUp = moveSet->basicMoves->standUpFromSweep->name;
    bool playing = false;
    for (int i = 0; i < 600 && p2->currentSubState == SubStates::Stunned; ++i) {
        const bool down = p2->currentState == PossibleStates::Down;
        if (down && !wasDown) {
            // Down is first seen at most one step after landing, hence the tolerance of one step
            // around 1.5.
            EXPECT_NEAR(p2->stunTime, 1.5f, 1.0f / 60);
        }
        wasDown = wasDown || down;
        f.Steps(1);
        const bool now = moveSet->IsAnimationPlaying(standUp);
        // Counts the change from not playing to playing, so a clip that runs for many steps still
        // counts as one start.
        if (now && !playing) {
            ++standUpStarts;
            // The clip starts once the remaining time has dropped to the stand-up time, at most
            // two steps late: between about 0.467 and 0.5.
            EXPECT_LE(p2->stunTime, 0.5f);
            EXPECT_GT(p2->stunTime, 0.5f - 2.0f / 60);
            // The speed fits the whole clip into the stand-up time: a clip of length 1 plays at
            // speed 2.
            EXPECT_FLOAT_EQ(moveSet->GetAnimationSpeed(standUp), moveSet->GetAnimationLength(standUp) / 0.5f);
        }
        playing = now;
    }
    EXPECT_TRUE(wasDown);
    EXPECT_EQ(standUpStarts, 1);
    EXPECT_EQ(p2->currentSubState, SubStates::Resting);
}

TEST_F(SweepStun, WithoutASecondClipItFallsDownWithTheAirTiming) {
    auto& air = *f.config()->knockDownOptions->air;
    // The sum, 0.8 + 0.3 = 1.1, is well apart from the sweep's 1.5, so stunTime on landing shows
    // which timing was taken.
    air.knockedOutTime = 0.8f;
    air.standUpTime = 0.3f;
    auto& basic = *p2->MoveSet()->basicMoves;
    basic.getHitSweep->clip2 = {};
    ASSERT_TRUE(basic.fallDown && basic.fallDown->clip1);
    auto hit = PointsHit(1);
    hit->hitType = HitType::Sweep;
    p2->GetHit(hit, 0, {});
    for (int i = 0; i < 600 && p2->currentState != PossibleStates::Down; ++i) f.Steps(1);
    ASSERT_EQ(p2->currentState, PossibleStates::Down);
    EXPECT_NEAR(p2->stunTime, 1.1f, 1.0f / 60);
    EXPECT_TRUE(p2->MoveSet()->IsAnimationPlaying(basic.fallDown->name));
}

TEST_F(SweepStun, WithoutALiftTheFighterIsNeverDown) {
    // Without the upward push the fighter does not leave the ground, so there is no landing to
    // knock it down.
    f.config()->knockDownOptions->sweep->predefinedPushForce = Vector2(0, 0);
    auto hit = PointsHit(1);
    hit->hitType = HitType::Sweep;
    p2->GetHit(hit, 0, {});
    for (int i = 0; i < 200 && p2->currentSubState == SubStates::Stunned; ++i) {
        f.Steps(1);
        EXPECT_NE(p2->currentState, PossibleStates::Down);
    }
}

}  // namespace
}  // namespace vorn
