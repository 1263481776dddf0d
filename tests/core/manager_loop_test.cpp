#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "Harness.h"
#include "controllers/RandomAI.h"
#include "core/CameraFade.h"
#include "fighter/CameraScript.h"
#include "fighter/ControlsScript/ControlsScript.h"
#include "platform/display/Screen.h"
#include "platform/object/World.h"
#include "platform/time/Time.h"
#include "support/ManagerState.h"

namespace vorn {
namespace {

using platform::Handle;
using platform::Time;
using platform::World;
using testing::Harness;

// A fighter that only records what the round flow asks of it.
class RecordingFighter : public ControlsScript {
public:
    // The player number is part of the text, so one list shows which call came, for whom and in
    // what order.
    void EndRound() override { calls.push_back("EndRound " + std::to_string(playerNum)); }
    void NewRound() override { calls.push_back("NewRound " + std::to_string(playerNum)); }
    void DoFixedUpdate() override { ++steps; }
    // Shared by both fighters to keep their calls in one sequence. Being static it outlives a
    // test, so it has to be cleared before each use.
    static inline std::vector<std::string> calls;
    int steps = 0;

protected:
    void Start() override {}  // no set-up: the life the test gives stays as it is
};

// The fields are filled in after AddComponent returns. The caller still has to put the handle into
// ManagerState as player 1 or 2.
Handle<RecordingFighter> AddFighter(int player, int lifePoints, float life) {
    auto fighter = World::CreateGameObject(player == 1 ? "Player1" : "Player2")->AddComponent<RecordingFighter>();
    fighter->playerNum = player;
    fighter->myInfo = New<CharacterInfo>();
    fighter->myInfo->lifePoints = lifePoints;
    fighter->myInfo->currentLifePoints = life;
    return fighter;
}

class ManagerLoop : public ::testing::Test {
protected:
    // The flag is set on the configuration that Harness holds at this point. A test that later
    // assigns a new GlobalInfo to h.config gets that object's default for it instead.
    void SetUp() override {
        RecordingFighter::calls.clear();
        h.config->debugOptions->startGameImmediately = false;
    }
    Harness h;
};

TEST_F(ManagerLoop, TimerAnnouncesEachWholeSecondOnceAndStopsAtZero) {
    h.Start();
    std::vector<float> heard;
    // Added before SetTimer, because setting the timer raises the event too and the first value
    // expected is that 99.
    Vorn::OnTimer().Add([&](float t) { heard.push_back(t); });
    Vorn::SetTimer(99);
    ASSERT_EQ(heard, std::vector<float>{99.0f});
    ManagerState::gameRunning() = true;

    // One step takes 99 to about 98.983. Its whole second is now 98, so the event is raised, and
    // it carries the exact time rather than the rounded one.
    h.loop().FixedSteps(1);
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_NEAR(heard[1], 99.0f - 1.0f / 60, 1e-4);

    // The next event comes only on the first step below 98.
    size_t steps = 1;
    // About 60 more steps are needed to pass 98. The cap of 200 ends the loop if the event never
    // comes.
    while (heard.size() == 2 && steps < 200) {
        h.loop().FixedSteps(1);
        ++steps;
    }
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_LT(heard[2], 98.0f);
    // The first value below 98 lies at most one step of 1/60 under it; the extra half step leaves
    // room for float rounding.
    EXPECT_GT(heard[2], 98.0f - 1.5f / 60);

    // 99 seconds take about 5940 steps, so 7000 leaves a margin while still ending a timer that
    // hangs. The count goes on from the loop above.
    while (Vorn::GetTimer() > 0 && steps < 7000) {
        const size_t before = heard.size();
        h.loop().FixedSteps(1);
        ++steps;
        EXPECT_LE(heard.size(), before + 1);
    }
    // Exact equality is meant: the last step must land on 0 and not leave a small negative rest.
    EXPECT_EQ(Vorn::GetTimer(), 0.0f);
    EXPECT_EQ(ManagerState::timerSeconds(), 0);
    // 99 at the start, then one per whole second passed (the last may fall just below 0).
    EXPECT_GE(heard.size(), 100u);
    EXPECT_LE(heard.size(), 101u);
}

TEST_F(ManagerLoop, TimeOverLocksTheRoundAndEndsItForTheLowerLifeFractionAfterThreeSeconds) {
    // The life points are the maximum and the current values what is left of it; expected is the
    // single call the fighters should receive.
    struct Case {
        int life1, life2;
        float current1, current2;
        const char* expected;
    };
    // The comparison is by fraction, not by points: 800 of 1000 against 300 of 1000 is 0.8 against
    // 0.3, so player 2's round ends. 500 of 1000 and 250 of 500 are both 0.5, which is a draw and
    // starts a new round through player 1.
    const Case cases[] = {
        {1000, 1000, 800, 300, "EndRound 2"},
        {1000, 1000, 300, 800, "EndRound 1"},
        {1000, 500, 500, 250, "NewRound 1"},  // equal fractions
        {0, 1000, 0, 0, "NewRound 1"},       // no life points count as a fraction of 0
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        GameLoop::ResetEngine();
        RecordingFighter::calls.clear();
        // The time over sets both locks in the configuration, so each case needs a new one or it
        // would start with the locks already on.
        h.config = New<GlobalInfo>();
        h.Start();
        ManagerState::p1ControlsScript() = AddFighter(1, c.life1, c.current1);
        ManagerState::p2ControlsScript() = AddFighter(2, c.life2, c.current2);
        int timeOvers = 0;
        Vorn::OnTimeOver().Add([&] { ++timeOvers; });
        // Exactly one step of time, so the first fixed step brings the timer to zero.
        Vorn::SetTimer(1.0f / 60);
        ManagerState::gameRunning() = true;

        h.loop().FixedSteps(1);
        EXPECT_EQ(timeOvers, 1);
        EXPECT_TRUE(h.config->lockMovements);
        EXPECT_TRUE(h.config->lockInputs);
        EXPECT_TRUE(ManagerState::timerPaused());
        // Queued before the step's passes, the 180-frame entry is counted by that same step: it runs on the
        // 180th step counting the time over's.
        h.loop().FixedSteps(178);
        // 1 + 178 = 179 steps have run, one short of the 180, so neither fighter may have been
        // called yet.
        EXPECT_TRUE(RecordingFighter::calls.empty());
        h.loop().FixedSteps(1);
        // The whole list is compared, which also shows that the other fighter got no call and that
        // nothing was called twice.
        EXPECT_EQ(RecordingFighter::calls, std::vector<std::string>{c.expected});
        // Three seconds at zero must not announce the time over again.
        EXPECT_EQ(timeOvers, 1);
    }
}

// A controller whose peer has not sent its input yet.
class WaitingController : public VornController {
public:
    // Starts as false, so the loop is held back from the moment a test installs the controller,
    // until the test sets the flag.
    bool isReady() const override { return ready; }
    bool ready = false;
};

class CountingScreen : public VornScreen {
public:
    // Replaces the screen's own step work, leaving just the number of steps that reached it.
    void DoFixedUpdate() override { ++steps; }
    int steps = 0;
};

class CountingCamera : public CameraScript {
public:
    void DoFixedUpdate() override { ++steps; }
    int steps = 0;
};

TEST_F(ManagerLoop, AControllerNotReadyHoldsBackTheWholeStep) {
    h.Start();
    auto waiting = ManagerState::managerObject()->AddComponent<WaitingController>();
    // Takes the place of the controller that start-up made for player 2; one controller that is
    // not ready is enough to hold everything.
    ManagerState::p2Controller() = waiting;
    auto screen = World::CreateGameObject("Screen")->AddComponent<CountingScreen>();
    auto hud = World::CreateGameObject("HUD")->AddComponent<CountingScreen>();
    auto camera = World::CreateGameObject("Game")->AddComponent<CountingCamera>();
    ManagerState::currentScreen() = screen;
    ManagerState::battleGUI() = hud;
    ManagerState::cameraScript() = camera;
    ManagerState::p1ControlsScript() = AddFighter(1, 1000, 1000);
    // A one second fade to black. Had any step reached it, the overlay's alpha would have left 0.
    CameraFade::StartAlphaFade(platform::Color::black, false, 1.0f, 0);
    int ran = 0;
    Vorn::DelaySynchronizedAction([&] { ++ran; }, 2);

    h.loop().Frames(5);
    EXPECT_EQ(screen->steps, 0);
    EXPECT_EQ(hud->steps, 0);
    EXPECT_EQ(camera->steps, 0);
    EXPECT_EQ(CameraFade::instance().m_CurrentScreenOverlayColor.a, 0.0f);  // the fade gathered no time
    EXPECT_EQ(ManagerState::p1ControlsScript()->myInfo->currentLifePoints, 1000.0f);
    ASSERT_EQ(ManagerState::synchronizedDelayedActions().size(), 1u);
    // The entry keeps its full count of 2, so the held frames did not count it down either.
    EXPECT_EQ(ManagerState::synchronizedDelayedActions()[0].framesLeft, 2);

    waiting->ready = true;
    // Each ready frame runs one step, and the second brings the delayed action from 2 to its run.
    h.loop().Frames(2);
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(screen->steps, 2);
    EXPECT_EQ(camera->steps, 2);
}

TEST_F(ManagerLoop, AStepHeldBackForAPeerMovesNoClockAndTheNextReadyStepMovesThemTogether) {
    h.Start();
    auto waiting = ManagerState::managerObject()->AddComponent<WaitingController>();
    ManagerState::p2Controller() = waiting;
    int ran = 0;
    Vorn::DelaySynchronizedAction([&] { ++ran; }, 3);
    auto doomed = World::CreateGameObject("Doomed");
    World::Destroy(doomed, 0.05f);  // three steps of 1/60 s
    const double fixedTime = Time::fixedTime();
    const long long fixedSteps = Time::fixedStepCount();

    // Ten frames last about 0.167 s, well past the 0.05 s after which the object is to go. It
    // survives because that delay follows the fixed clock, which stands still.
    h.loop().Frames(10);
    EXPECT_EQ(h.loop().fixedSteps(), 0);
    EXPECT_EQ(Time::fixedStepCount(), fixedSteps);
    EXPECT_EQ(Time::fixedTime(), fixedTime);
    EXPECT_TRUE(doomed);
    ASSERT_EQ(ManagerState::synchronizedDelayedActions().size(), 1u);
    EXPECT_EQ(ManagerState::synchronizedDelayedActions()[0].framesLeft, 3);

    // The held frames leave no backlog: the first ready frame runs one step, not eleven.
    waiting->ready = true;
    for (int step = 1; step <= 3; ++step) {
        SCOPED_TRACE(step);
        h.loop().Frame();
        EXPECT_EQ(h.loop().fixedSteps(), step);
        EXPECT_EQ(Time::fixedStepCount(), fixedSteps + step);
        // The action queued for 3 steps and the object due after 0.05 s both fall on the third
        // step, so the queue and the clock stay in line.
        EXPECT_EQ(ran, step == 3 ? 1 : 0);
        EXPECT_EQ(static_cast<bool>(doomed), step < 3);
    }
}

TEST_F(ManagerLoop, PausedTheFrameStepKeepsScreensAndLocalActionsGoing) {
    h.Start();
    auto screen = World::CreateGameObject("Screen")->AddComponent<CountingScreen>();
    ManagerState::currentScreen() = screen;
    int local = 0, synchronized = 0;
    Vorn::DelayLocalAction([&] { ++local; }, 30);
    Vorn::DelaySynchronizedAction([&] { ++synchronized; }, 30);
    Vorn::PauseGame(true);
    // No fixed step runs while paused, yet the screen and the local queue advance once per frame,
    // so the local action is due after these 30 frames.
    h.loop().Frames(30);
    EXPECT_EQ(h.loop().fixedSteps(), 0);
    EXPECT_EQ(local, 1);
    EXPECT_EQ(synchronized, 0);
    EXPECT_EQ(screen->steps, 30);
    Vorn::PauseGame(false);
    // The synchronized action lost nothing and gained nothing during the pause: it still needs its
    // full 30 steps.
    h.loop().Frames(30);
    EXPECT_EQ(synchronized, 1);
}

TEST_F(ManagerLoop, PauseGame) {
    // Unpausing returns the time scale to the game speed, which is why the table expects 1.
    h.config->gameSpeed = 1.0f;
    h.Start();
    std::vector<bool> heard;
    Vorn::OnGamePaused().Add([&](bool paused) { heard.push_back(paused); });
    struct Step {
        bool pause;
        float timeScale;
        // All events since the start of the test, not just those of this step.
        std::vector<bool> heard;
    };
    const Step steps[] = {
        {true, 0, {true}},
        {true, 0, {true}},  // already paused: nothing raised
        {false, 1, {true, false}},
        {false, 1, {true, false, false}},  // unpausing raises even when not paused
    };
    for (const auto& step : steps) {
        Vorn::PauseGame(step.pause);
        EXPECT_EQ(Time::timeScale(), step.timeScale);
        EXPECT_EQ(heard, step.heard);
    }
    // Being paused is read from the time scale itself: slow motion at 0.2 does not count, while a
    // scale of 0 does even though PauseGame was not called.
    Time::SetTimeScale(0.2f);
    EXPECT_FALSE(Vorn::isPaused());
    Time::SetTimeScale(0);
    EXPECT_TRUE(Vorn::isPaused());
}

TEST_F(ManagerLoop, StartUpBuildsTheUiRootDebugTextsTransportsAndControllers) {
    platform::Screen::SetSize(1280, 720);
    h.config->gameName.clear();
    h.config->p2CPUControl = true;
    h.Start();
    ManagerState s;
    ASSERT_TRUE(s.canvasGroup());
    EXPECT_EQ(s.canvasGroup()->gameObject().name, "CanvasGroup");
    ASSERT_TRUE(s.canvas());
    EXPECT_EQ(s.canvas()->gameObject().name, "Canvas");
    EXPECT_EQ(s.canvas()->transform().parent(), &s.canvasGroup()->transform());
    ASSERT_TRUE(s.eventSystem() && s.graphicRaycaster() && s.standaloneInputModule());
    EXPECT_EQ(s.standaloneInputModule()->horizontalAxis, "Mouse Wheel");
    EXPECT_EQ(s.standaloneInputModule()->verticalAxis, "Mouse Wheel");

    ASSERT_TRUE(s.debugger1() && s.debugger2());
    EXPECT_EQ(s.debugger1()->gameObject().name, "Debugger1");
    EXPECT_TRUE(s.debugger1()->pixelOffset.Equals({55, 570}));
    EXPECT_EQ(s.debugger1()->anchor, platform::TextAnchor::UpperLeft);
    // The two texts mirror each other across the 1280 wide screen: 55 from the left edge, and 1280
    // - 55 = 1225 for the other.
    EXPECT_TRUE(s.debugger2()->pixelOffset.Equals({1225, 570}));
    EXPECT_EQ(s.debugger2()->anchor, platform::TextAnchor::UpperRight);
    EXPECT_EQ(s.debugger2()->alignment, platform::TextAlignment::Right);
    EXPECT_FALSE(s.debugger1()->enabled());

    ASSERT_TRUE(s.networkAPI() && s.bluetoothAPI());
    EXPECT_EQ(s.networkAPI()->uuid(), std::string("Vorn"));
    EXPECT_EQ(s.bluetoothAPI()->uuid(), std::string("Vorn"));

    ASSERT_TRUE(s.p1Controller() && s.p2Controller());
    EXPECT_EQ(s.p1Controller()->player(), 1);
    EXPECT_EQ(s.p2Controller()->player(), 2);
    EXPECT_FALSE(s.p1Controller()->isCPU);
    EXPECT_TRUE(s.p2Controller()->isCPU);
    // The random AI is attached to player 1 as well, although that player is not under CPU control
    // here.
    EXPECT_EQ(s.p1Controller()->cpuController(), platform::Handle<AbstractInputController>(s.p1RandomAI()));
    EXPECT_EQ(s.p1RandomAI()->player(), 1);
    EXPECT_TRUE(s.musicAudioSource() && s.soundsAudioSource());
}

TEST_F(ManagerLoop, FrameRateSetsTimeOnlyWhenItIsAtLeastOne) {
    // (The first screen's switch ends any game, which restores the time scale to the game speed whatever the
    // frame rate; the frame rate itself is start-up's alone.)
    Time::SetTargetFrameRate(-1);
    // 0 is below the limit, so start-up must leave the -1 set above as it is.
    h.config->fps = 0;
    h.Start();
    EXPECT_EQ(Time::targetFrameRate(), -1);

    GameLoop::ResetEngine();
    h.config = New<GlobalInfo>();
    h.config->fps = 30;
    h.config->gameSpeed = 1.5f;
    h.Start();
    EXPECT_EQ(Time::timeScale(), 1.5f);
    EXPECT_EQ(Time::targetFrameRate(), 30);
}

TEST_F(ManagerLoop, AFrameRunsAtMostAThirdOfASecondOfFixedStepsAndDropsTheRest) {
    struct Case {
        float seconds, timeScale;
        long long steps;
    };
    // The time is scaled first and then capped, so a huge or infinite scale gives the same 19
    // steps as a ten second frame: 0.3333 x 60 is just under 20. A frame time that is not a number
    // counts as no time.
    const Case cases[] = {
        {1.0f / 60, 2.0f, 2},
        {10.0f, 1.0f, 19},   // 0.3333 s of 1/60 s steps
        {1.0f / 60, 1e30f, 19},
        {1.0f / 60, std::numeric_limits<float>::infinity(), 19},
        {std::numeric_limits<float>::quiet_NaN(), 1.0f, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.timeScale);
        GameLoop::ResetEngine();
        h.Start();
        Time::SetTimeScale(c.timeScale);
        h.loop().Frame(c.seconds);
        EXPECT_EQ(h.loop().fixedSteps(), c.steps);
        // Nothing was left over to catch up on: the next ordinary frame runs its one step (or two, at scale 2).
        Time::SetTimeScale(1.0f);
        h.loop().Frame();
        // fixedSteps is a running total. Had the ten second frame kept its rest, this frame could
        // have added another 19.
        EXPECT_LE(h.loop().fixedSteps(), c.steps + 2);
    }
}

TEST_F(ManagerLoop, TheCanvasIsShownAgainOnTheStepAfterItWasHidden) {
    h.Start();
    ManagerState::canvasGroup()->alpha = 0;
    // A single step brings the alpha straight back to 1, without a fade.
    h.loop().FixedSteps(1);
    EXPECT_EQ(ManagerState::canvasGroup()->alpha, 1.0f);
}


// Notes the fixed-step count at its Start and at each per-frame call.
class FramePacer : public platform::Component {
public:
    // FrameUpdate calls come only to components that ask for them, and this one asks as soon as it
    // is built.
    FramePacer() { SetFrameUpdates(true); }
    // -1 cannot be a step count, so it shows that Start has not run.
    long long startedAtStep = -1;
    std::vector<long long> framesAtStep;

protected:
    void Start() override { startedAtStep = Time::fixedStepCount(); }
    void FrameUpdate() override { framesAtStep.push_back(Time::fixedStepCount()); }
};

TEST_F(ManagerLoop, ComponentsStartBeforeTheirFirstFixedStepAndAskedOnesGetOneCallPerFrame) {
    auto& loop = h.Start();
    loop.Frames(2);
    auto pacer = World::CreateGameObject("Pacer")->AddComponent<FramePacer>();
    const long long before = Time::fixedStepCount();
    loop.Frame(2 * Time::fixedDeltaTime());  // two fixed steps in one frame
    loop.Frame();
    // The count is unchanged at Start, so Start ran ahead of the first of the two steps.
    EXPECT_EQ(pacer->startedAtStep, before);
    // The two-step frame gives one entry, made after both steps (before + 2); the ordinary frame
    // adds before + 3.
    EXPECT_EQ(pacer->framesAtStep, (std::vector<long long>{before + 2, before + 3}));
}

}  // namespace
}  // namespace vorn
