/*
 * Runs CheckContent over content folders and compares the issues it reports with the expected
 * ones. Apart from the shipped content and the empty folder, the tests write a few small JSON
 * files into a temporary folder, check that folder and turn the report into a set of texts.
 * Comparing whole sets means that an unexpected extra message fails a test just as a missing one
 * does. The resource state is shared by the whole process, so the fixture resets it after each
 * test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "TempDir.h"
#include "game/ContentCheck.h"
#include "data/GlobalInfo.h"
#include "platform/resources/Resources.h"

namespace vorn {
namespace {

class ContentCheckTest : public ::testing::Test {
protected:
    // Resources is reached through static calls, so what one test's folder left there would
    // otherwise still be in place when the next test checks another folder.
    void TearDown() override { platform::Resources::Reset(); }
    platform::CapturedLog log;
};

// A configuration that leaves the menu buttons at their defaults has both on one button.
const std::string kSameMenuButtons =
    "config.json: inputOptions.cancelButton: the same button as inputOptions.confirmButton: menus confirm and never "
    "cancel with it";

// A set drops order and repeats, so the tests below fix which messages appear but not their
// sequence, and two identical texts would count as one.
std::set<std::string> Texts(const ContentCheck& check) {
    std::set<std::string> texts;
    for (auto& issue : check.report.Issues()) texts.insert(issue.Text());
    return texts;
}

TEST_F(ContentCheckTest, ShippedContentChecksClean) {
    auto check = CheckContent(VORN_CONTENT);
    // On failure the found texts are printed, since the bare condition would only say that the
    // list was not empty.
    EXPECT_TRUE(check.report.Issues().empty()) << ::testing::PrintToString(Texts(check));
    // ASSERT rather than EXPECT, because the following lines dereference the configuration.
    ASSERT_TRUE(check.config);
    EXPECT_EQ(check.config->characters.size(), 2u);
    EXPECT_EQ(check.config->stages.size(), 1u);
    EXPECT_EQ(check.config->p1CharStorage, check.config->characters[0]);
}

TEST_F(ContentCheckTest, EveryKindOfProblemNamesItsFileAndField) {
    testing::TempDir dir;
    // The characters list keeps a slot for the file that is missing, so index 7 is reported
    // against 2 characters, not 1. With one stage, possible stage 0 passes and 3 is out of range.
    // The null opponent is reported as a missing battle at its own index, 1.
    dir.Write("config.json", R"({
        "characters": ["characters/a.json", "characters/gone.json"],
        "stages": [{"stageName": "Dock"}],
        "storyMode": {"defaultStory": {"fightsGroups": [{"opponents": [
            {"opponentCharacterIndex": 7, "possibleStagesIndexes": [0, 3]}, null]}]}}
    })");
    // Two bad fields in one file give two messages, so reading goes on after the first. The move
    // list leads the check on to the broken move file.
    dir.Write("characters/a.json", R"({"lifePoints": "full", "gender": 9, "moves": [{"attackMoves": ["moves/m.json"]}]})");
    dir.Write("moves/m.json", "{\n  \"totalFrames\": 10,\n  \"hits\": [\n}");
    // The configuration does not refer to this template, yet two issues are expected from it: the
    // check also covers files in the folder that nothing points to.
    dir.Write("ui/hud.ui.json", R"({"components": [{"type": "DefaultBattleGUI", "timer": "Nowhere"}],
                                    "children": [{"name": "Marker", "image": {"sprite": "ui/gone.png"}}]})");
    auto check = CheckContent(dir.path());
    EXPECT_EQ(Texts(check), (std::set<std::string>{
                                "characters/a.json: lifePoints: expected a whole number, found string",
                                "characters/a.json: gender: unknown enumeration number 9",
                                "moves/m.json: line 4: malformed JSON",
                                "config.json: characters[1]: missing file \"characters/gone.json\"",
                                "config.json: characters[1]: missing character",
                                "config.json: storyMode.defaultStory.fightsGroups[0].opponents[0]."
                                "opponentCharacterIndex: index 7 out of range (2 characters)",
                                "config.json: storyMode.defaultStory.fightsGroups[0].opponents[0]."
                                "possibleStagesIndexes[1]: index 3 out of range (1 stages)",
                                "config.json: storyMode.defaultStory.fightsGroups[0].opponents[1]: missing battle",
                                "ui/hud.ui.json: components[0].timer: \"Nowhere\" names no object of the template",
                                "ui/hud.ui.json: children[0].image.sprite: missing file \"ui/gone.png\"",
                                kSameMenuButtons,
                            }));
}

TEST_F(ContentCheckTest, ScreenFieldsNeedTemplatesOfTheirClassAndScreenCallsAreChecked) {
    testing::TempDir dir;
    // Buttons 5 and 6 differ, which keeps the shared-button message out of the expected set. The
    // battleGUI field produces no message, because the root of its template carries a
    // DefaultBattleGUI.
    dir.Write("config.json", R"({
        "inputOptions": {"confirmButton": 5, "cancelButton": 6},
        "gameGUI": {"mainMenuScreen": "screens/plain.ui.json", "battleGUI": "ui/hud.ui.json",
                    "pauseScreen": "screens/bare.ui.json"},
        "storyMode": {"defaultStory": {"opening": "screens/plain.ui.json"}}
    })");
    // Calls are looked up from the button towards the root. CancelAction is found on the root's
    // DefaultVornScreen, while GoToOptionsScreen is found nowhere and is reported at onClick index
    // 1. Two configuration fields use this template, and each gets its own message because each
    // wants a different class.
    dir.Write("screens/plain.ui.json", R"({"components": [{"type": "DefaultVornScreen", "cancelButton": "Back"}],
        "children": [{"name": "Back", "components": [{"type": "Button", "onClick": [
            {"call": "CancelAction"}, {"call": "GoToOptionsScreen"}]}]}]})");
    // A root without components gives the shorter message, with no list of what the root has
    // instead.
    dir.Write("screens/bare.ui.json", R"({"name": "Bare"})");
    dir.Write("ui/hud.ui.json", R"({"components": [{"type": "DefaultBattleGUI"}]})");
    auto check = CheckContent(dir.path());
    EXPECT_EQ(Texts(check),
              (std::set<std::string>{
                  "config.json: gameGUI.mainMenuScreen: the template \"screens/plain.ui.json\" has no MainMenuScreen "
                  "on its root (it has DefaultVornScreen)",
                  "config.json: gameGUI.pauseScreen: the template \"screens/bare.ui.json\" has no PauseScreen on its "
                  "root",
                  "config.json: storyMode.defaultStory.opening: the template \"screens/plain.ui.json\" has no "
                  "StoryModeScreen on its root (it has DefaultVornScreen)",
                  "screens/plain.ui.json: children[0].components[0].onClick[1].call: no component up the tree has an "
                  "operation \"GoToOptionsScreen\"",
              }));
}

// The empty stage list is reported here because a stage selection screen is configured; the
// configuration of the previous test has no stages either, but also no such screen, and expects no
// message about it.
TEST_F(ContentCheckTest, AStageGridNeedsStagesAndWholeRows) {
    testing::TempDir dir;
    dir.Write("config.json", R"({
        "inputOptions": {"confirmButton": 5, "cancelButton": 6},
        "gameGUI": {"stageSelectionScreen": "screens/grid.ui.json"}
    })");
    // Zero is just below the smallest accepted row length, 1.
    dir.Write("screens/grid.ui.json", R"({"components": [{"type": "GridStageSelectionScreen", "stagesPerRow": 0}]})");
    auto check = CheckContent(dir.path());
    EXPECT_EQ(Texts(check), (std::set<std::string>{
                                "config.json: stages: no stage: the stage selection screen has nothing to choose",
                                "screens/grid.ui.json: stagesPerRow: below 1: the grid has no rows, and its cursor "
                                "moves do nothing",
                            }));
}

TEST_F(ContentCheckTest, APartTheModelLacksIsAWarningAndBadModelsAndClipsAreErrors) {
    testing::TempDir dir;
    dir.Write("config.json", R"({"characters": ["characters/a.json"]})");
    // This character ties the move to the model: body parts used in moves/m.json are looked up
    // among the hit boxes of models/a.model.json.
    dir.Write("characters/a.json", R"({"characterPrefab": "models/a.model.json", "moves": [{"attackMoves": ["moves/m.json"]}]})");
    // The model has one hit box, for body part 1. The move's first hurt box uses part 1 and
    // passes; part 14 in the second hurt box and part 9 in the projectile have no match, so each
    // is reported with its own path.
    dir.Write("models/a.model.json", R"({"name": "A", "bones": [{"name": "Head"}],
        "components": [{"type": "HitBoxesScript", "hitBoxes": [{"bone": "Head", "bodyPart": 1}]}]})");
    dir.Write("moves/m.json", R"({"hits": [{"hurtBoxes": [{"bodyPart": 1}, {"bodyPart": 14}]}],
        "projectiles": [{"bodyPart": 9}]})");
    // Neither this model nor the clip below is referred to by another file, so their messages
    // depend on the folder itself being searched. The model lacks a name and the clip lacks a
    // length.
    dir.Write("models/broken.model.json", R"({"bones": []})");
    dir.Write("clips/a/broken.clip.json", R"({"name": "x"})");
    auto check = CheckContent(dir.path());
    EXPECT_EQ(Texts(check), (std::set<std::string>{
                                "moves/m.json: hits[0].hurtBoxes[1].bodyPart: body part 14 has no hit box on the model "
                                "\"models/a.model.json\"; it is placed at the world origin",
                                "moves/m.json: projectiles[0].bodyPart: body part 9 has no hit box on the model "
                                "\"models/a.model.json\"; it is placed at the world origin",
                                "models/broken.model.json: name: expected a string",
                                "clips/a/broken.clip.json: length: expected a number of seconds, at least 0",
                                kSameMenuButtons,
                            }));
}

TEST_F(ContentCheckTest, PlayerInputsNameTheAxesAndButtonsOfTheInputDefinitions) {
    testing::TempDir dir;
    // Input types 0 and 1 are looked up among the axes and type 2 among the buttons. "Move"
    // therefore passes as an axis in the first entry but fails as a button in the second, and
    // "Punch" passes as a button.
    dir.Write("config.json", R"({
        "player1_Inputs": [{"inputType": 0, "inputButtonName": "Move", "joystickAxisName": "Gone"},
                           {"inputType": 2, "inputButtonName": "Move"}],
        "player2_Inputs": [{"inputType": 1, "inputButtonName": "Nope"}, {"inputType": 2, "inputButtonName": "Punch"}]
    })");
    dir.Write("input.json", R"({"axes": [{"name": "Move", "positiveKeys": ["Nokey"]}],
                                "buttons": [{"name": "Punch", "keys": ["J"]}]})");
    EXPECT_EQ(Texts(CheckContent(dir.path())),
              (std::set<std::string>{
                  "input.json: axes[0].positiveKeys[0]: unknown key \"Nokey\"",
                  "config.json: player1_Inputs[0].joystickAxisName: no axis \"Gone\" in input.json",
                  "config.json: player1_Inputs[1].inputButtonName: no button \"Move\" in input.json",
                  "config.json: player2_Inputs[0].inputButtonName: no axis \"Nope\" in input.json",
                  kSameMenuButtons,
              }));

    // Without the definitions file a single message replaces the ones for each input entry. No
    // reset happens between the two checks, so the second one has to notice that the file is gone.
    std::filesystem::remove(dir.path() / "input.json");
    EXPECT_EQ(Texts(CheckContent(dir.path())),
              (std::set<std::string>{
                  "input.json: missing file \"input.json\": the configured player inputs read nothing",
                  kSameMenuButtons}));
}

TEST_F(ContentCheckTest, AFrameRateOrGameSpeedThatWouldStopTheLoopIsAnErrorAndTheDefaultIsKept) {
    struct Case {
        const char* json;
        std::set<std::string> issues;
    };
    // Frame rates 0 and -30 fall back to 60, and speeds 0 and -2.5 to 1. The value 1e300 fits a
    // double but not a float, so it is reported as out of range. The last row holds accepted
    // values, with fps at its lower limit of 1.
    const Case cases[] = {
        {R"({"fps": 0, "gameSpeed": 1e300})",
         {"config.json: fps: must be at least 1, found 0; 60 kept",
          "config.json: gameSpeed: number 1e+300 out of range", kSameMenuButtons}},
        {R"({"fps": -30, "gameSpeed": 0})",
         {"config.json: fps: must be at least 1, found -30; 60 kept",
          "config.json: gameSpeed: must be above 0, found 0.0; 1 kept", kSameMenuButtons}},
        {R"({"gameSpeed": -2.5})", {"config.json: gameSpeed: must be above 0, found -2.5; 1 kept", kSameMenuButtons}},
        {R"({"fps": 1, "gameSpeed": 0.25})", {kSameMenuButtons}},
    };
    for (const auto& c : cases) {
        // Adds the JSON of the current row to any failure message, as all rows share the same
        // expectations.
        SCOPED_TRACE(c.json);
        testing::TempDir dir;
        dir.Write("config.json", c.json);
        auto check = CheckContent(dir.path());
        EXPECT_EQ(Texts(check), c.issues);
        // A rejected number must not cost the whole configuration: it is still returned, with
        // values the loop can run on.
        ASSERT_TRUE(check.config);
        EXPECT_GE(check.config->fps, 1);
        EXPECT_GT(check.config->gameSpeed, 0.0f);
    }
}

TEST_F(ContentCheckTest, MissingConfigurationIsAnError) {
    testing::TempDir dir;
    auto check = CheckContent(dir.path());
    EXPECT_FALSE(check.config);
    // Stops the test unless there is exactly one error, as the next line reads the first issue.
    // The count also shows that the shared-button message does not appear when there is no
    // configuration to read.
    ASSERT_EQ(check.report.ErrorCount(), 1u);
    EXPECT_EQ(check.report.Issues()[0].Text(), "config.json: missing file \"config.json\"");
}

}  // namespace
}  // namespace vorn
