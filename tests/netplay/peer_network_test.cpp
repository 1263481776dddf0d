// The peer-to-peer networking, ENet and the in-process loopback alike: two layers in one process, talking over
// 127.0.0.1 only, each pumped in loops bounded in count and time.
#include <enet/enet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <memory>
#include <numeric>
#include <string>
#include <thread>
#include <vector>

#include "platform/log/Log.h"
#include "platform/network/EnetPeerNetwork.h"
#include "platform/network/LoopbackPeerNetwork.h"

namespace vorn::platform {
namespace {

// A UDP port nobody holds right now, found by binding port 0 on loopback.
int FreeUdpPort() {
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    // The zeroed address leaves sin_port at 0, which asks the kernel to pick a free port;
    // getsockname then fills in the one it chose.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // getsockname reads this as the buffer's size and writes back the size used, so it has to be
    // set before the call.
    socklen_t length = sizeof address;
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    // The port is stored in network byte order: 5000 is the bytes 0x13 0x88, which a little-endian
    // machine would read as 34835 without the conversion.
    return ntohs(address.sin_port);
}

// What one side was told, as text in arrival order.
struct Journal {
    // Tests compare these lines as exact text, so a change of wording in Attach has to be made in
    // the expectations too. Nothing clears the list between steps of a test.
    std::vector<std::string> lines;
    // Replaced by each "Legacy" call, so it holds the payload of the latest one only; an empty
    // call leaves it empty.
    std::vector<std::uint8_t> lastBytes;
    PeerCallInfo lastInfo;

    // The callbacks capture this journal's address, so it must stay where it is for as long as the
    // network may call them. The fixtures therefore keep each journal beside its network in a
    // heap-allocated Side.
    void Attach(PeerNetwork& network) {
        network.SetNotifications({
            [this] { lines.push_back("server initialized"); },
            [this] { lines.push_back("connected to server"); },
            [this](PeerDisconnection r) {
                // The two reasons get different lines because the tests tell an orderly close from
                // a link that went silent.
                lines.push_back(r == PeerDisconnection::Disconnected ? "disconnected (Disconnected)"
                                                                      : "disconnected (LostConnection)");
            },
            [this](const PeerAddress&) { lines.push_back("player connected"); },
            [this](const PeerAddress&) { lines.push_back("player disconnected"); },
            [this](int error) { lines.push_back("failed to connect " + std::to_string(error)); },
        });
        // This is the one call name registered; the test of unknown calls relies on "Bluetooth"
        // having no handler here.
        network.RegisterCall("Legacy", [this](std::span<const std::uint8_t> bytes, const PeerCallInfo& info) {
            lines.push_back("Legacy " + std::to_string(bytes.size()));
            // The span does not own its bytes, so they are copied for checks made after the
            // handler has returned.
            lastBytes.assign(bytes.begin(), bytes.end());
            lastInfo = info;
        });
    }
    // Matches a whole line, so "Legacy 4" is not found in "Legacy 41". It searches everything
    // since the start: to wait for a second occurrence of a line, compare counts instead.
    bool Has(const std::string& line) const { return std::find(lines.begin(), lines.end(), line) != lines.end(); }
};

// Needs no shared state: its networks find each other through a real UDP port on 127.0.0.1.
struct EnetBackend {
    std::unique_ptr<PeerNetwork> Make() {
        // Short timeouts, so a dropped link shows within the test's bounded loop.
        return std::make_unique<EnetPeerNetwork>(EnetSettings{.deadLinkMs = 300, .longestCountedGapMs = 100});
    }
    // Gives real datagrams time to arrive. A thousand rounds of at least 2 ms already fill the 2 s
    // limit of PumpUntil, so for ENet the time bound is the one that counts.
    static constexpr int kSleepMs = 2;
};

// Networks made by one backend share its hub, which is how they meet. Each test has its own
// fixture and so its own hub, and a port held in one test means nothing to the next.
struct LoopbackBackend {
    std::shared_ptr<LoopbackHub> hub = std::make_shared<LoopbackHub>();
    std::unique_ptr<PeerNetwork> Make() { return std::make_unique<LoopbackPeerNetwork>(hub); }
    static constexpr int kSleepMs = 0;
};

// The fixture of the tests that must hold for both backends. Tests add sides, usually join two
// with Connect, and then alternate between acting on a network and waiting in PumpUntil for the
// journals to show the effect. In typed tests the members are reached through this->, as the base
// class depends on the type parameter.
template <class Backend>
class PeerNetworkTest : public ::testing::Test {
protected:
    struct Side {
        std::unique_ptr<PeerNetwork> network;
        Journal journal;
    };

