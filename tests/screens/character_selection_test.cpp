/*
 * Runs the character selection screen against generated characters and a grid of images built in
 * code. Start fills the configuration, installs the screen template and calls one of the Vorn
 * starters; a test then acts by calling the screen directly or by setting input[0] and running
 * steps. Results are read back from the players held by Vorn, the screen's own fields, the sounds
 * played and the ad request count. The fixture's settings must be changed before Start, which
 * reads them while it builds the screen.
 */
#include "MenuFixture.h"
#include "data/CharacterInfo.h"
#include "data/Exceptions.h"
#include "data/MoveInfo.h"
#include "data/StoryRecords.h"
#include "platform/animation/Animator.h"
#include "platform/animation/LegacyAnimation.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiAnimator.h"

namespace vorn::testing {
namespace {

using platform::Canvas;
using platform::Image;
using platform::RectTransform;
using platform::RenderMode;
using platform::Text;
using platform::UiAnimator;

Ref<platform::Texture2D> Picture() { return std::make_shared<platform::Texture2D>(8, 4); }

// A model template: an object named after the character.
Resource<Template> Model(const std::string& name) {
    auto made = std::make_shared<Template>();
    made->name = name;
    // The name is captured by value because the lambda stays in the template long after Model has
    // returned. Tests read the "Model C2" style of object name to learn which template an instance
    // came from.
    made->build = [name](Handle<GameObject> parent) { return World::CreateGameObject("Model " + name, parent); };
    return {name + ".model.json", made};
}

// `characters` characters C0, C1 … and a grid of `images` images in one row, 100 apart.
class CharacterSelection : public MenuTest {
public:
    // Start and Fill read these five settings once. Changing one after Start has no effect on the
    // screen under test, so such tests edit h.config or the screen instead.
    int characters = 5;
    int images = 5;
    CharacterDisplayMode mode = CharacterDisplayMode::CharacterPortrait;
    bool withNoCharacterSprite = false;
    AnimationType animation = AnimationType::Legacy;

    // Left empty on purpose: gtest calls SetUp before the test body, when the settings still have
    // their defaults. Start calls MenuTest::SetUp itself once the body has changed them.
    void SetUp() override {}
    void Start(void (*starter)(float)) {
        for (int i = 0; i < characters; ++i) {
            auto character = New<CharacterInfo>();
            character->characterName = "C" + std::to_string(i);
            character->profilePictureSmall = {"small.png", Picture()};
            character->profilePictureBig = {"big.png", Picture()};
            character->characterPrefab = Model(character->characterName);
            character->animationType = animation;
            h.config->characters.push_back(character);
            // Both lists receive index i at position i, so a grid index, a configuration index and
            // the number in the name agree: picking 3 gives C3 in versus and in story mode.
            h.config->storyMode->selectableCharactersInVersusMode->push_back(i);
            h.config->storyMode->selectableCharactersInStoryMode->push_back(i);
        }
        h.config->storyMode->defaultStory->opening = MarkerScreen<StoryModeScreen>("Opening");
        MenuTest::SetUp();
        // Assigned after MenuTest::SetUp, so this template is the one the starter finds. The
        // lambda calls Fill on the fixture, which therefore has to outlive the building of the
        // screen.
        h.config->gameGUI->characterSelectionScreen = BuiltScreen("CharacterSelection", [this](auto root) {
            Fill(root);
        });
        // The tests count on the new screen being current as soon as this call returns: the next
        // line casts it without running a step.
        starter(0);
        selection = platform::HandleCast<DefaultCharacterSelectionScreen>(Vorn::currentScreen());
        ASSERT_TRUE(selection);
        // Drops what was played while the menus started, so Played() lists just the sounds the
        // test causes.
        Audio()->Clear();
    }

    template <class T>
    static Handle<T> Child(Handle<GameObject> parent, const std::string& name, float x) {
        auto object = World::CreateGameObject(name, parent);
        object->AddComponent<RectTransform>()->anchoredPosition = {x, 0};
        object->transform().localPosition = {x, 0, 0};
        return object->template AddComponent<T>();
    }

