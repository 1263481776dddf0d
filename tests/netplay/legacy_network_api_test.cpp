// The legacy-networking transport over a scripted networking, and two of them over the in-process loopback.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "netplay/LegacyNetworkMultiplayerAPI.h"
#include "netplay/TransportEvents.h"
#include "platform/network/LoopbackPeerNetwork.h"
#include "platform/network/ScriptedPeerNetwork.h"
#include "platform/object/GameObject.h"
#include "platform/object/World.h"

namespace vorn {
namespace {

using platform::PeerAddress;
using platform::PeerDisconnection;
using platform::PeerType;
using platform::ScriptedPeerNetwork;
using platform::World;

using testing::Events;

class LegacyTransportTest : public ::testing::Test {
protected:
    void SetUp() override {
        World::Reset();
        // The networking has to be current before the transport is created and initialized,
        // because the transport hooks itself up to the one it finds then.
        platform::PeerNetwork::SetCurrent(network);
        api = World::CreateGameObject("Vorn")->AddComponent<LegacyNetworkMultiplayerAPI>();
        api->Initialize(std::string("Vorn"));
        events.Attach(*api);
    }
    void TearDown() override {
        World::Reset();
        platform::PeerNetwork::SetCurrent(nullptr);
    }

    std::shared_ptr<ScriptedPeerNetwork> network = std::make_shared<ScriptedPeerNetwork>();
    platform::Handle<LegacyNetworkMultiplayerAPI> api;
    Events events;
};

TEST_F(LegacyTransportTest, ImmediateFailuresAreRaisedInsideTheCall) {
    network->serverResult = 10;
    api->StartServer(1, 7777, true);
    // The lines are read straight after the call, with no frame or notification in between: a
    // caller must have its handlers attached before it calls.
    EXPECT_EQ(events.lines, (std::vector<std::string>{"initialization error 10"}));
    // The true given to StartServer arrives as "nat" in the journal. The failed start was still
    // handed to the networking with its port and player limit.
    EXPECT_EQ(network->journal.back(), "InitializeServer 1 7777 nat");

    events.lines.clear();
    network->connectResult = platform::PeerError::ConnectionFailed;
    api->Connect("192.0.2.1", 7777);
    EXPECT_EQ(events.lines, (std::vector<std::string>{"connection error 15"}));

    events.lines.clear();
    api->FindLanGames();
    EXPECT_EQ(events.lines, (std::vector<std::string>{"discovery error 15"}));
}

TEST_F(LegacyTransportTest, EachNotificationRaisesItsEvent) {
    // The last field is the player number, which the event lines below repeat as 2.
    const PeerAddress peer{"127.0.0.1", 5000, 2};
    const auto& n = network->notifications();
    struct Case {
        std::function<void()> notify;
        std::string raised;
    };
    const Case cases[] = {
        {[&] { n.serverInitialized(); }, "server started"},
        {[&] { n.connectedToServer(); }, "connection success"},
        {[&] { n.disconnectedFromServer(PeerDisconnection::Disconnected); }, "disconnection Disconnected"},
        {[&] { n.disconnectedFromServer(PeerDisconnection::LostConnection); }, "disconnection LostConnection"},
        {[&] { n.playerConnected(peer); }, "player connected 2"},
        {[&] { n.playerDisconnected(peer); }, "player disconnected 2"},
        // A connection that fails after it was accepted is a connection error, as an immediate one is.
        {[&] { n.failedToConnect(platform::PeerError::ConnectionFailed); }, "connection error 15"},
    };
    // Each callback is invoked by hand, as the networking would do it. The recorded lines must
    // match exactly, so a notification that raised a second event would fail as well.
    for (const auto& c : cases) {
        events.lines.clear();
        c.notify();
        EXPECT_EQ(events.lines, (std::vector<std::string>{c.raised}));
    }
    const std::vector<std::uint8_t> bytes{1, 2, 3, 4};
    events.lines.clear();
    EXPECT_TRUE(network->Deliver("Legacy", bytes, {0, peer}));
    EXPECT_EQ(events.lines, (std::vector<std::string>{"message 4 from 2"}));
}

TEST_F(LegacyTransportTest, APlayerLeavingClearsWhatItLeftBeforeTheEvent) {
    std::vector<std::string> journalAtEvent;
    // The handler copies the journal at the moment of the event. Clean-up that ran after the event
    // would be missing from the copy, even though the journal held it in the end.
    api->OnPlayerDisconnectedFromServer.Add([&](const NetworkPeer&) { journalAtEvent = network->journal; });
    network->notifications().playerDisconnected({"127.0.0.1", 5000, 2});
    EXPECT_EQ(journalAtEvent, (std::vector<std::string>{"RemoveCalls 2", "DestroyPlayerObjects 2"}));
}

TEST_F(LegacyTransportTest, TheStopCheckFiresOnceAfterEachDrop) {
    // Frame 1 starts out disconnected and must not count as a drop. Connecting in frame 2 is
    // enough to make frame 3 one, frame 4 stays silent because nothing changed, and the server of
    // frame 5 is lost in frame 6.
    const PeerType frames[] = {PeerType::Disconnected, PeerType::Connecting,   PeerType::Disconnected,
                               PeerType::Disconnected, PeerType::Server,       PeerType::Disconnected};
    std::vector<int> stoppedIn;
    api->OnServerStopped.Add([&] { stoppedIn.push_back(0); });
    for (int frame = 1; frame <= 6; ++frame) {
        network->type = frames[frame - 1];
        const auto before = stoppedIn.size();
        api->CheckPeerType();
        // The handler can't know the frame, so it stores 0 and the loop writes the number over it.
        // Two events in one frame would leave a 0 behind and fail the comparison.
        if (stoppedIn.size() > before) stoppedIn.back() = frame;
    }
    EXPECT_EQ(stoppedIn, (std::vector<int>{3, 6}));
}

TEST_F(LegacyTransportTest, PeerTypesMapToConnectionStatesAndBothClosesAreOne) {
    // Connecting reads as Disconnected, so code that asks for the state can't tell a pending
    // connection from none.
    const std::pair<PeerType, ConnectionState> table[] = {
        {PeerType::Disconnected, ConnectionState::Disconnected},
        {PeerType::Connecting, ConnectionState::Disconnected},
        {PeerType::Client, ConnectionState::Client},
        {PeerType::Server, ConnectionState::Server},
    };
    for (const auto& [type, state] : table) {
        network->type = type;
        EXPECT_EQ(api->GetConnectionState(), state) << static_cast<int>(type);
    }
    network->type = PeerType::Client;
    EXPECT_TRUE(api->StopServer());
    network->type = PeerType::Server;
    EXPECT_TRUE(api->Disconnect());
    // Closing takes the same path for a client and a server, and the networking gets the same
    // argument both times.
    EXPECT_EQ(network->journal, (std::vector<std::string>{"Disconnect 200", "Disconnect 200"}));
}

TEST_F(LegacyTransportTest, ASendWhileDisconnectedSucceedsAndDeliversNothing) {
    // A true result therefore doesn't mean that the bytes went out: callers that care have to
    // check the connection state.
    EXPECT_TRUE(api->SendBytes({1, 2, 3}));
    EXPECT_TRUE(network->delivered.empty());
    network->type = PeerType::Client;
    EXPECT_TRUE(api->SendBytes({1, 2, 3}));
    ASSERT_EQ(network->delivered.size(), 1u);
    EXPECT_EQ(network->delivered[0].first, "Legacy");
}

TEST_F(LegacyTransportTest, TheGameIdentifierAndSendRateReachTheNetworking) {
    // The identifier was handed over by Initialize in SetUp.
    EXPECT_EQ(network->gameIdentifier, "Vorn");
    api->SetSendRate(1.0f / 60);
    EXPECT_FLOAT_EQ(network->sendRate(), 1.0f / 60);
    network->connections = 1;
    network->ping = 16;
    EXPECT_EQ(api->Connections(), 1);
    EXPECT_EQ(api->GetLastPing(), 16);
}

TEST_F(LegacyTransportTest, ADestroyedTransportHearsNothingMore) {
    auto& n = network->notifications();
    World::Destroy(api);
    World::EndOfFrame();
    // The callbacks themselves must be empty after the destruction, since one left set would call
    // into a transport that no longer exists. The reference was taken earlier and still shows the
    // current state.
    EXPECT_FALSE(n.serverInitialized);
    EXPECT_FALSE(network->Deliver("Legacy", std::vector<std::uint8_t>{1}, {}));
}

// Two transports, each on its own loopback networking: a close asked for on either side is heard on both.
class LegacyTransportPairTest : public ::testing::Test {
protected:
    void SetUp() override {
        World::Reset();
        auto object = World::CreateGameObject("Devices");
        for (auto* side : {&host, &client}) {
            side->network = std::make_shared<platform::LoopbackPeerNetwork>(hub);
            // Each transport ties itself to the networking that is current when it is set up, so
            // the current one is switched before each side is built. Both sides share one hub,
            // which connects them.
            platform::PeerNetwork::SetCurrent(side->network);
            side->api = object->AddComponent<LegacyNetworkMultiplayerAPI>();
            side->api->Initialize(std::string("Vorn"));
            side->events.Attach(*side->api);
        }
        // From here on no networking is current: the tests work only if each transport has kept
        // its own.
        platform::PeerNetwork::SetCurrent(nullptr);
    }
    void TearDown() override { World::Reset(); }

