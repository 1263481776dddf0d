#include "MenuFixture.h"
#include "data/CharacterInfo.h"
#include "data/MoveInfo.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace vorn::testing {
namespace {

Ref<StageOptions> Stage(const std::string& name) {
    auto stage = New<StageOptions>();
    stage->stageName = name;
    stage->screenshot = {name + ".png", std::make_shared<platform::Texture2D>(4, 2)};
    return stage;
}

class StageSelection : public MenuTest {
public:
    void SetUp() override {
        for (const char* name : {"A", "B", "C"}) h.config->stages.push_back(Stage(name));
        MenuTest::SetUp();
        stages = MakeStageScreen();
    }
    Handle<DefaultStageSelectionScreen> MakeStageScreen() {
        auto screen = Make<DefaultStageSelectionScreen>("StageSelection");
        screen->selectSound = Clip("select");
        screen->cancelSound = Clip("cancel");
        screen->moveCursorSound = Clip("move");
        auto root = Handle<GameObject>(&screen->gameObject());
        screen->nameStage = World::CreateGameObject("Name", root)->AddComponent<platform::Text>();
        screen->screenshotStage = World::CreateGameObject("Shot", root)->AddComponent<platform::Image>();
        return screen;
    }
    std::string Shown() const { return stages->nameStage->text; }
    std::string Selected() const {
        auto stage = h.config->selectedStage;
        return stage ? stage->stageName : "none";
    }