    void Fill(Handle<GameObject> root) {
        auto s = root->AddComponent<DefaultCharacterSelectionScreen>();
        s->displayMode = mode;
        s->selectSound = Clip("select");
        s->cancelSound = Clip("cancel");
        s->moveCursorSound = Clip("move");
        s->namePlayer1 = Child<Text>(root, "Name1", 0);
        s->namePlayer2 = Child<Text>(root, "Name2", 0);
        s->portraitPlayer1 = Child<Image>(root, "Portrait1", 0);
        s->portraitPlayer2 = Child<Image>(root, "Portrait2", 0);
        // Image i sits at x = 100 * i, which lets a test read a marker's grid index from its
        // position: x 400 is index 4.
        for (int i = 0; i < images; ++i) s->characters.push_back(Child<Image>(root, "Grid" + std::to_string(i), 100.0f * i));
        for (auto* marker : {&s->hudPlayer1, &s->hudPlayer2, &s->hudBothPlayers}) *marker = Child<UiAnimator>(root, "Marker", 0);
        if (withNoCharacterSprite) s->noCharacterSprite = {"none.png", platform::Sprite::Create(Picture())};
        if (mode == CharacterDisplayMode::CharacterGameObject)
            s->background3dPrefab = Model("Backdrop");
    }

    // Asks Vorn for the player's character and not the screen for its cursor, so hovering alone
    // does not change the answer. "none" stands for a player without a choice.
    std::string Chosen(int player) const {
        auto character = Vorn::GetPlayer(player);
        return character ? character->characterName : "none";
    }
    static bool Hidden(const UiElement<UiAnimator>& marker) { return marker->GetBool("IsHidden"); }
    // An overload for markers, told apart from the one above by its argument: it reads the
    // animator's flag and says nothing of which character was picked.
    static bool Chosen(const UiElement<UiAnimator>& marker) { return marker->GetBool("IsSelected"); }

