// The shipped templates of content/screens, driven through their controls as a player would.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "ScreenFixture.h"
#include "data/MoveInfo.h"
#include "netplay/FakeTransport.h"
#include "platform/resources/Resources.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiPointer.h"
#include "screens/Gradient.h"
#include "screens/Screens.h"
#include "support/ManagerState.h"

namespace vorn::testing {
namespace {

using platform::Resources;

// Runs the shipped content inside the common screen fixture. The fixture's own screen is removed,
// so that input and selection belong to the shipped screen under test.
class ShippedScreens : public ScreenTest {
public:
    void SetUp() override {
        // The root is set before the base class sets up, so whatever that loads already comes from
        // the shipped content.
        Resources::SetRoot(VORN_CONTENT);
        ScreenTest::SetUp();
        World::Destroy(Handle<GameObject>(&screen->gameObject()));
        // The handle is emptied together with the object, so nothing in these tests can go on
        // using the removed screen.
        screen = {};
        // A short fade keeps the step counts below small: at 60 steps a second it takes 6 steps.
        h.config->gameGUI->screenFadeDuration = 0.1f;
    }
    static Resource<Template> Load(const std::string& path) {
        platform::LoadReport report;
        auto loaded = Resources::LoadResource<Template>(path, report);
        // Checked in the shared loader, so any shipped template loaded through it fails its test
        // on a single reported issue, even where the test looks at something else.
        EXPECT_TRUE(report.Issues().empty()) << report.Issues()[0].Text();
        return loaded;
    }
    // One step with this input on player 1, then one without.
    void Press(Input in) {
        input[0] = in;
        h.loop().FixedSteps(1);
        // The empty step ends the press, so that calling this three times gives three separate
        // presses rather than one direction held down.
        input[0] = {};
        h.loop().FixedSteps(1);
    }
    // The values are the horizontal axis, the vertical axis and then the flags, with cancel last.
    // A direction needs both its axis value and its flag: Left sets the first of each, Down the
    // second.
    static Input Left() { return {-1.0f, 0.0f, true, false, false, false}; }
    static Input Down() { return {0.0f, -1.0f, false, true, false, false}; }
    static Input Cancel() { return {0.0f, 0.0f, false, false, false, true}; }
    // Gives a readable name when nothing is selected, so that a failed comparison prints "nothing"
    // instead of following an empty handle.
    std::string Selected() { return SelectedObject() ? SelectedObject()->name : std::string("nothing"); }
};

TEST_F(ShippedScreens, OptionsStepTheMusicDownThreeTimesAndSwitchTheSoundOffThenGoBack) {
    h.config->gameGUI->optionsScreen = Load("screens/options.ui.json");
    // Leaving the options leads to the main menu, so one has to be configured; a bare screen with
    // a known name is enough to recognise it at the end.
    h.config->gameGUI->mainMenuScreen = ScreenTemplate<VornScreen>("Main menu");
    Vorn::StartOptionsScreen();
    h.loop().FixedSteps(10);
    // Makes sure that the shipped template was really shown, with its own class, before input is
    // sent to it.
    ASSERT_TRUE(platform::HandleCast<DefaultOptionsScreen>(Vorn::currentScreen()));
    EXPECT_EQ(Selected(), "Music");
    Press(Down());
    EXPECT_EQ(Selected(), "MusicVolume");
    for (int i = 0; i < 3; ++i) Press(Left());
    Press(Down());
    EXPECT_EQ(Selected(), "Sound");
    Press(Confirm());
    auto& store = *platform::SettingsStore::Current();
    // Three float steps of -0.1 from 1.
    EXPECT_NEAR(store.GetFloat("MusicVolume", -1), 0.7f, 1e-6);
    // The fallback of -1 is neither on nor off, so a setting that was not stored fails here too;
    // the same holds for the volume above.
    EXPECT_EQ(store.GetInt("SoundsEnabled", -1), 0);
    // The screen shows them: the volume's fill reaches 70 % of its track, the music's check stays and the
    // sound's goes.
    auto* screen = Vorn::currentScreen().Get();
    auto* fill = screen->transform().Find("Panel/MusicVolume/Fill");
    ASSERT_NE(fill, nullptr);
    EXPECT_NEAR(fill->gameObject().GetComponent<platform::RectTransform>()->anchorMax.x, 0.7f, 1e-6);
    auto* musicCheck = screen->transform().Find("Panel/Music/Check");
    auto* soundCheck = screen->transform().Find("Panel/Sound/Check");
    ASSERT_TRUE(musicCheck && soundCheck);
    // Confirm was pressed on Sound alone, so the music's check mark shows that one toggle does not
    // switch the other.
    EXPECT_TRUE(musicCheck->gameObject().activeSelf());
    EXPECT_FALSE(soundCheck->gameObject().activeSelf());
    Press(Cancel());
    h.loop().FixedSteps(20);
    EXPECT_EQ(Vorn::currentScreen()->gameObject().name, "Main menu");
}

TEST_F(ShippedScreens, ThePauseMenuHasTwoGroupedPagesAndAConfirmationDialog) {
    auto made = platform::Instantiate(*Load("screens/pause.ui.json").asset);
    auto pause = made->GetComponent<DefaultPauseScreen>();
    ASSERT_TRUE(pause);
    // Asserted, because the first page is read by index further down.
    ASSERT_EQ(pause->screens.size(), 2u);
    for (const auto& page : pause->screens) {
        ASSERT_TRUE(page);
        EXPECT_TRUE(platform::HandleCast<DefaultVornScreen>(Handle<VornScreen>(page.Get())));
        EXPECT_TRUE(page->gameObject().GetComponent<platform::CanvasGroup>());
    }
    ASSERT_TRUE(pause->backToMenuConfirmationDialog);
    // The screen was instantiated by hand and not started by the manager, so the test itself has
    // to call OnShow and, later, DoFixedUpdate.
    pause->OnShow();
    EXPECT_EQ(Selected(), "Resume");
    pause->ShowBackToMenuConfirmationDialog();
    // Opening the dialog must move the highlight into it; otherwise confirm would still act on the
    // page behind.
    EXPECT_EQ(Selected(), "Yes");
    // The pages stay behind the dialog; its box covers their controls, so that none shows through its question.
    auto* box = made->transform().Find("Dialog/Box");
    ASSERT_NE(box, nullptr);
    const auto boxRect = platform::UiPointer::PixelRect(*made, box->gameObject(), 1280, 720);
    ASSERT_TRUE(boxRect);
    // The argument true takes in inactive controls as well, so a hidden control of the page is
    // measured too.
    for (const auto& control : pause->screens[0]->gameObject().GetComponentsInChildren<platform::Selectable>(true)) {
        const auto rect = platform::UiPointer::PixelRect(*made, control->gameObject(), 1280, 720);
        ASSERT_TRUE(rect);
        // All four edges have to lie within the box, and an edge that coincides with the box's
        // edge still counts as inside.
        EXPECT_TRUE(boxRect->x <= rect->x && rect->xMax() <= boxRect->xMax() && boxRect->y <= rect->y &&
                    rect->yMax() <= boxRect->yMax())
            << control->gameObject().name << " outside the dialog's box";
    }
    input[0] = Cancel();
    pause->DoFixedUpdate();
    // Cancel closes the dialog alone: the first page must still be active afterwards, so the
    // player is back in the pause menu and not out of it.
    EXPECT_FALSE(pause->confirmationDialogVisible);
    EXPECT_TRUE(pause->screens[0]->gameObject().activeSelf());
}

// The pause is shown over the battle HUD: its title stands clear of the timer, the names, the bars and the round
// markers, and of the alerts.
TEST_F(ShippedScreens, ThePauseTitleStandsClearOfTheBattleHud) {
    constexpr int kWidth = 1280, kHeight = 720;
    auto pause = platform::Instantiate(*Load("screens/pause.ui.json").asset);
    auto hud = platform::Instantiate(*Load("ui/battle-hud.ui.json").asset);
    auto* title = pause->transform().Find("Title");
    ASSERT_NE(title, nullptr);
    const auto clear = platform::UiPointer::PixelRect(*pause, title->gameObject(), kWidth, kHeight);
    ASSERT_TRUE(clear);
    // Measures the direct children of the HUD, each by its own rectangle; a part that reaches
    // beyond its parent's rectangle is not seen here.
    for (int i = 0; i < hud->transform().childCount(); ++i) {
        const auto& part = hud->transform().GetChild(i)->gameObject();
        const auto rect = platform::UiPointer::PixelRect(*hud, part, kWidth, kHeight);
        ASSERT_TRUE(rect);
        // Two rectangles are clear of each other if one lies wholly to one side of the other.
        // Edges may touch: a part that ends at x 400 passes beside a title that starts at 400.
        EXPECT_TRUE(rect->xMax() <= clear->x || clear->xMax() <= rect->x || rect->yMax() <= clear->y ||
                    clear->yMax() <= rect->y)
            << part.name << " under the pause's title";
    }
}

TEST_F(ShippedScreens, EveryScreenTemplateCarriesItsClass) {
    // Takes the class check as a function, so a template can also be asked for parts its class
    // needs. An assertion that fails in here leaves just this lambda, and the remaining templates
    // are still checked.
    auto check = [&](const char* path, auto typed) {
        SCOPED_TRACE(path);
        auto made = platform::Instantiate(*Load(path).asset);
        auto screen = made->GetComponent<VornScreen>();
        ASSERT_TRUE(screen);
        EXPECT_TRUE(typed(screen));
        World::Destroy(made);
    };
    check("screens/intro.ui.json", [](auto s) { return bool(platform::HandleCast<TextureIntroScreen>(s)); });
    check("screens/after-battle.ui.json",
          [](auto s) { return bool(platform::HandleCast<DefaultVersusModeAfterBattleScreen>(s)); });
    check("screens/continue.ui.json", [](auto s) { return bool(platform::HandleCast<DefaultContinueScreen>(s)); });
    check("screens/game-over.ui.json", [](auto s) { return bool(platform::HandleCast<DefaultGameOverScreen>(s)); });
    check("screens/congratulations.ui.json",
          [](auto s) { return bool(platform::HandleCast<DefaultCongratulationsScreen>(s)); });
    for (const char* story : {"screens/story-opening.ui.json", "screens/story-before-battle.ui.json",
                              "screens/story-after-battle.ui.json"})
        check(story, [](auto s) { return bool(platform::HandleCast<StoryModeTextureScreen>(s)); });
    // More than the class is asked for here: the text that the screen writes to must be wired in
    // the template as well. The host screen's connection status is checked in the same way.
    check("screens/network-game.ui.json", [](auto s) {
        auto menu = platform::HandleCast<DefaultNetworkScreen>(s);
        return menu && menu->myInfoText;
    });
    check("screens/host-game.ui.json", [](auto s) {
        auto host = platform::HandleCast<DefaultHostGameScreen>(s);
        return host && host->connectionStatus;
    });
    check("screens/join-game.ui.json", [](auto s) { return bool(platform::HandleCast<DefaultJoinGameScreen>(s)); });
    check("screens/bluetooth-game.ui.json",
          [](auto s) { return bool(platform::HandleCast<DefaultBluetoothGameScreen>(s)); });
    check("screens/connection-lost.ui.json",
          [](auto s) { return bool(platform::HandleCast<DefaultConnectionLostScreen>(s)); });
    check("screens/story-ending.ui.json", [](auto s) {
        auto video = platform::HandleCast<StoryModeVideoScreen>(s);
        // The class alone would not show which film is played, so the path from the template is
        // compared too.
        return video && video->mobilePlatformsPath == "story/ending.mp4";
    });
}

}  // namespace
}  // namespace vorn::testing

