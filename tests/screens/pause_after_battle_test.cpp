// The pause screen's pages and dialog, and the versus after-battle screen.
#include <memory>
#include <string>
#include <vector>

#include "ScreenFixture.h"
#include "addons/AdsController.h"
#include "data/MoveInfo.h"
#include "platform/object/Template.h"
#include "platform/settings/SettingsStore.h"
#include "platform/time/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "screens/Screens.h"
#include "support/ManagerState.h"

namespace vorn::testing {
namespace {

// Checks which page or dialog the pause screen shows, hides and steps, and where each option of
// the after-battle screen leads. The Page type writes every call it gets into this shared list, so
// a test can compare the exact order; it is cleared in PauseTest::SetUp and again right before the
// step being measured. WithAds adds an ad counter and a fade, which make the order of ad request,
// resume and screen switch visible. AfterBattleTest builds on it with named target screens and
// lets frames run before asking which one is current.
std::vector<std::string> calls;

// A page that notes what the pause screen does to it.
struct Page : VornScreen {
    void OnShow() override { calls.push_back("show " + gameObject().name); }
    void OnHide() override { calls.push_back("hide " + gameObject().name); }
    void DoFixedUpdate() override { calls.push_back("step " + gameObject().name); }
    // The player number is left out of the entry, so these tests check who receives an option and
    // not on whose behalf.
    void SelectOption(int option, int) override { calls.push_back(gameObject().name + " option " + std::to_string(option)); }
};

class PauseTest : public ScreenTest {
public:
    void SetUp() override {
        ScreenTest::SetUp();
        pause = World::CreateGameObject("Pause")->AddComponent<DefaultPauseScreen>();
        screen = {};
        // The list outlives each test, so entries of the previous one have to go.
        calls.clear();
    }
    // Pages are children of the pause object, where Active finds them by name. The group flag adds
    // the CanvasGroup that lets a page stay visible behind the dialog.
    Handle<VornScreen> AddPage(const std::string& name, bool group = false) {
        auto object = World::CreateGameObject(name, Handle<GameObject>(&pause->gameObject()));
        if (group) object->AddComponent<platform::CanvasGroup>();
        return Handle<VornScreen>(object->AddComponent<Page>().Get());
    }
    void ThreePages(bool withDialog) {
        // P1 alone gets a CanvasGroup. Wrapping the literal in std::string makes this a comparison
        // of text and not of pointers.
        for (const char* name : {"P0", "P1", "P2"}) pause->screens.push_back(AddPage(name, name == std::string("P1")));
        if (withDialog) pause->backToMenuConfirmationDialog = AddPage("Dialog");
    }
    bool Active(const std::string& name) {
        // The result of Find is used at once, so the name must belong to an existing child.
        return pause->transform().Find(name)->gameObject().activeSelf();
    }
    Handle<DefaultPauseScreen> pause;
};

TEST_F(PauseTest, GoToScreenShowsOnePageAndHidesTheOthersOrAllOutOfRange) {
    ThreePages(false);
    pause->OnShow();
    calls.clear();
    pause->GoToScreen(1);
    // Pages are handled in list order, and P2 is told to hide although it was never shown.
    EXPECT_EQ(calls, (std::vector<std::string>{"hide P0", "show P1", "hide P2"}));
    calls.clear();
    pause->GoToScreen(5);
    // An index past the end is kept as it is and not clamped to the last page; it just matches
    // none of the three.
    EXPECT_EQ(pause->currentScreen, 5);
    EXPECT_FALSE(Active("P0") || Active("P1") || Active("P2"));
    calls.clear();
    // With index 5 there is no current page, so the step, the option and the hiding have nobody to
    // be passed to.
    pause->DoFixedUpdate();
    pause->SelectOption(1, 1);
    pause->OnHide();
    EXPECT_TRUE(calls.empty());
}

TEST_F(PauseTest, WithoutPagesNothingIsShownAndTheStepDoesNothing) {
    pause->OnShow();
    pause->DoFixedUpdate();
    pause->SelectOption(0, 1);
    // Neither pages nor a dialog are set, so closing the dialog has to manage without both.
    pause->HideBackToMenuConfirmationDialog();
    EXPECT_TRUE(calls.empty());
}

TEST_F(PauseTest, TheDialogKeepsGroupedPagesVisibleButInactiveAndIsTheOnlyOneStepped) {
    ThreePages(true);
    pause->OnShow();
    // The dialog is hidden before the pages are handled, so opening the pause screen never starts
    // with the question on top.
    EXPECT_EQ(calls, (std::vector<std::string>{"hide Dialog", "show P0", "hide P1", "hide P2"}));
    pause->GoToScreen(1);
    pause->ShowBackToMenuConfirmationDialog();
    EXPECT_TRUE(pause->confirmationDialogVisible);
    // P1 has a group, so it stays active and merely stops being interactable. P0 is inactive
    // because GoToScreen(1) hid it earlier.
    EXPECT_TRUE(Active("P1"));
    EXPECT_FALSE(pause->screens[1]->gameObject().GetComponent<platform::CanvasGroup>()->interactable);
    EXPECT_FALSE(Active("P0"));
    EXPECT_TRUE(Active("Dialog"));
    calls.clear();
    pause->DoFixedUpdate();
    pause->SelectOption(1, 1);
    // The two calls part ways while the dialog is open: the step goes to the dialog alone, but an
    // option still reaches the current page.
    EXPECT_EQ(calls, (std::vector<std::string>{"step Dialog", "P1 option 1"}));
    calls.clear();
    // The dialog's cancel: the current page comes back with OnShow, the others stay hidden.
    pause->HideBackToMenuConfirmationDialog();
    EXPECT_EQ(calls, (std::vector<std::string>{"hide Dialog", "show P1"}));
    EXPECT_TRUE(pause->screens[1]->gameObject().GetComponent<platform::CanvasGroup>()->interactable);
    EXPECT_FALSE(Active("P0"));
    calls.clear();
    pause->DoFixedUpdate();
    EXPECT_EQ(calls, (std::vector<std::string>{"step P1"}));
}

TEST_F(PauseTest, TheDialogsCancelWithThePageOutOfRangeShowsNoPage) {
    ThreePages(true);
    pause->OnShow();
    pause->GoToScreen(7);
    pause->ShowBackToMenuConfirmationDialog();
    calls.clear();
    pause->HideBackToMenuConfirmationDialog();
    // The index is still 7, so after the dialog closes there is no page to bring back and no
    // "show" entry follows.
    EXPECT_EQ(calls, (std::vector<std::string>{"hide Dialog"}));
}

class WithAds : public ScreenTest {
public:
    void SetUp() override {
        ScreenTest::SetUp();
        ads = World::CreateGameObject("Ads")->AddComponent<AdsController>();
        h.loop().Frame();
        // Long enough that a switch has begun but not finished when a test looks straight after
        // the call. Running 20 frames then completes it.
        h.config->gameGUI->screenFadeDuration = 0.2f;
    }
    int AdRequests() const { return ads->fullAdsCounter; }
    // The event system is off during a switch, so this tells whether one has started.
    bool EventsOn() { return ManagerState::eventSystem()->enabled(); }
    Handle<AdsController> ads;
};

TEST_F(WithAds, PauseGoToMainMenuRequestsAnAdThenResumesThenStartsTheMainMenu) {
    auto pause = World::CreateGameObject("Pause")->AddComponent<DefaultPauseScreen>();
    // Pauses before the listener is added, so the list holds nothing but what GoToMainMenu
    // announces.
    Vorn::PauseGame(true);
    std::vector<std::string> seen;
    // Notes the ad count and the event system's state at the moment of the event. One request with
    // events still on proves that the ad came before the resume and the switch after it.
    auto listener = Vorn::GamePausedHandler([&](bool paused) {
        seen.push_back(std::string(paused ? "paused" : "resumed") + " after " + std::to_string(AdRequests()) +
                       " ad request, events " + (EventsOn() ? "on" : "off"));
    });
    Vorn::OnGamePaused().Add(listener);
    pause->GoToMainMenu();
    // The listener refers to a local variable of this test, so it must not stay registered after
    // the test ends.
    Vorn::OnGamePaused().Remove(listener);
    EXPECT_EQ(seen, (std::vector<std::string>{"resumed after 1 ad request, events on"}));
    EXPECT_FALSE(EventsOn()) << "the main menu's switch has begun";
    EXPECT_FALSE(Vorn::isPaused());
}

TEST_F(WithAds, ResumeWhileNotPausedStillRestoresTheSpeedAndAnnouncesIt) {
    auto pause = World::CreateGameObject("Pause")->AddComponent<DefaultPauseScreen>();
    std::vector<bool> seen;
    auto listener = Vorn::GamePausedHandler([&](bool paused) { seen.push_back(paused); });
    Vorn::OnGamePaused().Add(listener);
    // The game is not paused, only slowed down, so a resume that returned early would leave 0.5 in
    // place.
    platform::Time::SetTimeScale(0.5f);
    pause->ResumeGame();
    Vorn::OnGamePaused().Remove(listener);
    EXPECT_EQ(seen, std::vector<bool>{false});
    EXPECT_EQ(platform::Time::timeScale(), h.config->gameSpeed);
}

// The after-battle screen.

class AfterBattleTest : public WithAds {
public:
    void SetUp() override {
        WithAds::SetUp();
        auto& gui = *h.config->gameGUI;
        gui.loadingBattleScreen = ScreenTemplate<VornScreen>("Loading");
        gui.characterSelectionScreen = ScreenTemplate<VornScreen>("Characters");
        gui.stageSelectionScreen = ScreenTemplate<VornScreen>("Stages");
        gui.mainMenuScreen = ScreenTemplate<VornScreen>("Main menu");
    }
    Handle<DefaultVersusModeAfterBattleScreen> Make() {
        return World::CreateGameObject("After battle")->AddComponent<DefaultVersusModeAfterBattleScreen>();
    }
    std::string Current() {
        auto current = Vorn::currentScreen();
        return current ? current->gameObject().name : std::string("none");
    }
};

TEST_F(AfterBattleTest, EachOptionLeadsToItsScreenAndTheFirstChoiceWins) {
    struct Case {
        std::vector<int> options;
        std::string next;
    };
    // Options 0 to 3 each have a target. In {3, 1} the 3 decides and the 1 is ignored; in {7, 2}
    // the 7 is no option, so it doesn't count as the choice and the 2 still leads to the stages.
    for (const Case& c : {Case{{0}, "Loading"}, Case{{1}, "Characters"}, Case{{2}, "Stages"}, Case{{3}, "Main menu"},
                          Case{{3, 1}, "Main menu"}, Case{{7, 2}, "Stages"}}) {
        SCOPED_TRACE(c.next);
        // Each case needs a fresh screen, since one that has accepted a choice ignores later ones.
        auto after = Make();
        ManagerState::currentScreen() = after;
        for (int option : c.options) after->SelectOption(option, 1);
        h.loop().Frames(20);
        EXPECT_EQ(Current(), c.next);
    }
    auto after = Make();
    ManagerState::currentScreen() = after;
    after->SelectOption(7, 1);
    h.loop().Frames(20);
    EXPECT_EQ(Current(), "After battle");
}

TEST_F(AfterBattleTest, MakingTheScreenPaysTwoHundredCoins) {
    auto store = platform::SettingsStore::Current();
    // Without a stored balance the first screen gives 200. The second adds to it, 200 + 200 = 400,
    // so the payment is not a fixed value written each time. Neither screen is shown: creating it
    // is enough.
    store->DeleteKey("coins");
    Make();
    EXPECT_EQ(store->GetInt("coins", -1), 200);
    Make();
    EXPECT_EQ(store->GetInt("coins", -1), 400);
}

TEST_F(AfterBattleTest, RepeatAndCancelRequestAnAdThenSwitchAtOnce) {
    auto after = Make();
    after->RepeatBattle();
    EXPECT_EQ(AdRequests(), 1);
    // Checked before any frame runs, so the switch has to start within RepeatBattle itself and not
    // wait for the ad.
    EXPECT_FALSE(EventsOn());
    h.loop().Frames(20);
    EXPECT_EQ(Current(), "Loading");

    auto again = Make();
    ManagerState::currentScreen() = again;
    again->cancelSound = Clip("cancel");
    input[0] = {0, 0, false, false, false, true};
    again->DoFixedUpdate();
    // Lets go of cancel, so the frames below do not read the same press again.
    input[0] = {};
    EXPECT_EQ(AdRequests(), 2);
    h.loop().Frames(20);
    EXPECT_EQ(Current(), "Main menu");
}

TEST_F(AfterBattleTest, NothingIsHighlightedOnShow) {
    auto after = Make();
    screen = {};
    auto button = World::CreateGameObject("Again", Handle<GameObject>(&after->gameObject()));
    button->AddComponent<platform::RectTransform>();
    button->AddComponent<Button>();
    Events().SetSelectedGameObject({});
    // The screen has a button that could be highlighted and the selection was just emptied, so a
    // null result means OnShow picked nothing.
    after->OnShow();
    EXPECT_EQ(SelectedObject(), nullptr);
}

}  // namespace
}  // namespace vorn::testing
