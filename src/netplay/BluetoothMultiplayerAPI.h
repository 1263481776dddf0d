#pragma once
// The transport for play over a Bluetooth link. The platform's Bluetooth package turns the adapter on, makes the
// host visible, lets the joining user pick the host and builds the link; over that link the legacy networking runs
// as for play on the local network, the client connecting to 127.0.0.1 on the game port once the link is up.
// Messages travel as one byte array in the remote call "Bluetooth". The role (GetConnectionState) is the package's
// mode, not the relayed connection's.
//
// Each request that waits for the package subscribes a one-shot record: every handler of the record first removes
// all of them, and a new request of the same kind replaces a record still waiting, so nothing starts twice.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/MultiplayerAPI.h"
#include "platform/bluetooth/BluetoothPackage.h"
#include "platform/network/PeerNetwork.h"

namespace vorn {

class BluetoothMultiplayerAPI : public MultiplayerAPI {
public:
    using MultiplayerAPI::SendNetworkMessage;

    // Seconds for which the host asks to be visible.
    static constexpr int DiscoverabilityDuration = 120;
    // How long closing the legacy networking waits for the peers to hear it.
    static constexpr int kDisconnectTimeoutMs = 200;

    int Connections() const override;
    NetworkPeer NetworkPlayer() const override;
    float SendRate() const override;
    void SetSendRate(float rate) override;

    // The interface's Initialize first; then the package, with the same string as its service identifier.
    bool Initialize(const std::optional<std::string>& uuid) override;
    // The relayed connection checks the game data as the legacy networking does.
    void SetGameData(std::function<std::string()> source) override;
    void Connect(const std::string& address, int port) override;
    bool Disconnect() override;
    void FindLanGames() override;
    ConnectionState GetConnectionState() const override;
    void StartServer(int connections, int port, bool useNat) override;
    bool StopServer() override;
    int GetLastPing() const override;
    bool HasPingSample() const override;

    // Discoverable, the legacy networking closed, then the package listens on the low 16 bits of the port.
    virtual void DoStartServer(int connections, int port, bool useNat);
    // The legacy networking closed, then the package's device list.
    virtual void DoFindLanGames();

    // The remote call "Bluetooth": raises OnMessageReceived unchanged.
    void Bluetooth(std::span<const std::uint8_t> bytes, const platform::PeerCallInfo& info);

    // Once per rendered frame: the package's hook, then OnServerStopped in the first frame that finds the legacy
    // networking Disconnected after any other peer type.
    void CheckPeerType();

    // The legacy networking's notifications over the relayed connection.
    void OnServerInitialized();
    void OnConnectedToServer();
    void OnDisconnectedFromServer(platform::PeerDisconnection reason);
    void OnPlayerConnected(const platform::PeerAddress& peer);
    void OnPlayerDisconnected(const platform::PeerAddress& peer);
    void OnFailedToConnect(int error);

    platform::PeerNetwork& network() const { return *network_; }
    platform::BluetoothPackage& package() const { return *package_; }

protected:
    // Takes the engine's current networking and Bluetooth package, and asks for the per-frame call.
    void Awake() override;
    // While enabled this transport hears the networking's notifications; the ones it replaced come back after.
    void OnEnable() override;
    void OnDisable() override;
    void FrameUpdate() override;
    void OnDestroy() override;
    bool SendNetworkMessage(const std::vector<std::uint8_t>& bytes) override;

private:
    // Package subscriptions that end together.
    class HandlerRecord {
    public:
        template <class... Args, class F>
        void Subscribe(platform::Event<void(Args...)>& event, F action) {
            typename platform::Event<void(Args...)>::Handler handler([this, action](Args... args) {
                Unsubscribe();
                action(args...);
            });
            event.Add(handler);
            removers_.push_back([&event, handler] { event.Remove(handler); });
        }
        void Unsubscribe() {
            const auto removers = std::move(removers_);
            removers_.clear();
            for (const auto& remove : removers) remove();
        }
        bool waiting() const { return !removers_.empty(); }

    private:
        std::vector<std::function<void()>> removers_;
    };

    void CloseLegacyNetworking();
    void StartLegacyServer(int connections, int port);
    void ConnectLegacyClient(int port);
    void DropWaitingRecords();

    std::shared_ptr<platform::PeerNetwork> network_;
    std::shared_ptr<platform::BluetoothPackage> package_;
    std::optional<platform::PeerType> _previousPeerType;
    std::optional<platform::PeerNotifications> replaced_;
    bool ownCloseDue_ = false;  // a close this transport asked for, not yet reported by the networking  // the notifications set before this transport's

    HandlerRecord adapterRecord_;    // StartServer and FindLanGames while the adapter is off
    HandlerRecord listeningRecord_;  // DoStartServer
    HandlerRecord connectionRecord_; // Connect
    HandlerRecord devicePickedRecord_;  // DoFindLanGames
};

}  // namespace vorn
