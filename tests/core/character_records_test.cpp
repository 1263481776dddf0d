/*
 * Pins the character records' enumeration numbers, default values, copying and JSON reading.
 * Defaults are compared through tables of named rows, which one helper checks. Two kinds of copy
 * are tested: Clone on single records, and CopyCharacterForMatch on a whole character built in
 * memory by a fixture. Both tests write to the copy and then look at the source, so a record
 * shared by mistake shows up as a changed source. The reading tests parse short JSON texts into
 * fresh records, and one report per test collects the problems found.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/records/AnimationData.h"
#include "core/records/CharacterInfo.h"
#include "core/records/MoveInfo.h"
#include "platform/object/Template.h"
#include "platform/resources/Resources.h"

namespace vorn {
namespace {

using platform::CapturedLog;
using platform::LoadReport;

// One row of a comparison table. Both sides become double, so ints, floats, bools and enumeration
// numbers fit in the same list; false compares as 0 and true as 1.
struct Expect {
    // A float literal must stay a float in the rows: 0.3f widened to double equals a float field
    // holding 0.3f, while the double 0.3 differs from it by far more than EXPECT_DOUBLE_EQ
    // tolerates.
    template <class A, class B>
    Expect(const char* f, A a, B e) : field(f), actual(static_cast<double>(a)), expected(static_cast<double>(e)) {}
    // Not owned. The tables pass string literals, which outlive the row.
    const char* field;
    double actual;
    double expected;
};

void ExpectAll(std::initializer_list<Expect> table) {
    // EXPECT rather than ASSERT, so one wrong value does not hide the rows after it; the streamed
    // field name tells which row failed.
    for (const auto& e : table) EXPECT_DOUBLE_EQ(e.actual, e.expected) << e.field;
}

// Gives an enumerator's number, since a scoped enumeration does not convert to a number by itself.
template <class E>
double N(E e) {
    return static_cast<int>(e);
}

// The basic moves of a BasicMoves record, in stored order.
std::vector<Ref<BasicMoveInfo>> AllBasicMoves(const BasicMoves& moves) {
    // Holds references to the same records as the argument, not copies, so callers can compare
    // identity as well as values.
    std::vector<Ref<BasicMoveInfo>> all;
    // Called once per field with its name and member pointer. The flags parameter has a default so
    // that the visitor can also be called without flags.
    auto collect = [&](const char*, auto BasicMoves::*member, platform::FieldFlags = platform::Stored) {
        // Keeps the fields of type Ref<BasicMoveInfo> and skips others, such as the jumpEnabled
        // switch. Because the record is const, the expression's type is a const reference; without
        // remove_cvref_t it would never match and the list would come back empty.
        if constexpr (std::is_same_v<std::remove_cvref_t<decltype(moves.*member)>, Ref<BasicMoveInfo>>)
            all.push_back(moves.*member);
    };
    platform::ForEachField<BasicMoves>(collect);
    return all;
}

// Records refer to enumerators by number in JSON, as the reading tests below show with "target":
// 2, so inserting or reordering enumerators would silently change what existing data means.
TEST(CharacterEnumerations, StoredNumbers) {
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
    // Runs from 0 to 49 without a gap, one number for each of the fifty basic moves counted
    // further down.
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
    // Checks both sides of the upper edge: 49 is the last reference and 50 the first number past
    // it. Likewise Stance10 is stored as 9, so 10 is already undefined, and -1 lies below the
    // first gender.
    EXPECT_TRUE(EnumIsDefined(static_cast<B>(49)));
    EXPECT_FALSE(EnumIsDefined(static_cast<B>(50)));
    EXPECT_FALSE(EnumIsDefined(static_cast<CombatStance>(10)));
    EXPECT_FALSE(EnumIsDefined(static_cast<CharacterGender>(-1)));
}

TEST(CharacterDefaults, CharacterAndPhysicsAsTheirTablesGive) {
    CharacterInfo c;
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
    // ASSERT because both records are dereferenced below: a new character already owns its physics
    // and head look, while its prefab starts empty.
    ASSERT_TRUE(c.physics);
    ASSERT_TRUE(c.headLook);
    EXPECT_FALSE(c.characterPrefab);

    const PhysicsData& p = *c.physics;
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

    MoveSetData set;
    EXPECT_EQ(set.combatStance, CombatStance::Stance1);
    // A new move set brings its own basic moves, which the clone test relies on when it writes
    // through them without creating them.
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

// Guards against two fields being set up with the same record. A shared one would still be listed
// twice, so the list would count 50, but the set of addresses would hold only 49. The particle
// effects are counted in the same way.
TEST(BasicMovesRecord, FreshHoldsFiftyDistinctBasicMovesWithTheirDefaults) {
    BasicMoves moves;
    auto all = AllBasicMoves(moves);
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
    // Ties the listing order to the record: the first and last entries must be these very objects,
    // not just equal ones.
    EXPECT_EQ(all.front(), moves.idle);
    EXPECT_EQ(all.back(), moves.standUpFromGroundBounce);
    EXPECT_TRUE(moves.moveEnabled && moves.jumpEnabled && moves.crouchEnabled && moves.blockEnabled &&
                moves.parryEnabled);
}

// Basic moves are copied in depth, down to their particle effects, while the intro and attack
// moves stay the same objects in source and copy. Changing an attack move through either set
// therefore changes it for both.
TEST(CharacterClone, MoveSetCopiesItsBasicMovesAndSharesItsMoveAssets) {
    MoveSetData source;
    source.combatStance = CombatStance::Stance3;
    source.cinematicIntro = New<MoveInfo>();
    // The null in the middle checks that cloning keeps empty entries in place, so the indexes of
    // later moves do not shift.
    source.attackMoves = {New<MoveInfo>(), nullptr, New<MoveInfo>()};
    // These values differ from the defaults (speed 1, duration 1, jumping enabled), so a clone
    // that merely built fresh basic moves would fail the checks below.
    source.basicMoves->getHitKnockBack->animationSpeed = 2;
    source.basicMoves->getHitKnockBack->soundEffects = {Resource<AudioClip>{"hurt.wav", nullptr}};
    source.basicMoves->idle->particleEffect->duration = 4;
    source.basicMoves->jumpEnabled = false;

    Ref<MoveSetData> copy = source.Clone();

    EXPECT_EQ(copy->combatStance, CombatStance::Stance3);
    EXPECT_EQ(copy->cinematicIntro, source.cinematicIntro);
    EXPECT_EQ(copy->attackMoves, source.attackMoves);  // same move assets, null entry kept
    EXPECT_NE(&copy->attackMoves, &source.attackMoves);
    ASSERT_NE(copy->basicMoves, source.basicMoves);
    EXPECT_FALSE(copy->basicMoves->jumpEnabled);
    auto from = AllBasicMoves(*source.basicMoves);
    auto to = AllBasicMoves(*copy->basicMoves);
    ASSERT_EQ(to.size(), 50u);
    // Both lists come in the same field order, so index i names the same basic move in source and
    // copy.
    for (size_t i = 0; i < to.size(); ++i) {
        EXPECT_NE(to[i], from[i]) << i;
        EXPECT_NE(to[i]->particleEffect, from[i]->particleEffect) << i;
    }
    EXPECT_EQ(copy->basicMoves->getHitKnockBack->animationSpeed, 2);
    EXPECT_EQ(copy->basicMoves->getHitKnockBack->soundEffects, source.basicMoves->getHitKnockBack->soundEffects);
    EXPECT_EQ(copy->basicMoves->idle->particleEffect->duration, 4);

    // Writes to the copy after the comparisons. The source must still show duration 4 and three
    // attack moves, which proves that neither the effect nor the list is shared.
    copy->basicMoves->idle->particleEffect->duration = 9;
    copy->attackMoves.push_back(nullptr);
    EXPECT_EQ(source.basicMoves->idle->particleEffect->duration, 4);
    EXPECT_EQ(source.attackMoves.size(), 3u);
}

// Set-up values such as the body part and maxBendingAngle are carried over. The angle, chain
// length and original rotations are working state and start again: 12 and 3 become 0, and the one
// stored rotation is gone.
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

// Builds a character with at least one entry in each nested list the tests look into, so they can
// index [0] without checking.
class MatchCopy : public ::testing::Test {
protected:
    MatchCopy() {
        asset.name = "Ryu";
        asset.assetPath = "characters/ryu.json";
        asset.characterName = "Ryu";
        // This resource has both a path and a loaded object, while the sound below has only a
        // path.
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
        // From here on the run-time values are set away from their defaults, so a copy that
        // carried them over can be told from one that started fresh.
        asset.currentLifePoints = 1000;
        asset.currentGaugePoints = 50;
        asset.currentCombatStance = CombatStance::Stance4;
        asset.playerNum = 2;
        asset.isAlt = true;
        asset.selectedCostume = 1;
    }
    CharacterInfo asset;
};

// Changes one value in each kind of nested record through the copy, then expects the asset to keep
// its own. The expected numbers, such as 175 and 80, are the defaults, because the fixture leaves
// those fields alone.
TEST_F(MatchCopy, EveryRecordIsTheCopysOwn) {
    auto copy = CopyCharacterForMatch(asset);
    ASSERT_NE(copy.get(), &asset);
    EXPECT_EQ(copy->characterName, "Ryu");

    copy->physics->weight = 90;
    copy->headLook->segments[0]->maxBendingAngle = 10;
    copy->headLook->enabled = true;
    copy->alternativeCostumes[0]->enableColorMask = true;
    copy->moves[0]->basicMoves->idle->animationSpeed = 3;
    // Empties the copy's list only; the move it pointed to is shared with the asset, as the next
    // test checks.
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

// The other half of the contract: moves, AI info and resources are referred to rather than
// duplicated, so they must not be changed through a match copy.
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

    // Dirties the first copy and copies it again, as a copy can itself be the source of the next.
    // Stance10 and 20 life points must not reach the second copy, though the name must.
    copy->currentCombatStance = CombatStance::Stance10;
    copy->currentLifePoints = 20;
    auto next = CopyCharacterForMatch(*copy);
    EXPECT_EQ(next->currentCombatStance, CombatStance::Stance1);
    EXPECT_EQ(next->currentLifePoints, 0);
    EXPECT_EQ(next->name, "Ryu");
    // The asset keeps the stance set by the fixture, so copying resets the values in the copy and
    // not in its source.
    EXPECT_EQ(asset.currentCombatStance, CombatStance::Stance4);
}

// Characters as a whole load through Resources::Load once the engine resource types they refer to are defined;
// the records without such references load here through the reader.
class RecordReading : public ::testing::Test {
protected:
    // Reads into a newly made record, so fields absent from the JSON keep the values the record
    // was constructed with. Problems go to the fixture's report, which adds up over the reads of
    // one test.
    template <class R>
    Ref<R> Read(const char* json) {
        auto record = New<R>();
        platform::JsonReader reader("ken.json", report);
        reader.ReadRecord(platform::Json::parse(json), *record, "");
        return record;
    }
    CapturedLog log;
    LoadReport report;
};

TEST_F(RecordReading, HeadLookAndPhysicsByNameWithDefaultsKept) {
    // Enumerations are given by number: 2 is read as upperTorso and 3 as lowerTorso. The null
    // segment stays as a null entry, giving a list of two, and is not reported as a problem.
    auto look = Read<HeadLook>(R"({"enabled": true, "target": 2,
        "segments": [{"bodyPart": 3, "maxBendingAngle": 60}, null],
        "nonAffectedJoints": [{"bodyPart": 4, "effect": 0.5}]})");
    EXPECT_TRUE(report.Issues().empty());
    EXPECT_TRUE(look->enabled);
    EXPECT_EQ(look->target, BodyPart::upperTorso);
    EXPECT_EQ(look->effect, 1);
    ASSERT_EQ(look->segments.size(), 2u);
    EXPECT_EQ(look->segments[0]->bodyPart, BodyPart::lowerTorso);
    EXPECT_EQ(look->segments[0]->maxBendingAngle, 60);
    // Defaults also hold inside list entries: this segment names two fields and keeps 4 for
    // responsiveness.
    EXPECT_EQ(look->segments[0]->responsiveness, 4);
    EXPECT_EQ(look->segments[1], nullptr);
    ASSERT_EQ(look->nonAffectedJoints.size(), 1u);
    EXPECT_EQ(look->nonAffectedJoints[0]->bodyPart, BodyPart::leftUpperArm);
    EXPECT_EQ(look->nonAffectedJoints[0]->effect, 0.5f);

    auto physics = Read<PhysicsData>(R"({"weight": 160, "canJump": false})");
    EXPECT_EQ(physics->weight, 160);
    EXPECT_FALSE(physics->canJump);
    EXPECT_EQ(physics->friction, 30);

    auto costume = Read<AltCostume>(R"({"name": "Blue", "enableColorMask": true, "colorMask": {"b": 1, "a": 1}})");
    EXPECT_EQ(costume->name, "Blue");
    EXPECT_TRUE(costume->colorMask.Equals(Color{0, 0, 1, 1}));
    // Checked again because the physics and costume reads above wrote to the same report.
    EXPECT_TRUE(report.Issues().empty());
}

// A bad value does not stop the reading: the field keeps its default, a problem is noted, and the
// fields after it are still read.
TEST_F(RecordReading, ProblemsNameFileAndFieldAndKeepTheDefault) {
    // Here angleH stands directly in the head look, which has no such field; it belongs to the
    // bending segment.
    auto look = Read<HeadLook>(R"({"target": 26, "segments": [{"bodyPart": -1}], "effect": "full",
                                   "angleH": 3})");
    // Neither value is converted: true is not taken as the number 1, and 1.5 is not cut down to 1
    // for a whole-number field.
    auto physics = Read<PhysicsData>(R"({"weight": true, "crouchDelay": 1.5})");
    // Comparing sets makes the order of the problems irrelevant, yet a missing, extra or
    // differently worded one still fails.
    std::set<std::string> texts;
    for (const auto& issue : report.Issues()) texts.insert(issue.Text());
    EXPECT_EQ(texts, (std::set<std::string>{
                         "ken.json: target: unknown enumeration number 26",
                         "ken.json: segments[0].bodyPart: unknown enumeration number -1",
                         "ken.json: effect: expected a number, found string",
                         "ken.json: angleH: unknown field",
                         "ken.json: weight: expected a number, found boolean",
                         "ken.json: crouchDelay: expected a whole number, found number",
                     }));
    EXPECT_EQ(look->target, BodyPart::head);
    // The segment itself is still created when its only field is bad, so the list keeps its entry
    // with the default body part.
    EXPECT_EQ(look->segments[0]->bodyPart, BodyPart::head);
    EXPECT_EQ(look->effect, 1);
    EXPECT_EQ(physics->weight, 175);
    EXPECT_EQ(physics->crouchDelay, 2);
}

}  // namespace
}  // namespace vorn
