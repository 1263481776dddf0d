/*
 * Lets machines on a local network find each other over UDP, in two independent ways.
 * LanDiscoveryServer broadcasts empty beacons whose sender address LanDiscoveryClient records;
 * LanDiscovery multicasts an announcement as host, or waits for one as client and then connects.
 * Receiving runs on a ReceiveLoop thread, which passes an address on by storing a shared string,
 * while sending and connecting are timed from FrameUpdate. The thread uses its socket by
 * reference, so teardown must stop the loop before closing and releasing the socket.
 */
#include "netplay/LanDiscovery.h"

#include "core/MultiplayerAPI.h"
#include "platform/log/Log.h"
#include "platform/network/PeerNetwork.h"
#include "platform/time/Time.h"

namespace vorn {
namespace {

using platform::Log;
using platform::UdpEndpoint;

constexpr const char* kAnyAddress = "0.0.0.0";
constexpr double kAnnouncementInterval = 1.0;
constexpr double kRetryInterval = 1.0;

std::span<const std::uint8_t> AnnouncementBytes() {
    return {reinterpret_cast<const std::uint8_t*>(LanDiscovery::kAnnouncement.data()),
            LanDiscovery::kAnnouncement.size()};
}

// Logs why a socket step failed; false then, so the caller leaves the component idle.
bool Checked(bool ok, const platform::UdpSocket& socket, const char* component) {
    // The socket's error text is read at once, while it still belongs to the failed step.
    if (!ok) Log::Error(std::string(component) + ": " + socket.error());
    return ok;
}

std::string StatusLine(int error) { return "status: " + ConnectionErrorName(static_cast<ConnectionError>(error)); }

}  // namespace

void ReceiveLoop::Start(platform::UdpSocket& socket, Handler handler) {
    // Assigning to a std::thread that is still joinable ends the program, so an earlier loop is
    // joined first. stop_ is cleared only after that join, or the old thread could miss its
    // signal.
    Stop();
    stop_ = false;
    thread_ = std::thread([this, &socket, handler = std::move(handler)] {
        while (!stop_.load(std::memory_order_acquire)) {
            const auto datagram = socket.Receive(kPollMs);
            // A timeout yields no datagram and just leads to another look at stop_. A handler that
            // returns false ends the thread, which still has to be joined by Stop.
            if (datagram && !handler(*datagram)) return;
        }
    });
}

// Waits for at most one poll of kPollMs plus a handler under way. It must not be called from the
// handler, because a thread cannot join itself; calling it with no thread running is harmless.
void ReceiveLoop::Stop() {
    stop_.store(true, std::memory_order_release);
    if (thread_.joinable()) thread_.join();
}

double LanEnvironment::Now() const { return clock ? clock() : platform::Time::realtimeSinceStartup(); }

// --- Beacon ---

void LanDiscoveryServer::Start() {
    auto socket = environment.makeSocket();
    // The chain ends at the first failing step, so one error is logged and sender_ stays null,
    // which turns FrameUpdate and SendData into no-ops. Broadcasting is enabled before Connect
    // because a socket may refuse a broadcast address without it.
    const bool opened = Checked(socket->Bind({kAnyAddress, localPort}), *socket, "LanDiscoveryServer") &&
                        Checked(socket->SetBroadcast(true), *socket, "LanDiscoveryServer") &&
                        Checked(socket->Connect({broadcastAddress, remotePort}), *socket, "LanDiscoveryServer");
    if (!opened) return;
    sender_ = std::move(socket);
    timer_.Arm(environment.Now());
    FrameUpdate();
}

void LanDiscoveryServer::FrameUpdate() {
    if (sender_ && timer_.Due(environment.Now(), timeBetweenBroadcasts)) SendData();
}

void LanDiscoveryServer::SendData() {
    // An empty datagram is the whole beacon, and Connect has already fixed its target. A failed
    // send is logged and the socket kept for the next one.
    if (sender_) Checked(sender_->Send({}), *sender_, "LanDiscoveryServer");
}

void LanDiscoveryServer::OnDestroy() {
    if (sender_) sender_->Close();
    sender_.reset();
}

// --- Beacon listener ---

void LanDiscoveryClient::StartReceivingIP() {
    // A second call while receiving does nothing; after a failed Bind receiver_ is still null, so
    // the call can be repeated.
    if (receiver_) return;
    auto socket = environment.makeSocket();
    if (!Checked(socket->Bind({kAnyAddress, remotePort}), *socket, "LanDiscoveryClient")) return;
    receiver_ = std::move(socket);
    loop_.Start(*receiver_, [this](const platform::Datagram& datagram) { return ReceiveData(datagram); });
}

// Runs on the loop's thread. It returns true for each datagram, so the loop goes on and a later
// beacon replaces the earlier sender.
bool LanDiscoveryClient::ReceiveData(const platform::Datagram& datagram) {
    // The beacon is empty; anything else is not ours.
    if (datagram.bytes.empty()) lastSender_.store(std::make_shared<const std::string>(datagram.from.address));
    return true;
}

void LanDiscoveryClient::OnDestroy() {
    loop_.Stop();
    if (receiver_) receiver_->Close();
    receiver_.reset();
}

// --- Announcing host or listening client ---

void LanDiscovery::Start() {
    if (isServer)
        StartGameServer();
    else
        StartGameClient();
}

void LanDiscovery::StartGameServer() {
    // NAT punch-through is not asked for: the game is on the local network.
    const int result = platform::PeerNetwork::Current()->InitializeServer(10, gamePort, false);
    Log::Info(StatusLine(result));
    routine_ = Routine::Broadcast;
    broadcastOpened_ = false;
    StepBroadcast();
}

void LanDiscovery::StepBroadcast() {
    if (!broadcastOpened_) {
        // Set before the attempt, so the socket is opened once; if joining the group fails, the
        // routine ends and udpClient_ is never used.
        broadcastOpened_ = true;
        auto socket = environment.makeSocket();
        if (!Checked(socket->JoinMulticast(multicastGroup), *socket, "LanDiscovery")) {
            routine_ = Routine::None;
            return;
        }
        udpClient_ = std::move(socket);
        broadcastEndPoint_ = {multicastGroup, broadcastPort};
        timer_.Arm(environment.Now());
    }
    if (timer_.Due(environment.Now(), kAnnouncementInterval))
        Checked(udpClient_->SendTo(AnnouncementBytes(), broadcastEndPoint_), *udpClient_, "LanDiscovery");
}

void LanDiscovery::StartGameClient() {
    broadcastEndPoint_ = {kAnyAddress, broadcastPort};
    auto socket = environment.makeSocket();
    const bool opened = Checked(socket->Bind(broadcastEndPoint_), *socket, "LanDiscovery") &&
                        Checked(socket->JoinMulticast(multicastGroup), *socket, "LanDiscovery");
    if (!opened) return;
    udpClient_ = std::move(socket);
    loop_.Start(*udpClient_, [this](const platform::Datagram& datagram) { return ServerLookup(datagram); });
    routine_ = Routine::MakeConnection;
    // An unarmed timer lets StepMakeConnection start its interval when an address is known, not
    // when listening began.
    timer_ = {};
}

bool LanDiscovery::ServerLookup(const platform::Datagram& datagram) {
    // Only an announcement counts; anything else leaves the client listening.
    const std::string_view payload(reinterpret_cast<const char*>(datagram.bytes.data()), datagram.bytes.size());
    if (payload != kAnnouncement) return true;
    // Runs on the loop's thread; the frame side picks the string up with load. Returning false
    // below ends the loop, so the first announcing host is the one used.
    serverAddress_.store(std::make_shared<const std::string>(datagram.from.address));
    Log::Info("Server: " + datagram.from.address);
    return false;
}

void LanDiscovery::StepMakeConnection() {
    const auto address = serverAddress_.load();
    if (!address) return;
    const double now = environment.Now();
    if (!timer_.armed) timer_.Arm(now);
    if (!timer_.Due(now, kRetryInterval)) return;
    auto network = platform::PeerNetwork::Current();
    // Connect is repeated at kRetryInterval for as long as the networking stays Disconnected; any
    // other peer type ends the routine, including one set by an attempt still under way.
    if (network->peerType() != platform::PeerType::Disconnected) {
        routine_ = Routine::None;
        return;
    }
    Log::Info("connecting: " + *address + ":" + std::to_string(gamePort));
    Log::Info(StatusLine(network->Connect(*address, gamePort)));
}

void LanDiscovery::FrameUpdate() {
    switch (routine_) {
        case Routine::Broadcast: StepBroadcast(); break;
        case Routine::MakeConnection: StepMakeConnection(); break;
        case Routine::None: break;
    }
}

void LanDiscovery::OnDestroy() {
    routine_ = Routine::None;
    // Joining first guarantees that no Receive or ServerLookup is running when the socket and this
    // object go.
    loop_.Stop();
    if (udpClient_) udpClient_->Close();
    udpClient_.reset();
}

}  // namespace vorn
