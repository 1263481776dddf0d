// The Bluetooth transport over a scripted package and a scripted networking.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "data/Exceptions.h"
#include "netplay/BluetoothMultiplayerAPI.h"
#include "netplay/TransportEvents.h"
#include "platform/bluetooth/ScriptedBluetoothPackage.h"
#include "platform/network/ScriptedPeerNetwork.h"
#include "platform/object/GameObject.h"
#include "platform/object/World.h"

namespace vorn {
namespace {

using platform::BluetoothDevice;
using platform::PeerDisconnection;
using platform::PeerType;
using platform::World;
using Lines = std::vector<std::string>;

// The transport is driven directly, without the manager. Tests call its methods, raise the
// package's events or the networking's notifications by hand, and compare the journal of calls
// going out with the list of events coming back.
class BluetoothTransportTest : public ::testing::Test {
protected:
    void SetUp() override {
        World::Reset();
        // The fakes are made current before the component is created, so it works with them from
        // the start.
        platform::PeerNetwork::SetCurrent(network);
        platform::BluetoothPackage::SetCurrent(package);
        // Package requests and networking calls in one journal, to see their order.
        package->journal = &network->journal;
        api = World::CreateGameObject("Vorn")->AddComponent<BluetoothMultiplayerAPI>();
        api->Initialize(std::string("Vorn"));
        // Initialize has already left an entry in the journal. Clearing it lets a test compare the
        // journal with its own calls alone.
        network->journal.clear();
        events.Attach(*api);
    }
    void TearDown() override {
        // This ends the transport while the members are still alive. Its event handlers point into
        // the events member, which is destroyed only later.
        World::Reset();
        platform::PeerNetwork::SetCurrent(nullptr);
        platform::BluetoothPackage::SetCurrent(nullptr);
    }
    Lines& journal() { return network->journal; }

