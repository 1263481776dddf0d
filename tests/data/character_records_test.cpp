/*
 * Checks the character records in four stages: the numbers their enumerations are stored under,
 * the values a fresh record starts with, what a clone copies or shares, and how a JSON file turns
 * into a CharacterInfo. Defaults are compared in ExpectAll tables of name, actual value and
 * expected value, and nested records are then followed through their Refs. The copy tests fill a
 * character, write to the copy and read the source again, which shows what objects the two have in
 * common. The loading tests write files into a temporary directory, load them through Resources
 * and look at both the record and the issues gathered in the report.
 */
#include <gtest/gtest.h>

#include <set>

#include "ExpectTable.h"
#include "LoadingTest.h"
#include "data/Loading.h"
#include "TempDir.h"
#include "data/AnimationData.h"
#include "data/CharacterInfo.h"
#include "data/MoveInfo.h"
#include "platform/object/Template.h"
#include "platform/resources/Resources.h"

namespace vorn {
namespace {

using platform::CapturedLog;
using platform::LoadReport;
using platform::LogLevel;
using platform::Resources;
using testing::ExpectAll;

// Turns an enumerator into a double so that it can stand in the same ExpectAll table as plain
// numbers and booleans. The step through int makes the stored number the thing compared:
// N(CombatStance::Stance5) is 4.
template <class E>
double N(E e) {
    return static_cast<int>(e);
}

// The basic moves of a BasicMoves record, in stored order.
std::vector<Ref<BasicMoveInfo>> AllBasicMoves(const BasicMoves& moves) {
    std::vector<Ref<BasicMoveInfo>> all;
    // ForEachField hands this visitor one member pointer per registered field, with or without
    // flags, so the parameter has to accept a member of whatever type. The if constexpr drops the
    // branch for the others: for a flag such as jumpEnabled the push_back would not even compile.
    auto collect = [&](const char*, auto BasicMoves::*member, platform::FieldFlags = platform::Stored) {
        if constexpr (std::is_same_v<std::remove_cvref_t<decltype(moves.*member)>, Ref<BasicMoveInfo>>)
            all.push_back(moves.*member);
    };
    // The result follows the order in which the fields are registered. Callers rely on that when
    // they compare two records index by index or take the front and back as the first and last
    // basic move.
    platform::ForEachField<BasicMoves>(collect);
    return all;
}

TEST(CharacterEnumerations, StoredNumbers) {
    // The expected numbers are written out rather than taken from the enumeration, because files
    // hold these values as plain numbers. Renumbering an enumerator would silently change what
    // existing data means.
    ExpectAll({
        {"Unknown", N(CharacterGender::Unknown), 0},
        {"Male", N(CharacterGender::Male), 1},
        {"Female", N(CharacterGender::Female), 2},
        {"Legacy", N(AnimationType::Legacy), 0},
        {"Mecanim", N(AnimationType::Mecanim), 1},
        {"VornEngine", N(AnimationFlow::VornEngine), 0},
        {"HostEngine", N(AnimationFlow::HostEngine), 1},
        {"Stance1", N(CombatStance::Stance1), 0},
        {"Stance5", N(CombatStance::Stance5), 4},
        {"Stance10", N(CombatStance::Stance10), 9},
    });
    using B = BasicMoveReference;
    // Lists every number from 0 to 49 once, so an enumerator that moved fails at its own entry
    // instead of passing because the total is still fifty.
    const std::pair<B, int> references[] = {
        {B::Idle, 0}, {B::MoveForward, 1}, {B::MoveBack, 2}, {B::Crouching, 3}, {B::TakeOff, 4},
        {B::JumpStraight, 5}, {B::JumpBack, 6}, {B::JumpForward, 7}, {B::FallStraight, 8}, {B::FallBack, 9},
        {B::FallForward, 10}, {B::Landing, 11}, {B::BlockingHighPose, 12}, {B::BlockingHighHit, 13},
        {B::BlockingLowHit, 14}, {B::BlockingCrouchingPose, 15}, {B::BlockingCrouchingHit, 16},
        {B::BlockingAirPose, 17}, {B::BlockingAirHit, 18}, {B::ParryHigh, 19}, {B::ParryLow, 20},
        {B::ParryCrouching, 21}, {B::ParryAir, 22}, {B::HitStandingHigh, 23}, {B::HitStandingLow, 24},
        {B::HitStandingCrouching, 25}, {B::HitAirJuggle, 26}, {B::HitKnockBack, 27},
        {B::HitStandingHighKnockdown, 28}, {B::HitStandingMidKnockdown, 29}, {B::HitSweep, 30},
        {B::HitCrumple, 31}, {B::StageGroundBounce, 32}, {B::StageStandingWallBounce, 33},
        {B::StageStandingWallBounceKnockdown, 34}, {B::StageAirWallBounce, 35}, {B::FallDownDefault, 36},
        {B::FallDownFromAirJuggle, 37}, {B::FallDownFromGroundBounce, 38}, {B::AirRecovery, 39},
        {B::StandUpDefault, 40}, {B::StandUpFromAirJuggle, 41}, {B::StandUpFromKnockBack, 42},
        {B::StandUpFromStandingHighHit, 43}, {B::StandUpFromStandingMidHit, 44}, {B::StandUpFromSweep, 45},
        {B::StandUpFromCrumple, 46}, {B::StandUpFromStandingWallBounce, 47}, {B::StandUpFromAirWallBounce, 48},
        {B::StandUpFromGroundBounce, 49},
    };
    for (auto [reference, number] : references) EXPECT_EQ(static_cast<int>(reference), number);
    // Tests the range check on both sides of its edge: 49 is the last defined reference and 50 the
    // first refused. The other two enumerations get one value beyond an end, 10 after Stance10 at
    // 9 and -1 below Unknown at 0.
    EXPECT_TRUE(EnumIsDefined(static_cast<B>(49)));
    EXPECT_FALSE(EnumIsDefined(static_cast<B>(50)));
    EXPECT_FALSE(EnumIsDefined(static_cast<CombatStance>(10)));
    EXPECT_FALSE(EnumIsDefined(static_cast<CharacterGender>(-1)));
}

TEST(CharacterDefaults, CharacterAndPhysicsAsTheirTablesGive) {
    CharacterInfo c;
    // Values such as 0.3 and 0.1 have no exact binary form, so the literal needs its f suffix to
    // equal a float field. A value such as 3.5 in the next table is exact and needs none.
    ExpectAll({
        {"lifePoints", c.lifePoints, 1000},
        {"maxGaugePoints", c.maxGaugePoints, 0},
        {"executionTiming", c.executionTiming, 0.3f},
        {"possibleAirMoves", c.possibleAirMoves, 1},
        {"blendingTime", c.blendingTime, 0.1f},
        {"animationType", N(c.animationType), N(AnimationType::Legacy)},
        {"animationFlow", N(c.animationFlow), N(AnimationFlow::VornEngine)},
        {"gender", N(c.gender), N(CharacterGender::Unknown)},
        {"applyRootMotion", c.applyRootMotion, false},
        {"currentCombatStance", N(c.currentCombatStance), N(CombatStance::Stance1)},
        {"currentLifePoints", c.currentLifePoints, 0},
        {"playerNum", c.playerNum, 0},
    });
    EXPECT_TRUE(c.alternativeCostumes.empty());
    EXPECT_TRUE(c.moves.empty());
    EXPECT_TRUE(c.aiInstructionsSet.empty());
    // Fatal checks, because both pointers are dereferenced below and a null one would crash the
    // test instead of failing it.
    ASSERT_TRUE(c.physics);
    ASSERT_TRUE(c.headLook);
    EXPECT_FALSE(c.characterPrefab);

    const PhysicsData& p = *c.physics;
    // Some of these defaults are written out again in the loading tests, which expect weight 175,
    // friction 30 and crouchDelay 2 where a file omits the field or gives a bad value. A changed
    // default has to be changed there too.
    ExpectAll({
        {"moveForwardSpeed", p.moveForwardSpeed, 4},
        {"moveBackSpeed", p.moveBackSpeed, 3.5},
        {"highMovingFriction", p.highMovingFriction, true},
        {"friction", p.friction, 30},
        {"canCrouch", p.canCrouch, true},
        {"crouchDelay", p.crouchDelay, 2},
        {"standingDelay", p.standingDelay, 2},
        {"canJump", p.canJump, true},
        {"jumpForce", p.jumpForce, 20},
        {"jumpDistance", p.jumpDistance, 8},
        {"cumulativeForce", p.cumulativeForce, true},
        {"multiJumps", p.multiJumps, 1},
        {"weight", p.weight, 175},
        {"jumpDelay", p.jumpDelay, 3},
        {"landingDelay", p.landingDelay, 7},
        {"groundCollisionMass", p.groundCollisionMass, 2},
    });

    const HeadLook& h = *c.headLook;
    ExpectAll({
        {"headLook.enabled", h.enabled, false},
        {"headLook.target", N(h.target), N(BodyPart::head)},
        {"headLook.effect", h.effect, 1},
        {"headLook.overrideAnimation", h.overrideAnimation, true},
        {"headLook.disableOnHit", h.disableOnHit, true},
    });
    // Segments and joints live in lists of HeadLook, so their defaults are read from records built
    // here on their own. They start at different body parts: a segment at the head, a joint at
    // none.
    BendingSegment s;
    NonAffectedJoints j;
    ExpectAll({
        {"segment.bodyPart", N(s.bodyPart), N(BodyPart::head)},
        {"segment.bendingMultiplier", s.bendingMultiplier, 0.7f},
        {"segment.maxAngleDifference", s.maxAngleDifference, 30},
        {"segment.maxBendingAngle", s.maxBendingAngle, 80},
        {"segment.responsiveness", s.responsiveness, 4},
        {"joint.bodyPart", N(j.bodyPart), N(BodyPart::none)},
        {"joint.effect", j.effect, 0},
    });

    // A fresh move set already holds a BasicMoves record, so code can reach into it, as the clone
    // test below does, without creating one first.
    MoveSetData set;
    EXPECT_EQ(set.combatStance, CombatStance::Stance1);
    EXPECT_TRUE(set.basicMoves);
    EXPECT_TRUE(set.attackMoves.empty());

    MecanimAnimationData m;
    LegacyAnimationData l;
    ExpectAll({
        {"mecanim.speed", m.speed, 1},
        {"mecanim.transitionDuration", m.transitionDuration, -1},
        {"mecanim.length", m.length, 1},
        {"mecanim.normalizedTime", m.normalizedTime, 1},
        {"mecanim.wrapMode", N(m.wrapMode), N(WrapMode::Default)},
        {"legacy.length", l.length, 0},
        {"legacy.normalizedSpeed", l.normalizedSpeed, 1},
    });
}

// Two fields that shared one BasicMoveInfo or one ParticleInfo would change together when either
// was edited. The sets collect raw addresses to rule this out: a shared object is inserted twice
// but counted once, which would leave the size at 49.
TEST(BasicMovesRecord, FreshHoldsFiftyDistinctBasicMovesWithTheirDefaults) {
    BasicMoves moves;
    auto all = AllBasicMoves(moves);
    // Asserted before the loop, since the checks on single moves would pass unnoticed on an empty
    // or shortened list.
    ASSERT_EQ(all.size(), 50u);
    std::set<const BasicMoveInfo*> distinct;
    std::set<const ParticleInfo*> effects;
    for (const auto& move : all) {
        ASSERT_TRUE(move);
        distinct.insert(move.get());
        EXPECT_TRUE(move->autoSpeed);
        EXPECT_EQ(move->animationSpeed, 1);
        EXPECT_EQ(move->restingClipInterval, 6);
        EXPECT_EQ(move->wrapMode, WrapMode::Default);
        EXPECT_TRUE(move->soundEffects.empty());
        ASSERT_TRUE(move->particleEffect);
        EXPECT_EQ(move->particleEffect->duration, 1);
        EXPECT_EQ(move->particleEffect->bodyPart, BodyPart::none);
        effects.insert(move->particleEffect.get());
    }
    EXPECT_EQ(distinct.size(), 50u);
    EXPECT_EQ(effects.size(), 50u);
    // Pins the ends of the registered order. They are also the ends of BasicMoveReference, where
    // Idle is 0 and StandUpFromGroundBounce is 49.
    EXPECT_EQ(all.front(), moves.idle);
    EXPECT_EQ(all.back(), moves.standUpFromGroundBounce);
    EXPECT_TRUE(moves.moveEnabled && moves.jumpEnabled && moves.crouchEnabled && moves.blockEnabled &&
                moves.parryEnabled);
}

// Three depths of copying meet here. The basic moves and their particle effects become new
// objects, attackMoves becomes a new list with the same pointers in it, and cinematicIntro stays
// the same asset. Values are moved off their defaults first, because a clone that merely built a
// fresh record would otherwise look right.
TEST(CharacterClone, MoveSetCopiesItsBasicMovesAndSharesItsMoveAssets) {
    MoveSetData source;
    source.combatStance = CombatStance::Stance3;
    source.cinematicIntro = New<MoveInfo>();
    source.attackMoves = {New<MoveInfo>(), nullptr, New<MoveInfo>()};
    source.basicMoves->getHitKnockBack->animationSpeed = 2;
    source.basicMoves->getHitKnockBack->soundEffects = {Resource<AudioClip>{"hurt.wav", nullptr}};
    source.basicMoves->idle->particleEffect->duration = 4;
    source.basicMoves->jumpEnabled = false;

    Ref<MoveSetData> copy = source.Clone();

    EXPECT_EQ(copy->combatStance, CombatStance::Stance3);
    EXPECT_EQ(copy->cinematicIntro, source.cinematicIntro);
    // Equality of the lists compares the Refs and not the contents of the moves, so it means the
    // very same MoveInfo objects in the same places.
    EXPECT_EQ(copy->attackMoves, source.attackMoves);  // same move assets, null entry kept
    EXPECT_NE(&copy->attackMoves, &source.attackMoves);
    ASSERT_NE(copy->basicMoves, source.basicMoves);
    EXPECT_FALSE(copy->basicMoves->jumpEnabled);
    auto from = AllBasicMoves(*source.basicMoves);
    auto to = AllBasicMoves(*copy->basicMoves);
    ASSERT_EQ(to.size(), 50u);
    // Both lists come from the same field order, so index i is the same move in source and copy.
    // The effects are compared as well, because a clone that stopped one level down would give new
    // moves that still share them.
    for (size_t i = 0; i < to.size(); ++i) {
        EXPECT_NE(to[i], from[i]) << i;
        EXPECT_NE(to[i]->particleEffect, from[i]->particleEffect) << i;
    }
    EXPECT_EQ(copy->basicMoves->getHitKnockBack->animationSpeed, 2);
    EXPECT_EQ(copy->basicMoves->getHitKnockBack->soundEffects, source.basicMoves->getHitKnockBack->soundEffects);
    EXPECT_EQ(copy->basicMoves->idle->particleEffect->duration, 4);

    // Writes to the copy last: the source must still show a duration of 4 and not 9, and three
    // attack moves and not four.
    copy->basicMoves->idle->particleEffect->duration = 9;
    copy->attackMoves.push_back(nullptr);
    EXPECT_EQ(source.basicMoves->idle->particleEffect->duration, 4);
    EXPECT_EQ(source.attackMoves.size(), 3u);
}

// The fields fall into two groups. bodyPart and maxBendingAngle are settings and carry over, while
// angleH, chainLength and origRotations are working state that a clone must drop. The source gets
// 12, 3 and one rotation so that the 0, 0 and empty list in the copy cannot be mere leftovers of
// an unset source.
TEST(CharacterClone, BendingSegmentKeepsItsSetUpAndStartsWithFreshEasingState) {
    BendingSegment source;
    source.bodyPart = BodyPart::upperTorso;
    source.maxBendingAngle = 45;
    source.angleH = 12;
    source.chainLength = 3;
    source.origRotations = {Quaternion::identity};
    auto copy = source.Clone();
    EXPECT_EQ(copy->bodyPart, BodyPart::upperTorso);
    EXPECT_EQ(copy->maxBendingAngle, 45);
    EXPECT_EQ(copy->angleH, 0);
    EXPECT_EQ(copy->chainLength, 0);
    EXPECT_TRUE(copy->origRotations.empty());
}

// Holds a filled character for the tests of CopyCharacterForMatch, with one entry in the lists
// they look into. gtest builds a new fixture for every test, so what one test writes to asset
// cannot reach the next.
class MatchCopy : public ::testing::Test {
protected:
    MatchCopy() {
        // Set by hand because this record does not come from a file. The tests expect name and
        // assetPath to survive the copy.
        asset.name = "Ryu";
        asset.assetPath = "characters/ryu.json";
        asset.characterName = "Ryu";
        asset.characterPrefab = {"models/ryu.model", New<platform::Template>()};
        asset.deathSound = {"sounds/ko.wav", nullptr};
        asset.alternativeCostumes = {New<AltCostume>()};
        asset.alternativeCostumes[0]->prefab = {"models/ryu-alt.model", New<platform::Template>()};
        asset.headLook->segments = {New<BendingSegment>()};
        auto set = New<MoveSetData>();
        set->attackMoves = {New<MoveInfo>()};
        asset.moves = {set};
        auto ai = New<AIInstructionsSet>();
        ai->aiInfo = New<AIInfo>();
        asset.aiInstructionsSet = {ai};
        // Run-time state from here on. Each value differs from the one a fresh record has, for
        // example Stance4 against Stance1, so a field carried into a copy by mistake is noticed.
        asset.currentLifePoints = 1000;
        asset.currentGaugePoints = 50;
        asset.currentCombatStance = CombatStance::Stance4;
        asset.playerNum = 2;
        asset.isAlt = true;
        asset.selectedCostume = 1;
    }
    CharacterInfo asset;
};

// Writes only to the copy and then reads the asset, which must still hold its earlier values, such
// as weight 175 after the copy was set to 90. A record shared by mistake would show the copy's
// value instead.
TEST_F(MatchCopy, EveryRecordIsTheCopysOwn) {
    auto copy = CopyCharacterForMatch(asset);
    ASSERT_NE(copy.get(), &asset);
    EXPECT_EQ(copy->characterName, "Ryu");

    copy->physics->weight = 90;
    copy->headLook->segments[0]->maxBendingAngle = 10;
    copy->headLook->enabled = true;
    copy->alternativeCostumes[0]->enableColorMask = true;
    copy->moves[0]->basicMoves->idle->animationSpeed = 3;
    // Empties the copy's own list. The MoveInfo inside is shared, but the asset's list keeps its
    // one entry.
    copy->moves[0]->attackMoves.clear();
    copy->aiInstructionsSet[0]->behavior = AIBehaviour::Aggressive;
    copy->lifePoints = 10;

    EXPECT_EQ(asset.physics->weight, 175);
    EXPECT_EQ(asset.headLook->segments[0]->maxBendingAngle, 80);
    EXPECT_FALSE(asset.headLook->enabled);
    EXPECT_FALSE(asset.alternativeCostumes[0]->enableColorMask);
    EXPECT_EQ(asset.moves[0]->basicMoves->idle->animationSpeed, 1);
    EXPECT_EQ(asset.moves[0]->attackMoves.size(), 1u);
    EXPECT_EQ(asset.aiInstructionsSet[0]->behavior, AIBehaviour::Any);
    EXPECT_EQ(asset.lifePoints, 1000);
}

// The counterpart of the test above: the records belong to the copy, yet the Refs in them to moves
// and AI definitions lead to the asset's own objects. Changing a move through a match copy would
// therefore change it for every other holder.
TEST_F(MatchCopy, SharesAssetsAndResourcesAndKeepsTheName) {
    auto copy = CopyCharacterForMatch(asset);
    EXPECT_EQ(copy->name, "Ryu");
    EXPECT_EQ(copy->assetPath, "characters/ryu.json");
    EXPECT_EQ(copy->moves[0]->attackMoves[0], asset.moves[0]->attackMoves[0]);
    EXPECT_EQ(copy->aiInstructionsSet[0]->aiInfo, asset.aiInstructionsSet[0]->aiInfo);
    EXPECT_EQ(copy->characterPrefab, asset.characterPrefab);
    EXPECT_EQ(copy->alternativeCostumes[0]->prefab, asset.alternativeCostumes[0]->prefab);
    EXPECT_EQ(copy->deathSound.path, "sounds/ko.wav");
}

TEST_F(MatchCopy, RunTimeValuesStartFreshAndAreNotCarriedIntoTheNextCopy) {
    auto copy = CopyCharacterForMatch(asset);
    ExpectAll({
        {"currentCombatStance", N(copy->currentCombatStance), N(CombatStance::Stance1)},
        {"currentLifePoints", copy->currentLifePoints, 0},
        {"currentGaugePoints", copy->currentGaugePoints, 0},
        {"playerNum", copy->playerNum, 0},
        {"isAlt", copy->isAlt, false},
        {"selectedCostume", copy->selectedCostume, 0},
    });

    // Copies a copy whose run-time fields are already in use. A reset that happened only for the
    // loaded asset would pass the first half of this test and fail here, where Stance10 and 20
    // life points must become Stance1 and 0.
    copy->currentCombatStance = CombatStance::Stance10;
    copy->currentLifePoints = 20;
    auto next = CopyCharacterForMatch(*copy);
    EXPECT_EQ(next->currentCombatStance, CombatStance::Stance1);
    EXPECT_EQ(next->currentLifePoints, 0);
    EXPECT_EQ(next->name, "Ryu");
    // The reset is applied to the copies alone, so the asset keeps the stance the fixture gave it.
    EXPECT_EQ(asset.currentCombatStance, CombatStance::Stance4);
}

// Takes dir and report from LoadingTest and adds nothing but a suite name of its own.
class CharacterLoading : public testing::LoadingTest {};

// Follows one file through records in fields, records in arrays and assets named by path. Given
// fields are checked beside omitted ones of the same record, such as physics weight 160 next to
// friction 30, to show that the file is laid over the defaults.
TEST_F(CharacterLoading, ReadsNestedRecordsByNameAndKeepsDefaults) {
    // Written before the load so that the paths in ken.json lead to files. An empty object is
    // enough for a move or an AI definition, as the report without issues shows.
    dir.Write("models/ken.model", "model");
    dir.Write("moves/hadoken.json", "{}");
    dir.Write("ai/ken.json", "{}");
    // Enumerations are given by number: gender 1 is Male, combatStance 2 is Stance3 because
    // stances count from 0, and behavior 4 is Aggressive. The same move is listed twice to see
    // whether one path gives one asset.
    dir.Write("ken.json", R"({
        "characterName": "Ken", "gender": 1, "lifePoints": 1200, "characterPrefab": "models/ken.model",
        "physics": {"weight": 160, "canJump": false},
        "headLook": {"enabled": true, "target": 2, "segments": [{"bodyPart": 3, "maxBendingAngle": 60}],
                     "nonAffectedJoints": [{"bodyPart": 4, "effect": 0.5}]},
        "alternativeCostumes": [{"name": "Blue", "enableColorMask": true, "colorMask": {"b": 1, "a": 1}}],
        "moves": [{"combatStance": 2, "attackMoves": ["moves/hadoken.json", "moves/hadoken.json"],
                   "basicMoves": {"idle": {"restingClipInterval": 3, "particleEffect": {"bodyPart": 8}},
                                  "jumpEnabled": false}}],
        "aiInstructionsSet": [{"behavior": 4, "aiInfo": "ai/ken.json"}]
    })");
    auto ken = Resources::Load<CharacterInfo>("ken.json", report);
    ASSERT_TRUE(ken);
    EXPECT_TRUE(report.Issues().empty());
    // The asset name is the file name without its extension, hence the small k, and is independent
    // of the characterName field.
    EXPECT_EQ(ken->name, "ken");
    EXPECT_EQ(ken->characterName, "Ken");
    EXPECT_EQ(ken->gender, CharacterGender::Male);
    EXPECT_EQ(ken->lifePoints, 1200);
    EXPECT_EQ(ken->characterPrefab.path, "models/ken.model");
    EXPECT_EQ(ken->executionTiming, 0.3f);
    EXPECT_EQ(ken->physics->weight, 160);
    EXPECT_FALSE(ken->physics->canJump);
    EXPECT_EQ(ken->physics->friction, 30);
    EXPECT_TRUE(ken->headLook->enabled);
    EXPECT_EQ(ken->headLook->target, BodyPart::upperTorso);
    ASSERT_EQ(ken->headLook->segments.size(), 1u);
    EXPECT_EQ(ken->headLook->segments[0]->bodyPart, BodyPart::lowerTorso);
    EXPECT_EQ(ken->headLook->segments[0]->maxBendingAngle, 60);
    EXPECT_EQ(ken->headLook->segments[0]->responsiveness, 4);
    ASSERT_EQ(ken->headLook->nonAffectedJoints.size(), 1u);
    EXPECT_EQ(ken->headLook->nonAffectedJoints[0]->effect, 0.5f);
    ASSERT_EQ(ken->alternativeCostumes.size(), 1u);
    EXPECT_EQ(ken->alternativeCostumes[0]->name, "Blue");
    // The file gives only b and a; r and g come out as 0.
    EXPECT_TRUE(ken->alternativeCostumes[0]->colorMask.Equals(Color{0, 0, 1, 1}));

