// One decision of the rule-based opponent's inference system: the forty inputs set and the wanted outputs
// evaluated, with the heap allocations it makes (the result only). The system is the one a designer gets with
// every generator switch on at the preferred distance Mid, attacks by preferable distance (51 rules), and ten
// designer rules (13 rules of the system: a rule gives one per output it sets).
//
// Built with fuzzylite 6 (VORN_FUZZYLITE), the same decision also runs on a fuzzylite engine of the same
// variables, side by side with ours, and the ratio of the two is reported.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <cmath>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#ifdef VORN_FUZZYLITE
#include <fl/Headers.h>
#endif

#include "../tests/AllocationCounter.h"
#include "controllers/ai/AIInferenceSystem.h"
#include "controllers/ai/AINames.h"
#include "controllers/ai/AIRuleText.h"
#include "data/MoveInfo.h"

namespace vorn::bench {

using C = AIConditionNames;
using R = AIReactionNames;

// The callback runs after the target and the type are set, so it can fill in the field that goes
// with the type. Fields it leaves alone keep the defaults of a new AICondition.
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

// Each inner vector becomes one event, in the order given. Press below passes two vectors, the
// first with two conditions, and so gets two events.
Ref<AIRule> Rule(const char* name, std::vector<std::vector<Ref<AICondition>>> events,
                 std::vector<Ref<AIReaction>> reactions, AIBoolean firstEvent = AIBoolean::TRUE) {
    auto rule = New<AIRule>();
    rule->ruleName = name;
    for (auto& conditions : events) {
        auto e = New<AIEvent>();
        e->conditions = std::move(conditions);
        rule->events.push_back(e);
    }
    // The flag goes to the first event and later ones keep their default. A rule therefore needs
    // at least one event: an empty list would be indexed past its end here.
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
    // Generic, because it stands in for the edit of conditions and of reactions alike.
    auto none = [](auto&) {};
    // The returned lambda outlives this call, so it captures the distance by value; a reference
    // would dangle by the time Condition runs it.
    auto distance = [](CharacterDistance d) { return [d](AICondition& c) { c.playerDistance = d; }; };
    auto health = [](AIHealthStatus h) { return [h](AICondition& c) { c.healthStatus = h; }; };
    auto negated = [](AICondition& c) { c.boolean = AIBoolean::FALSE; };
    // Each specific value is set together with clearing its "any" flag, as Guard and Punish do
    // below, so the classification does not carry both at once.
    auto dive = [](AIReaction& r) {
        r.moveClassification->anyAttackType = false;
        r.moveClassification->attackType = AttackType::Dive;
        r.moveClassification->anyHitType = false;
        r.moveClassification->hitType = HitType::Mid;
        r.moveDamage = AIDamage::Strong;
    };
    auto behaviour = [](AIBehaviour b) { return [b](AIReaction& r) { r.behavior = b; }; };
    // The list mixes conditions on both characters, a negated condition, rules of two events and a
    // rule of two reactions. Adding or removing one changes the rule counts in the labels and in
    // the heading of this file.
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
// Values pair with kInputs by position: the first 20 are Self, the last 20 Opponent. In the second
// moment index 11 (Distance_Self) and index 31 (Distance_Opponent) are both 0.1, as the two share
// one distance. A row that is too short still compiles and is filled up with zeros, so a new input
// needs its value put in at the same place in every moment.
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

// Our system of the fixture, deciding on one moment after another.
class OurDecision {
public:
    // The build reads info_ and writes to refused_, so both must exist before system_ is
    // initialised. That holds through the order in which the members are declared, not the order
    // written here.
    OurDecision() : system_(BuildInferenceSystem(info_, &refused_)) {
        fallback_ = GetDesirabilityValue(info_, info_.advancedOptions->defaultDesirability);
    }
    // The benchmarks that time this system skip when this is true, since a system short of a rule
    // would be measured as too fast.
    bool Refused() const { return !refused_.empty(); }
    const AIInfo& Info() const { return info_; }
    const platform::InferenceSystem& System() const { return *system_; }
    float Fallback() const { return fallback_; }

    // Inputs are set by name, so forty name lookups are part of the measured decision, whereas
    // FuzzyliteDecision goes through pointers it looked up beforehand. All inputs are overwritten,
    // so nothing of the previous moment remains in them.
    void Decide() {
        const Moment& values = NextMoment(moment_);
        for (size_t i = 0; i < kInputs.size(); ++i) system_->SetInput(kInputs[i], values[i]);
        auto results = system_->Evaluate(wanted_, fallback_);
        benchmark::DoNotOptimize(results);
    }
    std::string Label() const {
        return "rule-count average, " + std::to_string(system_->RuleCount()) + " rules, " +
               std::to_string(wanted_.size()) + " outputs";
    }

    // Returns the current moment and then advances the caller's cursor: 0, 1, 2, then 0 again.
    // Each decision class keeps its own cursor starting at 0, so two that decide equally often see
    // the same moments.
    static const Moment& NextMoment(size_t& moment) {
        const Moment& values = kMoments[moment];
        moment = (moment + 1) % std::size(kMoments);
        return values;
    }

private:
    // Keep info_ and refused_ above system_: declared below it, they would not yet be constructed
    // when the constructor's initialiser uses them.
    const AIInfo info_ = Definition();
    std::vector<RefusedAIRule> refused_;
    std::shared_ptr<platform::InferenceSystem> system_;
    const std::set<std::string> wanted_ = AllOutputs();
    float fallback_ = 0;
    size_t moment_ = 0;
};

void BM_OneDecision(benchmark::State& state) {
    OurDecision ours;
    if (ours.Refused()) {
        state.SkipWithError("the fixture has a refused rule");
        return;
    }
    // Opened after the fixture is built, so the allocations of building the system are not counted
    // as part of a decision.
    const testing::AllocationWindow window;
    for (auto _ : state) ours.Decide();
    state.counters["allocations/decision"] =
        benchmark::Counter(static_cast<double>(window.Count()), benchmark::Counter::kAvgIterations);
    state.SetLabel(ours.Label());
}
BENCHMARK(BM_OneDecision)->Repetitions(7)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

#ifdef VORN_FUZZYLITE

// A NOT before a group ("NOT (", "IF NOT (") has no counterpart in fuzzylite's rules; a NOT after IS is its
// hedge "not".
bool HasGroupNot(const std::string& text) {
    // Splitting at whitespace means NOT is found as a word of its own, so the check relies on rule
    // text that keeps it apart from a parenthesis.
    std::istringstream words(text);
    std::string word, previous;
    while (words >> word) {
        // "a IS NOT b" passes, because the word before NOT is IS. "IF NOT ( a IS b )" is caught,
        // and so is a NOT that opens the text, where the previous word is still empty.
        if (word == "NOT" && previous != "IS") return true;
        previous = word;
    }
    return false;
}

// Our keywords in fuzzylite's lowercase, with parentheses spaced apart from names.
std::string FuzzyliteRule(const std::string& text) {
    // For example "IF (a IS NOT b) THEN c IS d" becomes "if ( a is not b ) then c is d".
    std::string spaced;
    for (char c : text) {
        if (c == '(' || c == ')') spaced += std::string(" ") + c + " ";
        else spaced += c;
    }
    std::istringstream words(spaced);
    std::string word, rule;
    while (words >> word) {
        // Whole words are compared, so a variable or label name that merely contains OR or IS
        // keeps its case and still matches the name the engine knows.
        for (const char* keyword : {"IF", "THEN", "AND", "OR", "NOT", "IS"})
            if (word == keyword) {
                // The cast to unsigned char is needed because tolower is undefined for negative
                // values other than EOF.
                for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                break;
            }
        rule += rule.empty() ? word : " " + word;
    }
    return rule;
}

// Our label as a fuzzylite term. The break points are read back from the membership function, which is linear
// between them: a step into each sloped edge gives its slope. A singleton is a triangle of one point.
fl::Term* FuzzyliteTerm(const platform::FuzzyLabel& label) {
    const platform::MembershipFunction& f = label.function;
    const double a = f.First(), d = f.Last();
    // Has to come before the slope arithmetic: with a equal to d the step would be 0 and the
    // divisions below meaningless.
    if (f.IsSingleton()) return new fl::Triangle(label.name, a, a, a);
    const double step = (d - a) / 4096;
    // A membership of 1 already at the start means a vertical left edge, so b is a. Otherwise the
    // membership one step in is step / (b - a), and dividing step by it gives b - a. With a = 0, b
    // = 0.25 and d = 1 the step is 1/4096, the membership there 1/1024, and the quotient 0.25.
    const double rise = f.Membership(static_cast<float>(a));
    const double b = rise >= 1 ? a : a + step / f.Membership(static_cast<float>(a + step));
    // The same from the right end, where the membership one step before d is step / (d - c).
    const double c = d - step / f.Membership(static_cast<float>(d - step));
    // A peak gives b and c that differ by rounding alone, so they are compared within one step and
    // not for equality.
    if (std::abs(c - b) < step) return new fl::Triangle(label.name, a, b, d);
    return new fl::Trapezoid(label.name, a, b, c, d);
}

template <typename Variable>
Variable* FuzzyliteVariable(const platform::LinguisticVariable& ours) {
    // Input and output variables share this constructor, hence the template. The variable takes
    // ownership of the terms added to it, and the engine later takes ownership of the variable.
    auto* variable = new Variable(ours.Name(), ours.Start(), ours.End());
    for (const auto& label : ours.Labels()) variable->addTerm(FuzzyliteTerm(label));
    return variable;
}

// A fuzzylite engine of the fixture's variables and of the rules it can state: product AND, maximum OR and
// implication, WeightedAverage, every one of the 59 outputs. The variables are looked up once, ahead.
class FuzzyliteDecision {
public:
    // The order matters: all variables have to be in the engine before the first rule is parsed,
    // because parsing resolves the names in the rule against the engine.
    explicit FuzzyliteDecision(const OurDecision& ours) {
        const platform::InferenceSystem& system = ours.System();
        for (std::string_view name : kInputs) {
            inputs_.push_back(FuzzyliteVariable<fl::InputVariable>(*system.InputVariable(name)));
            engine_.addInputVariable(inputs_.back());
        }
        for (std::string_view name : kAIOutputNames) {
            auto* output = FuzzyliteVariable<fl::OutputVariable>(*system.OutputVariable(name));
            // What an output yields when no rule has contributed to it, set to the same fallback
            // that our system is given.
            output->setDefaultValue(ours.Fallback());
            output->setAggregation(new fl::Maximum);
            output->setDefuzzifier(new fl::WeightedAverage);
            outputs_.push_back(output);
            engine_.addOutputVariable(output);
        }
        auto* block = new fl::RuleBlock;
        block->setConjunction(new fl::AlgebraicProduct);
        block->setDisjunction(new fl::Maximum);
        block->setImplication(new fl::AlgebraicProduct);
        block->setActivation(new fl::General);
        // The same two sources as the fixture: the generator's rules from its switches, then the
        // designer's rules, each of which may give several texts.
        std::vector<std::string> texts = GenerateRules(*ours.Info().rulesGenerator);
        for (const auto& rule : ours.Info().aiRules)
            for (auto& text : RuleToStrings(*rule)) texts.push_back(std::move(text));
        for (const std::string& text : texts) {
            // An empty text is dropped without being counted, so leftOut_ holds just the rules
            // lost to a group NOT, and the label can tell how much smaller this rule set is than
            // ours.
            if (text.empty()) continue;
            if (HasGroupNot(text)) {
                ++leftOut_;
                continue;
            }
            try {
                block->addRule(fl::Rule::parse(FuzzyliteRule(text), &engine_));
            } catch (const fl::Exception& error) {
                error_ = "fuzzylite refused \"" + FuzzyliteRule(text) + "\": " + error.getWhat();
                // Leaves the loop but not the constructor, so the block still reaches
                // addRuleBlock, which hands its ownership to the engine.
                break;
            }
        }
        engine_.addRuleBlock(block);
        std::string status;
        // Readiness is asked for only when every rule was accepted, so the message about a refused
        // rule is not overwritten by a later one.
        if (error_.empty() && !engine_.isReady(&status)) error_ = "the fuzzylite engine is not ready: " + status;
    }
    const std::string& Error() const { return error_; }

    void Decide() {
        const Moment& values = OurDecision::NextMoment(moment_);
        // inputs_ was filled in the order of kInputs, so index i is the same variable as in the
        // moment's row.
        for (size_t i = 0; i < inputs_.size(); ++i) inputs_[i]->setValue(values[i]);
        engine_.process();
        // All outputs are read, as our system evaluates all of them too. outputs_ and results_
        // both have one entry per name in kAIOutputNames, so the index stays in range.
        for (size_t i = 0; i < outputs_.size(); ++i) results_[i] = outputs_[i]->getValue();
        benchmark::DoNotOptimize(results_);
    }
    std::string Label() const {
        size_t nonzero = 0;
        // NaN compares unequal to 0 and would be counted without the second test.
        for (double v : results_) nonzero += v != 0 && !std::isnan(v);
        return "fuzzylite WeightedAverage, " + std::to_string(engine_.getRuleBlock(0)->numberOfRules()) + " rules (" +
               std::to_string(leftOut_) + " with group NOT left out), " + std::to_string(outputs_.size()) +
               " outputs, " + std::to_string(nonzero) + " not 0 in the last decision";
    }

private:
    // The engine owns the variables; the two vectors below hold plain pointers into it, valid as
    // long as it lives.
    fl::Engine engine_;
    std::vector<fl::InputVariable*> inputs_;
    std::vector<fl::OutputVariable*> outputs_;
    std::array<double, kAIOutputNames.size()> results_{};
    size_t leftOut_ = 0;
    size_t moment_ = 0;
    std::string error_;
};

void BM_FuzzyliteDecision(benchmark::State& state) {
    OurDecision ours;
    // `ours` is needed here for its definition and its variables; its Decide is never called in
    // this benchmark.
    FuzzyliteDecision theirs(ours);
    if (!theirs.Error().empty()) {
        state.SkipWithError(theirs.Error().c_str());
        return;
    }
    for (auto _ : state) theirs.Decide();
    // Set after the loop, because the label counts the nonzero outputs of the last decision.
    state.SetLabel(theirs.Label());
}
BENCHMARK(BM_FuzzyliteDecision)->Repetitions(7)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

// Both decide in turn in one loop, so a busy machine slows both alike; "fuzzylite/ours" is the ratio of their
// times per decision (above 1: ours is faster).
void BM_SideBySide(benchmark::State& state) {
    OurDecision ours;
    FuzzyliteDecision theirs(ours);
    if (ours.Refused() || !theirs.Error().empty()) {
        state.SkipWithError(ours.Refused() ? "the fixture has a refused rule" : theirs.Error().c_str());
        return;
    }
    using Clock = std::chrono::steady_clock;
    // The braces matter: without them the durations would start out uninitialised.
    Clock::duration ourTime{}, theirTime{};
    for (auto _ : state) {
        const auto start = Clock::now();
        ours.Decide();
        // One reading both ends our time and starts theirs, so the two parts add up to the whole
        // iteration.
        const auto middle = Clock::now();
        theirs.Decide();
        const auto end = Clock::now();
        ourTime += middle - start;
        theirTime += end - middle;
        // UseManualTime below needs this in every iteration. The time reported for the benchmark
        // is thus that of a pair of decisions; the counters split it.
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    const auto perDecision = [&](Clock::duration total) {
        // A total of 30 ms over 10000 iterations gives 3 microseconds per decision.
        return std::chrono::duration<double, std::micro>(total).count() / static_cast<double>(state.iterations());
    };
    state.counters["ours_us"] = perDecision(ourTime);
    state.counters["fuzzylite_us"] = perDecision(theirTime);
    // The ratio of the two totals: 40 ms against 10 ms gives 4. The lower bound of one clock tick
    // avoids a division by zero when a very short run measures nothing for ours.
    state.counters["fuzzylite/ours"] =
        static_cast<double>(theirTime.count()) / static_cast<double>(std::max<Clock::rep>(ourTime.count(), 1));
    state.SetLabel("ours: " + ours.Label() + "; " + theirs.Label());
}
BENCHMARK(BM_SideBySide)
    ->UseManualTime()
    ->Repetitions(7)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

#endif  // VORN_FUZZYLITE

}  // namespace vorn::bench
