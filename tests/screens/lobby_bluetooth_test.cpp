// The Bluetooth lobby on a phone with the Bluetooth add-on (the Android platform value) over a scripted Bluetooth
// package and peer networking: reached from the main menu, hosting and joining through the Bluetooth transport,
// and what a refused adapter leads to.
#include <memory>
#include <string>
#include <vector>

#include "MenuFixture.h"
#include "game/GameTypes.h"
#include "netplay/BluetoothMultiplayerAPI.h"
#include "platform/app/Application.h"
#include "platform/bluetooth/RuntimePlatform.h"
#include "platform/bluetooth/ScriptedBluetoothPackage.h"
#include "platform/network/ScriptedPeerNetwork.h"

namespace vorn::testing {
namespace {

using platform::Application;

// Sets up its own harness and puts process-wide values in place: the platform, the mobile flag and
// the Bluetooth package. TearDown puts these back so that later tests do not run as if on a phone.
class BluetoothLobby : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterGameTypes();
        h.config->fps = 60;
        h.config->networkOptions->port = 7777;
        GameGUI& gui = *h.config->gameGUI;
        // Without a fade a screen change is complete when the call returns, which lets
        // EnterTheLobby check the current screen at once.
        gui.screenFadeDuration = 0;
        gui.mainMenuScreen = BuiltScreen("MainMenu", [](Handle<GameObject> root) {
            auto menu = root->AddComponent<DefaultMainMenuScreen>();
            menu->buttonNetwork = World::CreateGameObject("Network", root)->AddComponent<Button>();
            menu->buttonBluetooth = World::CreateGameObject("Bluetooth", root)->AddComponent<Button>();
        });
        gui.bluetoothGameScreen = MarkerScreen<DefaultBluetoothGameScreen>("BluetoothGame");
        gui.connectionLostScreen = MarkerScreen<ConnectionLostScreen>("ConnectionLost");
        // The scripted network, package and platform are installed before h.Start, so whatever the
        // start looks up is already the scripted one.
        platform::PeerNetwork::SetCurrent(network);
        platform::BluetoothPackage::SetCurrent(package);
        platform::SetCurrentPlatform(platform::RuntimePlatform::Android);
        Application::SetMobilePlatform(true);
        h.Start();
        h.loop().Frame();
    }
    void TearDown() override {
        Application::SetMobilePlatform(false);
        platform::ResetCurrentPlatform();
        platform::BluetoothPackage::SetCurrent(nullptr);
    }
    // A screen that is being destroyed counts as none, so a test cannot pass on one that is on its
    // way out.
    static std::string Current() {
        auto current = Vorn::currentScreen();
        return current && !current->destroying() ? current->gameObject().name : std::string("none");
    }
    // Uses EXPECT because gtest's fatal assertions need a function returning void. It can
    // therefore return an empty handle, and callers check it with ASSERT_TRUE.
    Handle<DefaultBluetoothGameScreen> EnterTheLobby() {
        Vorn::StartMainMenuScreen();
        auto menu = platform::HandleCast<DefaultMainMenuScreen>(Vorn::currentScreen());
        EXPECT_TRUE(menu && menu->buttonBluetooth->interactable());
        if (menu) menu->GoToBluetoothPlayScreen();
        EXPECT_EQ(Current(), "BluetoothGame");
        return platform::HandleCast<DefaultBluetoothGameScreen>(Vorn::currentScreen());
    }

    Harness h;
    // The fixture keeps its own pointers to the scripted objects so that tests can read the
    // recorded requests and raise events.
    std::shared_ptr<platform::ScriptedPeerNetwork> network = std::make_shared<platform::ScriptedPeerNetwork>();
    std::shared_ptr<platform::ScriptedBluetoothPackage> package =
        std::make_shared<platform::ScriptedBluetoothPackage>();
};

TEST_F(BluetoothLobby, HostAndJoinGoThroughTheBluetoothTransport) {
    auto lobby = EnterTheLobby();
    ASSERT_TRUE(lobby);
    lobby->HostGame();
    // The cast gives null for any other transport, so this shows that hosting switched to
    // Bluetooth. The 7777 in the request is the port set in SetUp.
    EXPECT_TRUE(dynamic_cast<BluetoothMultiplayerAPI*>(Vorn::multiplayerAPI()));
    EXPECT_EQ(package->requests.back(), "StartServer 7777");
    // Ends the hosted session first, so that joining starts from a disconnected state in the same
    // lobby.
    Vorn::EnsureNetworkDisconnection();
    lobby->JoinGame();
    // Joining begins with a request for the device list; no connection exists yet, so the lobby
    // stays on screen.
    EXPECT_EQ(package->requests.back(), "ShowDeviceList false");
    EXPECT_EQ(Current(), "BluetoothGame");
}

// A refused adapter leaves the hosting player in the lobby, to leave by the back action; a joining one has nothing
// to wait for.
TEST_F(BluetoothLobby, ARefusedAdapterEndsAJoinButLeavesAHostInTheLobby) {
    // Hosting comes first and leaves the lobby up; the second round then enters again through the
    // main menu. The trace names the round in a failure message.
    for (bool joining : {false, true}) {
        SCOPED_TRACE(joining ? "join" : "host");
        auto lobby = EnterTheLobby();
        ASSERT_TRUE(lobby);
        package->adapterEnabled = false;
        if (joining)
            lobby->JoinGame();
        else
            lobby->HostGame();
        package->AdapterEnableFailed.Raise();
        // A few frames give the refusal time to lead to a change of screen, and in the hosting
        // round they show that none follows.
        h.loop().Frames(3);
        EXPECT_EQ(Current(), joining ? "ConnectionLost" : "BluetoothGame");
        package->adapterEnabled = true;
    }
}

}  // namespace
}  // namespace vorn::testing
