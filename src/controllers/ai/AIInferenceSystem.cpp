/*
 * Turns an AI definition into a fuzzy inference system. BuildInferenceSystem declares the input
 * and output variables first, then feeds in the generated rules and last the designer rules, each
 * passing through AddRule, which keeps one refused text from stopping the rest. CheckAIDefinition
 * runs that same build but discards the system and turns what went wrong into report errors. The
 * order matters because rule texts refer to variables by name, and a rule naming an unknown one is
 * refused.
 */
#include "controllers/ai/AIInferenceSystem.h"

#include <stdexcept>

#include "controllers/ai/AINames.h"
#include "controllers/ai/AIRuleText.h"
#include "platform/log/Log.h"

namespace vorn {
namespace {

using platform::FuzzyError;
using platform::InferenceSystem;
using C = AIConditionNames;

using Factory = LinguisticVariable (*)(const AIInfo&, std::string, float, float);

// Gives a factory that needs no definitions the common Factory signature by dropping the AIInfo
// argument, so that one table can hold both kinds. F is a template argument, so each instance is
// an ordinary function whose address fits the pointer type.
template <LinguisticVariable (*F)(std::string, float, float)>
LinguisticVariable Plain(const AIInfo&, std::string name, float start, float end) {
    return F(std::move(name), start, end);
}

// One row describes the same input for both fighters: two names, but a single factory and range,
// so the two variables can't drift apart. A changed range must still hold the label break points
// its factory produces, or the build throws.
struct InputRow {
    std::string_view self;
    std::string_view opponent;
    Factory factory;
    float start;
    float end;
};

// The twenty inputs of each fighter, in the order they are added.
const InputRow kInputs[] = {
    {C::Attacking_Self, C::Attacking_Opponent, Plain<DefineBooleanVariable>, -1, 1},
    {C::Attacking_AttackType_Self, C::Attacking_AttackType_Opponent, Plain<DefineAttackTypeVariable>, -1, 6},
    {C::Attacking_Damage_Self, C::Attacking_Damage_Opponent, DefineDamageVariable, 0, 1},
    {C::Attacking_GaugeUsage_Self, C::Attacking_GaugeUsage_Opponent, Plain<DefineGaugeVariable>, -1, 4},
    {C::Attacking_HitConfirmType_Self, C::Attacking_HitConfirmType_Opponent, Plain<DefineHitConfirmTypeVariable>, -1,
     1},
    {C::Attacking_StartupSpeed_Self, C::Attacking_StartupSpeed_Opponent, Plain<DefineFrameSpeedVariable>, -1, 4},
    {C::Attacking_RecoverySpeed_Self, C::Attacking_RecoverySpeed_Opponent, Plain<DefineFrameSpeedVariable>, -1, 4},
    {C::Attacking_HitType_Self, C::Attacking_HitType_Opponent, Plain<DefineHitTypeVariable>, -1, 7},
    {C::Attacking_FrameData_Self, C::Attacking_FrameData_Opponent, Plain<DefineFrameDataVariable>, -1, 3},
    {C::Attacking_PreferableDistance_Self, C::Attacking_PreferableDistance_Opponent, DefineDistanceVariable, 0, 1},
    {C::Blocking_Self, C::Blocking_Opponent, Plain<DefineBlockingVariable>, -1, 2},
    {C::Distance_Self, C::Distance_Opponent, DefineDistanceVariable, 0, 1},
    {C::Down_Self, C::Down_Opponent, Plain<DefineBooleanVariable>, -1, 1},
    {C::Gauge_Self, C::Gauge_Opponent, Plain<DefineGaugeVariable>, -1, 4},
    {C::Health_Self, C::Health_Opponent, DefineHealthVariable, 0, 1},
    {C::HorizontalMovement_Self, C::HorizontalMovement_Opponent, Plain<DefineHorizontalMovementVariable>, -1, 2},
    {C::HorizontalMovementSpeed_Self, C::HorizontalMovementSpeed_Opponent, DefineMovementSpeedVariable, 0, 100},
    {C::JumpArc_Self, C::JumpArc_Opponent, Plain<DefineJumpArcVariable>, 0, 1},
    {C::Stunned_Self, C::Stunned_Opponent, Plain<DefineBooleanVariable>, -1, 1},
    {C::VerticalMovement_Self, C::VerticalMovement_Opponent, Plain<DefineVerticalMovementVariable>, 0, 2},
};

// Catches FuzzyError alone; any other exception ends the build. With a list in the report the
// refusal is only collected, otherwise it is only logged, so it is never reported twice.
void AddRule(InferenceSystem& system, const std::string& name, const std::string& text, const AIRuleReport& report) {
    try {
        system.NewRule(name, text);
    } catch (const FuzzyError& error) {
        const std::string reason = error.Detail();
        if (report.refused) {
            report.refused->push_back({report.file, name, text, reason});
            return;
        }
        const std::string file = report.file.empty() ? std::string("(unnamed)") : report.file;
        platform::Log::Error("AI definition " + file + ": rule \"" + name + "\" left out: " + reason + ": " + text);
    }
}

}  // namespace

// Throws rather than returning a partial system when a variable can't be built or rulesGenerator
// is missing. The result is never null.
std::shared_ptr<InferenceSystem> BuildInferenceSystem(const AIInfo& info, std::vector<RefusedAIRule>* refused) {
    auto system = std::make_shared<InferenceSystem>();
    for (const InputRow& row : kInputs)
        system->AddInputVariable(row.factory(info, std::string(row.self), row.start, row.end));
    // A second pass, so all of one fighter's inputs come before the other's.
    for (const InputRow& row : kInputs)
        system->AddInputVariable(row.factory(info, std::string(row.opponent), row.start, row.end));
    for (std::string_view output : kAIOutputNames)
        system->AddOutputVariable(DefineOutputVariable(info, std::string(output)));

    // Tested after the variables are made, so a bad label is reported ahead of a missing
    // generator.
    if (!info.rulesGenerator) throw std::invalid_argument("an AI definition has no rulesGenerator");
    const AIRuleReport report{info.assetPath.empty() ? info.name : info.assetPath, refused};
    AddGeneratedRules(*system, GenerateRules(*info.rulesGenerator), report);
    // Null entries and rules without a name are skipped silently, with no entry in the refused
    // list.
    for (const auto& rule : info.aiRules)
        if (rule && !rule->ruleName.empty()) AddUserRule(*system, rule->ruleName, RuleToStrings(*rule), report);
    return system;
}

// A throw from the build yields one error for whatever stopped it. Refused rules don't throw, so a
// single check can report many of them, each with its reason and text.
void CheckAIDefinition(const AIInfo& info, platform::LoadReport& report) {
    const std::string file = info.assetPath.empty() ? info.name : info.assetPath;
    std::vector<RefusedAIRule> refused;
    try {
        BuildInferenceSystem(info, &refused);
    } catch (const FuzzyError& error) {
        report.Error(file, "aiDefinitions", error.what());
    } catch (const std::invalid_argument& error) {
        report.Error(file, "", error.what());
    }
    // Outside the try block, so refusals gathered before a throw would still be reported.
    for (const auto& rule : refused)
        report.Error(file, "rule \"" + rule.ruleName + "\"", rule.reason + ": " + rule.text);
}

// A refused text keeps its number, so the names of the rules after it stay what the options make them.
void AddGeneratedRules(InferenceSystem& system, const std::vector<std::string>& texts, const AIRuleReport& report) {
    int counter = 1;
    // The counter moves as the name is built, before AddRule can refuse the text. For the texts
    // "A", "" and "B", the names end in 1 and 2; if "A" is refused, "B" is still number 2.
    for (const std::string& text : texts)
        if (!text.empty()) AddRule(system, "Generated Rule: " + std::to_string(counter++), text, report);
}

void AddUserRule(InferenceSystem& system, const std::string& ruleName, const std::vector<std::string>& texts,
                 const AIRuleReport& report) {
    const std::string name = "User Rule: " + ruleName;
    // The size counts empty texts too: "" followed by "X" is two texts, so "X" is named with the
    // suffix _2 rather than left without one.
    if (texts.size() == 1) {
        if (!texts[0].empty()) AddRule(system, name, texts[0], report);
        return;
    }
    for (size_t k = 0; k < texts.size(); ++k)
        if (!texts[k].empty()) AddRule(system, name + "_" + std::to_string(k + 1), texts[k], report);
}

// Throws when the definitions or their desirability record are missing, so 0 is never a sign of
// missing data.
float GetDesirabilityValue(const AIInfo& info, AIDesirability level) {
    if (!info.aiDefinitions || !info.aiDefinitions->desirability)
        throw std::invalid_argument("an AI definition has no desirability definitions");
    const DesirabilityDefinitions& d = *info.aiDefinitions->desirability;
    switch (level) {
        case AIDesirability::TheWorstOption: return d.theWorstOption;
        case AIDesirability::VeryUndesirable: return d.veryUndesirable;
        case AIDesirability::Undesirable: return d.undesirable;
        case AIDesirability::NotBad: return d.notBad;
        case AIDesirability::Desirable: return d.desirable;
        case AIDesirability::VeryDesirable: return d.veryDesirable;
        case AIDesirability::TheBestOption: return d.theBestOption;
    }
    // Reached only by a number cast to the enumeration that matches no case.
    return 0;
}

}  // namespace vorn