namespace vorn::testing {
namespace {

TEST_F(ShippedScreens, TheMenuTitlesCarryAGradient) {
    for (const char* path : {"screens/main-menu.ui.json", "screens/network-game.ui.json", "screens/host-game.ui.json",
                             "screens/join-game.ui.json", "screens/bluetooth-game.ui.json",
                             "screens/connection-lost.ui.json"}) {
        SCOPED_TRACE(path);
        auto made = platform::Instantiate(*Load(path).asset);
        // Find goes by path from the root, so the title has to be a direct child with exactly this
        // name.
        platform::Transform* title = made->transform().Find("Title");
        ASSERT_NE(title, nullptr);
        EXPECT_TRUE(title->gameObject().GetComponent<Gradient>());
        World::Destroy(made);
    }
}

// A player moving through a menu sees which control is highlighted: each control of the shipped screens tints its
// graphic with a selected colour that stands apart from its normal one. The character screen's slots are left out:
// the screen gives them their graphics as it fills them.
TEST_F(ShippedScreens, EveryMenuControlShowsItsHighlight) {
    // Walks the directory instead of a list, so a new screen is covered as soon as its file is
    // there. It also means that each file in the directory has to load as a template.
    for (const auto& entry : std::filesystem::directory_iterator(std::string(VORN_CONTENT) + "/screens")) {
        const std::string path = "screens/" + entry.path().filename().string();
        if (path == "screens/character-selection.ui.json") continue;
        SCOPED_TRACE(path);
        auto made = platform::Instantiate(*Load(path).asset);
        for (const auto& control : made->GetComponentsInChildren<platform::Selectable>(true)) {
            SCOPED_TRACE(control->gameObject().name);
            ASSERT_TRUE(control->targetGraphic) << "no graphic to tint";
            Events().SetSelectedGameObject({});
            // No frame runs in this test, so the tint is brought up to date by hand after each
            // change of selection.
            control->UpdateTint();
            // A copy, not a reference: the second update changes the graphic's colour, and the
            // normal one must still be there to compare with.
            const platform::Color normal = control->targetGraphic->color;
            Events().SetSelectedGameObject(Handle<GameObject>(&control->gameObject()));
            control->UpdateTint();
            const platform::Color selected = control->targetGraphic->color;
            // The largest difference among red, green and blue counts, and alpha is ignored. From
            // white to (1, 0.7, 0.2) the differences are 0, 0.3 and 0.8, so 0.8 passes; white to
            // an even 0.9 grey gives 0.1 and fails.
            EXPECT_GT(std::max({std::abs(selected.r - normal.r), std::abs(selected.g - normal.g),
                                std::abs(selected.b - normal.b)}),
                      0.2f)
                << "selected and normal look alike";
        }
        // The selection is emptied before the screen is destroyed, so that the event system is not
        // left pointing at a control that is gone.
        Events().SetSelectedGameObject({});
        World::Destroy(made);
    }
}

// Controls side by side on a shipped screen keep a gap between them, so that each reads as a control of its own;
// hidden ones count too, as the screen may show them.
TEST_F(ShippedScreens, ControlsSideBySideKeepAGap) {
    constexpr int kWidth = 1280, kHeight = 720;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(VORN_CONTENT) + "/screens")) {
        const std::string path = "screens/" + entry.path().filename().string();
        SCOPED_TRACE(path);
        auto made = platform::Instantiate(*Load(path).asset);
        const auto controls = made->GetComponentsInChildren<platform::Selectable>(true);
        // The inner loop starts after the outer index, so each pair is measured once and no
        // control is compared with itself.
        for (std::size_t i = 0; i < controls.size(); ++i)
            for (std::size_t j = i + 1; j < controls.size(); ++j) {
                const auto& a = controls[i]->gameObject();
                const auto& b = controls[j]->gameObject();
                // Only controls with the same parent have to keep apart. Those of different
                // parents may lie over each other, as pages and dialogs of one screen do.
                if (a.transform().parent() != b.transform().parent()) continue;
                const auto ra = platform::UiPointer::PixelRect(*made, a, kWidth, kHeight);
                const auto rb = platform::UiPointer::PixelRect(*made, b, kWidth, kHeight);
                ASSERT_TRUE(ra && rb);
                // A gap of 2 pixels on one axis is enough. If one control ends at x 100, a
                // neighbour that starts at 102 is apart and one at 101 is not, unless they are
                // separated vertically.
                const bool apart = ra->xMax() + 2 <= rb->x || rb->xMax() + 2 <= ra->x || ra->yMax() + 2 <= rb->y ||
                                   rb->yMax() + 2 <= ra->y;
                EXPECT_TRUE(apart) << a.name << " and " << b.name << " touch";
            }
        World::Destroy(made);
    }
}

