/*
 * Peers are known to each other by hub id, and a shared LoopbackHub turns an id or a port into the
 * network behind it. Work for a peer takes the form of closures: Post names the receiver by id,
 * and inbox_ holds what is still to run on this side. The On... methods are the receiving ends of
 * joining, leaving and calling.
 */
#pragma once
// An in-process networking for tests: the networks that share one hub reach each other by port, with the same
// checks and notifications as the ENet one (game identifier, connection limit, acceptance, local disconnects), and
// every delivery waits for the receiver's next Pump.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/network/PeerNetwork.h"

namespace vorn::platform {

class LoopbackPeerNetwork;

// Holds plain pointers and owns no network, while each network shares ownership of the hub. A
// network must therefore leave before it dies, or its entry would dangle.
class LoopbackHub {
public:
    int Join(LoopbackPeerNetwork* network);
    void Leave(int id);
    LoopbackPeerNetwork* Find(int id) const;
    LoopbackPeerNetwork* ServerAt(int port) const;

private:
    // Starting at 1 keeps 0 free, the value id_ and server_ hold at first.
    int nextId_ = 1;
    std::map<int, LoopbackPeerNetwork*> members_;
};

class LoopbackPeerNetwork : public PeerNetwork {
public:
    explicit LoopbackPeerNetwork(std::shared_ptr<LoopbackHub> hub);
    ~LoopbackPeerNetwork() override;
    // A copy would carry the same id_, yet the hub maps an id to one pointer.
    LoopbackPeerNetwork(const LoopbackPeerNetwork&) = delete;
    LoopbackPeerNetwork& operator=(const LoopbackPeerNetwork&) = delete;

    // SetGameData is not overridden, so the base drops game data and the identifier's hash alone
    // stands for the game.
    void SetGameIdentifier(std::string identifier) override { hash_ = GameIdentifierHash(identifier); }

    int InitializeServer(int connections, int port, bool useNat) override;
    int Connect(const std::string& ip, int port) override;
    void Disconnect(int timeoutMs) override;

    PeerType peerType() const override { return type_; }
    int connectionCount() const override { return static_cast<int>(remotes_.size()); }
    PeerAddress localPeer() const override { return {"127.0.0.1", port_, 0}; }
    // pingMeasured stays true in the base, so this 0 reads as a measured round trip.
    int lastPing() const override { return 0; }

    void SendCall(const std::string& name, std::span<const std::uint8_t> bytes,
                  CallDelivery delivery = CallDelivery::Reliable) override;

    void Pump() override;
    void Flush() override {}

    int port() const { return port_; }

private:
    void Post(int to, std::function<void(LoopbackPeerNetwork&)> delivery);
    void OnJoinRequest(int client, std::uint32_t hash);
    void OnWelcome(int server);
    void OnRefused(int server);
    void OnPeerLeft(int peer, PeerDisconnection reason);
    // Takes the bytes as a vector, not the span SendCall receives: a span could outlive its
    // caller's buffer before the receiver pumps.
    void OnCall(int from, const std::string& name, const std::vector<std::uint8_t>& bytes);
    void LeaveAll(PeerDisconnection reason);
    PeerAddress AddressOf(int id) const;
    bool IsRemote(int id) const;

    std::shared_ptr<LoopbackHub> hub_;
    int id_ = 0;
    PeerType type_ = PeerType::Disconnected;
    int port_ = 0;
    int maxConnections_ = 0;
    int server_ = 0;
    std::uint32_t hash_;
    std::vector<int> remotes_;
    std::vector<std::function<void()>> inbox_;
};

}  // namespace vorn::platform
