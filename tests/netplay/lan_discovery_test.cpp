// LAN discovery on fake sockets, a fake clock and a scripted networking.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "FakeUdpSocket.h"
#include "netplay/LanDiscovery.h"
#include "platform/log/Log.h"
#include "platform/network/ScriptedPeerNetwork.h"
#include "platform/object/GameObject.h"
#include "platform/object/World.h"

namespace vorn {
namespace {

using platform::World;
using Lines = std::vector<std::string>;

// Each test owns the time: frames are rendered at the moments it names, so intervals of seconds
// pass without waiting. Datagrams are still taken in on a receive thread, which is why tests that
// push one wait with Eventually before they look at the result.
class LanDiscoveryTest : public ::testing::Test {
protected:
    void SetUp() override {
        World::Reset();
        platform::PeerNetwork::SetCurrent(network);
        // The fake sockets stamp their journal from the same clock the components read, so a line
        // ending in "at 5" means the frame rendered at 5.
        net.clock = [this] { return now; };
        object = World::CreateGameObject("Lan");
    }
    void TearDown() override {
        // The world is emptied while the scripted networking is still current, so the components
        // are gone before it is detached.
        World::Reset();
        platform::PeerNetwork::SetCurrent(nullptr);
    }

    template <class T>
    platform::Handle<T> Add() {
        auto component = object->AddComponent<T>();
        // The sockets and the clock are swapped in before any frame has run. A test may also
        // change fields such as isServer after Add, as long as it does so before its first
        // FrameAt.
        component->environment = {net.Factory(), [this] { return now; }};
        return component;
    }

    // One rendered frame at real time t.
    void FrameAt(double t) {
        now = t;
        World::StartPass();
        World::FramePass();
    }
    // Starts one step after the last frame and includes end itself; the small tolerance keeps
    // rounding from dropping that last frame. After FrameAt(0), FramesUntil(2) renders 0.25, 0.5
    // and so on up to 2.
    void FramesUntil(double end, double step = 0.25) {
        for (double t = now + step; t <= end + 1e-9; t += step) FrameAt(t);
    }

    // The journal lines that start with prefix.
    Lines Only(const std::string& prefix) {
        Lines found;
        for (const auto& line : net.Journal())
            if (line.rfind(prefix, 0) == 0) found.push_back(line);
        return found;
    }

