#pragma once
// The transport through which the game reaches the other device: host, join, search, disconnect, connection
// state, ping, one byte array at a time, and eleven events. It knows nothing of the game's messages.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/events/Event.h"
#include "platform/object/Component.h"

namespace vorn {

template <class T>
class NetworkMessage;
enum class NetworkMessageType : std::uint8_t;

// True for the kinds sent again in every frame (the input window, the state record): a lost one is stood for by
// the next, so they go unreliably and nothing waits for them. The seed proposal and its answer are sent once and
// go reliably.
bool IsSentEveryFrame(NetworkMessageType type);

enum class ConnectionState : std::int32_t { Disconnected = 0, Client = 1, Server = 2 };

// One connected device, as the networking names it.
struct NetworkPeer {
    std::string ipAddress;
    int port = 0;
    int id = 0;
    bool operator==(const NetworkPeer&) const = default;
};

// What accompanies a received byte array.
struct NetworkMessageInfo {
    double timestamp = 0;
    NetworkPeer sender;
};

enum class DisconnectionReason : int { LostConnection = 0, Disconnected = 1 };

// The networking's connection error codes; the game relies only on ConnectionFailed being 15.
enum class ConnectionError : int {
    NoError = 0,
    CreateSocketOrThreadFailure = 1,
    AlreadyConnectedToAnotherServer = 3,
    TooManyConnectedPlayers = 4,
    InvalidPassword = 10,
    ConnectionFailed = 15,
    ConnectionBanned = 16,
};

// The error code's name, or its number when it has none.
std::string ConnectionErrorName(ConnectionError error);

class MultiplayerAPI : public platform::Component {
public:
    using MessageReceivedHandler = platform::Delegate<void(const std::vector<std::uint8_t>&, const NetworkMessageInfo&)>;
    using DisconnectionHandler = platform::Delegate<void(DisconnectionReason)>;
    using LanGamesDiscoveredHandler = platform::Delegate<void(const std::vector<std::string>&)>;
    using LanGamesDiscoveryErrorHandler = platform::Delegate<void(ConnectionError)>;
    using ServerConnectionErrorHandler = platform::Delegate<void(ConnectionError)>;
    using ServerConnectionSuccessHandler = platform::Delegate<void()>;
    using PlayerConnectedToServerHandler = platform::Delegate<void(const NetworkPeer&)>;
    using PlayerDisconnectedFromServerHandler = platform::Delegate<void(const NetworkPeer&)>;
    using ServerInitializationErrorHandler = platform::Delegate<void(ConnectionError)>;
    using ServerStartedHandler = platform::Delegate<void()>;
    using ServerStoppedHandler = platform::Delegate<void()>;

    platform::EventFor<MessageReceivedHandler> OnMessageReceived;
    platform::EventFor<DisconnectionHandler> OnDisconnection;
    platform::EventFor<LanGamesDiscoveredHandler> OnLanGamesDiscovered;
    platform::EventFor<LanGamesDiscoveryErrorHandler> OnLanGamesDiscoveryError;
    platform::EventFor<ServerConnectionErrorHandler> OnServerConnectionError;
    platform::EventFor<ServerConnectionSuccessHandler> OnServerConnectionSuccess;
    platform::EventFor<PlayerConnectedToServerHandler> OnPlayerConnectedToServer;
    platform::EventFor<PlayerDisconnectedFromServerHandler> OnPlayerDisconnectedFromServer;
    platform::EventFor<ServerInitializationErrorHandler> OnServerInitializationError;
    platform::EventFor<ServerStartedHandler> OnServerStarted;
    platform::EventFor<ServerStoppedHandler> OnServerStopped;

    virtual int Connections() const = 0;
    virtual NetworkPeer NetworkPlayer() const = 0;
    virtual float SendRate() const = 0;
    virtual void SetSendRate(float rate) = 0;

    // An absent identifier is refused with an argument-null error naming "uuid".
    virtual bool Initialize(const std::optional<std::string>& uuid);
    // Given once after Initialize: where to get the game's version and a digest of the data the fight reads, which
    // takes a while and is asked for only when this device first hosts or joins. A transport that checks the other
    // device's game at connection refuses one whose data differs; the others ignore it.
    virtual void SetGameData(std::function<std::string()> /*source*/) {}
    virtual void Connect(const std::string& ip, int port) = 0;
    virtual bool Disconnect() = 0;
    virtual void FindLanGames() = 0;
    virtual ConnectionState GetConnectionState() const = 0;
    virtual void StartServer(int connections, int port, bool useNat) = 0;
    virtual bool StopServer() = 0;
    virtual int GetLastPing() const { return 0; }
    // False until the transport has timed a round trip; GetLastPing means nothing before.
    virtual bool HasPingSample() const { return true; }

