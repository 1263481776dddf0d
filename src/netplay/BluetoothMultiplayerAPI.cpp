/*
 * Hosts or joins a game in two layers: package_ builds the link, then network_ carries the game
 * over it. A request goes ahead at once if the adapter is on, otherwise it waits in adapterRecord_
 * for the package's answer; the later steps wait in records of their own. What the networking
 * reports arrives through the On... methods while the component is enabled and leaves as the
 * interface's Raise... events. FrameUpdate has to keep running, because it drives the package's
 * Update and notices a stopped server by comparing peer types.
 */
#include "netplay/BluetoothMultiplayerAPI.h"

#include "netplay/PeerNetworkGlue.h"
#include <utility>

#include "platform/log/Log.h"

namespace vorn {
namespace {

using platform::BluetoothDevice;
using platform::Log;
using platform::PeerType;

constexpr const char* kCallName = "Bluetooth";
constexpr const char* kLoopbackAddress = "127.0.0.1";
constexpr auto kFailed = ConnectionError::ConnectionFailed;

// The package takes ports as unsigned 16-bit values; the legacy networking gets the full value.
std::uint16_t PackagePort(int port) { return static_cast<std::uint16_t>(port); }

}  // namespace

void BluetoothMultiplayerAPI::Awake() {
    network_ = platform::PeerNetwork::Current();
    package_ = platform::BluetoothPackage::Current();
    SetFrameUpdates(true);
    // The networking keeps this callback, so it captures a handle instead of this: a call that
    // arrives after the component is gone finds null and is ignored.
    const platform::Handle<BluetoothMultiplayerAPI> self(this);
    network_->RegisterCall(kCallName, [self](std::span<const std::uint8_t> bytes, const platform::PeerCallInfo& info) {
        if (auto* api = self.Get()) api->Bluetooth(bytes, info);
    });
}

void BluetoothMultiplayerAPI::OnEnable() {
    // The old notifications must be saved before the next call overwrites them, or OnDisable would
    // have nothing to put back.
    replaced_ = network_->notifications();
    const platform::Handle<BluetoothMultiplayerAPI> self(this);
    network_->SetNotifications(detail::NotificationsFor(self));
}

void BluetoothMultiplayerAPI::OnDisable() {
    if (replaced_) network_->SetNotifications(std::move(*replaced_));
    // Moving out of the optional's value leaves it engaged, so only the reset keeps a second
    // disable from installing a moved-from set.
    replaced_.reset();
}

void BluetoothMultiplayerAPI::OnDestroy() {
    DropWaitingRecords();
    adapterRecord_.Unsubscribe();
    network_->RegisterCall(kCallName, {});
}

void BluetoothMultiplayerAPI::FrameUpdate() { CheckPeerType(); }

int BluetoothMultiplayerAPI::Connections() const { return network_->connectionCount(); }

NetworkPeer BluetoothMultiplayerAPI::NetworkPlayer() const { return detail::ToPeer(network_->localPeer()); }

float BluetoothMultiplayerAPI::SendRate() const { return network_->sendRate(); }

void BluetoothMultiplayerAPI::SetSendRate(float rate) { network_->SetSendRate(rate); }

int BluetoothMultiplayerAPI::GetLastPing() const { return network_->lastPing(); }
bool BluetoothMultiplayerAPI::HasPingSample() const { return network_->pingMeasured(); }

bool BluetoothMultiplayerAPI::Initialize(const std::optional<std::string>& uuid) {
    // A refusal here leaves both the networking and the package untouched. The dereferences below
    // rest on this check returning false for an absent uuid.
    if (!MultiplayerAPI::Initialize(uuid)) return false;
    // The relayed connection keeps the game check of the legacy networking.
    network_->SetGameIdentifier(*uuid);
    return package_->Initialize(*uuid);
}

void BluetoothMultiplayerAPI::SetGameData(std::function<std::string()> source) {
    network_->SetGameData(std::move(source));
}

void BluetoothMultiplayerAPI::StartServer(int connections, int port, bool useNat) {
    if (package_->IsAdapterEnabled()) return DoStartServer(connections, port, useNat);
    // One record serves hosting and searching alike, so the latest request wins: a search asked
    // for while hosting still waits for the adapter drops the hosting request.
    adapterRecord_.Unsubscribe();
    adapterRecord_.Subscribe(package_->AdapterEnabled,
                             [this, connections, port, useNat] { DoStartServer(connections, port, useNat); });
    adapterRecord_.Subscribe(package_->AdapterEnableFailed, [this] {
        Log::Warning("Bluetooth was not turned on: no game is hosted");
        RaiseOnServerInitializationError(kFailed);
    });
    // Asked only after both handlers are in place, so that an answer raised from inside the call
    // is heard too.
    package_->RequestEnableAdapter();
}

void BluetoothMultiplayerAPI::DoStartServer(int connections, int port, bool /*useNat: the legacy server runs without*/) {
    // Whether the device became visible is not observed: a host that stays hidden is simply not found.
    package_->RequestDiscoverability(DiscoverabilityDuration);
    CloseLegacyNetworking();
    listeningRecord_.Unsubscribe();
    // The legacy server starts only once the package listens. Whichever of the two answers comes
    // first removes both handlers, so a listener that stops later does not raise the
    // initialization error.
    listeningRecord_.Subscribe(package_->ListeningStarted,
                               [this, connections, port] { StartLegacyServer(connections, port); });
    listeningRecord_.Subscribe(package_->ListeningStopped, [this] {
        Log::Warning("Bluetooth: the host could not listen for a link");
        // Both handlers are already removed here, so a ListeningStopped raised by this Stop would
        // not come back into this handler.
        package_->Stop();
        RaiseOnServerInitializationError(kFailed);
    });
    // A port of 70000 reaches the package as 4464 (70000 - 65536), whereas StartLegacyServer is
    // given the full 70000.
    package_->StartServer(PackagePort(port));
}

void BluetoothMultiplayerAPI::StartLegacyServer(int connections, int port) {
    const int result = network_->InitializeServer(connections, port, false);
    // A port the networking refuses (one above 65535, one in use) must not leave the host waiting in silence.
    if (result != platform::PeerError::NoError) RaiseOnServerInitializationError(static_cast<ConnectionError>(result));
}

bool BluetoothMultiplayerAPI::StopServer() {
    DropWaitingRecords();
    return package_->Stop();
}

bool BluetoothMultiplayerAPI::Disconnect() { return StopServer(); }

void BluetoothMultiplayerAPI::Connect(const std::string& address, int port) {
    connectionRecord_.Unsubscribe();
    // The link alone is not yet a connection: success is raised later, from OnConnectedToServer,
    // once the relayed connection stands. The port is captured because the package's event carries
    // only the device.
    connectionRecord_.Subscribe(package_->ConnectedToServer, [this, port](const BluetoothDevice&) {
        ConnectLegacyClient(port);
    });
    connectionRecord_.Subscribe(package_->ConnectionToServerFailed, [this](const BluetoothDevice& device) {
        Log::Warning("Bluetooth: no link to " + device.address);
        RaiseOnServerConnectionError(kFailed);
    });
    package_->Connect(address, PackagePort(port));
}

void BluetoothMultiplayerAPI::ConnectLegacyClient(int port) {
    const int result = network_->Connect(kLoopbackAddress, port);
    // Refused at once, the relayed connection would never report anything: it fails as a later failure would.
    if (result != platform::PeerError::NoError) OnFailedToConnect(result);
}

void BluetoothMultiplayerAPI::FindLanGames() {
    if (package_->IsAdapterEnabled()) return DoFindLanGames();
    adapterRecord_.Unsubscribe();
    adapterRecord_.Subscribe(package_->AdapterEnabled, [this] { DoFindLanGames(); });
    adapterRecord_.Subscribe(package_->AdapterEnableFailed, [this] {
        Log::Warning("Bluetooth was not turned on: no game can be joined");
        RaiseOnLanGamesDiscoveryError(kFailed);
    });
    package_->RequestEnableAdapter();
}

void BluetoothMultiplayerAPI::DoFindLanGames() {
    devicePickedRecord_.Unsubscribe();
    devicePickedRecord_.Subscribe(package_->DevicePicked, [this](const std::optional<BluetoothDevice>& device) {
        std::vector<std::string> addresses;
        // Closing the list without a choice still raises the event, with an empty list, so the
        // searching side gets an answer either way. At most one address is ever passed.
        if (device) addresses.push_back(device->address);
        RaiseOnOnLanGamesDiscovered(addresses);
    });
    CloseLegacyNetworking();
    package_->ShowDeviceList(false);
}

ConnectionState BluetoothMultiplayerAPI::GetConnectionState() const {
    // The answer can be Client or Server before the relayed connection is up, since only the
    // package is asked. Any mode other than None and Client counts as Server.
    switch (package_->CurrentMode()) {
        case platform::BluetoothMode::None: return ConnectionState::Disconnected;
        case platform::BluetoothMode::Client: return ConnectionState::Client;
        default: return ConnectionState::Server;
    }
}

bool BluetoothMultiplayerAPI::SendNetworkMessage(const std::vector<std::uint8_t>& bytes) {
    network_->SendCall(kCallName, bytes);
    // True means handed to the networking, not delivered.
    return true;
}

void BluetoothMultiplayerAPI::Bluetooth(std::span<const std::uint8_t> bytes, const platform::PeerCallInfo& info) {
    // The event takes a vector, so the span is copied; the message then no longer depends on the
    // networking's buffer.
    const std::vector<std::uint8_t> copy(bytes.begin(), bytes.end());
    RaiseOnMessageReceived(copy, NetworkMessageInfo{info.timestamp, detail::ToPeer(info.sender)});
}

void BluetoothMultiplayerAPI::CheckPeerType() {
    // The package goes first, so what its handlers change in this frame is already visible when
    // the peer type is read.
    package_->Update();
    const PeerType current = network_->peerType();
    // The sequence Server, Server, Disconnected, Disconnected raises the event once, at the third
    // frame. The first frame has no previous type and raises nothing.
    if (current == PeerType::Disconnected && _previousPeerType && *_previousPeerType != PeerType::Disconnected)
        RaiseOnServerStopped();
    _previousPeerType = current;
}

// Marks the close as this transport's own only if something was open. Without that test, closing
// idle networking would leave the flag set with no report to use it up, and the next real
// disconnection could be swallowed.
void BluetoothMultiplayerAPI::CloseLegacyNetworking() {
    // The networking reports a close it was asked for from its next pump.
    if (network_->peerType() != PeerType::Disconnected) ownCloseDue_ = true;
    network_->Disconnect(kDisconnectTimeoutMs);
}

// A stop ends the requests that wait for the link; a later answer of the package then starts nothing.
void BluetoothMultiplayerAPI::DropWaitingRecords() {
    listeningRecord_.Unsubscribe();
    connectionRecord_.Unsubscribe();
}

void BluetoothMultiplayerAPI::OnServerInitialized() { RaiseOnServerStarted(); }

void BluetoothMultiplayerAPI::OnConnectedToServer() { RaiseOnServerConnectionSuccess(); }

void BluetoothMultiplayerAPI::OnFailedToConnect(int error) {
    // The link is stopped before the error is raised; the other way round, a listener that retries
    // from the event would have its new link stopped.
    package_->Stop();
    RaiseOnServerConnectionError(static_cast<ConnectionError>(error));
}

// The first report uses the flag up whatever its reason. A report with a reason other than
// Disconnected still stops the package and is raised, even when a close was due.
void BluetoothMultiplayerAPI::OnDisconnectedFromServer(platform::PeerDisconnection reason) {
    // The close this transport made before listening or searching is no lost link.
    if (std::exchange(ownCloseDue_, false) && reason == platform::PeerDisconnection::Disconnected) return;
    package_->Stop();
    RaiseOnDisconnection(static_cast<DisconnectionReason>(reason));
}

void BluetoothMultiplayerAPI::OnPlayerConnected(const platform::PeerAddress& peer) {
    RaiseOnPlayerConnectedToServer(detail::ToPeer(peer));
}

void BluetoothMultiplayerAPI::OnPlayerDisconnected(const platform::PeerAddress& peer) {
    // What the peer left behind goes before anyone hears that it left; the link stays for the next player.
    network_->RemoveCalls(peer);
    network_->DestroyPlayerObjects(peer);
    RaiseOnPlayerDisconnectedFromServer(detail::ToPeer(peer));
}

}  // namespace vorn