    // Waits (bounded) for the receive thread to act.
    template <class F>
    bool Eventually(F done) {
        // Waits at most 200 times 5 ms, about one second. The condition is asked once more after
        // the loop, so what arrives during the last sleep still counts.
        for (int i = 0; i < 200 && !done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return done();
    }

    double now = 0;
    testing::FakeUdpNetwork net;
    std::shared_ptr<platform::ScriptedPeerNetwork> network = std::make_shared<platform::ScriptedPeerNetwork>();
    platform::Handle<platform::GameObject> object;
    platform::CapturedLog log;
};

TEST_F(LanDiscoveryTest, TheBeaconSendsAnEmptyDatagramToTheBroadcastAddressEveryFiveSeconds) {
    Add<LanDiscoveryServer>();
    FrameAt(0);
    FramesUntil(12);
    // Twelve seconds hold the sends at 0, 5 and 10; the next would be due at 15. The comparison
    // takes in the whole journal, so the order of the socket calls and the absence of a second
    // bind are checked too.
    EXPECT_EQ(net.Journal(), (Lines{"bind 0.0.0.0:1234", "broadcast on", "connect 255.255.255.255:19784",
                                    "send [] to 255.255.255.255:19784 at 0", "send [] to 255.255.255.255:19784 at 5",
                                    "send [] to 255.255.255.255:19784 at 10"}));
    World::Destroy(object);
    World::EndOfFrame();
    EXPECT_EQ(net.Journal().back(), "close");
}

TEST_F(LanDiscoveryTest, TheListenerBindsOnceAndKeepsTheBeaconsSender) {
    auto client = Add<LanDiscoveryClient>();
    client->StartReceivingIP();
    client->StartReceivingIP();
    EXPECT_EQ(net.Journal(), (Lines{"bind 0.0.0.0:19784"}));
    EXPECT_EQ(net.opened, 1);

    // The datagram with content comes first and from another address: a listener that took any
    // datagram would report 127.0.0.9.
    net.Push("not a beacon", "127.0.0.9");
    net.Push("", "127.0.0.5");
    ASSERT_TRUE(Eventually([&] { return client->lastSender() != nullptr; }));
    EXPECT_EQ(*client->lastSender(), "127.0.0.5");
    World::Destroy(object);
    World::EndOfFrame();
    EXPECT_EQ(net.Journal().back(), "close");
}

TEST_F(LanDiscoveryTest, AHostStartsItsServerAndAnnouncesItEverySecond) {
    Add<LanDiscovery>();
    FrameAt(0);
    FramesUntil(2);
    EXPECT_EQ(network->journal, (Lines{"InitializeServer 10 5000 direct"}));
    EXPECT_TRUE(log.Contains("status: NoError"));
    const std::string announcement = "send [47 61 6D 65 53 65 72 76 65 72] to 224.0.0.224:5100 at ";
    // The host joins the group but binds no port, unlike the client below, which binds 5100 before
    // it joins. The first announcement goes out in the first frame, hence three of them by second
    // 2.
    EXPECT_EQ(net.Journal(), (Lines{"join 224.0.0.224", announcement + "0", announcement + "1", announcement + "2"}));
}

TEST_F(LanDiscoveryTest, AFailedServerStartIsOnlyLoggedAndTheAnnouncementGoesOn) {
    network->serverResult = platform::PeerError::CreateSocketOrThreadFailure;
    Add<LanDiscovery>();
    FrameAt(0);
    FramesUntil(1);
    EXPECT_TRUE(log.Contains("status: CreateSocketOrThreadFailure"));
    // The failed start holds back neither the announcement at 0 nor the one at 1.
    EXPECT_EQ(Only("send").size(), 2u);
}

TEST_F(LanDiscoveryTest, AClientConnectsToTheAnnouncingHostAndRetriesEverySecond) {
    auto lan = Add<LanDiscovery>();
    lan->isServer = false;
    network->connectResult = platform::PeerError::ConnectionFailed;  // stays disconnected, so it retries
    FrameAt(0);
    EXPECT_EQ(net.Journal(), (Lines{"bind 0.0.0.0:5100", "join 224.0.0.224"}));
    FramesUntil(1);
    EXPECT_TRUE(network->journal.empty());

    // The wrong text has the length of the right one and differs in its last letter, so comparing
    // sizes alone would not pass.
    net.Push("GameServes", "192.0.2.9");  // not the announcement: ignored, still listening
    net.Push("GameServer", "192.0.2.5");
    ASSERT_TRUE(Eventually([&] { return lan->serverAddress() != nullptr; }));
    EXPECT_EQ(*lan->serverAddress(), "192.0.2.5");
    EXPECT_TRUE(log.Contains("Server: 192.0.2.5"));
    // The clock stands at 1, so frames run at 1.5, 2, 2.5, 3 and 3.5. The client connects at 1.5
    // and tries again one second after each attempt, at 2.5 and 3.5: three in all.
    FramesUntil(3.5, 0.5);
    EXPECT_EQ(network->journal, (Lines(3, "Connect 192.0.2.5 5000")));
    EXPECT_EQ(log.Count("connecting: 192.0.2.5:5000"), 3u);
    EXPECT_EQ(log.Count("status: ConnectionFailed"), 3u);

    // Once the networking leaves the disconnected state the routine ends.
    network->type = platform::PeerType::Connecting;
    // The next attempt would have been due at 4.5, well inside these frames.
    FramesUntil(6, 0.5);
    EXPECT_EQ(network->journal.size(), 3u);
}

TEST_F(LanDiscoveryTest, AnAlreadyConnectedClientLogsTheServerButNeverConnects) {
    // The state is set before the first frame, so the client finds itself connected when the
    // announcement arrives.
    network->type = platform::PeerType::Client;
    auto lan = Add<LanDiscovery>();
    lan->isServer = false;
    FrameAt(0);
    net.Push("GameServer", "192.0.2.5");
    ASSERT_TRUE(Eventually([&] { return lan->serverAddress() != nullptr; }));
    FramesUntil(3);
    EXPECT_TRUE(log.Contains("Server: 192.0.2.5"));
    EXPECT_TRUE(network->journal.empty());
}

TEST_F(LanDiscoveryTest, APortInUseIsLoggedAndNothingIsSentOrReceived) {
    net.bindFails = true;
    Add<LanDiscoveryServer>();
    auto client = Add<LanDiscoveryClient>();
    auto lan = Add<LanDiscovery>();
    // The client role is chosen because it binds a port; a host only joins the group and would not
    // meet the failure.
    lan->isServer = false;
    client->StartReceivingIP();
    FrameAt(0);
    // Six seconds reach past the beacon's second interval at 5. Its failure is still logged just
    // once, so the bind is not tried again there.
    FramesUntil(6);
    EXPECT_TRUE(Only("send").empty());
    EXPECT_FALSE(client->listening());
    EXPECT_EQ(log.Count("LanDiscoveryServer: bind failed (0.0.0.0:1234): Address already in use"), 1u);
    EXPECT_TRUE(log.Contains("LanDiscoveryClient: bind failed (0.0.0.0:19784)"));
    EXPECT_TRUE(log.Contains("LanDiscovery: bind failed (0.0.0.0:5100)"));
}

TEST(RealtimeTimer, FiresAtOnceThenOncePerIntervalWithoutBursts) {
    RealtimeTimer timer;
    // A timer that was never armed is not due, whatever the time.
    EXPECT_FALSE(timer.Due(0, 1));
    timer.Arm(10);
    // Armed at 10, it fires at 10 and again at 11. From 12.1 to 20 several intervals go by, yet it
    // fires once at 20 and is next due at 21: missed intervals are dropped, not made up for.
    const std::pair<double, bool> table[] = {{10, true}, {10.5, false}, {11, true}, {11.9, false},
                                             {12.1, true}, {20, true},   {20.5, false}, {21, true}};
    for (const auto& [t, due] : table) EXPECT_EQ(timer.Due(t, 1), due) << t;
}

// Real sockets, run only inside a private network namespace (in_private_netns.sh), with the broadcast and
// multicast addresses pointed at loopback.
TEST(LanDiscoveryRealSockets, BothDatagramsArriveAndTheListenersKeepTheSender) {
    if (!std::getenv("VORN_PRIVATE_NETNS")) GTEST_SKIP() << "needs a private network namespace";
    World::Reset();
    auto network = std::make_shared<platform::ScriptedPeerNetwork>();
    network->connectResult = platform::PeerError::ConnectionFailed;
    platform::PeerNetwork::SetCurrent(network);
    auto object = World::CreateGameObject("Lan");

    // No environment is assigned here, so the components keep the one they were built with, and
    // time really passes.
    auto beacon = object->AddComponent<LanDiscoveryServer>();
    beacon->broadcastAddress = "127.0.0.1";
    beacon->localPort = 41234;
    beacon->remotePort = 41784;
    auto listener = object->AddComponent<LanDiscoveryClient>();
    listener->remotePort = 41784;
    // Listening starts inside this call, so the port has to be set before it and must equal the
    // beacon's remotePort.
    listener->StartReceivingIP();

    auto host = object->AddComponent<LanDiscovery>();
    host->multicastGroup = "127.0.0.1";
    host->broadcastPort = 41100;
    auto joiner = object->AddComponent<LanDiscovery>();
    joiner->isServer = false;
    joiner->multicastGroup = "127.0.0.1";
    joiner->broadcastPort = 41100;
    beacon->timeBetweenBroadcasts = 0.5f;

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // The loop ends as soon as both receivers know a sender. The five-second limit turns a lost
    // datagram into a failed assertion instead of a hang.
    while ((!listener->lastSender() || !joiner->serverAddress()) && std::chrono::steady_clock::now() < deadline) {
        World::StartPass();
        World::FramePass();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(listener->lastSender());
    ASSERT_TRUE(joiner->serverAddress());
    EXPECT_EQ(*listener->lastSender(), "127.0.0.1");
    EXPECT_EQ(*joiner->serverAddress(), "127.0.0.1");
    World::Reset();
    platform::PeerNetwork::SetCurrent(nullptr);
}

}  // namespace
}  // namespace vorn