    std::shared_ptr<platform::ScriptedPeerNetwork> network = std::make_shared<platform::ScriptedPeerNetwork>();
    std::shared_ptr<platform::ScriptedBluetoothPackage> package = std::make_shared<platform::ScriptedBluetoothPackage>();
    platform::Handle<BluetoothMultiplayerAPI> api;
    // Attached after Initialize, so events from the set-up would not be listed.
    testing::Events events;
};

TEST_F(BluetoothTransportTest, InitializeRunsTheInterfaceFirstThenThePackage) {
    EXPECT_TRUE(package->initialized);
    EXPECT_EQ(network->gameIdentifier, "Vorn");

    // The missing identifier is rejected before the package hears anything, as the empty journal
    // shows.
    EXPECT_THROW(api->Initialize(std::nullopt), ArgumentNullException);
    EXPECT_TRUE(journal().empty());

    package->initializeResult = false;
    // The package's answer becomes the result, yet the new identifier is kept although the package
    // failed.
    EXPECT_FALSE(api->Initialize(std::string("Other")));
    EXPECT_EQ(journal(), (Lines{"Initialize Other"}));
    EXPECT_EQ(api->uuid(), "Other");
}

TEST_F(BluetoothTransportTest, HostingWithTheAdapterOnListensBeforeTheCallReturns) {
    // 70000 does not fit in 16 bits: 70000 - 65536 = 4464, which is the port the package gets. The
    // legacy server later gets 70000 itself, so the transport has to keep the full value while it
    // waits.
    api->StartServer(1, 70000, true);
    // The package gets the low 16 bits of the port; the legacy networking is closed before listening.
    EXPECT_EQ(journal(), (Lines{"RequestDiscoverability 120", "Disconnect 200", "StartServer 4464"}));
    // No "server started" yet, since the legacy server has not been asked to start.
    EXPECT_TRUE(events.lines.empty());

    journal().clear();
    package->ListeningStarted.Raise();
    // The full port, the limit passed in, and NAT off whatever was asked.
    EXPECT_EQ(journal(), (Lines{"InitializeServer 1 70000 direct"}));

    journal().clear();
    package->ListeningStarted.Raise();
    // The waiting record is used up by the first event, so a repeated one does not start a second
    // server.
    EXPECT_TRUE(journal().empty());
}

TEST_F(BluetoothTransportTest, ALegacyServerThatRefusesThePortIsReported) {
    network->serverResult = platform::PeerError::CreateSocketOrThreadFailure;
    api->StartServer(1, 70000, true);
    package->ListeningStarted.Raise();
    // The networking refuses within the call itself, and no notification follows. The transport
    // has to turn the returned error into the event.
    EXPECT_EQ(events.lines, (Lines{"initialization error 1"}));
}

TEST_F(BluetoothTransportTest, ListeningThatStopsBeforeItStartedStopsThePackage) {
    api->StartServer(1, 7777, true);
    // Leaves out the requests made by hosting, so what remains is the reaction to the event.
    journal().clear();
    package->ListeningStopped.Raise();
    EXPECT_EQ(journal(), (Lines{"Stop"}));
    // The caller hears the same event as for any failed start, and the package is stopped so that
    // it does not stay half started.
    EXPECT_EQ(events.lines, (Lines{"initialization error 15"}));
}

TEST_F(BluetoothTransportTest, WithTheAdapterOffOnlyEnablingIsRequested) {
    struct Case {
        const char* name;
        void (*request)(BluetoothMultiplayerAPI&);
        const char* failure;
        // Hosting and joining share the wait for the adapter but go on differently, and this entry
        // shows that the right one of the two was resumed.
        const char* firstRequestOnceEnabled;
    };
    const Case cases[] = {
        {"host", [](BluetoothMultiplayerAPI& a) { a.StartServer(1, 7777, true); }, "initialization error 15",
         "RequestDiscoverability 120"},
        {"join", [](BluetoothMultiplayerAPI& a) { a.FindLanGames(); }, "discovery error 15", "Disconnect 200"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        package->adapterEnabled = false;
        journal().clear();
        events.lines.clear();
        c.request(*api);
        // Neither a listening nor a device request may go out while the adapter is off.
        EXPECT_EQ(journal(), (Lines{"RequestEnableAdapter"}));

        package->AdapterEnableFailed.Raise();
        EXPECT_EQ(events.lines, (Lines{c.failure}));
        // The record fired: a late answer starts nothing.
        package->AdapterEnabled.Raise();
        EXPECT_EQ(journal(), (Lines{"RequestEnableAdapter"}));

        // A second request after the failure has to work like the first. The script still says
        // that the adapter is off, so the transport goes on because of the event and does not ask
        // for the state again.
        c.request(*api);
        journal().clear();
        package->AdapterEnabled.Raise();
        ASSERT_FALSE(journal().empty());
        EXPECT_EQ(journal().front(), c.firstRequestOnceEnabled);
        // Still the one failure from the first round: the successful answer adds none.
        EXPECT_EQ(events.lines, (Lines{c.failure}));
    }
}

TEST_F(BluetoothTransportTest, APickedDeviceIsTheOnlyAddressAndNoneIsAnEmptyList) {
    api->FindLanGames();
    // The old legacy connection is closed before the device list is shown.
    EXPECT_EQ(journal(), (Lines{"Disconnect 200", "ShowDeviceList false"}));
    package->DevicePicked.Raise(std::optional<BluetoothDevice>(BluetoothDevice{"AA:BB"}));
    // The first pick used up its record, so a new search is needed before the next pick counts.
    api->FindLanGames();
    package->DevicePicked.Raise(std::optional<BluetoothDevice>());
    package->DevicePicked.Raise(std::optional<BluetoothDevice>(BluetoothDevice{"CC:DD"}));
    // The third pick, CC:DD, is missing because the empty one before it had already ended the
    // second search.
    EXPECT_EQ(events.lines, (Lines{"discovered [AA:BB]", "discovered []"}));
}

TEST_F(BluetoothTransportTest, ALinkUpConnectsTheLegacyNetworkingToLoopback) {
    api->Connect("AA:BB", 70000);
    // As with hosting, the package gets 70000 - 65536 = 4464, while the legacy client below gets
    // the full 70000.
    EXPECT_EQ(journal(), (Lines{"Connect AA:BB 4464"}));
    package->ConnectedToServer.Raise(BluetoothDevice{"AA:BB"});
    EXPECT_EQ(journal().back(), "Connect 127.0.0.1 70000");
    // A link that is up is not yet a connection. Success is raised only when the legacy networking
    // reports it.
    EXPECT_TRUE(events.lines.empty());

    api->Connect("AA:BB", 5000);
    package->ConnectionToServerFailed.Raise(BluetoothDevice{"AA:BB"});
    package->ConnectedToServer.Raise(BluetoothDevice{"AA:BB"});
    EXPECT_EQ(events.lines, (Lines{"connection error 15"}));
    // The last entry is still the request to the package, so the late success after the failure
    // did not reach the legacy networking.
    EXPECT_EQ(journal().back(), "Connect AA:BB 5000");
}

TEST_F(BluetoothTransportTest, ALegacyConnectRefusedAtOnceStopsThePackageAndIsReported) {
    network->connectResult = platform::PeerError::AlreadyConnectedToAnotherServer;
    api->Connect("AA:BB", 5000);
    package->ConnectedToServer.Raise(BluetoothDevice{"AA:BB"});
    // The link is of no use without the legacy connection, so it is closed again and not left open
    // behind the error.
    EXPECT_EQ(journal().back(), "Stop");
    EXPECT_EQ(events.lines, (Lines{"connection error 3"}));
}

TEST_F(BluetoothTransportTest, TheConnectionStateIsThePackagesMode) {
    // None and Client have states of their own, while a mode without a name, such as 7, counts as
    // Server.
    const std::pair<int, ConnectionState> cases[] = {{platform::BluetoothMode::None, ConnectionState::Disconnected},
                                                     {platform::BluetoothMode::Server, ConnectionState::Server},
                                                     {platform::BluetoothMode::Client, ConnectionState::Client},
                                                     {7, ConnectionState::Server}};
    for (const auto& [mode, state] : cases) {
        package->mode = mode;
        // Whatever the legacy networking says.
        network->type = PeerType::Client;
        // The networking says Client throughout, so three of the four cases would fail if its type
        // were read instead.
        EXPECT_EQ(api->GetConnectionState(), state) << mode;
    }
}

TEST_F(BluetoothTransportTest, StoppingBeforeThePackageWasInitialisedFails) {
    auto fresh = std::make_shared<platform::ScriptedBluetoothPackage>();
    // The new package is current but not initialised. The transport made after this uses it, while
    // the one from SetUp stays with its own.
    platform::BluetoothPackage::SetCurrent(fresh);
    auto other = World::CreateGameObject("Other")->AddComponent<BluetoothMultiplayerAPI>();
    EXPECT_FALSE(other->StopServer());
    EXPECT_FALSE(other->Disconnect());
    EXPECT_TRUE(api->StopServer());
    // Both failed calls did reach the new package, which refused them. The successful StopServer
    // is absent because it went to the other package.
    EXPECT_EQ(fresh->requests, (Lines{"Stop", "Stop"}));
}

TEST_F(BluetoothTransportTest, LegacyNotificationsRaiseTheirEvents) {
    // Each case fires one notification and lists what must go out to the package and the
    // networking, and what must be raised. An empty journal means the link is left alone.
    struct Case {
        const char* name;
        void (*notify)(const platform::PeerNotifications&);
        Lines journal;
        Lines events;
    };
    const Case cases[] = {
        {"server initialised", [](const platform::PeerNotifications& n) { n.serverInitialized(); }, {},
         {"server started"}},
        {"connected", [](const platform::PeerNotifications& n) { n.connectedToServer(); }, {}, {"connection success"}},
        {"failed to connect", [](const platform::PeerNotifications& n) { n.failedToConnect(15); }, {"Stop"},
         {"connection error 15"}},
        {"lost", [](const platform::PeerNotifications& n) { n.disconnectedFromServer(PeerDisconnection::LostConnection); },
         {"Stop"}, {"disconnection LostConnection"}},
        {"player connected", [](const platform::PeerNotifications& n) { n.playerConnected({"127.0.0.1", 4000, 2}); },
         {}, {"player connected 2"}},
        // The peer's leftovers go first, and the link stays for the next player.
        {"player disconnected",
         [](const platform::PeerNotifications& n) { n.playerDisconnected({"127.0.0.1", 4000, 2}); },
         {"RemoveCalls 2", "DestroyPlayerObjects 2"}, {"player disconnected 2"}},
    };
    // The mode is set back to Client in every round, because a Stop in the round before may have
    // changed it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal().clear();
        events.lines.clear();
        package->mode = platform::BluetoothMode::Client;
        // The notifications are fetched anew from the networking, so the handler tested is the one
        // the transport installed.
        c.notify(network->notifications());
        EXPECT_EQ(journal(), c.journal);
        EXPECT_EQ(events.lines, c.events);
    }
    // After the relayed connection dropped the package is stopped, so the state is Disconnected.
    network->notifications().disconnectedFromServer(PeerDisconnection::Disconnected);
    // The state is read from the mode, so stopping the package is what makes a lost legacy
    // connection show as Disconnected.
    EXPECT_EQ(api->GetConnectionState(), ConnectionState::Disconnected);
}

TEST_F(BluetoothTransportTest, ItsOwnCloseBeforeListeningIsNoLostLink) {
    // A running legacy server gives StartServer something to close, and closing it produces a
    // notification the transport caused itself.
    network->type = PeerType::Server;
    api->StartServer(1, 7777, true);
    package->mode = platform::BluetoothMode::Server;
    journal().clear();
    network->notifications().disconnectedFromServer(PeerDisconnection::Disconnected);
    // Were this first notification taken for a lost link, the package would be stopped just as it
    // begins to listen.
    EXPECT_TRUE(journal().empty());
    EXPECT_TRUE(events.lines.empty());
    // One notification is forgiven per close. The second is a real end and has to be reported.
    network->notifications().disconnectedFromServer(PeerDisconnection::Disconnected);
    EXPECT_EQ(events.lines, (Lines{"disconnection Disconnected"}));
}

TEST_F(BluetoothTransportTest, ANewRequestReplacesAWaitingRecord) {
    package->adapterEnabled = false;
    api->StartServer(1, 7777, true);
    // The second request takes the place of the first. If both waited, the one answer from the
    // adapter would start listening twice.
    api->StartServer(1, 7777, true);
    package->AdapterEnabled.Raise();
    package->ListeningStarted.Raise();
    package->ListeningStarted.Raise();
    // Counting is used because the journal also holds entries that do not matter here.
    const auto count = [&](const std::string& line) { return std::count(journal().begin(), journal().end(), line); };
    EXPECT_EQ(count("StartServer 7777"), 1);
    // ListeningStarted was raised twice as well, so this also shows that the record is spent after
    // one use.
    EXPECT_EQ(count("InitializeServer 1 7777 direct"), 1);

    api->Connect("AA:BB", 5000);
    api->Connect("AA:BB", 5000);
    package->ConnectedToServer.Raise(BluetoothDevice{"AA:BB"});
    // Two connects sent two requests to the package, but one link must lead to one legacy
    // connection.
    EXPECT_EQ(count("Connect 127.0.0.1 5000"), 1);

    // A stop ends what waits for the link: a late answer starts nothing.
    api->StartServer(1, 7777, true);
    api->StopServer();
    package->ListeningStarted.Raise();
    // The one counted here comes from the first hosting above. A second would mean that the
    // stopped request had gone on.
    EXPECT_EQ(count("InitializeServer 1 7777 direct"), 1);
}

TEST_F(BluetoothTransportTest, MessagesTravelAsTheCallBluetooth) {
    // The networking must have a type other than Disconnected for there to be a peer to send to.
    network->type = PeerType::Client;
    const std::vector<std::uint8_t> bytes{1, 2, 3};
    EXPECT_TRUE(api->SendBytes(bytes));
    ASSERT_EQ(network->delivered.size(), 1u);
    EXPECT_EQ(network->delivered[0].first, "Bluetooth");
    EXPECT_EQ(network->delivered[0].second, bytes);

    EXPECT_TRUE(network->Deliver("Bluetooth", bytes, {0.5, {"127.0.0.1", 4000, 1}}));
    // The call name separates the two transports: a message sent under the legacy name finds no
    // receiver here, and no event is raised for it.
    EXPECT_FALSE(network->Deliver("Legacy", bytes, {}));
    // The 3 is the size in bytes and the 1 the id of the sender.
    EXPECT_EQ(events.lines, (Lines{"message 3 from 1"}));
}

TEST_F(BluetoothTransportTest, ThePerFrameCheckRunsThePackageAndRaisesStoppedOnce) {
    network->type = PeerType::Server;
    // This first check remembers that a server is running. "Server stopped" comes from comparing
    // the next type with it, so without this call there would be no change to see.
    api->CheckPeerType();
    network->type = PeerType::Disconnected;
    api->CheckPeerType();
    api->CheckPeerType();
    // The package is updated in all three checks, also after the server is gone. Its events come
    // from its updates, so skipping them would hold back answers still due.
    EXPECT_EQ(package->updates, 3);
    EXPECT_EQ(events.lines, (Lines{"server stopped"}));
}

TEST_F(BluetoothTransportTest, WhileEnabledItHearsTheNetworkingAndGivesItBackAfter) {
    bool heardByEarlier = false;
    // Start from the disabled state, so that the handlers set next belong to someone else and the
    // transport has something to take over.
    api->SetEnabled(false);
    // Only the first of the six handlers, the one for a started server, is filled, and it is the
    // only one this test calls.
    network->SetNotifications({[&] { heardByEarlier = true; }, {}, {}, {}, {}, {}});
    api->SetEnabled(true);
    network->notifications().serverInitialized();
    // Enabling replaces the earlier handlers and does not add to them, so one notification is not
    // heard twice.
    EXPECT_FALSE(heardByEarlier);
    EXPECT_EQ(events.lines, (Lines{"server started"}));
    api->SetEnabled(false);
    network->notifications().serverInitialized();
    // Disabling puts back the set found when it was enabled. Without that, the earlier listener
    // would stay deaf for good.
    EXPECT_TRUE(heardByEarlier);
    EXPECT_EQ(events.lines, (Lines{"server started"}));
}

}  // namespace
}  // namespace vorn
