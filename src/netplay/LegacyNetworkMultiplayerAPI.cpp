/*
 * Forwards the transport's calls to the engine's networking and turns what comes back into the
 * base class's Raise events. Awake takes the shared network object and registers this component
 * for its notifications and for the one named call; OnDestroy withdraws both. A start or connect
 * request reports only an immediate refusal itself, while success arrives later through a
 * notification. Whatever uses network_ needs Awake to have run, since nothing tests the pointer
 * for null.
 */
#include "netplay/LegacyNetworkMultiplayerAPI.h"

#include <utility>

#include "netplay/PeerNetworkGlue.h"
#include "platform/log/Log.h"

namespace vorn {
namespace {

using platform::PeerType;

constexpr const char* kCallName = "Legacy";

}  // namespace

void LegacyNetworkMultiplayerAPI::Awake() {
    network_ = platform::PeerNetwork::Current();
    SetFrameUpdates(true);
    // The callbacks hold a handle instead of this, so a call that arrives once the handle no
    // longer resolves is dropped.
    const platform::Handle<LegacyNetworkMultiplayerAPI> self(this);
    network_->SetNotifications(detail::NotificationsFor(self));
    network_->RegisterCall(kCallName, [self](std::span<const std::uint8_t> bytes, const platform::PeerCallInfo& info) {
        if (auto* api = self.Get()) api->Legacy(bytes, info);
    });
}

void LegacyNetworkMultiplayerAPI::OnDestroy() {
    // Empty callbacks replace the ones from Awake, because the network object is shared and can
    // outlive this component.
    network_->SetNotifications({});
    network_->RegisterCall(kCallName, {});
}

int LegacyNetworkMultiplayerAPI::Connections() const { return network_->connectionCount(); }

NetworkPeer LegacyNetworkMultiplayerAPI::NetworkPlayer() const { return detail::ToPeer(network_->localPeer()); }

float LegacyNetworkMultiplayerAPI::SendRate() const { return network_->sendRate(); }

void LegacyNetworkMultiplayerAPI::SetSendRate(float rate) { network_->SetSendRate(rate); }

bool LegacyNetworkMultiplayerAPI::Initialize(const std::optional<std::string>& uuid) {
    // The base call comes first because it throws on a missing uuid, so the dereference below is
    // reached only with a value.
    const bool stored = MultiplayerAPI::Initialize(uuid);
    network_->SetGameIdentifier(*uuid);
    return stored;
}

void LegacyNetworkMultiplayerAPI::SetGameData(std::function<std::string()> source) {
    network_->SetGameData(std::move(source));
}

void LegacyNetworkMultiplayerAPI::StartServer(int connections, int port, bool useNat) {
    const int result = network_->InitializeServer(connections, port, useNat);
    // The cast keeps the number as it is, so ConnectionError has to number its errors as the
    // networking does. Connect and OnFailedToConnect depend on the same match.
    if (result != platform::PeerError::NoError) RaiseOnServerInitializationError(static_cast<ConnectionError>(result));
}

void LegacyNetworkMultiplayerAPI::Connect(const std::string& ip, int port) {
    const int result = network_->Connect(ip, port);
    if (result != platform::PeerError::NoError) RaiseOnServerConnectionError(static_cast<ConnectionError>(result));
}

// Ends a client's link as well as a server's, since Disconnect comes here too.
bool LegacyNetworkMultiplayerAPI::StopServer() {
    network_->Disconnect(kDisconnectTimeoutMs);
    return true;
}

bool LegacyNetworkMultiplayerAPI::Disconnect() { return StopServer(); }

// Does no search: the error event is raised before the call returns.
void LegacyNetworkMultiplayerAPI::FindLanGames() { RaiseOnLanGamesDiscoveryError(ConnectionError::ConnectionFailed); }

ConnectionState LegacyNetworkMultiplayerAPI::GetConnectionState() const {
    switch (network_->peerType()) {
        case PeerType::Server: return ConnectionState::Server;
        case PeerType::Client: return ConnectionState::Client;
        case PeerType::Disconnected:
        // An attempt still in progress counts as Disconnected, so callers can't tell it from no
        // attempt at all.
        case PeerType::Connecting: return ConnectionState::Disconnected;
    }
    return ConnectionState::Disconnected;
}

int LegacyNetworkMultiplayerAPI::GetLastPing() const { return network_->lastPing(); }
bool LegacyNetworkMultiplayerAPI::HasPingSample() const { return network_->pingMeasured(); }

bool LegacyNetworkMultiplayerAPI::SendNetworkMessage(const std::vector<std::uint8_t>& bytes) {
    network_->SendCall(kCallName, bytes);
    return true;
}

bool LegacyNetworkMultiplayerAPI::SendNetworkMessageUnreliably(const std::vector<std::uint8_t>& bytes) {
    network_->SendCall(kCallName, bytes, platform::CallDelivery::Unreliable);
    return true;
}

void LegacyNetworkMultiplayerAPI::Legacy(std::span<const std::uint8_t> bytes, const platform::PeerCallInfo& info) {
    // The bytes are copied out of the borrowed span into a vector of their own for the event.
    const std::vector<std::uint8_t> copy(bytes.begin(), bytes.end());
    RaiseOnMessageReceived(copy, NetworkMessageInfo{info.timestamp, detail::ToPeer(info.sender)});
}

void LegacyNetworkMultiplayerAPI::CheckPeerType() {
    const PeerType current = network_->peerType();
    // Tests a change, not a state: Server then Disconnected raises the event once, and the next
    // frame, with Disconnected stored, stays silent. An attempt seen as Connecting that then drops
    // raises it too.
    if (current == PeerType::Disconnected && _previousPeerType && *_previousPeerType != PeerType::Disconnected)
        RaiseOnServerStopped();
    _previousPeerType = current;
}

void LegacyNetworkMultiplayerAPI::OnServerInitialized() { RaiseOnServerStarted(); }

void LegacyNetworkMultiplayerAPI::OnConnectedToServer() { RaiseOnServerConnectionSuccess(); }

void LegacyNetworkMultiplayerAPI::OnDisconnectedFromServer(platform::PeerDisconnection reason) {
    RaiseOnDisconnection(static_cast<DisconnectionReason>(reason));
}

void LegacyNetworkMultiplayerAPI::OnPlayerConnected(const platform::PeerAddress& peer) {
    RaiseOnPlayerConnectedToServer(detail::ToPeer(peer));
}

void LegacyNetworkMultiplayerAPI::OnPlayerDisconnected(const platform::PeerAddress& peer) {
    // What the peer left behind goes before anyone hears that it left.
    network_->RemoveCalls(peer);
    network_->DestroyPlayerObjects(peer);
    RaiseOnPlayerDisconnectedFromServer(detail::ToPeer(peer));
}

void LegacyNetworkMultiplayerAPI::OnFailedToConnect(int error) {
    RaiseOnServerConnectionError(static_cast<ConnectionError>(error));
}

}  // namespace vorn
