#pragma once
// The engine's peer-to-peer networking: a server with a connection limit, a client connection to an address and
// port, connection notifications, and named remote calls carrying one byte array to every connected peer.
// Main thread only. Notifications and remote calls arrive only from Pump(), never from inside another call, so a
// caller may start, stop or send from a handler. Several instances may live in one process.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vorn::platform {

// The networking's peer types.
enum class PeerType : int { Disconnected = 0, Server = 1, Client = 2, Connecting = 3 };

// Connection error codes; 0 is success. The numbering is the one the game's transports pass on unchanged.
namespace PeerError {
constexpr int NoError = 0;
constexpr int CreateSocketOrThreadFailure = 1;
constexpr int AlreadyConnectedToAnotherServer = 3;
constexpr int TooManyConnectedPlayers = 4;
constexpr int InvalidPassword = 10;
constexpr int ConnectionFailed = 15;
}  // namespace PeerError

enum class PeerDisconnection : int { LostConnection = 0, Disconnected = 1 };

// How a remote call travels. Reliable calls arrive once and in order; an unreliable one may be lost, duplicated or
// overtaken, and nothing waits for it: for what is sent again in every frame anyway.
enum class CallDelivery : int { Reliable = 0, Unreliable = 1 };

// One device as the networking names it. id is 0 for the local device and at least 1 for a remote one.
struct PeerAddress {
    std::string ipAddress;
    int port = 0;
    int id = 0;
    bool operator==(const PeerAddress&) const = default;
};

struct PeerCallInfo {
    double timestamp = 0;  // seconds of the receiver's clock when the call was taken in
    PeerAddress sender;
};

// What the networking tells its owner; every member may stay empty.
struct PeerNotifications {
    std::function<void()> serverInitialized;
    std::function<void()> connectedToServer;
    std::function<void(PeerDisconnection)> disconnectedFromServer;
    std::function<void(const PeerAddress&)> playerConnected;
    std::function<void(const PeerAddress&)> playerDisconnected;
    std::function<void(int error)> failedToConnect;
};

using GameDataSource = std::function<std::string()>;

using PeerCallHandler = std::function<void(std::span<const std::uint8_t>, const PeerCallInfo&)>;

// 32-bit FNV-1a of the game identifier.
std::uint32_t GameIdentifierHash(std::string_view gameIdentifier);
// The value a client presents when it connects; the host accepts only its own. Without game data it is the game
// identifier's hash. With it, the top byte is still the identifier's and the rest is a hash of both, so that a host
// tells another game (the top byte differs) from the same game with different data (only the rest differs); a
// peer that presents the identifier's hash alone, as older ones do, is the same game with other data.
std::uint32_t ConnectionData(std::string_view gameIdentifier, std::string_view gameData);

class PeerNetwork {
public:
    virtual ~PeerNetwork() = default;

    // The game identifier that clients must present and that this side presents when it connects.
    virtual void SetGameIdentifier(std::string identifier) = 0;
    // What both sides' game data must agree on (the game's version and a digest of what the fight reads), asked of
    // source once, when this side first hosts or joins: it may take a while. A client whose data differs is refused,
    // and a host with a free slot tells its owner of the first such player of each hosting by failedToConnect, since
    // that player cannot play it. Empty until set.
    virtual void SetGameData(GameDataSource /*source*/) {}
    void SetNotifications(PeerNotifications notifications) { notify_ = std::move(notifications); }
    // The notifications set now; a transport that takes the networking over for a while puts them back after.
    const PeerNotifications& notifications() const { return notify_; }
    // Registers (or, with an empty handler, removes) the remote call of that name. A call with a name nobody
    // registered is logged and dropped.
    void RegisterCall(const std::string& name, PeerCallHandler handler);

    // 0, or an error code at once. Success is followed by serverInitialized from the next Pump.
    virtual int InitializeServer(int connections, int port, bool useNat) = 0;
    // 0, or an error code at once. Later: connectedToServer, or failedToConnect.
    virtual int Connect(const std::string& ip, int port) = 0;
    // Closes every connection, waiting at most timeoutMs for the peers to acknowledge. A side that was not
    // Disconnected is told disconnectedFromServer(Disconnected) by the next Pump.
    virtual void Disconnect(int timeoutMs) = 0;

    virtual PeerType peerType() const = 0;
    // Open connections (a client has at most one: its server).
    virtual int connectionCount() const = 0;
    virtual PeerAddress localPeer() const = 0;
    // The last measured round trip to the first open connection, in milliseconds; 0 with none.
    virtual int lastPing() const = 0;
    // False while the first open connection has no round trip measured yet (lastPing is then a placeholder).
    virtual bool pingMeasured() const { return true; }
    float sendRate() const { return sendRate_; }
    void SetSendRate(float rate) { sendRate_ = rate; }

    // To every connected peer (reliable and in order by default); nothing while disconnected. A name longer than
    // 255 bytes is refused (logged).
    virtual void SendCall(const std::string& name, std::span<const std::uint8_t> bytes,
                          CallDelivery delivery = CallDelivery::Reliable) = 0;

    // Buffered calls and network-created objects: this networking keeps neither, so both have nothing to do.
    virtual void RemoveCalls(const PeerAddress&) {}
    virtual void DestroyPlayerObjects(const PeerAddress&) {}

    // Takes in what arrived and delivers notifications and calls; the start of each frame.
    virtual void Pump() = 0;
    // Sends what is queued; the end of each frame.
    virtual void Flush() = 0;

    // The networking that the game's transports use (by default the ENet one, created when first asked);
    // tests set their own. Null resets to the default.
    static std::shared_ptr<PeerNetwork> Current();
    static void SetCurrent(std::shared_ptr<PeerNetwork> network);
    // Pumps or flushes the current networking if one was made; makes none.
    static void PumpCurrent();
    static void FlushCurrent();

protected:
    // Runs the call registered under name; false when there is none.
    bool RunCall(std::string_view name, std::span<const std::uint8_t> bytes, const PeerCallInfo& info) const;

    PeerNotifications notify_;

private:
    float sendRate_ = 0;
    std::map<std::string, PeerCallHandler, std::less<>> calls_;
};

// The envelope of one remote call: u8 name length, the name, then the bytes.
std::vector<std::uint8_t> EncodeCall(std::string_view name, std::span<const std::uint8_t> bytes);
// False for an envelope too short for its name.
bool DecodeCall(std::span<const std::uint8_t> packet, std::string_view& name, std::span<const std::uint8_t>& bytes);

}  // namespace vorn::platform
