#pragma once
// A transport that a test scripts: it reports whatever connection state and connection count the test sets, keeps
// a journal of the operations called on it, lets the test raise each event, and can be told what to raise when an
// operation is called (a server that starts, a port in use, a picker that answers).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/MultiplayerAPI.h"

namespace vorn {

class FakeTransport : public MultiplayerAPI {
public:
    using MultiplayerAPI::SendNetworkMessage;

    ConnectionState connectionState = ConnectionState::Disconnected;
    int connections = 0;
    NetworkPeer networkPlayer{"127.0.0.1", 7777, 0};
    int lastPing = 0;  // milliseconds
    bool pingSample = true;  // a round trip has been timed

    // What each operation does besides being recorded; empty: nothing.
    std::function<void(FakeTransport&)> onStartServer;
    std::function<void(FakeTransport&)> onConnect;
    std::function<void(FakeTransport&)> onStopServer;
    std::function<void(FakeTransport&)> onDisconnect;
    std::function<void(FakeTransport&)> onFindLanGames;

    // Operations in the order they were called, with their arguments: "StartServer 1 7777 nat", "Connect a 7777",
    // "StopServer", "Disconnect", "FindLanGames".
    std::vector<std::string> calls;

    int Connections() const override { return connections; }
    NetworkPeer NetworkPlayer() const override { return networkPlayer; }
    float SendRate() const override { return sendRate_; }
    void SetSendRate(float rate) override { sendRate_ = rate; }

    void Connect(const std::string& ip, int port) override {
        calls.push_back("Connect " + ip + " " + std::to_string(port));
        if (onConnect) onConnect(*this);
    }
    bool Disconnect() override {
        calls.push_back("Disconnect");
        if (onDisconnect) onDisconnect(*this);
        return true;
    }
    void FindLanGames() override {
        calls.push_back("FindLanGames");
        if (onFindLanGames) onFindLanGames(*this);
    }
    ConnectionState GetConnectionState() const override { return connectionState; }
    int GetLastPing() const override { return lastPing; }
    bool HasPingSample() const override { return pingSample; }
    void StartServer(int maxConnections, int port, bool useNat) override {
        calls.push_back("StartServer " + std::to_string(maxConnections) + " " + std::to_string(port) +
                        (useNat ? " nat" : " direct"));
        if (onStartServer) onStartServer(*this);
    }
    bool StopServer() override {
        calls.push_back("StopServer");
        if (onStopServer) onStopServer(*this);
        return true;
    }

    // The state a real transport is in once a peer has joined (server) or it has joined one (client).
    void SetConnected(ConnectionState state, int count = 1) {
        connectionState = state;
        connections = count;
    }

    // The events, raised as the transport would raise them.
    void RaiseMessageReceived(const std::vector<std::uint8_t>& bytes, const NetworkMessageInfo& info = {}) {
        RaiseOnMessageReceived(bytes, info);
    }
    void RaiseDisconnection(DisconnectionReason reason) { RaiseOnDisconnection(reason); }
    void RaiseLanGamesDiscovered(const std::vector<std::string>& addresses) { RaiseOnOnLanGamesDiscovered(addresses); }
    void RaiseLanGamesDiscoveryError(ConnectionError error) { RaiseOnLanGamesDiscoveryError(error); }
    void RaiseServerConnectionError(ConnectionError error) { RaiseOnServerConnectionError(error); }
    void RaiseServerConnectionSuccess() { RaiseOnServerConnectionSuccess(); }
    void RaisePlayerConnectedToServer(const NetworkPeer& peer) { RaiseOnPlayerConnectedToServer(peer); }
    void RaisePlayerDisconnectedFromServer(const NetworkPeer& peer) { RaiseOnPlayerDisconnectedFromServer(peer); }
    void RaiseServerInitializationError(ConnectionError error) { RaiseOnServerInitializationError(error); }
    void RaiseServerStarted() { RaiseOnServerStarted(); }
    void RaiseServerStopped() { RaiseOnServerStopped(); }

    // Listeners of every event but the message one, which belongs to the remote controller.
    std::size_t ConnectionListenerCount() const {
        return OnDisconnection.Handlers().size() + OnLanGamesDiscovered.Handlers().size() +
               OnLanGamesDiscoveryError.Handlers().size() + OnServerConnectionError.Handlers().size() +
               OnServerConnectionSuccess.Handlers().size() + OnPlayerConnectedToServer.Handlers().size() +
               OnPlayerDisconnectedFromServer.Handlers().size() + OnServerInitializationError.Handlers().size() +
               OnServerStarted.Handlers().size() + OnServerStopped.Handlers().size();
    }

    std::size_t MessageListenerCount() const { return OnMessageReceived.Handlers().size(); }

    // Every byte array sent, in order; sending always succeeds.
    std::vector<std::vector<std::uint8_t>> sent;
    // The sent arrays whose first byte is that message type.
    std::vector<std::vector<std::uint8_t>> SentOfType(std::uint8_t type) const {
        std::vector<std::vector<std::uint8_t>> found;
        for (const auto& bytes : sent)
            if (!bytes.empty() && bytes[0] == type) found.push_back(bytes);
        return found;
    }

protected:
    bool SendNetworkMessage(const std::vector<std::uint8_t>& bytes) override {
        sent.push_back(bytes);
        return true;
    }

private:
    float sendRate_ = 0;
};

}  // namespace vorn
