// The weighing of the attack moves the fighter could start now: how well each move's properties match what the
// inference found desirable, under the definition's filters and its way of combining them.
#include <algorithm>
#include <iterator>
#include <limits>

#include "controllers/ai/AINames.h"
#include "controllers/ai/RuleBasedAI/RuleBasedAI.h"
#include "core/Vorn.h"
#include "data/CharacterInfo.h"
#include "data/GlobalInfo.h"
#include "data/Hit.h"
#include "fighter/ControlsScript/ControlsScript.h"
#include "platform/math/Mathf.h"
#include "platform/random/Random.h"

namespace vorn {

using R = AIReactionNames;

namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();

// The values of one group of outputs, in the order of the enumeration they stand for, and their average.
template <size_t N>
struct Group {
    float values[N] = {};
    float average = 0;

    Group(const platform::FuzzyResults& results, bool enabled, const std::string_view (&names)[N]) {
        if (!enabled) return;
        float sum = 0;
        for (size_t i = 0; i < N; ++i) {
            const float* value = results.Find(names[i]);
            values[i] = value ? *value : 0.0f;
            sum += values[i];
        }
        average = sum / static_cast<float>(N);
    }
    // The value of entry i (counted from `first`), or the average for a value outside the group.
    float At(int value, int first = 0) const {
        const int i = value - first;
        return i >= 0 && i < static_cast<int>(N) ? values[i] : average;
    }
};

// In AttackType order: Neutral, NormalAttack, ForwardLauncher, BackLauncher, Dive, AntiAir, Projectile.
constexpr std::string_view kAttackTypes[] = {
    R::PlayMove_AttackType_Neutral, R::PlayMove_AttackType_NormalAttack, R::PlayMove_AttackType_ForwardLauncher,
    R::PlayMove_AttackType_BackLauncher, R::PlayMove_AttackType_Dive, R::PlayMove_AttackType_AntiAir,
    R::PlayMove_AttackType_Projectile};
// In AIDamage order from VeryWeak.
constexpr std::string_view kDamages[] = {R::PlayMove_Damage_VeryWeak, R::PlayMove_Damage_Weak,
                                         R::PlayMove_Damage_Medium, R::PlayMove_Damage_Strong,
                                         R::PlayMove_Damage_VeryStrong};
// In GaugeUsage order from None.
constexpr std::string_view kGauges[] = {R::PlayMove_GaugeUsage_None, R::PlayMove_GaugeUsage_Quarter,
                                        R::PlayMove_GaugeUsage_Half, R::PlayMove_GaugeUsage_ThreeQuarters,
                                        R::PlayMove_GaugeUsage_All};
// In CharacterDistance order from VeryClose.
constexpr std::string_view kDistances[] = {
    R::PlayMove_PreferableDistance_VeryClose, R::PlayMove_PreferableDistance_Close, R::PlayMove_PreferableDistance_Mid,
    R::PlayMove_PreferableDistance_Far, R::PlayMove_PreferableDistance_VeryFar};
constexpr std::string_view kHitConfirms[] = {R::PlayMove_HitConfirmType_Hit, R::PlayMove_HitConfirmType_Throw};
// In FrameSpeed order from VerySlow.
constexpr std::string_view kStartups[] = {R::PlayMove_StartupSpeed_VerySlow, R::PlayMove_StartupSpeed_Slow,
                                          R::PlayMove_StartupSpeed_Normal, R::PlayMove_StartupSpeed_Fast,
                                          R::PlayMove_StartupSpeed_VeryFast};
constexpr std::string_view kRecoveries[] = {R::PlayMove_RecoverySpeed_VerySlow, R::PlayMove_RecoverySpeed_Slow,
                                            R::PlayMove_RecoverySpeed_Normal, R::PlayMove_RecoverySpeed_Fast,
                                            R::PlayMove_RecoverySpeed_VeryFast};
// In HitType order: Mid (whose output is named "…_Mid" but stands for the high-low output), Low, Overhead,
// Launcher, HighKnockdown, MidKnockdown, KnockBack, Sweep.
constexpr std::string_view kHitTypes[] = {R::PlayMove_HitType_HighLow,       R::PlayMove_HitType_Low,
                                          R::PlayMove_HitType_Overhead,      R::PlayMove_HitType_Launcher,
                                          R::PlayMove_HitType_HighKnockdown, R::PlayMove_HitType_MidKnockdown,
                                          R::PlayMove_HitType_KnockBack,     R::PlayMove_HitType_Sweep};

int Index(auto value) { return static_cast<int>(value); }

float Fraction(float value, float maximum) { return maximum != 0.0f ? value / maximum : 0.0f; }

// The sum over the labels of (output × membership of x in that label of the variable).
template <size_t N>
float Weighed(const Group<N>& group, const platform::LinguisticVariable* variable, float x,
              const std::string* const (&labels)[N]) {
    if (!variable) return 0;
    float sum = 0;
    for (size_t i = 0; i < N; ++i) sum += group.values[i] * variable->Membership(*labels[i], x);
    return sum;
}

// How well a move's properties match the outputs, one value per filter; `count` filters took part (the speed
// filter counts twice: start-up and recovery).
struct FilterValues {
    float attackType = 0, gauge = 0, distance = 0, damage = 0, hitConfirm = 0, startup = 0, recovery = 0, hitType = 0;
    int count = 0;
};

// The outputs of one decision grouped by the move property each weighs, with the filters' switches and the fuzzy
// variables of gauge and damage.
struct MoveWeighing {
    const AIReactionParameters& p;
    Group<std::size(kAttackTypes)> attackTypes;
    Group<std::size(kDamages)> damages;
    Group<std::size(kGauges)> gauges;
    Group<std::size(kDistances)> distances;
    Group<std::size(kHitConfirms)> hitConfirms;
    Group<std::size(kStartups)> startups;
    Group<std::size(kRecoveries)> recoveries;
    Group<std::size(kHitTypes)> hitTypes;
    const platform::LinguisticVariable* gaugeVar;
    const platform::LinguisticVariable* damageVar;
    float maxGaugePoints;
    float opponentLifePoints;

