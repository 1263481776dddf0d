// The manager with the Bluetooth add-on: which transport start-up builds on which platform, and hosting and joining
// through it over a scripted package and networking.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Harness.h"
#include "game/GameTypes.h"
#include "netplay/BluetoothMultiplayerAPI.h"
#include "netplay/LegacyNetworkMultiplayerAPI.h"
#include "netplay/LocalPlayerController.h"
#include "netplay/RemotePlayerController.h"
#include "platform/bluetooth/RuntimePlatform.h"
#include "platform/bluetooth/ScriptedBluetoothPackage.h"
#include "platform/log/Log.h"
#include "platform/network/ScriptedPeerNetwork.h"
#include "platform/types/TypeRegistry.h"
#include "support/ManagerState.h"

namespace vorn {
namespace {

using platform::BluetoothDevice;
using testing::Harness;
using Lines = std::vector<std::string>;

// The tests set no prefab for this screen, so the manager logs this line where it would have shown
// it. Finding the text in the log therefore means that the game went to the Connection Lost
// screen.
constexpr const char* kConnectionLost =
    "Connection Lost Screen not found! Make sure you have set the prefab correctly in the Global Editor";

// SetUp prepares the types, the configuration and the two scripted services but does not start the
// game. A test calls StartOn for that, then plays the part of the device and the networking by
// raising their events.
class BluetoothAddonTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Start-up finds the transports by their registered names, so registration has to come
        // before Start.
        RegisterGameTypes();
        h.config->fps = 60;
        h.config->gameName = "Harbour";
        h.config->debugOptions->connectionLog = true;
        // Without a fade a change of screen has no fade time to wait for, so a few frames are
        // enough to see its result.
        h.config->gameGUI->screenFadeDuration = 0;
        h.config->networkOptions->port = 7777;
        // Both fakes have to be current before the game starts, since start-up already initialises
        // the transport with them.
        platform::PeerNetwork::SetCurrent(network);
        platform::BluetoothPackage::SetCurrent(package);
    }
    void TearDown() override {
        // The platform and the package are global and would otherwise carry over into the next
        // test.
        platform::ResetCurrentPlatform();
        platform::BluetoothPackage::SetCurrent(nullptr);
    }
    void StartOn(int platformValue) {
        // The platform is read while the transports are built, so it must be set before Start.
        // Changing it later would not swap the transport.
        platform::SetCurrentPlatform(platformValue);
        h.Start();
        h.loop().Frame();
    }
    BluetoothMultiplayerAPI* bluetooth() {
        // Null when the slot holds another kind of transport, which is how the tests tell the two
        // apart.
        return dynamic_cast<BluetoothMultiplayerAPI*>(ManagerState::bluetoothAPI().Get());
    }

    Harness h;
    platform::CapturedLog log;
    // Shared pointers, because the global slot holds the fake as well as the test. A test may put
    // a new one here, but must then make it current again.
    std::shared_ptr<platform::ScriptedPeerNetwork> network = std::make_shared<platform::ScriptedPeerNetwork>();
    std::shared_ptr<platform::ScriptedBluetoothPackage> package = std::make_shared<platform::ScriptedBluetoothPackage>();
};

