#pragma once
// Rule text of the rule-based opponent: designer rules turned into text, and the standard rules the generator
// writes from its switches. The text is the system's own format, to the character (spaces included):
//     "IF  (022_Distance_Self IS Close AND 029_HealthStatus_Opponent IS  NOT Healthy)  THEN 007_MoveForward IS NotBad"
// A missing moveClassification (which loading never leaves) stops the text with std::invalid_argument.
#include <string>
#include <string_view>
#include <vector>

#include "data/AIRecords.h"

namespace vorn {

struct AIRuleKeywords {
    static constexpr std::string_view Rule_IF = "IF ";
    static constexpr std::string_view Rule_THEN = " THEN ";
    static constexpr std::string_view Rule_AND = " AND ";
    static constexpr std::string_view Rule_OR = " OR ";
    static constexpr std::string_view Rule_NOT = " NOT ";
    static constexpr std::string_view Rule_IS = " IS ";
    static constexpr std::string_view Rule_Open_Parenthesis = " (";
    static constexpr std::string_view Rule_Close_Parenthesis = ") ";
};

// One text per reaction text, each the condition part followed by it; none when either part is empty.
std::vector<std::string> RuleToStrings(const AIRule& rule);
// From "IF " through " THEN ": each contributing event in its own parentheses, joined by OR; empty when none
// contributes.
std::string ConditionToString(const AIRule& rule);
// Output name + " IS " + desirability label, per output the reactions set, in order.
std::vector<std::string> ReactionToStrings(const AIRule& rule);

// Every generated text for the current switches, in a fixed order so that rule numbers stay stable.
std::vector<std::string> GenerateRules(const AIRulesGenerator& generator);

// The desirability of a generator level: 0 and below the worst, 6 and above the best.
AIDesirability DesirabilityOfLevel(int level);

}  // namespace vorn
