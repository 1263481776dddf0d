#pragma once
// Finding a game on the local network over UDP, apart from the transports: a beacon (LanDiscoveryServer), a
// listener for it (LanDiscoveryClient), and LanDiscovery, which either hosts a game on the engine's networking and
// announces it to a multicast group every second, or listens to that group and connects to the game it hears.
// Nothing in the game creates them: scene data places them. Each listening component owns one receive thread that
// waits at most 100 ms at a time, so destroying the component stops and joins it before closing the socket; timed
// sends run on the real-time clock, checked once per frame. Socket failures are logged and leave the component idle.
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "platform/object/Component.h"
#include "platform/udp/UdpSocket.h"

namespace vorn {

// Calls a handler for each datagram a socket receives, on its own thread, until the handler says it has had enough
// or the loop is stopped. Stopping joins the thread.
class ReceiveLoop {
public:
    using Handler = std::function<bool(const platform::Datagram&)>;  // false: receive no more

    ~ReceiveLoop() { Stop(); }
    void Start(platform::UdpSocket& socket, Handler handler);
    void Stop();
    bool running() const { return thread_.joinable(); }

    static constexpr int kPollMs = 100;

private:
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// A repeating timer on real time, checked by its owner each frame.
struct RealtimeTimer {
    double next = 0;
    bool armed = false;

    // Due at once, then every interval seconds.
    void Arm(double now) {
        next = now;
        armed = true;
    }
    // True once per elapsed interval; a long stall gives one call, not a burst.
    bool Due(double now, double interval) {
        if (!armed || now < next) return false;
        next = now - next >= interval ? now + interval : next + interval;
        return true;
    }
};

// What every LAN component is given before it starts: where its sockets and its clock come from.
struct LanEnvironment {
    platform::UdpSocketFactory makeSocket = platform::MakeSystemUdpSocket;
    std::function<double()> clock;  // seconds of real time; empty: the engine's real-time clock
    double Now() const;
};

class LanDiscoveryServer : public platform::Component {
public:
    float timeBetweenBroadcasts = 5;
    int remotePort = 19784;
    int localPort = 1234;
    // The limited broadcast address; a setting, so a test can point it at loopback.
    std::string broadcastAddress = "255.255.255.255";
    LanEnvironment environment;

    void SendData();
    bool sending() const { return sender_ != nullptr; }

protected:
    void Awake() override { SetFrameUpdates(true); }
    void Start() override;
    void FrameUpdate() override;
    void OnDestroy() override;

private:
    std::unique_ptr<platform::UdpSocket> sender_;
    RealtimeTimer timer_;
};

class LanDiscoveryClient : public platform::Component {
public:
    int remotePort = 19784;
    LanEnvironment environment;

    // Starts listening, once.
    void StartReceivingIP();
    bool listening() const { return receiver_ != nullptr; }
    // The address of the last beacon's sender; empty before one arrives.
    std::shared_ptr<const std::string> lastSender() const { return lastSender_.load(); }

protected:
    void OnDestroy() override;

private:
    bool ReceiveData(const platform::Datagram& datagram);

    std::unique_ptr<platform::UdpSocket> receiver_;
    std::atomic<std::shared_ptr<const std::string>> lastSender_;
    ReceiveLoop loop_;
};

class LanDiscovery : public platform::Component {
public:
    bool isServer = true;
    int gamePort = 5000;
    int broadcastPort = 5100;
    std::string multicastGroup = "224.0.0.224";
    LanEnvironment environment;

    // The announcement's payload: the ASCII bytes of "GameServer", no terminator.
    static constexpr std::string_view kAnnouncement = "GameServer";

    void StartGameServer();
    void StartGameClient();
    const platform::UdpEndpoint& broadcastEndPoint() const { return broadcastEndPoint_; }
    // Written by the receive thread, read by the main thread each frame.
    std::shared_ptr<const std::string> serverAddress() const { return serverAddress_.load(); }

protected:
    void Awake() override { SetFrameUpdates(true); }
    void Start() override;
    void FrameUpdate() override;
    void OnDestroy() override;

private:
    void StepBroadcast();
    void StepMakeConnection();
    bool ServerLookup(const platform::Datagram& datagram);

    enum class Routine { None, Broadcast, MakeConnection };
    Routine routine_ = Routine::None;
    bool broadcastOpened_ = false;
    std::unique_ptr<platform::UdpSocket> udpClient_;
    platform::UdpEndpoint broadcastEndPoint_;
    std::atomic<std::shared_ptr<const std::string>> serverAddress_;
    RealtimeTimer timer_;
    ReceiveLoop loop_;
};

}  // namespace vorn
