/*
 * Pins the defaults, the cloning and the JSON reading of the screen, language, announcer, stage
 * and story records. Read fills a record that the test already holds, so a test can preset a
 * field, even to null, and see what reading makes of it. TextFields walks a record's Fields list
 * to compare its texts with a table in one step. Chapter is a small record defined here to show
 * which nested records a clone shares and which it duplicates.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "LoadingTest.h"
#include "data/Loading.h"
#include "TempDir.h"
#include "data/ScreenRecords.h"
#include "data/StoryRecords.h"
#include "platform/audio/AudioClip.h"
#include "platform/object/Template.h"
#include "platform/resources/Resources.h"

namespace vorn {
namespace {

using platform::CapturedLog;
using platform::LoadReport;
using platform::LogLevel;
using platform::Resources;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::Read;

// Every text field of a record by its stored name, so a table can be compared with the whole record.
template <class R>
std::map<std::string, std::string> TextFields(const R& record) {
    std::map<std::string, std::string> texts;
    // Fields calls this visitor once per field with a name and a member pointer. The defaulted
    // last parameter accepts fields listed with or without flags, and deducing O separately from R
    // also admits members declared in a base class.
    auto visit = [&]<class O, class F>(const char* name, F O::*member, platform::FieldFlags = platform::Stored) {
        // The test is made at compile time, so a field of another type, such as the bool
        // defaultSelection, is skipped without the assignment ever being compiled for it.
        if constexpr (std::is_same_v<F, std::string>) texts[name] = record.*member;
    };
    R::Fields(visit);
    return texts;
}

// Comparing whole maps catches more than changed wording: a text field added to the record without
// a row here fails too, as does a renamed one.
TEST(LanguageOptionsDefaults, AreExactlyTheEnglishTexts) {
    const std::map<std::string, std::string> english = {
        {"languageName", "English"},
        {"start", "Start"},
        {"options", "Options"},
        {"credits", "Credits"},
        {"selectYourCharacter", "Select Your Character"},
        {"selectYourStage", "Select Your Stage"},
        {"round", "Round %round%"},
        {"finalRound", "Final Round"},
        {"fight", "Fight!"},
        {"firstHit", "First Hit!"},
        {"combo", "%number% hit combo!"},
        {"parry", "Parry!"},
        {"counterHit", "Counter!"},
        {"victory", "%character% wins!"},
        {"timeOver", "Time Over"},
        {"perfect", "Perfect!"},
        {"rematch", "Rematch"},
        {"quit", "Quit"},
        {"ko", "K.O."},
    };
    LanguageOptions language;
    EXPECT_EQ(TextFields(language), english);
    // Not a text, so the map comparison does not cover it.
    EXPECT_FALSE(language.defaultSelection);
}

TEST(ScreenRecordDefaults, FadesScalerAndStage) {
    GameGUI gui;
    EXPECT_TRUE(gui.hasGauge);
    EXPECT_FALSE(gui.useCanvasScaler);
    for (float duration : {gui.screenFadeDuration, gui.gameFadeDuration, gui.roundFadeDuration})
        EXPECT_EQ(duration, 2.0f);
    // Opaque black: the alpha of 1 matters, because a fade to a colour with alpha 0 would not be
    // visible.
    for (const Color& c : {gui.screenFadeColor, gui.gameFadeColor, gui.roundFadeColor})
        EXPECT_TRUE(c.Equals(Color{0, 0, 0, 1}));
    EXPECT_FALSE(gui.introScreen);
    EXPECT_TRUE(gui.battleGUI.path.empty());

    ASSERT_TRUE(gui.canvasScaler);
    const CanvasScalerInformation& scaler = *gui.canvasScaler;
    EXPECT_EQ(scaler.defaultSpriteDPI, 96.0f);
    EXPECT_EQ(scaler.fallbackScreenDPI, 96.0f);
    EXPECT_EQ(scaler.matchWidthOrHeight, 0.0f);
    // Compared as a number since files store the number; this pins the default and its numbering
    // together.
    EXPECT_EQ(static_cast<int>(scaler.physicalUnit), 3);
    EXPECT_EQ(scaler.referencePixelsPerUnit, 100.0f);
    EXPECT_TRUE(scaler.referenceResolution.Equals(Vector2{1920, 1080}));
    EXPECT_EQ(scaler.scaleFactor, 1.0f);
    EXPECT_EQ(static_cast<int>(scaler.screenMatchMode), 0);
    EXPECT_EQ(static_cast<int>(scaler.scaleMode), 0);

    StageOptions stage;
    EXPECT_EQ(stage.groundFriction, 100.0f);
    EXPECT_EQ(stage.leftBoundary, -38.0f);
    EXPECT_EQ(stage.rightBoundary, 38.0f);
    EXPECT_TRUE(stage.stageName.empty());
    EXPECT_TRUE(stage.stageResourcePath.empty());
}

TEST(StoryRecordDefaults, GroupsStoriesAndListsStartEmptyButPresent) {
    FightsGroup group;
    EXPECT_EQ(group.maxFights, 4);
    // The default mode has number 1, not 0, so a zero-initialized field would silently select a
    // different mode.
    EXPECT_EQ(group.mode, FightsGroupMode::FightAgainstAllOpponentsInTheGroupInRandomOrder);
    EXPECT_EQ(group.name, "");
    EXPECT_THAT(group.opponents, IsEmpty());

    StoryMode story;
    EXPECT_FALSE(story.useSameStoryForAllCharacters);
    EXPECT_FALSE(story.canCharactersFightAgainstThemselves);
    ASSERT_TRUE(story.defaultStory);
    EXPECT_THAT(story.defaultStory->fightsGroups, IsEmpty());
    ASSERT_TRUE(story.selectableCharactersInStoryMode);
    ASSERT_TRUE(story.selectableCharactersInVersusMode);
    // The two selections must be separate lists, otherwise making a character selectable in story
    // mode would do the same in versus mode.
    EXPECT_NE(story.selectableCharactersInStoryMode, story.selectableCharactersInVersusMode);
    ASSERT_TRUE(story.characterStories);
    EXPECT_EQ(story.characterStories->Count(), 0);

    StoryModeBattle battle;
    // The stage list is held by pointer and must exist from the start, as other code fills it in
    // place.
    ASSERT_TRUE(battle.possibleStagesIndexes);
    EXPECT_THAT(*battle.possibleStagesIndexes, IsEmpty());
}

TEST(StoryEnumerations, KeepTheirStoredNumbers) {
    const std::pair<FightsGroupMode, int> numbers[] = {
        {FightsGroupMode::FightAgainstSeveralOpponentsInTheGroupInRandomOrder, 0},
        {FightsGroupMode::FightAgainstAllOpponentsInTheGroupInRandomOrder, 1},
        {FightsGroupMode::FightAgainstAllOpponentsInTheGroupInTheDefinedOrder, 2},
    };
    for (auto [value, number] : numbers) EXPECT_EQ(static_cast<int>(value), number);
    EXPECT_FALSE(EnumIsDefined(static_cast<FightsGroupMode>(3)));
    // The check needs a lower bound as well: a negative number is no more defined than one past
    // the end.
    EXPECT_FALSE(EnumIsDefined(static_cast<FightsGroupMode>(-1)));
}

TEST(ScreenRecordClone, CopiesValuesAndSharesResources) {
    StageOptions stage;
    stage.stageName = "Dojo";
    // Only the paths are filled and the loaded parts stay null, so the test needs none of these
    // files.
    stage.prefab = {"stages/dojo.json", nullptr};
    stage.music = {"music/dojo.ogg", nullptr};
    stage.screenshot = {"pictures/dojo.png", nullptr};
    auto copy = stage.Clone();
    // The boundaries are changed after cloning, so finding -38 and 38 still in the source shows
    // that the copy has values of its own.
    copy->leftBoundary = -10;
    copy->rightBoundary = 10;
    EXPECT_EQ(stage.leftBoundary, -38.0f);
    EXPECT_EQ(stage.rightBoundary, 38.0f);
    EXPECT_EQ(copy->stageName, "Dojo");
    EXPECT_EQ(copy->prefab, stage.prefab);
    EXPECT_EQ(copy->music, stage.music);
    EXPECT_EQ(copy->screenshot, stage.screenshot);

    LanguageOptions language;
    language.languageName = "Deutsch";
    auto german = language.Clone();
    german->fight = "Kampf!";
    EXPECT_EQ(german->languageName, "Deutsch");
    EXPECT_EQ(language.fight, "Fight!");

    ComboAnnouncer combo;
    combo.hits = 5;
    combo.audio = {"voice/five.wav", nullptr};
    auto comboCopy = combo.Clone();
    EXPECT_NE(comboCopy.get(), &combo);
    EXPECT_EQ(comboCopy->hits, 5);
    EXPECT_EQ(comboCopy->audio, combo.audio);
}

// A cloneable record holding battles, as a copied story would.
struct Chapter {
    // The same battle type is held once directly and once in a list, because cloning treats the
    // two places differently.
    Ref<StoryModeBattle> finale = New<StoryModeBattle>();
    std::vector<Ref<StoryModeBattle>> battles;
    template <class V>
    static void Fields(V& v) {
        v("finale", &Chapter::finale);
        v("battles", &Chapter::battles);
    }
    Ref<Chapter> Clone() const { return CloneObject::Clone(*this); }
};

// StoryModeBattle has no Clone(), which leads to two results: the battle held in a field is
// shared, the one in the list is duplicated. That duplicate is shallow, so its
// possibleStagesIndexes is still the original's list, and changing the stages through either
// battle changes both.
TEST(StoryRecordClone, BattlesShareTheirStageList) {
    Chapter chapter;
    chapter.battles = {New<StoryModeBattle>()};
    chapter.battles[0]->opponentCharacterIndex = 3;
    // Writes into the list the battle already owns instead of replacing the pointer.
    chapter.battles[0]->possibleStagesIndexes->assign({1, 4});
    auto copy = chapter.Clone();

    EXPECT_EQ(copy->finale, chapter.finale);  // no Clone(): shared in a field
    ASSERT_EQ(copy->battles.size(), 1u);
    EXPECT_NE(copy->battles[0], chapter.battles[0]);  // copied as an array element
    EXPECT_EQ(copy->battles[0]->opponentCharacterIndex, 3);
    EXPECT_EQ(copy->battles[0]->possibleStagesIndexes, chapter.battles[0]->possibleStagesIndexes);
}

class ScreenRecordLoading : public testing::LoadingTest {};

TEST_F(ScreenRecordLoading, ReadsScreenFieldsByNameAndKeepsTheRest) {
    // Gives introScreen an existing file to refer to, as the report has to stay empty.
    dir.Write("screens/intro.json", "{}");
    GameGUI gui;
    Read("gui.json", R"({"gameFadeDuration": 0.5, "screenFadeColor": {"r": 1, "g": 0.5, "b": 0.25},
                         "useCanvasScaler": true, "canvasScaler": {"referenceResolution": [1280, 720], "scaleMode": 1},
                         "introScreen": "screens/intro.json"})",
         gui, report);
    EXPECT_THAT(report.Issues(), IsEmpty());
    EXPECT_EQ(gui.gameFadeDuration, 0.5f);
    EXPECT_EQ(gui.screenFadeDuration, 2.0f);
    // The document leaves out alpha, which stays at 1, while the three given components replace
    // the black.
    EXPECT_TRUE(gui.screenFadeColor.Equals(Color{1, 0.5f, 0.25f, 1}));
    EXPECT_TRUE(gui.useCanvasScaler);
    EXPECT_TRUE(gui.canvasScaler->referenceResolution.Equals(Vector2{1280, 720}));
    EXPECT_EQ(gui.canvasScaler->scaleMode, ScaleMode::ScaleWithScreenSize);
    // Only two fields of canvasScaler are given; the others keep their defaults instead of being
    // reset with the nested record.
    EXPECT_EQ(gui.canvasScaler->defaultSpriteDPI, 96.0f);
    EXPECT_EQ(gui.introScreen.path, "screens/intro.json");
    EXPECT_TRUE(gui.mainMenuScreen.path.empty());

    LanguageOptions language;
    Read("fr.json", R"({"languageName": "Français", "victory": "%character% gagne !", "defaultSelection": true})",
         language, report);
    EXPECT_EQ(language.languageName, "Français");
    // Both the placeholder in percent signs and the rest of the text must arrive unchanged, while
    // ko, absent from the document, stays English.
    EXPECT_EQ(language.victory, "%character% gagne !");
    EXPECT_EQ(language.ko, "K.O.");
    EXPECT_TRUE(language.defaultSelection);

    AnnouncerOptions announcer;
    Read("voice.json", R"({"announcerName": "Deep", "combos": [{"hits": 3}, {"hits": 10}]})", announcer, report);
    EXPECT_EQ(announcer.announcerName, "Deep");
    ASSERT_EQ(announcer.combos.size(), 2u);
    EXPECT_EQ(announcer.combos[1]->hits, 10);
    // The three reads of this test add to one report, so this check covers the last two of them;
    // the first was checked above.
    EXPECT_THAT(report.Issues(), IsEmpty());
}

TEST_F(ScreenRecordLoading, NestedRecordsArePresentAfterEmptyOrNullEntries) {
    GameGUI gui;
    // Cleared first, so that the record found afterwards must have been created by the read and
    // cannot be the one from construction.
    gui.canvasScaler = nullptr;
    Read("gui.json", R"({"canvasScaler": null})", gui, report);
    ASSERT_TRUE(gui.canvasScaler);
    EXPECT_EQ(gui.canvasScaler->referencePixelsPerUnit, 100.0f);

    StoryMode story;
    story.defaultStory = nullptr;
    story.characterStories = nullptr;
    // An empty object and a null have the same result for a nested record: a default one is made
    // and no issue is reported. A null among the _values of characterStories, by contrast, stays
    // null, as a later test shows.
    Read("story.json", R"({"defaultStory": {}, "characterStories": null})", story, report);
    ASSERT_TRUE(story.defaultStory);
    ASSERT_TRUE(story.characterStories);
    EXPECT_EQ(story.characterStories->Count(), 0);
    EXPECT_THAT(report.Issues(), IsEmpty());
}

TEST_F(ScreenRecordLoading, ReadsAStoryWithItsGroupsAndBattles) {
    StoryMode story;
    Read("story.json", R"({"useSameStoryForAllCharacters": true, "selectableCharactersInStoryMode": [0, 2],
                           "defaultStory": {"fightsGroups": [{"name": "Finals", "mode": 2, "maxFights": 2,
                               "opponents": [{"opponentCharacterIndex": 1, "possibleStagesIndexes": [3, 0]}]}]}})",
         story, report);
    EXPECT_THAT(report.Issues(), IsEmpty());
    EXPECT_TRUE(story.useSameStoryForAllCharacters);
    EXPECT_THAT(*story.selectableCharactersInStoryMode, ElementsAre(0, 2));
    // The document fills only the story mode list, so an empty versus list also shows that the
    // read did not write to both.
    EXPECT_THAT(*story.selectableCharactersInVersusMode, IsEmpty());
    ASSERT_EQ(story.defaultStory->fightsGroups.size(), 1u);
    const FightsGroup& group = *story.defaultStory->fightsGroups[0];
    EXPECT_EQ(group.name, "Finals");
    EXPECT_EQ(group.mode, FightsGroupMode::FightAgainstAllOpponentsInTheGroupInTheDefinedOrder);
    EXPECT_EQ(group.maxFights, 2);
    ASSERT_EQ(group.opponents.size(), 1u);
    EXPECT_EQ(group.opponents[0]->opponentCharacterIndex, 1);
    // Stage indexes keep the order of the file, 3 before 0; only the keys of the character stories
    // are sorted.
    EXPECT_THAT(*group.opponents[0]->possibleStagesIndexes, ElementsAre(3, 0));
}

// Values have to move along with their keys. The keys 5, 0, 2 become 0, 2, 5, so the entry with a
// fights group, stored second, ends up under 0, the null under 2 and the first entry under 5.
TEST_F(ScreenRecordLoading, CharacterStoriesStoredOutOfOrderAreSortedWithAWarning) {
    StoryMode story;
    Read("config.json", R"({"characterStories": {"_keys": [5, 0, 2],
                             "_values": [{"showStoryInEditor": true}, {"fightsGroups": [{}]}, null]}})",
         story, report);
    ASSERT_EQ(report.Issues().size(), 1u);
    EXPECT_EQ(report.Issues()[0].level, LogLevel::Warning);
    EXPECT_EQ(report.Issues()[0].Text(),
              "config.json: characterStories: stored keys were not ascending and unique; sorted");
    // The issue goes to the log as well as into the report, with the same text.
    EXPECT_TRUE(log.Contains("config.json: characterStories: stored keys were not ascending and unique; sorted"));

    const CharacterStories& stories = *story.characterStories;
    EXPECT_THAT(stories._keys, ElementsAre(0, 2, 5));
    Ref<CharacterStory> found;
    ASSERT_TRUE(stories.TryGetValue(0, found));
    ASSERT_TRUE(found);
    EXPECT_EQ(found->fightsGroups.size(), 1u);
    // A key with a null value counts as present: TryGetValue returns true and sets found to null,
    // replacing the story from the lookup before. Callers therefore have to check the value as
    // well as the result.
    ASSERT_TRUE(stories.TryGetValue(2, found));
    EXPECT_EQ(found, nullptr);
    ASSERT_TRUE(stories.TryGetValue(5, found));
    ASSERT_TRUE(found);
    EXPECT_TRUE(found->showStoryInEditor);
    EXPECT_FALSE(stories.TryGetValue(1, found));
}

// The counterpart to the sorting test: ascending, unique keys must not raise the warning.
TEST_F(ScreenRecordLoading, CharacterStoriesStoredInOrderLoadSilently) {
    CharacterStories stories;
    Read("stories.json", R"({"_keys": [1, 4], "_values": [{}, {}]})", stories, report);
    EXPECT_THAT(report.Issues(), IsEmpty());
    EXPECT_THAT(stories._keys, ElementsAre(1, 4));
    EXPECT_EQ(stories._values.size(), 2u);
}

TEST_F(ScreenRecordLoading, BadStoryValuesAreErrorsNamingFileAndField) {
    struct Case {
        const char* json;
        const char* text;
    };
    // The index in the path must point at the faulty element: in the second case the empty first
    // group is fine, so the error names fightsGroups[1], where 3 is one past the last mode.
    const Case cases[] = {
        {R"({"defaultStory": {"fightsGroups": [{"maxFights": "four"}]}})",
         "story.json: defaultStory.fightsGroups[0].maxFights: expected a whole number, found string"},
        {R"({"defaultStory": {"fightsGroups": [{}, {"mode": 3}]}})",
         "story.json: defaultStory.fightsGroups[1].mode: unknown enumeration number 3"},
        {R"({"selectableCharactersInVersusMode": [1, "two"]})",
         "story.json: selectableCharactersInVersusMode[1]: expected a whole number, found string"},
        {R"({"characterStories": {"_keys": {"0": 1}}})",
         "story.json: characterStories._keys: expected an array, found object"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        LoadReport r;
        StoryMode story;
        Read("story.json", c.json, story, r);
        ASSERT_TRUE(testing::OnlyIssue(r, LogLevel::Error, c.text));
    }
    // the field keeps its default
    LoadReport r;
    FightsGroup group;
    // Reading goes on after a refused value: mode 9 is rejected and leaves the default, yet
    // maxFights, which follows it, still becomes 6.
    Read("group.json", R"({"mode": 9, "maxFights": 6})", group, r);
    EXPECT_EQ(group.mode, FightsGroupMode::FightAgainstAllOpponentsInTheGroupInRandomOrder);
    EXPECT_EQ(group.maxFights, 6);
}

}  // namespace
}  // namespace vorn