    // The returned reference stays valid when more sides are added: the vector may move its
    // pointers, but the Side itself stays put. The game name and the journal are set before the
    // network is used, so no notification is missed.
    Side& AddSide(const std::string& game = "Vorn") {
        sides_.push_back(std::make_unique<Side>());
        Side& side = *sides_.back();
        side.network = backend_.Make();
        side.network->SetGameIdentifier(game);
        side.journal.Attach(*side.network);
        return side;
    }

    // Pumps and flushes every side until done() holds; at most 2 s and 1,000 rounds.
    bool PumpUntil(const std::function<bool()>& done) {
        // Both bounds are needed: the clock ends a wait that sleeps, and the round count ends one
        // that spins without sleeping.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        for (int round = 0; round < 1000 && std::chrono::steady_clock::now() < deadline; ++round) {
            // A test may have reset a side's network to make it vanish, hence the null check here
            // and at the flush.
            for (auto& side : sides_)
                if (side->network) side->network->Pump();
            // Checked after every side has been pumped, so a notification delivered in this round
            // is seen at once. On success the round's flush is skipped.
            if (done()) return true;
            for (auto& side : sides_)
                if (side->network) side->network->Flush();
            if (Backend::kSleepMs) std::this_thread::sleep_for(std::chrono::milliseconds(Backend::kSleepMs));
        }
        // Running out of rounds or time is not itself a failure; the predicate decides. A
        // predicate that is always false makes this a plain way to keep the sides running for the
        // whole bound.
        return done();
    }

    // A host with one connected client.
    void Connect(Side& host, Side& client) {
        // The server has room for one client, which the tests of refused joins depend on. A failed
        // ASSERT here leaves this helper only, not the test that called it.
        ASSERT_EQ(host.network->InitializeServer(1, port, false), PeerError::NoError);
        // The start is reported through a notification delivered while pumping, so it is waited
        // for rather than expected straight after the call.
        ASSERT_TRUE(PumpUntil([&] { return host.journal.Has("server initialized"); }));
        ASSERT_EQ(client.network->Connect("127.0.0.1", port), PeerError::NoError);
        // NoError from Connect means only that the attempt has begun; its outcome comes later as a
        // notification.
        EXPECT_EQ(client.network->peerType(), PeerType::Connecting);
        ASSERT_TRUE(PumpUntil([&] { return client.journal.Has("connected to server"); }));
        // The two sides learn of the link in their own pumps, possibly in different rounds.
        // Waiting for both leaves the host with exactly two lines and the client with one, which
        // later checks count on.
        ASSERT_TRUE(PumpUntil([&] { return host.journal.Has("player connected"); }));
    }

