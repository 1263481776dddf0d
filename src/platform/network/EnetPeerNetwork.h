#pragma once
// The peer-to-peer networking on ENet: one channel, reliable remote calls. A client presents the hash of its game
// identifier as the connection data; the host refuses any other value, and any connection beyond its limit, and
// accepts a connection by sending it an empty-named call, so a client counts as connected only once its host has
// checked it. A timed-out link is a lost connection; a peer that closes on purpose says so in its disconnect data.
#include <string>
#include <vector>

#include "platform/network/PeerNetwork.h"

struct _ENetHost;
struct _ENetPeer;
struct _ENetEvent;

namespace vorn::platform {

struct EnetSettings {
    // A link that answers nothing for this long is dropped (ENet's minimum and maximum peer timeouts). ENet checks
    // them only when it resends, with a backed-off interval, so a dead peer is seen up to half a second later:
    // these keep that within two seconds.
    int timeoutMinimumMs = 750;
    int timeoutMaximumMs = 1000;
    // How long a client waits for the host to let it in: a host still loading its first screen answers late.
    int connectTimeoutMs = 5000;
};

class EnetPeerNetwork : public PeerNetwork {
public:
    explicit EnetPeerNetwork(EnetSettings settings = {});
    ~EnetPeerNetwork() override;
    EnetPeerNetwork(const EnetPeerNetwork&) = delete;
    EnetPeerNetwork& operator=(const EnetPeerNetwork&) = delete;

    void SetGameIdentifier(std::string identifier) override;

    int InitializeServer(int connections, int port, bool useNat) override;
    int Connect(const std::string& ip, int port) override;
    void Disconnect(int timeoutMs) override;

    PeerType peerType() const override { return type_; }
    int connectionCount() const override { return static_cast<int>(accepted_.size()); }
    PeerAddress localPeer() const override;
    int lastPing() const override;
    bool pingMeasured() const override;

    void SendCall(const std::string& name, std::span<const std::uint8_t> bytes) override;

    void Pump() override;
    void Flush() override;

private:
    enum class Pending { ServerInitialized, LocalDisconnect };

    void OnConnect(const _ENetEvent& event);
    void OnDisconnect(const _ENetEvent& event);
    void OnReceive(const _ENetEvent& event);
    void Refuse(_ENetPeer* peer, const char* why, unsigned data);
    void Close();
    bool IsAccepted(const _ENetPeer* peer) const;
    PeerAddress AddressOf(const _ENetPeer* peer) const;

    EnetSettings settings_;
    _ENetHost* host_ = nullptr;
    _ENetPeer* server_ = nullptr;  // the client's link to its host
    PeerType type_ = PeerType::Disconnected;
    int maxConnections_ = 0;
    std::uint32_t gameHash_ = 0;
    std::vector<_ENetPeer*> accepted_;
    std::vector<Pending> pending_;  // delivered by the next Pump
};

}  // namespace vorn::platform
