/*
 * Pins down what transports have in common, using two components on a new object: a null transport
 * that refuses all work, and a small subclass that reports itself as a server. Handlers record
 * into local variables, so the tests can tell what was raised and in which order. The world is
 * reset before and after each test, because the components live in it.
 */
#include <gtest/gtest.h>

#include "data/Exceptions.h"
#include "core/MultiplayerAPI.h"
#include "platform/object/GameObject.h"
#include "platform/object/World.h"

namespace vorn {
namespace {

using platform::World;

class ServerTransport : public NullMultiplayerAPI {
public:
    // This override alone makes IsServer and IsConnected true; no peer has to be connected for
    // that.
    ConnectionState GetConnectionState() const override { return ConnectionState::Server; }
    void Start() { RaiseOnServerStarted(); }
};

class TransportTest : public ::testing::Test {
protected:
    void SetUp() override {
        World::Reset();
        object = World::CreateGameObject("Manager");
    }
    void TearDown() override { World::Reset(); }
    platform::Handle<platform::GameObject> object;
};

TEST_F(TransportTest, NullTransportNeverConnectsAndSendsNothing) {
    auto api = object->AddComponent<NullMultiplayerAPI>();
    EXPECT_FALSE(api->IsConnected());
    EXPECT_FALSE(api->IsClient());
    EXPECT_FALSE(api->IsServer());
    EXPECT_EQ(api->Connections(), 0);
    // Closing something that was never open counts as success, whereas sending returns false.
    EXPECT_TRUE(api->Disconnect());
    EXPECT_TRUE(api->StopServer());
    EXPECT_FALSE(api->SendBytes({1, 2, 3}));
    api->SetSendRate(1.0f / 60);
    EXPECT_FLOAT_EQ(api->SendRate(), 1.0f / 60);
}

TEST_F(TransportTest, NullTransportReportsEveryAttemptAsFailedBeforeReturning) {
    auto api = object->AddComponent<NullMultiplayerAPI>();
    std::vector<std::string> seen;
    api->OnServerConnectionError.Add([&](ConnectionError e) { seen.push_back("join " + std::to_string(int(e))); });
    api->OnServerInitializationError.Add([&](ConnectionError e) { seen.push_back("host " + std::to_string(int(e))); });
    api->OnLanGamesDiscoveryError.Add([&](ConnectionError e) { seen.push_back("find " + std::to_string(int(e))); });
    api->Connect("10.0.0.1", 7777);
    // No frame runs between the call and this check, so the error has to be raised inside Connect
    // itself.
    EXPECT_EQ(seen, (std::vector<std::string>{"join 15"}));
    api->StartServer(1, 7777, true);
    api->FindLanGames();
    EXPECT_EQ(seen, (std::vector<std::string>{"join 15", "host 15", "find 15"}));
}

TEST_F(TransportTest, InitializeStoresTheIdentifierAndRefusesAnAbsentOne) {
    auto api = object->AddComponent<NullMultiplayerAPI>();
    EXPECT_TRUE(api->Initialize(std::string()));
    EXPECT_EQ(api->uuid(), std::string());
    try {
        api->Initialize(std::nullopt);
        FAIL() << "an absent identifier must be refused";
    } catch (const ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "uuid");
    }
    // An empty string is accepted as an identifier; the refused nullopt leaves it in place.
    EXPECT_EQ(api->uuid(), std::string());
}

TEST_F(TransportTest, ServerStateAndListenersAddedTwice) {
    auto api = object->AddComponent<ServerTransport>();
    EXPECT_TRUE(api->IsServer());
    EXPECT_FALSE(api->IsClient());
    EXPECT_TRUE(api->IsConnected());
    int started = 0;
    MultiplayerAPI::ServerStartedHandler onStarted = [&] { ++started; };
    api->OnServerStarted.Add(onStarted);
    api->OnServerStarted.Add(onStarted);
    api->Start();
    EXPECT_EQ(started, 2);
    // Two Adds of one handler make two entries and Remove takes out one of them, so the second
    // start raises the count from 2 to 3.
    api->OnServerStarted.Remove(onStarted);
    api->Start();
    EXPECT_EQ(started, 3);
}

}  // namespace
}  // namespace vorn
