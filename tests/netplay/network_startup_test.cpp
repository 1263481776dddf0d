// The network add-on in the running game: what start-up builds from the game's registration list, the frame
// loop's pump, flush and stop check, and the manager hearing the legacy transport.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Harness.h"
#include "data/GameDataDigest.h"
#include "game/GameTypes.h"
#include "netplay/LegacyNetworkMultiplayerAPI.h"
#include "netplay/LocalPlayerController.h"
#include "netplay/RemotePlayerController.h"
#include "platform/log/Log.h"
#include "platform/network/LoopbackPeerNetwork.h"
#include "platform/network/NetworkView.h"
#include "platform/network/ScriptedPeerNetwork.h"
#include "platform/resources/Resources.h"
#include "platform/types/TypeRegistry.h"
#include "support/ManagerState.h"

namespace vorn {
namespace {

using platform::PeerType;
using testing::Harness;

// Holds what both network fixtures need. Starting the harness is left to the derived SetUp,
// because the peer network has to be made current before start-up builds the transport on it.
class NetworkAddonTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterGameTypes();
        // Set before the start because start-up reads them: 60 fps gives the send rate of 1/60,
        // and the name becomes the network's game identifier.
        h.config->fps = 60;
        h.config->gameName = "Harbour";
        h.config->debugOptions->connectionLog = true;
    }
    LegacyNetworkMultiplayerAPI* api() {
        return dynamic_cast<LegacyNetworkMultiplayerAPI*>(ManagerState::networkAPI().Get());
    }

    Harness h;
    platform::CapturedLog log;
};

class WithScriptedNetwork : public NetworkAddonTest {
protected:
    // The order matters: settings, then the current network, then Start. The first test checks
    // that the transport uses this very object.
    void SetUp() override {
        NetworkAddonTest::SetUp();
        platform::PeerNetwork::SetCurrent(network);
        h.Start();
    }
    std::shared_ptr<platform::ScriptedPeerNetwork> network = std::make_shared<platform::ScriptedPeerNetwork>();
};

TEST_F(WithScriptedNetwork, StartUpBuildsTheWholeAddOnFromTheRegistrationList) {
    ManagerState s;
    ASSERT_TRUE(s.isNetworkAddonInstalled());
    ASSERT_NE(api(), nullptr);
    EXPECT_EQ(&api()->network(), network.get());
    EXPECT_EQ(network->gameIdentifier, "Harbour");
    // The networking presents the game data of the content the game started from.
    ASSERT_TRUE(network->gameData);
    // gameData is a callable, so it is tested for being set before it is called here.
    EXPECT_EQ(network->gameData(), GameDataIdentity(platform::Resources::Root()));
    EXPECT_FLOAT_EQ(network->sendRate(), 1.0f / 60);
    EXPECT_TRUE(platform::HandleCast<LocalPlayerController>(s.localPlayerController()));
    EXPECT_TRUE(platform::HandleCast<RemotePlayerController>(s.remotePlayerController()));
    // The registry is searched by name, so the class, its base and its operation have to be
    // registered under exactly these strings.
    const auto* local = platform::TypeRegistry::SearchClass("LocalPlayerController");
    ASSERT_NE(local, nullptr);
    EXPECT_TRUE(local->HasOperation("RequestOptionSelection"));
    EXPECT_TRUE(local->IsA("NetworkController"));

    auto view = s.managerObject()->GetComponent<platform::NetworkView>();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->stateSynchronization, platform::StateSynchronization::Off);
    EXPECT_EQ(view->observed, platform::Handle<platform::Component>(s.remotePlayerController()));
}

TEST_F(WithScriptedNetwork, EachFramePumpsAndFlushesTheNetworkAndRunsTheStopCheck) {
    int stopped = 0;
    api()->OnServerStopped.Add([&] { ++stopped; });
    // Start-up may already have pumped, so the frame is measured against this value. flushes has
    // to equal pumps over the whole run, one flush for each pump.
    const int pumps = network->pumps;
    network->type = PeerType::Server;
    h.loop().Frame();
    EXPECT_EQ(network->pumps, pumps + 1);
    EXPECT_EQ(network->flushes, network->pumps);
    EXPECT_EQ(stopped, 0);
    // The earlier frame saw a running server, so the next one notices the change and raises the
    // event. The two frames after that find nothing new, hence a count of 1 and not 3.
    network->type = PeerType::Disconnected;
    h.loop().Frames(3);
    EXPECT_EQ(stopped, 1);
}

