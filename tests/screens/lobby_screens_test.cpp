// The network lobby screens and the connection-lost screen under a started manager with a scripted transport for
// the local network and another for Bluetooth.
#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "MenuFixture.h"
#include "game/GameTypes.h"
#include "netplay/FakeTransport.h"
#include "platform/log/Log.h"
#include "platform/network/HostAddresses.h"
#include "platform/ui/Text.h"
#include "support/ManagerState.h"

namespace vorn::testing {
namespace {

using Texts = std::vector<std::string>;

// Two FakeTransport components on the manager's object stand in for the local network and for
// Bluetooth. Tests script them through their hooks, raise their events and compare the calls they
// recorded, so no socket is opened here.
class Lobby : public MenuTest {
public:
    void SetUp() override {
        GameGUI& gui = *h.config->gameGUI;
        // The marker screens go into the configuration before the base SetUp runs. Their names are
        // what Current() is compared with, for example "ConnectionLost".
        gui.hostGameScreen = MarkerScreen<HostGameScreen>("HostGame");
        gui.joinGameScreen = MarkerScreen<JoinGameScreen>("JoinGame");
        gui.connectionLostScreen = MarkerScreen<ConnectionLostScreen>("ConnectionLost");
        MenuTest::SetUp();
        ManagerState s;
        // The fakes are components of the manager's object, so they are added after the base SetUp
        // and then put in place as its two transports.
        network = s.managerObject()->AddComponent<FakeTransport>();
        bluetooth = s.managerObject()->AddComponent<FakeTransport>();
        s.networkAPI() = network;
        s.bluetoothAPI() = bluetooth;
        // The fakes do not go through add-on registration, so the flag is set by hand. While it is
        // off, the lobbies fall back to the main menu.
        s.isNetworkAddonInstalled() = true;
        Vorn::SetBluetoothMode(false);
    }
    void TearDown() override {
        // The address source is static and would otherwise carry over from the test that set it
        // into later ones.
        platform::HostAddresses::Reset();
        MenuTest::TearDown();
    }
    static Input Cancel() { return {0, 0, false, false, false, true}; }
    // A text element under the screen, as a template would name it.
    template <class Screen>
    Handle<Text> TextOn(const Handle<Screen>& on, const std::string& name) {
        return World::CreateGameObject(name, Handle<GameObject>(&on->gameObject()))->template AddComponent<Text>();
    }
    static void ServerStarts(FakeTransport& api) {
        // The state changes before the event is raised, so a handler that asks the transport
        // already finds it serving.
        api.connectionState = ConnectionState::Server;
        api.RaiseServerStarted();
    }

