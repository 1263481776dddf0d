/*
 * Checks when the battle loading screen preloads and starts the battle, and what it shows of stage
 * and fighters. A derived screen replaces the battle start with a counter, so the delays can be
 * measured in fixed steps without a battle running. The fixture prepares the configuration and a
 * selected stage, and each test calls OnShow itself after its own changes.
 */
#include "MenuFixture.h"
#include "data/CharacterInfo.h"
#include "data/MoveInfo.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiAnimator.h"
#include "support/ManagerState.h"

namespace vorn::testing {
namespace {

// Counts the preloads and the battle starts of the screen.
class CountingLoadingScreen : public DefaultLoadingBattleScreen {
public:
    // Static, so it can still be read after the screen has been destroyed. It also outlasts a
    // single test, which is why SetUp sets it back to 0.
    static inline int starts = 0;
    void StartBattle() override { ++starts; }
};

class LoadingBattle : public MenuTest {
public:
    void SetUp() override {
        h.config->preloadingTime = 2;
        h.config->preloadStage = true;
        h.config->debugOptions->preloadedObjects = true;
        MenuTest::SetUp();
        CountingLoadingScreen::starts = 0;
        auto stage = New<StageOptions>();
        stage->stageName = "Harbour";
        stage->screenshot = {"harbour.png", std::make_shared<platform::Texture2D>(4, 4)};
        h.config->selectedStage = stage;
        loading = Make<CountingLoadingScreen>("LoadingBattle");
        auto root = Handle<GameObject>(&loading->gameObject());
        auto shot = World::CreateGameObject("Shot", root);
        loading->screenshotStage = shot->AddComponent<platform::Image>();
        animator = shot->AddComponent<platform::UiAnimator>();
        loading->nameStage = World::CreateGameObject("Stage", root)->AddComponent<platform::Text>();
        // A recognisable text: if it is still there after OnShow, the screen did not write the
        // label.
        loading->nameStage->text = "template";
    }
    // Fixed steps until the battle starts, or `limit`.
    int StepsToStart(int limit) {
        // Returns the number of the step, counted from 1, in which the start was first seen, or -1
        // if the limit passed without one. Steps run before the call are not included.
        for (int step = 1; step <= limit; ++step) {
            h.loop().FixedSteps(1);
            if (CountingLoadingScreen::starts) return step;
        }
        return -1;
    }
    Handle<CountingLoadingScreen> loading;
    Handle<platform::UiAnimator> animator;
};

TEST_F(LoadingBattle, PreloadsAfter30StepsAndStartsTheDerivedBattleAfter180) {
    platform::CapturedLog log;
    loading->OnShow();
    h.loop().FixedSteps(29);
    EXPECT_FALSE(log.Contains("Stage Loaded"));
    h.loop().FixedSteps(1);
    EXPECT_TRUE(log.Contains("Stage Loaded"));
    // 30 steps have already run, so 150 more make the 180 in the test's name.
    EXPECT_EQ(StepsToStart(200), 150);
    EXPECT_EQ(loading->nameStage->text, "template");
}

TEST_F(LoadingBattle, NothingRunsWhilePaused) {
    loading->OnShow();
    Vorn::PauseGame(true);
    h.loop().Frames(300);
    EXPECT_EQ(CountingLoadingScreen::starts, 0);
}

TEST_F(LoadingBattle, TheLoadSoundPlaysWithoutMusicAfterSixSteps) {
    loading->onLoadSound = Clip("load");
    loading->OnShow();
    h.loop().FixedSteps(5);
    EXPECT_TRUE(Played().empty());
    h.loop().FixedSteps(1);
    EXPECT_EQ(Played(), std::vector<std::string>{"load"});
}

TEST_F(LoadingBattle, TheScreenshotAnimatorRunsOutsideStoryMode) {
    // The same screen is shown twice, story mode first. The animator switched off there has to be
    // switched on again for versus mode, so both directions are covered.
    for (GameMode mode : {GameMode::StoryMode, GameMode::VersusMode}) {
        ManagerState::gameMode() = mode;
        loading->OnShow();
        EXPECT_EQ(animator->enabled(), mode != GameMode::StoryMode);
        EXPECT_EQ(loading->screenshotStage->sprite->texture, h.config->selectedStage->screenshot.asset);
    }
}

TEST_F(LoadingBattle, WithoutAStageTheScreenshotIsUntouched) {
    h.config->selectedStage = nullptr;
    auto original = platform::Sprite::Create(std::make_shared<platform::Texture2D>(2, 2));
    // A sprite of the test's own, compared by identity afterwards: even an equal copy put in its
    // place would be noticed.
    loading->screenshotStage->sprite = original;
    loading->OnShow();
    EXPECT_EQ(loading->screenshotStage->sprite, original);
    EXPECT_TRUE(animator->enabled());
}

// A screen replaced before its delays fall due (a connection lost while loading) starts nothing.
TEST_F(LoadingBattle, AReplacedScreenStartsNothing) {
    loading->OnShow();
    h.loop().FixedSteps(10);
    // Destroyed after 10 of the 180 steps. The 200 that follow go past the remaining 170, so a
    // delay that had survived its screen would have raised the counter.
    World::Destroy(Handle<GameObject>(&loading->gameObject()));
    h.loop().FixedSteps(200);
    EXPECT_EQ(CountingLoadingScreen::starts, 0);
}

TEST_F(LoadingBattle, TheFightersAreShown) {
    auto character = New<CharacterInfo>();
    character->characterName = "Kira";
    // Only player 1 gets a character. Player 2 has none, so that label has to keep its template
    // text and OnShow has to cope with the gap.
    h.config->player1Character = character;
    auto root = Handle<GameObject>(&loading->gameObject());
    loading->namePlayer1 = World::CreateGameObject("N1", root)->AddComponent<platform::Text>();
    loading->namePlayer2 = World::CreateGameObject("N2", root)->AddComponent<platform::Text>();
    loading->namePlayer2->text = "template";
    loading->OnShow();
    EXPECT_EQ(loading->namePlayer1->text, "Kira");
    EXPECT_EQ(loading->namePlayer2->text, "template");
}

}  // namespace
}  // namespace vorn::testing