TEST_F(BluetoothAddonTest, OnlyAndroidGetsTheBluetoothTransport) {
    const std::pair<int, bool> cases[] = {{platform::RuntimePlatform::Android, true},
                                          {platform::RuntimePlatform::LinuxPlayer, false},
                                          {8, false}};
    for (const auto& [value, expected] : cases) {
        SCOPED_TRACE(value);
        // A started engine keeps its transports, so each platform gets a new start, with the types
        // and the networking set again. The package from SetUp stays current, which is why its
        // list of requests is emptied instead.
        GameLoop::ResetEngine();
        RegisterGameTypes();
        platform::PeerNetwork::SetCurrent(network);
        package->requests.clear();
        StartOn(value);
        ASSERT_TRUE(ManagerState::bluetoothAPI());
        EXPECT_EQ(bluetooth() != nullptr, expected);
        if (!expected) {
            EXPECT_TRUE(dynamic_cast<NullMultiplayerAPI*>(ManagerState::bluetoothAPI().Get()));
        }
        // The game name becomes the identifier on either transport, the null one included.
        EXPECT_EQ(ManagerState::bluetoothAPI()->uuid(), "Harbour");
        // Away from Android the package gets no request at all, not even Initialize.
        EXPECT_EQ(package->requests, expected ? Lines{"Initialize Harbour"} : Lines{});
        // Until a Bluetooth game is asked for, the legacy transport is the one in use.
        EXPECT_EQ(Vorn::multiplayerAPI(), ManagerState::networkAPI().Get());
        EXPECT_FALSE(ManagerState::bluetoothAPI()->enabled());
    }
}

TEST_F(BluetoothAddonTest, WithoutTheAddOnAndroidGetsTheNullTransport) {
    // The network add-on without its Bluetooth part.
    GameLoop::ResetEngine();
    platform::PeerNetwork::SetCurrent(network);
    using platform::TypeRegistry;
    // The types are entered by hand to leave out the Bluetooth transport. RegisterGameTypes would
    // bring it in, and the platform alone would then decide.
    TypeRegistry::Register<LegacyNetworkMultiplayerAPI>("LegacyNetworkMultiplayerAPI");
    TypeRegistry::Register<NetworkController>("NetworkController");
    TypeRegistry::Register<LocalPlayerController>("LocalPlayerController", "NetworkController");
    TypeRegistry::Register<RemotePlayerController>("RemotePlayerController", "NetworkController");
    StartOn(platform::RuntimePlatform::Android);
    // Android by itself is not enough: when the type is not registered, start-up falls back to the
    // null transport, so the slot is still filled.
    EXPECT_TRUE(dynamic_cast<NullMultiplayerAPI*>(ManagerState::bluetoothAPI().Get()));
}

TEST_F(BluetoothAddonTest, HostingGoesThroughTheBluetoothTransport) {
    StartOn(platform::RuntimePlatform::Android);
    Vorn::HostBluetoothGame();
    // Asking for a Bluetooth game is what switches the transport in use. Before this call it was
    // the legacy one.
    EXPECT_EQ(Vorn::multiplayerAPI(), bluetooth());
    // All three requests are made before the host call returns. The port comes from the network
    // options set in SetUp.
    EXPECT_EQ(package->requests, (Lines{"Initialize Harbour", "RequestDiscoverability 120", "StartServer 7777"}));
    package->mode = platform::BluetoothMode::Server;
    package->ListeningStarted.Raise();
    // The legacy server starts only once the package reports that it listens. It admits one other
    // player, and "direct" is how the scripted networking notes that NAT is off.
    EXPECT_EQ(network->journal.back(), "InitializeServer 1 7777 direct");
    network->notifications().serverInitialized();
    EXPECT_TRUE(log.Contains("Server initialized and ready"));
    // The scripted peer count is raised before the notification, so the networking already agrees
    // when the manager hears of the player.
    network->connections = 1;
    network->notifications().playerConnected({"127.0.0.1", 50000, 1});
    EXPECT_TRUE(log.Contains("Player connected from 127.0.0.1:50000"));
    EXPECT_TRUE(Vorn::isConnected());
    // The hosting device plays as player 1, the joining one as player 2.
    EXPECT_EQ(Vorn::GetLocalPlayer(), 1);
}