    bool IsClient() const { return GetConnectionState() == ConnectionState::Client; }
    bool IsServer() const { return GetConnectionState() == ConnectionState::Server; }
    bool IsConnected() const { return GetConnectionState() != ConnectionState::Disconnected; }

    // Sends an already serialised message; false when nothing was sent.
    bool SendBytes(const std::vector<std::uint8_t>& bytes) { return SendNetworkMessage(bytes); }
    // Serialises the message and sends its bytes; false when nothing was sent. Not virtual: a transport overrides
    // the byte form and brings this one in with `using MultiplayerAPI::SendNetworkMessage;`.
    template <class T>
    bool SendNetworkMessage(const NetworkMessage<T>& message) {
        if (IsSentEveryFrame(message.messageType())) return SendNetworkMessageUnreliably(message.Serialize());
        return SendNetworkMessage(message.Serialize());
    }

    const std::optional<std::string>& uuid() const { return _uuid; }

protected:
    virtual bool SendNetworkMessage(const std::vector<std::uint8_t>& bytes) = 0;
    // The same for bytes that may be lost, duplicated or overtaken; a transport without such a delivery sends
    // them as any other.
    virtual bool SendNetworkMessageUnreliably(const std::vector<std::uint8_t>& bytes) {
        return SendNetworkMessage(bytes);
    }

    virtual void RaiseOnMessageReceived(const std::vector<std::uint8_t>& bytes, const NetworkMessageInfo& info) {
        OnMessageReceived.Raise(bytes, info);
    }
    virtual void RaiseOnDisconnection(DisconnectionReason reason) { OnDisconnection.Raise(reason); }
    virtual void RaiseOnOnLanGamesDiscovered(const std::vector<std::string>& addresses) {
        OnLanGamesDiscovered.Raise(addresses);
    }
    virtual void RaiseOnLanGamesDiscoveryError(ConnectionError error) { OnLanGamesDiscoveryError.Raise(error); }
    virtual void RaiseOnServerConnectionError(ConnectionError error) { OnServerConnectionError.Raise(error); }
    virtual void RaiseOnServerConnectionSuccess() { OnServerConnectionSuccess.Raise(); }
    virtual void RaiseOnPlayerConnectedToServer(const NetworkPeer& peer) { OnPlayerConnectedToServer.Raise(peer); }
    virtual void RaiseOnPlayerDisconnectedFromServer(const NetworkPeer& peer) {
        OnPlayerDisconnectedFromServer.Raise(peer);
    }
    virtual void RaiseOnServerInitializationError(ConnectionError error) { OnServerInitializationError.Raise(error); }
    virtual void RaiseOnServerStarted() { OnServerStarted.Raise(); }
    virtual void RaiseOnServerStopped() { OnServerStopped.Raise(); }

    std::optional<std::string> _uuid;
};

// The transport used when network play is not available: never connects, sends nothing, and reports every
// attempt to host, join or search as failed before the call returns.
class NullMultiplayerAPI : public MultiplayerAPI {
public:
    using MultiplayerAPI::SendNetworkMessage;
    int Connections() const override { return 0; }
    NetworkPeer NetworkPlayer() const override { return {}; }
    float SendRate() const override { return sendRate_; }
    void SetSendRate(float rate) override { sendRate_ = rate; }

    void Connect(const std::string&, int) override { RaiseOnServerConnectionError(ConnectionError::ConnectionFailed); }
    bool Disconnect() override { return true; }
    void FindLanGames() override { RaiseOnLanGamesDiscoveryError(ConnectionError::ConnectionFailed); }
    ConnectionState GetConnectionState() const override { return ConnectionState::Disconnected; }
    void StartServer(int, int, bool) override { RaiseOnServerInitializationError(ConnectionError::ConnectionFailed); }
    bool StopServer() override { return true; }

protected:
    bool SendNetworkMessage(const std::vector<std::uint8_t>&) override { return false; }

private:
    float sendRate_ = 0;
};

}  // namespace vorn