    ASSERT_EQ(ken->moves.size(), 1u);
    const MoveSetData& set = *ken->moves[0];
    EXPECT_EQ(set.combatStance, CombatStance::Stance3);
    ASSERT_EQ(set.attackMoves.size(), 2u);
    ASSERT_TRUE(set.attackMoves[0]);
    // The list keeps its duplicate entry, but both entries lead to one MoveInfo.
    EXPECT_EQ(set.attackMoves[0], set.attackMoves[1]);
    EXPECT_EQ(set.attackMoves[0]->name, "hadoken");
    EXPECT_EQ(set.basicMoves->idle->restingClipInterval, 3);
    EXPECT_EQ(set.basicMoves->idle->particleEffect->bodyPart, BodyPart::leftHand);
    EXPECT_EQ(set.basicMoves->idle->particleEffect->duration, 1);
    EXPECT_FALSE(set.basicMoves->jumpEnabled);
    ASSERT_TRUE(set.basicMoves->standUp);  // absent from the file, present with its defaults
    EXPECT_EQ(set.basicMoves->standUp->restingClipInterval, 6);

    ASSERT_EQ(ken->aiInstructionsSet.size(), 1u);
    EXPECT_EQ(ken->aiInstructionsSet[0]->behavior, AIBehaviour::Aggressive);
    // Loading the path again returns the object the character already holds, so the definition is
    // shared through Resources and not private to this file.
    EXPECT_EQ(ken->aiInstructionsSet[0]->aiInfo, Resources::Load<AIInfo>("ai/ken.json"));
}

// The second file is the harder one. A character's list of moves is empty by default, so the
// element for {} has to be created during reading, complete with basic moves and their particle
// effects.
TEST_F(CharacterLoading, EmptyDocumentGivesNestedRecordsWithDefaults) {
    dir.Write("empty.json", "{}");
    dir.Write("set.json", R"({"moves": [{}]})");
    auto empty = Resources::Load<CharacterInfo>("empty.json", report);
    auto set = Resources::Load<CharacterInfo>("set.json", report);
    ASSERT_TRUE(empty && set);
    EXPECT_TRUE(report.Issues().empty());
    ASSERT_TRUE(empty->physics && empty->headLook);
    EXPECT_EQ(empty->physics->weight, 175);
    EXPECT_TRUE(empty->moves.empty());
    ASSERT_EQ(set->moves.size(), 1u);
    ASSERT_TRUE(set->moves[0]->basicMoves);
    EXPECT_EQ(AllBasicMoves(*set->moves[0]->basicMoves).size(), 50u);
    EXPECT_TRUE(set->moves[0]->basicMoves->getHitSweep->particleEffect);
}

// Every case breaks one field and must give exactly one issue, whose text names the file, the path
// to the field and the reason. The load still returns a character, with the refused field at its
// default.
TEST_F(CharacterLoading, ProblemsNameFileAndFieldAndKeepTheDefault) {
    struct Case {
        const char* json;
        LogLevel level;
        const char* text;
    };
    // The numbers lie just outside their ranges, such as stance 10 after the last at 9 or
    // reference 50 after 49. List positions in the texts count from 0. The last row is only a
    // warning: currentLifePoints is run-time state, so in a file its name counts as unknown.
    const Case cases[] = {
        {R"({"gender": 3})", LogLevel::Error, "bad.json: gender: unknown enumeration number 3"},
        {R"({"headLook": {"target": 26}})", LogLevel::Error, "bad.json: headLook.target: unknown enumeration number 26"},
        {R"({"moves": [{"combatStance": 10}]})", LogLevel::Error,
         "bad.json: moves[0].combatStance: unknown enumeration number 10"},
        {R"({"moves": [{"basicMoves": {"airRecovery": {"reference": 50}}}]})", LogLevel::Error,
         "bad.json: moves[0].basicMoves.airRecovery.reference: unknown enumeration number 50"},
        {R"({"lifePoints": "lots"})", LogLevel::Error, "bad.json: lifePoints: expected a whole number, found string"},
        {R"({"physics": {"weight": true}})", LogLevel::Error,
         "bad.json: physics.weight: expected a number, found boolean"},
        {R"({"physics": {"crouchDelay": 1.5}})", LogLevel::Error,
         "bad.json: physics.crouchDelay: expected a whole number, found number"},
        {R"({"headLook": {"segments": [{"bodyPart": -1}]}})", LogLevel::Error,
         "bad.json: headLook.segments[0].bodyPart: unknown enumeration number -1"},
        {R"({"moves": {}})", LogLevel::Error, "bad.json: moves: expected an array, found object"},
        {R"({"currentLifePoints": 5})", LogLevel::Warning, "bad.json: currentLifePoints: unknown field"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        // A report per case, since OnlyIssue would otherwise also see the issues of earlier cases.
        LoadReport r;
        auto bad = LoadFresh<CharacterInfo>("bad.json", c.json, r);
        ASSERT_TRUE(bad);
        ASSERT_TRUE(testing::OnlyIssue(r, c.level, c.text));
        // These checks run after every case and not only after the one that broke the field in
        // question. The two loops do nothing where a case leaves the lists of segments or moves
        // empty.
        EXPECT_EQ(bad->gender, CharacterGender::Unknown);
        EXPECT_EQ(bad->lifePoints, 1000);
        EXPECT_EQ(bad->headLook->target, BodyPart::head);
        EXPECT_EQ(bad->physics->weight, 175);
        EXPECT_EQ(bad->physics->crouchDelay, 2);
        for (const auto& segment : bad->headLook->segments) EXPECT_EQ(segment->bodyPart, BodyPart::head);
        EXPECT_EQ(bad->currentLifePoints, 0);
        for (const auto& set : bad->moves) {
            EXPECT_EQ(set->combatStance, CombatStance::Stance1);
            EXPECT_EQ(set->basicMoves->airRecovery->reference, BasicMoveReference::Idle);
        }
    }
}

}  // namespace
}  // namespace vorn