    Handle<FakeTransport> network;
    Handle<FakeTransport> bluetooth;
};

TEST_F(Lobby, CancelOnEachScreenLeadsWhereItsTableSays) {
    struct Case {
        const char* name;
        // Returning the base handle lets one table hold five different screen types.
        std::function<Handle<VornScreen>()> make;
        const char* leadsTo;
        int ads;
    };
    const Case cases[] = {
        {"network menu", [] { return Handle<VornScreen>(Make<DefaultNetworkScreen>()); }, "MainMenu", 1},
        {"host", [] { return Handle<VornScreen>(Make<DefaultHostGameScreen>()); }, "NetworkGame", 0},
        {"join", [] { return Handle<VornScreen>(Make<DefaultJoinGameScreen>()); }, "NetworkGame", 0},
        {"Bluetooth lobby", [] { return Handle<VornScreen>(Make<DefaultBluetoothGameScreen>()); }, "MainMenu", 1},
        {"connection lost", [] { return Handle<VornScreen>(Make<DefaultConnectionLostScreen>()); }, "MainMenu", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The ad counter runs on across the cases, so each case checks the difference and not the
        // total.
        const int before = AdRequests();
        Handle<VornScreen> shown = c.make();
        // The screen is made directly and not started through the manager, so it is made current
        // by hand before its step reads the cancel.
        ManagerState::currentScreen() = shown;
        input[0] = Cancel();
        shown->DoFixedUpdate();
        // The press is cleared before the frame below, so that it cannot act a second time on the
        // screen just opened or in the next case.
        input[0] = {};
        EXPECT_EQ(Current(), c.leadsTo);
        EXPECT_EQ(AdRequests() - before, c.ads);
        h.loop().Frame();
    }
}

TEST_F(Lobby, TheButtonsCallTheManager) {
    struct Case {
        const char* name;
        std::function<void()> press;
        const char* leadsTo;
        int ads;
    };
    const Case cases[] = {
        {"network menu, host", [] { Make<DefaultNetworkScreen>()->GoToHostGameScreen(); }, "HostGame", 0},
        {"network menu, join", [] { Make<DefaultNetworkScreen>()->GoToJoinGameScreen(); }, "JoinGame", 0},
        {"network menu, back", [] { Make<DefaultNetworkScreen>()->GoToMainMenu(); }, "MainMenu", 1},
        {"host, connection lost", [] { Make<DefaultHostGameScreen>()->GoToConnectionLostScreen(); }, "ConnectionLost",
         0},
        {"join, connection lost", [] { Make<DefaultJoinGameScreen>()->GoToConnectionLostScreen(); }, "ConnectionLost",
         0},
        {"Bluetooth lobby, back", [] { Make<DefaultBluetoothGameScreen>()->GoToMainMenu(); }, "MainMenu", 1},
        {"connection lost, main menu", [] { Make<DefaultConnectionLostScreen>()->GoToMainMenu(); }, "MainMenu", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = AdRequests();
        c.press();
        EXPECT_EQ(Current(), c.leadsTo);
        EXPECT_EQ(AdRequests() - before, c.ads);
    }
    // A named empty list is needed because EXPECT_EQ cannot deduce a type from bare braces.
    const Texts none;
    EXPECT_EQ(network->calls, none);
    // Refreshing the list asks nothing of the transport either, so the recorded calls stay empty.
    Make<DefaultJoinGameScreen>()->RefreshGameList();
    EXPECT_EQ(network->calls, none);
}

TEST_F(Lobby, TheConnectionLostLobbyButtonLeadsToTheLobbyOfTheModePlayed) {
    // The fixture starts in network mode, so taking Bluetooth first shows that the mode is read at
    // the press, and the second pass shows that it can change back.
    for (bool bluetoothMode : {true, false}) {
        Vorn::SetBluetoothMode(bluetoothMode);
        Make<DefaultConnectionLostScreen>()->GoToNetworkGameScreen();
        EXPECT_EQ(Current(), bluetoothMode ? "BluetoothGame" : "NetworkGame");
        EXPECT_EQ(AdRequests(), 0);
    }
}

// The address is read through the screen's own GetIP, so a screen that overrides it shows its own.
class OwnAddressScreen : public DefaultNetworkScreen {
public:
    std::string GetIP() override { return "10.1.2.3"; }
};

TEST_F(Lobby, TheNetworkMenuShowsTheAddressAndTheConfiguredPort) {
    platform::HostAddresses::SetSource({[] { return Texts{"127.0.0.1", "192.0.2.7"}; }, [] { return Texts{}; }});
    h.config->networkOptions->port = 5000;
    auto menu = Make<DefaultNetworkScreen>();
    menu->myInfoText = TextOn(menu, "Info");
    menu->OnShow();
    EXPECT_EQ(menu->myInfoText->text, "IP: 192.0.2.7\nPort: 5000");
    EXPECT_EQ(menu->GetIPv6(), "") << "an empty address list has no last address";

    // A running server changes nothing of what is shown.
    network->SetConnected(ConnectionState::Server, 0);
    auto own = Make<OwnAddressScreen>();
    own->myInfoText = TextOn(own, "Info");
    own->OnShow();
    EXPECT_EQ(own->myInfoText->text, "IP: 10.1.2.3\nPort: 5000");

    // With myInfoText unset, OnShow must neither fail nor go looking for another text below the
    // screen to write into.
    auto bare = Make<DefaultNetworkScreen>();
    auto other = TextOn(bare, "Unnamed");
    other->text = "kept";
    bare->OnShow();
    EXPECT_EQ(other->text, "kept");
}

TEST_F(Lobby, HostingShowsWaitingAndHostsOnceAndAPortInUseEndsOnConnectionLost) {
    auto host = Make<DefaultHostGameScreen>();
    ManagerState::currentScreen() = host;
    host->connectionStatus = TextOn(host, "Status");
    // The error is raised from inside the start call, so the failure is handled before
    // StartHostGame returns and no step has to be run.
    network->onStartServer = [](FakeTransport& api) {
        api.RaiseServerInitializationError(ConnectionError::CreateSocketOrThreadFailure);
    };
    {
        // The capture has to exist before the call, because the message is logged while the call
        // is still running.
        platform::CapturedLog log;
        host->StartHostGame();
        EXPECT_EQ(host->connectionStatus->text, "Waiting for players...");
        // The failed start is recorded once, so nothing retries it. The port is 7777 because this
        // test leaves the configured one alone.
        EXPECT_EQ(network->calls, (Texts{"StartServer 1 7777 nat"}));
        EXPECT_TRUE(log.Contains("Could not initialize server: CreateSocketOrThreadFailure"));
    }
    EXPECT_EQ(Current(), "ConnectionLost");
}

TEST_F(Lobby, AHostWhoseServerStartsKeepsWaitingUntilAPlayerArrives) {
    auto host = Make<DefaultHostGameScreen>();
    ManagerState::currentScreen() = host;
    host->connectionStatus = TextOn(host, "Status");
    network->onStartServer = &ServerStarts;
    host->StartHostGame();
    // A started server alone must not open character selection. Ten steps give a wrong switch some
    // time to show.
    Steps(10);
    EXPECT_EQ(Current(), "Screen under test");
    EXPECT_EQ(host->connectionStatus->text, "Waiting for players...");
    // The connection count is set before the event, so handlers that read it already see the new
    // player.
    network->connections = 1;
    network->RaisePlayerConnectedToServer({"10.0.0.2", 5000, 1});
    // At 60 steps per second half a second is 30 steps, so 60 leave a margin.
    Steps(60);  // the manager's half-second switch
    EXPECT_EQ(Current(), "CharacterSelection");
    EXPECT_EQ(Vorn::gameMode(), GameMode::NetworkGame);
}

// The peer networking refuses a second server start on a transport that already serves.
TEST_F(Lobby, PressingHostAgainWhileServingKeepsWaitingWithoutRestartingTheServer) {
    auto host = Make<DefaultHostGameScreen>();
    ManagerState::currentScreen() = host;
    host->connectionStatus = TextOn(host, "Status");
    // The first call succeeds and sets the Server state, which makes this hook refuse a second
    // one. If the second press reached the transport, it would add a recorded call and raise an
    // error.
    network->onStartServer = [](FakeTransport& api) {
        if (api.connectionState == ConnectionState::Server)
            return api.RaiseServerInitializationError(ConnectionError::AlreadyConnectedToAnotherServer);
        ServerStarts(api);
    };
    platform::CapturedLog log;
    host->StartHostGame();
    host->StartHostGame();
    // A full second of steps, so that a delayed switch away from the screen would be seen too.
    Steps(60);
    EXPECT_EQ(network->calls, (Texts{"StartServer 1 7777 nat"}));
    EXPECT_TRUE(log.Texts(platform::LogLevel::Error).empty());
    EXPECT_EQ(Current(), "Screen under test");
    EXPECT_EQ(host->connectionStatus->text, "Waiting for players...");
    network->connections = 1;
    network->RaisePlayerConnectedToServer({"10.0.0.2", 5000, 1});
    Steps(60);
    EXPECT_EQ(Current(), "CharacterSelection") << "the server still takes its player";
}

TEST_F(Lobby, JoinPassesTheFieldsTextUnchangedAndARefusalAtOnceEndsOnConnectionLost) {
    auto join = Make<DefaultJoinGameScreen>();
    ManagerState::currentScreen() = join;
    auto field = Control<InputField>("Address", 0, 0, Handle<GameObject>(&join->gameObject()));
    // The leading blank must survive. The recorded call has two blanks after "Connect", one as
    // separator and one from the field.
    field->SetText(" 127.0.0.1");
    network->onConnect = [](FakeTransport& api) { api.RaiseServerConnectionError(ConnectionError::ConnectionFailed); };
    join->JoinGame(field.Get());
    EXPECT_EQ(network->calls, (Texts{"Connect  127.0.0.1 7777"}));
    EXPECT_EQ(Current(), "ConnectionLost");

    // Capturing starts after the refused join, so that only what the null field logs is counted.
    platform::CapturedLog log;
    Make<DefaultJoinGameScreen>()->JoinGame(nullptr);
    // The one call is still that of the first join, so a null field logs an error and never
    // reaches the transport.
    EXPECT_EQ(network->calls.size(), 1u);
    EXPECT_EQ(log.Texts(platform::LogLevel::Error).size(), 1u);
}

TEST_F(Lobby, MusicAndLoadSoundStartAfterTheSameDelayAndNothingIsQueuedWithoutThem) {
    // This screen has neither music nor a load sound, so showing it must leave the queue empty.
    auto quiet = Make<DefaultBluetoothGameScreen>();
    quiet->OnShow();
    EXPECT_TRUE(ManagerState::localDelayedActions().empty());

    auto loud = Make<DefaultConnectionLostScreen>();
    loud->music = Clip("music");
    loud->onLoadSound = Clip("load");
    loud->delayBeforePlayingMusic = 0.1f;  // 6 steps at 60 per second
    loud->OnShow();
    EXPECT_EQ(ManagerState::localDelayedActions().size(), 2u);
    // Five steps stay silent and the sixth plays both clips. They fall due in the same step, so
    // their order is left open.
    Steps(5);
    EXPECT_TRUE(Played().empty());
    Steps(1);
    EXPECT_THAT(Played(), ::testing::UnorderedElementsAre("music", "load"));
}

// Entering any lobby first closes what the last one opened, also after a game whose drop was already handled.
TEST_F(Lobby, ShowingALobbyScreenFirstClosesARunningServerSoASecondHostWorks) {
    // The flag starts out set to show that it does not keep the lobby from closing a server
    // started later.
    ManagerState::networkConnectionClosed() = true;  // a dropped game left this set
    network->onStartServer = &ServerStarts;
    // The stop hook resets the state, so that the second round starts from a closed transport.
    network->onStopServer = [](FakeTransport& api) { api.connectionState = ConnectionState::Disconnected; };
    // The second round is the real check: handlers left over from the first would make the count
    // of OnServerStarted handlers two.
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        Vorn::StartHostGameScreen();
        EXPECT_EQ(Current(), "HostGame");
        // Hosting and leaving use two separate screen objects, so the running server must be known
        // to the manager and not to the screen.
        Make<DefaultHostGameScreen>()->StartHostGame();
        EXPECT_FALSE(ManagerState::networkConnectionClosed()) << "the server's start clears the handled drop";
        EXPECT_EQ(network->OnServerStarted.Handlers().size(), 1u);
        Make<DefaultHostGameScreen>()->GoToNetworkGameScreen();
        EXPECT_EQ(Current(), "NetworkGame");
        EXPECT_EQ(network->connectionState, ConnectionState::Disconnected);
        EXPECT_EQ(network->ConnectionListenerCount(), 0u) << "closing it shows no connection-lost screen";
    }
    // Starts and stops strictly alternate, so opening the host screen with no server running sends
    // no StopServer.
    EXPECT_EQ(network->calls, (Texts{"StartServer 1 7777 nat", "StopServer", "StartServer 1 7777 nat", "StopServer"}));
}

// The network add-on as the game registers it, on the peer networking the game ships.
class LobbyOnThePeerNetworking : public MenuTest {
public:
    void SetUp() override {
        // Registration comes before the base SetUp so that the starting manager can find the
        // add-on. Here the flag is checked and not set by hand.
        RegisterGameTypes();
        GameGUI& gui = *h.config->gameGUI;
        gui.joinGameScreen = MarkerScreen<JoinGameScreen>("JoinGame");
        gui.connectionLostScreen = MarkerScreen<ConnectionLostScreen>("ConnectionLost");
        MenuTest::SetUp();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the test never runs
        // without the add-on.
        ASSERT_TRUE(Vorn::isNetworkAddonInstalled());
    }
};

TEST_F(LobbyOnThePeerNetworking, AnAddressThatDoesNotResolveFailsAtOnceWithTheConnectionLostScreen) {
    for (const char* address : {"no.such.host", "", "127.0.0.1:80", "300.1.2.3"}) {
        SCOPED_TRACE(address);
        // Going back to the join screen first keeps the ConnectionLost of the previous address
        // from passing for this one's result.
        Vorn::StartJoinGameScreen();
        ASSERT_EQ(Current(), "JoinGame");
        auto join = Make<DefaultJoinGameScreen>();
        auto field = Control<InputField>("Address", 0, 0, Handle<GameObject>(&join->gameObject()));
        field->SetText(address);
        join->JoinGame(field.Get());
        // No step runs after JoinGame, so the failure has to be reported within the call itself.
        EXPECT_EQ(Current(), "ConnectionLost");
        World::Destroy(Handle<GameObject>(&join->gameObject()));
        h.loop().Frame();
    }
}

}  // namespace
}  // namespace vorn::testing