    FilterValues Score(const MoveInfo& move) const;
    float Desirability(const FilterValues& v, AIDesirabilityCalculation calculation) const;
};

FilterValues MoveWeighing::Score(const MoveInfo& move) const {
    static const std::string* const kGaugeLabels[] = {&RuleBasedAI::gaugeUsageNone, &RuleBasedAI::gaugeUsageQuarter,
                                                      &RuleBasedAI::gaugeUsageHalf,
                                                      &RuleBasedAI::gaugeUsageThreeQuarters,
                                                      &RuleBasedAI::gaugeUsageAll};
    static const std::string* const kDamageLabels[] = {&RuleBasedAI::damageVeryWeak, &RuleBasedAI::damageWeak,
                                                       &RuleBasedAI::damageMedium, &RuleBasedAI::damageStrong,
                                                       &RuleBasedAI::damageVeryStrong};
    const MoveClassification& kind = move.moveClassification ? *move.moveClassification : MoveClassification{};
    FilterValues v;
    if (p.enableAttackTypeFilter) {
        v.attackType = attackTypes.At(Index(kind.attackType));
        ++v.count;
    }
    if (p.enableGaugeFilter) {
        v.gauge = Weighed(gauges, gaugeVar, Fraction(move.gaugeUsage, maxGaugePoints), kGaugeLabels);
        ++v.count;
    }
    if (p.enableDistanceFilter) {
        v.distance = distances.At(Index(kind.preferableDistance), Index(CharacterDistance::VeryClose));
        ++v.count;
    }
    if (move.hits.empty()) return v;
    if (p.enableDamageFilter) {
        float sum = 0;
        for (const Ref<Hit>& hit : move.hits)
            if (hit) sum += hit->damageOnHit;
        v.damage = Weighed(damages, damageVar, Fraction(sum, opponentLifePoints), kDamageLabels);
        ++v.count;
    }
    if (p.enableHitConfirmTypeFilter) {
        v.hitConfirm = hitConfirms.At(Index(kind.hitConfirmType));
        ++v.count;
    }
    if (p.enableAttackSpeedFilter) {
        v.startup = startups.At(Index(kind.startupSpeed), Index(FrameSpeed::VerySlow));
        v.recovery = recoveries.At(Index(kind.recoverySpeed), Index(FrameSpeed::VerySlow));
        v.count += 2;
    }
    if (p.enableHitTypeFilter) {
        v.hitType = hitTypes.At(Index(kind.hitType));
        ++v.count;
    }
    return v;
}

// The filters' values combined the definition's way; 0 when no filter took part.
float MoveWeighing::Desirability(const FilterValues& v, AIDesirabilityCalculation calculation) const {
    if (v.count == 0) return 0;
    const float values[] = {v.attackType, v.gauge, v.distance, v.hitConfirm, v.startup, v.recovery, v.hitType, v.damage};
    float sum = 0;
    for (float value : values) sum += value;
    switch (calculation) {
        case AIDesirabilityCalculation::Average: return sum / static_cast<float>(v.count);
        case AIDesirabilityCalculation::ClampedSum: return Mathf::Clamp01(sum);
        case AIDesirabilityCalculation::Max: return *std::max_element(std::begin(values), std::end(values));
        case AIDesirabilityCalculation::Min: {
            // A filter that is off takes no part; one skipped for want of hits takes part as 0.
            auto part = [](bool on, float value) { return on ? value : kInfinity; };
            const float candidates[] = {part(p.enableAttackTypeFilter, v.attackType),
                                        part(p.enableGaugeFilter, v.gauge),
                                        part(p.enableDistanceFilter, v.distance),
                                        part(p.enableHitConfirmTypeFilter, v.hitConfirm),
                                        part(p.enableAttackSpeedFilter, v.startup),
                                        part(p.enableHitTypeFilter, v.hitType),
                                        part(p.enableDamageFilter, v.damage)};
            return *std::min_element(std::begin(candidates), std::end(candidates));
        }
        default: return 0;
    }
}

}  // namespace