    int port = FreeUdpPort();
    CapturedLog log;

private:
    // Declared before sides_, so it is destroyed after them and outlives the networks it made.
    Backend backend_;
    std::vector<std::unique_ptr<Side>> sides_;
};

using Backends = ::testing::Types<EnetBackend, LoopbackBackend>;
// Each TYPED_TEST below runs once for ENet and once for the loopback, so its expectations must
// hold for both.
TYPED_TEST_SUITE(PeerNetworkTest, Backends);
using EnetPings = PeerNetworkTest<EnetBackend>;

TYPED_TEST(PeerNetworkTest, AClientJoinsAndCallsArriveByteForByteBothWays) {
    auto& host = this->AddSide();
    auto& client = this->AddSide();
    this->Connect(host, client);
    EXPECT_EQ(host.network->peerType(), PeerType::Server);
    EXPECT_EQ(client.network->peerType(), PeerType::Client);
    EXPECT_EQ(host.network->connectionCount(), 1);
    EXPECT_EQ(client.network->connectionCount(), 1);
    // Connecting never passes for connected: the client said nothing before the host let it in.
    EXPECT_EQ(client.journal.lines, (std::vector<std::string>{"connected to server"}));

    // The 41 bytes run from 200 to 240, all above 127, so any handling of them as signed
    // characters or text would show in the comparison.
    std::vector<std::uint8_t> message(41);
    std::iota(message.begin(), message.end(), std::uint8_t{200});
    client.network->SendCall("Legacy", message);
    ASSERT_TRUE(this->PumpUntil([&] { return host.journal.Has("Legacy 41"); }));
    EXPECT_EQ(host.journal.lastBytes, message);
    // A call reaches the host with its sender filled in, and a client's id starts at 1.
    EXPECT_GE(host.journal.lastInfo.sender.id, 1);

    // A call without a payload is still a call: it must arrive, with size 0, rather than be
    // dropped as empty.
    const std::vector<std::uint8_t> empty;
    host.network->SendCall("Legacy", empty);
    ASSERT_TRUE(this->PumpUntil([&] { return client.journal.Has("Legacy 0"); }));
}

TYPED_TEST(PeerNetworkTest, AnUnknownCallIsLoggedAndDropped) {
    auto& host = this->AddSide();
    auto& client = this->AddSide();
    this->Connect(host, client);
    const std::vector<std::uint8_t> bytes{1, 2, 3};
    // The unknown call goes first on purpose. Calls arrive in order, so once the "Legacy" one is
    // in, the host has already dealt with this one and the log can be checked without another
    // wait.
    client.network->SendCall("Bluetooth", bytes);
    client.network->SendCall("Legacy", bytes);
    ASSERT_TRUE(this->PumpUntil([&] { return host.journal.Has("Legacy 3"); }));
    EXPECT_TRUE(this->log.Contains("unknown name: 'Bluetooth'"));
    EXPECT_EQ(host.journal.lines.size(), 3u);  // initialized, connected, the one known call
}

TYPED_TEST(PeerNetworkTest, RefusedJoinsFailToConnect) {
    auto& host = this->AddSide();
    auto& first = this->AddSide();
    this->Connect(host, first);

    auto& second = this->AddSide();
    ASSERT_EQ(second.network->Connect("127.0.0.1", this->port), PeerError::NoError);
    // The refused side sees the same code 15 here and for another game below; the host's log line
    // is what tells the reasons apart.
    ASSERT_TRUE(this->PumpUntil([&] { return second.journal.Has("failed to connect 15"); }));
    EXPECT_TRUE(this->log.Contains("no free slot"));

    auto& stranger = this->AddSide("Another Game");
    // The one slot has to be free again, and the host has to know it, before the stranger tries.
    // Otherwise the refusal could be for want of a slot and would prove nothing about the game's
    // name.
    first.network->Disconnect(200);
    ASSERT_TRUE(this->PumpUntil([&] { return host.journal.Has("player disconnected"); }));
    ASSERT_EQ(stranger.network->Connect("127.0.0.1", this->port), PeerError::NoError);
    ASSERT_TRUE(this->PumpUntil([&] { return stranger.journal.Has("failed to connect 15"); }));
    EXPECT_TRUE(this->log.Contains("another game"));
    EXPECT_EQ(stranger.network->peerType(), PeerType::Disconnected);
    // A refused device never counts as a connection, so the slot stays open.
    EXPECT_EQ(host.network->connectionCount(), 0);
    EXPECT_FALSE(host.journal.Has("Legacy 0"));
}

TYPED_TEST(PeerNetworkTest, ALocalDisconnectIsReportedLocallyByTheNextPumpAndToTheHost) {
    auto& host = this->AddSide();
    auto& client = this->AddSide();
    this->Connect(host, client);
    client.network->Disconnect(200);
    // The state changes inside Disconnect, while the notification waits for the next pump; callers
    // are thus not re-entered from their own call.
    EXPECT_EQ(client.network->peerType(), PeerType::Disconnected);
    EXPECT_FALSE(client.journal.Has("disconnected (Disconnected)"));  // not from inside the call
    ASSERT_TRUE(this->PumpUntil([&] { return host.journal.Has("player disconnected"); }));
    // Needs no wait of its own: each round pumps every side before looking at the host's journal,
    // so the client has been pumped by now.
    EXPECT_TRUE(client.journal.Has("disconnected (Disconnected)"));

    // The host stopping its server hears of it too, and a client still joined is told the host closed.
    auto& again = this->AddSide();
    ASSERT_EQ(again.network->Connect("127.0.0.1", this->port), PeerError::NoError);
    ASSERT_TRUE(this->PumpUntil([&] { return again.journal.Has("connected to server"); }));
    // One stop has two effects, awaited together: the host's own notification, and the client's,
    // which reads as an orderly close and not as a lost connection.
    host.network->Disconnect(200);
    ASSERT_TRUE(this->PumpUntil([&] {
        return host.journal.Has("disconnected (Disconnected)") && again.journal.Has("disconnected (Disconnected)");
    }));
    EXPECT_EQ(host.network->peerType(), PeerType::Disconnected);
}

TYPED_TEST(PeerNetworkTest, ASideThatVanishesIsALostConnection) {
    auto& host = this->AddSide();
    auto& client = this->AddSide();
    this->Connect(host, client);
    host.network.reset();  // no goodbye: the link times out
    // With ENet this takes the 300 ms of silence set in EnetBackend, well inside the 2 s of the
    // wait.
    ASSERT_TRUE(this->PumpUntil([&] { return client.journal.Has("disconnected (LostConnection)"); }));
    EXPECT_EQ(client.network->peerType(), PeerType::Disconnected);
}

TYPED_TEST(PeerNetworkTest, BadPortsAndSecondStartsAreRefusedAtOnce) {
    auto& side = this->AddSide();
    struct Case {
        std::function<int()> call;
        int expected;
    };
    // The order matters, as all cases act on one side. The first three must fail without leaving
    // the side started, or the fourth could not succeed; the last two need the server that the
    // fourth one started. 70000 is above the largest port, 65535, and cut to 16 bits it would
    // become 4464, a usable port, so the refusal has to look at the full number.
    const Case cases[] = {
        {[&] { return side.network->InitializeServer(1, 70000, false); }, PeerError::CreateSocketOrThreadFailure},
        {[&] { return side.network->InitializeServer(1, 0, false); }, PeerError::CreateSocketOrThreadFailure},
        {[&] { return side.network->Connect("127.0.0.1", 70000); }, PeerError::ConnectionFailed},
        {[&] { return side.network->InitializeServer(1, this->port, false); }, PeerError::NoError},
        {[&] { return side.network->InitializeServer(1, this->port, false); },
         PeerError::AlreadyConnectedToAnotherServer},
        {[&] { return side.network->Connect("127.0.0.1", this->port); }, PeerError::AlreadyConnectedToAnotherServer},
    };
    for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(cases[i].call(), cases[i].expected) << "case " << i;
    // A second network cannot take a port that is held.
    auto& other = this->AddSide();
    // This side is idle itself, so the refusal can come only from the port being held by the first
    // one.
    EXPECT_EQ(other.network->InitializeServer(1, this->port, false), PeerError::CreateSocketOrThreadFailure);
}

// ENet reports a 500 ms placeholder before it has timed a round trip; a ping read as measured is a real one.
TEST_F(EnetPings, AMeasuredPingIsNeverThePlaceholder) {
    auto& host = AddSide();
    auto& client = AddSide();
    Connect(host, client);
    // Collects a reading from each side in every round once it claims to be measured, so a
    // placeholder shown even briefly at the start would be caught, not just the final value.
    std::vector<int> measured;
    ASSERT_TRUE(PumpUntil([&] {
        for (auto* side : {&host, &client})
            if (side->network->pingMeasured()) measured.push_back(side->network->lastPing());
        return host.network->pingMeasured() && client.network->pingMeasured();
    }));
    for (int ping : measured) EXPECT_LT(ping, 500);
}

// A loaded machine may freeze both processes at once for longer than a dead link's silence. Neither side may take
// the other for gone once both run again: the link counts only the time its own side was running.
TEST_F(EnetPings, BothSidesFrozenTogetherKeepTheirLink) {
    auto& host = AddSide();
    auto& client = AddSide();
    Connect(host, client);
    // Neither side pumps or flushes during this sleep, which is what a freeze of both looks like
    // to them. The settings count at most 100 ms of any one gap, against a dead-link time of 300
    // ms.
    std::this_thread::sleep_for(std::chrono::milliseconds(900));  // three dead-link times, nobody pumping
    const std::vector<std::uint8_t> bytes{4, 5, 6};
    client.network->SendCall("Legacy", bytes);
    host.network->SendCall("Legacy", bytes);
    ASSERT_TRUE(PumpUntil([&] { return host.journal.Has("Legacy 3") && client.journal.Has("Legacy 3"); }));
    // And the link still stands a while later.
    PumpUntil([] { return false; });
    // The pumping just before ran for about 2 s, more than six dead-link times, so a link dropped
    // late would have been reported by now.
    EXPECT_FALSE(host.journal.Has("player disconnected"));
    EXPECT_FALSE(client.journal.Has("disconnected (LostConnection)"));
    EXPECT_EQ(client.network->peerType(), PeerType::Client);
}

TEST(EnetPeerNetwork, AnAddressThatIsNotNumericIsRefusedWithoutALookUp) {
    EnetPeerNetwork network;
    // Names under .invalid are reserved never to resolve. The refusal comes back from the call
    // itself, with no notification to wait for.
    EXPECT_EQ(network.Connect("no.such.host.invalid", 5000), PeerError::ConnectionFailed);
    EXPECT_EQ(network.peerType(), PeerType::Disconnected);
}

TEST(EnetPeerNetwork, AStrangerThatCallsBeforeItIsRefusedReachesNothing) {
    CapturedLog log;
    EnetPeerNetwork host;
    Journal journal;
    journal.Attach(host);
    host.SetGameIdentifier("Vorn");
    const int port = FreeUdpPort();
    ASSERT_EQ(host.InitializeServer(1, port, false), PeerError::NoError);

    // A bare ENet client of another game sends a call the moment its link is up.
    ENetHost* stranger = enet_host_create(nullptr, 1, 1, 0, 0);
    ASSERT_NE(stranger, nullptr);
    ENetAddress address{};
    enet_address_set_host_ip(&address, "127.0.0.1");
    address.port = static_cast<enet_uint16>(port);
    // The last argument travels with ENet's connect request, so the host can judge the game before
    // it has received any packet.
    enet_host_connect(stranger, &address, 1, GameIdentifierHash("Another Game"));
    bool refused = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (!refused && std::chrono::steady_clock::now() < deadline) {
        host.Pump();
        host.Flush();
        ENetEvent event;
        // Waits up to 1 ms for an event and then drains what is there. Host and stranger share
        // this thread, so the outer loop has to give each its turn.
        while (enet_host_service(stranger, &event, 1) > 0) {
            if (event.type == ENET_EVENT_TYPE_CONNECT) {
                const std::vector<std::uint8_t> bytes{1, 2, 3};
                const auto call = EncodeCall("Legacy", bytes);
                // A successful send hands the packet over to ENet, which frees it. The reliable
                // flag has it sent again if lost, so the call really does get to the host.
                enet_peer_send(event.peer, 0, enet_packet_create(call.data(), call.size(), ENET_PACKET_FLAG_RELIABLE));
                // Sends the call now rather than at the next service, before the stranger has read
                // any refusal.
                enet_host_flush(stranger);
            }
            // A received packet belongs to the receiver, which has to free it.
            if (event.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(event.packet);
            if (event.type == ENET_EVENT_TYPE_DISCONNECT) refused = true;
        }
    }
    enet_host_destroy(stranger);
    // More pumps after the refusal give a call that was still queued the chance to reach the
    // journal, so that its absence below means something.
    for (int i = 0; i < 10; ++i) host.Pump();
    EXPECT_TRUE(refused);
    EXPECT_TRUE(log.Contains("another game"));
    // The whole journal is compared: the stranger's call is missing, and so are "player connected"
    // and "player disconnected", as it was never let in.
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"server initialized"}));
    EXPECT_EQ(host.connectionCount(), 0);
}