TEST_F(BluetoothAddonTest, JoiningPicksTheHostThenConnectsOverTheLink) {
    StartOn(platform::RuntimePlatform::Android);
    Vorn::JoinBluetoothGame();
    EXPECT_EQ(package->requests.back(), "ShowDeviceList false");
    package->DevicePicked.Raise(std::optional<BluetoothDevice>(BluetoothDevice{"/tmp/host.link"}));
    // The address of the picked device goes back to the package unchanged, with the configured
    // port.
    EXPECT_EQ(package->requests.back(), "Connect /tmp/host.link 7777");
    package->mode = platform::BluetoothMode::Client;
    package->ConnectedToServer.Raise(BluetoothDevice{"/tmp/host.link"});
    // Once the link is up, the legacy client connects to this same device, where the package's
    // relay stands in for the host.
    EXPECT_EQ(network->journal.back(), "Connect 127.0.0.1 7777");
    network->connections = 1;
    network->notifications().connectedToServer();
    EXPECT_TRUE(log.Contains("Connected to server"));
    EXPECT_EQ(Vorn::GetLocalPlayer(), 2);
}

// Refusing Bluetooth while hosting leaves the lobby for the back action; while joining there is nothing to wait
// for, and so are an empty pick and a failed link.
TEST_F(BluetoothAddonTest, WhatEndsOnTheConnectionLostScreen) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas below cannot capture anything. That is why each
        // gets its package as an argument.
        void (*act)(platform::ScriptedBluetoothPackage&);
        bool connectionLost;
    };
    const Case cases[] = {
        {"host, Bluetooth refused",
         [](platform::ScriptedBluetoothPackage& p) {
             // With the adapter off, the host call only asks for it to be enabled, and the event
             // then plays the user's refusal.
             p.adapterEnabled = false;
             Vorn::HostBluetoothGame();
             p.AdapterEnableFailed.Raise();
         },
         false},
        {"join, Bluetooth refused",
         [](platform::ScriptedBluetoothPackage& p) {
             p.adapterEnabled = false;
             Vorn::JoinBluetoothGame();
             p.AdapterEnableFailed.Raise();
         },
         true},
        {"join, no device picked",
         [](platform::ScriptedBluetoothPackage& p) {
             Vorn::JoinBluetoothGame();
             // An empty optional is what the package raises when the device list was closed
             // without a choice.
             p.DevicePicked.Raise(std::optional<BluetoothDevice>());
         },
         true},
        {"join, link failed",
         [](platform::ScriptedBluetoothPackage& p) {
             Vorn::JoinBluetoothGame();
             p.DevicePicked.Raise(std::optional<BluetoothDevice>(BluetoothDevice{"AA:BB"}));
             // The link fails after a device was picked, so this reaches the screen through a
             // connection error, not through the discovery.
             p.ConnectionToServerFailed.Raise(BluetoothDevice{"AA:BB"});
         },
         true},
        {"host, legacy server refused",
         [](platform::ScriptedBluetoothPackage& p) {
             Vorn::HostBluetoothGame();
             // Listening itself succeeds here. The failure comes one step later, when the legacy
             // server is started.
             p.mode = platform::BluetoothMode::Server;
             p.ListeningStarted.Raise();
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameLoop::ResetEngine();
        RegisterGameTypes();
        package = std::make_shared<platform::ScriptedBluetoothPackage>();
        // New fakes for each case, so no handler or request from the case before can take part.
        network = std::make_shared<platform::ScriptedPeerNetwork>();
        // Set for all the cases, but it matters to the last one alone, as no other gets as far as
        // starting a legacy server.
        network->serverResult = platform::PeerError::CreateSocketOrThreadFailure;
        platform::PeerNetwork::SetCurrent(network);
        platform::BluetoothPackage::SetCurrent(package);
        StartOn(platform::RuntimePlatform::Android);
        // Start-up has logged its own lines by now. Clearing them leaves only what the case
        // causes.
        log.Clear();
        c.act(*package);
        // The events were raised outside the loop, so a few frames follow to let the manager act
        // on them.
        h.loop().Frames(3);
        EXPECT_EQ(log.Contains(kConnectionLost), c.connectionLost);
    }
}

}  // namespace
}  // namespace vorn
