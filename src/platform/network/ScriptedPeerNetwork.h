#pragma once
// A networking that a test scripts: it answers with the peer type, results and counts the test sets, keeps a
// journal of what was asked of it, and lets the test deliver notifications and remote calls as a real one would
// from its pump.
#include <string>
#include <utility>
#include <vector>

#include "platform/network/PeerNetwork.h"

namespace vorn::platform {

class ScriptedPeerNetwork : public PeerNetwork {
public:
    PeerType type = PeerType::Disconnected;
    int serverResult = PeerError::NoError;   // what InitializeServer returns
    int connectResult = PeerError::NoError;  // what Connect returns
    int connections = 0;
    int ping = 0;
    bool measured = true;  // a round trip has been timed
    PeerAddress local{"127.0.0.1", 0, 0};
    std::string gameIdentifier;
    GameDataSource gameData;  // what SetGameData was given

    // "InitializeServer 1 7777 nat", "Connect 1.2.3.4 7777", "Disconnect 200", "SendCall Legacy 3",
    // "RemoveCalls 2", "DestroyPlayerObjects 2", in call order.
    std::vector<std::string> journal;
    // What went out to a peer: only while not Disconnected.
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> delivered;

    // Runs the registered call as the pump would; false when no call has that name.
    bool Deliver(const std::string& name, std::span<const std::uint8_t> bytes, const PeerCallInfo& info) {
        return RunCall(name, bytes, info);
    }

    void SetGameIdentifier(std::string identifier) override { gameIdentifier = std::move(identifier); }
    void SetGameData(GameDataSource source) override { gameData = std::move(source); }

    int InitializeServer(int maxConnections, int port, bool useNat) override {
        journal.push_back("InitializeServer " + std::to_string(maxConnections) + " " + std::to_string(port) +
                          (useNat ? " nat" : " direct"));
        if (serverResult == PeerError::NoError) type = PeerType::Server;
        return serverResult;
    }
    int Connect(const std::string& ip, int port) override {
        journal.push_back("Connect " + ip + " " + std::to_string(port));
        if (connectResult == PeerError::NoError) type = PeerType::Connecting;
        return connectResult;
    }
    void Disconnect(int timeoutMs) override {
        journal.push_back("Disconnect " + std::to_string(timeoutMs));
        type = PeerType::Disconnected;
        connections = 0;
    }

    PeerType peerType() const override { return type; }
    int connectionCount() const override { return connections; }
    PeerAddress localPeer() const override { return local; }
    int lastPing() const override { return ping; }
    bool pingMeasured() const override { return measured; }

    void SendCall(const std::string& name, std::span<const std::uint8_t> bytes,
                  CallDelivery delivery = CallDelivery::Reliable) override {
        journal.push_back("SendCall " + name + " " + std::to_string(bytes.size()) +
                          (delivery == CallDelivery::Unreliable ? " unreliable" : ""));
        if (type != PeerType::Disconnected) delivered.emplace_back(name, std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    }
    void RemoveCalls(const PeerAddress& peer) override { journal.push_back("RemoveCalls " + std::to_string(peer.id)); }
    void DestroyPlayerObjects(const PeerAddress& peer) override {
        journal.push_back("DestroyPlayerObjects " + std::to_string(peer.id));
    }

    int pumps = 0;
    int flushes = 0;
    void Pump() override { ++pumps; }
    void Flush() override { ++flushes; }
};

}  // namespace vorn::platform