bool RuleBasedAI::MoveIsValid(const ControlsScript& self, const Ref<MoveInfo>& move) const {
    if (moveValidity) return moveValidity(self, move);
    const MoveSetScript* moveSet = self.MoveSet();
    return moveSet && moveSet->ValidateMoveExecution(move);
}

Sequence RuleBasedAI::MoveFrames(const ControlsScript&, const MoveInfo& move) const {
    if (Sequence own = MoveSequence(&move)) return own;
    // Not made by a game begin (a move added since): its stored frames, as they stand.
    auto frames = std::make_shared<FrameSequence>();
    for (const InputFrame& frame : move.simulatedInputs) frames->push_back(std::make_shared<const InputFrame>(frame));
    return frames;
}

void RuleBasedAI::AddValidMoves(const ControlsScript* self, const ControlsScript* opponent, float, bool ruleCompliant,
                                float) {
    if (!self || !opponent || !fuzzyResults || !self->myInfo) return;
    const size_t start = movements.size();
    const AIAdvancedOptions& options = Advanced();
    const AIReactionParameters& p = Reactions();
    const platform::FuzzyResults& results = *fuzzyResults;
    const MoveWeighing weighing{p,
                                {results, p.enableAttackTypeFilter, kAttackTypes},
                                {results, p.enableDamageFilter, kDamages},
                                {results, p.enableGaugeFilter, kGauges},
                                {results, p.enableDistanceFilter, kDistances},
                                {results, p.enableHitConfirmTypeFilter, kHitConfirms},
                                {results, p.enableAttackSpeedFilter, kStartups},
                                {results, p.enableAttackSpeedFilter, kRecoveries},
                                {results, p.enableHitTypeFilter, kHitTypes},
                                gaugeVar.get(),
                                damageVar.get(),
                                static_cast<float>(self->myInfo->maxGaugePoints),
                                opponent->myInfo ? static_cast<float>(opponent->myInfo->lifePoints) : 0.0f};

    for (const Ref<MoveSetData>& moveSet : self->myInfo->moves) {
        if (!moveSet) continue;
        for (const Ref<MoveInfo>& move : moveSet->attackMoves) {
            if (!move || !MoveIsValid(*self, move)) continue;
            Sequence frames = ChargedMoveFrames(*self, *move, MoveFrames(*self, *move));
            const float desirability = weighing.Desirability(weighing.Score(*move), options.attackDesirabilityCalculation);
            movements.push_back(Candidate(move->moveName, std::move(frames), options.aggressiveness * desirability));
        }
    }
    ShareOutAndAddRandomMove(start, ruleCompliant);
}

