/*
 * Runs the static Vorn screen starters on a simulated frame loop and checks the current screen,
 * the journal, the fade, the inputs and the log. Templates built in memory create screens that
 * write their show and hide calls into one global journal, which tests compare in order or count.
 * Configuration is filled in before the manager starts, then a starter is called and the loop is
 * advanced to the frame where the switch should happen. The loop runs 60 frames to the second and
 * a starter fades out over half the time it is given, so a call with 2.0f switches on frame 60.
 * Hidden screens are destroyed at the end of their frame, hence the waits of a single frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Harness.h"
#include "core/CameraFade.h"
#include "netplay/FakeTransport.h"
#include "platform/log/Log.h"
#include "platform/object/Template.h"
#include "platform/object/World.h"
#include "screens/Screens.h"
#include "support/ManagerState.h"

namespace vorn {
namespace {

using platform::CapturedLog;
using platform::Color;
using platform::GameObject;
using platform::Handle;
using platform::HandleCast;
using platform::LogLevel;
using platform::World;
using testing::Harness;

// What the screens, the HUD, the transport and the listeners saw, in order. `context`, when set, is appended to
// each entry so that a test can see the input and fade state at that moment.
std::vector<std::string> journal;
std::function<std::string()> context;

// The context is evaluated when the entry is made, so it captures the state in the middle of a
// switch, which a check after the frame could no longer see.
void Note(const std::string& entry) { journal.push_back(context ? entry + " [" + context() + "]" : entry); }

// Compares whole entries, so it finds nothing for a plain "hide Intro" while `context` is set and
// a suffix is appended.
size_t Noted(const std::string& entry) { return std::count(journal.begin(), journal.end(), entry); }

// Puts journal entries in place of a screen's own show and hide behaviour: neither override calls
// Base, so nothing Base does in them runs. The result is still a Base, so type checks on the
// current screen see the real screen class.
template <class Base>
class Recording : public Base {
public:
    void OnShow() override {
        // A screen at the root of the world has no parent, and is noted as being under "nothing".
        // The `this->` is required because the members come from a base that depends on the
        // template parameter.
        const auto* parent = this->transform().parent();
        Note("show " + this->gameObject().name + " under " +
             (parent ? parent->gameObject().name : std::string("nothing")));
    }
    void OnHide() override { Note("hide " + this->gameObject().name); }
};

// Adds nothing to its base; it gives the connection-lost test a main menu of a derived class, so
// that a check for the exact class would be caught.
class DerivedMainMenu : public MainMenuScreen {};

// Makes a template whose build function creates the object directly, so the ".json" path is just a
// label here. Each build call yields a new copy with the given name, and that name is what
// ScreenName and the journal report.
template <class Screen>
Resource<Template> ScreenTemplate(const std::string& name) {
    auto made = std::make_shared<Template>();
    made->name = name;
    // The name is captured by value because the template keeps this function after ScreenTemplate
    // has returned.
    made->build = [name](Handle<GameObject> parent) {
        auto root = World::CreateGameObject(name, parent);
        root->AddComponent<Recording<Screen>>();
        return root;
    };
    return {name + ".json", made};
}

// Gives "none" when no screen is current, so that tests can compare that state as a string too.
std::string ScreenName() {
    auto screen = Vorn::currentScreen();
    return screen ? screen->gameObject().name : std::string("none");
}

// The fade running now: +1/d while fading out over d seconds, -1/d while fading in (colours of alpha 1).
float FadeRate() {
    auto* fade = CameraFade::Existing();
    return fade ? fade->m_DeltaColor.a : 0.0f;
}

std::string FadeState() {
    auto* fade = CameraFade::Existing();
    if (!fade) return "clear";
    char text[48];
    const float rate = fade->m_DeltaColor.a;
    if (rate > 0) std::snprintf(text, sizeof text, "fading out %.2f s", 1 / rate);
    if (rate < 0) std::snprintf(text, sizeof text, "fading in %.2f s", -1 / rate);
    // A rate of zero has no duration and leaves `text` unwritten, so it must return here. The
    // overlay's alpha then tells a finished fade-out, "covered", from a finished fade-in.
    if (rate == 0) return fade->m_CurrentScreenOverlayColor.a >= 1 ? "covered" : "clear";
    return text;
}

// Reads the event system's enabled flag, which the starters turn off while they fade out.
bool InputOn() { return ManagerState::eventSystem()->enabled(); }

// Googletest builds a new fixture, and so a new harness, for each test, but the journal and the
// context are globals and have to be reset by hand. The manager is not started in SetUp, so that a
// test can still change the configuration first.
class ScreenSwitching : public ::testing::Test {
protected:
    void SetUp() override {
        journal.clear();
        context = nullptr;
        // Red has alpha 1, which makes the fade's alpha rate exactly 1/d, as FadeRate and
        // FadeState expect.
        gui().screenFadeColor = Color::red;
        gui().introScreen = ScreenTemplate<IntroScreen>("Intro");
        gui().mainMenuScreen = ScreenTemplate<MainMenuScreen>("MainMenu");
    }
    // Runs before the harness member is destroyed, so anything noted while the harness goes down
    // does not query the manager through a leftover context.
    void TearDown() override { context = nullptr; }

    GameGUI& gui() { return *h.config->gameGUI; }

    // Starts the manager, which shows the intro at once; the journal starts empty after it.
    void Start() {
        h.Start();
        ASSERT_EQ(ScreenName(), "Intro");
        journal.clear();
    }

    // A finished fight behind the screens: its HUD records its hide, "Game" carries nothing.
    void StartFakeMatch() {
        // The values set through this local object are read back later through other ManagerState
        // objects and static calls: the state is shared and does not end with this scope.
        ManagerState s;
        s.battleGUI() = World::CreateGameObject("HUD", Handle<GameObject>(&s.canvas()->gameObject()))
                          ->AddComponent<Recording<VornScreen>>();
        s.gameEngine() = World::CreateGameObject("Game");
        s.gameRunning() = true;
    }

    // Advances the fixture's own harness; tests that create a second one step that one's loop
    // themselves.
    void Frames(int count) { h.loop().Frames(count); }

    Harness h;
};

TEST_F(ScreenSwitching, MainMenuSwitchRunsItsStepsInOrder) {
    Start();
    StartFakeMatch();
    ManagerState s;
    // A transport in the server state gives the switch a connection to close, and its stop
    // callback puts that moment into the journal.
    auto transport = s.managerObject()->AddComponent<FakeTransport>();
    transport->connectionState = ConnectionState::Server;
    transport->onStopServer = [](FakeTransport&) { Note("network closed"); };
    s.networkAPI() = transport;
    const Handle<VornScreen> intro = Vorn::currentScreen();
    // Kept for comparing addresses only: the screen is gone by the time `previous` is checked, so
    // neither pointer may be dereferenced then.
    VornScreen* const introScreen = intro.Get();
    VornScreen* previous = nullptr;
    Vorn::OnScreenChanged().Add([&](VornScreen* old, const Resource<Template>& next) {
        previous = old;
        Note("changed to " + next->name);
    });
    context = [] { return std::string(InputOn() ? "input on, " : "input off, ") + FadeState(); };

    // Two seconds split into one second out and one second in. Inputs go off and the fade starts
    // inside the call itself, before any frame has run.
    Vorn::StartMainMenuScreen(2.0f);
    EXPECT_FALSE(InputOn());
    EXPECT_EQ(FadeState(), "fading out 1.00 s");
    EXPECT_TRUE(CameraFade::Existing()->m_TargetScreenOverlayColor.Equals(Color::red));

    // One frame short of the full second: nothing may have been hidden, closed or announced yet.
    Frames(59);
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(InputOn());
    Frames(1);
    // All of this happens in the 60th frame. Inputs are back on and the overlay is still opaque
    // when the network closes; the fade-in has begun before the HUD and the old screen are hidden;
    // listeners hear of the change before the new screen is shown.
    EXPECT_EQ(journal, (std::vector<std::string>{
                           "network closed [input on, covered]",
                           "hide HUD [input on, fading in 1.00 s]",
                           "hide Intro [input on, fading in 1.00 s]",
                           "changed to MainMenu [input on, fading in 1.00 s]",
                           "show MainMenu under Canvas [input on, fading in 1.00 s]",
                       }));
    EXPECT_EQ(previous, introScreen);
    EXPECT_FALSE(intro);  // destroyed at the end of the frame that hid it
    EXPECT_EQ(ScreenName(), "MainMenu");
    // Going to the main menu also ends the match: the flag is cleared, and the engine and HUD are
    // gone.
    EXPECT_FALSE(s.gameRunning());
    EXPECT_FALSE(s.gameEngine());
    EXPECT_FALSE(s.battleGUI());
}

// Every template missing, except the main menu. A fallback worker hides the screen its worker already hid: the
// old screen is told once.
TEST(ScreenSwitchingFallbacks, MissingTemplatesLogTheirMessageAndFallBack) {
    // Shared ending of the messages; the part before it differs in wording and capitals from
    // screen to screen, so each case spells it out.
    const std::string tail = " not found! Make sure you have set the prefab correctly in the Global Editor";
    // One starter, the log lines it must produce once each, and the name of the screen current at
    // the end, "none" where no fallback exists.
    struct Case {
        const char* name;
        std::function<void()> start;
        std::vector<std::pair<LogLevel, std::string>> messages;
        std::string endsOn;
    };
    // The missing intro falls back without a log line. The versus case logs twice because its
    // fallback starts another switch, to character selection, whose template is missing as well
    // and which has no fallback of its own.
    const std::vector<Case> cases = {
        {"intro", [] { Vorn::StartIntroScreen(2.0f); }, {}, "MainMenu"},
        {"options", [] { Vorn::StartOptionsScreen(2.0f); }, {{LogLevel::Error, "Options Screen" + tail}}, "MainMenu"},
        {"credits", [] { Vorn::StartCreditsScreen(2.0f); }, {{LogLevel::Info, "Credits screen" + tail}}, "MainMenu"},
        {"versus mode: a mode starter, which fades again",
         [] { Vorn::StartVersusModeScreen(2.0f); },
         {{LogLevel::Info, "Versus Mode Screen" + tail}, {LogLevel::Error, "Character Selection Screen" + tail}},
         "none"},
        {"character selection: no fallback",
         [] { Vorn::StartCharacterSelectionScreen(2.0f); },
         {{LogLevel::Error, "Character Selection Screen" + tail}},
         "none"},
        {"stage selection: no fallback",
         [] { Vorn::StartStageSelectionScreen(2.0f); },
         {{LogLevel::Error, "Stage Selection Screen" + tail}},
         "none"},
        {"after battle",
         [] { Vorn::StartVersusModeAfterBattleScreen(2.0f); },
         {{LogLevel::Info, "Versus Mode \"After Battle\" Screen" + tail}},
         "MainMenu"},
        {"continue", [] { Vorn::StartStoryModeContinueScreen(2.0f); }, {{LogLevel::Info, "Continue Screen" + tail}},
         "MainMenu"},
        {"game over", [] { Vorn::StartStoryModeGameOverScreen(2.0f); }, {{LogLevel::Info, "Game Over Screen" + tail}},
         "MainMenu"},
        {"congratulations, then the ending, then the credits",
         [] {
             // Without a character story the ending would stop with an error of its own. An empty
             // story lets the chain get as far as the missing ending template and on to the
             // credits.
             ManagerState::storyModeProgress()->characterStory = New<CharacterStory>();
             Vorn::StartStoryModeCongratulationsScreen(2.0f);
         },
         {{LogLevel::Info, "Congratulations Screen" + tail},
          {LogLevel::Info, "Ending Screen" + tail},
          {LogLevel::Info, "Credits screen" + tail}},
         "MainMenu"},
        {"network game", [] { Vorn::StartNetworkGameScreen(2.0f); }, {{LogLevel::Error, "Network Game Screen" + tail}},
         "MainMenu"},
        {"host game", [] { Vorn::StartHostGameScreen(2.0f); }, {{LogLevel::Error, "Host Game Screen" + tail}},
         "MainMenu"},
        {"join game", [] { Vorn::StartJoinGameScreen(2.0f); }, {{LogLevel::Error, "Join To Game Screen" + tail}},
         "MainMenu"},
        {"bluetooth game",
         [] { Vorn::StartBluetoothGameScreen(2.0f); },
         {{LogLevel::Error, "Bluetooth Game Screen" + tail}},
         "MainMenu"},
        {"connection lost",
         [] { Vorn::StartConnectionLostScreen(2.0f); },
         {{LogLevel::Error, "Connection Lost Screen" + tail}},
         "MainMenu"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        // Each case gets its own harness, so story progress, screens and fades do not carry over.
        // The journal is global and is cleared separately.
        Harness h;
        h.config->gameGUI->screenFadeColor = Color::red;
        h.config->gameGUI->mainMenuScreen = ScreenTemplate<MainMenuScreen>("MainMenu");
        h.Start();
        // Without the add-on the network starters would warn about that instead of reporting their
        // missing template.
        ManagerState::isNetworkAddonInstalled() = true;
        // Gives every case the same old screen, under a name no template in the configuration
        // uses, so that its hide can be counted.
        Vorn::ShowScreen(ScreenTemplate<OptionsScreen>("Old"), {});
        // Created after the setup, so that lines logged while starting up do not spoil the check
        // for an empty log.
        CapturedLog log;

        c.start();
        // Longer than three full one-second fades, 180 frames, so chained fallbacks have settled
        // by the end.
        h.loop().Frames(200);

        for (const auto& [level, text] : c.messages) {
            // Counts exact lines: a fallback that reported the same template twice would fail.
            // Other lines are tolerated, except in the case that expects no messages.
            const auto texts = log.Texts(level);
            EXPECT_EQ(std::count(texts.begin(), texts.end(), text), 1) << text;
        }
        if (c.messages.empty()) {
            EXPECT_TRUE(log.Lines().empty());
        }
        EXPECT_EQ(ScreenName(), c.endsOn);
        EXPECT_EQ(Noted("hide Old"), 1u);
        EXPECT_TRUE(ManagerState::eventSystem()->enabled());
    }
}

TEST_F(ScreenSwitching, MissingLoadingScreenLocksInputsAndBuildsTheMatchWithTheGameFade) {
    gui().gameFadeDuration = 4.0f;
    Start();
    // Starts from false so that the true checked below must come from the switch.
    h.config->lockInputs = false;
    CapturedLog log;

    Vorn::StartLoadingBattleScreen(2.0f);
    Frames(60);

    EXPECT_EQ(log.Texts(LogLevel::Info),
              std::vector<std::string>{"Loading Battle Screen not found! Make sure you have set the prefab "
                                       "correctly in the Global Editor"});
    // The match builder stops at the missing player, before it locks the inputs itself.
    EXPECT_TRUE(log.Contains("No character selected for player 1."));
    EXPECT_TRUE(h.config->lockInputs);
    // The fade-in takes the whole game fade duration, 4 s and so a rate of -0.25, not the
    // remaining half of the 2 s passed in.
    EXPECT_FLOAT_EQ(FadeRate(), -1 / 4.0f);
    EXPECT_EQ(Noted("hide Intro"), 1u);
}

TEST_F(ScreenSwitching, NetworkScreensNeedTheAddonEvenWithTheirTemplate) {
    gui().hostGameScreen = ScreenTemplate<HostGameScreen>("Host");
    Start();
    // Both rounds use the same running manager: the first ends on the main menu through the
    // fallback, and the second leaves from there to the host screen.
    for (bool installed : {false, true}) {
        SCOPED_TRACE(installed);
        ManagerState::isNetworkAddonInstalled() = installed;
        CapturedLog log;
        Vorn::StartHostGameScreen();
        Frames(120);
        EXPECT_EQ(log.Texts(LogLevel::Warning).size(), installed ? 0u : 1u);
        EXPECT_EQ(log.Count("Network Addon not found!"), installed ? 0u : 1u);
        EXPECT_EQ(ScreenName(), installed ? "Host" : "MainMenu");
    }
}

TEST_F(ScreenSwitching, MissingMainMenuLeavesNothingShown) {
    gui().mainMenuScreen = {};
    Start();
    CapturedLog log;
    // With a time of zero the switch runs inside the call, so the error and the hide are checked
    // before any frame passes.
    Vorn::StartMainMenuScreen(0.0f);
    EXPECT_EQ(log.Texts(LogLevel::Error),
              std::vector<std::string>{
                  "Main Menu Screen not found! Make sure you have set the prefab correctly in the Global Editor"});
    EXPECT_EQ(Noted("hide Intro"), 1u);
    // The hidden intro stays alive until the end of this frame; only then does the current
    // screen's handle turn false.
    Frames(1);
    EXPECT_FALSE(Vorn::currentScreen());
}

TEST_F(ScreenSwitching, AfterBattleScreenLeavesTheFinishedFightInPlace) {
    gui().versusModeAfterBattleScreen = ScreenTemplate<VersusModeAfterBattleScreen>("AfterBattle");
    for (float fadeTime : {-1.0f, 2.0f}) {  // -1: the overload without a time
        SCOPED_TRACE(fadeTime);
        journal.clear();
        // The fixture's own harness is never started here. Each round starts a new one on the same
        // configuration, which has to be assigned before Start.
        Harness fresh;
        fresh.config = h.config;
        fresh.Start();
        StartFakeMatch();
        ManagerState s;
        // Handles taken before the switch: comparing them later proves the objects are the same,
        // and testing them proves that they are still alive.
        const auto hud = s.battleGUI();
        const auto game = s.gameEngine();

        if (fadeTime < 0) {
            Vorn::StartVersusModeAfterBattleScreen();
            EXPECT_EQ(ScreenName(), "AfterBattle");  // at once
        } else {
            Vorn::StartVersusModeAfterBattleScreen(fadeTime);
            // The timed overload has only begun to fade out, so the old screen is still current.
            EXPECT_EQ(ScreenName(), "Intro");
        }
        fresh.loop().Frames(60);
        EXPECT_EQ(ScreenName(), "AfterBattle");
        EXPECT_TRUE(s.gameRunning());
        EXPECT_EQ(s.battleGUI(), hud);
        EXPECT_TRUE(hud);
        EXPECT_EQ(s.gameEngine(), game);
        EXPECT_TRUE(game);
        EXPECT_EQ(Noted("hide HUD"), 0u);
    }
}

// The story screens get a next action that calls a public starter with the worker's own time: the next switch
// fades out again, over half of that.
TEST_F(ScreenSwitching, StoryScreensGetTheirNextAction) {
    // A starter, the screen it must show, and the screen reached by running that screen's next
    // action.
    struct Case {
        const char* name;
        std::function<void()> start;
        std::string shown;
        std::string next;
    };
    // Declared outside the configuration because the conversation starters take the template as an
    // argument. "Before" is also the first battle's conversation, which is why the opening and the
    // conversation after a battle both lead to it.
    const auto before = ScreenTemplate<StoryModeScreen>("Before");
    const auto after = ScreenTemplate<StoryModeScreen>("After");
    const std::vector<Case> cases = {
        {"game over", [] { Vorn::StartStoryModeGameOverScreen(2.0f); }, "GameOver", "MainMenu"},
        {"congratulations", [] { Vorn::StartStoryModeCongratulationsScreen(2.0f); }, "Congratulations", "Ending"},
        {"ending", [] { Vorn::StartStoryModeEndingScreen(2.0f); }, "Ending", "Credits"},
        {"opening", [] { Vorn::StartStoryModeOpeningScreen(2.0f); }, "Opening", "Before"},
        {"conversation before battle",
         [before] { Vorn::StartStoryModeConversationBeforeBattleScreen(before, 2.0f); }, "Before", "Loading"},
        {"conversation after battle",
         [after] { Vorn::StartStoryModeConversationAfterBattleScreen(after, 2.0f); }, "After", "Before"},
    };
    gui().storyModeGameOverScreen = ScreenTemplate<StoryModeScreen>("GameOver");
    gui().storyModeCongratulationsScreen = ScreenTemplate<StoryModeScreen>("Congratulations");
    gui().creditsScreen = ScreenTemplate<CreditsScreen>("Credits");
    gui().loadingBattleScreen = ScreenTemplate<LoadingBattleScreen>("Loading");
    auto& story = *h.config->storyMode->defaultStory;
    story.opening = ScreenTemplate<StoryModeScreen>("Opening");
    story.ending = ScreenTemplate<StoryModeScreen>("Ending");
    // One battle, whose conversation the story battle chooser shows first.
    h.config->characters = {New<CharacterInfo>()};
    auto battle = New<StoryModeBattle>();
    battle->conversationBeforeBattle = before;
    auto group = New<FightsGroup>();
    group->mode = FightsGroupMode::FightAgainstAllOpponentsInTheGroupInTheDefinedOrder;
    group->opponents = {battle};
    story.fightsGroups = {group};

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness fresh;
        fresh.config = h.config;
        fresh.Start();
        Vorn::ResetStoryModeProgress();
        // A case that enters the story past its opening has had no story looked up, so it is set
        // by hand after the reset.
        ManagerState::storyModeProgress()->characterStory = h.config->storyMode->defaultStory;

        c.start();
        fresh.loop().Frames(60);
        // Fatal, because the cast and the action below need this very screen.
        ASSERT_EQ(ScreenName(), c.shown);
        auto screen = HandleCast<StoryModeScreen>(Vorn::currentScreen());
        ASSERT_TRUE(screen->nextScreenAction);

        screen->nextScreenAction();
        EXPECT_FLOAT_EQ(FadeRate(), 2.0f);  // out over 0.5 s: the action's time is 1 s
        // Half a second at 60 frames per second, just enough for the second fade-out.
        fresh.loop().Frames(30);
        EXPECT_EQ(ScreenName(), c.next);
    }
}

TEST_F(ScreenSwitching, FadeTimeHalvesAlongTheStoryChain) {
    gui().loadingBattleScreen = ScreenTemplate<LoadingBattleScreen>("Loading");
    auto& story = *h.config->storyMode->defaultStory;
    story.opening = ScreenTemplate<StoryModeScreen>("Opening");
    h.config->characters = {New<CharacterInfo>()};
    auto battle = New<StoryModeBattle>();
    battle->conversationBeforeBattle = ScreenTemplate<StoryModeScreen>("Before");
    auto group = New<FightsGroup>();
    group->opponents = {battle};
    story.fightsGroups = {group};
    Start();
    Vorn::ResetStoryModeProgress();

    // Each step: what starts it, the fade-out and fade-in rates (1 / seconds), the screen it ends on.
    auto next = [] { return HandleCast<StoryModeScreen>(Vorn::currentScreen())->nextScreenAction; };
    // Rates are signed as in FadeRate, and `frames` is the length of the fade-out: 60 divided by
    // `out`.
    struct Step {
        std::function<void()> start;
        float out, in;
        int frames;
        std::string shown;
    };
    // The opening gets 2 s and fades out over 1 s; its action passes on 1 s, giving 0.5 s and a
    // rate of 2; the next passes on 0.5 s, giving 0.25 s, a rate of 4 and 15 frames. Each step
    // asks the screen then current for its action, so the order matters.
    const std::vector<Step> steps = {
        {[] { Vorn::StartStoryModeOpeningScreen(2.0f); }, 1.0f, -1.0f, 60, "Opening"},
        {[&] { next()(); }, 2.0f, -2.0f, 30, "Before"},
        {[&] { next()(); }, 4.0f, -4.0f, 15, "Loading"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.shown);
        step.start();
        EXPECT_FLOAT_EQ(FadeRate(), step.out);
        Frames(step.frames);
        EXPECT_EQ(ScreenName(), step.shown);
        // Read in the very frame of the switch, when the fade-in has just replaced the fade-out.
        EXPECT_FLOAT_EQ(FadeRate(), step.in);
    }
    // The progress was reset before the opening, so the story found here was put there by the
    // opening's starter.
    EXPECT_EQ(ManagerState::storyModeProgress()->characterStory, h.config->storyMode->defaultStory);
}

TEST_F(ScreenSwitching, OpeningAndEndingWithoutAStoryGoToTheMainMenu) {
    Start();
    struct Case {
        const char* name;
        std::function<void()> start;
    };
    const std::vector<Case> cases = {
        // The opening's starter looks the story up; a configuration without a default story finds none.
        {"opening",
         [&] {
             h.config->storyMode->defaultStory = nullptr;
             Vorn::StartStoryModeOpeningScreen(2.0f);
         }},
        {"ending", [] { Vorn::StartStoryModeEndingScreen(2.0f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Leaves the main menu before each case; otherwise the second would begin on the screen it
        // is meant to reach.
        Vorn::ShowScreen(ScreenTemplate<OptionsScreen>("Options"), {});
        // Clears the story from the progress, which the ending case depends on: its starter gets
        // no story of its own.
        Vorn::ResetStoryModeProgress();
        CapturedLog log;
        c.start();
        Frames(60);
        EXPECT_EQ(log.Texts(LogLevel::Error).size(), 1u);
        EXPECT_EQ(ScreenName(), "MainMenu");
    }
}

TEST_F(ScreenSwitching, ModeStartersSetTheModeAndPlayersBeforeTheFade) {
    gui().characterSelectionScreen = ScreenTemplate<CharacterSelectionScreen>("CharacterSelection");
    Start();
    // `start` is a plain function pointer taking a float, and that type selects the timed overload
    // of each starter.
    struct Case {
        const char* name;
        void (*start)(float);
        GameMode mode;
        bool cpu1, cpu2;
    };
    const Case cases[] = {
        {"player versus player", &Vorn::StartPlayerVersusPlayer, GameMode::VersusMode, false, false},
        {"player versus cpu", &Vorn::StartPlayerVersusCpu, GameMode::VersusMode, false, true},
        {"cpu versus cpu", &Vorn::StartCpuVersusCpu, GameMode::VersusMode, true, true},
        {"training", &Vorn::StartTrainingMode, GameMode::TrainingRoom, false, false},
        {"story", &Vorn::StartStoryMode, GameMode::StoryMode, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Vorn::ShowScreen(ScreenTemplate<MainMenuScreen>("MainMenu"), {});
        // Mode and CPU flags are set to values the starter must change, so one that left them
        // alone would fail.
        ManagerState::gameMode() = GameMode::None;
        Vorn::SetCPU(1, !c.cpu1);
        Vorn::SetCPU(2, !c.cpu2);
        // An arbitrary marker: starting the story has to put it back to -1, and the other modes
        // have to leave it at 3.
        ManagerState::storyModeProgress()->groupIndex = 3;

        c.start(2.0f);
        // Checked before any frame runs: mode and players are already set while the main menu is
        // still up and the fade has only started.
        EXPECT_EQ(ManagerState::gameMode(), c.mode);
        EXPECT_EQ(Vorn::GetCPU(1), c.cpu1);
        EXPECT_EQ(Vorn::GetCPU(2), c.cpu2);
        EXPECT_EQ(ManagerState::storyModeProgress()->groupIndex, c.mode == GameMode::StoryMode ? -1 : 3);
        EXPECT_EQ(ScreenName(), "MainMenu");
        Frames(60);
        EXPECT_EQ(ScreenName(), "CharacterSelection");
    }
}

TEST_F(ScreenSwitching, GoToNetworkGameScreenPicksTheLobbyOfTheTransportInUse) {
    gui().networkGameScreen = ScreenTemplate<NetworkGameScreen>("NetworkLobby");
    gui().bluetoothGameScreen = ScreenTemplate<BluetoothGameScreen>("BluetoothLobby");
    Start();
    ManagerState::isNetworkAddonInstalled() = true;
    for (bool bluetooth : {false, true}) {
        // Both overloads are tried for both transports. The timed one gets 1 s, so it switches
        // after 0.5 s, or 30 frames.
        for (bool timed : {false, true}) {
            SCOPED_TRACE(std::string(bluetooth ? "bluetooth" : "network") + (timed ? ", timed" : ""));
            Vorn::ShowScreen(ScreenTemplate<MainMenuScreen>("MainMenu"), {});
            ManagerState::isBluetoothMode() = bluetooth;
            if (timed)
                Vorn::GoToNetworkGameScreen(1.0f);
            else
                Vorn::GoToNetworkGameScreen();
            Frames(timed ? 30 : 60);
            EXPECT_EQ(ScreenName(), bluetooth ? "BluetoothLobby" : "NetworkLobby");
        }
    }
}

TEST_F(ScreenSwitching, ConnectionLostScreenIsKeptAwayFromALiveMainMenu) {
    gui().connectionLostScreen = ScreenTemplate<ConnectionLostScreen>("ConnectionLost");
    Start();
    ManagerState::isNetworkAddonInstalled() = true;
    // `current` brings up the starting situation, and `switches` says whether the connection-lost
    // screen may replace it.
    struct Case {
        const char* name;
        std::function<void()> current;
        bool switches;
    };
    const std::vector<Case> cases = {
        {"main menu", [] { Vorn::ShowScreen(ScreenTemplate<MainMenuScreen>("MainMenu"), {}); }, false},
        {"derived main menu", [] { Vorn::ShowScreen(ScreenTemplate<DerivedMainMenu>("MainMenu"), {}); }, false},
        {"options", [] { Vorn::ShowScreen(ScreenTemplate<OptionsScreen>("Options"), {}); }, true},
        {"a hidden main menu",
         [this] {
             Vorn::ShowScreen(ScreenTemplate<MainMenuScreen>("MainMenu"), {});
             // Hiding takes the menu away at the end of the next frame, so the case starts with no
             // current screen and `before` is "none". A menu that is gone must not block the
             // switch.
             Vorn::HideScreen(Vorn::currentScreen());
             Frames(1);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.current();
        const std::string before = ScreenName();
        Vorn::StartConnectionLostScreenIfMainMenuNotLoaded();
        // Inputs go off as soon as a switch begins, so this shows at once whether the call started
        // one or did nothing.
        EXPECT_EQ(InputOn(), !c.switches);
        Frames(60);
        EXPECT_EQ(ScreenName(), c.switches ? "ConnectionLost" : before);
    }
}

TEST_F(ScreenSwitching, ALaterSwitchReplacesOneStillFadingOut) {
    gui().optionsScreen = ScreenTemplate<OptionsScreen>("Options");
    gui().creditsScreen = ScreenTemplate<CreditsScreen>("Credits");
    Start();
    Vorn::StartOptionsScreen(2.0f);
    // Half of the first fade-out, so the options switch is still pending when the credits are
    // requested.
    Frames(30);
    Vorn::StartCreditsScreen(2.0f);
    // Well past the end of both fades, so an options switch that had survived would have shown its
    // screen by now.
    Frames(200);
    EXPECT_EQ(ScreenName(), "Credits");
    // The final screen alone would not prove this, since the options could have been shown briefly
    // and then replaced.
    EXPECT_EQ(Noted("show Options under Canvas"), 0u);
    EXPECT_TRUE(InputOn());
}

TEST_F(ScreenSwitching, ShowAndHideScreen) {
    Start();
    const auto intro = Vorn::currentScreen();
    int changes = 0;
    Vorn::OnScreenChanged().Add([&](VornScreen*, const Resource<Template>&) { ++changes; });

    // A screen is told once that it is hidden, however often it is hidden within its last frame.
    Vorn::HideScreen(intro);
    Vorn::HideScreen(intro);
    EXPECT_EQ(Noted("hide Intro"), 1u);
    Frames(1);
    // The intro has been destroyed by now, and hiding through its dead handle must do nothing.
    Vorn::HideScreen(intro);
    EXPECT_EQ(Noted("hide Intro"), 1u);

    // An empty template is ignored: listeners are not told of a change.
    Vorn::ShowScreen({}, {});
    EXPECT_EQ(changes, 0);

    // A template whose root carries no screen: the copy goes, nothing becomes current.
    auto bare = std::make_shared<Template>();
    bare->name = "Bare";
    bare->build = [](Handle<GameObject> parent) { return World::CreateGameObject("Bare", parent); };
    CapturedLog log;
    // A time of zero shows the menu immediately, giving a known current screen that the failed
    // switch has to leave in place.
    Vorn::ShowMainMenuScreen(0.0f);
    const auto menu = Vorn::currentScreen();
    Vorn::ShowScreen({"bare.json", bare}, {});
    EXPECT_EQ(log.Texts(LogLevel::Error).size(), 1u);
    EXPECT_EQ(Vorn::currentScreen(), menu);
    // No frame has run since the call, so the rejected copy must already be impossible to find.
    EXPECT_FALSE(World::Find("Bare"));

    // Without a canvas the copy is a root.
    World::Destroy(ManagerState::canvas());
    // Destruction takes effect at the end of the frame, so the canvas has to be gone before the
    // next screen is built.
    Frames(1);
    Vorn::ShowScreen(gui().introScreen, {});
    EXPECT_EQ(journal.back(), "show Intro under nothing");
}

}  // namespace
}  // namespace vorn
