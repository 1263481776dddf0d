/*
 * Checks what a hit does to the fighter that takes it and to the one that lands it: damage, stun,
 * guard, knock-out, reaction clips, gauge and the pause after contact. Most tests prepare the
 * config and player 2, pass a ready-made hit straight to GetHit, GetHitBlocking or GetHitParry,
 * and read the result from the fighter. Effects that end later are timed by running passes or
 * steps until a condition holds. The jab tests at the end go the whole way instead, from casting a
 * move to contact between the fighters. Fighter state carries over from one hit to the next, so
 * loops over cases reset the counters and flags they depend on.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "HitFixture.h"
#include "fighter/CameraScript.h"
#include "platform/object/World.h"
#include "platform/render/Renderer.h"
#include "platform/time/Time.h"
#include "support/ManagerState.h"

namespace vorn {
namespace {

using platform::Time;
using testing::HitFixture;

using Hits = HitFixture;

// Each earlier hit of the combo takes another 10 off the base 100, giving 100, 90, 80. With a
// minimum of 85 the third hit is raised from 80 to 85.
TEST_F(Hits, ComboDamageDeterioratesDownToTheMinimum) {
    struct Case {
        float minDamage;
        std::vector<float> expected;
    };
    const Case cases[] = {{0, {100, 90, 80}}, {85, {100, 90, 85}}};
    f.config()->comboOptions->damageDeterioration = Sensitivity::Small;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.minDamage);
        f.config()->comboOptions->minDamage = c.minDamage;
        // The scaling depends on the hits already counted, so without this reset the second case
        // would start partly deteriorated. Life is refilled to make the sum of the three hits
        // checkable: 730 is left, then 725.
        p2->comboHits = 0;
        p2->myInfo->currentLifePoints = 1000;
        auto hit = PointsHit(100);
        hit->damageScaling = true;
        std::vector<float> dealt;
        for (int i = 0; i < 3; ++i) {
            p2->GetHit(hit, 0, {});
            dealt.push_back(p2->comboHitDamage);
        }
        EXPECT_EQ(dealt, c.expected);
        EXPECT_FLOAT_EQ(p2->myInfo->currentLifePoints, 1000 - c.expected[0] - c.expected[1] - c.expected[2]);
    }
}

// An increase of 50 is a percentage: 100 becomes 150. The counter applies because the struck
// fighter is itself in the start-up frames of a move, which the test sets directly instead of
// stepping the move there.
TEST_F(Hits, CounterHitInStartUpFramesScalesDamageAndEndsTheMove) {
    auto& counter = *f.config()->counterHitOptions;
    counter.startUpFrames = true;
    counter.damageIncrease = 50;
    ASSERT_FALSE(p2->MoveSet()->moves.empty());
    p2->currentMove = p2->MoveSet()->InstantiateMove(p2->MoveSet()->moves.front());
    p2->currentMove->currentFrameData = CurrentFrameData::StartupFrames;
    p2->GetHit(PointsHit(100), 0, {});
    EXPECT_FLOAT_EQ(p2->comboHitDamage, 150);
    EXPECT_FALSE(p2->currentMove);
    ASSERT_EQ(AlertCount(language().counterHit), 1);
    // The alert belongs to the opponent of the fighter that was struck, not to the struck fighter.
    for (const auto& a : alerts) {
        if (a.text == language().counterHit) {
            EXPECT_EQ(a.character, p2->opInfo);
        }
    }
}

TEST_F(Hits, ArmourAbsorbsItsHitsThenGivesWay) {
    ASSERT_FALSE(p2->MoveSet()->moves.empty());
    p2->currentMove = p2->MoveSet()->InstantiateMove(p2->MoveSet()->moves.front());
    auto& armour = *p2->currentMove->armorOptions;
    // Armour takes two hits and absorbs 100 percent of their damage. Frame 3 lies inside the
    // active range of 0 to 1000, so it applies.
    armour.hitAbsorption = 2;
    armour.damageAbsorption = 100;
    armour.activeFramesBegin = 0;
    armour.activeFramesEnds = 1000;
    p2->currentMove->currentFrame = 3;
    const float life = p2->myInfo->currentLifePoints;
    for (int i = 0; i < 2; ++i) {
        p2->GetHit(PointsHit(50), 0, {});
        EXPECT_FLOAT_EQ(p2->myInfo->currentLifePoints, life);
        EXPECT_TRUE(p2->currentMove);
        EXPECT_NE(p2->currentSubState, SubStates::Stunned);
    }
    // With both absorptions used up, the third hit deals its full 50, ends the move and stuns.
    p2->GetHit(PointsHit(50), 0, {});
    EXPECT_FLOAT_EQ(p2->myInfo->currentLifePoints, life - 50);
    EXPECT_FALSE(p2->currentMove);
    EXPECT_EQ(p2->currentSubState, SubStates::Stunned);
}

TEST_F(Hits, DoesntKillLeavesOneLifePoint) {
    p2->myInfo->currentLifePoints = 10;
    auto hit = PointsHit(50);
    // 10 - 50 would be below zero; the flag holds life at 1, which also keeps the fighter from
    // being marked dead.
    hit->doesntKill = true;
    p2->GetHit(hit, 0, {});
    EXPECT_FLOAT_EQ(p2->myInfo->currentLifePoints, 1);
    EXPECT_FALSE(p2->isDead);
}

TEST_F(Hits, StunInFramesIsAtLeastOneFrame) {
    struct Case {
        HitStunType type;
        float value;
        int frameAdvantage, remaining;
        float expected;
    };
    // Frame values lose their fraction and are then raised to at least 1: 0.4 gives 1 and 12.7
    // gives 12. A frame advantage is added to the frames the attacker has left: 4 + 6 = 10, while
    // -9 + 3 = -6 becomes 1. A value in seconds is used as it is.
    const Case cases[] = {
        {HitStunType::Frames, 0.4f, 0, 0, 1.0f / 60},
        {HitStunType::Frames, 12.7f, 0, 0, 12.0f / 60},
        {HitStunType::FrameAdvantage, 0, 4, 6, 10.0f / 60},
        {HitStunType::FrameAdvantage, 0, -9, 3, 1.0f / 60},
        {HitStunType::Seconds, 0.25f, 0, 0, 0.25f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        p2->comboHits = 0;
        auto hit = PointsHit(1);
        hit->hitStunType = c.type;
        hit->hitStunOnHit = c.value;
        hit->frameAdvantageOnHit = c.frameAdvantage;
        // The second argument carries the attacker's remaining frames, which matter here for the
        // FrameAdvantage cases.
        p2->GetHit(hit, c.remaining, {});
        EXPECT_FLOAT_EQ(p2->stunTime, c.expected);
        EXPECT_EQ(p2->currentSubState, SubStates::Stunned);
    }
}

// Blocking costs 20 where a plain hit costs 5. From 100 life the block holds and leaves 80; from
// 20 life it would reach zero, so the fighter is stunned as by a normal hit.
TEST_F(Hits, ABlockThatWouldKillIsTakenAsAHit) {
    auto hit = PointsHit(5);
    hit->damageOnBlock = 20;
    p2->myInfo->currentLifePoints = 100;
    p2->GetHitBlocking(hit, 0, {});
    EXPECT_TRUE(p2->blockStunned);
    EXPECT_EQ(p2->currentSubState, SubStates::Blocking);
    EXPECT_FLOAT_EQ(p2->myInfo->currentLifePoints, 80);

    // The first block left this flag set; clearing it lets the second hit be judged afresh.
    p2->blockStunned = false;
    p2->myInfo->currentLifePoints = 20;
    p2->GetHitBlocking(hit, 0, {});
    EXPECT_EQ(p2->currentSubState, SubStates::Stunned);
    EXPECT_FLOAT_EQ(p2->myInfo->currentLifePoints, 15);  // the hit's damage, not the block's
}

TEST_F(Hits, TrainingRoomRefillsLifeAtOnceWithoutAKnockOut) {
    ManagerState::gameMode() = GameMode::TrainingRoom;
    // 30 - 50 would knock the fighter out in a normal match. With Refill, life is already back at
    // its maximum when GetHit returns, and no knock-out alert is raised.
    f.config()->trainingModeOptions->p2Life = LifeBarTrainingMode::Refill;
    p2->myInfo->currentLifePoints = 30;
    p2->GetHit(PointsHit(50), 0, {});
    EXPECT_FLOAT_EQ(p2->myInfo->currentLifePoints, static_cast<float>(p2->myInfo->lifePoints));
    EXPECT_FALSE(p2->isDead);
    EXPECT_EQ(AlertCount(language().ko), 0);
}

TEST_F(Hits, KnockOutLocksTheFightAndEndsTheRound) {
    // With movement after the round not allowed, the knock-out locks movements as well as inputs.
    f.config()->roundOptions->allowMovementEnd = false;
    int roundEnds = 0;
    // The handler captures a local by reference, so it must not be called after this test body has
    // returned.
    Vorn::OnRoundEnds().Add([&](Ref<CharacterInfo>, Ref<CharacterInfo>) { ++roundEnds; });
    p2->myInfo->currentLifePoints = 10;
    p2->GetHit(PointsHit(50), 0, {});
    EXPECT_TRUE(p2->isDead);
    // A stun this long keeps the loser down until the round is over, instead of letting it
    // recover.
    EXPECT_FLOAT_EQ(p2->stunTime, 99999);
    EXPECT_TRUE(f.config()->lockMovements);
    EXPECT_TRUE(f.config()->lockInputs);
    EXPECT_EQ(AlertCount(language().ko), 1);
    // The round end is delayed, not raised inside GetHit; the exact count catches a delay that
    // gets shorter as well as one that gets longer.
    EXPECT_EQ(PassesUntil([&] { return roundEnds > 0; }), 90);
    EXPECT_EQ(p1->roundsWon, 1);
}

TEST_F(Hits, KnockOutInSlowMotion) {
    auto& round = *f.config()->roundOptions;
    round.slowMotionKO = true;
    round.slowMoTimer = 3;
    round.slowMoSpeed = 0.2f;
    int roundEnds = 0;
    Vorn::OnRoundEnds().Add([&](Ref<CharacterInfo>, Ref<CharacterInfo>) { ++roundEnds; });
    p2->myInfo->currentLifePoints = 10;
    p2->GetHit(PointsHit(50), 0, {});
    EXPECT_FLOAT_EQ(Time::timeScale(), f.config()->gameSpeed * 0.2f);
    // The slow motion lasts 3 × 0.2 = 0.6 s of scaled time, which is 36 passes at 60 to the
    // second.
    EXPECT_EQ(PassesUntil([&] { return Time::timeScale() == f.config()->gameSpeed; }), 36);
    // This count starts when normal speed is back, so the round ends 156 passes after the hit.
    EXPECT_EQ(PassesUntil([&] { return roundEnds > 0; }), 120);
}

TEST_F(Hits, ParryStunIsAFractionalPercentageOfTheBlockStun) {
    auto& block = *f.config()->blockOptions;
    block.parryStunType = ParryStunType::BlockStunPercentage;
    struct Case {
        int percent;
        float expectedFrames;
    };
    // The hit has a block stun of 20 frames: 50 percent gives 10 and 150 percent gives 30. One
    // percent gives 0.2, which is raised to a whole frame. Dividing the percentage as an integer
    // would turn 50 into 0.
    for (const Case c : {Case{50, 10}, Case{150, 30}, Case{1, 1}}) {
        SCOPED_TRACE(c.percent);
        block.parryStunFrames = c.percent;
        auto hit = PointsHit(0, 20);
        p2->GetHitParry(hit, 0, {});
        EXPECT_FLOAT_EQ(p2->stunTime, c.expectedFrames / 60);
        EXPECT_EQ(p2->currentSubState, SubStates::Blocking);
    }
    // One alert for each of the three parries.
    EXPECT_EQ(AlertCount(language().parry), 3);
}

TEST_F(Hits, MissingReactionClipsNameTheCharacter) {
    auto& basic = *p2->MoveSet()->basicMoves;
    // Emptying the clip provokes the message. The text must hold the character's name, so that
    // whoever sets up the character can tell which one lacks the clip.
    basic.getHitSweep->clip1 = {};
    auto hit = PointsHit(1);
    hit->hitType = HitType::Sweep;
    p2->GetHit(hit, 0, {});
    EXPECT_EQ(log.Count("(" + p2->myInfo->characterName +
                        ") Sweep [Knockdown] animation not found! Make sure you have it set on Character -> Basic "
                        "Moves -> Hit Reactions"),
              1u);
}

// A stun that deteriorates below zero ends at the next stun step instead of staying stuck.
TEST_F(Hits, ADeterioratedStunEndsAtTheNextStep) {
    f.config()->comboOptions->hitStunDeterioration = Sensitivity::High;
    // No freeze time keeps the pause as short as it can be, so the stun step follows right after
    // it.
    f.config()->hitOptions->weakHit->freezingTime = 0;
    auto hit = PointsHit(1, 1);
    p2->GetHit(hit, 0, {});
    // Deterioration builds on earlier hits, so it takes a second hit to bring a one-frame stun to
    // zero or below.
    p2->GetHit(hit, 0, {});
    EXPECT_LE(p2->stunTime, 0);
    EXPECT_EQ(p2->currentSubState, SubStates::Stunned);
    f.Steps(1);  // the hit freeze ends with this step's delayed actions
    EXPECT_EQ(p2->currentSubState, SubStates::Stunned);
    f.Steps(1);
    EXPECT_EQ(p2->currentSubState, SubStates::Resting);
    // Leaving the stun also closes the combo, so the next hit counts as a first one.
    EXPECT_EQ(p2->comboHits, 0);
}

// After the round is decided a hit still reports the round as over, but the living fighter is not marked dead.
TEST_F(Hits, AHitAfterTheKnockOutDoesNotKillTheWinner) {
    p2->myInfo->currentLifePoints = 10;
    p2->GetHit(PointsHit(50), 0, {});
    ASSERT_TRUE(p2->isDead);
    const float life = p1->myInfo->currentLifePoints;
    // True means that the round is decided, not that this fighter lost its last points; its life
    // stays as it was.
    EXPECT_TRUE(p1->ApplyDamage(30));
    p1->GetHit(PointsHit(30), 0, {});
    EXPECT_FALSE(p1->isDead);
    EXPECT_FLOAT_EQ(p1->myInfo->currentLifePoints, life);
    // The winner gets an ordinary short stun, not the 99999 given to a knocked-out fighter.
    EXPECT_LT(p1->stunTime, 1);
}

TEST_F(Hits, GuardStancesByHitType) {
    auto& block = *f.config()->blockOptions;
    block.blockType = BlockType::HoldBack;
    block.allowAirBlock = false;
    struct Case {
        PossibleStates state;
        HitType type;
        bool blocks;
    };
    // Standing guards against mid, overhead and knock-back hits but not low ones; crouching guards
    // against low hits and sweeps but not overheads.
    const Case cases[] = {
        {PossibleStates::Stand, HitType::Mid, true},       {PossibleStates::Stand, HitType::Low, false},
        {PossibleStates::Crouch, HitType::Low, true},      {PossibleStates::Crouch, HitType::Overhead, false},
        {PossibleStates::Stand, HitType::Overhead, true},  {PossibleStates::Crouch, HitType::Sweep, true},
        {PossibleStates::Stand, HitType::KnockBack, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        p2->currentState = c.state;
        EXPECT_EQ(p2->TestBlockStances(c.type), c.blocks);
        EXPECT_FALSE(p2->TestParryStances(c.type));  // parryType None
    }
    // Mid was blocked while standing in the first case, so a false result here comes from the
    // block type alone.
    block.blockType = BlockType::None;
    p2->currentState = PossibleStates::Stand;
    EXPECT_FALSE(p2->TestBlockStances(HitType::Mid));
}

// A standing guard struck on a leg plays, names and times its low clip, whatever reaction came before; without a
// low clip the high one stands in.
TEST_F(Hits, AStandingGuardStruckOnALegPlaysTheLowClip) {
    auto& basic = *p2->MoveSet()->basicMoves;
    auto& moveSet = *p2->MoveSet();
    // Pointers to members let the same body run for block and parry: low is the clip entry
    // expected first, high the one that stands in for it.
    struct Case {
        const char* guard;
        Ref<BasicMoveInfo> BasicMoves::*low;
        Ref<BasicMoveInfo> BasicMoves::*high;
        bool withLowClip;
    };
    const Case cases[] = {
        {"block", &BasicMoves::blockingLowHit, &BasicMoves::blockingHighHit, true},
        {"parry", &BasicMoves::parryLow, &BasicMoves::parryHigh, true},
        {"block", &BasicMoves::blockingLowHit, &BasicMoves::blockingHighHit, false},
        {"parry", &BasicMoves::parryLow, &BasicMoves::parryHigh, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.guard) + (c.withLowClip ? " with" : " without") + " a low clip");
        // The basic moves are shared by all cases, so an emptied clip is kept here and put back at
        // the end of the loop body.
        const auto lowClip = (basic.*c.low)->clip1;
        if (!c.withLowClip) (basic.*c.low)->clip1 = {};
        // Clears the box struck in the previous case, so the stroke box checked below comes from
        // this collision.
        p2->myHitBoxesScript->ResetHit();
        p2->currentState = PossibleStates::Stand;
        p2->currentHitAnimation = basic.getHitHigh->name;  // the previous reaction
        // A small striking box on the left calf, and on nothing else.
        auto strike = New<HurtBox>();
        // The box is tiny and centred on the calf so that it does not overlap a neighbouring body
        // part, which could select another reaction.
        strike->radius = 0.01f;
        strike->position = p2->myHitBoxesScript->GetPosition(BodyPart::leftCalf);
        const std::array<Ref<HurtBox>, 1> strikes{strike};
        const auto contacts = p2->myHitBoxesScript->TestCollision(strikes, HitConfirmType::Hit);
        ASSERT_FALSE(contacts.empty());
        auto hit = PointsHit(0, 20);
        if (std::string(c.guard) == "block") {
            p2->GetHitBlocking(hit, 0, contacts);
        } else {
            p2->GetHitParry(hit, 0, contacts);
        }
        ASSERT_EQ(p2->myHitBoxesScript->GetStrokeHitBox()->bodyPart, BodyPart::leftCalf);
        // Without a low clip the expected name, playing state and speed all belong to the high
        // reaction, so the three must be switched together.
        const auto& expected = c.withLowClip ? basic.*c.low : basic.*c.high;
        EXPECT_EQ(p2->currentHitAnimation, expected->name);
        EXPECT_TRUE(moveSet.IsAnimationPlaying(expected->name));
        // Guards the division below.
        ASSERT_GT(p2->stunTime, 0);
        // The clip is stretched or squeezed to fill the stun. With 20 frames of stun, a third of a
        // second, a clip of one second would play at speed 3.
        EXPECT_FLOAT_EQ(moveSet.GetAnimationSpeed(expected->name),
                        moveSet.GetAnimationLength(expected->name) / p2->stunTime);
        (basic.*c.low)->clip1 = lowClip;
        // Ends the guard stun by hand so that the next case starts from a resting fighter.
        p2->blockStunned = false;
        p2->currentSubState = SubStates::Resting;
    }
    // The fallback must find the high clip, so no message about a missing one may have been
    // logged.
    EXPECT_EQ(log.Count("Blocking High Hit animation not found! Make sure you have it set on Character -> Basic Moves "
                        "-> Blocking Animations"),
              0u);
}

TEST_F(Hits, StruckBoxesStaySpacedByTheHitsSpacing) {
    f.config()->hitOptions->weakHit->freezingTime = 0.5f;
    f.config()->hitOptions->weakHit->autoHitStop = true;
    struct Case {
        Sensitivity spacing;
        int passes;
    };
    // The freeze of 0.5 s takes 30 passes, and the spacing adds to it: 0 for None, 3 for Small, 9
    // for Medium and 21 for High.
    for (const Case c : {Case{Sensitivity::None, 30}, Case{Sensitivity::Small, 33}, Case{Sensitivity::Medium, 39},
                         Case{Sensitivity::High, 51}}) {
        SCOPED_TRACE(static_cast<int>(c.spacing));
        auto hit = PointsHit(0);
        hit->spaceBetweenHits = c.spacing;
        p2->GetHit(hit, 0, {});
        EXPECT_TRUE(p2->myHitBoxesScript->isHit);
        // Waiting for the flag to clear also readies the fighter for the next case.
        EXPECT_EQ(PassesUntil([&] { return !p2->myHitBoxesScript->isHit; }), c.passes);
    }
}

TEST_F(Hits, TheHitFreezeEndsUnlessACinematicHoldsIt) {
    f.config()->hitOptions->weakHit->freezingTime = 0.1f;
    p2->GetHit(PointsHit(0), 0, {});
    EXPECT_TRUE(p2->Physics()->freeze);
    // While a cinematic holds the freeze, a direct call to EndHitPause must leave the physics
    // frozen.
    p2->cameraScript->cinematicFreeze = true;
    p2->EndHitPause();
    EXPECT_TRUE(p2->Physics()->freeze);
    p2->cameraScript->cinematicFreeze = false;
    // That early call did not use up the scheduled end: 0.1 s after the hit, six passes, the
    // freeze is lifted.
    EXPECT_EQ(PassesUntil([&] { return !p2->Physics()->freeze; }), 6);
}

TEST_F(Hits, GaugeGuards) {
    auto& info = *p1->myInfo;
    info.maxGaugePoints = 200;
    f.config()->gameGUI->hasGauge = true;
    info.currentGaugePoints = 0;
    // The amount is a percentage of the maximum: 25 of 200 is 50 points. Adding 500 stops at 200,
    // and removing 300 stops at 0.
    p1->AddGauge(25);
    EXPECT_FLOAT_EQ(info.currentGaugePoints, 50);
    p1->AddGauge(500);
    EXPECT_FLOAT_EQ(info.currentGaugePoints, 200);
    p1->RemoveGauge(300);
    EXPECT_FLOAT_EQ(info.currentGaugePoints, 0);

    // Three conditions block a gain in turn: draining, a decided round with inhibitGaugeGain, and
    // a match without a gauge. Each is undone before the next where it would hide it, so that each
    // check depends on one cause.
    p1->inhibitGainWhileDraining = true;
    p1->AddGauge(10);
    EXPECT_FLOAT_EQ(info.currentGaugePoints, 0);
    p1->inhibitGainWhileDraining = false;
    // The dead fighter here is the opponent; the one gaining the gauge is alive.
    p2->isDead = true;
    f.config()->roundOptions->inhibitGaugeGain = true;
    p1->AddGauge(10);
    EXPECT_FLOAT_EQ(info.currentGaugePoints, 0);
    p2->isDead = false;
    f.config()->gameGUI->hasGauge = false;
    p1->AddGauge(10);
    EXPECT_FLOAT_EQ(info.currentGaugePoints, 0);
}

// Each hit of a juggle lifts less, down to the minimum push; a launcher takes the air path, a lifting mid hit the
// ground path with its plain reaction.
TEST_F(Hits, JugglesLiftLessWithEveryHit) {
    auto& combo = *f.config()->comboOptions;
    combo.airJuggleDeterioration = Sensitivity::High;
    combo.airJuggleDeteriorationType = AirJuggleDeteriorationType::ComboHits;
    combo.minPushForce = 0;
    auto hit = PointsHit(1);
    hit->hitType = HitType::Launcher;
    hit->pushForce = Vector2(0, 10);
    // Both resets drop the push left by the previous hit, so verticalForce shows the lift of this
    // hit alone and not a sum.
    hit->resetPreviousHorizontalPush = true;
    hit->resetPreviousVerticalPush = true;
    const auto& basic = *p2->MoveSet()->basicMoves;
    struct Case {
        float minPushForce, lift;
    };
    // The second hit falls from 10 to 7. The third would fall lower still, but the minimum of 8
    // raises it, so it ends up above the second.
    for (const Case c : {Case{0, 10}, Case{0, 7}, Case{8, 8}}) {
        combo.minPushForce = c.minPushForce;
        p2->GetHit(hit, 0, {});
        EXPECT_FLOAT_EQ(p2->Physics()->verticalForce, c.lift);
        EXPECT_EQ(p2->currentHitAnimation, basic.getHitAir->name);
    }
    EXPECT_EQ(p2->airJuggleHits, 3);

    // With both counters back at zero the mid hit lifts with the full 10, and the difference that
    // remains is the reaction: getHitHigh instead of getHitAir.
    p2->comboHits = 0;
    p2->airJuggleHits = 0;
    hit->hitType = HitType::Mid;
    p2->GetHit(hit, 0, {});
    EXPECT_EQ(p2->currentHitAnimation, basic.getHitHigh->name);
    EXPECT_FLOAT_EQ(p2->Physics()->verticalForce, 10);
}

// The flag goes to the fighter that landed the hit, so striking player 2 sets it on player 1. The
// later hit on player 1 neither sets it for player 2 nor raises a second alert.
TEST_F(Hits, TheFirstHitOfTheRoundIsAnnouncedOnce) {
    p2->GetHit(PointsHit(1), 0, {});
    p2->GetHit(PointsHit(1), 0, {});
    p1->GetHit(PointsHit(1), 0, {});
    EXPECT_TRUE(p1->firstHit);
    EXPECT_FALSE(p2->firstHit);
    EXPECT_EQ(AlertCount(language().firstHit), 1);
}


// A counter-move link for a specific move takes the hit when its filter names the fighter's own current move, which
// is a copy of that move.
TEST_F(Hits, ASpecificMoveCounterLinkMatchesTheMoveByName) {
    const auto& moves = p2->MoveSet()->moves;
    ASSERT_GE(moves.size(), 2u);
    // The names must differ, since the link is matched by name and the second case relies on a
    // mismatch.
    ASSERT_NE(moves[0]->name, moves[1]->name);
    struct Case {
        Ref<MoveInfo> filter;
        bool takesHit;
    };
    for (const Case& c : {Case{moves[0], true}, Case{moves[1], false}}) {
        SCOPED_TRACE(c.filter->name);
        // Clears the combo, stun and move left by the last case.
        p2->ResetData(true);
        // The current move is a copy while the filter is the original, so comparing the two by
        // pointer would fail even in the matching case.
        p2->currentMove = p2->MoveSet()->InstantiateMove(moves[0]);
        p2->currentMove->currentFrame = 2;
        auto link = New<FrameLink>();
        link->linkType = LinkType::CounterMove;
        link->counterMoveType = CounterMoveType::SpecificMove;
        link->counterMoveFilter = c.filter;
        // Frame 2, set above, lies inside this range, so the link is active in both cases and the
        // filter alone decides.
        link->activeFramesBegins = 0;
        link->activeFramesEnds = 100;
        p2->currentMove->frameLinks.push_back(link);
        const float life = p2->myInfo->currentLifePoints;
        p2->GetHit(PointsHit(10), 0, {});
        // A match marks the link as cancelable and leaves both life and the running move
        // untouched. A mismatch is an ordinary hit: life drops and the move ends.
        EXPECT_EQ(link->counterCancelable, c.takesHit);
        EXPECT_EQ(p2->myInfo->currentLifePoints == life, c.takesHit);
        EXPECT_EQ(static_cast<bool>(p2->currentMove), c.takesHit);
    }
}

// A move copy whose hit a defender still holds as its current hit, or whose projectile record a projectile in flight
// still reads, is not refilled for the next cast.
TEST_F(Hits, AMoveCopyStaysOutOfReuseWhileItsHitOrProjectileIsHeld) {
    auto* moveSet = p2->MoveSet();
    auto find = [&](const std::string& name) {
        for (const auto& move : moveSet->moves)
            if (move->moveName == name) return move;
        return Ref<MoveInfo>();
    };
    const auto jab = find("Jab");
    const auto boltThrow = find("Bolt Throw");
    ASSERT_TRUE(jab && !jab->hits.empty() && boltThrow && !boltThrow->projectiles.empty());
    for (const bool byAHit : {true, false}) {
        SCOPED_TRACE(byAHit);
        const auto& asset = byAHit ? jab : boltThrow;
        auto cast = moveSet->InstantiateMove(asset);
        Ref<Projectile> inFlight;
        if (byAHit) {
            // The defender keeps the hit as its currentHit, and that reference outlives the cast.
            p1->GetHit(cast->hits.front(), 0, {});
        } else {
            inFlight = cast->projectiles.front();
        }
        // Kept for its address alone. After the next line the test no longer owns the copy, so
        // this pointer must not be used to read it.
        const MoveInfo* held = cast.get();
        cast = nullptr;
        // Holding the new copies makes each further request find another one, so a wrongly
        // released copy would have more than one chance to turn up.
        std::vector<Ref<MoveInfo>> later;
        for (int i = 0; i < 3; ++i) later.push_back(moveSet->InstantiateMove(asset));
        for (const auto& copy : later) EXPECT_NE(copy.get(), held);
        // Lets go of the hit so that it does not keep the first case's copy in use during the
        // second.
        p1->currentHit = nullptr;
    }
}

// The parry highlight colours and restores the renderers the fighter had at its first step, each to its own
// colours, with an inactive renderer of the model before an active one.
TEST(ParryHighlight, RestoresEachRendererOfTheFirstStepToItsOwnColours) {
    // A fixture of its own, because the renderers have to be added before the fighter takes its
    // first step, when it records them.
    testing::FighterFixture f;
    f.WithoutIntros();
    f.config()->blockOptions->highlightWhenParry = true;
    f.config()->blockOptions->parryColor = Color::magenta;
    f.Launch();
    f.StartFighters();
    auto* fighter = f.p2().Get();
    ASSERT_TRUE(fighter && fighter->character);
    auto addRenderer = [&](const char* name, const Color& color, bool active) {
        auto child = platform::World::CreateGameObject(name, fighter->character);
        auto renderer = child->AddComponent<platform::Renderer>();
        renderer->material.color = color;
        child->SetActive(active);
        return renderer;
    };
    // The inactive part is created ahead of the active one. If recording skipped it but restoring
    // did not, the colours would shift by one and the shown part would end with the wrong one.
    auto hidden = addRenderer("Hidden Part", Color::green, false);
    auto shown = addRenderer("Shown Part", Color::blue, true);
    f.h.loop().Frame();  // the fighter's first step records its renderers

    auto hit = New<Hit>();
    hit->hitStunType = HitStunType::Frames;
    hit->hitStunOnBlock = 10;
    fighter->GetHitParry(hit, 0, {});
    ASSERT_TRUE(fighter->isHighlighted);
    EXPECT_EQ(shown->material.color, Color::magenta);
    // Running the delayed actions alone is enough to end the highlight; the limit of 60 keeps a
    // highlight that stays on from hanging the test.
    for (int i = 0; i < 60 && fighter->isHighlighted; ++i) Vorn::RunSynchronizedDelayedActions();
    ASSERT_FALSE(fighter->isHighlighted);
    EXPECT_EQ(shown->material.color, Color::blue);
    // The parts were created without setting a shader, so the restore must leave none behind,
    // besides giving back the colour.
    EXPECT_EQ(shown->material.shader, nullptr);
    EXPECT_EQ(hidden->material.color, Color::green);
    EXPECT_EQ(hidden->material.shader, nullptr);
}

// Player 1's shipped jab, cast in code, landing on player 2 through the fighters' steps.
class JabHits : public HitFixture {
protected:
    void Configure(GlobalInfo& config) override {
        config.roundOptions->p1XPosition = -0.7f;  // close enough for the jab to reach
        config.roundOptions->p2XPosition = 0.7f;
    }
    void SetUp() override {
        // The base set-up must come first, since it provides the fighters and the config used
        // below. Both locks are then lifted so that the steps can play out the move.
        HitFixture::SetUp();
        f.config()->lockInputs = false;
        f.config()->lockMovements = false;
        for (const auto& move : p1->MoveSet()->moves)
            if (move->moveName == "Jab") jab = move;
        ASSERT_TRUE(jab);
    }
    // Casts the jab (with `adjust` applied to the cast copy) and steps until it lands; false when it does not.
    bool JabLands(const std::function<void(MoveInfo&)>& adjust = {}) {
        // CastMove makes a copy of the jab the current move, so a change made by adjust does not
        // reach the shared move.
        p1->CastMove(jab, true);
        if (adjust) adjust(*p1->currentMove);
        // The loop stops at the first counted hit, so player 2 must enter with comboHits at 0; a
        // leftover count would skip the steps and could pass for a landed jab.
        for (int i = 0; i < 30 && p2->comboHits == 0; ++i) f.Steps(1);
        return p2->comboHits == 1;
    }
    Ref<MoveInfo> jab;
};

// The attacker freezes with the defender it froze, for the same time.
TEST_F(JabHits, TheAttackerPausesWithTheFrozenDefender) {
    f.config()->hitOptions->weakHit->freezingTime = 0.1f;
    ASSERT_TRUE(JabLands());
    EXPECT_TRUE(p2->Physics()->freeze);
    EXPECT_TRUE(p1->Physics()->freeze);
    int steps = 0;
    // Both fighters are compared before every step, so one thawing early fails at that step, whose
    // number is printed.
    for (; steps < 60 && (p1->Physics()->freeze || p2->Physics()->freeze); ++steps) {
        EXPECT_EQ(p1->Physics()->freeze, p2->Physics()->freeze) << steps;
        f.Steps(1);
    }
    EXPECT_EQ(steps, 5);  // 6 passes, the first in the hit's own step
}

// A hit on an opponent near a stage edge pushes the grounded attacker away from it.
TEST_F(JabHits, ACorneredOpponentPushesTheAttackerBack) {
    const float right = f.config()->selectedStage->rightBoundary;
    struct Case {
        float p2X;
        bool pushed;
    };
    // In the first case player 2 stands at 0.7, away from the edge, and the attacker gets no push;
    // in the second it stands 1 unit from the right boundary.
    for (const Case c : {Case{0.7f, false}, Case{right - 1, true}}) {
        SCOPED_TRACE(c.p2X);
        f.Steps(30);  // recovered from the last case
        // Clears what the previous case left, so the force read after the jab comes from this hit.
        for (auto* fighter : {p1, p2}) fighter->Physics()->ResetForces(true, true);
        // Keeps the distance of 1.4 given by the configured start positions, from which the jab
        // reaches.
        p1->transform().SetPosition(Vector3(c.p2X - 1.4f, 0, 0));
        p2->transform().SetPosition(Vector3(c.p2X, 0, 0));
        ASSERT_EQ(p2->comboHits, 0);
        ASSERT_TRUE(JabLands([](MoveInfo& move) {
            for (const auto& hit : move.hits) hit->pushForce = Vector2(5, 0);
        }));
        const float force = p1->Physics()->horizontalForce;
        if (c.pushed) {
            // The size is the hit's own push of 5, and the sign comes from mirror. Player 1 stands
            // to the left of its opponent, so the result is -5.
            EXPECT_FLOAT_EQ(force, 5 * static_cast<float>(p1->mirror));
            EXPECT_LT(force, 0);  // away from the opponent on its right
        } else {
            EXPECT_EQ(force, 0);
        }
    }
}

}  // namespace
}  // namespace vorn
