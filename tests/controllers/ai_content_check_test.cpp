/*
 * Runs the whole content check over a small temporary folder and compares every issue text it
 * gives, in order. The character refers to two AI definitions: one with a generated rule that
 * cannot be parsed, one with a label outside its variable's range. Each issue must name the
 * definition rather than the character, and mover.json, used by two instructions, is reported
 * once.
 */
#include <gtest/gtest.h>

#include <set>

#include "TempDir.h"
#include "game/ContentCheck.h"
#include "platform/resources/Resources.h"

namespace vorn {
namespace {

TEST(AIContentCheck, RefusedRulesAndLabelsAreErrorsOfTheirDefinition) {
    platform::CapturedLog log;
    testing::TempDir dir;
    dir.Write("config.json", R"({"characters": ["characters/a.json"],
                                  "inputOptions": {"confirmButton": 5, "cancelButton": 6}})");
    dir.Write("characters/a.json", R"({"aiInstructionsSet": [{"aiInfo": "ai/mover.json"},
                                                            {"aiInfo": "ai/mover.json", "behavior": 2},
                                                            {"aiInfo": "ai/far.json"}]})");
    // The default preferred distance Any makes the rest line name a label the distance variable lacks.
    dir.Write("ai/mover.json", R"({"rulesGenerator": {"autoMove": true}})");
    // Moving veryFar to 2.5 stretches the neighbouring label Far up to 2.5, past the variable's
    // end at 2.
    dir.Write("ai/far.json", R"({"aiDefinitions": {"distance": {"veryFar": 2.5}}})");
    const auto check = CheckContent(dir.path());
    platform::Resources::Reset();
    std::vector<std::string> texts;
    for (const auto& issue : check.report.Issues()) texts.push_back(issue.Text());
    EXPECT_EQ(texts, (std::vector<std::string>{
                         "ai/mover.json: rule \"Generated Rule: 1\": column 25, at \"Any\": unknown label Any of "
                         "022_Distance_Self: IF 022_Distance_Self IS Any THEN 002_Idle IS Desirable",
                         "ai/far.json: aiDefinitions: variable 018_Attacking_CharacterDistance_Self: label Far spans "
                         "0.5 to 2.5, outside the range -1 to 2",
                     }));
}

}  // namespace
}  // namespace vorn
