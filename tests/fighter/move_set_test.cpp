/*
 * Checks how a stance's data becomes registered clips, an ordered list of moves and playable
 * copies, in a match launched without intros. Many tests edit the stance first and then have
 * ChangeMoveStances take it up again, because clips and the order of moves are worked out at that
 * point and not when the data is edited. The others play basic moves, change the clip's speed,
 * test the conditions for a move or draw copies from the cast pool. The captured log serves the
 * tests that expect warnings.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FighterFixture.h"
#include "platform/animation/AnimationClip.h"
#include "platform/log/Log.h"

namespace vorn {
namespace {

using platform::CapturedLog;
using platform::Handle;
using platform::LogLevel;
using testing::FighterFixture;

// Builds a move for the sorting tests. The sequence is just so many presses of Down, since its
// length is what counts there. The asset name and the move name are set apart because warnings
// print both, while HasMove goes by the second.
Ref<MoveInfo> Move(const std::string& asset, const std::string& moveName, size_t sequence = 0) {
    auto move = New<MoveInfo>();
    move->name = asset;
    move->moveName = moveName;
    move->buttonSequence.assign(sequence, ButtonPress::Down);
    move->buttonExecution = {ButtonPress::Button1};
    return move;
}

// The log is a member, so it is already capturing when SetUp launches the match; a test that
// counts warnings clears it first.
class MoveSet : public ::testing::Test {
protected:
    void SetUp() override {
        f.WithoutIntros();
        f.LaunchAndStep();
        fighter = f.p1();  // Kira: the state-machine driver
        moveSet = fighter->MoveSet();
    }

    // Takes the bare file name: "hit" becomes clips/kira/hit.clip.json. The load report is dropped
    // here, so a clip that fails to load shows up only in a test's own checks.
    Resource<AnimationClip> Clip(const char* file) {
        platform::LoadReport report;
        return platform::Resources::LoadResource<AnimationClip>(std::string("clips/kira/") + file + ".clip.json",
                                                                report);
    }
    // The stance in use again, as a switch from another stance enters it: its clips are registered anew.
    void Reenter() {
        // ChangeMoveStances does nothing when asked for the stance already in use, so the fighter
        // is first marked as being in another one.
        fighter->myInfo->currentCombatStance = CombatStance::Stance10;
        moveSet->ChangeMoveStances(CombatStance::Stance1);
    }
    // Returns a reference to the fighter's first set of moves, the one Reenter takes up, so edits
    // made through it take effect at the next Reenter.
    const Ref<MoveSetData>& Stance() { return fighter->myInfo->moves.front(); }

    FighterFixture f;
    CapturedLog log;
    Handle<ControlsScript> fighter;
    MoveSetScript* moveSet = nullptr;
};

TEST_F(MoveSet, BasicMovesAreRegisteredUnderTheirNames) {
    auto& basic = *moveSet->basicMoves;
    // clip1 goes by the bare name and a variation by the name with its number. Slots 1 and 3 are
    // filled and 2 is left alone, so getHitHigh and getHitHigh_3 exist while getHitHigh_2 does
    // not.
    basic.getHitHigh->clip1 = Clip("hit");
    basic.getHitHigh->clip3 = Clip("fall");
    basic.fallingFromGroundBounce->clip1 = Clip("fall");
    basic.fallDown->clip1 = Clip("fall");
    basic.fallDown->clip2 = Clip("hit");
    basic.fallDown->downClip = true;
    Reenter();
    EXPECT_TRUE(moveSet->AnimationExists("getHitHigh"));
    EXPECT_TRUE(moveSet->AnimationExists("getHitHigh_3"));
    EXPECT_FALSE(moveSet->AnimationExists("getHitHigh_2"));
    EXPECT_EQ(moveSet->GetAnimationString(basic.getHitHigh, 3), "getHitHigh_3");
    // Asking for a variation that is not registered falls back to the bare name, so the caller
    // still gets a clip that can be played.
    EXPECT_EQ(moveSet->GetAnimationString(basic.getHitHigh, 2), "getHitHigh");
    // The registered name differs from the field's name here, so code that looks the clip up by
    // the field's name finds nothing.
    EXPECT_TRUE(moveSet->AnimationExists("fallingFromBounce"));
    EXPECT_FALSE(moveSet->AnimationExists("fallingFromGroundBounce"));
    EXPECT_EQ(moveSet->GetBasicAnimationInfo(BasicMoveReference::HitStandingHigh), basic.getHitHigh);
    // Idle loops but its variations play once; a lying-down move's variations loop.
    const auto& driver = *moveSet->mecanimControl;
    EXPECT_EQ(driver.GetAnimationData("idle_2")->wrapMode, WrapMode::Once);
    EXPECT_EQ(driver.GetAnimationData("idle_3")->wrapMode, WrapMode::Once);
    EXPECT_EQ(driver.GetAnimationData("fallDown_2")->wrapMode, WrapMode::Loop);
}

// The listener counts how often a move really starts. A call that is ignored raises no event,
// which is how the test tells it from a restart.
TEST_F(MoveSet, PlayingABasicMove) {
    int events = 0;
    Vorn::OnBasicMove().Add([&](BasicMoveReference, Ref<CharacterInfo>) { ++events; });
    auto& basic = *moveSet->basicMoves;
    moveSet->PlayBasicMove(basic.moveForward);
    EXPECT_EQ(events, 1);
    EXPECT_EQ(fighter->currentBasicMove, BasicMoveReference::MoveForward);
    moveSet->PlayBasicMove(basic.moveForward, false);  // already playing: nothing at all
    EXPECT_EQ(events, 1);
    // The second argument decides about a move that is already playing: true restarts it and
    // raises the event again, as leaving it out does further down.
    moveSet->PlayBasicMove(basic.moveForward, true);
    EXPECT_EQ(events, 2);

    // A blend-out override makes the next basic move blend over it and restart even when it plays.
    basic.moveForward->overrideBlendingOut = true;
    basic.moveForward->blendingOut = 0.3f;
    moveSet->PlayBasicMove(basic.moveForward);
    // Playing the move only stores its blend-out time; the move after it is the one that uses it.
    EXPECT_EQ(moveSet->overrideNextBlendingValue, 0.3f);
    basic.moveForward->overrideBlendingOut = false;
    const int before = events;
    // With false this call would normally be ignored, as the move is already playing. The stored
    // 0.3 forces it through and is used up by it, going back to -1, which stands for no override.
    moveSet->PlayBasicMove(basic.moveForward, false);
    EXPECT_EQ(events, before + 1);
    EXPECT_EQ(moveSet->overrideNextBlendingValue, -1.0f);
}

TEST_F(MoveSet, SpeedAndTheMovesFrame) {
    // Any of these speed changes marks the animation as paused, and going back to 1 does not lift
    // the mark. RestoreAnimationSpeed does, as the loop below checks.
    moveSet->SetAnimationSpeed(0.5f);
    EXPECT_TRUE(moveSet->animationPaused);
    moveSet->SetAnimationSpeed(1);
    EXPECT_TRUE(moveSet->animationPaused);

    // Resynchronising a move's frame with its clip rounds halves to the even frame.
    auto move = moveSet->InstantiateMove(Stance()->attackMoves.front());
    // The move's name doubles as the name of its clip, so without a registered clip the positions
    // below would mean nothing.
    ASSERT_TRUE(move && moveSet->AnimationExists(move->name));
    move->totalFrames = 25;
    // RestoreAnimationSpeed writes the frame into the fighter's current move, so the copy has to
    // be installed there first.
    fighter->currentMove = move;
    // Of 25 frames, 0.5 is 12.5 and 0.54 is 13.5. Rounding to the even frame gives 12 and 14;
    // rounding halves up would give 13 and 14, so the first pair is the one that tells the two
    // apart.
    for (const auto& [position, frame] : {std::pair{0.5f, 12}, std::pair{0.54f, 14}}) {
        moveSet->PlayAnimation(move->name, 0, position);
        moveSet->SetAnimationSpeed(0);
        moveSet->RestoreAnimationSpeed();
        EXPECT_EQ(move->currentFrame, frame) << position;
        EXPECT_EQ(move->currentTick, static_cast<float>(frame));
        EXPECT_FALSE(moveSet->animationPaused);
    }
    fighter->currentMove = nullptr;

    auto forty = Move("forty", "Forty");
    forty->totalFrames = 40;
    // Ten of 40 frames is a quarter of the clip.
    EXPECT_FLOAT_EQ(moveSet->GetAnimationNormalizedTime(10, forty), 0.25f);
    forty->animationSpeed = -1;
    EXPECT_FLOAT_EQ(moveSet->GetAnimationNormalizedTime(10, forty), 1.25f);
    EXPECT_EQ(moveSet->GetAnimationNormalizedTime(10, nullptr), 0.0f);
}

// Longer sequences come first: b with three presses, then c with two. The moves a, d and e tie
// with none, and their order turns round at each entry, because the sorted array is written back
// to the stance and is the input of the next sort.
TEST_F(MoveSet, TheLookupOrderAndTheStanceChecks) {
    auto a = Move("a", "A"), b = Move("b", "B", 3), c = Move("c", "C", 2), d = Move("d", "D"), e = Move("e", "E");
    auto charged = Move("charged", "Charged");
    charged->chargeMove = true;
    // Exactly equal to the execution timing, which still draws the warning: the charge time must
    // be greater.
    charged->chargeTiming = fighter->myInfo->executionTiming;
    // Another asset under the move name of a. The clash is reported once from each side, hence the
    // two warnings below.
    auto twin = Move("twin", "A");
    Stance()->attackMoves = {a, b, c, d, e};
    Reenter();
    EXPECT_EQ(moveSet->moves, (std::vector<Ref<MoveInfo>>{b, c, e, d, a}));
    EXPECT_EQ(Stance()->attackMoves, moveSet->moves);  // the stance's own array is put in order
    Reenter();
    EXPECT_EQ(moveSet->moves, (std::vector<Ref<MoveInfo>>{b, c, a, d, e}));

    // The launch and the earlier entries may have logged something already, and the counts below
    // must be exact.
    log.Clear();
    Stance()->attackMoves = {a, charged, twin};
    Reenter();
    EXPECT_EQ(log.Count("Warning: charged (Charged) charge timing must be higher then the character's execution "
                        "timing."),
              1u);
    EXPECT_EQ(log.Count("Warning: a (A) has the same name as twin (A)"), 1u);
    EXPECT_EQ(log.Count("Warning: twin (A) has the same name as a (A)"), 1u);
    // The lookup goes by the move name and minds the case, so the asset name in small letters
    // finds nothing.
    EXPECT_TRUE(moveSet->HasMove("Charged"));
    EXPECT_FALSE(moveSet->HasMove("charged"));

    // The same stance, or a stance without data, changes nothing.
    const auto basic = moveSet->basicMoves;
    // Stance1 is already in use and Stance3 has no data. In both cases the moves, the driver and
    // the recorded stance must stay as they are, so a failed switch cannot leave the fighter
    // between two stances.
    const auto driver = moveSet->mecanimControl;
    for (const auto stance : {CombatStance::Stance1, CombatStance::Stance3}) {
        moveSet->ChangeMoveStances(stance);
        EXPECT_EQ(moveSet->basicMoves, basic);
        EXPECT_EQ(moveSet->mecanimControl, driver);
        EXPECT_EQ(fighter->myInfo->currentCombatStance, CombatStance::Stance1);
    }
}

// The moves have no button sequence, so its length cannot decide. Each one then carries a single
// distinguishing key, and its place in the result shows the rank of that key.
TEST_F(MoveSet, EachLookupKeyOutranksTheKeysAfterIt) {
    using B = ButtonPress;
    auto chain = Move("chain", "Chain");                     // key 2: a previous move
    chain->previousMoves = {Move("x", "X")};
    auto opponentState = Move("opState", "OpState");         // key 3: an opponent state
    opponentState->opponentConditions->possibleMoveStates = {New<PossibleMoveStates>()};
    auto opponentBasic = Move("opBasic", "OpBasic");         // key 4: an opponent basic move
    opponentBasic->opponentConditions->basicMoveLimitation = {BasicMoveReference::Idle};
    auto selfBasic = Move("selfBasic", "SelfBasic");         // key 5: an own basic move
    selfBasic->selfConditions->basicMoveLimitation = {BasicMoveReference::Idle};
    auto pair = Move("pair", "Pair");                        // key 6: two buttons, no direction
    pair->buttonExecution = {B::Button1, B::Button2};
    auto directed = Move("directed", "Directed");            // key 7 only: three buttons with a direction
    // Has more buttons than Pair and still comes after it, so two or more buttons without a
    // direction count for more than the number of buttons.
    directed->buttonExecution = {B::Forward, B::Button1, B::Button2};
    auto plain = Move("plain", "Plain");
    // Plain goes in first and has to come out last, so the expected order cannot be left over from
    // the input.
    Stance()->attackMoves = {plain, directed, selfBasic, pair, opponentBasic, chain, opponentState};
    Reenter();
    EXPECT_EQ(moveSet->moves,
              (std::vector<Ref<MoveInfo>>{chain, opponentState, opponentBasic, selfBasic, pair, directed, plain}));
}

TEST_F(MoveSet, AfterAStanceSwitchTheEarliestRegisteredBasicMoveAnswers) {
    const Ref<BasicMoves> first = moveSet->basicMoves;
    auto second = New<MoveSetData>();
    second->combatStance = CombatStance::Stance2;
    // A clone gives the second stance objects of its own, so the checks below can tell by address
    // which stance an answer came from.
    second->basicMoves = first->Clone();
    fighter->myInfo->moves.push_back(second);
    moveSet->ChangeMoveStances(CombatStance::Stance2);
    ASSERT_EQ(moveSet->basicMoves, second->basicMoves);
    // After the switch moveSet->basicMoves is the second stance's, yet the lookup by reference
    // still answers with the first's entry. Code that needs the data of the stance in use has to
    // read it from basicMoves.
    EXPECT_EQ(moveSet->GetBasicAnimationInfo(BasicMoveReference::Idle), first->idle);
    EXPECT_NE(moveSet->GetBasicAnimationInfo(BasicMoveReference::Idle), second->basicMoves->idle);
    EXPECT_TRUE(moveSet->IsAnimationPlaying("idle"));
}

// Both stances share the same basic moves, so the clip has the same name before and after. Its
// position, mirroring and speed are set to unusual values first; default values after the switch
// would show that they had been lost.
TEST_F(MoveSet, AStanceSwitchResumesTheClipWhereItWas) {
    auto second = New<MoveSetData>();
    second->combatStance = CombatStance::Stance2;
    second->basicMoves = moveSet->basicMoves;
    fighter->myInfo->moves.push_back(second);
    moveSet->PlayBasicMove(moveSet->basicMoves->moveForward);
    moveSet->SetAnimationPosition("moveForward", 0.4f);
    moveSet->SetMecanimMirror(true);
    // Goes to the driver directly, because SetAnimationSpeed would also mark the animation as
    // paused.
    moveSet->mecanimControl->SetSpeed(0.5f);
    moveSet->ChangeMoveStances(CombatStance::Stance2);
    EXPECT_EQ(fighter->myInfo->currentCombatStance, CombatStance::Stance2);
    ASSERT_TRUE(moveSet->mecanimControl);
    EXPECT_EQ(moveSet->GetCurrentClipName(), "moveForward");
    EXPECT_NEAR(moveSet->GetCurrentClipPosition(), 0.4f, 1e-4f);
    EXPECT_TRUE(moveSet->mecanimControl->GetMirror());
    EXPECT_EQ(moveSet->GetAnimationSpeed(), 0.5f);
}

// Starts from empty conditions, which anyone meets, and adds one restriction at a time, so each
// refusal has one new cause.
TEST_F(MoveSet, TheStanceConditions) {
    auto conditions = New<PlayerConditions>();
    EXPECT_TRUE(moveSet->ValidateMoveStances(*conditions, *fighter));
    auto entry = New<PossibleMoveStates>();
    entry->possibleState = PossibleStates::Crouch;
    conditions->possibleMoveStates = {entry};
    fighter->currentState = PossibleStates::Stand;
    fighter->currentSubState = SubStates::Resting;
    EXPECT_FALSE(moveSet->ValidateMoveStances(*conditions, *fighter));
    // The third argument lets a standing fighter through although the entry asks for a crouch. The
    // next two checks show its limits: a stunned fighter is refused all the same, and so is one
    // out of range.
    EXPECT_TRUE(moveSet->ValidateMoveStances(*conditions, *fighter, true));  // standing passes any state
    fighter->currentSubState = SubStates::Stunned;
    EXPECT_FALSE(moveSet->ValidateMoveStances(*conditions, *fighter, true));
    fighter->currentSubState = SubStates::Resting;
    fighter->normalizedDistance = 0.6f;
    // The range is given in percent and the distance as a fraction, so 0.6 lies beyond 50.
    entry->proximityRangeEnds = 50;
    EXPECT_FALSE(moveSet->ValidateMoveStances(*conditions, *fighter, true));

    conditions->basicMoveLimitation = {BasicMoveReference::Crouching};
    fighter->currentBasicMove = BasicMoveReference::Idle;
    EXPECT_FALSE(moveSet->ValidadeBasicMove(*conditions, *fighter));
    fighter->currentBasicMove = BasicMoveReference::Crouching;
    EXPECT_TRUE(moveSet->ValidadeBasicMove(*conditions, *fighter));

    f.config()->gameGUI->hasGauge = true;
    fighter->myInfo->currentGaugePoints = 50;
    // Having exactly the cost is enough: 50 points pay for 50 but not for 51. With the gauge
    // switched off the cost is not looked at, so even 100 passes.
    EXPECT_TRUE(moveSet->HasEnoughGauge(50));
    EXPECT_FALSE(moveSet->HasEnoughGauge(51));
    f.config()->gameGUI->hasGauge = false;
    EXPECT_TRUE(moveSet->HasEnoughGauge(100));
}

// A pooled copy may be filled again only when the pool is its last holder. Otherwise a hit still
// being worked on would see its move change under it.
TEST_F(MoveSet, TheCastPoolRefillsACopyOnlyWhenNothingElseHoldsIt) {
    const auto& asset = Stance()->attackMoves.front();
    EXPECT_GE(CastPool::Count(asset), 2u);  // warmed when the match was built
    const size_t warm = CastPool::Count(asset);
    auto first = moveSet->InstantiateMove(asset);
    ASSERT_NE(first, asset);
    EXPECT_EQ(first->name, asset->name);
    first->currentFrame = 9;
    if (!first->hits.empty()) first->hits.front()->disabled = true;
    first->moveName = "changed";
    auto heldByAHit = first;  // as a defender's currentHit or a projectile may hold it
    // The copy still has a holder outside the pool, so the next request must be served with a
    // different one.
    first = nullptr;
    auto second = moveSet->InstantiateMove(asset);
    EXPECT_NE(second, heldByAHit);
    second = nullptr;
    heldByAHit = nullptr;
    // Both copies are free again, so this request must reuse one. The unchanged count shows that
    // none was added, and the frame, name and hits show that it was filled from the asset again.
    auto again = moveSet->InstantiateMove(asset);
    EXPECT_EQ(CastPool::Count(asset), warm);
    EXPECT_EQ(again->currentFrame, 0);
    EXPECT_EQ(again->moveName, asset->moveName);
    if (!again->hits.empty()) {
        EXPECT_FALSE(again->hits.front()->disabled);
        // The copy has hits of its own; with shared ones, disabling a hit in one cast would
        // disable it in the asset.
        EXPECT_NE(again->hits.front(), asset->hits.front());
    }
    EXPECT_EQ(moveSet->InstantiateMove(nullptr), nullptr);
}

}  // namespace
}  // namespace vorn
