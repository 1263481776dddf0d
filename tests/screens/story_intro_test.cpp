// The intro and story screens: the still screens' timed leave on the real-time clock, the video screens, the
// continue, game-over and congratulations screens.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ScreenFixture.h"
#include "data/MoveInfo.h"
#include "platform/input/Input.h"
#include "platform/input/InputSource.h"
#include "platform/object/Template.h"
#include "platform/settings/SettingsStore.h"
#include "platform/time/Time.h"
#include "platform/video/VideoPlayer.h"
#include "screens/Screens.h"
#include "support/ManagerState.h"

namespace vorn::testing {
namespace {

using platform::KeyCode;
using platform::Time;

std::string CurrentScreenName() {
    auto current = Vorn::currentScreen();
    return current ? current->gameObject().name : std::string("none");
}

class TimedScreens : public ScreenTest {
public:
    void SetUp() override {
        ScreenTest::SetUp();
        now = 0;
        Time::SetRealtimeSource([] { return now; });
        source = std::make_shared<platform::ScriptedInputSource>();
        platform::Input::SetSource(source);
    }
    // One rendered frame at real time t; with a key that goes down in it when asked.
    void FrameAt(double t, bool key) {
        now = t;
        if (key) source->PressKey(KeyCode::Space);
        h.loop().Frame();
        if (key) source->ReleaseKey(KeyCode::Space);
    }
    template <class T>
    Handle<T> Make(const std::string& name = "Timed") {
        return World::CreateGameObject(name)->AddComponent<T>();
    }

