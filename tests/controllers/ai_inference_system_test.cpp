/*
 * Checks the fuzzy logic behind the AI from its parts up to whole evaluations. Variables are first
 * tested alone for their label memberships and range limits; then BuildInferenceSystem joins them
 * with rules, inputs are set by name, and Evaluate returns a desirability for each requested
 * output. Rules come either from the generator settings or from designer texts, and the tests pin
 * how they are named, numbered and refused. Inputs stay in the system between evaluations, so a
 * test sets them before calling Evaluate and changes only what differs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "controllers/ai/AIInferenceSystem.h"
#include "controllers/ai/AINames.h"
#include "controllers/ai/AIRuleText.h"
#include "platform/log/Log.h"

namespace vorn {
namespace {

using platform::FuzzyError;
using platform::InferenceSystem;
using C = AIConditionNames;
using R = AIReactionNames;

// Neighbouring distance labels share a value between them: 0.4 lies three fifths of the way from
// Close's peak at 0.25 to Mid's at 0.5, which gives Mid 0.6 and Close 0.4. Gauge labels reach
// further, so at 0.5 Half is full while Quarter still has 0.5. Booleans are coded the other way
// round from C++: 0 is TRUE and 1 is FALSE.
TEST(AIVariables, MembershipsOfTheDefaultDefinitions) {
    AIInfo info;
    const auto distance = DefineDistanceVariable(info, "d", 0, 1);
    const auto health = DefineHealthVariable(info, "h", 0, 1);
    const auto gauge = DefineGaugeVariable("g", -1, 4);
    const auto jump = DefineJumpArcVariable("j", 0, 1);
    const auto boolean = DefineBooleanVariable("b", -1, 1);
    const auto speed = DefineFrameSpeedVariable("s", -1, 4);
    // A lower healthy value widens the Healthy label: with 0.95 it is already full at 0.97,
    // whereas the default definition gives 0 at 0.95 and is full at 1.
    AIInfo fit;
    fit.aiDefinitions->health->healthy = 0.95f;
    const auto fitHealth = DefineHealthVariable(fit, "h", 0, 1);
    struct Case {
        const LinguisticVariable& variable;
        float x;
        const char* label;
        float expected;
    } cases[] = {
        {distance, 0.4f, "Close", 0.4f},    {distance, 0.4f, "Mid", 0.6f},
        {distance, 0, "VeryClose", 1},      {distance, 1, "VeryFar", 1},
        {health, 0.95f, "Scratched", 0.5f}, {health, 0.95f, "Healthy", 0},
        {health, 1, "Healthy", 1},          {health, 1, "Scratched", 0},
        {health, 0, "Dead", 1},             {health, 0, "AlmostDead", 0},
        {health, 0.05f, "Dead", 0.5f},      {health, 0.05f, "AlmostDead", 0.5f},
        {fitHealth, 0.97f, "Healthy", 1},   {gauge, 0.5f, "Half", 1},
        {gauge, 0.5f, "Quarter", 0.5f},     {gauge, 0.25f, "Quarter", 1},
        {gauge, 0.25f, "None", 0.5f},       {gauge, 1, "All", 1},
        {gauge, 1, "ThreeQuarters", 0.5f},  {gauge, 0, "None", 1},
        {jump, 0.6f, "Jumping", 0.5f},      {jump, 0.6f, "Top", 0.5f},
        {boolean, 0, "TRUE", 1},            {boolean, 1, "FALSE", 1},
        {speed, 0, "VerySlow", 1},          {speed, 4, "VeryFast", 1},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(c.variable.Membership(c.label, c.x), c.expected, 1e-6)
            << c.variable.Name() << " " << c.x << " " << c.label;
    // Values that match no label: between or outside the singletons, and any value that is not finite.
    struct None {
        const LinguisticVariable& variable;
        float x;
    } none[] = {
        {speed, -1}, {boolean, 0.5f}, {boolean, -1}, {distance, std::numeric_limits<float>::quiet_NaN()},
        {health, std::numeric_limits<float>::infinity()}, {gauge, -std::numeric_limits<float>::infinity()},
    };
    // Every label of the variable is tried, because a single stray membership would let a rule
    // fire on a value such as -1 or on NaN.
    for (const auto& c : none)
        for (const auto& label : c.variable.Labels())
            EXPECT_EQ(label.function.Membership(c.x), 0) << c.variable.Name() << " " << c.x << " " << label.name;
}

// A bad definition is handled more strictly than a bad rule: it throws, and BuildInferenceSystem
// passes the exception on instead of leaving the variable out. The value 2.5 lies beyond the end
// of the range, 2.
TEST(AIVariables, DefinitionsOutsideTheRangeAreRefused) {
    AIInfo far;
    far.aiDefinitions->distance->veryFar = 2.5f;
    EXPECT_THROW(DefineDistanceVariable(far, "d", 0, 1), FuzzyError);
    EXPECT_THROW(BuildInferenceSystem(far), FuzzyError);
    AIInfo best;
    best.aiDefinitions->desirability->theBestOption = 2.5f;  // VeryDesirable's triangle ends above 2
    EXPECT_THROW(DefineOutputVariable(best, "o"), FuzzyError);
    const auto out = DefineOutputVariable(AIInfo{}, "o");
    EXPECT_EQ(out.Start(), -1);
    EXPECT_EQ(out.End(), 2);
}

// The counts and name strings are a contract with rule texts, which refer to variables by string.
// A constant's name and its string can differ, as with JumpBackward and 003_JumpBack, so the
// strings themselves are compared.
TEST(AIInferenceSystem, HoldsEveryNamedVariableAndNoRulesByDefault) {
    const AIInfo info;
    const auto system = BuildInferenceSystem(info);  // a name used twice would be refused
    EXPECT_EQ(system->InputCount(), 40u);
    EXPECT_EQ(system->OutputCount(), 59u);
    EXPECT_EQ(system->RuleCount(), 0u);
    for (std::string_view name : {C::Attacking_Opponent, C::HorizontalMovementSpeed_Self, C::JumpArc_Opponent})
        EXPECT_NE(system->InputVariable(name), nullptr) << name;
    EXPECT_EQ(C::Attacking_Opponent, "001_AttackingOpponent");
    EXPECT_EQ(R::PlayMove_HitType_HighLow, "031_PlayMove_HitType_Mid");
    EXPECT_EQ(R::JumpBackward, "003_JumpBack");
    EXPECT_EQ(R::ChangeBehaviour_VeryDefensive, "A105_ChangeBehavior_VeryDefensive");
    EXPECT_EQ(system->InputVariable(C::HorizontalMovementSpeed_Self)->End(), 101);
    EXPECT_EQ(system->InputVariable(C::VerticalMovement_Self)->Start(), 0);

    const std::set<std::string> all(kAIOutputNames.begin(), kAIOutputNames.end());
    // With no rules nothing can fire, so each of the 59 outputs must return the fallback, 0.3,
    // unchanged.
    const auto results = system->Evaluate(all, 0.3f);
    ASSERT_EQ(results.size(), 59u);
    for (size_t i = 0; i < results.size(); ++i) EXPECT_EQ(results[i].value, 0.3f) << results[i].name;
}

// MoveForward is fed by two rules of unequal strength, 0.5 for TheBestOption and 1 for NotBad, and
// must merge them into one value. MoveBackward has a single rule firing fully, so its result is
// simply the centre of TheWorstOption, -0.425. No rule names Idle, which therefore gets the
// fallback.
TEST(AIInferenceSystem, OutputsAverageTheFiredRulesOverLabelCentres) {
    const AIInfo info;
    auto system = BuildInferenceSystem(info);
    AddUserRule(*system, "best", {"IF 022_Distance_Self IS Mid THEN 007_MoveForward IS TheBestOption"}, {});
    AddUserRule(*system, "fine", {"IF 028_HealthStatus_Self IS Healthy THEN 007_MoveForward IS NotBad"}, {});
    AddUserRule(*system, "worst", {"IF 024_Down_Self IS TRUE THEN 008_MoveBack IS TheWorstOption"}, {});
    // Halfway between the peaks of Close at 0.25 and Mid at 0.5.
    system->SetInput(C::Distance_Self, 0.375f);  // Mid 0.5
    system->SetInput(C::Health_Self, 1);        // Healthy 1
    system->SetInput(C::Down_Self, 0);          // TRUE 1
    const float fallback = GetDesirabilityValue(info, info.advancedOptions->defaultDesirability);
    const auto r = system->Evaluate({std::string(R::MoveForward), std::string(R::MoveBackward), std::string(R::Idle)},
                                    fallback);
    EXPECT_NEAR(r.at(R::MoveForward), 0.575f, 1e-6);
    EXPECT_NEAR(r.at(R::MoveBackward), -0.425f, 1e-6);
    EXPECT_EQ(r.at(R::Idle), 0);
}

// These are the values set in the definitions, not the label centres that Evaluate works with:
// TheBestOption is 1 here, while a rule firing fully for it yields 1.4. Numbers that match no
// desirability, such as 7 or -1, give 0.
TEST(AIInferenceSystem, DesirabilityValuesComeFromTheDefinitions) {
    AIInfo info;
    EXPECT_FLOAT_EQ(GetDesirabilityValue(info, AIDesirability::TheBestOption), 1);
    EXPECT_FLOAT_EQ(GetDesirabilityValue(info, AIDesirability::Desirable), 0.6f);
    EXPECT_EQ(GetDesirabilityValue(info, static_cast<AIDesirability>(7)), 0);
    EXPECT_EQ(GetDesirabilityValue(info, static_cast<AIDesirability>(-1)), 0);
    info.aiDefinitions->desirability->notBad = 0.5f;
    EXPECT_FLOAT_EQ(GetDesirabilityValue(info, AIDesirability::NotBad), 0.5f);
}

// Generated rules are numbered over the texts that are not empty, so the blank one leaves no gap.
// Designer rules keep the position of their text, so the blank second text turns the third into
// Guard_3. A lone text gets no number.
TEST(AIInferenceSystem, RulesAreNamedByTheirPlace) {
    const std::string valid = "IF 024_Down_Self IS TRUE THEN 000_Crouch IS NotBad";
    struct Case {
        const char* what;
        bool generated;
        std::vector<std::string> texts;
        std::vector<std::string> names;
    } cases[] = {
        {"generated", true, {valid, "", valid}, {"Generated Rule: 1", "Generated Rule: 2"}},
        {"several texts", false, {valid, "", valid}, {"User Rule: Guard_1", "User Rule: Guard_3"}},
        {"a single text", false, {valid}, {"User Rule: Guard"}},
        {"a single empty text", false, {""}, {}},
        {"no text", false, {}, {}},
    };
    for (const auto& c : cases) {
        auto system = BuildInferenceSystem(AIInfo{});
        if (c.generated)
            AddGeneratedRules(*system, c.texts, {});
        else
            AddUserRule(*system, "Guard", c.texts, {});
        EXPECT_EQ(system->RuleNames(), c.names) << c.what;
    }
}

// Builds a definition with one designer rule per name, all with the same condition and a default
// reaction, so they differ only in name. The generator callback receives the rule settings by
// reference and switches on what the test needs.
AIInfo WithRules(std::vector<std::string> names, auto generator) {
    AIInfo info;
    info.assetPath = "ai/test.json";
    generator(*info.rulesGenerator);
    for (auto& name : names) {
        auto rule = New<AIRule>();
        rule->ruleName = name;
        auto event = New<AIEvent>();
        auto down = New<AICondition>();
        down->conditionType = AIConditionType::Down;
        event->conditions = {down};
        rule->events = {event};
        rule->reactions = {New<AIReaction>()};
        info.aiRules.push_back(rule);
    }
    return info;
}

// Two rules are refused: the first generated line, for its label, and the second Guard, because
// that name is taken. The rule without a name is neither built nor listed. Given a list, the
// builder collects refusals silently; without one it logs them, which is why the system is built a
// second time.
TEST(AIInferenceSystem, ARefusedRuleIsLoggedAndSkippedAndTheRestBuilds) {
    platform::CapturedLog log;
    // The default preferred distance Any makes the rest line name a label the distance variable lacks.
    const AIInfo info = WithRules({"Guard", "", "Guard"}, [](AIRulesGenerator& g) { g.autoMove = true; });
    std::vector<RefusedAIRule> refused;
    const auto system = BuildInferenceSystem(info, &refused);
    ASSERT_EQ(refused.size(), 2u);
    EXPECT_EQ(refused[0].file, "ai/test.json");
    EXPECT_EQ(refused[0].ruleName, "Generated Rule: 1");
    EXPECT_EQ(refused[0].text, "IF 022_Distance_Self IS Any THEN 002_Idle IS Desirable");
    // Columns count from 1: "IF " takes 3 characters, the variable name 17 and " IS " 4, so Any
    // starts at column 25.
    EXPECT_EQ(refused[0].reason, "column 25, at \"Any\": unknown label Any of 022_Distance_Self");
    EXPECT_EQ(refused[1].ruleName, "User Rule: Guard");
    EXPECT_TRUE(log.Lines().empty());  // the caller reports what it collects
    BuildInferenceSystem(info);
    EXPECT_TRUE(log.Contains("AI definition ai/test.json: rule \"Generated Rule: 1\" left out: column 25, at \"Any\": "
                             "unknown label Any of 022_Distance_Self: IF 022_Distance_Self IS Any THEN 002_Idle IS "
                             "Desirable"));
    // The ten distance lines keep the numbers 2 to 11; the first designer rule named Guard stays.
    ASSERT_EQ(system->RuleCount(), 11u);
    EXPECT_EQ(system->RuleNames().front(), "Generated Rule: 2");
    EXPECT_EQ(system->RuleNames()[9], "Generated Rule: 11");
    EXPECT_EQ(system->RuleNames().back(), "User Rule: Guard");
}

TEST(AIInferenceSystem, GaugeAnyIsRefusedLikeAnyUnknownLabel) {
    auto system = BuildInferenceSystem(AIInfo{});
    auto gauge = New<AICondition>();
    gauge->conditionType = AIConditionType::GaugeStatus;  // gaugeStatus Any is written as it stands
    AIRule rule;
    rule.ruleName = "g";
    rule.events = {New<AIEvent>()};
    rule.events[0]->conditions = {gauge};
    rule.reactions = {New<AIReaction>()};
    std::vector<RefusedAIRule> refused;
    platform::CapturedLog log;
    // The empty first value leaves the refusal without a file name, and the list receives it. The
    // rule's only text is refused, so no rule is added.
    AddUserRule(*system, rule.ruleName, RuleToStrings(rule), {"", &refused});
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(refused[0].reason, "column 30, at \"Any\": unknown label Any of 026_GaugeStatus_Self");
    EXPECT_EQ(system->RuleCount(), 0u);
}

TEST(AIInferenceSystem, GeneratedRulesParseAndTheFirstBlockLineEvaluates) {
    AIInfo info;
    auto& g = *info.rulesGenerator;
    g.autoMove = g.autoJump = g.autoAttack = g.autoBlock = g.obeyPreferableDistances = true;
    // Any, the default, would have the rest line refused as an unknown label; Mid is a label the
    // distance variable has, so every generated line parses.
    g.preferableCombatDistance = CharacterDistance::Mid;
    std::vector<RefusedAIRule> refused;
    auto system = BuildInferenceSystem(info, &refused);
    EXPECT_TRUE(refused.empty());
    EXPECT_EQ(system->RuleCount(), 22u + 25u + 4u);

    // The opponent attacks with a mid hit in its active frames: the stand block line fires fully.
    system->SetInput(C::Attacking_Opponent, 0);
    system->SetInput(C::Attacking_HitType_Opponent, 0);
    system->SetInput(C::Attacking_FrameData_Opponent, 2);
    auto r = system->Evaluate({std::string(R::StandBlock), std::string(R::CrouchBlock)}, 0);
    EXPECT_NEAR(r.at(R::StandBlock), 1.4f, 1e-6);  // one rule, TheBestOption's centre
    // A sweep is excluded from the stand block but not from the crouch block.
    system->SetInput(C::Attacking_HitType_Opponent, 7);
    r = system->Evaluate({std::string(R::StandBlock), std::string(R::CrouchBlock)}, 0);
    EXPECT_EQ(r.at(R::StandBlock), 0);
    EXPECT_NEAR(r.at(R::CrouchBlock), 1.4f, 1e-6);
}

}  // namespace
}  // namespace vorn
