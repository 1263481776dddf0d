#include <gtest/gtest.h>

#include <set>

#include "TempDir.h"
#include "core/ContentCheck.h"
#include "data/GlobalInfo.h"
#include "platform/resources/Resources.h"

namespace vorn {
namespace {

class ContentCheckTest : public ::testing::Test {
protected:
    void TearDown() override { platform::Resources::Reset(); }
    platform::CapturedLog log;
};

std::set<std::string> Texts(const ContentCheck& check) {
    std::set<std::string> texts;
    for (auto& issue : check.report.Issues()) texts.insert(issue.Text());
    return texts;
}

TEST_F(ContentCheckTest, ShippedContentChecksClean) {
    auto check = CheckContent(VORN_CONTENT);
    EXPECT_TRUE(check.report.Issues().empty()) << ::testing::PrintToString(Texts(check));
    ASSERT_TRUE(check.config);
    EXPECT_EQ(check.config->characters.size(), 2u);
    EXPECT_EQ(check.config->stages.size(), 1u);
    EXPECT_EQ(check.config->p1CharStorage, check.config->characters[0]);
}

TEST_F(ContentCheckTest, EveryKindOfProblemNamesItsFileAndField) {
    testing::TempDir dir;
    dir.Write("config.json", R"({
        "characters": ["characters/a.json", "characters/gone.json"],
        "stages": [{"stageName": "Dock"}],
        "storyMode": {"defaultStory": {"fightsGroups": [{"opponents": [
            {"opponentCharacterIndex": 7, "possibleStagesIndexes": [0, 3]}, null]}]}}
    })");
    dir.Write("characters/a.json", R"({"lifePoints": "full", "gender": 9, "moves": [{"attackMoves": ["moves/m.json"]}]})");
    dir.Write("moves/m.json", "{\n  \"totalFrames\": 10,\n  \"hits\": [\n}");
    dir.Write("ui/hud.ui.json", R"({"components": [{"type": "DefaultBattleGUI", "timer": "Nowhere"}],
                                    "children": [{"name": "Marker", "image": {"sprite": "ui/gone.png"}}]})");
    auto check = CheckContent(dir.path());
    EXPECT_EQ(Texts(check), (std::set<std::string>{
                                "characters/a.json: lifePoints: expected a whole number, found string",
                                "characters/a.json: gender: unknown enumeration number 9",
                                "moves/m.json: malformed JSON at line 4",
                                "config.json: characters[1]: missing file \"characters/gone.json\"",
                                "config.json: characters[1]: missing character",
                                "config.json: storyMode.defaultStory.fightsGroups[0].opponents[0]."
                                "opponentCharacterIndex: index 7 out of range (2 characters)",
                                "config.json: storyMode.defaultStory.fightsGroups[0].opponents[0]."
                                "possibleStagesIndexes[1]: index 3 out of range (1 stages)",
                                "config.json: storyMode.defaultStory.fightsGroups[0].opponents[1]: missing battle",
                                "ui/hud.ui.json: components[0].timer: \"Nowhere\" names no object of the template",
                                "ui/hud.ui.json: children[0].image.sprite: missing file \"ui/gone.png\"",
                            }));
}

TEST_F(ContentCheckTest, MissingConfigurationIsAnError) {
    testing::TempDir dir;
    auto check = CheckContent(dir.path());
    EXPECT_FALSE(check.config);
    ASSERT_EQ(check.report.ErrorCount(), 1u);
    EXPECT_EQ(check.report.Issues()[0].Text(), "config.json: missing file \"config.json\"");
}

}  // namespace
}  // namespace vorn
