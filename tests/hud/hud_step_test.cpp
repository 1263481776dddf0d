/*
 * Plays matches on the battle display and compares what it shows after a counted number of fixed
 * steps. Tests here mostly call Begin, change a fighter's points or fire an event, then advance
 * and check life, gauges, alerts or the paused state. The expected numbers follow from a step of
 * 1/60 second, so a different rate or step length changes them. Two tests go through the manager
 * instead, which first needs the display stored in ManagerState::battleGUI().
 */
#include "HudFixture.h"
#include "support/ManagerState.h"

namespace vorn::testing {
namespace {

using HudStep = HudTest;

TEST_F(HudStep, DisplayedLifeEasesToTheRealOneAndStopsOnIt) {
    Begin();
    // Down by 500/60 a step: 300 points take 37 steps in float, up by 900/60 = 15 a step: 20 steps.
    p1->currentLifePoints = 700;
    Steps(1);
    EXPECT_FLOAT_EQ(display->GetPlayer1().targetLife, 1000 - 500.0f / 60);
    // The count starts at 1 for the step already taken above. Exact arithmetic would need 36 steps
    // (300 / 8.333), but float rounding leaves a sliver, so the 37th has to land on 700 and not
    // pass it. The limit of 100 ends the loop if the value never lands.
    int steps = 1;
    while (display->GetPlayer1().targetLife != 700 && steps < 100) {
        Steps(1);
        ++steps;
        ASSERT_GE(display->GetPlayer1().targetLife, 700.0f);
    }
    EXPECT_EQ(steps, 37);
    EXPECT_FLOAT_EQ(display->player1GUI->lifeBar->fillAmount, 0.7f);
    p1->currentLifePoints = 1000;
    Steps(1);
    EXPECT_FLOAT_EQ(display->GetPlayer1().targetLife, 715);
    // With the step before, 19 steps give 700 + 19 * 15 = 985, still short; the next one reaches
    // 1000 and the five after it must not overshoot.
    Steps(18);
    EXPECT_LT(display->GetPlayer1().targetLife, 1000.0f);
    Steps(1);
    EXPECT_EQ(display->GetPlayer1().targetLife, 1000.0f);
    Steps(5);
    EXPECT_EQ(display->GetPlayer1().targetLife, 1000.0f);
    EXPECT_EQ(display->GetPlayer2().targetLife, 1000.0f);
}

TEST_F(HudStep, AnAlertTextIsClearedByTheFirstStepThatFindsItsTimerRunOut) {
    Begin();
    Vorn::FireAlert(language->parry, p1);
    EXPECT_EQ(display->alertTimer(1), 2.0f);
    // Two seconds are 120 steps of 1/60, yet the text still stands after 121: it goes on a later
    // step than the one that uses up the time.
    Steps(121);
    EXPECT_EQ(display->player1GUI->alert->text->text, "Parry!");
    Steps(1);
    EXPECT_EQ(display->player1GUI->alert->text->text, "");
}

TEST_F(HudStep, AlertsSlideAQuarterOfTheWayAtSixtyHertzAndLandAtOnceAtFifteen) {
    Begin();
    Vorn::FireAlert(language->parry, p1);
    EXPECT_EQ(AlertPosition(1), (platform::Vector2{-200, 100}));
    Steps(1);
    EXPECT_FLOAT_EQ(AlertPosition(1).x, -150);
    Steps(1);
    EXPECT_FLOAT_EQ(AlertPosition(1).x, -112.5f);
    Vorn::FireAlert(language->parry, p1);
    // A step covers 15 times its length of the distance left: 1/4 at 1/60, but all of it at 1/15,
    // so the alert must be exactly on its place.
    platform::Time::SetFixedDeltaTime(1.0f / 15);
    Steps(1);
    EXPECT_EQ(AlertPosition(1), (platform::Vector2{0, 100}));
}

TEST_F(HudStep, BarsOfAZeroMaximumAreEmptyAndGaugesFollowOnlyWithGauges) {
    Begin();
    p1->currentGaugePoints = 50;
    // Zero points of a zero maximum would be 0/0, so the bar has to be given 0 rather than the
    // quotient.
    p2->maxGaugePoints = 0;
    p2->currentGaugePoints = 0;
    Steps(1);
    EXPECT_FLOAT_EQ(display->player1GUI->gaugeMeter->fillAmount, 0.5f);
    EXPECT_EQ(display->player2GUI->gaugeMeter->fillAmount, 0.0f);

    // With gauges off the bar keeps its last fill, 0.5, although the points now stand for a full
    // one.
    config->gameGUI->hasGauge = false;
    p1->currentGaugePoints = 100;
    Steps(1);
    EXPECT_FLOAT_EQ(display->player1GUI->gaugeMeter->fillAmount, 0.5f);
}

TEST_F(HudStep, NothingChangesBeforeGameBeginOrAfterGameEnd) {
    display->OnShow();
    Vorn::FireAlert("Hello", nullptr);
    display->player1GUI->alert->text->text = "stays";
    p1->currentLifePoints = 10;
    // 200 steps outlast the two seconds of an alert, so a running step would have cleared both
    // texts by now.
    Steps(200);
    EXPECT_EQ(display->player1GUI->alert->text->text, "stays");
    EXPECT_EQ(display->mainAlert->text->text, "Hello");
    Vorn::FireGameBegins();
    Vorn::FireGameEnds(p2, p1);
    // Read after the end of the game, so that only the steps that follow could make a difference.
    const float shown = display->GetPlayer1().targetLife;
    Steps(200);
    EXPECT_EQ(display->GetPlayer1().targetLife, shown);
    EXPECT_EQ(display->player1GUI->alert->text->text, "stays");
}

TEST_F(HudStep, WhilePausedTheManagerStepsTheDisplayOncePerFrameWithTheFixedStep) {
    ManagerState::battleGUI() = display;
    Begin();
    p1->currentLifePoints = 700;
    Vorn::FireAlert(language->parry, p1);
    Vorn::PauseGame(true);
    ASSERT_TRUE(Vorn::isPaused());
    // Three frames make three steps of 1/60: life 1000 - 25 = 975, timer 1.95 and alert at
    // -84.375. A second step in a frame, or one scaled by the stopped time, would miss these.
    for (int frame = 0; frame < 3; ++frame) Vorn::Update();
    EXPECT_FLOAT_EQ(display->GetPlayer1().targetLife, 1000 - 3 * 500.0f / 60);
    EXPECT_FLOAT_EQ(display->alertTimer(1), 2 - 3.0f / 60);
    EXPECT_FLOAT_EQ(AlertPosition(1).x, -200 * 0.75f * 0.75f * 0.75f);
    Vorn::PauseGame(false);
    Vorn::Update();  // running, the fixed steps step it instead
    EXPECT_FLOAT_EQ(display->GetPlayer1().targetLife, 1000 - 3 * 500.0f / 60);
}

TEST_F(HudStep, StartPausesAndResumesUnlessANetworkGameOrAFighterIsDown) {
    struct Case {
        const char* what;
        GameMode mode;
        float life2;
        bool pressBoth;
        // How often the paused state changes during the four frames in which the button is held.
        int toggles;
    } cases[] = {
        {"versus", GameMode::VersusMode, 1000, false, 1},
        {"both players at once", GameMode::VersusMode, 1000, true, 1},
        {"network game", GameMode::NetworkGame, 1000, false, 0},
        {"a fighter down", GameMode::VersusMode, 0, false, 0},
    };
    ManagerState::battleGUI() = display;
    Begin();
    auto input1 = h.ScriptInput(1);
    auto input2 = h.ScriptInput(2);
    const auto& ref1 = config->player1_Inputs[0];
    const auto& ref2 = config->player2_Inputs[0];
    auto pressed = std::make_shared<InputEvent>(true);
    for (const auto& c : cases) {
        // Each case has to start running, because the count below takes "not paused" as its first
        // state.
        platform::Time::SetTimeScale(1);
        ManagerState::gameMode() = c.mode;
        p2->currentLifePoints = c.life2;
        int toggles = 0;
        bool paused = false;
        input1->Set(ref1, pressed);
        // If each player's press toggled by itself, the second would undo the first and no change
        // would be seen.
        if (c.pressBoth) input2->Set(ref2, pressed);
        for (int frame = 0; frame < 4; ++frame) {
            h.loop().Frame();
            if (Vorn::isPaused() != paused) ++toggles, paused = !paused;
        }
        EXPECT_EQ(toggles, c.toggles) << c.what;
        input1->Clear();
        input2->Clear();
        // Frames without input let the release be noticed, so that the next press counts as a new
        // one.
        h.loop().Frames(3);
        if (!paused) continue;
        // Paused, the step still runs once per frame and a second press resumes.
        input1->Set(ref1, pressed);
        h.loop().Frames(4);
        EXPECT_FALSE(Vorn::isPaused()) << c.what;
        input1->Clear();
        h.loop().Frames(3);
    }
}

}  // namespace
}  // namespace vorn::testing

