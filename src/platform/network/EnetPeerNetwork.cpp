#include "platform/network/EnetPeerNetwork.h"

#include <enet/enet.h>
#include <enet/time.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>

#include "platform/log/Log.h"

namespace vorn::platform {
namespace {

// Disconnect data: why a link ends. A timeout carries none (0).
constexpr enet_uint32 kClosedOnPurpose = 1;
constexpr enet_uint32 kRefusedGame = 2;
constexpr enet_uint32 kRefusedFull = 3;
constexpr enet_uint32 kRefusedData = 4;

constexpr const char* kDifferentData = "The other player runs different game data";

// Longest a single wait inside Disconnect may block.
constexpr int kMaxDisconnectWaitMs = 200;

void EnsureEnetInitialized() {
    static const bool initialized = [] {
        if (enet_initialize() != 0) {
            Log::Error("The network library could not be initialised");
            return false;
        }
        std::atexit(enet_deinitialize);
        return true;
    }();
    (void)initialized;
}

std::string IpOf(const ENetAddress& address) {
    char text[64] = {};
    if (enet_address_get_host_ip(&address, text, sizeof text) != 0) return "?";
    return text;
}

std::string Describe(const ENetAddress& address) { return IpOf(address) + ":" + std::to_string(address.port); }

bool ValidPort(int port) { return port >= 1 && port <= 65535; }

}  // namespace

EnetPeerNetwork::EnetPeerNetwork(EnetSettings settings)
    : settings_(std::move(settings)),
      dropped_(settings_.logClock ? settings_.logClock : CountedLog::Clock([] { return enet_time_get(); })) {
    EnsureEnetInitialized();
    pending_.reserve(4);
    SetGameIdentifier("");
}

EnetPeerNetwork::~EnetPeerNetwork() { Close(); }

void EnetPeerNetwork::SetGameIdentifier(std::string identifier) { gameIdentifier_ = std::move(identifier); }

void EnetPeerNetwork::SetGameData(GameDataSource source) {
    gameDataSource_ = std::move(source);
    gameData_.reset();
}

std::uint32_t EnetPeerNetwork::OwnConnectionData() {
    if (!gameData_) gameData_ = gameDataSource_ ? gameDataSource_() : std::string();
    connectionData_ = ConnectionData(gameIdentifier_, *gameData_);
    return connectionData_;
}


int EnetPeerNetwork::InitializeServer(int connections, int port, bool /*useNat: ENet has no NAT traversal*/) {
    if (type_ != PeerType::Disconnected) return PeerError::AlreadyConnectedToAnotherServer;
    if (!ValidPort(port) || connections < 1 || connections >= ENET_PROTOCOL_MAXIMUM_PEER_ID) {
        Log::Error("Cannot start a server for " + std::to_string(connections) + " connections on port " +
                   std::to_string(port));
        return PeerError::CreateSocketOrThreadFailure;
    }
    ENetAddress address{};
    address.host = ENET_HOST_ANY;
    address.port = static_cast<enet_uint16>(port);
    // One slot more than the limit, so that a connection beyond it is refused at once instead of timing out.
    host_ = enet_host_create(&address, static_cast<size_t>(connections) + 1, 1, 0, 0);
    if (!host_) return PeerError::CreateSocketOrThreadFailure;
    host_->intercept = &EnetPeerNetwork::OnDatagram;
    maxConnections_ = connections;
    OwnConnectionData();
    reportedDifferentData_ = false;
    type_ = PeerType::Server;
    pending_.push_back(Pending::ServerInitialized);
    return PeerError::NoError;
}

int EnetPeerNetwork::Connect(const std::string& ip, int port) {
    if (type_ != PeerType::Disconnected) return PeerError::AlreadyConnectedToAnotherServer;
    ENetAddress address{};
    // Numeric addresses only: a typed address never starts a name look-up on the main thread.
    if (!ValidPort(port) || enet_address_set_host_ip(&address, ip.c_str()) != 0) {
        Log::Error("Cannot connect to " + ip + ":" + std::to_string(port));
        return PeerError::ConnectionFailed;
    }
    address.port = static_cast<enet_uint16>(port);
    host_ = enet_host_create(nullptr, 1, 1, 0, 0);
    if (!host_) return PeerError::CreateSocketOrThreadFailure;
    host_->intercept = &EnetPeerNetwork::OnDatagram;
    server_ = enet_host_connect(host_, &address, 1, OwnConnectionData());
    if (!server_) {
        Close();
        return PeerError::CreateSocketOrThreadFailure;
    }
    enet_peer_timeout(server_, 0, static_cast<enet_uint32>(settings_.connectTimeoutMs),
                      static_cast<enet_uint32>(settings_.connectTimeoutMs));
    type_ = PeerType::Connecting;
    return PeerError::NoError;
}

void EnetPeerNetwork::Disconnect(int timeoutMs) {
    if (type_ == PeerType::Disconnected) return;
    int open = 0;
    for (size_t i = 0; i < host_->peerCount; ++i) {
        ENetPeer* peer = &host_->peers[i];
        if (peer->state == ENET_PEER_STATE_DISCONNECTED) continue;
        enet_peer_disconnect(peer, kClosedOnPurpose);
        // A link still being set up is dropped at once and sends no answer to wait for.
        if (peer->state == ENET_PEER_STATE_DISCONNECTING) ++open;
    }
    // Give the peers a moment to hear it; whatever else arrives meanwhile is dropped with the link.
    const enet_uint32 deadline = enet_time_get() + static_cast<enet_uint32>(std::clamp(timeoutMs, 0, 10000));
    ENetEvent event;
    while (open > 0) {
        const enet_uint32 now = enet_time_get();
        if (ENET_TIME_GREATER_EQUAL(now, deadline)) break;
        const int wait = std::min<int>(static_cast<int>(deadline - now), kMaxDisconnectWaitMs);
        const int got = enet_host_service(host_, &event, static_cast<enet_uint32>(wait));
        if (got < 0) break;
        if (got == 0) continue;
        if (event.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(event.packet);
        if (event.type == ENET_EVENT_TYPE_DISCONNECT) --open;
    }
    Close();
    pending_.push_back(Pending::LocalDisconnect);
}

void EnetPeerNetwork::Close() {
    if (host_) {
        for (size_t i = 0; i < host_->peerCount; ++i) {
            host_->peers[i].data = nullptr;
            enet_peer_reset(&host_->peers[i]);
        }
        enet_host_destroy(host_);
    }
    host_ = nullptr;
    server_ = nullptr;
    accepted_.clear();
    type_ = PeerType::Disconnected;
}

PeerAddress EnetPeerNetwork::localPeer() const {
    if (!host_) return {"0.0.0.0", 0, 0};
    return {IpOf(host_->address), host_->address.port, 0};
}

int EnetPeerNetwork::lastPing() const {
    if (accepted_.empty()) return 0;
    return static_cast<int>(accepted_.front().peer->lastRoundTripTime);
}

// ENet starts a peer's round trip at a 500 ms placeholder; the first acknowledgement it times starts the peer's
// throttle epoch and replaces the placeholder with the measured value.
bool EnetPeerNetwork::pingMeasured() const {
    return !accepted_.empty() && accepted_.front().peer->packetThrottleEpoch != 0;
}

bool EnetPeerNetwork::IsAccepted(const ENetPeer* peer) const {
    return std::any_of(accepted_.begin(), accepted_.end(), [peer](const Link& link) { return link.peer == peer; });
}

PeerAddress EnetPeerNetwork::AddressOf(const ENetPeer* peer) const {
    return {IpOf(peer->address), peer->address.port, static_cast<int>(peer->incomingPeerID) + 1};
}

void EnetPeerNetwork::SendCall(const std::string& name, std::span<const std::uint8_t> bytes, CallDelivery delivery) {
    if (name.empty() || name.size() > 255) {
        Log::Error("A remote call needs a name of 1 to 255 bytes: '" + name.substr(0, 32) + "'");
        return;
    }
    if (accepted_.empty()) return;
    const auto envelope = EncodeCall(name, bytes);
    // An unreliable call is unsequenced as well: it waits neither for a reliable call lost before it nor for an
    // older unreliable one.
    const enet_uint32 flags =
        delivery == CallDelivery::Reliable ? ENET_PACKET_FLAG_RELIABLE : ENET_PACKET_FLAG_UNSEQUENCED;
    for (const Link& link : accepted_) {
        ENetPacket* packet = enet_packet_create(envelope.data(), envelope.size(), flags);
        if (packet && enet_peer_send(link.peer, 0, packet) != 0) enet_packet_destroy(packet);
    }
}

void EnetPeerNetwork::Refuse(ENetPeer* peer, const char* why, unsigned data) {
    Drop(peer, std::string("Refused a connection (") + why + ")",
         std::string("Refused a connection from ") + Describe(peer->address) + ": " + why);
    enet_peer_disconnect(peer, data);
}

void EnetPeerNetwork::Drop(const ENetPeer* peer, std::string_view reason, std::string_view line) {
    dropped_.Warning(IpOf(peer->address), reason, line);
}

void EnetPeerNetwork::OnConnect(const ENetEvent& event) {
    ENetPeer* peer = event.peer;
    if (type_ == PeerType::Connecting) return;  // the host still has to accept this link
    if (type_ != PeerType::Server) return;
    if ((event.data & 0xff000000u) != (connectionData_ & 0xff000000u))
        return Refuse(peer, "another game", kRefusedGame);
    if (static_cast<int>(accepted_.size()) >= maxConnections_) return Refuse(peer, "no free slot", kRefusedFull);
    if (event.data != connectionData_) {
        Refuse(peer, "different game data", kRefusedData);
        // The player this host waits for cannot play it: its player hears of it, as the other player does.
        if (std::exchange(reportedDifferentData_, true)) return;
        Log::Warning(kDifferentData);
        if (notify_.failedToConnect) notify_.failedToConnect(PeerError::ConnectionFailed);
        return;
    }
    Admit(peer);
    // An empty-named call tells the client it has been let in.
    const std::uint8_t welcome[] = {0};
    ENetPacket* packet = enet_packet_create(welcome, sizeof welcome, ENET_PACKET_FLAG_RELIABLE);
    if (packet && enet_peer_send(peer, 0, packet) != 0) enet_packet_destroy(packet);
    if (notify_.playerConnected) notify_.playerConnected(AddressOf(peer));
}

void EnetPeerNetwork::OnDisconnect(const ENetEvent& event) {
    if (type_ == PeerType::Server) {
        const bool wasPlayer = IsAccepted(event.peer);
        if (!wasPlayer) return;
        const PeerAddress left = AddressOf(event.peer);
        std::erase_if(accepted_, [&event](const Link& link) { return link.peer == event.peer; });
        event.peer->data = nullptr;
        if (notify_.playerDisconnected) notify_.playerDisconnected(left);
        return;
    }
    const PeerType was = type_;
    const enet_uint32 data = event.data;
    Close();
    if (was == PeerType::Connecting) {
        if (data == kRefusedFull) Log::Warning("The host has no free slot");
        if (data == kRefusedData) Log::Warning(kDifferentData);
        if (notify_.failedToConnect) notify_.failedToConnect(PeerError::ConnectionFailed);
        return;
    }
    const auto reason = data == kClosedOnPurpose ? PeerDisconnection::Disconnected : PeerDisconnection::LostConnection;
    if (notify_.disconnectedFromServer) notify_.disconnectedFromServer(reason);
}

void EnetPeerNetwork::OnReceive(const ENetEvent& event) {
    std::string_view name;
    std::span<const std::uint8_t> bytes;
    const std::span<const std::uint8_t> packet(event.packet->data, event.packet->dataLength);
    if (!DecodeCall(packet, name, bytes)) {
        Drop(event.peer, "Dropped a malformed remote call",
             "Dropped a malformed remote call from " + Describe(event.peer->address));
        return;
    }
    if (name.empty()) {
        if (type_ == PeerType::Connecting && event.peer == server_) {
            type_ = PeerType::Client;
            // Let in: from now on a silent host is a dead link, seen as quickly as on the host's side.
            Admit(server_);
            if (notify_.connectedToServer) notify_.connectedToServer();
        }
        return;
    }
    if (!IsAccepted(event.peer)) {
        Drop(event.peer, "Dropped a remote call from a device that is not connected",
             "Dropped a remote call from " + Describe(event.peer->address) + ", which is not connected");
        return;
    }
    PeerCallInfo info;
    info.timestamp = enet_time_get() / 1000.0;
    info.sender = AddressOf(event.peer);
    if (!RunCall(name, bytes, info))
        Drop(event.peer, "Dropped a remote call with an unknown name",
             "Dropped a remote call with an unknown name: '" + std::string(name) + "'");
}

void EnetPeerNetwork::Admit(ENetPeer* peer) {
    const auto enetTimeout = static_cast<enet_uint32>(std::max(settings_.enetTimeoutMs, 1));
    enet_peer_timeout(peer, 0, enetTimeout, enetTimeout);
    // A quiet link is pinged often enough that its silence means something well before it counts as dead, even
    // when most of the pings or their answers are lost.
    enet_peer_ping_interval(peer, static_cast<enet_uint32>(std::max(settings_.deadLinkMs / 8, 1)));
    // ENet's throttle drops unreliable sends on a link whose round trip varies, as a lossy one does: the game's
    // unreliable calls are few and small, and each stands for the ones lost before it, so none is held back.
    peer->packetThrottle = ENET_PEER_PACKET_THROTTLE_SCALE;
    enet_peer_throttle_configure(peer, ENET_PEER_PACKET_THROTTLE_INTERVAL, ENET_PEER_PACKET_THROTTLE_SCALE, 0);
    peer->data = this;
    accepted_.push_back({peer, peer->lastReceiveTime, runningMs_});
}

int EnetPeerNetwork::OnDatagram(ENetHost* host, ENetEvent* /*event*/) {
    // Every datagram from an admitted peer is a sign of life, whatever it carries and whether or not ENet goes on
    // to deliver or acknowledge anything of it.
    for (size_t i = 0; i < host->peerCount; ++i) {
        ENetPeer* peer = &host->peers[i];
        if (!peer->data || peer->address.host != host->receivedAddress.host ||
            peer->address.port != host->receivedAddress.port)
            continue;
        auto* self = static_cast<EnetPeerNetwork*>(peer->data);
        for (Link& link : self->accepted_)
            if (link.peer == peer) link.heardAt = self->runningMs_;
    }
    return 0;
}

void EnetPeerNetwork::AdvanceRunningClock() {
    const enet_uint32 now = enet_time_get();
    if (pumpedBefore_) {
        const auto gap = static_cast<std::int64_t>(ENET_TIME_DIFFERENCE(now, lastPumpAt_));
        runningMs_ += std::min<std::int64_t>(gap, std::max(settings_.longestCountedGapMs, 0));
    }
    lastPumpAt_ = now;
    pumpedBefore_ = true;
}

bool EnetPeerNetwork::DropDeadLink() {
    for (Link& link : accepted_) {
        // Besides every datagram (OnDatagram), ENet stamps a peer when it takes in an acknowledgement.
        if (link.peer->lastReceiveTime != link.lastReceiveTime) {
            link.lastReceiveTime = link.peer->lastReceiveTime;
            link.heardAt = runningMs_;
        }
        if (runningMs_ - link.heardAt < settings_.deadLinkMs) continue;
        const PeerAddress lost = AddressOf(link.peer);
        Log::Warning("Nothing heard from " + lost.ipAddress + ":" + std::to_string(lost.port) + " for " +
                     std::to_string(runningMs_ - link.heardAt) + " ms: the link is lost");
        if (type_ == PeerType::Server) {
            ENetPeer* peer = link.peer;
            std::erase_if(accepted_, [peer](const Link& l) { return l.peer == peer; });
            peer->data = nullptr;
            enet_peer_reset(peer);
            if (notify_.playerDisconnected) notify_.playerDisconnected(lost);
        } else {
            Close();
            if (notify_.disconnectedFromServer) notify_.disconnectedFromServer(PeerDisconnection::LostConnection);
        }
        return true;
    }
    return false;
}

void EnetPeerNetwork::Pump() {
    AdvanceRunningClock();
    for (size_t i = 0; i < pending_.size(); ++i) {
        switch (pending_[i]) {
            case Pending::ServerInitialized:
                if (type_ == PeerType::Server && notify_.serverInitialized) notify_.serverInitialized();
                break;
            case Pending::LocalDisconnect:
                if (notify_.disconnectedFromServer) notify_.disconnectedFromServer(PeerDisconnection::Disconnected);
                break;
        }
    }
    pending_.clear();
    ENetEvent event;
    // A handler may close the host; the loop then ends.
    while (host_ && enet_host_service(host_, &event, 0) > 0) {
        switch (event.type) {
            case ENET_EVENT_TYPE_CONNECT: OnConnect(event); break;
            case ENET_EVENT_TYPE_DISCONNECT: OnDisconnect(event); break;
            case ENET_EVENT_TYPE_RECEIVE:
                OnReceive(event);
                enet_packet_destroy(event.packet);
                break;
            case ENET_EVENT_TYPE_NONE: break;
        }
    }
    // Only now, with everything that arrived taken in, does silence tell of a dead link.
    if (host_) DropDeadLink();
    dropped_.Flush();
}

void EnetPeerNetwork::Flush() {
    if (host_) enet_host_flush(host_);
}

}  // namespace vorn::platform
