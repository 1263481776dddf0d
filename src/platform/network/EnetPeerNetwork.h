#pragma once
// The peer-to-peer networking on ENet: one channel; remote calls reliable and in order, or unreliable and
// unsequenced. A client presents the hash of its game
// identifier and game data as the connection data; the host refuses another game, any connection beyond its limit
// and the same game with different data, and accepts a connection by sending it an empty-named call, so a client
// counts as connected only once its host has checked it. Refusals and dropped calls are logged once per address and
// reason, then counted. A timed-out link is a lost connection; a peer that closes on purpose says so in its disconnect data.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/log/CountedLog.h"
#include "platform/network/PeerNetwork.h"

struct _ENetHost;
struct _ENetPeer;
struct _ENetEvent;

namespace vorn::platform {

struct EnetSettings {
    // A link from which nothing has been heard for this long is dead: no datagram at all, not merely no
    // acknowledgement (on a lossy link a live peer may leave reliable sends unacknowledged for a while). Only the time this side spends running
    // counts: it is measured after taking in what arrived, and a gap between two pumps counts as at most
    // longestCountedGapMs. A loaded machine may freeze both processes for a while; after such a freeze the peer's
    // datagrams still wait unread, and the peer itself may only now be sending again. A peer that is really gone
    // is still seen within deadLinkMs of this side's running time.
    int deadLinkMs = 1000;
    int longestCountedGapMs = 500;
    // How long a client waits for the host to let it in: a host still loading its first screen answers late.
    int connectTimeoutMs = 5000;
    // ENet's own timeout of a link that leaves reliable sends unacknowledged. ENet checks it on the wall clock and
    // before it reads what arrived, so a frozen process would drop a live peer: it only backs up the check above.
    int enetTimeoutMs = 10000;
    // The clock of the counted refusal and drop lines, in milliseconds; empty for ENet's own.
    std::function<std::uint32_t()> logClock = {};
};

class EnetPeerNetwork : public PeerNetwork {
public:
    explicit EnetPeerNetwork(EnetSettings settings = {});
    ~EnetPeerNetwork() override;
    EnetPeerNetwork(const EnetPeerNetwork&) = delete;
    EnetPeerNetwork& operator=(const EnetPeerNetwork&) = delete;

    void SetGameIdentifier(std::string identifier) override;
    void SetGameData(GameDataSource source) override;

    int InitializeServer(int connections, int port, bool useNat) override;
    int Connect(const std::string& ip, int port) override;
    void Disconnect(int timeoutMs) override;

    PeerType peerType() const override { return type_; }
    int connectionCount() const override { return static_cast<int>(accepted_.size()); }
    PeerAddress localPeer() const override;
    int lastPing() const override;
    bool pingMeasured() const override;

    void SendCall(const std::string& name, std::span<const std::uint8_t> bytes,
                  CallDelivery delivery = CallDelivery::Reliable) override;

    void Pump() override;
    void Flush() override;

private:
    enum class Pending { ServerInitialized, LocalDisconnect };

    // A peer let in, and when it was last heard from on this side's running clock.
    struct Link {
        _ENetPeer* peer = nullptr;
        std::uint32_t lastReceiveTime = 0;  // ENet's, to see when it changes
        std::int64_t heardAt = 0;
    };

    void OnConnect(const _ENetEvent& event);
    void OnDisconnect(const _ENetEvent& event);
    void OnReceive(const _ENetEvent& event);
    void Refuse(_ENetPeer* peer, const char* why, unsigned data);
    // A warning about what peer sent, counted per address and reason.
    void Drop(const _ENetPeer* peer, std::string_view reason, std::string_view line);
    void Admit(_ENetPeer* peer);
    // ENet's hook for each datagram taken in: marks the admitted peer it came from as heard.
    static int OnDatagram(_ENetHost* host, _ENetEvent* event);
    void AdvanceRunningClock();
    // Drops the first link that has been silent too long; true when it did (a handler may have changed anything).
    bool DropDeadLink();
    void Close();
    bool IsAccepted(const _ENetPeer* peer) const;
    PeerAddress AddressOf(const _ENetPeer* peer) const;

    EnetSettings settings_;
    _ENetHost* host_ = nullptr;
    _ENetPeer* server_ = nullptr;  // the client's link to its host
    PeerType type_ = PeerType::Disconnected;
    int maxConnections_ = 0;
    // The connection data of this side's game, with the game data asked of its source when first needed.
    std::uint32_t OwnConnectionData();

    std::string gameIdentifier_;
    GameDataSource gameDataSource_;
    std::optional<std::string> gameData_;
    std::uint32_t connectionData_ = 0;
    // Whether this hosting has told its owner of a player with different game data (once is enough).
    bool reportedDifferentData_ = false;
    CountedLog dropped_;
    std::vector<Link> accepted_;
    // Milliseconds this side has spent running, as the dead-link check counts them.
    std::int64_t runningMs_ = 0;
    std::uint32_t lastPumpAt_ = 0;
    bool pumpedBefore_ = false;
    std::vector<Pending> pending_;  // delivered by the next Pump
};

}  // namespace vorn::platform