    Handle<DefaultStageSelectionScreen> stages;
};

TEST_F(StageSelection, TheListWrapsAroundBothEnds) {
    stages->OnShow();
    stages->SetHoverIndex(2);
    stages->NextStage();
    EXPECT_EQ(Shown(), "A");
    stages->PreviousStage();
    EXPECT_EQ(Shown(), "C");
    EXPECT_EQ(Played(), (std::vector<std::string>{"move", "move"}));
}

TEST_F(StageSelection, OnlyAVerticalPushMovesTheCursor) {
    struct Case {
        Input push;
        const char* shown;
    } cases[] = {{{0, -1, false, true, false, false}, "B"},
                 {{0, 1, false, true, false, false}, "A"},
                 {{1, 0, true, false, false, false}, "A"},
                 {{-1, 0, true, false, false, false}, "A"}};
    stages->OnShow();
    for (const Case& c : cases) {
        input[0] = c.push;
        stages->DoFixedUpdate();
        EXPECT_EQ(Shown(), c.shown);
    }
}

TEST_F(StageSelection, ChoosingAndGoingBack) {
    stages->OnShow();
    stages->TrySelectStage(3);
    EXPECT_EQ(Selected(), "none");
    EXPECT_TRUE(Played().empty());

    h.config->selectedStage = h.config->stages[1];
    stages->TrySelectStage(-1);
    EXPECT_EQ(Selected(), "none");
    EXPECT_EQ(Played(), std::vector<std::string>{"cancel"});
    EXPECT_FALSE(stages->closing);

    stages->TrySelectStage(-1);
    EXPECT_EQ(Played(), (std::vector<std::string>{"cancel", "cancel"}));
    EXPECT_EQ(Current(), "CharacterSelection");
    EXPECT_EQ(AdRequests(), 0);
}

TEST_F(StageSelection, AChoiceStartsLoadingAndASecondConfirmDoesNothing) {
    stages->fadeBeforeGoingToLoadingBattleScreen = true;
    h.config->gameGUI->screenFadeDuration = 2;
    stages->OnShow();
    stages->TrySelectStage(1);
    EXPECT_EQ(Selected(), "B");
    EXPECT_EQ(Shown(), "B");
    EXPECT_TRUE(stages->closing);
    Audio()->Clear();
    stages->TrySelectStage(2);  // during the fade
    stages->NextStage();
    EXPECT_EQ(Selected(), "B");
    EXPECT_EQ(stages->stageHoverIndex, 1);
    EXPECT_EQ(Played(), std::vector<std::string>{"move"});  // the sound, but no move
    h.loop().Frames(240);
    EXPECT_EQ(Current(), "LoadingBattle");
    EXPECT_EQ(AdRequests(), 0);
}

TEST_F(StageSelection, GoingBackByItsOwnControlPlaysNoSound) {
    stages->GoToCharacterSelectionScreen();
    EXPECT_TRUE(Played().empty());
    EXPECT_EQ(Current(), "CharacterSelection");
}

TEST_F(StageSelection, ShowingAgainShowsTheFirstStageAndBothFighters) {
    auto fighter = [](const std::string& name) {
        auto character = New<CharacterInfo>();
        character->characterName = name;
        character->profilePictureBig = {name + ".png", std::make_shared<platform::Texture2D>(6, 6)};
        return character;
    };
    h.config->player1Character = fighter("Kira");
    h.config->player2Character = fighter("Doran");
    auto root = Handle<GameObject>(&stages->gameObject());
    stages->namePlayer1 = World::CreateGameObject("N1", root)->AddComponent<platform::Text>();
    stages->portraitPlayer2 = World::CreateGameObject("P2", root)->AddComponent<platform::Image>();
    stages->stageHoverIndex = 2;
    stages->OnShow();
    EXPECT_EQ(stages->stageHoverIndex, 0);
    EXPECT_EQ(Shown(), "A");
    ASSERT_TRUE(stages->screenshotStage->sprite);
    EXPECT_EQ(stages->screenshotStage->sprite->texture, h.config->stages[0]->screenshot.asset);
    EXPECT_EQ(stages->screenshotStage->sprite->pivot, Vector2(2, 1));
    EXPECT_EQ(stages->namePlayer1->text, "Kira");
    EXPECT_EQ(stages->portraitPlayer2->sprite->texture, h.config->player2Character->profilePictureBig.asset);
    EXPECT_TRUE(Played().empty());
}

TEST_F(StageSelection, WithoutStagesNothingMovesAndNothingBreaks) {
    h.config->stages.clear();
    stages->OnShow();
    stages->NextStage();
    stages->PreviousStage();
    stages->TrySelectStage();
    EXPECT_TRUE(Played().empty());
    EXPECT_EQ(Selected(), "none");
    auto grid = Make<GridStageSelectionScreen>();
    grid->MoveCursorRight();
    grid->MoveCursorDown();
    EXPECT_EQ(grid->stageHoverIndex, 0);
    EXPECT_EQ(grid->numberOfRows(), 0);
}

TEST_F(StageSelection, TheGridWrapsRowsAndColumns) {
    h.config->stages.clear();
    for (const char* name : {"S0", "S1", "S2", "S3", "S4"}) h.config->stages.push_back(Stage(name));
    auto grid = Make<GridStageSelectionScreen>();
    grid->moveCursorSound = Clip("move");
    ASSERT_EQ(grid->stagesPerRow, 4);
    EXPECT_EQ(grid->numberOfRows(), 2);
    struct Case {
        int from;
        void (GridStageSelectionScreen::*move)();
        int to;
    } cases[] = {{4, &GridStageSelectionScreen::MoveCursorRight, 5},
                 {1, &GridStageSelectionScreen::MoveCursorDown, 5},
                 {0, &GridStageSelectionScreen::MoveCursorUp, 4},
                 {0, &GridStageSelectionScreen::MoveCursorLeft, 3}};
    for (const Case& c : cases) {
        grid->stageHoverIndex = c.from;
        (grid.Get()->*c.move)();
        EXPECT_EQ(grid->stageHoverIndex, c.to) << "from " << c.from;
    }
    grid->stagesPerRow = 0;
    grid->MoveCursorRight();
    EXPECT_EQ(grid->stageHoverIndex, 3);

    grid->stageHoverIndex = 5;
    grid->TrySelectStage();
    EXPECT_EQ(Selected(), "none");
    EXPECT_FALSE(grid->closing);
}

}  // namespace
}  // namespace vorn::testing