// The join screen's field shows what is typed into it, and its Join button joins with the field's text.
TEST_F(ShippedScreens, TheJoinButtonJoinsTheTypedAddress) {
    // The fake records the calls made to it. It has to be in place, with the add-on marked as
    // installed, before the join screen is started.
    auto network = ManagerState::managerObject()->AddComponent<FakeTransport>();
    ManagerState::networkAPI() = network;
    ManagerState::isNetworkAddonInstalled() = true;
    h.config->gameGUI->joinGameScreen = Load("screens/join-game.ui.json");
    Vorn::StartJoinGameScreen();
    h.loop().FixedSteps(10);
    auto join = platform::HandleCast<DefaultJoinGameScreen>(Vorn::currentScreen());
    ASSERT_TRUE(join);
    EXPECT_EQ(Selected(), "Address") << "showing highlights the top control";
    auto* address = join->transform().Find("Menu/Address");
    auto* button = join->transform().Find("Menu/Join");
    ASSERT_TRUE(address && button);
    auto field = address->gameObject().GetComponent<InputField>();
    // The field needs its text component as well, since that is where the typed text is shown and
    // read back.
    ASSERT_TRUE(field && field->textComponent);
    // The field is clicked before it is given text, in the order a player would do it.
    field->OnPointerClick();
    field->OnUpdateSelected(" 10.0.0.9", 0);
    EXPECT_EQ(field->textComponent->text, " 10.0.0.9");
    // Runs the calls that the shipped template wires to the button, so the test covers that wiring
    // along with the screen's code.
    button->gameObject().GetComponent<Button>()->onClick.Invoke();
    // Of the two spaces after Connect, one separates the words and the other was typed, so the
    // text reaches the transport untrimmed. The port is not typed; it is added on the way.
    EXPECT_EQ(network->calls, std::vector<std::string>{"Connect  10.0.0.9 7777"});
}

}  // namespace
}  // namespace vorn::testing