namespace vorn::testing {
namespace {

TEST_F(HudTest, MissingRecordsAndElementsAreSkippedThroughAWholeMatch) {
    // Player 1 loses the whole record, player 2 only single elements, so both kinds of gap are met
    // by the same events.
    display->player1GUI = nullptr;
    display->player2GUI->alert = nullptr;
    display->player2GUI->wonRoundsImages.clear();
    display->mainAlert = nullptr;
    display->wonRounds = nullptr;
    display->timer = {};
    display->announcer = nullptr;
    Begin();
    Vorn::FireRoundBegins(1);
    Vorn::FireAlert(language->parry, p1);
    Vorn::FireAlert(language->parry, p2);
    Vorn::FireAlert(language->fight, nullptr);
    Vorn::OnTimer().Raise(10.0f);
    p2->currentLifePoints = 0;
    Steps(5);
    c1->roundsWon = 2;
    Vorn::FireRoundEnds(p1, p2);
    Vorn::FireTimeOver();
    Vorn::FireGameEnds(p1, p2);
    display->OnHide();
    // Getting this far is most of the test; these two lines look at what was left in place, the
    // name after hiding and the life that still eased towards 0.
    EXPECT_EQ(display->player2GUI->name->text, "");
    EXPECT_LT(display->GetPlayer2().targetLife, 1000.0f);
}

}  // namespace
}  // namespace vorn::testing