    static inline double now = 0;
    std::shared_ptr<platform::ScriptedInputSource> source;
};

struct CountingIntro : TextureIntroScreen {
    int left = 0;
    void GoToMainMenu() override { ++left; }
};

struct Frame {
    double time;
    bool key;
};

struct TimedCase {
    const char* name;
    float duration;
    bool skippable;
    bool keyInTheShowingFrame;
    std::vector<Frame> frames;
    int leavesAtFrame;  // -1: in the showing step itself; frames.size(): not at all
};

const std::vector<TimedCase> kTimedCases = {
    {"a key at exactly the minimum is ignored, just after it leaves", 3, true, false,
     {{0.1, true}, {0.1001, true}}, 1},
    {"a key in the showing frame is ignored", 3, true, true, {{0.05, false}, {0.2, false}}, 2},
    {"early keys do nothing; the time limit leaves", 3, true, false, {{0.05, true}, {2.99, false}, {3.0, false}}, 2},
    {"a key after the minimum leaves", 3, true, false, {{0.11, true}}, 0},
    {"not skippable: keys are ignored", 3, false, false, {{0.5, true}, {2.5, true}, {3.0, false}}, 2},
    {"a limit of 0 leaves in the first run", 0, true, true, {{0.2, true}}, -1},
    {"a negative limit leaves in the first run", -1, true, false, {{0.2, false}}, -1},
};

// Shows a still screen at real time 0 and counts how it leaves over the case's frames.
template <class Screen>
void RunTimedCase(TimedScreens& test, const TimedCase& c, std::function<int()> left, Handle<Screen> screen) {
    SCOPED_TRACE(c.name);
    test.FrameAt(0, c.keyInTheShowingFrame);
    screen->OnShow();
    int leftAt = left() == 1 ? -1 : static_cast<int>(c.frames.size());
    for (size_t i = 0; i < c.frames.size(); ++i) {
        test.FrameAt(c.frames[i].time, c.frames[i].key);
        if (left() == 1 && leftAt == static_cast<int>(c.frames.size())) leftAt = static_cast<int>(i);
    }
    EXPECT_EQ(leftAt, c.leavesAtFrame);
    EXPECT_LE(left(), 1) << "it leaves once";
    World::Destroy(Handle<GameObject>(&screen->gameObject()));
    test.h.loop().Frame();
}

TEST_F(TimedScreens, TheTextureIntroLeavesAtItsTimeOrAtAKeyStrictlyAfterTheMinimum) {
    for (const TimedCase& c : kTimedCases) {
        auto intro = Make<CountingIntro>();
        intro->delayBeforeGoingToMenu = c.duration;
        intro->skippable = c.skippable;
        RunTimedCase(*this, c, [intro] { return intro ? intro->left : 1; }, intro);
    }
}

TEST_F(TimedScreens, TheStoryTextureScreenLeadsOnTheSameWayAlsoWhileTheGameIsPaused) {
    Time::SetTimeScale(0);
    for (const TimedCase& c : kTimedCases) {
        auto story = Make<StoryModeTextureScreen>();
        auto count = std::make_shared<int>(0);
        story->nextScreenAction = [count] { ++*count; };
        story->delayBeforeGoingToNextScreen = c.duration;
        story->skippable = c.skippable;
        RunTimedCase(*this, c, [count] { return *count; }, story);
    }
}

TEST_F(TimedScreens, WithoutANextActionAStoryScreenStays) {
    auto story = Make<StoryModeTextureScreen>();
    story->OnShow();
    FrameAt(3.5, false);
    EXPECT_TRUE(story);
    story->GoToNextScreen();
}

TEST_F(TimedScreens, IntroMusicAndLoadSoundAreQueuedOnlyWhenSet) {
    auto silent = Make<CountingIntro>();
    const size_t before = ManagerState::localDelayedActions().size();
    silent->OnShow();
    EXPECT_EQ(ManagerState::localDelayedActions().size(), before);
    auto loud = Make<CountingIntro>();
    loud->music = Clip("intro music");
    loud->onLoadSound = Clip("intro load");
    loud->OnShow();
    EXPECT_EQ(ManagerState::localDelayedActions().size(), before + 2);
    h.loop().FixedSteps(6);
    EXPECT_EQ(Played(), (std::vector<std::string>{"intro load", "intro music"}));
    ASSERT_TRUE(Vorn::GetMusicClip());
    EXPECT_EQ(Vorn::GetMusicClip()->name, "intro music");
}

TEST_F(TimedScreens, TheIntroLeavesForTheMainMenuWithoutAFade) {
    h.config->gameGUI->screenFadeDuration = 2;
    h.config->gameGUI->mainMenuScreen = ScreenTemplate<VornScreen>("Menu");
    auto intro = Make<TextureIntroScreen>("Intro");
    intro->OnShow();
    FrameAt(0.2, true);
    h.loop().Frames(2);
    EXPECT_EQ(CurrentScreenName(), "Menu");
}

TEST_F(TimedScreens, TheVideoScreensHandTheirPathAsItStandsAndLeaveOnceAtCompletion) {
    auto* video = platform::VideoPlayer::Recorder();
    ASSERT_NE(video, nullptr);
    struct CountingVideoIntro : VideoIntroScreen {
        int left = 0;
        void GoToMainMenu() override { ++left; }
    };
    for (const std::string path : {"video.mp4", "%Data%/x.mp4"}) {
        SCOPED_TRACE(path);
        video->Clear();
        auto intro = Make<CountingVideoIntro>();
        intro->mobilePlatformsPath = path;
        auto story = Make<StoryModeVideoScreen>();
        story->mobilePlatformsPath = path;
        int ledOn = 0;
        story->nextScreenAction = [&ledOn] { ++ledOn; };
        intro->OnShow();
        story->OnShow();
        EXPECT_EQ(video->Played(), (std::vector<std::string>{path, path}));
        EXPECT_EQ(intro->left + ledOn, 0) << "the loop runs on while the video plays";
        h.loop().Frames(3);
        EXPECT_EQ(intro->left, 1);
        EXPECT_EQ(ledOn, 1);
    }
}

// Continue, game over and congratulations.

class StoryEndScreens : public TimedScreens {
public:
    static int Coins() { return platform::SettingsStore::Current()->GetInt("coins", -1); }
};

TEST_F(StoryEndScreens, CongratulationsPayOneHundredCoinsWhenMadeAndSaveThem) {
    auto store = platform::SettingsStore::Current();
    store->DeleteKey("coins");
    Make<DefaultCongratulationsScreen>();
    EXPECT_EQ(Coins(), 100);
    store->SetInt("coins", 250);
    Make<DefaultCongratulationsScreen>();
    EXPECT_EQ(Coins(), 350);
}

TEST_F(StoryEndScreens, GameOverAndCongratulationsLeadOnAfter180FixedStepsAndWaitWhilePaused) {
    std::vector<Handle<StoryModeScreen>> screens = {Make<DefaultGameOverScreen>(),
                                                    Make<DefaultCongratulationsScreen>()};
    for (auto& screen : screens) {
        SCOPED_TRACE(screen->gameObject().name);
        int ledOn = 0;
        screen->nextScreenAction = [&ledOn] { ++ledOn; };
        screen->OnShow();
        h.loop().FixedSteps(179);
        EXPECT_EQ(ledOn, 0);
        Vorn::PauseGame(true);
        h.loop().Frames(30);
        EXPECT_EQ(ledOn, 0) << "the synchronised list stops while paused";
        Vorn::PauseGame(false);
        h.loop().FixedSteps(1);
        EXPECT_EQ(ledOn, 1);
        h.loop().FixedSteps(200);
        EXPECT_EQ(ledOn, 1);
    }
}

TEST_F(StoryEndScreens, ContinueHighlightsFirstPlaysItsSoundsLaterAndCancelOnlySounds) {
    auto shown = Make<DefaultContinueScreen>("Continue");
    screen = {};
    auto yes = World::CreateGameObject("Yes", Handle<GameObject>(&shown->gameObject()));
    yes->AddComponent<platform::RectTransform>();
    auto button = yes->AddComponent<Button>();
    int clicks = 0;
    button->onClick.Add([&clicks] { ++clicks; });
    shown->music = Clip("continue music");
    shown->countdownSound = Clip("countdown");
    shown->cancelSound = Clip("cancel");
    shown->OnShow();
    EXPECT_EQ(SelectedObject(), yes.Get());
    EXPECT_TRUE(Played().empty());
    h.loop().FixedSteps(6);
    EXPECT_EQ(Played(), (std::vector<std::string>{"countdown", "continue music"}));
    ASSERT_TRUE(Vorn::GetMusicClip());
    EXPECT_EQ(Vorn::GetMusicClip()->name, "continue music");
    input[0] = {0, 0, false, false, false, true};
    shown->DoFixedUpdate();
    input[0] = {};
    EXPECT_EQ(Played(), (std::vector<std::string>{"countdown", "continue music", "cancel"}));
    EXPECT_EQ(clicks, 0);
    h.loop().FixedSteps(600);
    EXPECT_TRUE(shown) << "no timer of its own";
}

TEST_F(StoryEndScreens, ContinueChoicesGoThroughTheManagersStoryStarters) {
    auto& gui = *h.config->gameGUI;
    gui.screenFadeDuration = 0.1f;
    gui.storyModeGameOverScreen = ScreenTemplate<VornScreen>("Game over");
    gui.storyModeCongratulationsScreen = ScreenTemplate<VornScreen>("Congratulations");
    ManagerState::storyModeProgress() = New<StoryModeProgress>();
    ManagerState::player1Won() = false;
    auto shown = Make<DefaultContinueScreen>();
    shown->GoToGameOverScreen();
    h.loop().Frames(10);
    EXPECT_EQ(CurrentScreenName(), "Game over");
    // A lost battle with nothing left to repeat ends in the story's last step: the chooser ran.
    Make<DefaultContinueScreen>()->RepeatBattle();
    h.loop().Frames(10);
    EXPECT_EQ(CurrentScreenName(), "Congratulations");
}

}  // namespace
}  // namespace vorn::testing