// A host and the devices that try it, on real ENet over loopback, with the counted lines on a clock of the test's.
class EnetRefusals : public ::testing::Test {
protected:
    struct Side {
        std::unique_ptr<EnetPeerNetwork> network;
        Journal journal;
    };

    std::unique_ptr<Side> MakeSide(const std::string& game, const std::string& data) {
        auto side = std::make_unique<Side>();
        // The log clock reads the fixture's own now, so a test moves the counted minute by adding
        // to it. The link timeouts are not set by it, and PumpUntil's limit is still real time.
        side->network = std::make_unique<EnetPeerNetwork>(
            EnetSettings{.deadLinkMs = 300, .longestCountedGapMs = 100, .logClock = [this] { return now; }});
        side->network->SetGameIdentifier(game);
        // The data is handed over as a function, which keeps its own copy of the string and so
        // does not depend on the caller's argument.
        side->network->SetGameData([data] { return data; });
        side->journal.Attach(*side->network);
        return side;
    }

    void SetUp() override {
        host = MakeSide("Vorn", kData);
        ASSERT_EQ(host->network->InitializeServer(1, port, false), PeerError::NoError);
        ASSERT_TRUE(PumpUntil([&] { return host->journal.Has("server initialized"); }));
    }

    // Pumps the host and the side (and the bare ENet host) until done() holds; at most 2 s.
    bool PumpUntil(const std::function<bool()>& done, Side* side = nullptr, ENetHost* bare = nullptr) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (std::chrono::steady_clock::now() < deadline) {
            // Unlike the typed fixture, this pumps just the host and the side passed in. A side
            // left out of a wait stands still, so a test has to pass the one whose journal it is
            // waiting on.
            host->network->Pump();
            if (side) side->network->Pump();
            if (done()) return true;
            host->network->Flush();
            if (side) side->network->Flush();
            ENetEvent event;
            // Testing bare first keeps ENet from being called with a null host when no bare client
            // takes part.
            while (bare && enet_host_service(bare, &event, 0) > 0) {
                if (event.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(event.packet);
                if (event.type == ENET_EVENT_TYPE_CONNECT) bareConnected = true;
                // The host's reason for a refusal arrives as the data of the disconnect event;
                // this is the number BareRefusal returns.
                if (event.type == ENET_EVENT_TYPE_DISCONNECT) bareRefusal = event.data;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }

    // Connects a bare ENet client presenting data; the disconnect data the host answers with, or -1.
    long long BareRefusal(std::uint32_t data) {
        ENetHost* bare = enet_host_create(nullptr, 1, 1, 0, 0);
        ENetAddress address{};
        enet_address_set_host_ip(&address, "127.0.0.1");
        address.port = static_cast<enet_uint16>(port);
        enet_host_connect(bare, &address, 1, data);
        // Cleared before each wait, or the code of an earlier refusal would end it at once. The
        // connect above cannot have set it yet, as events are read only inside PumpUntil.
        bareRefusal = -1;
        PumpUntil([&] { return bareRefusal >= 0; }, nullptr, bare);
        enet_host_destroy(bare);
        return bareRefusal;
    }

    static constexpr const char* kData = "0.1.0 00000000000000aa";
    static constexpr const char* kDifferentData = "The other player runs different game data";
    // In milliseconds, and it stands still unless a test adds to it, so everything logged between
    // two additions falls at the same moment.
    std::uint32_t now = 1000;
    int port = FreeUdpPort();
    CapturedLog log;
    std::unique_ptr<Side> host;
    bool bareConnected = false;
    // Wider than ENet's unsigned 32-bit data and signed, so -1 can mean "no answer yet" without
    // clashing with any code.
    long long bareRefusal = -1;
};

TEST_F(EnetRefusals, DifferentGameDataIsRefusedAndSaidOnBothSidesAndTheSameDataPlays) {
    auto other = MakeSide("Vorn", "0.1.0 00000000000000bb");
    ASSERT_EQ(other->network->Connect("127.0.0.1", port), PeerError::NoError);
    ASSERT_TRUE(PumpUntil([&] { return other->journal.Has("failed to connect 15"); }, other.get()));
    // Both sides say so, and the waiting host's owner hears of it as its failed game.
    EXPECT_EQ(log.Count(kDifferentData), 2u);
    // The text stops at the colon because the client's own port follows and differs from run to
    // run.
    EXPECT_TRUE(log.Contains("Refused a connection from 127.0.0.1:"));
    EXPECT_TRUE(host->journal.Has("failed to connect 15"));
    EXPECT_EQ(host->network->connectionCount(), 0);

    // The refusal did not use up the host's slot or stop its server, so a matching device gets in
    // without the host being started again.
    auto same = MakeSide("Vorn", kData);
    ASSERT_EQ(same->network->Connect("127.0.0.1", port), PeerError::NoError);
    ASSERT_TRUE(PumpUntil([&] { return same->journal.Has("connected to server"); }, same.get()));
    EXPECT_EQ(host->network->connectionCount(), 1);
}

TEST_F(EnetRefusals, EachRefusalHasItsCodeOnTheWire) {
    struct Case {
        const char* what;
        std::uint32_t data;
        long long code;  // the disconnect data; older peers read 2 and 3 as they always did
    };
    // All three run against a host whose slot is free, so none of these refusals can be for want
    // of room.
    const Case cases[] = {
        {"another game", ConnectionData("Another Game", kData), 2},
        {"different data", ConnectionData("Vorn", "0.1.0 00000000000000bb"), 4},
        {"an older peer of this game, which presents the name alone", GameIdentifierHash("Vorn"), 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(BareRefusal(c.data), c.code);
    }
    // The host's owner heard of different data once in this hosting, not of another game at all.
    EXPECT_EQ(std::count(host->journal.lines.begin(), host->journal.lines.end(), "failed to connect 15"), 1);
    // Takes the one slot, so the next client, whose game and data both match, can be refused only
    // because the host is full, which is code 3.
    auto player = MakeSide("Vorn", kData);
    ASSERT_EQ(player->network->Connect("127.0.0.1", port), PeerError::NoError);
    ASSERT_TRUE(PumpUntil([&] { return player->journal.Has("connected to server"); }, player.get()));
    EXPECT_EQ(BareRefusal(ConnectionData("Vorn", kData)), 3);
}

TEST_F(EnetRefusals, RefusalsAndDroppedCallsAreLoggedOncePerAddressAndReasonThenCountedEachMinute) {
    // A device of another game that tries again and again.
    auto stranger = MakeSide("Another Game", kData);
    for (int i = 0; i < 30; ++i) {
        ASSERT_EQ(stranger->network->Connect("127.0.0.1", port), PeerError::NoError);
        const std::string refused = "failed to connect 15";
        // Every attempt leaves the same line, so Has would be true at once from the second attempt
        // on. Waiting for the count to rise also ensures that this attempt has ended before the
        // next Connect, which would be refused while one is under way.
        const auto before = std::count(stranger->journal.lines.begin(), stranger->journal.lines.end(), refused);
        ASSERT_TRUE(PumpUntil(
            [&] { return std::count(stranger->journal.lines.begin(), stranger->journal.lines.end(), refused) > before; },
            stranger.get()));
    }
    // A let-in device whose calls are all malformed: a name longer than the call.
    ENetHost* bare = enet_host_create(nullptr, 1, 1, 0, 0);
    ENetAddress address{};
    enet_address_set_host_ip(&address, "127.0.0.1");
    address.port = static_cast<enet_uint16>(port);
    // Presents the right game and data, so the host lets it in and the calls below are judged on
    // their own form.
    ENetPeer* link = enet_host_connect(bare, &address, 1, ConnectionData("Vorn", kData));
    ASSERT_TRUE(PumpUntil([&] { return host->network->connectionCount() == 1; }, nullptr, bare));
    for (int i = 0; i < 50; ++i) {
        // The first byte of a call gives the length of its name: this one claims 200 bytes and has
        // one.
        const std::uint8_t malformed[] = {200, 'L'};
        enet_peer_send(link, 0, enet_packet_create(malformed, sizeof malformed, ENET_PACKET_FLAG_RELIABLE));
    }
    // Calls go in order: once a good one after them is in, so are they.
    const auto good = EncodeCall("Legacy", std::vector<std::uint8_t>{1});
    enet_peer_send(link, 0, enet_packet_create(good.data(), good.size(), ENET_PACKET_FLAG_RELIABLE));
    enet_host_flush(bare);
    ASSERT_TRUE(PumpUntil([&] { return host->journal.Has("Legacy 1"); }, nullptr, bare));
    // Counts the full lines and the minute's summaries alike, as both begin with these words; the
    // expected totals below include both.
    const auto malformedLines = [&] {
        size_t n = 0;
        for (const auto& line : log.Texts(LogLevel::Warning)) n += line.starts_with("Dropped a malformed remote call");
        return n;
    };
    const auto refusedLines = [&] {
        size_t n = 0;
        for (const auto& line : log.Texts(LogLevel::Warning)) n += line.starts_with("Refused a connection");
        return n;
    };
    // Thirty refusals and fifty dropped calls have left one line each; the rest are only counted
    // so far.
    EXPECT_EQ(refusedLines(), 1u);
    EXPECT_EQ(malformedLines(), 1u);
    EXPECT_TRUE(log.Contains("Refused a connection from 127.0.0.1:"));

    // The first lines were logged with the clock at 1000. This brings it to 60999, one millisecond
    // short of a full minute; the next step makes it 61000.
    now += 59999;
    host->network->Pump();
    EXPECT_EQ(refusedLines(), 1u) << "a summary before the minute is over";
    now += 1;
    host->network->Pump();
    // The summary leaves out the line already logged in full: 30 - 1 = 29 refusals here and 50 - 1
    // = 49 calls below.
    EXPECT_EQ(log.Count("Refused a connection (another game): 29 more from 127.0.0.1 in the last minute"), 1u);
    EXPECT_EQ(log.Count("Dropped a malformed remote call: 49 more from 127.0.0.1 in the last minute"), 1u);
    // A minute without any: no summary, and the next one is logged in full again.
    now += 60000;
    host->network->Pump();
    // Still the first full line and one summary: the quiet minute has added nothing.
    EXPECT_EQ(malformedLines(), 2u);
    const std::uint8_t malformed[] = {200, 'L'};
    enet_peer_send(link, 0, enet_packet_create(malformed, sizeof malformed, ENET_PACKET_FLAG_RELIABLE));
    enet_host_flush(bare);
    // The third line is logged at once, without the clock moving, so it is a full line and not a
    // summary.
    EXPECT_TRUE(PumpUntil([&] { return malformedLines() == 3u; }, nullptr, bare));
    EXPECT_TRUE(log.Contains("Dropped a malformed remote call from 127.0.0.1:"));
    enet_host_destroy(bare);
}

TEST(CallEnvelope, DecodesWhatItEncodesAndRefusesShortOnes) {
    const std::vector<std::uint8_t> bytes{9, 8, 7};
    const auto packet = EncodeCall("Legacy", bytes);
    // One byte for the name's length, six for "Legacy" and three for the payload: 10 in all.
    EXPECT_EQ(packet.size(), 1u + 6u + 3u);
    // The name and the payload come back as views that own nothing, so the packet has to outlive
    // them.
    std::string_view name;
    std::span<const std::uint8_t> payload;
    ASSERT_TRUE(DecodeCall(packet, name, payload));
    EXPECT_EQ(name, "Legacy");
    EXPECT_EQ(std::vector<std::uint8_t>(payload.begin(), payload.end()), bytes);
    // An empty packet lacks even the length byte; the second claims a name of 6 bytes and has 2;
    // the third claims 255 and has none.
    const std::vector<std::vector<std::uint8_t>> bad{{}, {6, 'L', 'e'}, {255}};
    // The sizes 0, 3 and 1 differ, so the printed size tells which packet was wrongly accepted.
    for (const auto& packet : bad) EXPECT_FALSE(DecodeCall(packet, name, payload)) << packet.size();
}

TEST(GameIdentifierHash, IsFnv1aOfTheText) {
    // With no bytes to mix in, the hash is FNV-1a's 32-bit starting value.
    EXPECT_EQ(GameIdentifierHash(""), 2166136261u);
    EXPECT_EQ(GameIdentifierHash("a"), 0xe40c292cu);
    // Case counts, so two games whose names differ only in capitals are different games to each
    // other.
    EXPECT_NE(GameIdentifierHash("Vorn"), GameIdentifierHash("vorn"));
}

}  // namespace
}  // namespace vorn::platform
