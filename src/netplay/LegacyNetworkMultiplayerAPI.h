#pragma once
// The transport for play over the local network, directly on the engine's peer-to-peer networking: a message
// travels as one byte array in the remote call "Legacy", and the networking's notifications become the
// transport's events. A failed connection is reported as a connection error, and a disconnect this side asks for
// is reported here too, so either way the game hears that the link is gone.
#include <memory>
#include <optional>

#include "core/MultiplayerAPI.h"
#include "platform/network/PeerNetwork.h"

namespace vorn {

class LegacyNetworkMultiplayerAPI : public MultiplayerAPI {
public:
    // How long a disconnect waits for the peers to hear it.
    static constexpr int kDisconnectTimeoutMs = 200;

    int Connections() const override;
    NetworkPeer NetworkPlayer() const override;
    float SendRate() const override;
    void SetSendRate(float rate) override;

    // Besides storing the identifier, makes it the game identifier that the networking presents and accepts.
    bool Initialize(const std::optional<std::string>& uuid) override;
    // Makes it the game data that the networking presents and accepts.
    void SetGameData(std::function<std::string()> source) override;
    void Connect(const std::string& ip, int port) override;
    bool Disconnect() override;
    void FindLanGames() override;
    ConnectionState GetConnectionState() const override;
    // useNat is ignored: the networking has no NAT traversal.
    void StartServer(int connections, int port, bool useNat) override;
    bool StopServer() override;
    int GetLastPing() const override;
    bool HasPingSample() const override;

    // The remote call "Legacy": raises OnMessageReceived unchanged.
    void Legacy(std::span<const std::uint8_t> bytes, const platform::PeerCallInfo& info);

    // Once per rendered frame: OnServerStopped in the first frame that finds the networking Disconnected after
    // any other peer type. The first check after creation never raises it.
    void CheckPeerType();

    // The networking's notifications.
    void OnServerInitialized();
    void OnConnectedToServer();
    void OnDisconnectedFromServer(platform::PeerDisconnection reason);
    void OnPlayerConnected(const platform::PeerAddress& peer);
    void OnPlayerDisconnected(const platform::PeerAddress& peer);
    void OnFailedToConnect(int error);

    platform::PeerNetwork& network() const { return *network_; }

protected:
    // Takes the engine's current networking, and asks for the per-frame call that runs the stop check.
    void Awake() override;
    void FrameUpdate() override { CheckPeerType(); }
    void OnDestroy() override;
    bool SendNetworkMessage(const std::vector<std::uint8_t>& bytes) override;
    bool SendNetworkMessageUnreliably(const std::vector<std::uint8_t>& bytes) override;

private:
    std::shared_ptr<platform::PeerNetwork> network_;
    std::optional<platform::PeerType> _previousPeerType;
};

}  // namespace vorn
