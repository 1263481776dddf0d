// The decision clock, the forty inputs of an inference and the outputs it is asked for, and which reactions are
// allowed now.
#include <algorithm>
#include <array>
#include <cstdint>
#include <exception>
#include <limits>
#include <set>
#include <vector>

#include "controllers/ai/AINames.h"
#include "controllers/ai/RuleBasedAI/RuleBasedAI.h"
#include "core/Vorn.h"
#include "data/GlobalInfo.h"
#include "data/Hit.h"
#include "fighter/ControlsScript/ControlsScript.h"
#include "platform/math/Mathf.h"
#include "platform/object/Transform.h"
#include "platform/time/Time.h"

namespace vorn {

using platform::Vector3;
using C = AIConditionNames;
using R = AIReactionNames;

namespace {

// Marks an attack input that has no value. lowest() is the most negative finite float, whereas
// min() would be a tiny positive number, close to labels that sit at 0.
constexpr float kLowest = std::numeric_limits<float>::lowest();

// An empty handle and a script already being destroyed both come back as null, so callers need one
// test. The pointer is borrowed and is used within the current update only.
const ControlsScript* Present(const platform::Handle<ControlsScript>& fighter) {
    const ControlsScript* script = fighter.Get();
    return script && !script->destroying() ? script : nullptr;
}

// A maximum of 0 gives 0 rather than a division by zero.
float Fraction(float value, float maximum) { return maximum != 0.0f ? value / maximum : 0.0f; }

// The full life, not what is left of it. A fighter without info gives 0, which Fraction then turns
// into 0 instead of dividing.
float LifePoints(const ControlsScript& fighter) {
    return fighter.myInfo ? static_cast<float>(fighter.myInfo->lifePoints) : 0.0f;
}

float MaxGauge(const ControlsScript& fighter) {
    return fighter.myInfo ? static_cast<float>(fighter.myInfo->maxGaugePoints) : 0.0f;
}

// The step through int lets enumerations and plain integers share one helper; a fractional
// argument would lose its fraction.
float Number(auto value) { return static_cast<float>(static_cast<int>(value)); }

// Counts every hit as if all of them connect. Hits of 30 and 20 against a target with 1000 life
// points make a damage input of 0.05.
float TotalDamage(const MoveInfo& move) {
    float sum = 0;
    for (const Ref<Hit>& hit : move.hits)
        if (hit) sum += hit->damageOnHit;
    return sum;
}

// Goes by the state alone, so a fighter in the Down state does not count as airborne wherever it
// is.
bool Airborne(PossibleStates state) {
    return state == PossibleStates::StraightJump || state == PossibleStates::ForwardJump ||
           state == PossibleStates::BackJump;
}

// One fighter's twenty inputs, by slot.
enum FighterInput {
    // The order is shared with kSelf and kOpponent, where the entry at an enumerator's number has
    // to be that input's name. A name left out of those arrays would still compile and leave an
    // empty string at the end. The enumeration is unscoped so that its values index arrays
    // directly.
    Attacking, AttackType, Damage, GaugeUsage, HitConfirmType, StartupSpeed, RecoverySpeed, HitType, FrameData,
    PreferableDistance, Blocking, Distance, Down, Gauge, Health, HorizontalMovement, HorizontalMovementSpeed, JumpArc,
    Stunned, VerticalMovement, kFighterInputs
};
using FighterInputs = std::array<std::string_view, kFighterInputs>;

// These names fill the first twenty places of the index table, by slot.
constexpr FighterInputs kSelf{C::Attacking_Self,
                              C::Attacking_AttackType_Self,
                              C::Attacking_Damage_Self,
                              C::Attacking_GaugeUsage_Self,
                              C::Attacking_HitConfirmType_Self,
                              C::Attacking_StartupSpeed_Self,
                              C::Attacking_RecoverySpeed_Self,
                              C::Attacking_HitType_Self,
                              C::Attacking_FrameData_Self,
                              C::Attacking_PreferableDistance_Self,
                              C::Blocking_Self,
                              C::Distance_Self,
                              C::Down_Self,
                              C::Gauge_Self,
                              C::Health_Self,
                              C::HorizontalMovement_Self,
                              C::HorizontalMovementSpeed_Self,
                              C::JumpArc_Self,
                              C::Stunned_Self,
                              C::VerticalMovement_Self};

// The same slots for the other fighter, in places twenty to thirty-nine of the index table.
constexpr FighterInputs kOpponent{C::Attacking_Opponent,
                                  C::Attacking_AttackType_Opponent,
                                  C::Attacking_Damage_Opponent,
                                  C::Attacking_GaugeUsage_Opponent,
                                  C::Attacking_HitConfirmType_Opponent,
                                  C::Attacking_StartupSpeed_Opponent,
                                  C::Attacking_RecoverySpeed_Opponent,
                                  C::Attacking_HitType_Opponent,
                                  C::Attacking_FrameData_Opponent,
                                  C::Attacking_PreferableDistance_Opponent,
                                  C::Blocking_Opponent,
                                  C::Distance_Opponent,
                                  C::Down_Opponent,
                                  C::Gauge_Opponent,
                                  C::Health_Opponent,
                                  C::HorizontalMovement_Opponent,
                                  C::HorizontalMovementSpeed_Opponent,
                                  C::JumpArc_Opponent,
                                  C::Stunned_Opponent,
                                  C::VerticalMovement_Opponent};

// The twenty inputs of one fighter; `target` is the fighter its attack would hit, whose life scales the damage.
// `indexes` are the inputs' indexes in the runner's system, -1 for one it lacks, which is refused by name.
void SetFighterInputs(FuzzyInferenceEngine& engine, const FighterInputs& names, const int* indexes,
                      const ControlsScript& fighter, const ControlsScript& target, float velocityX) {
    // The lookup by name is the slow path and in effect the error path: an index of -1 means the
    // system lacks the input, so SetInput throws with the name at hand and the decision stops
    // before its evaluation.
    auto set = [&](FighterInput input, float value) {
        if (indexes[input] >= 0) {
            engine.SetInput(indexes[input], value);
        } else {
            engine.SetInput(names[input], value);
        }
    };
    // Damage, gauge usage and frame data need only the move, while the rows set through `attack`
    // need its classification as well. A move without one therefore still reports its damage, with
    // the lowest float in the classified rows.
    const Ref<MoveInfo>& move = fighter.currentMove;
    const MoveClassification* kind = move ? move->moveClassification.get() : nullptr;
    // Rows of the attack: the lowest float without a move (or without its classification).
    auto attack = [&](FighterInput input, auto value) { set(input, kind ? Number(value(*kind)) : kLowest); };

    set(Attacking, move ? 0.0f : 1.0f);
    attack(AttackType, [](const MoveClassification& k) { return k.attackType; });
    set(Damage, move ? Fraction(TotalDamage(*move), LifePoints(target)) : kLowest);
    set(GaugeUsage, move ? Fraction(move->gaugeUsage, MaxGauge(fighter)) : kLowest);
    attack(HitConfirmType, [](const MoveClassification& k) { return k.hitConfirmType; });
    // The speed labels sit one below the enumeration's numbers: Any becomes -1, which no label holds.
    attack(StartupSpeed, [](const MoveClassification& k) { return static_cast<int>(k.startupSpeed) - 1; });
    // A speed numbered 3 is sent as 2, the point of Normal in DefineFrameSpeedVariable.
    attack(RecoverySpeed, [](const MoveClassification& k) { return static_cast<int>(k.recoverySpeed) - 1; });
    attack(HitType, [](const MoveClassification& k) { return k.hitType; });
    set(FrameData, move ? Number(move->currentFrameData) : kLowest);
    attack(PreferableDistance, [](const MoveClassification& k) { return k.preferableDistance; });

    set(Blocking, fighter.isBlocking ? 0.0f : 1.0f);
    set(Distance, fighter.normalizedDistance);
    set(Down, fighter.currentState == PossibleStates::Down ? 0.0f : 1.0f);
    // Without info both fractions are 0, an empty gauge and no life. Otherwise they are the
    // current value over the maximum: 250 of 1000 life points give 0.25.
    const CharacterInfo* info = fighter.myInfo.get();
    set(Gauge, info ? Fraction(info->currentGaugePoints, MaxGauge(fighter)) : 0.0f);
    set(Health, info ? Fraction(info->currentLifePoints, LifePoints(fighter)) : 0.0f);
    // The approximate test keeps rounding noise in the positions from reading as movement. The
    // speed below is forced to 0 by the same flag, so the direction and speed inputs cannot
    // contradict each other.
    const bool still = Mathf::Approximately(velocityX, 0.0f);
    const AIHorizontalMovement horizontal = still            ? AIHorizontalMovement::Still
                                            : velocityX > 0 ? AIHorizontalMovement::MovingForward
                                                            : AIHorizontalMovement::MovingBack;
    set(HorizontalMovement, Number(horizontal));
    set(HorizontalMovementSpeed, still ? 0.0f : Mathf::Abs(velocityX));
    set(JumpArc, fighter.normalizedJumpArc);
    set(Stunned, fighter.currentSubState == SubStates::Stunned ? 0.0f : 1.0f);
    // Any state other than Crouch and the three jumps reads as Standing, Down included; the
    // separate Down input tells that case apart.
    const AIVerticalMovement vertical = fighter.currentState == PossibleStates::Crouch ? AIVerticalMovement::Crouching
                                        : Airborne(fighter.currentState)              ? AIVerticalMovement::Jumping
                                                                                      : AIVerticalMovement::Standing;
    set(VerticalMovement, Number(vertical));
}

// Ties the reaction that ValidateReaction judges to the one output the engine is asked for when it
// is valid.
struct ReactionOutput {
    AIReactionType type;
    std::string_view output;
};

// Reactions that need a single output each; PlayMove is handled apart because it asks for many. An
// entry's position fixes its bit in PlainBit: with ten entries Crouch is bit 9 and StandBlock bit
// 0.
constexpr ReactionOutput kPlainReactions[] = {
    {AIReactionType::Crouch, R::Crouch},           {AIReactionType::CrouchBlock, R::CrouchBlock},
    {AIReactionType::Idle, R::Idle},               {AIReactionType::JumpBack, R::JumpBackward},
    {AIReactionType::JumpBlock, R::JumpBlock},     {AIReactionType::JumpForward, R::JumpForward},
    {AIReactionType::JumpStraight, R::JumpStraight}, {AIReactionType::MoveBack, R::MoveBackward},
    {AIReactionType::MoveForward, R::MoveForward}, {AIReactionType::StandBlock, R::StandBlock},
};

}  // namespace

// Polls the engine on each call but starts a decision only when the interval has passed. If the
// engine, the configuration or the FuzzyAI choice is missing, the whole update is left to
// RandomAI.
void RuleBasedAI::DoUpdate() {
    const Ref<GlobalInfo>& config = Vorn::config();
    if (!fuzzyEngine || !config || !config->aiOptions || config->aiOptions->engine != AIEngine::FuzzyAI) {
        RandomAI::DoUpdate();
        return;
    }
    const ControlsScript* self = Present(Vorn::GetControlsScript(player()));
    if (!self || !isInitialized() || inputBuffer.size() < 2) return;
    const ControlsScript* opponent = Present(self->opControlsScript);
    if (!opponent) return;
    // Has to come before anything that sets inputs, since a worker may still be reading the same
    // system. The call also logs the failure of a worker that has just finished.
    if (!fuzzyEngine->IsDone()) return;
    // Becomes null after a failed evaluation. This runs even when no new decision is due, so a
    // worker's results are picked up on the first update after it finishes.
    fuzzyResults = fuzzyEngine->GetResults();

    const float now = static_cast<float>(platform::Time::realtimeSinceStartup());
    const float elapsed = now - timeLastDecision;
    // The test for more than 0 holds even if the interval is 0, because RequestAIUpdate divides by
    // `elapsed`. Written as a negation, it also turns away a NaN.
    if (!(elapsed > 0.0f && elapsed > TimeBetweenDecisions())) return;
    // Moved on before the attempt, so a decision that throws waits a full interval instead of
    // failing again on each update.
    timeLastDecision = now;
    try {
        // Exceptions from setting inputs or from an evaluation on this thread are caught here; a
        // worker's failure comes back through IsDone() instead.
        RequestAIUpdate(self, opponent, elapsed);
    } catch (const std::exception& e) {
        ReportOnce(std::string("AI decision failed: ") + e.what());
    }
}

// Needs `elapsed` above 0 and an engine that is done; DoUpdate checks both before calling.
void RuleBasedAI::RequestAIUpdate(const ControlsScript* self, const ControlsScript* opponent, float elapsed) {
    if (!self || !opponent || !fuzzyEngine) return;
    const Vector3 positionSelf = self->transform().position();
    const Vector3 positionOpponent = opponent->transform().position();
    // On the first decision there is no earlier position, so the current one stands in and the
    // velocity comes out as 0.
    if (!previousPositionSelf) previousPositionSelf = positionSelf;
    if (!previousPositionOpponent) previousPositionOpponent = positionOpponent;
    // An average over the time since the last decision, not a momentary speed: stepping forward
    // and back to the same spot in between reads as standing still.
    Vector3 velocitySelf = (positionSelf - *previousPositionSelf) / elapsed;
    Vector3 velocityOpponent = (positionOpponent - *previousPositionOpponent) / elapsed;
    // Along the direction from the own fighter to the opponent, for both.
    if (positionOpponent.x < positionSelf.x) {
        // Example: with the opponent on the left, the own fighter going from 5 to 4.8 in 0.1 s has
        // a velocity of -2, which becomes 2 and reads as MovingForward.
        velocitySelf.x = -velocitySelf.x;
        velocityOpponent.x = -velocityOpponent.x;
    }
    // Stored before any input is set, because the calls below can throw. The clock has already
    // moved on by then, and an older position would be divided by too short a time at the next
    // decision.
    previousPositionSelf = positionSelf;
    previousPositionOpponent = positionOpponent;

    // The two calls swap fighter and target, so each one's damage is scaled by the other's life.
    SetFighterInputs(*fuzzyEngine, kSelf, inputIndexes_.data(), *self, *opponent, velocitySelf.x);
    SetFighterInputs(*fuzzyEngine, kOpponent, inputIndexes_.data() + kFighterInputs, *opponent, *self,
                     velocityOpponent.x);

    // Worked out here, on the calling thread, because it reads both fighters; a worker is handed
    // only the finished set of names.
    FuzzyInferenceEngine::OutputNames wanted = WantedOutputs(self, opponent);
    const Ref<GlobalInfo>& config = Vorn::config();
    if (config && config->aiOptions && config->aiOptions->multiCoreSupport) {
        // Returns at once, so fuzzyResults keeps the previous dictionary until a later DoUpdate
        // finds the engine done.
        fuzzyEngine->EvaluateOnThread(std::move(wanted));
    } else {
        // If this throws, the line after it is skipped and the next DoUpdate replaces fuzzyResults
        // with null.
        fuzzyEngine->Evaluate(std::move(wanted));
        fuzzyResults = fuzzyEngine->GetResults();
    }
}

// Indexes belong to one system, so they have to be looked up again for another engine. A missing
// input stays in the table as -1 and is refused only when a decision sets it.
RuleBasedAI::InputIndexes RuleBasedAI::FindInputIndexes(const FuzzyInferenceEngine& engine) {
    // Fails the build if an input is added to the enumeration without resizing the table; it does
    // not check the order of the names.
    static_assert(2 * kFighterInputs == std::tuple_size_v<InputIndexes>);
    InputIndexes indexes;
    for (size_t i = 0; i < kFighterInputs; ++i) {
        indexes[i] = engine.InputIndex(kSelf[i]);
        indexes[kFighterInputs + i] = engine.InputIndex(kOpponent[i]);
    }
    return indexes;
}

namespace {

// What the validity of every reaction follows; ValidateReaction reads them off both fighters.
struct ReactionSwitches {
    // PrepareWantedOutputs fills these fields by position, one bit each, so a new field also needs
    // a further on(i) there and a higher kSwitches.
    bool takingOff = false;
    bool unable = false;  // inputs locked, or down or stunned where the definition forbids input
    bool busy = false;    // a move playing or stored
    bool airborne = false;
    bool canJump = false;  // an air jump left
    bool keepBlocking = false;
    bool airBlock = false;  // blocking in the air allowed
    bool attack = false;    // a move may be played, inputs allowed
};

// Depends on the switches alone and reads no fighter, which lets PrepareWantedOutputs run through
// all their combinations ahead of a fight. Idle is answered before the take-off test, so at least
// one reaction is valid in any state.
bool Allows(const ReactionSwitches& s, AIReactionType reaction) {
    if (reaction == AIReactionType::Idle) return true;
    if (s.takingOff) return false;
    switch (reaction) {
        case AIReactionType::MoveForward:
        case AIReactionType::MoveBack:
        case AIReactionType::Crouch:
            return !s.unable && !s.airborne && !s.busy;
        case AIReactionType::JumpStraight:
        case AIReactionType::JumpForward:
        case AIReactionType::JumpBack:
            // `airborne` is not asked: the jump count decides on the ground and in the air alike.
            return !s.unable && !s.busy && s.canJump;
        case AIReactionType::CrouchBlock:
        case AIReactionType::StandBlock:
            return !s.unable && !s.airborne && !s.busy && s.keepBlocking;
        case AIReactionType::JumpBlock:
            return !s.unable && !s.busy && s.airBlock && s.airborne && s.keepBlocking;
        case AIReactionType::PlayMove:
            // Unlike the other reactions tested here, this one ignores `busy`, so a move can be
            // chosen while another is playing or stored.
            return !s.unable && s.attack;
        default:
            return true;
    }
}

// The valid plain reactions as bits, the first of kPlainReactions highest.
std::uint32_t PlainBit(size_t i) { return 1u << (std::size(kPlainReactions) - 1 - i); }

}  // namespace

FuzzyInferenceEngine::OutputNames RuleBasedAI::WantedOutputs(const ControlsScript* self,
                                                             const ControlsScript* opponent) const {
    std::uint32_t plain = 0;
    for (size_t i = 0; i < std::size(kPlainReactions); ++i)
        if (ValidateReaction(kPlainReactions[i].type, self, opponent)) plain |= PlainBit(i);
    // The fighters are reduced to bits and one flag here; the overload works from those and the
    // filters alone.
    return WantedOutputs(plain, ValidateReaction(AIReactionType::PlayMove, self, opponent), Reactions());
}

FuzzyInferenceEngine::OutputNames RuleBasedAI::WantedOutputs(std::uint32_t plain, bool playMove,
                                                             const AIReactionParameters& p) const {
    // Which outputs are wanted depends on a few switches only: the valid plain reactions, whether a move may be
    // played and the enabled filters. Each combination's set is made once and shared; a set is never changed.
    std::uint32_t key = plain << 1 | playMove;
    // The filters join the key only when a move may be played, as they change nothing otherwise.
    // The two key forms stay apart because Idle, bit 7 of `plain`, is set whenever playMove is:
    // such a key is at least 257 << 7 = 32896, while one without playMove is at most 2046. Without
    // that bit, 128 could mean either form.
    if (playMove) {
        for (bool filter : {p.enableAttackTypeFilter, p.enableDamageFilter, p.enableGaugeFilter,
                            p.enableHitConfirmTypeFilter, p.enableAttackSpeedFilter, p.enableHitTypeFilter,
                            p.enableDistanceFilter})
            key = key << 1 | filter;
    }
    // Handing back the same pointer matters beyond saving work: the engine recognises a set by its
    // address, so an equal set newly made would be looked up in the system again.
    for (const auto& [cached, names] : wantedOutputs_)
        if (cached == key) return names;

    auto wanted = std::make_shared<std::set<std::string>>();
    auto add = [&](std::initializer_list<std::string_view> names) {
        for (std::string_view name : names) wanted->emplace(name);
    };
    for (size_t i = 0; i < std::size(kPlainReactions); ++i)
        if (plain & PlainBit(i)) add({kPlainReactions[i].output});

    if (playMove) {
        // Asked for whatever the filters are, so with all of them off a playable move still has an
        // output.
        add({R::PlayMove_RandomAttack});
        if (p.enableAttackTypeFilter)
            add({R::PlayMove_AttackType_AntiAir, R::PlayMove_AttackType_BackLauncher, R::PlayMove_AttackType_Dive,
                 R::PlayMove_AttackType_ForwardLauncher, R::PlayMove_AttackType_Neutral,
                 R::PlayMove_AttackType_NormalAttack, R::PlayMove_AttackType_Projectile});
        if (p.enableDamageFilter)
            add({R::PlayMove_Damage_VeryWeak, R::PlayMove_Damage_Weak, R::PlayMove_Damage_Medium,
                 R::PlayMove_Damage_Strong, R::PlayMove_Damage_VeryStrong});
        if (p.enableGaugeFilter)
            add({R::PlayMove_GaugeUsage_All, R::PlayMove_GaugeUsage_Half, R::PlayMove_GaugeUsage_None,
                 R::PlayMove_GaugeUsage_Quarter, R::PlayMove_GaugeUsage_ThreeQuarters});
        if (p.enableHitConfirmTypeFilter) add({R::PlayMove_HitConfirmType_Hit, R::PlayMove_HitConfirmType_Throw});
        if (p.enableAttackSpeedFilter)
            add({R::PlayMove_StartupSpeed_VeryFast, R::PlayMove_StartupSpeed_Fast, R::PlayMove_StartupSpeed_Normal,
                 R::PlayMove_StartupSpeed_Slow, R::PlayMove_StartupSpeed_VerySlow, R::PlayMove_RecoverySpeed_VeryFast,
                 R::PlayMove_RecoverySpeed_Fast, R::PlayMove_RecoverySpeed_Normal, R::PlayMove_RecoverySpeed_Slow,
                 R::PlayMove_RecoverySpeed_VerySlow});
        if (p.enableHitTypeFilter)
            add({R::PlayMove_HitType_HighKnockdown, R::PlayMove_HitType_HighLow, R::PlayMove_HitType_KnockBack,
                 R::PlayMove_HitType_Launcher, R::PlayMove_HitType_Low, R::PlayMove_HitType_MidKnockdown,
                 R::PlayMove_HitType_Overhead, R::PlayMove_HitType_Sweep});
        if (p.enableDistanceFilter)
            add({R::PlayMove_PreferableDistance_VeryClose, R::PlayMove_PreferableDistance_Close,
                 R::PlayMove_PreferableDistance_Mid, R::PlayMove_PreferableDistance_Far,
                 R::PlayMove_PreferableDistance_VeryFar});
    }
    // Wanted in every combination, whichever reactions are valid.
    add({R::ChangeBehaviour_Aggressive, R::ChangeBehaviour_Any, R::ChangeBehaviour_Balanced,
         R::ChangeBehaviour_Defensive, R::ChangeBehaviour_VeryAggressive, R::ChangeBehaviour_VeryDefensive});
    // The cache grows inside a const method and has no lock, so calls have to stay on one thread.
    // From here on the set is shared and must not be altered.
    wantedOutputs_.emplace_back(key, wanted);
    return wanted;
}

// `p` has to hold the same filter settings the decisions will use; other settings give other keys,
// and those sets would be made during play instead.
void RuleBasedAI::PrepareWantedOutputs(FuzzyInferenceEngine& engine, const AIReactionParameters& p) {
    // Every combination of the switches, and so every set a decision of this definition can ask for.
    constexpr int kSwitches = 8;
    std::vector<std::uint32_t> prepared;
    // Runs through all 256 patterns without asking whether a fight can produce them. They come
    // down to 16 combinations: eight sets of plain reactions (Idle alone, four on the ground,
    // three more in the air), each with and without a move. That fits within the engine's 64
    // cached selections.
    for (std::uint32_t bits = 0; bits < 1u << kSwitches; ++bits) {
        auto on = [&](int i) { return (bits >> i & 1u) != 0; };
        const ReactionSwitches s{on(0), on(1), on(2), on(3), on(4), on(5), on(6), on(7)};
        std::uint32_t plain = 0;
        for (size_t i = 0; i < std::size(kPlainReactions); ++i)
            if (Allows(s, kPlainReactions[i].type)) plain |= PlainBit(i);
        const bool playMove = Allows(s, AIReactionType::PlayMove);
        const std::uint32_t combination = plain << 1 | playMove;
        // The filters are the same throughout the loop, so `plain` and `playMove` are enough to
        // recognise a repeat.
        if (std::find(prepared.begin(), prepared.end(), combination) != prepared.end()) continue;
        prepared.push_back(combination);
        engine.Prepare(WantedOutputs(plain, playMove, p));
    }
}

// Turns the state of both fighters and the configuration into switches and leaves the verdict to
// Allows, so decisions and preparation follow the same rules.
bool RuleBasedAI::ValidateReaction(AIReactionType reaction, const ControlsScript* self,
                                   const ControlsScript* opponent) const {
    if (!self || !opponent) return false;
    if (reaction == AIReactionType::Idle) return true;
    const PhysicsScript* physics = self->Physics();
    const Ref<GlobalInfo>& config = Vorn::config();
    const AIReactionParameters& p = Reactions();
    ReactionSwitches s;
    s.takingOff = physics && physics->isTakingOff;
    // Locked inputs do not count while the round options allow movement at the start.
    const bool locked = config && config->lockInputs && !(config->roundOptions && config->roundOptions->allowMovementStart);
    const bool down = self->currentState == PossibleStates::Down && !p.inputWhenDown;
    const bool stunned = self->currentSubState == SubStates::Stunned && !p.inputWhenStunned;
    // Kept out of `unable` because it stops only attacks: a blocking fighter may still walk,
    // crouch or jump.
    const bool blocking = self->currentSubState == SubStates::Blocking && !p.inputWhenBlocking;
    s.unable = locked || down || stunned;
    s.busy = self->currentMove || self->storedMove;
    s.airborne = Airborne(self->currentState);
    // Missing physics or character info counts as 0 on either side. With multiJumps 2, one jump
    // used leaves 1 < 2 and another is allowed; at 2 it is refused, and 0 against 0 allows none.
    const int airJumps = physics ? physics->currentAirJumps : 0;
    const int multiJumps = self->myInfo && self->myInfo->physics ? self->myInfo->physics->multiJumps : 0;
    s.canJump = airJumps < multiJumps;
    // False only when the opponent is stunned and the definition says to stop blocking then.
    s.keepBlocking = !p.stopBlockingWhenEnemyIsStunned || opponent->currentSubState != SubStates::Stunned;
    s.airBlock = config && config->blockOptions && config->blockOptions->allowAirBlock;
    // A move needs all of these at once: the fighter not held by its own block, movements not
    // locked, and an opponent who is neither down nor blocking unless the definition allows
    // attacking in that state.
    s.attack = !blocking && !(config && config->lockMovements) &&
               !(opponent->currentState == PossibleStates::Down && !p.attackWhenEnemyIsDown) &&
               (opponent->currentSubState != SubStates::Blocking || p.attackWhenEnemyIsBlocking);
    return Allows(s, reaction);
}

}  // namespace vorn
