/*
 * Tests what a display creates and removes over its life: the pause screen, the debug texts, the
 * texts cleared at game end, and the rows of input icons in the training room. The pause screen
 * comes from a template whose component counts the calls that reach it. Destroyed objects are
 * looked for only after the frame has been ended. The input history has its own fixture, which
 * switches to training mode before the game begins.
 */
#include "HudFixture.h"
#include "platform/object/Template.h"
#include "platform/ui/TextLabel.h"
#include "support/ManagerState.h"

namespace vorn::testing {
namespace {

// A pause screen that counts what reaches it.
class CountingScreen : public VornScreen {
public:
    // Static because the display creates the screen itself and later destroys it; the counts must
    // outlive the instance. They also outlive a test, so SetUp resets them. An option or player of
    // -1 means that no selection has arrived.
    static inline int shows = 0, hides = 0, steps = 0, lastOption = -1, lastPlayer = -1;
    void OnShow() override { ++shows; }
    void OnHide() override { ++hides; }
    void DoFixedUpdate() override { ++steps; }
    void SelectOption(int option, int player) override { lastOption = option, lastPlayer = player; }
};

class HudLifecycle : public HudTest {
protected:
    void SetUp() override {
        // Must come first: it creates the display that receives the pause screen below.
        HudTest::SetUp();
        CountingScreen::shows = CountingScreen::hides = CountingScreen::steps = 0;
        CountingScreen::lastOption = CountingScreen::lastPlayer = -1;
        auto made = std::make_shared<platform::Template>();
        made->name = "pause";
        // Runs when the display makes a pause screen. The parent is passed in, so it is the
        // display's choice where the screen hangs, and the test checks that it is the canvas.
        made->build = [](Handle<platform::GameObject> parent) {
            auto object = World::CreateGameObject("Pause", parent);
            object->AddComponent<CountingScreen>();
            return object;
        };
        display->pauseScreen = {"pause", made};
    }
    int PauseObjects() {
        // Destroyed objects disappear at the end of the frame; without this a screen that was just
        // removed could still be found.
        World::EndOfFrame();
        int n = 0;
        for (auto object = World::Find("Pause"); object; object = {}) ++n;
        return n;
    }
};

// A paused display hands option choices and updates on to its pause screen, and resuming hides and
// removes it. One pause event means one screen, so a second PauseGame(true) must leave the show
// count at 1.
TEST_F(HudLifecycle, PausingShowsOneScreenAndResumingRemovesItAndReplaysTheStageMusic) {
    Begin();
    display->SelectOption(3, 2);
    EXPECT_EQ(CountingScreen::lastOption, -1);  // not paused: nothing to reach
    Vorn::PauseGame(true);
    Vorn::PauseGame(true);  // already paused: no event, no second screen
    EXPECT_EQ(CountingScreen::shows, 1);
    ASSERT_TRUE(display->pauseInstance());
    EXPECT_TRUE(display->pauseInstance()->gameObject().transform().IsChildOf(Vorn::canvas()->transform()));
    display->SelectOption(3, 2);
    EXPECT_EQ(CountingScreen::lastOption, 3);
    EXPECT_EQ(CountingScreen::lastPlayer, 2);
    // The pause screen is stepped by the display's own update, so two steps here give it exactly
    // two.
    Steps(2);
    EXPECT_EQ(CountingScreen::steps, 2);
    Vorn::StopMusic();  // a clip that still plays is not restarted
    // Cleared after the stop and before resuming, so the single recorded entry is the stage music
    // started by the resume.
    ClearPlayed();
    Vorn::PauseGame(false);
    EXPECT_EQ(CountingScreen::hides, 1);
    EXPECT_FALSE(display->pauseInstance());
    EXPECT_EQ(PauseObjects(), 0);
    EXPECT_EQ(Music(), std::vector<std::string>{"stageMusic"});
}

// Hiding takes the pause screen along, but unlike resuming it must not restart the stage music, as
// the battle is over.
TEST_F(HudLifecycle, TheGameEndingWhilePausedRemovesThePauseScreenWithoutMusic) {
    Begin();
    Vorn::PauseGame(true);
    ClearPlayed();
    display->OnHide();
    EXPECT_TRUE(display->hiding);
    EXPECT_EQ(CountingScreen::hides, 1);
    EXPECT_EQ(PauseObjects(), 0);
    EXPECT_TRUE(Music().empty());
}

TEST_F(HudLifecycle, GameEndClearsNamesInfoAndTimerButLeavesTheAlerts) {
    Begin();
    display->info->text = "info";
    Vorn::FireAlert("Parry!", p1);
    Vorn::FireAlert("K.O.", nullptr);
    Vorn::FireGameEnds(p1, p2);
    for (const auto* text : {&display->player1GUI->name, &display->player2GUI->name, &display->info, &display->timer})
        EXPECT_EQ((*text)->text, "");
    // 300 steps are 5 s, longer than the 2 s of either alert. Both texts remain because the alert
    // timers no longer run once the game has ended.
    Steps(300);
    EXPECT_EQ(display->player1GUI->alert->text->text, "Parry!");
    EXPECT_EQ(display->mainAlert->text->text, "K.O.");
}

// The debug setting is read at each OnShow, so the same display can be shown first with the texts
// on and then with them off. Hiding switches them off in either case.
TEST_F(HudLifecycle, DebugTextsFollowTheDebugModeUntilHidden) {
    for (bool debug : {true, false}) {
        config->debugOptions->debugMode = debug;
        display->OnShow();
        EXPECT_EQ(Vorn::debugger1()->enabled(), debug);
        EXPECT_EQ(Vorn::debugger2()->enabled(), debug);
        display->OnHide();
        EXPECT_FALSE(Vorn::debugger1()->enabled());
    }
}

class HudHistory : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        // History rows need both the training room and the input info option, so both are set
        // before the game begins.
        ManagerState::gameMode() = GameMode::TrainingRoom;
        config->trainingModeOptions->inputInfo = true;
        for (int i = 0; i < 3; ++i) {
            auto reference = New<InputReferences>();
            // A 24 by 24 icon becomes a 48 by 48 image, the unit by which a row grows.
            reference->activeIcon = {"icon.png", std::make_shared<platform::Texture2D>(24, 24)};
            icons.push_back(reference);
        }
        Begin();
    }
    platform::RectTransform& RectOf(const Handle<Image>& image) {
        return *image->gameObject().GetComponent<platform::RectTransform>();
    }
    std::vector<Ref<InputReferences>> icons;
};

