/*
 * Drives the network side of the Vorn API against a FakeTransport that records the requests made
 * to it and raises connection events on demand. The first fixture assembles the manager by hand
 * and checks roles, listeners, hosting, joining, starting and closing; the second starts the
 * engine through a Harness and checks which screen each event leads to. Hooks such as
 * onStartServer let the transport answer inside the request itself, so a callback has run before
 * the test's next line. Results are read from the transport's call list and listener counts, the
 * log, ManagerState and the arguments the controllers recorded.
 */
#include <gtest/gtest.h>

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "Harness.h"
#include "core/Vorn.h"
#include "data/GlobalInfo.h"
#include "input/AbstractInputController.h"
#include "input/VornController.h"
#include "netplay/FakeTransport.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/object/Template.h"
#include "platform/object/World.h"
#include "platform/random/Random.h"
#include "platform/time/Time.h"
#include "screens/Screens.h"
#include "support/ManagerState.h"

namespace vorn {
namespace {

using platform::CapturedLog;
using platform::Handle;
using platform::LogLevel;
using platform::Time;
using platform::World;
using testing::Harness;
using Texts = std::vector<std::string>;

// Stands in for the network add-on's controllers: it records the second argument of every Initialize, which the
// local controller takes as its frame delay and which the one-argument form fills with the default buffer.
class RecordingController : public VornController {
public:
    // Tests compare the whole list, so an extra Initialize fails them just as a wrong value does.
    std::vector<int> initializeArguments;
    bool ready = true;  // false: a remote side whose input never arrives
    bool isReady() const override { return ready; }
    void Initialize(std::span<const Ref<InputReferences>> references, int frameDelay) override {
        // Records the value as received. The base class is given one more: 3 is recorded as 3 and
        // passed on as 4, and -1 is passed on as 0.
        initializeArguments.push_back(frameDelay);
        VornController::Initialize(references, frameDelay + 1);
    }
};

// Never delivers input. Tests need it for its identity, to see which controller a source ends up
// on.
class SilentSource : public AbstractInputController {
public:
    Ref<const InputEvent> ReadInput(const Ref<InputReferences>&) override { return nullptr; }
};

// Builds by hand the part of the manager's state that the network calls read, without a Harness, a
// game loop or any screens.
class NetworkGlue : public ::testing::Test {
protected:
    void SetUp() override {
        // The state, world, clock and random generator are shared by all tests of the program, so
        // they are reset before a test as well as after it.
        Vorn::ResetState();
        World::Reset();
        Time::Reset();
        platform::Random::Reset();
        ManagerState s;
        // Has to come before the first use of config() or options(), which dereference it.
        s.config() = New<GlobalInfo>();
        config().debugOptions->connectionLog = true;
        manager = World::CreateGameObject("Manager");
        s.managerObject() = manager;
        network = manager->AddComponent<FakeTransport>();
        bluetooth = manager->AddComponent<FakeTransport>();
        s.networkAPI() = network;
        s.bluetoothAPI() = bluetooth;
        s.isNetworkAddonInstalled() = true;
        // The plain controllers, used when no network role applies. They get their inputs and
        // player numbers here.
        p1 = manager->AddComponent<VornController>();
        p2 = manager->AddComponent<VornController>();
        p1->Initialize(std::span(p1References));
        p2->Initialize(std::span(p2References));
        p1->SetPlayer(1);
        p2->SetPlayer(2);
        s.p1Controller() = p1;
        s.p2Controller() = p2;
        // These two are given no player number, so a number a test finds on them was set by the
        // code it exercises.
        local = manager->AddComponent<RecordingController>();
        remote = manager->AddComponent<RecordingController>();
        s.localPlayerController() = local;
        s.remotePlayerController() = remote;
    }
    void TearDown() override {
        World::Reset();
        Vorn::ResetState();
        Time::Reset();
        platform::Random::Reset();
    }

    // Looks the configuration up on each call, so it follows a configuration that is replaced. It
    // needs the one SetUp installs.
    GlobalInfo& config() { return *ManagerState::config(); }
    NetworkOptions& options() { return *config().networkOptions; }

    // A transport that starts its server at once.
    static void ServerStarts(FakeTransport& api) {
        // The state is set before the event is raised, because the callbacks run inside that call
        // and ask for the role. The connection count stays as it was, which is enough with the
        // fake network option, where a server counts as connected without a peer.
        api.connectionState = ConnectionState::Server;
        api.RaiseServerStarted();
    }

