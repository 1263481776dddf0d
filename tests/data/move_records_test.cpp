/*
 * Pins move records from three sides: their defaults and stored enumeration numbers, the per-cast
 * copy that InstantiateMove makes, and loading from JSON. For the copy, SampleMove builds an
 * asset, RunCast writes run-time state into one copy of it, and ExpectFresh checks that the next
 * copy carries none of that state. The loading tests write small files into the fixture's dir,
 * load them through Resources and compare both the resulting records and the text of the reported
 * issues. Pointer comparison runs through the tests: unequal pointers mean a record was copied,
 * equal ones that it is shared.
 */
#include <gtest/gtest.h>

#include "ExpectTable.h"
#include "LoadingTest.h"
#include "data/Loading.h"
#include "TempDir.h"
#include "data/MoveInfo.h"
#include "platform/audio/AudioClip.h"
#include "platform/object/Template.h"
#include "platform/object/World.h"
#include "platform/resources/Resources.h"

// The loader needs every resource type of a move complete. Until the engine's animation clips exist, an empty
// stand-in serves.
namespace vorn {
namespace {

using platform::CapturedLog;
using platform::LoadReport;
using platform::LogLevel;
using platform::Resources;
using testing::ExpectAll;

// A field left out of a move file keeps the value its initializer gives, so changing one of these
// defaults also changes the moves whose files omit that field. The loading tests further down rely
// on the same numbers, for example totalFrames 15 and chargeTiming 0.7.
TEST(MoveInfoRecord, FreshMoveHasTheDesignersDefaults) {
    MoveInfo m;
    ExpectAll({
        {"fps", m.fps, 60},
        {"totalFrames", m.totalFrames, 15},
        {"startUpFrames", m.startUpFrames, 0},
        {"activeFrames", m.activeFrames, 1},
        {"recoveryFrames", m.recoveryFrames, 2},
        {"animationSpeed", m.animationSpeed, 1},
        {"fixedSpeed", m.fixedSpeed, true},
        {"disableHeadLook", m.disableHeadLook, true},
        {"overrideBlendingIn", m.overrideBlendingIn, true},
        {"overrideBlendingOut", m.overrideBlendingOut, false},
        {"blendingIn", m.blendingIn, 0},
        {"chargeMove", m.chargeMove, false},
        {"chargeTiming", m.chargeTiming, 0.7f},
        {"allowNegativeEdge", m.allowNegativeEdge, true},
        {"allowInputLeniency", m.allowInputLeniency, false},
        {"leniencyBuffer", m.leniencyBuffer, 3},
        {"requireButtonPress", m.requireButtonPress, true},
        {"onPressExecution", m.onPressExecution, true},
        {"onReleaseExecution", m.onReleaseExecution, false},
        {"wrapMode", m.wrapMode, WrapMode::Default},
        {"rootMotionNode", m.rootMotionNode, BodyPart::none},
        {"DCStance", m.DCStance, CombatStance::Stance1},
        {"currentFrameData", m.currentFrameData, CurrentFrameData::Any},
        {"standUpOptions", m.standUpOptions, StandUpOptions::None},
    });
    EXPECT_TRUE(m.moveName.empty());
    EXPECT_FALSE(m.DCMove);
    EXPECT_FALSE(m.animationClip);
    // simulatedInputs belongs here although it is run-time state: RunCast fills it, and
    // ExpectFresh wants it empty again in the next copy.
    EXPECT_TRUE(m.possibleStates.empty() && m.possibleMoveStates.empty() && m.animSpeedKeyFrame.empty() &&
                m.buttonSequence.empty() && m.buttonExecution.empty() && m.previousMoves.empty() &&
                m.frameLinks.empty() && m.particleEffects.empty() && m.appliedForces.empty() &&
                m.slowMoEffects.empty() && m.bodyPartVisibilityChanges.empty() && m.opponentOverride.empty() &&
                m.soundEffects.empty() && m.inGameAlert.empty() && m.stanceChanges.empty() &&
                m.cameraMovements.empty() && m.hits.empty() && m.invincibleBodyParts.empty() &&
                m.projectiles.empty() && m.simulatedInputs.empty());
    // An assertion rather than an expectation, because the following lines dereference both
    // pointers and must not run when one is null.
    ASSERT_TRUE(m.opponentConditions && m.selfConditions);
    // Opponent and self need separate condition records. With one shared record, a condition added
    // for the opponent would also apply to the character performing the move.
    EXPECT_NE(m.opponentConditions, m.selfConditions);
    EXPECT_TRUE(m.opponentConditions->possibleMoveStates.empty());
    EXPECT_TRUE(m.selfConditions->basicMoveLimitation.empty());
    // The nested records exist as soon as a move is constructed, before any file is read.
    // armorOptions is tested ahead of its hitEffects so that the && stops before a null
    // dereference.
    EXPECT_TRUE(m.blockableArea && m.armorOptions && m.armorOptions->hitEffects && m.moveClassification);
}

// The labels carry the record name because the same field name can have different defaults:
// blendSpeed is 80 in OpponentOverride but 100 in CameraMovement.
TEST(MoveInfoRecord, SubRecordsHaveTheirDefaults) {
    Projectile p;
    OpponentOverride o;
    PossibleMoveStates s;
    MoveClassification c;
    InvincibleBodyParts i;
    AnimSpeedKeyFrame k;
    CameraMovement cam;
    ExpectAll({
        {"Projectile.castingFrame", p.castingFrame, 1},
        {"Projectile.speed", p.speed, 20},
        {"Projectile.impactDuration", p.impactDuration, 1},
        {"Projectile.totalHits", p.totalHits, 1},
        {"Projectile.resetPreviousHitStun", p.resetPreviousHitStun, true},
        {"Projectile.obeyDirectionalHit", p.obeyDirectionalHit, true},
        {"Projectile.hitEffectsOnHit", p.hitEffectsOnHit, true},
        {"Projectile.groundHit", p.groundHit, false},
        {"Projectile.damageType", p.damageType, DamageType::Percentage},
        {"Projectile.spaceBetweenHits", p.spaceBetweenHits, Sensitivity::None},
        {"OpponentOverride.blendSpeed", o.blendSpeed, 80},
        {"OpponentOverride.standUpOptions", o.standUpOptions, StandUpOptions::None},
        {"PossibleMoveStates.jumpArcEnds", s.jumpArcEnds, 100},
        {"PossibleMoveStates.proximityRangeEnds", s.proximityRangeEnds, 100},
        {"PossibleMoveStates.movingForward", s.movingForward, true},
        {"PossibleMoveStates.movingBack", s.movingBack, true},
        {"PossibleMoveStates.standBy", s.standBy, true},
        {"PossibleMoveStates.blocking", s.blocking, false},
        {"MoveClassification.hitType", c.hitType, HitType::Mid},
        {"MoveClassification.anyAttackType", c.anyAttackType, true},
        {"MoveClassification.anyHitType", c.anyHitType, true},
        {"MoveClassification.anyHitConfirmType", c.anyHitConfirmType, true},
        {"InvincibleBodyParts.completelyInvincible", i.completelyInvincible, true},
        {"AnimSpeedKeyFrame.speed", k.speed, 1},
        {"CameraMovement.camAnimationSpeed", cam.camAnimationSpeed, 1},
        {"CameraMovement.blendSpeed", cam.blendSpeed, 100},
        {"CameraMovement.camSpeed", cam.camSpeed, 2},
        {"CameraMovement.myAnimationSpeed", cam.myAnimationSpeed, 100},
        {"CameraMovement.opAnimationSpeed", cam.opAnimationSpeed, 100},
    });
    // Like the move itself, a projectile owns its nested records from construction, so code that
    // fills in p.hitBox or p.hitEffects needs no allocation first.
    EXPECT_TRUE(p.hitBox && p.hurtBox && p.blockableArea && p.hitEffects);
    EXPECT_TRUE(MoveParticleEffect{}.particleEffect);
}

// Move files hold enumerators as plain numbers, so inserting or reordering one would silently
// change the meaning of existing files. For example, "attackType": 5 loads as AntiAir, and would
// become another type if an enumerator were added before it.
TEST(MoveEnumerations, StoredNumbers) {
    const std::pair<int, int> table[] = {
        {int(PossibleStates::Stand), 0}, {int(PossibleStates::Crouch), 1}, {int(PossibleStates::StraightJump), 2},
        {int(PossibleStates::ForwardJump), 3}, {int(PossibleStates::BackJump), 4}, {int(PossibleStates::Down), 5},
        {int(JumpArc::Any), 0}, {int(JumpArc::TakeOff), 1}, {int(JumpArc::Jumping), 2}, {int(JumpArc::Top), 3},
        {int(JumpArc::Falling), 4}, {int(JumpArc::Landing), 5}, {int(JumpArc::Other), 6},
        {int(CharacterDistance::Any), 0}, {int(CharacterDistance::VeryClose), 1}, {int(CharacterDistance::Close), 2},
        {int(CharacterDistance::Mid), 3}, {int(CharacterDistance::Far), 4}, {int(CharacterDistance::VeryFar), 5},
        {int(CharacterDistance::Other), 6},
        {int(CurrentFrameData::Any), 0}, {int(CurrentFrameData::StartupFrames), 1},
        {int(CurrentFrameData::ActiveFrames), 2}, {int(CurrentFrameData::RecoveryFrames), 3},
        {int(StandUpOptions::None), 0}, {int(StandUpOptions::DefaultClip), 1},
        {int(StandUpOptions::HighKnockdownClip), 2}, {int(StandUpOptions::LowKnockdownClip), 3},
        {int(StandUpOptions::SweepClip), 4}, {int(StandUpOptions::AirJuggleClip), 5},
        {int(StandUpOptions::KnockBackClip), 6}, {int(StandUpOptions::CrumpleClip), 7},
        {int(StandUpOptions::StandingWallBounceClip), 8}, {int(StandUpOptions::AirWallBounceClip), 9},
        {int(StandUpOptions::GroundBounceClip), 10},
        {int(AttackType::Neutral), 0}, {int(AttackType::NormalAttack), 1}, {int(AttackType::ForwardLauncher), 2},
        {int(AttackType::BackLauncher), 3}, {int(AttackType::Dive), 4}, {int(AttackType::AntiAir), 5},
        {int(AttackType::Projectile), 6},
        {int(FrameSpeed::Any), 0}, {int(FrameSpeed::VerySlow), 1}, {int(FrameSpeed::Slow), 2},
        {int(FrameSpeed::Normal), 3}, {int(FrameSpeed::Fast), 4}, {int(FrameSpeed::VeryFast), 5},
        {int(GaugeUsage::Any), 0}, {int(GaugeUsage::None), 1}, {int(GaugeUsage::Quarter), 2},
        {int(GaugeUsage::Half), 3}, {int(GaugeUsage::ThreeQuarters), 4}, {int(GaugeUsage::All), 5},
        {int(CinematicType::CameraEditor), 0}, {int(CinematicType::AnimationFile), 1},
        {int(CinematicType::Prefab), 2},
    };
    // The pairs hold bare integers, so a failure message shows no enumerator name; the index leads
    // back to the row's entry. Entries 0 to 5 are PossibleStates, so entry 6 is JumpArc::Any.
    for (size_t i = 0; i < std::size(table); ++i) EXPECT_EQ(table[i].first, table[i].second) << "entry " << i;
    // One past the last number of each is refused on load.
    EXPECT_FALSE(EnumIsDefined(static_cast<PossibleStates>(6)));
    // An enumerator appended to one of these types has to move its bound here too. JumpArc ends
    // with Other at 6, which makes 7 the first number refused.
    EXPECT_FALSE(EnumIsDefined(static_cast<JumpArc>(7)));
    EXPECT_FALSE(EnumIsDefined(static_cast<CharacterDistance>(7)));
    EXPECT_FALSE(EnumIsDefined(static_cast<CurrentFrameData>(4)));
    EXPECT_FALSE(EnumIsDefined(static_cast<StandUpOptions>(11)));
    EXPECT_FALSE(EnumIsDefined(static_cast<AttackType>(7)));
    EXPECT_FALSE(EnumIsDefined(static_cast<FrameSpeed>(6)));
    EXPECT_FALSE(EnumIsDefined(static_cast<GaugeUsage>(6)));
    EXPECT_FALSE(EnumIsDefined(static_cast<CinematicType>(3)));
}

// Builds the kind of hit that HasThrowHit and GetTechMove look for. techMove may be null; the last
// case of the following test depends on that.
Ref<Hit> ThrowHit(bool techable, Ref<MoveInfo> techMove) {
    auto hit = New<Hit>();
    hit->hitConfirmType = HitConfirmType::Throw;
    hit->techable = techable;
    hit->techMove = std::move(techMove);
    return hit;
}

// HasThrowHit(flag) asks whether some throw hit carries exactly that techable flag, so both
// answers can be true for one move. GetTechMove takes the first techable throw in list order and
// returns its move, whatever that is.
TEST(MoveInfoRecord, ThrowHitsAndTechMoveAreFoundInHitOrder) {
    auto techA = New<MoveInfo>();
    auto techB = New<MoveInfo>();
    auto strike = New<Hit>();  // a strike, even when techable, is no throw
    struct Case {
        const char* name;
        std::vector<Ref<Hit>> hits;
        bool techableThrow, untechableThrow;
        Ref<MoveInfo> techMove;
    };
    // In "techable throw after untechable", techA is passed over because its throw cannot be
    // teched, which leaves techB. In the last case the search stops at the first techable throw,
    // whose move is null: the result is null and not the techB of the second throw.
    const Case cases[] = {
        {"no hits", {}, false, false, nullptr},
        {"strike only", {strike}, false, false, nullptr},
        {"untechable throw", {strike, ThrowHit(false, techA)}, false, true, nullptr},
        {"two techable throws", {ThrowHit(true, techA), ThrowHit(true, techB)}, true, false, techA},
        {"techable throw after untechable", {ThrowHit(false, techA), ThrowHit(true, techB)}, true, true, techB},
        {"techable throw without tech move", {ThrowHit(true, nullptr), ThrowHit(true, techB)}, true, false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new move for each case, so no hits are carried over from the previous one.
        MoveInfo move;
        move.hits = c.hits;
        EXPECT_EQ(move.HasThrowHit(true), c.techableThrow);
        EXPECT_EQ(move.HasThrowHit(false), c.untechableThrow);
        EXPECT_EQ(move.GetTechMove(), c.techMove);
    }
}

// Records only pass engine resources around, so any distinct pointer, never dereferenced, stands for one.
template <class T>
Ref<T> StandIn() {
    // The allocated int supplies an address of its own for as long as a reference to it lives, so
    // two results held at the same time never compare equal.
    auto owner = std::make_shared<int>(0);
    // The result shares ownership of the int while pointing at its address as a T. The last
    // release therefore frees an int, and no destructor of T runs on memory that never held one.
    return Ref<T>(owner, reinterpret_cast<T*>(owner.get()));
}

// A move with one of every sub-record, and the assets and clips they refer to.
struct SampleMove {
    Ref<MoveInfo> asset = New<MoveInfo>();
    // Target of the move references set below, apart from which the sample links to no move. A
    // single pointer comparison with it tells whether a copy kept the reference or duplicated the
    // linked move.
    Ref<MoveInfo> other = New<MoveInfo>();
    Ref<AudioClip> clip = StandIn<AudioClip>();
    Ref<AnimationClip> animation = StandIn<AnimationClip>();

    // RunCast and ExpectFresh use element [0] of many of these lists without checking the size, so
    // each list they touch needs an entry here. Dropping one would make them index an empty
    // vector.
    SampleMove() {
        MoveInfo& m = *asset;
        // Set by hand, since this asset does not come from a file. The copy test expects both name
        // and assetPath to be carried over.
        m.name = "Hadouken";
        m.assetPath = "moves/Hadouken.json";
        m.moveName = "Fireball";
        // Differs from the default of 15, so a copy that lost the stored value shows up.
        m.totalFrames = 40;
        m.DCMove = other;
        m.previousMoves = {other};
        // A resource reference pairs a path with the loaded object. Both parts are filled because
        // the copy is expected to point at the same object.
        m.animationClip = {"clips/hadouken.clip", animation};
        m.possibleStates = {PossibleStates::Stand, PossibleStates::Crouch};
        m.possibleMoveStates = {New<PossibleMoveStates>()};
        m.animSpeedKeyFrame = {New<AnimSpeedKeyFrame>()};
        auto link = New<FrameLink>();
        link->linkableMoves = {other};
        m.frameLinks = {link};
        m.particleEffects = {New<MoveParticleEffect>()};
        m.appliedForces = {New<AppliedForce>()};
        m.slowMoEffects = {New<SlowMoEffect>()};
        m.bodyPartVisibilityChanges = {New<BodyPartVisibilityChange>()};
        auto override_ = New<OpponentOverride>();
        override_->move = other;
        // A record two levels below the move that holds a move reference itself: copying has to
        // duplicate this record yet keep pointing at the same move.
        override_->characterSpecificMoves = {New<CharacterSpecificMoves>()};
        override_->characterSpecificMoves[0]->move = other;
        override_->characterSpecificMoves[0]->characterName = "Kyla";
        m.opponentOverride = {override_};
        auto sound = New<SoundEffect>();
        sound->sound = {"a.wav", clip};
        // Two entries for one clip, so that the clone test can remove an entry from the copy and
        // still count two in the source.
        sound->sounds = {{"a.wav", clip}, {"a.wav", clip}};
        m.soundEffects = {sound};
        m.inGameAlert = {New<InGameAlert>()};
        m.stanceChanges = {New<StanceChange>()};
        m.cameraMovements = {New<CameraMovement>()};
        auto hit = New<Hit>();
        hit->activeFramesBegin = 4;
        hit->throwMove = other;
        hit->hurtBoxes = {New<HurtBox>()};
        m.hits = {hit};
        m.invincibleBodyParts = {New<InvincibleBodyParts>()};
        m.invincibleBodyParts[0]->bodyParts = {BodyPart::head};
        auto projectile = New<Projectile>();
        projectile->moveLinkOnStrike = other;
        m.projectiles = {projectile};
        // hitAbsorption is a stored setting that a copy must keep, while hitsTaken in the same
        // record is run-time state that must start at 0. This record therefore shows both rules at
        // once.
        m.armorOptions->hitAbsorption = 2;
        // Puts an element into a list inside a nested record, without which the copy test could
        // not check that copying reaches that deep.
        m.opponentConditions->possibleMoveStates = {New<PossibleMoveStates>()};
    }
};

// Everything a cast may write while it runs.
void RunCast(MoveInfo& m) {
    // The values written here all differ from the ones ExpectFresh wants. Writing a 0 or false
    // would let that check pass even if the write had ended up in the asset.
    m.currentFrame = 12;
    m.currentTick = 12.5f;
    m.cancelable = m.kill = m.hitConfirmOnStrike = m.hitConfirmOnBlock = m.hitConfirmOnParry = true;
    m.hitAnimationOverride = true;
    m.standUpOptions = StandUpOptions::SweepClip;
    m.currentFrameData = CurrentFrameData::RecoveryFrames;
    m.simulatedInputs = {{ButtonPress::Button1}};
    // From here on the writes mostly go through pointers to sub-records. If the copy shared such a
    // record with the asset, the write would land in the asset and turn up in later casts.
    m.animSpeedKeyFrame[0]->casted = true;
    m.particleEffects[0]->casted = true;
    m.appliedForces[0]->casted = true;
    m.slowMoEffects[0]->casted = true;
    m.bodyPartVisibilityChanges[0]->casted = true;
    m.opponentOverride[0]->casted = true;
    m.soundEffects[0]->casted = true;
    m.inGameAlert[0]->casted = true;
    m.stanceChanges[0]->casted = true;
    m.cameraMovements[0]->casted = m.cameraMovements[0]->over = true;
    m.cameraMovements[0]->time = 1;
    m.projectiles[0]->casted = true;
    // Run-time state is not only flags: the gauge gain is a number a cast may set, and the next
    // copy has to start from 0 again.
    m.projectiles[0]->gaugeGainOnHit = 5;
    m.frameLinks[0]->cancelable = true;
    m.hits[0]->disabled = true;
    m.armorOptions->hitsTaken = 2;
}

// The mirror of RunCast: each field written there is checked here. A new run-time field needs a
// line in both functions, since with only one of them its reset goes unnoticed or is tested on a
// value that never changed.
void ExpectFresh(const MoveInfo& m) {
    EXPECT_EQ(m.currentFrame, 0);
    EXPECT_EQ(m.currentTick, 0);
    EXPECT_FALSE(m.cancelable || m.kill || m.hitConfirmOnStrike || m.hitConfirmOnBlock || m.hitConfirmOnParry ||
                 m.hitAnimationOverride);
    EXPECT_EQ(m.standUpOptions, StandUpOptions::None);
    EXPECT_EQ(m.currentFrameData, CurrentFrameData::Any);
    EXPECT_TRUE(m.simulatedInputs.empty());
    EXPECT_FALSE(m.animSpeedKeyFrame[0]->casted);
    EXPECT_FALSE(m.particleEffects[0]->casted);
    EXPECT_FALSE(m.appliedForces[0]->casted);
    EXPECT_FALSE(m.slowMoEffects[0]->casted);
    EXPECT_FALSE(m.bodyPartVisibilityChanges[0]->casted);
    EXPECT_FALSE(m.opponentOverride[0]->casted);
    EXPECT_FALSE(m.soundEffects[0]->casted);
    EXPECT_FALSE(m.inGameAlert[0]->casted);
    EXPECT_FALSE(m.stanceChanges[0]->casted);
    EXPECT_FALSE(m.cameraMovements[0]->casted || m.cameraMovements[0]->over);
    EXPECT_EQ(m.cameraMovements[0]->time, 0);
    EXPECT_FALSE(m.projectiles[0]->casted);
    EXPECT_EQ(m.projectiles[0]->gaugeGainOnHit, 0);
    EXPECT_FALSE(m.frameLinks[0]->cancelable);
    EXPECT_FALSE(m.hits[0]->disabled);
    EXPECT_EQ(m.armorOptions->hitsTaken, 0);
}

// The order matters: the first copy is run before the second is made. Had the first shared, say,
// armorOptions with the asset, its hitsTaken of 2 would be there for the second copy to pick up.
TEST(MoveCastCopy, EveryCastStartsFreshAndLeavesTheAssetAlone) {
    SampleMove sample;
    auto first = InstantiateMove(sample.asset);
    ASSERT_TRUE(first);
    RunCast(*first);
    auto second = InstantiateMove(sample.asset);
    ExpectFresh(*second);
    // ExpectFresh covers run-time fields alone. These checks show that resetting did not go too
    // far and wipe stored settings: totalFrames must still be 40 and hitAbsorption still 2.
    EXPECT_EQ(second->name, "Hadouken");
    EXPECT_EQ(second->assetPath, "moves/Hadouken.json");
    EXPECT_EQ(second->moveName, "Fireball");
    EXPECT_EQ(second->totalFrames, 40);
    EXPECT_EQ(second->hits[0]->activeFramesBegin, 4);
    EXPECT_EQ(second->armorOptions->hitAbsorption, 2);
    EXPECT_EQ(second->possibleStates, sample.asset->possibleStates);
    // The asset is examined directly as well. If copying cleared run-time fields by itself, the
    // second copy would look fresh even though the first cast had written into the asset.
    EXPECT_EQ(sample.asset->armorOptions->hitsTaken, 0);
    EXPECT_FALSE(sample.asset->hits[0]->disabled);
    EXPECT_FALSE(sample.asset->opponentOverride[0]->casted);
    EXPECT_EQ(sample.asset->currentFrame, 0);
    // A null asset gives a null result, so a caller has to test the returned pointer before using
    // it.
    EXPECT_EQ(InstantiateMove(nullptr), nullptr);
}

// Draws the line between what a cast owns and what it only refers to. Nested records hold state
// that a cast writes, so they are duplicated; moves, clips and game objects are referred to by
// many and stay the same object.
TEST(MoveCastCopy, NestedRecordsAreTheCopysOwnWhileAssetsAndClipsAreShared) {
    SampleMove sample;
    // World is reached through static functions, so its contents are shared between tests; it is
    // reset before this test adds an object.
    platform::World::Reset();
    // Has to be set before InstantiateMove runs, because the copy is expected to pick up the same
    // game object from the asset's hit box.
    sample.asset->projectiles[0]->hitBox->position = platform::World::CreateGameObject("Spark");
    const MoveInfo& a = *sample.asset;
    auto copy = InstantiateMove(sample.asset);
    const MoveInfo& c = *copy;
    // Records without Clone() too, which a Clone() would share.
    EXPECT_NE(c.blockableArea, a.blockableArea);
    // hitsTaken lives in this record and is written during a cast, so sharing it would carry one
    // cast's count into the next.
    EXPECT_NE(c.armorOptions, a.armorOptions);
    EXPECT_NE(c.armorOptions->hitEffects, a.armorOptions->hitEffects);
    EXPECT_NE(c.opponentConditions, a.opponentConditions);
    // A new opponentConditions record is not enough: the elements of the list inside it must be
    // new too, or both moves would still edit the same conditions.
    EXPECT_NE(c.opponentConditions->possibleMoveStates[0], a.opponentConditions->possibleMoveStates[0]);
    EXPECT_NE(c.selfConditions, a.selfConditions);
    EXPECT_NE(c.moveClassification, a.moveClassification);
    EXPECT_NE(c.hits[0], a.hits[0]);
    EXPECT_NE(c.hits[0]->opponentConditions, a.hits[0]->opponentConditions);
    EXPECT_NE(c.hits[0]->hitEffects, a.hits[0]->hitEffects);
    EXPECT_NE(c.hits[0]->hurtBoxes[0], a.hits[0]->hurtBoxes[0]);
    EXPECT_NE(c.frameLinks[0], a.frameLinks[0]);
    EXPECT_NE(c.opponentOverride[0]->characterSpecificMoves[0], a.opponentOverride[0]->characterSpecificMoves[0]);
    EXPECT_EQ(c.opponentOverride[0]->characterSpecificMoves[0]->characterName, "Kyla");
    EXPECT_NE(c.projectiles[0]->hitBox, a.projectiles[0]->hitBox);
    EXPECT_EQ(c.projectiles[0]->hitBox->position, a.projectiles[0]->hitBox->position) << "the same bone";
    // Without this, two null positions would satisfy the equality just checked.
    EXPECT_TRUE(c.projectiles[0]->hitBox->position);
    EXPECT_NE(c.particleEffects[0]->particleEffect, a.particleEffects[0]->particleEffect);
    // Move assets and engine resources are shared.
    EXPECT_EQ(c.DCMove, sample.other);
    // Comparing the lists compares the pointers in them, so this holds only when the copied list
    // refers to the very same moves.
    EXPECT_EQ(c.previousMoves, a.previousMoves);
    // Copying through move references would duplicate whole chains of linked moves, and plain
    // recursion would not end on a move that refers to itself, as jab.json does further down.
    EXPECT_EQ(c.frameLinks[0]->linkableMoves[0], sample.other);
    EXPECT_EQ(c.hits[0]->throwMove, sample.other);
    EXPECT_EQ(c.projectiles[0]->moveLinkOnStrike, sample.other);
    EXPECT_EQ(c.opponentOverride[0]->move, sample.other);
    EXPECT_EQ(c.opponentOverride[0]->characterSpecificMoves[0]->move, sample.other);
    EXPECT_EQ(c.animationClip.asset, sample.animation);
    EXPECT_EQ(c.soundEffects[0]->sound.asset, sample.clip);
    // Stops the test before sounds[1] is read from a list that is too short.
    ASSERT_EQ(c.soundEffects[0]->sounds.size(), 2u);
    EXPECT_EQ(c.soundEffects[0]->sounds[1].asset, sample.clip);
}

// Calls the record's own Clone() instead of going through InstantiateMove. The list elements must
// come out as new records even though their type offers no Clone(), while the move each one names
// stays shared.
TEST(MoveSubRecordClone, OverrideCopiesItsCharacterSpecificMovesThoughTheyHaveNoClone) {
    SampleMove sample;
    const auto& source = *sample.asset->opponentOverride[0];
    auto copy = source.Clone();
    ASSERT_EQ(copy->characterSpecificMoves.size(), 1u);
    EXPECT_NE(copy->characterSpecificMoves[0], source.characterSpecificMoves[0]);
    EXPECT_EQ(copy->characterSpecificMoves[0]->characterName, "Kyla");
    EXPECT_EQ(copy->characterSpecificMoves[0]->move, sample.other);
    EXPECT_EQ(copy->move, sample.other);
    // Checks the effect as well as the addresses: renaming the character in the copy must leave
    // the source's "Kyla" untouched.
    copy->characterSpecificMoves[0]->characterName = "Bram";
    EXPECT_EQ(source.characterSpecificMoves[0]->characterName, "Kyla");
}

TEST(MoveSubRecordClone, ArraysOfValuesAndClipsAreNewArrays) {
    InvincibleBodyParts window;
    window.bodyParts = {BodyPart::head, BodyPart::leftHand};
    // The other list in this record holds pointers to records instead of plain values, so here the
    // elements themselves must be new, not just the list.
    window.hitBoxes = {New<HitBox>()};
    auto windowCopy = window.Clone();
    EXPECT_EQ(windowCopy->bodyParts, window.bodyParts);
    // The copied values were equal a line earlier; overwriting one in the copy shows that the two
    // records do not use the same storage.
    windowCopy->bodyParts[0] = BodyPart::root;
    EXPECT_EQ(window.bodyParts[0], BodyPart::head);
    ASSERT_EQ(windowCopy->hitBoxes.size(), 1u);
    EXPECT_NE(windowCopy->hitBoxes[0], window.hitBoxes[0]);

    SampleMove sample;
    SoundEffect& sound = *sample.asset->soundEffects[0];
    // Set before cloning, so the check at the end proves that Clone() clears the flag instead of
    // copying it.
    sound.casted = true;
    auto soundCopy = sound.Clone();
    ASSERT_EQ(soundCopy->sounds.size(), 2u);
    EXPECT_NE(&soundCopy->sounds, &sound.sounds);
    EXPECT_EQ(soundCopy->sounds[0].asset, sample.clip);
    EXPECT_EQ(soundCopy->sounds[0].path, "a.wav");
    // Shortening the copy's list must leave the source with its two entries, while the clips
    // inside remain shared.
    soundCopy->sounds.pop_back();
    EXPECT_EQ(sound.sounds.size(), 2u);
    EXPECT_FALSE(soundCopy->casted);
}

TEST(MoveSubRecordClone, CameraMovementStartsAsNotYetCast) {
    CameraMovement cam;
    cam.cinematicType = CinematicType::AnimationFile;
    cam.castingFrame = 7;
    // casted, over and time are run-time state and must return to false, false and 0 in the clone;
    // cinematicType and castingFrame are settings and must survive. All five are given values here
    // so that neither rule can pass by accident.
    cam.casted = cam.over = true;
    cam.time = 2;
    auto copy = cam.Clone();
    EXPECT_EQ(copy->cinematicType, CinematicType::AnimationFile);
    EXPECT_EQ(copy->castingFrame, 7);
    EXPECT_FALSE(copy->casted || copy->over);
    EXPECT_EQ(copy->time, 0);
}

// The test directory and the report used by these tests come from the base class; the derived name
// only groups them in a suite.
class MoveLoading : public testing::LoadingTest {};

// jab.json names itself both in DCMove and in linkableMoves. The loader therefore has to hand out
// the move it is still loading; starting the same file again would never finish or would give a
// second object.
TEST_F(MoveLoading, ReadsAMoveWithInlineHitsAndFrameLinks) {
    dir.Write("moves/jab.json", R"({"moveName": "Jab", "fps": 30, "totalFrames": 20, "chargeTiming": 1.5,
        "DCMove": "moves/jab.json", "possibleStates": [0, 1], "buttonExecution": [4, 5],
        "hits": [{"activeFramesBegin": 3, "hitConfirmType": 1, "techable": false, "throwMove": "moves/throw.json",
                  "hurtBoxes": [{"radius": 0.75}, {}]}],
        "frameLinks": [{"linkableMoves": ["moves/throw.json", "moves/jab.json"]}],
        "opponentOverride": [{"blendSpeed": 40, "characterSpecificMoves": [{"characterName": "Kyla",
                              "move": "moves/throw.json"}]}],
        "cameraMovements": [{"cinematicType": 2, "position": [1, 2, 3]}],
        "invincibleBodyParts": [{"bodyParts": [1, 16]}],
        "armorOptions": {"hitAbsorption": 2},
        "moveClassification": {"attackType": 5, "startupSpeed": 4}})");
    // Written before jab.json is loaded, because a reference to a file that does not exist is
    // reported as an error.
    dir.Write("moves/throw.json", R"({"moveName": "Throw"})");
    auto jab = Resources::Load<MoveInfo>("moves/jab.json", report);
    ASSERT_TRUE(jab);
    EXPECT_FALSE(report.HasErrors());
    // Loading the path again must give the object that jab already refers to. The comparisons with
    // thrown below are by pointer, so two objects for one file would fail them.
    auto thrown = Resources::Load<MoveInfo>("moves/throw.json", report);
    // name is the file name without folder and extension, whereas moveName is read from the
    // document; the two differ in case here and so cannot be confused.
    EXPECT_EQ(jab->name, "jab");
    EXPECT_EQ(jab->moveName, "Jab");
    EXPECT_EQ(jab->fps, 30);
    EXPECT_EQ(jab->totalFrames, 20);
    EXPECT_FLOAT_EQ(jab->chargeTiming, 1.5f);
    EXPECT_EQ(jab->activeFrames, 1);  // missing fields keep their defaults
    EXPECT_EQ(jab->leniencyBuffer, 3);
    EXPECT_EQ(jab->DCMove, jab);
    EXPECT_EQ(jab->possibleStates, (std::vector<PossibleStates>{PossibleStates::Stand, PossibleStates::Crouch}));
    // The stored 4 and 5 come back as Button1 and Button2, which also pins those numbers;
    // ButtonPress is not in the enumeration table above. The body parts 1 and 16 are pinned the
    // same way further down, as head and root.
    EXPECT_EQ(jab->buttonExecution, (std::vector<ButtonPress>{ButtonPress::Button1, ButtonPress::Button2}));
    ASSERT_EQ(jab->hits.size(), 1u);
    const Hit& hit = *jab->hits[0];
    EXPECT_EQ(hit.activeFramesBegin, 3);
    EXPECT_EQ(hit.hitConfirmType, HitConfirmType::Throw);
    EXPECT_FALSE(hit.techable);
    EXPECT_EQ(hit.throwMove, thrown);
    ASSERT_EQ(hit.hurtBoxes.size(), 2u);
    EXPECT_FLOAT_EQ(hit.hurtBoxes[0]->radius, 0.75f);
    // The second hurt box is an empty object: it still becomes a full record, with the default
    // radius of 0.5 and not the 0.75 of its neighbour.
    EXPECT_FLOAT_EQ(hit.hurtBoxes[1]->radius, 0.5f);
    EXPECT_TRUE(hit.opponentConditions && hit.hitEffects);
    // Follows from two stored fields together: hitConfirmType 1 is Throw and techable is false, so
    // the move has an untechable throw.
    EXPECT_TRUE(jab->HasThrowHit(false));
    ASSERT_EQ(jab->frameLinks.size(), 1u);
    EXPECT_EQ(jab->frameLinks[0]->linkableMoves, (std::vector<Ref<MoveInfo>>{thrown, jab}));
    ASSERT_EQ(jab->opponentOverride.size(), 1u);
    EXPECT_EQ(jab->opponentOverride[0]->blendSpeed, 40);
    EXPECT_EQ(jab->opponentOverride[0]->characterSpecificMoves[0]->characterName, "Kyla");
    EXPECT_EQ(jab->opponentOverride[0]->characterSpecificMoves[0]->move, thrown);
    EXPECT_EQ(jab->cameraMovements[0]->cinematicType, CinematicType::Prefab);
    EXPECT_TRUE(jab->cameraMovements[0]->position.Equals(Vector3{1, 2, 3}));
    EXPECT_EQ(jab->invincibleBodyParts[0]->bodyParts, (std::vector<BodyPart>{BodyPart::head, BodyPart::root}));
    EXPECT_EQ(jab->armorOptions->hitAbsorption, 2);
    // The document gives armorOptions only hitAbsorption. Reading part of a nested record must not
    // drop the records inside it.
    EXPECT_TRUE(jab->armorOptions->hitEffects);
    EXPECT_EQ(jab->moveClassification->attackType, AttackType::AntiAir);
    EXPECT_EQ(jab->moveClassification->startupSpeed, FrameSpeed::Fast);
    EXPECT_TRUE(jab->moveClassification->anyHitType);
}

TEST_F(MoveLoading, EmptyDocumentGivesADefaultMoveWithItsNestedRecords) {
    dir.Write("empty.json", "{}");
    auto move = Resources::Load<MoveInfo>("empty.json", report);
    ASSERT_TRUE(move);
    // Stricter than HasErrors(): absent fields may not cause even a warning.
    EXPECT_TRUE(report.Issues().empty());
    EXPECT_EQ(move->totalFrames, 15);
    EXPECT_FLOAT_EQ(move->chargeTiming, 0.7f);
    EXPECT_TRUE(move->blockableArea && move->armorOptions && move->armorOptions->hitEffects &&
                move->opponentConditions && move->selfConditions && move->moveClassification);
}

// Each document holds a single problem and must yield exactly one issue with the given level and
// text. The text gives the file and then the path to the value, with dots for nested records and
// indexes for list elements, as in hits[0].hitConfirmType.
TEST_F(MoveLoading, ProblemsNameFileAndFieldAndKeepTheDefault) {
    struct Case {
        const char* json;
        LogLevel level;
        const char* text;
    };
    // Wrong types, undefined enumeration numbers and absent files are errors; a field the loader
    // does not know is only a warning. currentFrame and hitsTaken exist in the records but count
    // as unknown here, because they are run-time state that files do not store.
    const Case cases[] = {
        {R"({"totalFrames": "long"})", LogLevel::Error,
         "moves/bad.json: totalFrames: expected a whole number, found string"},
        {R"({"chargeTiming": false})", LogLevel::Error, "moves/bad.json: chargeTiming: expected a number, found boolean"},
        {R"({"possibleStates": [0, 9]})", LogLevel::Error,
         "moves/bad.json: possibleStates[1]: unknown enumeration number 9"},
        {R"({"moveClassification": {"gaugeUsage": 6}})", LogLevel::Error,
         "moves/bad.json: moveClassification.gaugeUsage: unknown enumeration number 6"},
        {R"({"hits": [{"hitConfirmType": 2}]})", LogLevel::Error,
         "moves/bad.json: hits[0].hitConfirmType: unknown enumeration number 2"},
        {R"({"cameraMovements": [{"cinematicType": 3}]})", LogLevel::Error,
         "moves/bad.json: cameraMovements[0].cinematicType: unknown enumeration number 3"},
        {R"({"opponentOverride": [{"standUpOptions": 11}]})", LogLevel::Error,
         "moves/bad.json: opponentOverride[0].standUpOptions: unknown enumeration number 11"},
        {R"({"hits": {}})", LogLevel::Error, "moves/bad.json: hits: expected an array, found object"},
        {R"({"currentFrame": 3})", LogLevel::Warning, "moves/bad.json: currentFrame: unknown field"},
        {R"({"armorOptions": {"hitsTaken": 1}})", LogLevel::Warning,
         "moves/bad.json: armorOptions.hitsTaken: unknown field"},
        {R"({"DCMove": "moves/none.json"})", LogLevel::Error, "moves/bad.json: DCMove: missing file \"moves/none.json\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        // A report of its own for each case, since issues gathered from earlier cases would break
        // the check for a single one.
        LoadReport r;
        // The same path gets new contents each round, so every case needs a load of its own and
        // not the move from the round before.
        auto move = LoadFresh<MoveInfo>("moves/bad.json", c.json, r);
        // A bad field does not make the load fail: the caller still gets a move and learns of the
        // problem from the report alone.
        ASSERT_TRUE(move);
        ASSERT_TRUE(testing::OnlyIssue(r, c.level, c.text));
        // For the first case this proves that "long" left the default 15 in place; for the others,
        // that a problem in one field does not disturb the rest. The gaugeUsage check at the end
        // does the same for the refused number 6.
        EXPECT_EQ(move->totalFrames, 15);
        EXPECT_FLOAT_EQ(move->chargeTiming, 0.7f);
        EXPECT_EQ(move->currentFrame, 0);
        EXPECT_EQ(move->armorOptions->hitsTaken, 0);
        EXPECT_EQ(move->moveClassification->gaugeUsage, GaugeUsage::Any);
    }
}

}  // namespace
}  // namespace vorn