TEST_F(WithScriptedNetwork, AJoinThatFailsLaterReachesTheManager) {
    Vorn::JoinGame("127.0.0.1");
    EXPECT_EQ(network->journal.back(), "Connect 127.0.0.1 " + std::to_string(h.config->networkOptions->port));
    // So far the connection attempt has only been recorded; the failure arrives through this
    // notification, after JoinGame has returned.
    network->notifications().failedToConnect(platform::PeerError::ConnectionFailed);
    EXPECT_TRUE(log.Contains("Could not connect to server: ConnectionFailed"));
}

// The manager hosts on a loopback networking; the test plays the other device on a second one.
class WithLoopbackPeer : public NetworkAddonTest {
protected:
    void SetUp() override {
        NetworkAddonTest::SetUp();
        platform::PeerNetwork::SetCurrent(managerSide);
        h.Start();
        device.SetGameIdentifier("Harbour");
        // The notifications are filled by position: the second entry is connected, the third is
        // disconnected, and the others stay empty.
        device.SetNotifications({{}, [this] { deviceLines.push_back("connected"); },
                                 [this](platform::PeerDisconnection r) {
                                     deviceLines.push_back(r == platform::PeerDisconnection::Disconnected
                                                               ? "disconnected (Disconnected)"
                                                               : "disconnected (LostConnection)");
                                 },
                                 {}, {}, {}});
    }
    // The device has no game loop of its own, so each round runs one manager frame and then pumps
    // the device by hand.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            h.loop().Frame();
            device.Pump();
        }
    }
    // Sets the baseline for both tests: one connected line and no closed connection, so that later
    // changes come from the stop itself. It returns void because the ASSERT macros need that.
    void Join() {
        Vorn::HostGame();
        Frames(2);
        ASSERT_EQ(device.Connect("127.0.0.1", h.config->networkOptions->port), platform::PeerError::NoError);
        Frames(3);
        ASSERT_EQ(deviceLines, (std::vector<std::string>{"connected"}));
        ASSERT_TRUE(Vorn::isConnected());
        ASSERT_FALSE(ManagerState::networkConnectionClosed());
    }

    // Both networks are built on this hub, so it has to be declared above them: members are
    // initialised in order of declaration.
    std::shared_ptr<platform::LoopbackHub> hub = std::make_shared<platform::LoopbackHub>();
    std::shared_ptr<platform::LoopbackPeerNetwork> managerSide = std::make_shared<platform::LoopbackPeerNetwork>(hub);
    platform::LoopbackPeerNetwork device{hub};
    std::vector<std::string> deviceLines;
};

TEST_F(WithLoopbackPeer, AHostThatStopsItsServerHearsItAndSoDoesThePeer) {
    Join();
    // As on a desync: the host stops its server with its listeners still in place.
    api()->StopServer();
    Frames(2);
    EXPECT_TRUE(ManagerState::networkConnectionClosed());
    EXPECT_EQ(deviceLines, (std::vector<std::string>{"connected", "disconnected (Disconnected)"}));
}

// The device hears the same ending as when the server is stopped directly; only the manager's own
// flag differs, because here the program closes the connection through EnsureNetworkDisconnection.
TEST_F(WithLoopbackPeer, AClosingTheProgramAsksForShowsNothingLocally) {
    Join();
    Vorn::EnsureNetworkDisconnection();
    Frames(2);
    EXPECT_FALSE(ManagerState::networkConnectionClosed());
    EXPECT_EQ(deviceLines, (std::vector<std::string>{"connected", "disconnected (Disconnected)"}));
}

}  // namespace
}  // namespace vorn
