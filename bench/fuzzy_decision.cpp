// One decision of the rule-based opponent's inference system: the forty inputs set and the wanted outputs
// evaluated, with the heap allocations it makes (the result only). The system is the one a designer gets with
// every generator switch on at the preferred distance Mid, attacks by preferable distance (51 rules), and ten
// designer rules (13 rules of the system: a rule gives one per output it sets).
#include <benchmark/benchmark.h>

#include <array>
#include <set>
#include <string>
#include <vector>

#include "../tests/AllocationCounter.h"
#include "controllers/ai/AIInferenceSystem.h"
#include "controllers/ai/AINames.h"
#include "controllers/ai/AIRuleText.h"
#include "data/MoveInfo.h"

namespace vorn::bench {

using C = AIConditionNames;
using R = AIReactionNames;

Ref<AICondition> Condition(AITarget target, AIConditionType type, auto edit) {
    auto c = New<AICondition>();
    c->targetCharacter = target;
    c->conditionType = type;
    edit(*c);
    return c;
}

Ref<AIReaction> Reaction(AIReactionType type, AIDesirability desirability, auto edit) {
    auto r = New<AIReaction>();
    r->reactionType = type;
    r->desirability = desirability;
    edit(*r);
    return r;
}

Ref<AIRule> Rule(const char* name, std::vector<std::vector<Ref<AICondition>>> events,
                 std::vector<Ref<AIReaction>> reactions, AIBoolean firstEvent = AIBoolean::TRUE) {
    auto rule = New<AIRule>();
    rule->ruleName = name;
    for (auto& conditions : events) {
        auto e = New<AIEvent>();
        e->conditions = std::move(conditions);
        rule->events.push_back(e);
    }
    rule->events[0]->boolean = firstEvent;
    rule->reactions = std::move(reactions);
    return rule;
}

// A designer's definition: the generator's standard rules and ten rules of its own.
AIInfo Definition() {
    AIInfo info;
    auto& g = *info.rulesGenerator;
    g.autoMove = g.autoJump = g.autoAttack = g.autoBlock = g.obeyPreferableDistances = true;
    g.preferableCombatDistance = CharacterDistance::Mid;
    const auto self = AITarget::Self;
    const auto opp = AITarget::Opponent;
    using T = AIConditionType;
    using A = AIReactionType;
    using D = AIDesirability;
    auto none = [](auto&) {};
    auto distance = [](CharacterDistance d) { return [d](AICondition& c) { c.playerDistance = d; }; };
    auto health = [](AIHealthStatus h) { return [h](AICondition& c) { c.healthStatus = h; }; };
    auto negated = [](AICondition& c) { c.boolean = AIBoolean::FALSE; };
    auto dive = [](AIReaction& r) {
        r.moveClassification->anyAttackType = false;
        r.moveClassification->attackType = AttackType::Dive;
        r.moveClassification->anyHitType = false;
        r.moveClassification->hitType = HitType::Mid;
        r.moveDamage = AIDamage::Strong;
    };
    auto behaviour = [](AIBehaviour b) { return [b](AIReaction& r) { r.behavior = b; }; };
    info.aiRules = {
        Rule("Press", {{Condition(self, T::Distance, distance(CharacterDistance::Close)),
                        Condition(opp, T::HealthStatus, health(AIHealthStatus::Healthy))},
                       {Condition(self, T::Stunned, none)}},
             {Reaction(A::MoveForward, D::Desirable, none), Reaction(A::Crouch, D::NotBad, none)}, AIBoolean::TRUE),
        Rule("Dive", {{Condition(opp, T::VerticalMovement, [](AICondition& c) {
                          c.verticalMovement = AIVerticalMovement::Jumping;
                          c.jumping = JumpArc::Top;
                      })}},
             {Reaction(A::PlayMove, D::VeryDesirable, dive)}),
        Rule("Still", {{Condition(self, T::Idle, negated)}}, {Reaction(A::Idle, D::Undesirable, none)}),
        Rule("Guard", {{Condition(opp, T::Attacking, [](AICondition& c) {
                          c.moveFrameData = CurrentFrameData::StartupFrames;
                          c.moveClassification->anyHitType = false;
                          c.moveClassification->hitType = HitType::Low;
                      })}},
             {Reaction(A::CrouchBlock, D::TheBestOption, none)}),
        Rule("Finish", {{Condition(opp, T::HealthStatus, health(AIHealthStatus::AlmostDead))}},
             {Reaction(A::PlayMove, D::TheBestOption, none)}),
        Rule("Careful", {{Condition(self, T::HealthStatus, health(AIHealthStatus::CriticallyWounded))}},
             {Reaction(A::ChangeBehavior, D::Desirable, behaviour(AIBehaviour::Defensive))}),
        Rule("Chase", {{Condition(opp, T::HorizontalMovement, [](AICondition& c) {
                           c.horizontalMovement = AIHorizontalMovement::MovingBack;
                           c.movementSpeed = AIMovementSpeed::Fast;
                       })}},
             {Reaction(A::JumpForward, D::NotBad, none)}),
        Rule("Wake", {{Condition(opp, T::Down, none)}}, {Reaction(A::MoveBack, D::VeryUndesirable, none)}),
        Rule("Punish", {{Condition(opp, T::Blocking, [](AICondition& c) { c.blocking = AIBlocking::Low; })},
                        {Condition(opp, T::Distance, distance(CharacterDistance::VeryClose))}},
             {Reaction(A::PlayMove, D::Desirable, [](AIReaction& r) {
                 r.moveClassification->anyHitType = false;
                 r.moveClassification->hitType = HitType::Overhead;
             })}),
        Rule("Gauge", {{Condition(self, T::GaugeStatus, [](AICondition& c) { c.gaugeStatus = GaugeUsage::All; })}},
             {Reaction(A::PlayMove, D::VeryDesirable, [](AIReaction& r) {
                 r.moveClassification->gaugeUsage = GaugeUsage::All;
             })}),
    };
    return info;
}

// The forty inputs in the order the build adds them, with the values of a few moments of a fight.
constexpr std::array<std::string_view, 40> kInputs = {
    C::Attacking_Self, C::Attacking_AttackType_Self, C::Attacking_Damage_Self, C::Attacking_GaugeUsage_Self,
    C::Attacking_HitConfirmType_Self, C::Attacking_StartupSpeed_Self, C::Attacking_RecoverySpeed_Self,
    C::Attacking_HitType_Self, C::Attacking_FrameData_Self, C::Attacking_PreferableDistance_Self, C::Blocking_Self,
    C::Distance_Self, C::Down_Self, C::Gauge_Self, C::Health_Self, C::HorizontalMovement_Self,
    C::HorizontalMovementSpeed_Self, C::JumpArc_Self, C::Stunned_Self, C::VerticalMovement_Self,
    C::Attacking_Opponent, C::Attacking_AttackType_Opponent, C::Attacking_Damage_Opponent,
    C::Attacking_GaugeUsage_Opponent, C::Attacking_HitConfirmType_Opponent, C::Attacking_StartupSpeed_Opponent,
    C::Attacking_RecoverySpeed_Opponent, C::Attacking_HitType_Opponent, C::Attacking_FrameData_Opponent,
    C::Attacking_PreferableDistance_Opponent, C::Blocking_Opponent, C::Distance_Opponent, C::Down_Opponent,
    C::Gauge_Opponent, C::Health_Opponent, C::HorizontalMovement_Opponent, C::HorizontalMovementSpeed_Opponent,
    C::JumpArc_Opponent, C::Stunned_Opponent, C::VerticalMovement_Opponent,
};

using Moment = std::array<float, 40>;
const Moment kMoments[] = {
    // Both standing apart, nobody attacking.
    {1, -1, 0, 0, -1, -1, -1, -1, -1, 0.5f, -1, 0.6f, 1, 0.3f, 1, 1, 0, 0, 1, 1,
     1, -1, 0, 0, -1, -1, -1, -1, -1, 0.5f, -1, 0.6f, 1, 0.5f, 0.9f, 1, 0, 0, 1, 1},
    // The opponent starts a low attack up close while we walk in.
    {1, -1, 0, 0, -1, -1, -1, -1, -1, 0.5f, -1, 0.1f, 1, 0.75f, 0.4f, 0, 4, 0, 1, 1,
     0, 1, 0.15f, 0, 0, 2, 3, 1, 1, 0.2f, -1, 0.1f, 1, 1, 0.2f, 1, 0, 0, 1, 1},
    // We attack a jumping opponent at the top of its arc.
    {0, 5, 0.2f, 0.25f, 0, 1, 2, 3, 2, 0.3f, -1, 0.35f, 1, 0.25f, 0.95f, 1, 0, 0, 1, 1,
     1, -1, 0, 0, -1, -1, -1, -1, -1, 0.5f, 0, 0.35f, 1, 0, 0.05f, 2, 6, 0.62f, 1, 2},
};

std::set<std::string> AllOutputs() { return {kAIOutputNames.begin(), kAIOutputNames.end()}; }

void BM_OneDecision(benchmark::State& state) {
    const AIInfo info = Definition();
    std::vector<RefusedAIRule> refused;
    const auto system = BuildInferenceSystem(info, &refused);
    if (!refused.empty()) {
        state.SkipWithError("the fixture has a refused rule");
        return;
    }
    const std::set<std::string> wanted = AllOutputs();
    const float fallback = GetDesirabilityValue(info, info.advancedOptions->defaultDesirability);
    size_t moment = 0;
    const testing::AllocationWindow window;
    for (auto _ : state) {
        const Moment& values = kMoments[moment];
        moment = (moment + 1) % std::size(kMoments);
        for (size_t i = 0; i < kInputs.size(); ++i) system->SetInput(kInputs[i], values[i]);
        auto results = system->Evaluate(wanted, fallback);
        benchmark::DoNotOptimize(results);
    }
    state.counters["allocations/decision"] =
        benchmark::Counter(static_cast<double>(window.Count()), benchmark::Counter::kAvgIterations);
    state.SetLabel("rule-count average, " + std::to_string(system->RuleCount()) + " rules, " +
                   std::to_string(wanted.size()) + " outputs");
}
BENCHMARK(BM_OneDecision)->Repetitions(7)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

}  // namespace vorn::bench
