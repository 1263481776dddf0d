#include <gtest/gtest.h>

#include "Harness.h"
#include "NetplayFixture.h"
#include "platform/log/Log.h"
#include "support/ManagerState.h"

namespace vorn {
namespace {

// One device plays a network game against itself: the manager starts with the network add-on's names registered,
// hosts, and its server reports the host's own handle as the player that joined.
class FakeNetworkGame : public ::testing::Test {
protected:
    void SetUp() override {
        testing::RegisterNetworkTypes();
        harness.config->fps = 60;
        harness.config->networkOptions->fakeNetwork = true;
        harness.Start();
        transport = dynamic_cast<FakeTransport*>(Vorn::multiplayerAPI());
        ASSERT_NE(transport, nullptr);
        transport->onStartServer = [](FakeTransport& api) {
            api.connectionState = ConnectionState::Server;
            api.RaiseServerStarted();
        };
        Vorn::HostGame();
    }
    // Nothing of the game's own traffic leaves the device.
    void ExpectNothingSentButStates() {
        for (std::uint8_t type : {0, 1, 2}) EXPECT_TRUE(transport->SentOfType(type).empty()) << int(type);
    }

    platform::CapturedLog log;  // the missing screens of an empty configuration are logged, not shown
    testing::Harness harness;
    FakeTransport* transport = nullptr;
};

TEST_F(FakeNetworkGame, RunsInLockStepWithItself) {
    ASSERT_TRUE(Vorn::isConnected());
    EXPECT_EQ(Vorn::GetLocalPlayer(), 1);
    EXPECT_EQ(Vorn::GetRemotePlayer(), 2);
    // The first frame sets the seed, the second fills both windows; from the third every frame plays one step.
    harness.loop().Frames(602);
    EXPECT_TRUE(Vorn::synchronizedRandomSeed());
    EXPECT_EQ(Vorn::currentNetworkFrame(), 600);
    ExpectNothingSentButStates();
    // Steady state with delay 3: both windows hold frames N - 2 … N + 3.
    for (const auto& controller : {ManagerState::localPlayerController(), ManagerState::remotePlayerController()}) {
        const auto* window = dynamic_cast<const NetworkController*>(controller.Get());
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->currentFrame, 598);
        EXPECT_EQ(window->optionSelections.size(), 6u);
    }

    Vorn::PauseGame(true);
    for (int i = 1; i <= 3; ++i) {
        harness.loop().Frame();
        EXPECT_EQ(Vorn::currentNetworkFrame(), 600 + i);
    }
    ExpectNothingSentButStates();
}

// With no input delay the window a step leaves is one frame short of the next: the update must still append.
struct NoDelay {
    const char* name;
    int defaultFrameDelay;
    int maxFrameDelay;
    bool automaticFrameDelay;
};

class FakeNetworkGameWithoutDelay : public ::testing::TestWithParam<NoDelay> {};

TEST_P(FakeNetworkGameWithoutDelay, PlaysPastTheFirstNetworkFrame) {
    const NoDelay& c = GetParam();
    platform::CapturedLog log;
    testing::Harness harness;
    testing::RegisterNetworkTypes();
    harness.config->fps = 60;
    NetworkOptions& options = *harness.config->networkOptions;
    options.fakeNetwork = true;
    options.defaultFrameDelay = c.defaultFrameDelay;
    options.maxFrameDelay = c.maxFrameDelay;
    options.automaticFrameDelay = c.automaticFrameDelay;
    harness.Start();
    auto* transport = dynamic_cast<FakeTransport*>(Vorn::multiplayerAPI());
    ASSERT_NE(transport, nullptr);
    transport->onStartServer = [](FakeTransport& api) {
        api.connectionState = ConnectionState::Server;
        api.RaiseServerStarted();
    };
    // A peer whose round trip has not been timed yet: the automatic delay falls back to the default one.
    transport->connections = 1;
    transport->pingSample = false;
    Vorn::HostGame();
    harness.loop().Frames(62);
    EXPECT_EQ(Vorn::currentNetworkFrame(), 60);
}

INSTANTIATE_TEST_SUITE_P(Delays, FakeNetworkGameWithoutDelay,
                         ::testing::Values(NoDelay{"DefaultZero", 0, 10, false}, NoDelay{"MaximumZero", 3, 0, false},
                                           NoDelay{"AutomaticBeforeTheFirstRoundTrip", 0, 10, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vorn