    // The host pumps first, so what the client's pump sends to it waits for the next round.
    // Several rounds let an exchange that goes back and forth come to its end.
    void Pump(int rounds = 3) {
        for (int i = 0; i < rounds; ++i) {
            host.network->Pump();
            client.network->Pump();
        }
    }
    void Join() {
        host.api->StartServer(1, 5000, true);
        client.api->Connect("127.0.0.1", 5000);
        Pump();
        // Both sides must have seen exactly the handshake. The lines are then cleared, so a test
        // compares only what happens after joining.
        ASSERT_EQ(host.events.lines, (std::vector<std::string>{"server started", "player connected 2"}));
        ASSERT_EQ(client.events.lines, (std::vector<std::string>{"connection success"}));
        host.events.lines.clear();
        client.events.lines.clear();
    }

    struct Side {
        std::shared_ptr<platform::LoopbackPeerNetwork> network;
        platform::Handle<LegacyNetworkMultiplayerAPI> api;
        Events events;
    };
    std::shared_ptr<platform::LoopbackHub> hub = std::make_shared<platform::LoopbackHub>();
    Side host, client;
};

TEST_F(LegacyTransportPairTest, MessagesTravelAsLegacyCalls) {
    Join();
    client.api->SendBytes(std::vector<std::uint8_t>(41, 7));
    Pump();
    EXPECT_EQ(host.events.lines, (std::vector<std::string>{"message 41 from 2"}));
}

TEST_F(LegacyTransportPairTest, AClientDisconnectIsHeardOnBothSides) {
    Join();
    client.api->Disconnect();
    Pump();
    // A close that was asked for is reported as Disconnected, not as LostConnection. The host
    // loses a player but hears no disconnection of its own, as its server goes on.
    EXPECT_EQ(client.events.lines, (std::vector<std::string>{"disconnection Disconnected"}));
    EXPECT_EQ(host.events.lines, (std::vector<std::string>{"player disconnected 2"}));
}

TEST_F(LegacyTransportPairTest, AHostStoppingItsServerIsHeardOnBothSides) {
    Join();
    host.api->StopServer();
    Pump();
    // The host hears one disconnection and no separate event for the player it drops.
    EXPECT_EQ(host.events.lines, (std::vector<std::string>{"disconnection Disconnected"}));
    EXPECT_EQ(client.events.lines, (std::vector<std::string>{"disconnection Disconnected"}));
}

}  // namespace
}  // namespace vorn