    Handle<DefaultCharacterSelectionScreen> selection;
};

TEST_F(CharacterSelection, TwoPlayersLeaveForStageSelection48StepsAfterTheSecondPick) {
    Start(&Vorn::StartPlayerVersusPlayer);
    // Player 2 picks first, which shows that the order of the players does not matter and that the
    // countdown waits for both choices.
    selection->TrySelectCharacter(1, 2);
    selection->TrySelectCharacter(0, 1);
    EXPECT_EQ(Chosen(1), "C0");
    EXPECT_EQ(Chosen(2), "C1");
    EXPECT_EQ(AdRequests(), 1);
    // The picks were made between steps, so all 48 steps are still to run: after 47 the screen is
    // current, and the next one leaves. The ad count goes from 1 to 2 with the move forward.
    Steps(47);
    EXPECT_EQ(Current(), "CharacterSelection");
    Steps(1);
    EXPECT_EQ(Current(), "StageSelection");
    EXPECT_EQ(AdRequests(), 2);
}

// Leaving is bound to the screen: one replaced first (a connection lost) starts nothing.
TEST_F(CharacterSelection, AReplacedScreenLeavesForNothing) {
    Start(&Vorn::StartPlayerVersusPlayer);
    selection->TrySelectCharacter(1, 2);
    selection->TrySelectCharacter(0, 1);
    // Ten of the 48 steps pass before the replacement. The 60 steps that follow are more than the
    // 38 left, so a leftover action would have shown itself as a change of screen or a second ad
    // request.
    Steps(10);
    Vorn::StartMainMenuScreen(0);
    Steps(60);
    EXPECT_EQ(Current(), "MainMenu");
    EXPECT_EQ(AdRequests(), 1);
}

// A confirm is read in the screen's step, before that step's delayed actions count down.
TEST_F(CharacterSelection, APickByAControllerConfirmLeaves47StepsAfterTheStepThatReadIt) {
    Start(&Vorn::StartPlayerVersusPlayer);
    selection->TrySelectCharacter(1, 2);
    input[0] = Confirm();
    Steps(1);
    EXPECT_EQ(Chosen(1), "C0");
    // The step that read the confirm was the first of the 48: 1 + 46 makes 47 with the screen
    // still up, and one more leaves it. A direct TrySelectCharacter call has the full 48 ahead of
    // it.
    Steps(46);
    EXPECT_EQ(Current(), "CharacterSelection");
    Steps(1);
    EXPECT_EQ(Current(), "StageSelection");
}

TEST_F(CharacterSelection, InStoryModePlayerOnesPickAloneStartsTheStory) {
    mode = CharacterDisplayMode::CharacterGameObject;
    Start(&Vorn::StartStoryMode);
    // Player 2 has no character to hover here, so the name is a placeholder and no model is made,
    // while player 1 gets one.
    EXPECT_EQ(selection->namePlayer2->text, "???");
    EXPECT_FALSE(selection->portraitPlayer2->gameObject().activeSelf());
    EXPECT_TRUE(selection->gameObjectPlayer1);
    EXPECT_FALSE(selection->gameObjectPlayer2);
    selection->TrySelectCharacter(2, 1);
    // The same 48 steps as in versus mode, but counted from player 1's pick, since no second pick
    // is awaited.
    Steps(47);
    EXPECT_EQ(Current(), "CharacterSelection");
    Steps(1);
    EXPECT_EQ(Current(), "Opening");
    EXPECT_EQ(AdRequests(), 2);
}

TEST_F(CharacterSelection, AgainstTheComputerOneControllerPicksBothInTurn) {
    Start(&Vorn::StartPlayerVersusCpu);
    // Player 2's cursor starts on the last of five images. The rest of the test depends on it: one
    // move left from 4 gives 3, and so C3.
    ASSERT_EQ(selection->p2HoverIndex, 4);
    input[0] = Confirm();
    Steps(1);
    EXPECT_EQ(Chosen(1), "C0");
    // The -1 moves left. With player 1 chosen, the first controller now drives player 2's cursor,
    // so p2HoverIndex changes and p1HoverIndex stays at 0.
    input[0] = {-1, 0, true, false, false, false};
    Steps(1);
    EXPECT_EQ(selection->p2HoverIndex, 3);
    EXPECT_EQ(selection->p1HoverIndex, 0);
    input[0] = Confirm();
    Steps(1);
    EXPECT_EQ(Chosen(2), "C3");
}

// Cancel with player 1 chosen undoes player 1; with nobody chosen it goes back.
void CancelTwice(CharacterSelection& t, bool versusTemplate) {
    t.Start(&Vorn::StartPlayerVersusCpu);
    // Emptied only after the start, so this case also shows that the way back is worked out when
    // the player leaves, not when the screen opens.
    if (!versusTemplate) t.h.config->gameGUI->versusModeScreen = {};
    t.input[0] = t.Confirm();
    t.Steps(1);
    ASSERT_EQ(t.Chosen(1), "C0");
    t.input[0] = {0, 0, false, false, false, true};
    t.Steps(1);
    EXPECT_EQ(t.Chosen(1), "none");
    EXPECT_EQ(t.Played(), (std::vector<std::string>{"select", "cancel"}));
    t.input[0] = {0, 0, false, false, false, true};
    // The step that reads the cancel is included in these 47, so leaving backwards also takes 48
    // steps in total.
    t.Steps(47);
    EXPECT_EQ(t.Current(), "CharacterSelection");
    t.Steps(1);
    EXPECT_EQ(t.Current(), versusTemplate ? "VersusMode" : "MainMenu");
    // Going back makes no further ad request: the count stays at 1, where going forward brings it
    // to 2.
    EXPECT_EQ(t.AdRequests(), 1);
}

TEST_F(CharacterSelection, CancelGoesBackToTheVersusScreen) { CancelTwice(*this, true); }
TEST_F(CharacterSelection, CancelGoesBackToTheMainMenuWithoutAVersusScreen) { CancelTwice(*this, false); }

TEST_F(CharacterSelection, TheMarkersFollowTheCursorsAndTheChoices) {
    Start(&Vorn::StartPlayerVersusPlayer);
    // With both cursors on image 2 the shared marker replaces the two single ones; as soon as they
    // part, the single markers come back.
    selection->SetHoverIndex(1, 2);
    selection->SetHoverIndex(2, 2);
    EXPECT_TRUE(Hidden(selection->hudPlayer1));
    EXPECT_TRUE(Hidden(selection->hudPlayer2));
    EXPECT_FALSE(Hidden(selection->hudBothPlayers));
    selection->TrySelectCharacter(2, 1);
    // The selected flag is set on player 1's marker even though it is hidden at this moment, so it
    // is already right when the cursors part. The shared marker waits for both choices.
    EXPECT_TRUE(Chosen(selection->hudPlayer1));
    EXPECT_FALSE(Chosen(selection->hudPlayer2));
    EXPECT_FALSE(Chosen(selection->hudBothPlayers));
    selection->SetHoverIndex(2, 4);
    EXPECT_FALSE(Hidden(selection->hudPlayer1));
    EXPECT_TRUE(Hidden(selection->hudBothPlayers));
    EXPECT_EQ(selection->hudPlayer2->gameObject().GetComponent<RectTransform>()->anchoredPosition.x, 400);
    // The players have now chosen 2 and 4. The shared marker's selected flag depends on both
    // having chosen, not on their being on the same image.
    selection->TrySelectCharacter(4, 2);
    EXPECT_TRUE(Chosen(selection->hudBothPlayers));
}

TEST_F(CharacterSelection, InStoryModeOnlyPlayerOnesMarkerShows) {
    Start(&Vorn::StartStoryMode);
    EXPECT_FALSE(Hidden(selection->hudPlayer1));
    EXPECT_TRUE(Hidden(selection->hudPlayer2));
    EXPECT_TRUE(Hidden(selection->hudBothPlayers));
}

// The grid size is varied against the fixture's five characters: an exact fit, two images too many
// with and without a filler sprite, and two too few.
struct GridCase {
    int images;
    bool noCharacterSprite;
};

class CharacterGrid : public CharacterSelection, public ::testing::WithParamInterface<GridCase> {};

TEST_P(CharacterGrid, TheCursorsStayOnImagesOfSelectableCharacters) {
    images = GetParam().images;
    withNoCharacterSprite = GetParam().noCharacterSprite;
    Start(&Vorn::StartPlayerVersusPlayer);
    // The shorter of grid and roster sets the limit: 5 images give 4, 7 images still give 4, and 3
    // images give 2.
    const int last = std::min(images, characters) - 1;
    EXPECT_EQ(selection->GetMaxCharacterIndex(), last);
    EXPECT_EQ(selection->p1HoverIndex, 0);
    EXPECT_EQ(selection->p2HoverIndex, last);  // defaultCharacterPlayer2 999
    selection->SetHoverIndex(1, 4);
    // An index beyond the limit is ignored by SetHoverIndex and not clamped: with 3 images a
    // request for 4 leaves the cursor at 0 and does not put it on 2. The starting index above, in
    // contrast, is brought down to the last image.
    EXPECT_EQ(selection->p1HoverIndex, images > 4 ? 4 : 0);
    // Runs only for the 7 image cases, over images 5 and 6. A spare image stays visible when there
    // is a filler sprite to show and is switched off otherwise.
    for (int i = characters; i < images; ++i) {
        const auto& image = selection->characters[i];
        EXPECT_EQ(image->gameObject().activeSelf(), withNoCharacterSprite);
        if (withNoCharacterSprite) {
            EXPECT_EQ(image->sprite, selection->noCharacterSprite.asset);
        }
    }
    EXPECT_EQ(selection->characterButtonsWhiteList.size(), static_cast<size_t>(last + 1));
}

INSTANTIATE_TEST_SUITE_P(Images, CharacterGrid,
                         ::testing::Values(GridCase{5, false}, GridCase{7, true}, GridCase{7, false},
                                           GridCase{3, false}));

TEST_F(CharacterSelection, GetHoverIndexNamesThePlayerItCannotAnswerFor) {
    Start(&Vorn::StartPlayerVersusPlayer);
    try {
        selection->GetHoverIndex(3);
        // Reached only if the call returned. FAIL records the failure and returns from the test,
        // so the catch below does not see it.
        FAIL() << "no error";
    } catch (const ArgumentOutOfRangeException& e) {
        EXPECT_EQ(e.ParamName(), "player");
    }
}

TEST_F(CharacterSelection, TheCursorMovesWithASoundOnlyToAnotherCharacterAndNotOnceChosen) {
    Start(&Vorn::StartPlayerVersusPlayer);
    // The cursor is already on 0, so this is a move to the same character and has to be silent.
    selection->MoveCursor(1, 0);
    EXPECT_TRUE(Played().empty());
    input[0] = Right();
    Steps(1);
    EXPECT_EQ(selection->p1HoverIndex, 1);
    EXPECT_EQ(Played(), std::vector<std::string>{"move"});
    EXPECT_EQ(selection->namePlayer1->text, "C1");
    selection->TrySelectCharacter(1, 1);
    // Removes the sound of the pick, so that the empty list below speaks for the move alone.
    Audio()->Clear();
    input[0] = Right();
    Steps(1);
    EXPECT_EQ(selection->p1HoverIndex, 1);
    EXPECT_TRUE(Played().empty());
    selection->TrySelectCharacter(3, 1);  // already chosen
    EXPECT_EQ(Chosen(1), "C1");
}

// With no character both cursors read -1; a confirm passes -1, the undo, which with nobody chosen goes back.
TEST_F(CharacterSelection, WithNoCharacterAConfirmGoesBack) {
    // The five images remain, but both lists of selectable characters are empty, so the last index
    // is 0 - 1 = -1.
    characters = 0;
    Start(&Vorn::StartPlayerVersusPlayer);
    EXPECT_EQ(selection->p1HoverIndex, -1);
    EXPECT_EQ(selection->p2HoverIndex, -1);
    input[0] = Confirm();
    Steps(1);
    // The screen is marked as closing in the very step that reads the confirm, 47 steps before it
    // is replaced.
    EXPECT_TRUE(selection->closing);
    Steps(46);
    EXPECT_EQ(Current(), "CharacterSelection");
    Steps(1);
    EXPECT_EQ(Current(), "VersusMode");
}

TEST_F(CharacterSelection, ModelModeShowsTheHoveredCharactersAndCleansUpOnHide) {
    mode = CharacterDisplayMode::CharacterGameObject;
    Start(&Vorn::StartPlayerVersusPlayer);
    auto canvas = Vorn::canvas();
    EXPECT_EQ(canvas->renderMode, RenderMode::ScreenSpaceCamera);
    EXPECT_FLOAT_EQ(canvas->planeDistance, 0.1f);
    EXPECT_TRUE(canvas->worldCamera);
    ASSERT_TRUE(selection->gameObjectPlayer1);
    ASSERT_TRUE(selection->gameObjectPlayer2);
    EXPECT_EQ(selection->gameObjectPlayer1->name, "Model C0");
    EXPECT_EQ(selection->gameObjectPlayer2->name, "Model C4");
    EXPECT_EQ(selection->gameObjectPlayer1->transform().position(), Vector3(-4, 0, 0));
    EXPECT_EQ(selection->gameObjectPlayer2->transform().position(), Vector3(4, 0, 0));
    // 270 is a turn of -90 degrees about y, given in the range from 0 to 360. It comes back from a
    // rotation, hence the tolerance.
    const Vector3 turned = selection->gameObjectPlayer2->transform().localRotation.eulerAngles();
    EXPECT_NEAR(turned.y, 270, 1e-3);
    // The legacy driver also mirrors player 2.
    EXPECT_EQ(selection->gameObjectPlayer2->transform().localScale.x, -1);
    EXPECT_EQ(selection->gameObjectPlayer1->transform().localScale.x, 1);
    EXPECT_TRUE(selection->gameObjectPlayer2->GetComponent<platform::LegacyAnimation>());

    // Moving the cursor has to replace the model as well as the name; the old C0 instance must not
    // remain in the field.
    selection->MoveCursor(1, 2);
    EXPECT_EQ(selection->namePlayer1->text, "C2");
    EXPECT_EQ(selection->gameObjectPlayer1->name, "Model C2");

    // The handles are copied before hiding, because they are needed afterwards to see that both
    // models and the backdrop are gone. A handle reads as false once its object is destroyed.
    auto models = std::vector<Handle<GameObject>>{selection->gameObjectPlayer1, selection->gameObjectPlayer2,
                                                  selection->background};
    Vorn::HideScreen(Vorn::currentScreen());
    // Destruction may wait for the end of the frame, so one frame runs before the handles are
    // checked.
    h.loop().Frame();
    for (const auto& model : models) EXPECT_FALSE(model);
    // The canvas outlives the screen, so the camera mode set for the models has to be undone or
    // the next screen would inherit it.
    EXPECT_EQ(canvas->renderMode, RenderMode::ScreenSpaceOverlay);
    EXPECT_FALSE(canvas->worldCamera);
}

TEST_F(CharacterSelection, TheStateMachineDriverOnlyTurnsPlayerTwo) {
    mode = CharacterDisplayMode::CharacterGameObject;
    animation = AnimationType::Mecanim;
    Start(&Vorn::StartPlayerVersusPlayer);
    ASSERT_TRUE(selection->gameObjectPlayer2);
    // Unlike with the legacy animation type, where this scale is -1, player 2 is not mirrored
    // here.
    EXPECT_EQ(selection->gameObjectPlayer2->transform().localScale.x, 1);
    auto animator = selection->gameObjectPlayer2->GetComponent<platform::Animator>();
    ASSERT_TRUE(animator);
    EXPECT_TRUE(animator->ownUpdate());
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("State3"));
}

TEST_F(CharacterSelection, ACharacterWithoutAModelShowsItsNameWithOneLogLine) {
    mode = CharacterDisplayMode::CharacterGameObject;
    platform::CapturedLog log;
    characters = 2;
    Start(&Vorn::StartPlayerVersusPlayer);
    // Removed after Start, so player 1's model of C0 already exists and player 2, who starts on
    // C1, is the first to meet the gap. The moves 0, 1, 0 then visit C0 twice, yet only one line
    // may be logged.
    h.config->characters[0]->characterPrefab = {};
    selection->MoveCursor(2, 0);
    selection->MoveCursor(2, 1);
    selection->MoveCursor(2, 0);
    EXPECT_EQ(selection->namePlayer2->text, "C0");
    EXPECT_FALSE(selection->gameObjectPlayer2);
    int lines = 0;
    for (const auto& line : log.Lines()) lines += line.text.find("no characterPrefab") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

TEST_F(CharacterSelection, ShowingPlacesTheCamera) {
    // A reference into the shared configuration, changed before Start because the camera is placed
    // when the screen is shown.
    auto& camera = *h.config->cameraOptions;
    camera.initialDistance = {0, 4, -12};
    camera.initialFieldOfView = 35;
    Start(&Vorn::StartPlayerVersusPlayer);
    auto main = platform::Camera::main();
    EXPECT_EQ(main->transform().position(), Vector3(0, 4, -12));
    EXPECT_FLOAT_EQ(main->fieldOfView, 35);
}

}  // namespace
}  // namespace vorn::testing
