/*
 * Drives the story mode chooser through hand-built stories and checks which opponent, stage, event
 * and log message come out, then covers story lookup, selectable characters and stored unlocks.
 * StartRun installs a story on freshly reset progress, `_StartStoryModeBattle` picks a battle, and
 * WinAndContinue records a win and asks for the next one. Configuration, progress and unlocks are
 * static state reached through ManagerState, so the fixture resets them around each test. Table
 * tests that start a run per case call SetUp again to get a new configuration first.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/Vorn.h"
#include "data/GlobalInfo.h"
#include "platform/log/Log.h"
#include "platform/object/Template.h"
#include "platform/object/World.h"
#include "platform/random/Random.h"
#include "platform/settings/MemorySettingsStore.h"
#include "support/ManagerState.h"

namespace vorn {
namespace {

using platform::CapturedLog;
using platform::LogLevel;
using platform::MemorySettingsStore;
using platform::World;
using Names = std::vector<std::string>;

// The modes differ in what ends a group: kSeveral stops after maxFights wins, kAllRandom goes on
// until each eligible opponent has been met, and kDefined walks the list by position.
constexpr auto kSeveral = FightsGroupMode::FightAgainstSeveralOpponentsInTheGroupInRandomOrder;
constexpr auto kAllRandom = FightsGroupMode::FightAgainstAllOpponentsInTheGroupInRandomOrder;
constexpr auto kDefined = FightsGroupMode::FightAgainstAllOpponentsInTheGroupInTheDefinedOrder;

// Compared with the captured log, so it has to change together with the logged text. The fixture
// configures no congratulations screen, which makes this message the sign that a run got as far as
// showing one.
constexpr const char* kCongratulationsMissing =
    "Congratulations Screen not found! Make sure you have set the prefab correctly in the Global Editor";

Ref<CharacterInfo> Character(const std::string& name) {
    auto c = New<CharacterInfo>();
    c->characterName = name;
    return c;
}

// Both arguments are positions in the configuration's lists, not names, and nothing is
// range-checked here, so tests can build bad battles on purpose. The default {0} selects Dojo.
// Passing {} gives an empty list rather than that default.
Ref<StoryModeBattle> Battle(int opponent, std::vector<int> stages = {0}) {
    auto b = New<StoryModeBattle>();
    b->opponentCharacterIndex = opponent;
    b->possibleStagesIndexes = NewList<int>();
    *b->possibleStagesIndexes = std::move(stages);
    return b;
}

// The tests pass maxFights just for kSeveral groups; the others keep 4. Entries in opponents may
// be null, which the bad-data cases rely on.
Ref<FightsGroup> Group(FightsGroupMode mode, std::vector<Ref<StoryModeBattle>> opponents, int maxFights = 4) {
    auto g = New<FightsGroup>();
    g->mode = mode;
    g->maxFights = maxFights;
    g->opponents = std::move(opponents);
    return g;
}

Ref<CharacterStory> Story(std::vector<Ref<FightsGroup>> groups) {
    auto s = New<CharacterStory>();
    s->fightsGroups = std::move(groups);
    return s;
}

// Configured characters: 0 Kai (player 1), 1 Ren, 2 Mira, 3 Sol, 4 Ada, 5 Bo, 6 a second Kai. Three stages.
class StoryModeTest : public ::testing::Test {
protected:
    // Runs before each test and is also called by hand inside loops. A second call replaces the
    // configuration object, so a reference taken from config() earlier must not be used
    // afterwards. The settings store is a fixture member and is kept, not replaced, by such a
    // call.
    void SetUp() override {
        Vorn::ResetState();
        World::Reset();
        platform::Random::Reset();
        platform::SettingsStore::SetCurrent(store);
        ManagerState::config() = New<GlobalInfo>();
        // The order fixes the indexes that battles, stories and selectable lists use. The last Kai
        // is a separate record with the same name as the first, which lets tests tell comparison
        // by name from comparison by record.
        for (const char* name : {"Kai", "Ren", "Mira", "Sol", "Ada", "Bo", "Kai"})
            config().characters.push_back(Character(name));
        for (const char* name : {"Dojo", "Harbour", "Temple"}) {
            auto stage = New<StageOptions>();
            stage->stageName = name;
            config().stages.push_back(stage);
        }
        // Every battle talks first, so that the chooser's hand-over shows a screen instead of building a match.
        platform::Templates::Register("talk", [](platform::Handle<platform::GameObject> parent) {
            auto object = World::CreateGameObject("talk", parent);
            object->AddComponent<VornScreen>();
            return object;
        });
        // Holds its own copy of the registered template, along with the path that screen-change
        // handlers see and that the conversation test compares.
        talk = Resource<Template>{"screens/talk.json", std::make_shared<Template>(*platform::Templates::Find("talk"))};
    }

    // State is reset while the fixture's store is still current; the store is detached last so
    // that later settings calls do not go to it.
    void TearDown() override {
        Vorn::ResetState();
        World::Reset();
        platform::SettingsStore::SetCurrent(nullptr);
    }

    // Looks the object up on each call, so it follows the configuration that the latest SetUp
    // installed.
    GlobalInfo& config() { return *ManagerState::config(); }
    StoryModeProgress& progress() { return *ManagerState::storyModeProgress(); }

    // Changes the battle passed in and returns the same one, so a story already built needs no
    // reassembly.
    Ref<StoryModeBattle> Talking(Ref<StoryModeBattle> battle) {
        battle->conversationBeforeBattle = talk;
        return battle;
    }

    // A fresh run with player 1 on character `player`, as the screens leave it before the first battle.
    void StartRun(Ref<CharacterStory> story, int player = 0) {
        // Null groups and battles are stepped over because the bad-data cases contain them;
        // without the checks the helper itself would dereference null before the chooser ran.
        for (const auto& group : story->fightsGroups)
            if (group)
                for (auto& battle : group->opponents)
                    if (battle) Talking(battle);
        // The reset has to come first, since it clears characterStory and would drop a story
        // installed earlier. It also copies canCharactersFightAgainstThemselves from the
        // configuration into the progress, so a test that changes this option must do so before
        // StartRun.
        Vorn::ResetStoryModeProgress();
        progress().characterStory = story;
        config().player1Character = config().characters[player];
    }

    // The chooser after a won battle, as the after-battle conversation hands over to it.
    void WinAndContinue() {
        // Needs a current battle, and has to read it before the chooser replaces it. The set holds
        // character indexes, not names or battle positions.
        progress().defeatedOpponents.insert(progress().currentBattle->opponentCharacterIndex);
        // This flag decides what the chooser does next: true moves on to another battle, false
        // repeats the current one.
        ManagerState::player1Won() = true;
        Vorn::_StartStoryModeBattle(0.0f);
    }

    // Gives "none" once the run has no current battle. Otherwise the battle's index must point at
    // an existing character, as it is used without a check.
    std::string OpponentName() {
        const auto& battle = progress().currentBattle;
        return battle ? config().characters[battle->opponentCharacterIndex]->characterName : "none";
    }

    std::string StageName() { return config().selectedStage ? config().selectedStage->stageName : "none"; }

    // Created once per test object, so stored values and the record of writes carry over when a
    // test calls SetUp again.
    const std::shared_ptr<MemorySettingsStore> store = std::make_shared<MemorySettingsStore>();
    Resource<Template> talk;
};

TEST_F(StoryModeTest, ResetStartsARunFromAnyEarlierState) {
    // The accessors are static; this instance merely shortens the calls and works on the same
    // state as ManagerState:: elsewhere.
    ManagerState s;
    s.player1Won() = false;
    s.gameMode() = GameMode::VersusMode;
    // Set in the configuration before the reset and expected in the progress after it, which shows
    // that the run takes its own copy.
    config().storyMode->canCharactersFightAgainstThemselves = true;
    progress().characterStory = Story({});
    progress().groupIndex = 3;
    progress().battleIndex = 2;
    progress().currentBattle = Battle(1);
    progress().defeatedOpponents = {1, 2};

    Vorn::ResetStoryModeProgress();

    // A run begins as if a battle had just been won, so the first chooser call advances instead of
    // repeating. With both indexes at -1, that advance lands on group 0, battle 0.
    EXPECT_TRUE(s.player1Won());
    EXPECT_EQ(s.gameMode(), GameMode::StoryMode);
    EXPECT_EQ(progress().characterStory, nullptr);
    EXPECT_TRUE(progress().canCharactersFightAgainstThemselves);
    EXPECT_EQ(progress().groupIndex, -1);
    EXPECT_EQ(progress().battleIndex, -1);
    EXPECT_EQ(progress().currentBattle, nullptr);
    EXPECT_TRUE(progress().defeatedOpponents.empty());
}

// With maxFights 2, the fights have battleIndex 0 and 1, and the second win ends the group
// although eligible opponents are left. The two beaten indexes are then dropped and the boss group
// starts at battle 0. Battle(6) is not eligible, because it shares the player's name.
TEST_F(StoryModeTest, SeveralOpponentsGroupEndsAfterItsFightsAndEmptiesTheDefeatedSet) {
    auto boss = Battle(5);
    StartRun(Story({Group(kSeveral, {Battle(1), Battle(2), Battle(3), Battle(4), Battle(6)}, 2),
                    Group(kDefined, {boss})}));

    Vorn::_StartStoryModeBattle(0.0f);
    // The opponent is drawn at random, so the test remembers whoever came up and checks that the
    // next one differs instead of expecting a fixed name.
    const std::string first = OpponentName();
    EXPECT_EQ(progress().groupIndex, 0);
    EXPECT_EQ(progress().battleIndex, 0);
    WinAndContinue();
    EXPECT_NE(OpponentName(), first);
    EXPECT_EQ(progress().battleIndex, 1);
    EXPECT_EQ(progress().defeatedOpponents.size(), 1u);

    WinAndContinue();
    EXPECT_EQ(progress().currentBattle, boss);
    EXPECT_EQ(progress().groupIndex, 1);
    EXPECT_EQ(progress().battleIndex, 0);
    EXPECT_TRUE(progress().defeatedOpponents.empty());
}

TEST_F(StoryModeTest, AllOpponentsInRandomOrderMeetsEachOnceInOrdersThatVary) {
    std::set<Names> orders;
    for (int seed = 0; seed < 8; ++seed) {
        // Seeding before each run makes its order repeatable, so the final check on varied orders
        // gives the same answer each time.
        platform::Random::Engine().InitState(seed);
        StartRun(Story({Group(kAllRandom, {Battle(1), Battle(2), Battle(3)})}));
        Names met;
        Vorn::_StartStoryModeBattle(0.0f);
        // The bound of 4 is one more than the expected three fights: a chooser that repeats
        // opponents ends in a failed size check rather than an endless loop.
        while (progress().currentBattle && met.size() < 4) {
            met.push_back(OpponentName());
            WinAndContinue();
        }
        // Comparing as a set ignores order but also hides repeats, which is why the number of
        // fights is checked separately.
        EXPECT_EQ(std::set<std::string>(met.begin(), met.end()), (std::set<std::string>{"Ren", "Mira", "Sol"}))
            << "seed " << seed;
        EXPECT_EQ(met.size(), 3u) << "seed " << seed;
        orders.insert(met);
    }
    EXPECT_GT(orders.size(), 1u);
}

// The player's own character is recognised by name, so record 6 counts as Kai. With self fights
// off, group 0 gives Ren at 0, skips position 1 and gives Sol at 2; Bo then opens group 1 at 0.
// With self fights on, Kai appears at 1.
TEST_F(StoryModeTest, DefinedOrderPassesOverPlayersOwnCharacterAndCountsIt) {
    // Character 6 is another record named Kai, like player 1's.
    struct Case {
        bool selfFights;
        Names opponents;
        std::vector<int> battleIndexes;
    };
    const Case cases[] = {
        {false, {"Ren", "Sol", "Bo"}, {0, 2, 0}},
        {true, {"Ren", "Kai", "Sol", "Bo"}, {0, 1, 2, 0}},
    };
    for (const Case& c : cases) {
        SetUp();
        // Has to precede StartRun, whose reset copies the value into the run; a later change would
        // not reach the progress.
        config().storyMode->canCharactersFightAgainstThemselves = c.selfFights;
        StartRun(Story({Group(kDefined, {Battle(1), Battle(6), Battle(3)}), Group(kDefined, {Battle(5)})}));
        Names met;
        std::vector<int> battleIndexes;
        Vorn::_StartStoryModeBattle(0.0f);
        while (progress().currentBattle && met.size() < 5) {
            met.push_back(OpponentName());
            battleIndexes.push_back(progress().battleIndex);
            WinAndContinue();
        }
        EXPECT_EQ(met, c.opponents) << "self fights " << c.selfFights;
        EXPECT_EQ(battleIndexes, c.battleIndexes) << "self fights " << c.selfFights;
    }
}

// The first group has two battles, but after Ren only the second Kai is left, who may not be
// fought. The group thus runs out of candidates at battleIndex 1, short of its two fights, and
// unlike a group that reaches its full count it passes on both the index and the defeated set {1}.
TEST_F(StoryModeTest, RandomGroupLeftWithOnlyPlayersOwnCharacterKeepsItsCountAndDefeatedSet) {
    StartRun(Story({Group(kAllRandom, {Battle(1), Battle(6)}), Group(kAllRandom, {Battle(1), Battle(2)})}));
    Vorn::_StartStoryModeBattle(0.0f);
    EXPECT_EQ(OpponentName(), "Ren");

    WinAndContinue();
    // Ren was beaten in the group before and stays beaten: only Mira is left.
    EXPECT_EQ(progress().groupIndex, 1);
    EXPECT_EQ(progress().battleIndex, 1);
    EXPECT_EQ(progress().defeatedOpponents, (std::set<int>{1}));
    EXPECT_EQ(OpponentName(), "Mira");
}

TEST_F(StoryModeTest, LostBattleRepeatsOnTheSameStageAndTheStageIsDrawnAgainOnlyAfterAWin) {
    StartRun(Story({Group(kDefined, {Battle(1, {0, 1, 2}), Battle(2, {0, 1, 2})})}));
    Vorn::_StartStoryModeBattle(0.0f);
    const auto battle = progress().currentBattle;
    const int stageIndex = ManagerState::storyModeStageIndex();
    const std::string stage = StageName();

    for (int retry = 0; retry < 3; ++retry) {
        ManagerState::player1Won() = false;
        // Stage and opponent are cleared so that the following checks prove the chooser sets them
        // again, rather than finding what the first call left behind.
        config().selectedStage = nullptr;
        config().player2Character = nullptr;
        // Comparing the generator's state before and after detects a draw even when it would
        // happen to give the same stage.
        const auto randomBefore = platform::Random::Engine().state();
        Vorn::_StartStoryModeBattle(0.0f);
        EXPECT_EQ(progress().currentBattle, battle);
        EXPECT_EQ(ManagerState::storyModeStageIndex(), stageIndex);
        EXPECT_EQ(StageName(), stage);
        EXPECT_EQ(config().player2Character, config().characters[1]);
        EXPECT_EQ(platform::Random::Engine().state(), randomBefore) << "nothing is drawn for a repeat";
    }

    // The group has a defined order, so choosing Mira needs no random number and the change in
    // state comes from the stage draw.
    const auto randomBefore = platform::Random::Engine().state();
    WinAndContinue();
    EXPECT_EQ(OpponentName(), "Mira");
    EXPECT_NE(platform::Random::Engine().state(), randomBefore) << "a new battle draws its stage";
    EXPECT_EQ(StageName(), config().stages[ManagerState::storyModeStageIndex()]->stageName);
}

// The chooser goes through groups until it finds a battle or the story ends. In the second case a
// group with just the player's namesake and two empty groups are exhausted in a single call, so
// both events are raised by it, started before completed.
TEST_F(StoryModeTest, StoryWithoutBattlesStartsCompletesAndCongratulatesInOneCall) {
    struct Case {
        const char* name;
        Ref<CharacterStory> story;
    };
    const Case cases[] = {
        {"no groups", Story({})},
        {"no candidates", Story({Group(kAllRandom, {Battle(6)}), Group(kSeveral, {}, 2), Group(kDefined, {})})},
    };
    for (const Case& c : cases) {
        SetUp();
        StartRun(c.story);
        Names heard;
        // The handlers hold a reference to this iteration's list, so they must not be raised after
        // the iteration ends.
        Vorn::OnStoryModeStarted().Add([&](Ref<CharacterInfo> who) { heard.push_back("started " + who->characterName); });
        Vorn::OnStoryModeCompleted().Add(
            [&](Ref<CharacterInfo> who) { heard.push_back("completed " + who->characterName); });
        CapturedLog log;

        Vorn::_StartStoryModeBattle(0.0f);

        EXPECT_EQ(heard, (Names{"started Kai", "completed Kai"})) << c.name;
        EXPECT_EQ(progress().currentBattle, nullptr) << c.name;
        EXPECT_TRUE(log.Contains(kCongratulationsMissing)) << c.name;
    }
}

// Three chooser calls give battle 0, battle 1 after a win, and battle 1 again after a loss. The
// conversation is shown each time, the repeat included, while the started event stays at one.
TEST_F(StoryModeTest, EveryBattleOpensWithItsConversationAndOnlyTheFirstRaisesStarted) {
    StartRun(Story({Group(kDefined, {Battle(1), Battle(2)})}));
    int started = 0;
    Names shown;
    Vorn::OnStoryModeStarted().Add([&](Ref<CharacterInfo>) { ++started; });
    Vorn::OnScreenChanged().Add([&](VornScreen*, const Resource<Template>& next) { shown.push_back(next.path); });
    Vorn::_StartStoryModeBattle(0.0f);
    WinAndContinue();
    ManagerState::player1Won() = false;
    Vorn::_StartStoryModeBattle(0.0f);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(config().player2Character, config().characters[2]);
    // Parentheses pick the constructor for a count and a value: three copies of the same path.
    EXPECT_EQ(shown, Names(3, talk.path));
}

// Hand-made stories may name characters, stages, groups and battles that do not exist. None of them may be read;
// each is logged with where it sits and passed over.
TEST_F(StoryModeTest, BadStoryDataIsLoggedAndPassedOver) {
    struct Case {
        const char* name;
        // Receives the live configuration so that a case can blank a character or stage before the
        // run starts.
        std::function<Ref<CharacterStory>(GlobalInfo&)> story;
        const char* opponent;  // of the battle chosen
        const char* stage;     // selected afterwards; the previous one was Harbour
        Names logged;          // fragments of the error
    };
    const Case cases[] = {
        {"defined order, character index past the list",
         [](GlobalInfo&) { return Story({Group(kDefined, {Battle(7), Battle(2)})}); }, "Mira", "Dojo",
         {"battle 0 of fights group 0", "opponentCharacterIndex 7"}},
        {"defined order, negative character index",
         [](GlobalInfo&) { return Story({Group(kDefined, {Battle(-1), Battle(2)})}); }, "Mira", "Dojo",
         {"battle 0 of fights group 0", "opponentCharacterIndex -1"}},
        {"defined order, empty character entry",
         [](GlobalInfo& c) {
             // The index stays within the list but its entry is empty, so a range check alone
             // would not catch this case.
             c.characters[1] = nullptr;
             return Story({Group(kDefined, {Battle(1), Battle(2)})});
         },
         "Mira", "Dojo", {"battle 0 of fights group 0", "opponentCharacterIndex 1"}},
        {"defined order, missing battle",
         [](GlobalInfo&) { return Story({Group(kDefined, {nullptr, Battle(2)})}); }, "Mira", "Dojo",
         {"battle 0 of fights group 0", "missing"}},
        {"random order, missing battle and bad index",
         [](GlobalInfo&) { return Story({Group(kAllRandom, {nullptr, Battle(9), Battle(2)})}); }, "Mira", "Dojo",
         {"battle 0 of fights group 0", "battle 1 of fights group 0", "opponentCharacterIndex 9"}},
        {"missing group",
         [](GlobalInfo&) { return Story({nullptr, Group(kDefined, {Battle(2)})}); }, "Mira", "Dojo",
         {"fights group 0 is missing"}},
        {"defined order without battles",
         [](GlobalInfo&) {
             // A group's name is added to its position in the message. Being in defined order, the
             // empty group is asked for battle 0 and reports that it does not exist.
             auto g = Group(kDefined, {});
             g->name = "Gate";
             return Story({g, Group(kDefined, {Battle(2)})});
         },
         "Mira", "Dojo", {"battle 0 of fights group 0 (\"Gate\")", "does not exist"}},
        {"no stage indexes", [](GlobalInfo&) { return Story({Group(kDefined, {Battle(2, {})})}); }, "Mira",
         "Harbour", {"battle 0 of fights group 0", "stage stays"}},
        {"no stage list",
         [](GlobalInfo&) {
             // Here the list itself is null, as opposed to the empty list in the case above; both
             // leave the selected stage as it was.
             auto b = Battle(2);
             b->possibleStagesIndexes = nullptr;
             return Story({Group(kDefined, {b})});
         },
         "Mira", "Harbour", {"battle 0 of fights group 0", "stage stays"}},
        {"stage index past the list", [](GlobalInfo&) { return Story({Group(kDefined, {Battle(2, {3})})}); },
         "Mira", "Harbour", {"battle 0 of fights group 0", "stage stays"}},
        {"empty stage entry",
         [](GlobalInfo& c) {
             // Neither index is usable: 2 now leads to an empty entry and -1 lies before the list.
             // In the last case {5, -2, 2, 9} has one usable index, so Temple is chosen and no
             // error is logged.
             c.stages[2] = nullptr;
             return Story({Group(kDefined, {Battle(2, {2, -1})})});
         },
         "Mira", "Harbour", {"battle 0 of fights group 0", "stage stays"}},
        {"one good stage among bad ones",
         [](GlobalInfo&) { return Story({Group(kDefined, {Battle(2, {5, -2, 2, 9})})}); }, "Mira", "Temple", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Needed per case, since earlier ones blank entries in the configuration. The story is
        // built after it for the same reason: its builder must alter the new configuration, not
        // the discarded one.
        SetUp();
        StartRun(c.story(config()));
        // Harbour is not the stage of a default battle, which is Dojo, so the final stage tells a
        // fresh selection from one left alone.
        config().selectedStage = config().stages[1];
        CapturedLog log;

        Vorn::_StartStoryModeBattle(0.0f);

        EXPECT_EQ(OpponentName(), c.opponent);
        EXPECT_EQ(config().player2Character, config().characters[progress().currentBattle->opponentCharacterIndex]);
        EXPECT_EQ(StageName(), c.stage);
        const auto errors = log.Texts(LogLevel::Error);
        for (const std::string& fragment : c.logged) {
            bool found = false;
            // The fragments may be spread over several errors; each has to occur in at least one
            // of them.
            for (const auto& e : errors) found = found || e.find(fragment) != std::string::npos;
            EXPECT_TRUE(found) << "no error holding: " << fragment;
        }
        if (c.logged.empty()) {
            EXPECT_TRUE(errors.empty());
        }
    }
}

// Sol and Ada are never met, because entering their group at battle 2 finds nothing and ends it.
// The last group starts at 0 again, which gives Bo.
TEST_F(StoryModeTest, DefinedGroupEnteredPastItsBattlesIsPassedOver) {
    // Two fights in a group of several that has two battles: the second advance leaves battleIndex at 2 when the
    // candidates run out, and the defined-order group after it is entered at battle 2 of 2.
    StartRun(Story({Group(kSeveral, {Battle(1), Battle(2)}, 3), Group(kDefined, {Battle(3), Battle(4)}),
                    Group(kDefined, {Battle(5)})}));
    Vorn::_StartStoryModeBattle(0.0f);
    WinAndContinue();
    // Capturing begins just before the win that crosses the groups, so the message found belongs
    // to that step.
    CapturedLog log;
    WinAndContinue();
    EXPECT_EQ(OpponentName(), "Bo");
    EXPECT_TRUE(log.Contains("battle 2 of fights group 1"));
}

TEST_F(StoryModeTest, WonBattleIsRecordedAndTheChooserMovesOn) {
    StartRun(Story({Group(kAllRandom, {Battle(1), Battle(2)})}));
    Vorn::_StartStoryModeBattle(0.0f);
    // Has to be read before the win is reported, as that call already replaces currentBattle.
    // Which of the two opponents comes first is random.
    const int beaten = progress().currentBattle->opponentCharacterIndex;

    Vorn::WonStoryModeBattle(0.0f);

    EXPECT_EQ(progress().defeatedOpponents, (std::set<int>{beaten}));
    // Stops the test here if no battle was chosen, since the next check dereferences it.
    ASSERT_NE(progress().currentBattle, nullptr);
    EXPECT_NE(progress().currentBattle->opponentCharacterIndex, beaten);
}

TEST_F(StoryModeTest, CharacterStoryComesFromTheSelectableIndexesAndTheStories) {
    // The two stories have the same content, so the results are told apart by object, not by what
    // they contain.
    auto own = Story({});
    auto later = Story({});
    // Stays valid throughout, because this test does not call SetUp again.
    auto& storyMode = *config().storyMode;
    struct Case {
        const char* name;
        std::function<void()> arrange;
        int character;
        Ref<CharacterStory> expected;
    };
    const Case cases[] = {
        {"own story", [&] { storyMode.characterStories->Set(1, own); }, 1, own},
        {"same story for all",
         [&] {
             storyMode.characterStories->Set(1, own);
             storyMode.useSameStoryForAllCharacters = true;
         },
         1, storyMode.defaultStory},
        {"not selectable in story mode", [&] { storyMode.characterStories->Set(2, own); }, 2, storyMode.defaultStory},
        {"no entry", [] {}, 1, storyMode.defaultStory},
        {"empty entry", [&] { storyMode.characterStories->Set(1, nullptr); }, 1, storyMode.defaultStory},
        {"same name is not the same character", [&] { storyMode.characterStories->Set(6, own); }, 0,
         storyMode.defaultStory},
        {"a later index of the same record",
         [&] {
             // Indexes 0 and 6 now share one record. The entry at 0 is empty, so the lookup has to
             // go on to 6 instead of settling for the default story. This case must stay last: the
             // loop does not restore the character list.
             config().characters[6] = config().characters[0];
             storyMode.characterStories->Set(0, nullptr);
             storyMode.characterStories->Set(6, later);
         },
         0, later},
    };
    for (const Case& c : cases) {
        // The three settings the cases vary are put back before each one. Character 2 is left out
        // of the selectable list, so its own story is not used.
        storyMode.useSameStoryForAllCharacters = false;
        *storyMode.selectableCharactersInStoryMode = {0, 1, 6};
        storyMode.characterStories = New<CharacterStories>();
        c.arrange();
        EXPECT_EQ(Vorn::GetCharacterStory(config().characters[c.character]), c.expected) << c.name;
    }
    EXPECT_EQ(Vorn::GetCharacterStory(nullptr), storyMode.defaultStory);
}

TEST_F(StoryModeTest, SelectableCharactersFollowTheIndexListsAndTheUnlockedNames) {
    // Dereferences each entry, so the returned lists must not contain null.
    auto names = [](const std::vector<Ref<CharacterInfo>>& characters) {
        Names out;
        for (const auto& c : characters) out.push_back(c->characterName);
        return out;
    };
    // Results follow the order of the configured characters, not that of the index lists. For
    // story mode, {3, 0, 2} gives Kai and Sol, index 2 being blank, and the unlocked name adds Bo.
    // Mira is unlocked too, but her record is gone. For versus mode, index 9 is past the list and
    // is ignored.
    auto& storyMode = *config().storyMode;
    config().characters[2] = nullptr;
    *storyMode.selectableCharactersInStoryMode = {3, 0, 2};
    *storyMode.selectableCharactersInVersusMode = {1, 2, 9};
    ManagerState::unlockedCharactersInStoryMode() = {"Bo", "Mira"};
    // Both records named Kai count as unlocked.
    ManagerState::unlockedCharactersInVersusMode() = {"Ada", "Kai"};

    EXPECT_EQ(names(Vorn::GetStoryModeSelectableCharacters()), (Names{"Kai", "Sol", "Bo"}));
    EXPECT_EQ(names(Vorn::GetVersusModeSelectableCharacters()), (Names{"Kai", "Ren", "Ada", "Kai"}));
    EXPECT_EQ(names(Vorn::GetTrainingRoomSelectableCharacters()), (Names{"Kai", "Ren", "Sol", "Ada", "Bo", "Kai"}));

    // Without an index list, unlocked names are the one remaining source; with those cleared as
    // well, the result is empty.
    storyMode.selectableCharactersInStoryMode = nullptr;
    ManagerState::unlockedCharactersInStoryMode().clear();
    EXPECT_EQ(names(Vorn::GetStoryModeSelectableCharacters()), Names{});
}

TEST_F(StoryModeTest, UnlockedListsAreStoredAsLinesAndSavedAfterEveryWrite) {
    const auto a = Character("A");
    const auto b = Character("B");
    Vorn::UnlockCharacterInStoryMode(a);
    // A different record with a name already unlocked adds nothing, as entries are compared by
    // name.
    Vorn::UnlockCharacterInStoryMode(Character("A"));
    Vorn::UnlockCharacterInStoryMode(b);
    Vorn::UnlockCharacterInVersusMode(b);
    EXPECT_EQ(store->GetString("UCSM", "?"), "A\nB");
    EXPECT_EQ(store->GetString("UCVM", "?"), "B");
    EXPECT_EQ(ManagerState::unlockedCharactersInStoryMode(), (Names{"A", "B"}));

    // Assigning the list directly stores nothing. The next call, although it removes from the
    // story list, writes both lists, which is how this change reaches UCVM.
    ManagerState::unlockedCharactersInVersusMode() = {"", "C", "", "D"};
    Vorn::RemoveUnlockedCharacterInStoryMode(Character("A"));
    EXPECT_EQ(store->GetString("UCSM", "?"), "B");
    EXPECT_EQ(store->GetString("UCVM", "?"), "C\nD");

    Vorn::RemoveUnlockedCharacterInVersusMode(Character("C"));
    EXPECT_EQ(store->GetString("UCVM", "?"), "D");
    Vorn::RemoveUnlockedCharactersInStoryMode();
    EXPECT_EQ(store->GetString("UCSM", "?"), "");
    Vorn::RemoveUnlockedCharactersInVersusMode();
    EXPECT_EQ(store->GetString("UCVM", "?"), "");

    const std::string save(MemorySettingsStore::kSaveMarker);
    // Each unlock or remove call writes both keys in this order, with a save after each. The four
    // unlocks and four removals above make 8 calls, so 32 entries are expected.
    const Names oneCall = {"UCSM", save, "UCVM", save};
    const auto writes = store->writes();
    ASSERT_EQ(writes.size(), 8u * oneCall.size());
    for (size_t i = 0; i < writes.size(); ++i) EXPECT_EQ(writes[i], oneCall[i % oneCall.size()]) << i;
}

// The lists are filled directly and not yet stored, so the first call, which gets a null
// character, must already write both. The last call names a character that was never unlocked.
TEST_F(StoryModeTest, UnlockOrRemoveWithoutAUsableCharacterChangesNothingButSaves) {
    ManagerState::unlockedCharactersInStoryMode() = {"A"};
    ManagerState::unlockedCharactersInVersusMode() = {"B"};
    const std::vector<std::function<void()>> calls = {
        [] { Vorn::UnlockCharacterInStoryMode(nullptr); },
        [] { Vorn::UnlockCharacterInVersusMode(Character("")); },
        [] { Vorn::RemoveUnlockedCharacterInStoryMode(nullptr); },
        [] { Vorn::RemoveUnlockedCharacterInVersusMode(Character("")); },
        [] { Vorn::RemoveUnlockedCharacterInStoryMode(Character("Z")); },
    };
    for (size_t i = 0; i < calls.size(); ++i) {
        // Taken anew for each call, so a save made by an earlier one cannot satisfy the check.
        const int saves = store->saveCount();
        calls[i]();
        EXPECT_EQ(ManagerState::unlockedCharactersInStoryMode(), Names{"A"}) << i;
        EXPECT_EQ(ManagerState::unlockedCharactersInVersusMode(), Names{"B"}) << i;
        EXPECT_EQ(store->GetString("UCSM", "?"), "A") << i;
        EXPECT_EQ(store->GetString("UCVM", "?"), "B") << i;
        EXPECT_GT(store->saveCount(), saves) << i;
    }
}

TEST_F(StoryModeTest, LoadingSplitsAtLineFeedsAndDropsEmptyPieces) {
    struct Case {
        const char* stored;  // null: the key is absent
        Names expected;
    };
    const Case cases[] = {
        {"A\n\nB\n", {"A", "B"}}, {"A\nA", {"A", "A"}}, {"\nA", {"A"}},  {"A", {"A"}},
        {"\n\n", {}},             {"", {}},             {nullptr, {}},   {"Kai Ren\nMira", {"Kai Ren", "Mira"}},
    };
    for (const Case& c : cases) {
        // Removes the previous case's values; otherwise the absent-key case would still find them.
        store->DeleteAll();
        if (c.stored) {
            store->SetString("UCSM", c.stored);
            // The extra X makes the two stored texts differ, which shows that each key fills its
            // own list. For "A\n\nB\n" the versus text ends in two line feeds and X, and loads as
            // A, B, X.
            store->SetString("UCVM", std::string(c.stored) + "\nX");
        }
        // Old contents must be replaced, not added to, and an absent key has to clear them as
        // well. Repeated names are kept on loading, unlike when unlocking.
        ManagerState::unlockedCharactersInStoryMode() = {"old"};
        ManagerState::unlockedCharactersInVersusMode() = {"old"};
        Vorn::LoadUnlockedCharacters();
        // A null pointer cannot be turned into a string, so the absent case gets a label of its
        // own for failure messages.
        const std::string shown = c.stored ? c.stored : "(absent)";
        EXPECT_EQ(ManagerState::unlockedCharactersInStoryMode(), c.expected) << shown;
        Names versus = c.expected;
        if (c.stored) versus.push_back("X");
        EXPECT_EQ(ManagerState::unlockedCharactersInVersusMode(), versus) << shown;
    }
}

}  // namespace
}  // namespace vorn