// A charge move's frames start with its charge button held for the part of the charge time not yet held.
Sequence RuleBasedAI::ChargedMoveFrames(const ControlsScript& self, const MoveInfo& move, Sequence frames) const {
    if (move.buttonSequence.empty() || !move.chargeMove) return frames;
    const float fps = Vorn::config() ? static_cast<float>(Vorn::config()->fps) : 0.0f;
    // The previous step's frame heads the queue: the movement choice runs when it is the only frame left.
    const InputDictionary* previous = inputBuffer.empty() ? nullptr : &inputBuffer[0];
    auto raw = [&](const Ref<InputReferences>& axis) {
        const Ref<const InputEvent>* value = previous && axis ? previous->Find(axis) : nullptr;
        return value && *value ? (*value)->axisRaw() : 0.0f;
    };
    // Forward and Back were turned into axis values by the facing of the movement they came from: on the right
    // side a walk back reads above 0.
    auto horizontal = [&] { return raw(horizontalAxis()) * queuedFacing_; };
    // Seconds the button has been held, read without adding an entry.
    auto held = [&](ButtonPress button) {
        const auto found = self.inputHeldDown.find(button);
        return found != self.inputHeldDown.end() ? found->second : 0.0f;
    };
    const ButtonPress charge = move.buttonSequence.front();
    float heldTime = 0;
    switch (charge) {
        case ButtonPress::Back:
            if (horizontal() < 0) heldTime = held(horizontalAxis()->engineRelatedButton);
            break;
        case ButtonPress::Forward:
            if (horizontal() > 0) heldTime = held(horizontalAxis()->engineRelatedButton);
            break;
        case ButtonPress::Up:
            if (raw(verticalAxis()) > 0) heldTime = held(verticalAxis()->engineRelatedButton);
            break;
        case ButtonPress::Down:
            if (raw(verticalAxis()) < 0) heldTime = held(verticalAxis()->engineRelatedButton);
            break;
        default: {
            const auto& list = buttons();
            const auto reference = std::find_if(list.begin(), list.end(),
                                                [&](const auto& r) { return r->engineRelatedButton == charge; });
            if (reference != list.end()) heldTime = held(charge);
            break;
        }
    }
    const float prefix = (move.chargeTiming - heldTime) * fps;
    if (prefix < 1.0f) return frames;
    const int count = Mathf::FloorToInt(Mathf::Min(prefix, float(1 << 20)));
    for (const ChargedFrames& kept : chargedFrames_)
        if (kept.frames == frames && kept.button == charge && static_cast<size_t>(count) <= kept.byCount.size())
            return kept.byCount[static_cast<size_t>(count) - 1];
    auto charged = std::make_shared<FrameSequence>(static_cast<size_t>(count),
                                                   std::make_shared<const InputFrame>(InputFrame{charge}));
    charged->insert(charged->end(), frames->begin(), frames->end());
    return charged;
}

// Outside a rule-compliant decision the moves added share their weight out among them; a definition that plays
// random moves adds one of them again under the random output's weight.
void RuleBasedAI::ShareOutAndAddRandomMove(size_t start, bool ruleCompliant) {
    const size_t added = movements.size() - start;
    if (added == 0) return;
    if (!ruleCompliant)
        for (size_t i = start; i < movements.size(); ++i) movements[i]->weight /= static_cast<float>(added);
    const AIAdvancedOptions& options = Advanced();
    const float* random = fuzzyResults->Find(R::PlayMove_RandomAttack);
    if (options.playRandomMoves && random) {
        const MovementInfo& pick =
            *movements[start + static_cast<size_t>(Random::Engine().Range(0, static_cast<int>(added)))];
        movements.push_back(Candidate(pick.name, pick.simulatedInput, options.aggressiveness * *random, "Random: "));
    }
}

}  // namespace vorn