    // Two records for player 1 and one for player 2: the lists differ in size and content, so
    // handing a controller the wrong player's inputs is noticed.
    const std::vector<Ref<InputReferences>> p1References{New<InputReferences>(), New<InputReferences>()};
    const std::vector<Ref<InputReferences>> p2References{New<InputReferences>()};
    const NetworkPeer peer{"10.0.0.2", 5000, 7};
    Handle<platform::GameObject> manager;
    Handle<FakeTransport> network;
    Handle<FakeTransport> bluetooth;
    Handle<VornController> p1;
    Handle<VornController> p2;
    Handle<RecordingController> local;
    Handle<RecordingController> remote;
};

// --- Transport in use and roles -----------------------------------------------------------------------------------

TEST_F(NetworkGlue, BluetoothModeSelectsAndEnablesExactlyOneTransport) {
    // The third value returns to a mode that was left before, so both directions of the switch are
    // covered as well as the first selection.
    for (bool on : {true, false, true}) {
        Vorn::SetBluetoothMode(on);
        EXPECT_EQ(ManagerState::isBluetoothMode(), on);
        // The cast gives both branches of the conditional operator a common pointer type; the two
        // sides are then compared by address.
        EXPECT_EQ(Vorn::multiplayerAPI(), on ? static_cast<MultiplayerAPI*>(bluetooth.Get()) : network.Get());
        EXPECT_EQ(bluetooth->enabled(), on);
        EXPECT_EQ(network->enabled(), !on);
    }
}

TEST_F(NetworkGlue, ControllersAndPlayerNumbersFollowTheRoleOfTheTransportInUse) {
    // The values index byWho in the loop below, so their order has to match that array.
    enum Who { P1, P2, Local, Remote };
    struct Case {
        const char* name;
        bool addon;
        bool bluetoothMode;
        ConnectionState state;  // of the transport in use; the other one stays disconnected
        int connections;
        bool fakeNetwork;
        bool connected;
        Who player1;
        Who player2;
        int localPlayer;
        int remotePlayer;
    };
    // Two conditions have to meet before the local and remote controllers take over: the add-on is
    // installed, and the transport in use is connected. A server with 0 peers counts as connected
    // only under the fake network option. Where either fails, the plain controllers are used and
    // both player numbers are -1, even if, as in the last two cases, isConnected is true.
    const Case cases[] = {
        {"server", true, false, ConnectionState::Server, 1, false, true, Local, Remote, 1, 2},
        {"client", true, false, ConnectionState::Client, 1, false, true, Remote, Local, 2, 1},
        {"bluetooth server", true, true, ConnectionState::Server, 1, false, true, Local, Remote, 1, 2},
        {"offline", true, false, ConnectionState::Disconnected, 0, false, false, P1, P2, -1, -1},
        {"server without a peer", true, false, ConnectionState::Server, 0, false, false, P1, P2, -1, -1},
        {"fake network, no peer", true, false, ConnectionState::Server, 0, true, true, Local, Remote, 1, 2},
        {"fake network, offline", true, false, ConnectionState::Disconnected, 0, true, false, P1, P2, -1, -1},
        {"no add-on, server", false, false, ConnectionState::Server, 1, false, true, P1, P2, -1, -1},
        {"no add-on, client", false, false, ConnectionState::Client, 1, false, true, P1, P2, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ManagerState s;
        s.isNetworkAddonInstalled() = c.addon;
        Vorn::SetBluetoothMode(c.bluetoothMode);
        FakeTransport& inUse = c.bluetoothMode ? *bluetooth : *network;
        FakeTransport& other = c.bluetoothMode ? *network : *bluetooth;
        inUse.SetConnected(c.state, c.connections);
        // Made to look like a connected server: if it were read by mistake, the offline case would
        // report a connection and player numbers 1 and 2.
        other.SetConnected(ConnectionState::Server, 1);  // must not be consulted
        options().fakeNetwork = c.fakeNetwork;
        const Handle<VornController> byWho[] = {p1, p2, local, remote};

        EXPECT_EQ(Vorn::isConnected(), c.connected);
        EXPECT_EQ(Vorn::GetPlayer1Controller(), byWho[c.player1]);
        EXPECT_EQ(Vorn::GetPlayer2Controller(), byWho[c.player2]);
        EXPECT_EQ(Vorn::GetLocalPlayer(), c.localPlayer);
        EXPECT_EQ(Vorn::GetRemotePlayer(), c.remotePlayer);
        other.SetConnected(ConnectionState::Disconnected, 0);
    }
}

TEST_F(NetworkGlue, AbsentNetworkControllersHaveNoPlayerNumberEvenWhenThePlainOnesAreAbsentToo) {
    ManagerState s;
    // With all four handles empty, an empty local handle equals an empty player 1 handle. Finding
    // the player number by comparing handles alone would then answer 1, so emptiness has to be
    // ruled out first.
    s.localPlayerController() = {};
    s.remotePlayerController() = {};
    s.p1Controller() = {};
    s.p2Controller() = {};
    EXPECT_EQ(Vorn::GetLocalPlayer(), -1);
    EXPECT_EQ(Vorn::GetRemotePlayer(), -1);
}

// --- Listeners ----------------------------------------------------------------------------------------------------

TEST_F(NetworkGlue, AddingTheListenersTwiceSubscribesEachCallbackOnce) {
    CapturedLog log;
    Vorn::AddNetworkEventListeners();
    // Hosting and joining each add the listeners as well, so a repeated call has to leave one
    // handler for each event, not two.
    Vorn::AddNetworkEventListeners();
    EXPECT_EQ(network->OnServerConnectionSuccess.Handlers().size(), 1u);
    EXPECT_EQ(network->OnDisconnection.Handlers().size(), 1u);
    EXPECT_EQ(network->OnServerConnectionError.Handlers().size(), 1u);
    EXPECT_EQ(network->OnPlayerConnectedToServer.Handlers().size(), 1u);
    EXPECT_EQ(network->OnPlayerDisconnectedFromServer.Handlers().size(), 1u);
    EXPECT_EQ(network->OnServerStarted.Handlers().size(), 1u);
    EXPECT_EQ(network->OnServerInitializationError.Handlers().size(), 1u);
    EXPECT_EQ(bluetooth->ConnectionListenerCount(), 0u) << "only the transport in use is listened to";

    // Each event is raised once, so a callback that was subscribed twice would show up below as a
    // count of 2.
    network->RaiseServerStarted();
    network->RaisePlayerConnectedToServer(peer);
    network->RaiseServerConnectionSuccess();
    network->RaisePlayerDisconnectedFromServer(peer);
    network->RaiseDisconnection(DisconnectionReason::LostConnection);
    network->RaiseServerConnectionError(ConnectionError::ConnectionFailed);
    network->RaiseServerInitializationError(ConnectionError::CreateSocketOrThreadFailure);
    EXPECT_EQ(log.Count("Server initialized and ready"), 1u);
    EXPECT_EQ(log.Count("Player connected from 10.0.0.2:5000"), 1u);
    EXPECT_EQ(log.Count("Connected to server"), 1u);
    EXPECT_EQ(log.Count("Clean up after player 10.0.0.2:5000"), 1u);
    EXPECT_EQ(log.Count("Disconnected from server: LostConnection"), 1u);
    EXPECT_EQ(log.Count("Could not connect to server: ConnectionFailed"), 1u);
    EXPECT_EQ(log.Count("Could not initialize server: CreateSocketOrThreadFailure"), 1u);

    Vorn::RemoveNetworkEventListeners();
    EXPECT_EQ(network->ConnectionListenerCount(), 0u);
    // Cleared after the removal, so any line found below comes from a callback that is still
    // subscribed.
    log.Clear();
    network->RaiseServerStarted();
    network->RaiseServerInitializationError(ConnectionError::ConnectionFailed);
    network->RaiseDisconnection(DisconnectionReason::Disconnected);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(NetworkGlue, ConnectionEventsAreLoggedOnlyWithTheConnectionLog) {
    config().debugOptions->connectionLog = false;
    CapturedLog log;
    // The callbacks are called directly, without a transport or a subscription, so the option is
    // the one thing under test.
    Vorn::OnServerInitialized();
    Vorn::OnConnectedToServer();
    Vorn::OnPlayerConnected(peer);
    Vorn::OnFailedToConnect(ConnectionError::ConnectionFailed);
    Vorn::OnDisconnectedFromServer(DisconnectionReason::Disconnected);
    // Restricted to the Info level: a failure may still be logged as an error with the option off,
    // as the test with the server that cannot start shows.
    EXPECT_TRUE(log.Texts(LogLevel::Info).empty());
}

// --- Hosting and joining ------------------------------------------------------------------------------------------

TEST_F(NetworkGlue, WithoutTheNetworkAddOnHostingJoiningAndDisconnectingDoNothing) {
    ManagerState::isNetworkAddonInstalled() = false;
    // The transport looks like a running server, so DisconnectFromGame would have something to
    // stop if it ignored the missing add-on.
    network->connectionState = ConnectionState::Server;
    Vorn::HostGame();
    Vorn::JoinGame("10.0.0.9");
    Vorn::DisconnectFromGame();
    Vorn::HostBluetoothGame();
    Vorn::JoinBluetoothGame();
    EXPECT_TRUE(network->calls.empty());
    EXPECT_TRUE(bluetooth->calls.empty());
    // The counts cannot be negative, so a sum of 0 means that neither transport has a listener.
    EXPECT_EQ(network->ConnectionListenerCount() + bluetooth->ConnectionListenerCount(), 0u);
    // The Bluetooth calls return before they switch the mode, too.
    EXPECT_FALSE(ManagerState::isBluetoothMode());
}

TEST_F(NetworkGlue, HostingAndJoiningUseTheConfiguredPortOnTheirTransport) {
    // Differs from the default 7777 seen in other tests, so a request that ignores the option is
    // caught.
    options().port = 9100;
    Vorn::HostGame();
    Vorn::JoinGame("192.168.1.20");
    EXPECT_EQ(network->calls, (Texts{"StartServer 1 9100 nat", "Connect 192.168.1.20 9100"}));
    // Still one handler, although both HostGame and JoinGame have subscribed by now.
    EXPECT_EQ(network->OnServerStarted.Handlers().size(), 1u);
    Vorn::HostBluetoothGame();
    EXPECT_TRUE(ManagerState::isBluetoothMode());
    // The network transport's requests do not appear here: each transport keeps its own call list.
    EXPECT_EQ(bluetooth->calls, (Texts{"StartServer 1 9100 nat"}));
    EXPECT_EQ(bluetooth->OnServerStarted.Handlers().size(), 1u);
    // An ordinary join leaves Bluetooth mode again, so the request goes to the network transport.
    Vorn::JoinGame("192.168.1.21");
    EXPECT_FALSE(ManagerState::isBluetoothMode());
    EXPECT_EQ(network->calls.back(), "Connect 192.168.1.21 9100");
}

TEST_F(NetworkGlue, FakeNetworkHostStartsAGameAtOnceWithTheConfiguredFrameDelay) {
    struct Case {
        bool automatic;
        int defaultDelay;
        int expected;
    };
    // With the automatic delay the controller receives -1 whatever the default is, here 3. Without
    // it the default is handed over unchanged: 3 gives 3, and 5 gives 5.
    for (const Case c : {Case{true, 3, -1}, Case{false, 3, 3}, Case{false, 5, 5}}) {
        SCOPED_TRACE(::testing::Message() << "automatic " << c.automatic << ", default " << c.defaultDelay);
        options().fakeNetwork = true;
        options().automaticFrameDelay = c.automatic;
        options().defaultFrameDelay = c.defaultDelay;
        // Emptied for each pass, since the check below expects exactly one entry.
        local->initializeArguments.clear();
        // The previous pass left a running server; each pass has to begin from a transport that is
        // not serving.
        network->connectionState = ConnectionState::Disconnected;
        network->onStartServer = ServerStarts;
        CapturedLog log;
        Vorn::HostGame();
        // The server start is answered inside HostGame, and the player's arrival follows without a
        // second device. No frame is stepped between the call and these checks.
        EXPECT_EQ(log.Count("Server initialized and ready"), 1u);
        EXPECT_EQ(log.Count("Player connected from 127.0.0.1:7777"), 1u) << "the host's own handle stands in";
        EXPECT_EQ(local->initializeArguments, std::vector<int>{c.expected});
        EXPECT_EQ(ManagerState::gameMode(), GameMode::NetworkGame);
        EXPECT_TRUE(Vorn::isConnected());
        EXPECT_EQ(Vorn::GetLocalPlayer(), 1);
        EXPECT_TRUE(Time::runInBackground());
    }
}

TEST_F(NetworkGlue, AClientThatConnectsIsPlayerTwo) {
    network->onConnect = [](FakeTransport& api) {
        // The role is in place before the success event, since the callback assigns player numbers
        // from it.
        api.SetConnected(ConnectionState::Client);
        api.RaiseServerConnectionSuccess();
    };
    CapturedLog log;
    Vorn::JoinGame("10.0.0.1");
    EXPECT_EQ(log.Count("Connected to server"), 1u);
    // The joining side is player 2, so its remote controller answers for player 1.
    EXPECT_EQ(local->player(), 2);
    EXPECT_EQ(remote->player(), 1);
    EXPECT_EQ(Vorn::GetPlayer1Controller(), remote);
    EXPECT_EQ(Vorn::GetLocalPlayer(), 2);
}

TEST_F(NetworkGlue, AFailedConnectionRestoresTheBackgroundSettingAndLogsTheError) {
    for (bool configured : {false, true}) {
        config().runInBackground = configured;
        // Starts from the opposite of the configured value: configured false starts at true and
        // has to end at false. The check could otherwise pass without anything being restored.
        Time::SetRunInBackground(!configured);
        network->onConnect = [](FakeTransport& api) { api.RaiseServerConnectionError(ConnectionError::ConnectionBanned); };
        CapturedLog log;
        Vorn::JoinGame("10.0.0.1");
        EXPECT_EQ(log.Count("Could not connect to server: ConnectionBanned"), 1u);
        EXPECT_EQ(Time::runInBackground(), configured);
    }
}

// --- Starting a network game --------------------------------------------------------------------------------------

TEST_F(NetworkGlue, StartingANetworkGameSetsRolesModeAndInputs) {
    auto human = manager->AddComponent<SilentSource>();
    auto cpu = manager->AddComponent<SilentSource>();
    // Set on player 1's plain controller alone. The local controller has to take both sources
    // over, even when it is given player number 2.
    p1->SetHumanController(human);
    p1->SetCPUController(cpu);
    struct Case {
        int localPlayer;
        bool connected;  // SetCPU reaches the controllers by role
        int localNumber;
        int remoteNumber;
    };
    // The number 7 is neither player; it is treated like 2, so the local side becomes player 2 and
    // the remote side player 1.
    for (const Case c : {Case{1, true, 1, 2}, Case{2, false, 2, 1}, Case{7, false, 2, 1}}) {
        SCOPED_TRACE(c.localPlayer);
        ManagerState s;
        // The bool doubles as the connection count: true gives a server with 1 connection, false a
        // disconnected transport with 0.
        network->SetConnected(c.connected ? ConnectionState::Server : ConnectionState::Disconnected, c.connected);
        // All four are marked, because GetCPU looks at the local and remote pair when connected
        // and at the plain pair otherwise.
        for (VornController* controller : std::initializer_list<VornController*>{p1.Get(), p2.Get(), local.Get(), remote.Get()})
            controller->isCPU = true;
        // These flags, the mode and the background setting start at the opposite of what is
        // expected, so each check below proves that the call wrote the value.
        s.synchronizedRandomSeed() = true;
        s.networkConnectionClosed() = true;
        s.gameMode() = GameMode::VersusMode;
        Time::SetRunInBackground(false);
        local->initializeArguments.clear();
        remote->initializeArguments.clear();

        Vorn::StartNetworkGame(0.5f, c.localPlayer, false);

        EXPECT_FALSE(s.synchronizedRandomSeed());
        EXPECT_FALSE(s.networkConnectionClosed());
        EXPECT_TRUE(Time::runInBackground());
        EXPECT_EQ(s.gameMode(), GameMode::NetworkGame);
        EXPECT_FALSE(Vorn::GetCPU(1));
        EXPECT_FALSE(Vorn::GetCPU(2));
        EXPECT_EQ(local->player(), c.localNumber);
        EXPECT_EQ(remote->player(), c.remoteNumber);
        EXPECT_EQ(local->inputReferences(), p1References) << "the local player always uses player 1's inputs";
        // The local side is given the configured delay, whereas the remote side, checked below,
        // goes through the form without a delay.
        EXPECT_EQ(local->initializeArguments, std::vector<int>{options().defaultFrameDelay});
        EXPECT_EQ(local->humanController(), human);
        EXPECT_EQ(local->cpuController(), cpu);
        EXPECT_EQ(remote->inputReferences(), p2References);
        EXPECT_EQ(remote->initializeArguments, std::vector<int>{2}) << "the plain Initialize, default buffer";
    }
}

TEST_F(NetworkGlue, TheSynchronizedSeedReplaysItsSequenceOnTheEngineGenerator) {
    for (int seed : {0, 12345, -7}) {
        // A separate generator with the same seed supplies the reference sequence.
        RandomGenerator expected(seed);
        // Moves the engine's generator to a different seed first, so that it can match the
        // reference only through the call under test.
        platform::Random::Engine().InitState(seed + 1);
        ManagerState::synchronizedRandomSeed() = false;
        Vorn::SetSynchronizedRandomSeed(seed);
        EXPECT_TRUE(ManagerState::synchronizedRandomSeed());
        // Several draws are compared, as one equal number would not show that the whole sequence
        // follows.
        for (int i = 0; i < 8; ++i) EXPECT_EQ(platform::Random::Engine().NextUInt32(), expected.NextUInt32());
    }
}

// --- Closing ------------------------------------------------------------------------------------------------------

TEST_F(NetworkGlue, EnsureDisconnectionClosesByStateWithoutLettingTheCloseShowConnectionLost) {
    struct Case {
        ConnectionState state;
        bool alreadyClosed;
        Texts calls;
        bool listenersRemoved;
    };
    // The transport's state picks the request: a server is stopped, a client disconnects, and for
    // a disconnected transport nothing is called and the listeners stay. The closed flag does not
    // alter that choice.
    const Case cases[] = {
        {ConnectionState::Server, false, {"StopServer"}, true},
        {ConnectionState::Client, false, {"Disconnect"}, true},
        {ConnectionState::Disconnected, false, {}, false},
        // A handled drop leaves a host's server running (its player left) and must not keep it up.
        {ConnectionState::Server, true, {"StopServer"}, true},
        {ConnectionState::Client, true, {"Disconnect"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << static_cast<int>(c.state) << (c.alreadyClosed ? " closed" : ""));
        network->calls.clear();
        network->SetConnected(c.state);
        ManagerState::networkConnectionClosed() = c.alreadyClosed;
        // Added again on each pass, because closing removes them in most of the cases.
        Vorn::AddNetworkEventListeners();
        // A real transport announces its own close; nobody may be listening by then.
        network->onStopServer = [this](FakeTransport& api) { api.RaisePlayerDisconnectedFromServer(peer); };
        network->onDisconnect = [](FakeTransport& api) { api.RaiseDisconnection(DisconnectionReason::Disconnected); };
        CapturedLog log;

        Vorn::EnsureNetworkDisconnection();

        EXPECT_EQ(network->calls, c.calls);
        EXPECT_EQ(network->ConnectionListenerCount() == 0, c.listenersRemoved);
        // With the flag at false, a callback that still heard the transport's announcement would
        // have set it to true. An unchanged flag therefore shows that the listeners were removed
        // before the close, not after it.
        EXPECT_EQ(ManagerState::networkConnectionClosed(), c.alreadyClosed) << "the close was not taken for a drop";
        EXPECT_TRUE(log.Lines().empty());
        // A drop taken for real could also leave a delayed check behind that brings up the
        // connection-lost screen later.
        EXPECT_TRUE(ManagerState::localDelayedActions().empty());
    }
}

TEST_F(NetworkGlue, DisconnectingFromAGameKeepsListeningSoTheDropIsSeen) {
    struct Case {
        ConnectionState state;
        Texts calls;
    };
    for (const Case& c : {Case{ConnectionState::Server, {"StopServer"}}, Case{ConnectionState::Client, {"Disconnect"}},
                          Case{ConnectionState::Disconnected, {}}}) {
        network->calls.clear();
        network->SetConnected(c.state);
        // Cleared on each pass, since the previous one leaves it true after a close.
        ManagerState::networkConnectionClosed() = false;
        Vorn::AddNetworkEventListeners();
        network->onDisconnect = [](FakeTransport& api) { api.RaiseDisconnection(DisconnectionReason::Disconnected); };
        network->onStopServer = [this](FakeTransport& api) { api.RaisePlayerDisconnectedFromServer(peer); };
        // Unlike EnsureNetworkDisconnection, this keeps the listeners, so the announcement the
        // transport makes while closing is handled as a drop.
        Vorn::DisconnectFromGame();
        EXPECT_EQ(network->calls, c.calls);
        // The list of calls is empty only in the disconnected case, where nothing is closed and so
        // no drop is announced.
        EXPECT_EQ(ManagerState::networkConnectionClosed(), !c.calls.empty());
    }
}

TEST_F(NetworkGlue, DuringQuitTheDisconnectionCallbacksOnlyLog) {
    ManagerState s;
    s.applicationQuitting() = true;
    // The configured value and the current one differ, so restoring the setting would be visible
    // below as a change from true to false.
    config().runInBackground = false;
    Time::SetRunInBackground(true);
    CapturedLog log;
    Vorn::OnPlayerDisconnected(peer);
    Vorn::OnDisconnectedFromServer(DisconnectionReason::LostConnection);
    EXPECT_EQ(log.Texts(LogLevel::Info),
              (Texts{"Clean up after player 10.0.0.2:5000", "Disconnected from server: LostConnection"}));
    // The log lines are written, but the rest of the drop's handling is left out: no flag, no
    // restored setting and no delayed screen.
    EXPECT_FALSE(s.networkConnectionClosed());
    EXPECT_TRUE(Time::runInBackground());
    EXPECT_TRUE(s.localDelayedActions().empty());
}

// --- In the running game: the screens each connection event leads to ----------------------------------------------

template <class Screen>
Resource<Template> ScreenTemplate(const std::string& name) {
    // Makes a screen from code: an object with nothing but the screen component, named after the
    // template so that ScreenName can report it.
    auto made = std::make_shared<Template>();
    made->name = name;
    // The name is copied into the lambda, which runs whenever the screen is shown, after this
    // function has returned.
    made->build = [name](Handle<platform::GameObject> parent) {
        auto root = World::CreateGameObject(name, parent);
        root->AddComponent<Screen>();
        return root;
    };
    return {name + ".json", made};
}

std::string ScreenName() {
    // The handle tests empty when no screen is alive; "none" then keeps the comparisons plain
    // string checks.
    auto screen = Vorn::currentScreen();
    return screen ? screen->gameObject().name : std::string("none");
}

// The manager started headless, with a fake transport and recording controllers standing in for the network add-on.
// Screen switches take no time, so a screen a callback asks for is current at once.
class NetworkGlueInGame : public ::testing::Test {
protected:
    void SetUp() override {
        GameGUI& gui = *h.config->gameGUI;
        gui.screenFadeDuration = 0;
        // The screens are set before Start, which shows the intro.
        gui.introScreen = ScreenTemplate<IntroScreen>("Intro");
        gui.mainMenuScreen = ScreenTemplate<MainMenuScreen>("MainMenu");
        gui.connectionLostScreen = ScreenTemplate<ConnectionLostScreen>("ConnectionLost");
        gui.hostGameScreen = ScreenTemplate<HostGameScreen>("HostGame");
        gui.characterSelectionScreen = ScreenTemplate<CharacterSelectionScreen>("CharacterSelection");
        gui.loadingBattleScreen = ScreenTemplate<LoadingBattleScreen>("LoadingBattle");
        h.config->debugOptions->connectionLog = true;
        h.Start();
        ASSERT_EQ(ScreenName(), "Intro");
        ManagerState s;
        // Set by hand after Start, since the add-on's types are not registered. The fakes then
        // take the place of the transports and controllers the start-up chose.
        s.isNetworkAddonInstalled() = true;
        network = s.managerObject()->AddComponent<FakeTransport>();
        bluetooth = s.managerObject()->AddComponent<FakeTransport>();
        s.networkAPI() = network;
        s.bluetoothAPI() = bluetooth;
        local = s.managerObject()->AddComponent<RecordingController>();
        remote = s.managerObject()->AddComponent<RecordingController>();
        s.localPlayerController() = local;
        s.remotePlayerController() = remote;
    }

    // No screen alive, as during a match: the last one hidden and destroyed.
    void HideCurrentScreen() {
        Vorn::HideScreen(Vorn::currentScreen());
        // Hiding alone is not enough here: the frame completes the destruction, after which the
        // handle tests empty.
        h.loop().Frame();
        // A fatal assertion in a helper returns from the helper, not from the test that called it.
        ASSERT_EQ(ScreenName(), "none");
    }

    Harness h;
    Handle<FakeTransport> network;
    Handle<FakeTransport> bluetooth;
    Handle<RecordingController> local;
    Handle<RecordingController> remote;
    const NetworkPeer peer{"10.0.0.2", 5000, 7};
};

TEST_F(NetworkGlueInGame, ADropShowsConnectionLostAtOnceOrAfterASecondWithInputsLockedAndNoScreen) {
    struct Case {
        const char* name;
        bool lockInputs;
        bool screenAlive;
        bool mainMenuMeanwhile;  // the main menu is shown while the check waits
        const char* atOnce;      // the screen right after the drop
        const char* after59;
        const char* after60;
    };
    // Only locked inputs with no live screen make the drop wait. After 59 frames nothing has
    // changed, and the 60th brings the connection-lost screen. The condition is looked at again
    // then: if the main menu has appeared meanwhile, it stays.
    const Case cases[] = {
        {"inputs unlocked, no screen", false, false, false, "ConnectionLost", "ConnectionLost", "ConnectionLost"},
        {"inputs locked, a live screen", true, true, false, "ConnectionLost", "ConnectionLost", "ConnectionLost"},
        {"inputs locked, no screen", true, false, false, "none", "none", "ConnectionLost"},
        {"inputs locked, no screen, main menu reached", true, false, true, "none", "MainMenu", "MainMenu"},
    };
    // A host is told that its player left, a client that its connection ended. Both reports have
    // to give the same screens, so each case runs with both.
    const std::function<void(FakeTransport&, const NetworkPeer&)> drops[] = {
        [](FakeTransport& api, const NetworkPeer& who) { api.RaisePlayerDisconnectedFromServer(who); },
        [](FakeTransport& api, const NetworkPeer&) { api.RaiseDisconnection(DisconnectionReason::LostConnection); },
    };
    for (const Case& c : cases) {
        for (size_t drop = 0; drop < 2; ++drop) {
            SCOPED_TRACE(::testing::Message() << c.name << (drop ? ", transport disconnection" : ", peer left"));
            ManagerState s;
            // Gives every pass the same live screen to begin with, whatever the previous one ended
            // on; the case then hides it if it wants none.
            Vorn::ShowScreen(h.config->gameGUI->introScreen, {});
            if (!c.screenAlive) HideCurrentScreen();
            h.config->lockInputs = c.lockInputs;
            h.config->runInBackground = false;
            // The opposite of the configured value, so the check after the drop shows that the
            // setting was restored.
            platform::Time::SetRunInBackground(true);
            s.networkConnectionClosed() = false;
            Vorn::AddNetworkEventListeners();

            drops[drop](*network, peer);
            EXPECT_TRUE(s.networkConnectionClosed());
            EXPECT_FALSE(platform::Time::runInBackground());
            EXPECT_EQ(ScreenName(), c.atOnce);
            // Shown after the drop but before the wait is over.
            if (c.mainMenuMeanwhile) Vorn::ShowScreen(h.config->gameGUI->mainMenuScreen, {});
            h.loop().Frames(59);
            EXPECT_EQ(ScreenName(), c.after59);
            h.loop().Frame();
            EXPECT_EQ(ScreenName(), c.after60);
            // The delayed check runs once and is gone, so it cannot disturb the next pass.
            EXPECT_TRUE(s.localDelayedActions().empty());
        }
    }
}

// The peer dies during a round's intro: its input never arrives, so no step of the match runs again, and the
// connection-lost screen still follows a second later.
TEST_F(NetworkGlueInGame, ADropWhileTheRemoteInputIsAwaitedStillEndsOnTheConnectionLostScreen) {
    ManagerState s;
    // A server with one peer counts as connected, so the remote controller stands for player 2 and
    // the match depends on its input.
    network->connectionState = ConnectionState::Server;
    network->connections = 1;
    HideCurrentScreen();
    h.config->lockInputs = true;
    s.networkConnectionClosed() = false;
    Vorn::AddNetworkEventListeners();
    // From here on the remote side never reports its input as ready, which holds up the steps of
    // the match.
    remote->ready = false;

    h.config->gameGUI->screenFadeDuration = 0.5f;  // the switch's fades need the steps too
    network->RaiseDisconnection(DisconnectionReason::LostConnection);
    EXPECT_EQ(ScreenName(), "none");
    // 60 frames for the one-second wait and another 60 for the switch with its half-second fades.
    // Both have to advance although the match itself stands still.
    h.loop().Frames(60 + 60);
    EXPECT_EQ(ScreenName(), "ConnectionLost");
}

// The loading screen is alive, so the connection-lost screen follows at once; the loading screen's synchronised
// battle start, due within that switch's fade, must not take its place.
TEST_F(NetworkGlueInGame, ABattleStartDueWithinTheConnectionLostFadeDoesNotReplaceIt) {
    ManagerState s;
    network->connectionState = ConnectionState::Server;
    network->connections = 1;
    Vorn::AddNetworkEventListeners();
    s.gameMode() = GameMode::NetworkGame;
    Vorn::StartLoadingBattleScreen(0.0f);
    // Lets the loading screen become the current one while the fades are still 0; they are
    // lengthened below.
    h.loop().Frames(2);
    ASSERT_EQ(ScreenName(), "LoadingBattle");

    h.config->gameGUI->screenFadeDuration = 0.5f;
    h.config->gameGUI->gameFadeDuration = 0.5f;
    // Queued before the drop, so the battle start is already pending when the switch to the
    // connection-lost screen begins.
    Vorn::DelaySynchronizedAction([] { Vorn::StartGame(Vorn::config()->gameGUI->gameFadeDuration); }, 5);
    // The transport is down before the event is raised, as it would be for a link that is really
    // gone.
    network->connectionState = ConnectionState::Disconnected;
    network->connections = 0;
    network->RaisePlayerDisconnectedFromServer(peer);
    h.loop().Frames(120);
    EXPECT_EQ(ScreenName(), "ConnectionLost");
    // Also rules out a battle that was built behind the connection-lost screen.
    EXPECT_FALSE(Vorn::battleGUI());
}

// A server start on a transport that already serves is refused, as the peer networking refuses it; a stop closes it.
void ServeLikeThePeerNetworking(FakeTransport& api) {
    // Refusing a second start is what lets a test notice a server that was left running: hosting
    // again then ends in an error and not in a new server.
    api.onStartServer = [](FakeTransport& transport) {
        if (transport.connectionState == ConnectionState::Server)
            return transport.RaiseServerInitializationError(ConnectionError::AlreadyConnectedToAnotherServer);
        transport.connectionState = ConnectionState::Server;
        transport.RaiseServerStarted();
    };
    api.onStopServer = [](FakeTransport& transport) { transport.SetConnected(ConnectionState::Disconnected, 0); };
    // A copy of the hook above, so this line has to follow it. Neither hook raises an event.
    api.onDisconnect = api.onStopServer;
}

TEST_F(NetworkGlueInGame, AHostWhosePlayerLeftClosesItsServerTurnsAwayLatePlayersAndHostsAgain) {
    ManagerState s;
    ServeLikeThePeerNetworking(*network);
    CapturedLog log;
    Vorn::HostGame();
    network->connections = 1;
    network->RaisePlayerConnectedToServer(peer);
    // The switch started by the connection callback has a fade of its own, so it needs frames
    // although the configured fade is 0.
    h.loop().Frames(60);
    ASSERT_EQ(ScreenName(), "CharacterSelection");

    // The player leaves; the server still runs and the drop is handled.
    h.config->gameGUI->screenFadeDuration = 1.0f;
    // The count drops to 0 while connectionState stays Server, which is how a host sees its player
    // leave.
    network->connections = 0;
    network->RaisePlayerDisconnectedFromServer(peer);
    ASSERT_TRUE(s.networkConnectionClosed());
    // Another player arrives while the connection-lost screen is on its way: he starts no game.
    network->connections = 1;
    network->RaisePlayerConnectedToServer({"10.0.0.3", 5001, 8});
    EXPECT_EQ(log.Count("Closed the connection from 10.0.0.3:5001: this device is not waiting for a player"), 1u);
    // Long enough for the one-second fade to bring up the connection-lost screen.
    h.loop().Frames(90);
    EXPECT_EQ(ScreenName(), "ConnectionLost");
    // The server has been stopped by now. If it were still running, the HostGame below would be
    // refused.
    EXPECT_EQ(network->connectionState, ConnectionState::Disconnected);

    // Back to 0, so the host screen is current as soon as it is asked for.
    h.config->gameGUI->screenFadeDuration = 0;
    Vorn::StartHostGameScreen();
    ASSERT_EQ(ScreenName(), "HostGame");
    Vorn::HostGame();
    // The log has been capturing since the first HostGame, so 2 means one successful start for
    // each.
    EXPECT_EQ(log.Count("Server initialized and ready"), 2u);
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
    network->connections = 1;
    network->RaisePlayerConnectedToServer(peer);
    h.loop().Frames(60);
    EXPECT_EQ(ScreenName(), "CharacterSelection");
}

// Both devices leave the after-battle screen for the main menu together, and the first to get there closes the
// link: for the other the drop is that leave. During any other switch a drop is a lost connection.
TEST_F(NetworkGlueInGame, ADropWhileThisDeviceLeavesForTheMainMenuEndsOnTheMainMenu) {
    struct Case {
        const char* name;
        ConnectionState role;
        bool toMainMenu;
        const char* screen;
        Texts calls;
    };
    // A host's server still runs after its player left, so StopServer has to follow. The joiner's
    // transport is already disconnected when the drop is reported, so there is nothing left to
    // close and no call is expected.
    const Case cases[] = {
        {"host, to the main menu", ConnectionState::Server, true, "MainMenu", {"StopServer"}},
        {"joiner, to the main menu", ConnectionState::Client, true, "MainMenu", {}},
        {"host, to the character selection", ConnectionState::Server, false, "ConnectionLost", {"StopServer"}},
    };
    ServeLikeThePeerNetworking(*network);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ManagerState s;
        Vorn::ShowScreen(h.config->gameGUI->introScreen, {});  // a live screen, as the after-battle one is
        network->calls.clear();
        network->SetConnected(c.role, 1);
        s.networkConnectionClosed() = false;
        Vorn::AddNetworkEventListeners();
        // A one-second fade lasts 60 frames, so the drop raised after 10 frames falls within the
        // switch.
        h.config->gameGUI->screenFadeDuration = 1.0f;
        if (c.toMainMenu)
            Vorn::StartMainMenuScreen();
        else
            Vorn::StartCharacterSelectionScreen();
        h.loop().Frames(10);
        // The two roles learn of the drop differently: the host loses a peer but keeps serving,
        // the joiner loses the connection as a whole.
        if (c.role == ConnectionState::Server) {
            network->connections = 0;
            network->RaisePlayerDisconnectedFromServer(peer);
        } else {
            network->SetConnected(ConnectionState::Disconnected, 0);
            network->RaiseDisconnection(DisconnectionReason::Disconnected);
        }
        h.loop().Frames(90);
        EXPECT_EQ(ScreenName(), c.screen);
        EXPECT_EQ(network->calls, c.calls) << "the worker closes what is left of the transport";
        // The drop is marked as handled even when it ends on the main menu.
        EXPECT_TRUE(s.networkConnectionClosed());
    }
}

TEST_F(NetworkGlueInGame, AServerThatCannotStartEndsOnTheConnectionLostScreen) {
    // Switched off to show that a failed server start is logged as an error regardless of this
    // option.
    h.config->debugOptions->connectionLog = false;
    ManagerState s;
    // The transport the start-up installs where network play cannot host: it fails every server start.
    auto failing = s.managerObject()->AddComponent<NullMultiplayerAPI>();
    s.networkAPI() = failing;
    CapturedLog log;
    Vorn::HostGame();
    // Compares the complete list of errors, so a second message for the same failure would fail
    // too.
    EXPECT_EQ(log.Texts(LogLevel::Error), Texts{"Could not initialize server: ConnectionFailed"});
    EXPECT_EQ(ScreenName(), "ConnectionLost");
    // The listeners were added to this transport, so it is the one that has to be free of them
    // afterwards.
    Vorn::RemoveNetworkEventListeners();
    EXPECT_FALSE(failing->OnServerInitializationError.HasListeners());
}

TEST_F(NetworkGlueInGame, FakeNetworkHostGoesFromTheServerStartToTheCharacterSelection) {
    ManagerState::config()->networkOptions->fakeNetwork = true;
    network->onStartServer = [](FakeTransport& api) {
        api.connectionState = ConnectionState::Server;
        api.RaiseServerStarted();
    };
    Vorn::HostGame();
    // The server start and the player's arrival are both handled inside HostGame, so the role is
    // settled before any frame runs.
    EXPECT_EQ(Vorn::GetPlayer1Controller(), local);
    // The connection callbacks switch with a fade of their own, not the configured one.
    h.loop().Frames(5);
    EXPECT_EQ(ScreenName(), "Intro");
    // Still the intro after 5 frames and the character selection after 30, although the configured
    // fade is 0.
    h.loop().Frames(25);
    EXPECT_EQ(ScreenName(), "CharacterSelection");
}

TEST_F(NetworkGlueInGame, AStartedNetworkGameGoesToTheLoadingScreenWhenItStartsImmediately) {
    for (bool immediately : {false, true}) {
        // The fade of 0 makes the new screen current when the call returns, so no frame is
        // stepped.
        Vorn::StartNetworkGame(0.0f, 1, immediately);
        EXPECT_EQ(ScreenName(), immediately ? "LoadingBattle" : "CharacterSelection");
    }
}

TEST_F(NetworkGlueInGame, AFailedJoinEndsOnTheConnectionLostScreen) {
    // The error is raised from within the connect request, so the screen can be checked right
    // after JoinGame.
    network->onConnect = [](FakeTransport& api) { api.RaiseServerConnectionError(ConnectionError::ConnectionFailed); };
    Vorn::JoinGame("10.0.0.1");
    EXPECT_EQ(ScreenName(), "ConnectionLost");
}

TEST_F(NetworkGlueInGame, BluetoothJoinConnectsToTheFirstPickedDeviceOrEndsOnConnectionLost) {
    struct Case {
        const char* name;
        std::function<void(FakeTransport&)> picker;
        Texts calls;
        const char* screen;
        size_t connectionListeners;
    };
    // With two devices the first one is used, on the default port. An empty pick and a failed
    // picker both end on the connection-lost screen without a connect request. The count of 7 is
    // one listener for each of the connection events; after a failed picker there are none.
    const Case cases[] = {
        {"two devices", [](FakeTransport& api) { api.RaiseLanGamesDiscovered({"AA:01", "BB:02"}); },
         {"FindLanGames", "Connect AA:01 7777"}, "Intro", 7},
        {"nothing picked", [](FakeTransport& api) { api.RaiseLanGamesDiscovered({}); }, {"FindLanGames"},
         "ConnectionLost", 7},
        {"picker failed", [](FakeTransport& api) { api.RaiseLanGamesDiscoveryError(ConnectionError::ConnectionFailed); },
         {"FindLanGames"}, "ConnectionLost", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Vorn::ShowScreen(h.config->gameGUI->introScreen, {});
        // Starts each pass without connection listeners, so the count below belongs to this join
        // alone.
        Vorn::RemoveNetworkEventListeners();
        bluetooth->calls.clear();
        // The hook answers inside FindLanGames, so the pick has been dealt with by the time the
        // join returns.
        bluetooth->onFindLanGames = c.picker;
        Vorn::JoinBluetoothGame();
        EXPECT_TRUE(ManagerState::isBluetoothMode());
        EXPECT_EQ(bluetooth->calls, c.calls);
        EXPECT_EQ(ScreenName(), c.screen);
        // The picker's own listeners are removed whichever way it answers; one left behind would
        // react to the next search.
        EXPECT_FALSE(bluetooth->OnLanGamesDiscovered.HasListeners());
        EXPECT_FALSE(bluetooth->OnLanGamesDiscoveryError.HasListeners());
        EXPECT_EQ(bluetooth->ConnectionListenerCount(), c.connectionListeners);
        EXPECT_TRUE(network->calls.empty());
    }
}

TEST_F(NetworkGlueInGame, ABluetoothJoinAskedTwiceWhileThePickerIsOpenConnectsOnce) {
    Vorn::JoinBluetoothGame();
    // No hook answers the search here, so the picker stays open until the test raises the result
    // by hand.
    Vorn::JoinBluetoothGame();
    EXPECT_EQ(bluetooth->OnLanGamesDiscovered.Handlers().size(), 1u);
    bluetooth->RaiseLanGamesDiscovered({"AA:01"});
    // The search is requested twice, but a single handler receives the result, so there is one
    // connect request and not two.
    EXPECT_EQ(bluetooth->calls, (Texts{"FindLanGames", "FindLanGames", "Connect AA:01 7777"}));
}

}  // namespace
}  // namespace vorn
