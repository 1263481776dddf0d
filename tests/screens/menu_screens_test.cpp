/*
 * Checks what the main menu, versus and credits screens do when their handlers are called or
 * player one presses cancel. Most tests make a screen, call a handler or run one DoFixedUpdate,
 * and then compare the current screen, the ad requests and the sounds played. NetworkButtons
 * builds a menu with real buttons to see which are enabled and where the highlight lands. The quit
 * flag, the add-on flag and the platform setting are static state, so tables set or reset them for
 * each row before relying on them.
 */
#include <functional>

#include "MenuFixture.h"
#include "platform/app/Application.h"
#include "support/ManagerState.h"

namespace vorn::testing {
namespace {

using platform::Application;

class MenuScreens : public MenuTest {};

TEST_F(MenuScreens, EachHandlerCountsItsAdRequestThenStartsItsScreen) {
    struct Case {
        const char* handler;
        // The fixture is passed in as a parameter. The lambdas take it as auto&, so Make needs the
        // word template in front to be parsed as a member template.
        std::function<void(MenuScreens&)> call;
        int ads;
        const char* then;
    };
    const Case cases[] = {
        {"GoToStoryModeScreen", [](auto& t) { t.template Make<DefaultMainMenuScreen>()->GoToStoryModeScreen(); }, 1,
         "CharacterSelection"},
        {"GoToVersusModeScreen", [](auto& t) { t.template Make<DefaultMainMenuScreen>()->GoToVersusModeScreen(); }, 1,
         "VersusMode"},
        {"GoToTrainingModeScreen",
         [](auto& t) { t.template Make<DefaultMainMenuScreen>()->GoToTrainingModeScreen(); }, 1, "CharacterSelection"},
        // Without the network add-on both lobbies fall back to the main menu.
        {"GoToNetworkPlayScreen", [](auto& t) { t.template Make<DefaultMainMenuScreen>()->GoToNetworkPlayScreen(); },
         1, "MainMenu"},
        {"GoToBluetoothPlayScreen",
         [](auto& t) { t.template Make<DefaultMainMenuScreen>()->GoToBluetoothPlayScreen(); }, 1, "MainMenu"},
        {"GoToOptionsScreen", [](auto& t) { t.template Make<DefaultMainMenuScreen>()->GoToOptionsScreen(); }, 1,
         "Options"},
        {"GoToCreditsScreen", [](auto& t) { t.template Make<DefaultMainMenuScreen>()->GoToCreditsScreen(); }, 1,
         "Credits"},
        {"Quit", [](auto& t) { t.template Make<DefaultMainMenuScreen>()->Quit(); }, 0, "none"},
        {"SelectPlayerVersusPlayer",
         [](auto& t) { t.template Make<DefaultVersusModeScreen>()->SelectPlayerVersusPlayer(); }, 0,
         "CharacterSelection"},
        {"SelectPlayerVersusCpu", [](auto& t) { t.template Make<DefaultVersusModeScreen>()->SelectPlayerVersusCpu(); },
         1, "CharacterSelection"},
        {"SelectCpuVersusCpu", [](auto& t) { t.template Make<DefaultVersusModeScreen>()->SelectCpuVersusCpu(); }, 1,
         "CharacterSelection"},
        {"VersusModeScreen.GoToMainMenu", [](auto& t) { t.template Make<DefaultVersusModeScreen>()->GoToMainMenu(); },
         1, "MainMenu"},
        {"CreditsScreen.GoToMainMenuScreen",
         [](auto& t) { t.template Make<DefaultCreditsScreen>()->GoToMainMenuScreen(); }, 0, "MainMenu"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.handler);
        const int before = AdRequests();
        c.call(*this);
        EXPECT_EQ(AdRequests() - before, c.ads);
        // "none" marks the Quit row, which names no screen to compare.
        if (std::string(c.then) != "none") {
            EXPECT_EQ(Current(), c.then);
        }
        // Checked for every row, so a handler that quits by mistake fails as well as a Quit that
        // does not.
        EXPECT_EQ(Vorn::quitRequested(), std::string(c.handler) == "Quit");
        // The flag would stay set after the Quit row and fail the rows that follow it.
        ManagerState::quitRequested() = false;
    }
}

TEST_F(MenuScreens, TheVersusChoicesSetWhoIsComputerControlled) {
    struct Case {
        // The member pointers are taken from VersusModeScreen and applied to a
        // DefaultVersusModeScreen, so the choices are reached through the base type.
        void (VersusModeScreen::*choice)();
        bool cpu1, cpu2;
    } cases[] = {{&VersusModeScreen::SelectPlayerVersusPlayer, false, false},
                 {&VersusModeScreen::SelectPlayerVersusCpu, false, true},
                 {&VersusModeScreen::SelectCpuVersusCpu, true, true}};
    for (const Case& c : cases) {
        (Make<DefaultVersusModeScreen>().Get()->*c.choice)();
        EXPECT_EQ(Vorn::gameMode(), GameMode::VersusMode);
        EXPECT_EQ(Vorn::GetCPU(1), c.cpu1);
        EXPECT_EQ(Vorn::GetCPU(2), c.cpu2);
    }
}

TEST_F(MenuScreens, CancelOnVersusAsksForAnAdAndGoesBackToTheMainMenu) {
    auto versus = Make<DefaultVersusModeScreen>();
    versus->cancelSound = Clip("cancel");
    // Only the last field, cancel, is set; both axes are at rest.
    input[0] = {0, 0, false, false, false, true};
    versus->DoFixedUpdate();
    EXPECT_EQ(AdRequests(), 1);
    EXPECT_EQ(Current(), "MainMenu");
    EXPECT_EQ(Played(), std::vector<std::string>{"cancel"});
}

TEST_F(MenuScreens, CancelOnCreditsGoesBackWithoutAnAdOrASound) {
    // No cancelSound is assigned here, unlike in the versus test, so the empty sound list
    // describes a credits screen without a clip.
    auto credits = Make<DefaultCreditsScreen>();
    input[0] = {0, 0, false, false, false, true};
    credits->DoFixedUpdate();
    EXPECT_EQ(AdRequests(), 0);
    EXPECT_EQ(Current(), "MainMenu");
    EXPECT_TRUE(Played().empty());
}

TEST_F(MenuScreens, CancelOnTheMainMenuOnlyPlaysItsSound) {
    auto menu = Make<DefaultMainMenuScreen>();
    menu->cancelSound = Clip("cancel");
    // Comparing the handle from before the step also catches a fresh copy of the same screen,
    // which a comparison by name would miss.
    const auto shown = Vorn::currentScreen();
    input[0] = {0, 0, false, false, false, true};
    menu->DoFixedUpdate();
    EXPECT_EQ(AdRequests(), 0);
    EXPECT_EQ(Vorn::currentScreen(), shown);
    EXPECT_EQ(Played(), std::vector<std::string>{"cancel"});
}

// Network above Bluetooth above Story, in one column.
class NetworkButtons : public MenuScreens {
public:
    // Called from the tests and not from a SetUp, so that a test can choose the add-on and the
    // platform first and build a new menu for each row. Story is not handed to the menu, so it
    // stays an ordinary control that OnShow leaves enabled.
    void Build() {
        menu = Make<DefaultMainMenuScreen>();
        auto under = Handle<GameObject>(&menu->gameObject());
        network = Control<Button>("Network", 0, 100, under);
        bluetooth = Control<Button>("Bluetooth", 0, 50, under);
        story = Control<Button>("Story", 0, 0, under);
        menu->buttonNetwork = network;
        menu->buttonBluetooth = bluetooth;
    }
    Handle<DefaultMainMenuScreen> menu;
    Handle<Button> network, bluetooth, story;
};

TEST_F(NetworkButtons, WithoutTheAddonBothAreOffAndTheHighlightSkipsThem) {
    Build();
    menu->OnShow();
    EXPECT_FALSE(network->interactable());
    EXPECT_FALSE(bluetooth->interactable());
    EXPECT_TRUE(IsSelected(story));
    // Both buttons above Story are off, so the push up finds nothing and the highlight stays.
    input[0] = Up();
    menu->DoFixedUpdate();
    EXPECT_TRUE(IsSelected(story));
}

TEST_F(NetworkButtons, OnTheDesktopWithTheAddonOnlyTheNetworkButtonIsOn) {
    struct Case {
        bool addon, mobile, network, bluetooth;
    } cases[] = {{true, false, true, false}, {true, true, true, true}, {false, true, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "addon " << c.addon << ", mobile " << c.mobile);
        // The flags are set before OnShow, which is where the two buttons are switched on or off.
        ManagerState::isNetworkAddonInstalled() = c.addon;
        Application::SetMobilePlatform(c.mobile);
        Build();
        menu->OnShow();
        EXPECT_EQ(network->interactable(), c.network);
        EXPECT_EQ(bluetooth->interactable(), c.bluetooth);
        // The highest available button gets the highlight: Network at 100 when the add-on is
        // there, otherwise Story at 0. Bluetooth is never first, since Network is on in the row
        // where it is on.
        EXPECT_TRUE(IsSelected(c.network ? network : story));
        // The old menu is removed and a frame run, so that its buttons do not compete with those
        // of the next row.
        World::Destroy(Handle<GameObject>(&menu->gameObject()));
        h.loop().Frame();
    }
}

TEST_F(MenuScreens, TheRatingLinkGoesToTheOpenerAsItStands) {
    platform::RecordingUrlOpener opener;
    Application::SetUrlOpener(opener.Opener());
    // The blank, the quotes and the semicolon would change if the link were escaped or cut on its
    // way to the opener.
    const std::string link = "market://details?id=org.vorn.game&referrer=a b;'c'";
    Make<DefaultMainMenuScreen>()->OpenRatingLink(link);
    EXPECT_EQ(opener.opened, std::vector<std::string>{link});
    EXPECT_EQ(AdRequests(), 0);
}

}  // namespace
}  // namespace vorn::testing