// Eleven inputs leave ten rows: the oldest is dropped and its image destroyed, and the others move
// up.
TEST_F(HudHistory, TenRowsRemainOldestAtTheTopOnThePlayersEdge) {
    Handle<Image> first;
    for (int i = 0; i < 11; ++i) {
        Vorn::CastInput({icons[0]}, 1);
        // Keeps a handle to the first image, which turns false once the object is destroyed, even
        // though its row has left the list.
        if (i == 0) first = display->buttonPresses(1)[0][0];
    }
    const auto& rows = display->buttonPresses(1);
    ASSERT_EQ(rows.size(), 10u);
    World::EndOfFrame();
    EXPECT_FALSE(first);
    for (size_t i = 0; i < rows.size(); ++i) {
        const auto& rect = RectOf(rows[i][0]);
        // Row 0 sits at 0.8 and each further row 0.75/11 lower. Row 9 is at 0.8 - 6.75/11, about
        // 0.186364, the number checked again after the loop.
        const float height = 0.8f - 0.75f * static_cast<float>(i) / 11;
        EXPECT_NEAR(rect.anchorMin.y, height, 1e-6f) << i;
        EXPECT_EQ(rect.anchorMin, rect.anchorMax);
        EXPECT_EQ(rect.anchorMin.x, 0.0f);
        EXPECT_EQ(rect.pivot, (platform::Vector2{0, 0.5f}));
        EXPECT_EQ(rows[i][0]->gameObject().name, "Player 1 - Button Press");
    }
    EXPECT_NEAR(RectOf(rows[9][0]).anchorMin.y, 0.186364f, 1e-6f);
    // Hiding must empty the list and also destroy the images, which would otherwise stay in the
    // world.
    display->OnHide();
    World::EndOfFrame();
    EXPECT_TRUE(display->buttonPresses(1).empty());
    EXPECT_FALSE(World::Find("Player 1 - Button Press"));
}

TEST_F(HudHistory, ARowOfThreeGrowsInwardFromTheRightEdge) {
    auto noIcon = New<InputReferences>();
    // The null entry and the reference without an icon are skipped without leaving a gap: five
    // references give three images, side by side.
    Vorn::CastInput({icons[0], noIcon, icons[1], nullptr, icons[2]}, 2);
    const auto& rows = display->buttonPresses(2);
    ASSERT_EQ(rows.size(), 1u);
    ASSERT_EQ(rows[0].size(), 3u);
    for (int k = 0; k < 3; ++k) {
        const auto& rect = RectOf(rows[0][k]);
        EXPECT_EQ(rect.sizeDelta, (platform::Vector2{48, 48}));  // 24 pixels ÷ 100 × 200
        // For player 2 the offsets run to the left: 0, -48 and -96. With the pivot on the right
        // edge, the first image touches the screen's edge and the row grows towards the middle.
        EXPECT_EQ(rect.anchoredPosition, (platform::Vector2{-48.0f * k, 0}));
        EXPECT_EQ(rect.pivot, (platform::Vector2{1, 0.5f}));
        EXPECT_EQ(rect.anchorMin, (platform::Vector2{1, 0.8f}));
    }
}

// Each case breaks one condition only: no references, the wrong mode, the option off, or a player
// number without a history. Nothing is cleared between cases, so a row made by one would also fail
// the next.
TEST_F(HudHistory, NothingIsMadeOutsideTheTrainingRoomOrWithoutInputInfo) {
    struct Case {
        const char* what;
        GameMode mode;
        bool inputInfo;
        std::vector<Ref<InputReferences>> references;
        int player;
    } cases[] = {
        {"empty", GameMode::TrainingRoom, true, {}, 1},
        {"versus", GameMode::VersusMode, true, {icons[0]}, 1},
        {"input info off", GameMode::TrainingRoom, false, {icons[0]}, 2},
        {"player 3", GameMode::TrainingRoom, true, {icons[0]}, 3},
    };
    for (const auto& c : cases) {
        ManagerState::gameMode() = c.mode;
        config->trainingModeOptions->inputInfo = c.inputInfo;
        Vorn::CastInput(c.references, c.player);
        EXPECT_TRUE(display->buttonPresses(1).empty()) << c.what;
        EXPECT_TRUE(display->buttonPresses(2).empty()) << c.what;
        EXPECT_FALSE(World::Find("Player 1 - Button Press")) << c.what;
    }
}

}  // namespace
}  // namespace vorn::testing
