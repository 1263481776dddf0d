// The glue between the menu flow and the transports: which transport is in use, hosting and joining, the
// connection callbacks, the controllers by role, and the start and end of a network game.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/Vorn.h"
#include "core/VornState.h"
#include "data/GlobalInfo.h"
#include "input/VornController.h"
#include "netplay/BluetoothMultiplayerAPI.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "platform/time/Time.h"

namespace vorn {
namespace {

using platform::Handle;
using platform::Log;
using platform::Time;

std::string ToString(const NetworkPeer& peer) { return peer.ipAddress + ":" + std::to_string(peer.port); }

std::string ToString(DisconnectionReason reason) {
    switch (reason) {
        case DisconnectionReason::LostConnection: return "LostConnection";
        case DisconnectionReason::Disconnected: return "Disconnected";
    }
    return std::to_string(static_cast<int>(reason));
}

std::string ToString(ConnectionError error) { return ConnectionErrorName(error); }

// Before start-up there is no configuration; the record's defaults stand in for it.
const NetworkOptions& Options() {
    static const NetworkOptions defaults;
    const auto& config = Vorn::state().config;
    return config && config->networkOptions ? *config->networkOptions : defaults;
}

int Port() { return Options().port; }

void LogConnection(std::string_view text) {
    const auto& config = Vorn::state().config;
    if (config && config->debugOptions && config->debugOptions->connectionLog) Log::Info(text);
}

bool ConfiguredRunInBackground() {
    const auto& config = Vorn::state().config;
    return config && config->runInBackground;
}

// One delegate per callback, made once: subscribing and unsubscribing allocate nothing after the first time, and
// a removal finds the subscription because equal delegates name the same function.
struct Listeners {
    MultiplayerAPI::ServerConnectionSuccessHandler connectedToServer =
        MultiplayerAPI::ServerConnectionSuccessHandler::Of<&Vorn::OnConnectedToServer>();
    MultiplayerAPI::DisconnectionHandler disconnectedFromServer =
        MultiplayerAPI::DisconnectionHandler::Of<&Vorn::OnDisconnectedFromServer>();
    MultiplayerAPI::ServerConnectionErrorHandler failedToConnect =
        MultiplayerAPI::ServerConnectionErrorHandler::Of<&Vorn::OnFailedToConnect>();
    MultiplayerAPI::PlayerConnectedToServerHandler playerConnected =
        MultiplayerAPI::PlayerConnectedToServerHandler::Of<&Vorn::OnPlayerConnected>();
    MultiplayerAPI::PlayerDisconnectedFromServerHandler playerDisconnected =
        MultiplayerAPI::PlayerDisconnectedFromServerHandler::Of<&Vorn::OnPlayerDisconnected>();
    MultiplayerAPI::ServerStartedHandler serverInitialized =
        MultiplayerAPI::ServerStartedHandler::Of<&Vorn::OnServerInitialized>();
    MultiplayerAPI::ServerInitializationErrorHandler serverInitializationFailed =
        MultiplayerAPI::ServerInitializationErrorHandler::Of<&Vorn::OnServerInitializationFailed>();
    MultiplayerAPI::LanGamesDiscoveredHandler lanGamesDiscovered =
        MultiplayerAPI::LanGamesDiscoveredHandler::Of<&Vorn::OnLanGamesDiscovered>();
    MultiplayerAPI::LanGamesDiscoveryErrorHandler lanGamesDiscoveryError =
        MultiplayerAPI::LanGamesDiscoveryErrorHandler::Of<&Vorn::OnLanGamesDiscoveryError>();
};

const Listeners& listeners() {
    static const Listeners instance;
    return instance;
}

void RemoveDiscoveryListeners(MultiplayerAPI& api) {
    api.OnLanGamesDiscovered.Remove(listeners().lanGamesDiscovered);
    api.OnLanGamesDiscoveryError.Remove(listeners().lanGamesDiscoveryError);
}

// A peer left or the transport reported a disconnection.
void OnConnectionDropped() {
    auto& s = Vorn::state();
    if (s.applicationQuitting) return;
    s.networkConnectionClosed = true;
    s.hostingWaiting = false;
    Time::SetRunInBackground(ConfiguredRunInBackground());
    // Both devices leave for the main menu together; the first to get there closes the link. For the other one the
    // drop is that leave, and its own main-menu worker closes what is left of its transport.
    if (s.switchingToMainMenu) return;
    // During a match with inputs locked (a round not yet fought, a K.O.) the match may be on its way to the main
    // menu already: the check waits a second and leaves the main menu alone.
    if (s.config && s.config->lockInputs && !s.currentScreen) {
        constexpr auto check = static_cast<void (*)()>(&Vorn::StartConnectionLostScreenIfMainMenuNotLoaded);
        Vorn::DelayLocalAction(Vorn::Action::Of<check>(), 1.0f);
    } else {
        // The switch ends the screen or the match. What the two devices were to do together must not come due
        // during its fade and replace it: the loading screen's battle start, a round's end on its way to the
        // after-battle screen.
        s.synchronizedDelayedActions.clear();
        Vorn::StartConnectionLostScreen();
    }
}

// Hosting again on the server this device already runs would fail as "already connected": it keeps waiting.
void StartServerUnlessServing(MultiplayerAPI& api) {
    Vorn::state().hostingWaiting = true;
    if (api.GetConnectionState() == ConnectionState::Server) return;
    api.StartServer(1, Port(), true);
}

}  // namespace

bool Vorn::isNetworkAddonInstalled() { return state().isNetworkAddonInstalled; }

MultiplayerAPI* Vorn::multiplayerAPI() {
    const auto& s = state();
    return s.isBluetoothMode ? s.bluetoothAPI.Get() : s.networkAPI.Get();
}

void Vorn::SetBluetoothMode(bool on) {
    auto& s = state();
    s.isBluetoothMode = on;
    if (s.bluetoothAPI) s.bluetoothAPI->SetEnabled(on);
    if (s.networkAPI) s.networkAPI->SetEnabled(!on);
}

bool Vorn::isConnected() {
    const MultiplayerAPI* api = multiplayerAPI();
    return api && api->IsConnected() && (api->Connections() > 0 || Options().fakeNetwork);
}

Handle<VornController> Vorn::GetPlayer1Controller() {
    const auto& s = state();
    if (s.isNetworkAddonInstalled && isConnected())
        return multiplayerAPI()->IsServer() ? s.localPlayerController : s.remotePlayerController;
    return s.p1Controller;
}

Handle<VornController> Vorn::GetPlayer2Controller() {
    const auto& s = state();
    if (s.isNetworkAddonInstalled && isConnected())
        return multiplayerAPI()->IsServer() ? s.remotePlayerController : s.localPlayerController;
    return s.p2Controller;
}

namespace {

// An absent controller has no player: two empty handles compare equal, and offline p1Controller may be empty too.
int PlayerOf(const Handle<VornController>& controller) {
    if (!controller) return -1;
    if (controller == Vorn::GetPlayer1Controller()) return 1;
    if (controller == Vorn::GetPlayer2Controller()) return 2;
    return -1;
}

}  // namespace

int Vorn::GetLocalPlayer() { return PlayerOf(state().localPlayerController); }

int Vorn::GetRemotePlayer() { return PlayerOf(state().remotePlayerController); }

void Vorn::HostGame() {
    if (!state().isNetworkAddonInstalled) return;
    SetBluetoothMode(false);
    AddNetworkEventListeners();
    if (auto* api = multiplayerAPI()) StartServerUnlessServing(*api);
}

void Vorn::JoinGame(const std::string& address) {
    if (!state().isNetworkAddonInstalled) return;
    state().hostingWaiting = false;
    SetBluetoothMode(false);
    AddNetworkEventListeners();
    if (auto* api = multiplayerAPI()) api->Connect(address, Port());
}

void Vorn::HostBluetoothGame() {
    if (!state().isNetworkAddonInstalled) return;
    SetBluetoothMode(true);
    AddNetworkEventListeners();
    if (auto* api = multiplayerAPI()) StartServerUnlessServing(*api);
}

void Vorn::JoinBluetoothGame() {
    if (!state().isNetworkAddonInstalled) return;
    state().hostingWaiting = false;
    SetBluetoothMode(true);
    auto* api = multiplayerAPI();
    if (!api) return;
    // A second call while the picker is open must not answer twice (and connect twice).
    RemoveDiscoveryListeners(*api);
    api->OnLanGamesDiscovered.Add(listeners().lanGamesDiscovered);
    api->OnLanGamesDiscoveryError.Add(listeners().lanGamesDiscoveryError);
    api->FindLanGames();
}

void Vorn::StartNetworkGame(float fadeTime, int localPlayer, bool startImmediately) {
    auto& s = state();
    s.networkConnectionClosed = false;
    s.synchronizedRandomSeed = false;
    Time::SetRunInBackground(true);

    const std::vector<Ref<InputReferences>> none;
    const auto& p1References = s.p1Controller ? s.p1Controller->inputReferences() : none;
    const auto& p2References = s.p2Controller ? s.p2Controller->inputReferences() : none;

    // The local player always plays with player 1's inputs and sources, whichever slot it takes.
    if (auto* local = s.localPlayerController.Get()) {
        const NetworkOptions& options = Options();
        local->Initialize(std::span(p1References), options.automaticFrameDelay ? -1 : options.defaultFrameDelay);
        if (s.p1Controller) {
            local->SetHumanController(s.p1Controller->humanController());
            local->SetCPUController(s.p1Controller->cpuController());
        }
    }
    if (auto* remote = s.remotePlayerController.Get()) remote->Initialize(std::span(p2References));

    const bool localIsPlayer1 = localPlayer == 1;
    if (s.localPlayerController) s.localPlayerController->SetPlayer(localIsPlayer1 ? 1 : 2);
    if (s.remotePlayerController) s.remotePlayerController->SetPlayer(localIsPlayer1 ? 2 : 1);

    s.gameMode = GameMode::NetworkGame;
    SetCPU(1, false);
    SetCPU(2, false);

    if (startImmediately)
        StartLoadingBattleScreen(fadeTime);
    else
        StartCharacterSelectionScreen(fadeTime);
}

void Vorn::DisconnectFromGame() {
    if (!state().isNetworkAddonInstalled) return;
    state().hostingWaiting = false;
    auto* api = multiplayerAPI();
    if (!api) return;
    // The listeners stay: the transport's disconnection event leads to the connection-lost screen.
    switch (api->GetConnectionState()) {
        case ConnectionState::Server: api->StopServer(); break;
        case ConnectionState::Client: api->Disconnect(); break;
        case ConnectionState::Disconnected: break;
    }
}

void Vorn::EnsureNetworkDisconnection() {
    state().hostingWaiting = false;
    auto* api = multiplayerAPI();
    if (!api) return;
    // A handled drop does not mean the transport is closed: a host whose player left still runs its server, and
    // would otherwise accept the next player from any screen and never host again. The listeners go first, so a
    // close the program asks for never shows the connection-lost screen.
    switch (api->GetConnectionState()) {
        case ConnectionState::Server:
            RemoveNetworkEventListeners();
            api->StopServer();
            break;
        case ConnectionState::Client:
            RemoveNetworkEventListeners();
            api->Disconnect();
            break;
        case ConnectionState::Disconnected: break;
    }
}

void Vorn::AddNetworkEventListeners() {
    auto* api = multiplayerAPI();
    if (!api) return;
    const Listeners& l = listeners();
    // Each is removed before it is added, so hosting or joining again never subscribes it twice.
    api->OnServerConnectionSuccess.Remove(l.connectedToServer);
    api->OnServerConnectionSuccess.Add(l.connectedToServer);
    api->OnDisconnection.Remove(l.disconnectedFromServer);
    api->OnDisconnection.Add(l.disconnectedFromServer);
    api->OnServerConnectionError.Remove(l.failedToConnect);
    api->OnServerConnectionError.Add(l.failedToConnect);
    api->OnPlayerConnectedToServer.Remove(l.playerConnected);
    api->OnPlayerConnectedToServer.Add(l.playerConnected);
    api->OnPlayerDisconnectedFromServer.Remove(l.playerDisconnected);
    api->OnPlayerDisconnectedFromServer.Add(l.playerDisconnected);
    api->OnServerStarted.Remove(l.serverInitialized);
    api->OnServerStarted.Add(l.serverInitialized);
    api->OnServerInitializationError.Remove(l.serverInitializationFailed);
    api->OnServerInitializationError.Add(l.serverInitializationFailed);
}

void Vorn::RemoveNetworkEventListeners() {
    auto* api = multiplayerAPI();
    if (!api) return;
    const Listeners& l = listeners();
    api->OnServerConnectionSuccess.Remove(l.connectedToServer);
    api->OnDisconnection.Remove(l.disconnectedFromServer);
    api->OnServerConnectionError.Remove(l.failedToConnect);
    api->OnPlayerConnectedToServer.Remove(l.playerConnected);
    api->OnPlayerDisconnectedFromServer.Remove(l.playerDisconnected);
    api->OnServerStarted.Remove(l.serverInitialized);
    api->OnServerInitializationError.Remove(l.serverInitializationFailed);
}

void Vorn::OnServerInitialized() {
    LogConnection("Server initialized and ready");
    Time::SetRunInBackground(true);
    state().networkConnectionClosed = false;
    // Without a peer the host's own handle stands for the one that joined.
    if (Options().fakeNetwork) {
        if (auto* api = multiplayerAPI()) OnPlayerConnected(api->NetworkPlayer());
    }
}

void Vorn::OnServerInitializationFailed(ConnectionError error) {
    state().hostingWaiting = false;
    // A port in use is a failure the player must see, whatever the connection log says.
    Log::Error("Could not initialize server: " + ToString(error));
    // Refusing to turn Bluetooth on leaves the host lobby as it is; the player leaves it with the back action.
    const auto* bluetooth = dynamic_cast<const BluetoothMultiplayerAPI*>(multiplayerAPI());
    if (state().isBluetoothMode && bluetooth && !bluetooth->package().IsAdapterEnabled()) return;
    StartConnectionLostScreen();
}

void Vorn::OnPlayerConnected(const NetworkPeer& peer) {
    LogConnection("Player connected from " + ToString(peer));
    auto& s = state();
    if (!s.hostingWaiting) {
        // Only the host screen waits for a player. One who arrives anywhere else (a server left running, a drop on
        // its way to the connection-lost screen) would pull this device into a game from whatever it shows.
        Log::Warning("Closed the connection from " + ToString(peer) + ": this device is not waiting for a player");
        auto* api = multiplayerAPI();
        if (api && api->GetConnectionState() == ConnectionState::Server) {
            RemoveNetworkEventListeners();
            api->StopServer();
        }
        return;
    }
    s.hostingWaiting = false;
    StartNetworkGame(0.5f, 1, false);
}

void Vorn::OnPlayerDisconnected(const NetworkPeer& peer) {
    LogConnection("Clean up after player " + ToString(peer));
    OnConnectionDropped();
}

void Vorn::OnConnectedToServer() {
    LogConnection("Connected to server");
    StartNetworkGame(0.5f, 2, false);
}

void Vorn::OnDisconnectedFromServer(DisconnectionReason reason) {
    LogConnection("Disconnected from server: " + ToString(reason));
    OnConnectionDropped();
}

void Vorn::OnFailedToConnect(ConnectionError error) {
    LogConnection("Could not connect to server: " + ToString(error));
    Time::SetRunInBackground(ConfiguredRunInBackground());
    StartConnectionLostScreen();
}

void Vorn::OnLanGamesDiscovered(const std::vector<std::string>& addresses) {
    auto* api = multiplayerAPI();
    if (!api) return;
    RemoveDiscoveryListeners(*api);
    AddNetworkEventListeners();
    if (addresses.empty())
        StartConnectionLostScreen();
    else
        api->Connect(addresses.front(), Port());
}

void Vorn::OnLanGamesDiscoveryError(ConnectionError) {
    if (auto* api = multiplayerAPI()) RemoveDiscoveryListeners(*api);
    StartConnectionLostScreen();
}

void Vorn::SetSynchronizedRandomSeed(int seed) {
    platform::Random::Engine().InitState(seed);
    state().synchronizedRandomSeed = true;
}

Handle<VornScreen> Vorn::battleGUI() { return state().battleGUI; }
bool Vorn::gameRunning() { return state().gameRunning; }
std::int64_t Vorn::currentNetworkFrame() { return state().currentNetworkFrame; }
bool Vorn::synchronizedRandomSeed() { return state().synchronizedRandomSeed; }

}  // namespace vorn
