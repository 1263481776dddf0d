#pragma once
// The fuzzy variables and the inference system of an AI definition: the forty inputs and fifty-nine outputs made
// by the variable factories, then the generated rules and the designer rules as rule text.
//
// A rule text the system refuses (an unknown variable or label, text off the grammar, a name used twice) is
// logged with its file, rule name, text and reason and left out; the other rules still build, and every rule
// keeps the name its position gives it. A label whose break points leave its variable's range (definitions out
// of range) still fails the whole build with platform::FuzzyError.
#include <memory>
#include <string>
#include <vector>

#include "data/AIRecords.h"
#include "platform/fuzzy/Fuzzy.h"
#include "platform/records/LoadReport.h"

namespace vorn {

struct RefusedAIRule {
    std::string file;  // the asset's path
    std::string ruleName;
    std::string text;
    std::string reason;
};

// A refused rule is logged; when `refused` is given it is collected there instead, for the caller to report.
std::shared_ptr<platform::InferenceSystem> BuildInferenceSystem(const AIInfo& info,
                                                                 std::vector<RefusedAIRule>* refused = nullptr);

// Where the build reports a refused rule: the asset's file, and a list to collect it in (may be null).
struct AIRuleReport {
    std::string file;
    std::vector<RefusedAIRule>* refused = nullptr;  // null: log it
};

// The names the build gives rule texts. Generated texts are numbered from 1 ("Generated Rule: 1"), counting the
// texts that are not empty. A designer rule's single text takes the rule's name ("User Rule: Guard"); several take
// their 1-based position ("User Rule: Guard_3"), and empty ones are skipped with their positions.
void AddGeneratedRules(platform::InferenceSystem& system, const std::vector<std::string>& texts,
                       const AIRuleReport& report);
void AddUserRule(platform::InferenceSystem& system, const std::string& ruleName, const std::vector<std::string>& texts,
                 const AIRuleReport& report);

// Builds the inference system of an AI definition as a check of designer data: each refused rule, and a refused
// label or missing record (which stop the build), becomes an error of the report naming the asset's file.
void CheckAIDefinition(const AIInfo& info, platform::LoadReport& report);

// The number of a desirability level, from the definitions; 0 for a value that is not a level.
float GetDesirabilityValue(const AIInfo& info, AIDesirability level);

// Variable factories. Labels are named by the declared names of their enumeration's values; the factories with
// shoulder labels span one more on each side of the given range. Those that read definitions read them now.
using platform::LinguisticVariable;
LinguisticVariable DefineBooleanVariable(std::string name, float start, float end);
LinguisticVariable DefineAttackTypeVariable(std::string name, float start, float end);
LinguisticVariable DefineHitConfirmTypeVariable(std::string name, float start, float end);
LinguisticVariable DefineHitTypeVariable(std::string name, float start, float end);
LinguisticVariable DefineFrameSpeedVariable(std::string name, float start, float end);
LinguisticVariable DefineFrameDataVariable(std::string name, float start, float end);
LinguisticVariable DefineBlockingVariable(std::string name, float start, float end);
LinguisticVariable DefineHorizontalMovementVariable(std::string name, float start, float end);
LinguisticVariable DefineVerticalMovementVariable(std::string name, float start, float end);
LinguisticVariable DefineGaugeVariable(std::string name, float start, float end);
LinguisticVariable DefineJumpArcVariable(std::string name, float start, float end);
LinguisticVariable DefineDistanceVariable(const AIInfo& info, std::string name, float start, float end);
LinguisticVariable DefineDamageVariable(const AIInfo& info, std::string name, float start, float end);
LinguisticVariable DefineMovementSpeedVariable(const AIInfo& info, std::string name, float start, float end);
LinguisticVariable DefineHealthVariable(const AIInfo& info, std::string name, float start, float end);
LinguisticVariable DefineOutputVariable(const AIInfo& info, std::string name);

}  // namespace vorn
