/*
 * Tests the sliding window of input frames that a network controller keeps, with a local and a
 * remote controller side by side. The entry for the current network frame sits at index
 * networkFrame() - currentFrame, and the previous frame's inputs sit one index lower. A fixed step
 * drops old entries and passes on newly chosen options, but only while both controllers are ready.
 * The tests therefore fill both windows, set the frame counters, run a step on the local
 * controller and read the buffers or the journal.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "NetplayFixture.h"
#include "platform/log/Log.h"
#include "support/ManagerState.h"

namespace vorn {
namespace {

using testing::Exposed;
using Window = testing::NetplayTest<NetworkController, NetworkController>;

// Records every option it is handed, with the player and where it arrived.
class RecordingScreen : public VornScreen {
public:
    // Must be set before the first SelectOption. Both recording screens write to one journal, so
    // it also shows the order of delivery.
    std::vector<std::string>* journal = nullptr;
    std::string name;
    void SelectOption(int option, int player) override {
        journal->push_back(name + " " + std::to_string(option) + " p" + std::to_string(player));
    }
};

class NetworkWindow : public Window {
protected:
    void SetUp() override {
        Window::SetUp();
        Connect(1);
        local->Initialize(std::span(references), 2);
        remote->Initialize(std::span(references), 2);
    }
    // Frames -1 … count - 2 in both windows, each with its option.
    void Fill(Exposed<NetworkController>& controller, int count, std::vector<std::optional<int>> options = {}) {
        // Pads the list with nullopt, so options[i] exists for every frame. Both buffers are
        // cleared together because they run in parallel, one option per frame. currentFrame is
        // left alone, so a test that has moved it sets it back itself.
        options.resize(static_cast<std::size_t>(count));
        controller.inputBuffer.clear();
        controller.optionSelections.clear();
        for (int i = 0; i < count; ++i) controller.AppendFrame(controller.NeutralFrame(), options[i]);
    }
    void ShowScreens() {
        auto screen = manager->AddComponent<RecordingScreen>();
        screen->journal = &journalStore;
        screen->name = "screen";
        auto display = manager->AddComponent<RecordingScreen>();
        display->journal = &journalStore;
        display->name = "display";
        ManagerState::currentScreen() = screen;
        ManagerState::battleGUI() = display;
    }
    std::vector<std::string> journalStore;
};

// With networkFrame() at 0 the offset is 0 - -1 = 1, so index 1 is needed, but the only entry is
// index 0.
TEST_F(NetworkWindow, InitializeLeavesOneNeutralFrameThatIsNotEnough) {
    EXPECT_EQ(local->currentFrame, -1);
    EXPECT_EQ(local->length(), 1);
    EXPECT_EQ(local->optionSelections.size(), 1u);
    EXPECT_EQ(local->At(0, forward), InputEvent::Default().get());
    EXPECT_EQ(local->currentFrameOffset(), 1);
    EXPECT_FALSE(local->isReady());
}

TEST_F(NetworkWindow, ReadyExactlyWhileConnectedAndHoldingThisFrameAndTheOneBefore) {
    Fill(*local, 5);
    EXPECT_TRUE(local->isReady());
    EXPECT_EQ(local->inputs(), &local->inputBuffer[1]);
    EXPECT_EQ(local->previousInputs(), &local->inputBuffer[0]);
    EXPECT_FALSE(local->GetButton(forward));

    transport->SetConnected(ConnectionState::Server, 0);
    EXPECT_FALSE(local->isReady());
    transport->SetConnected(ConnectionState::Server, 1);

    struct Case {
        std::int64_t currentFrame;
        bool ready;
        bool hasInputs;
        bool hasPrevious;
    };
    const Case cases[] = {
        {-1, true, true, true},
        {0, false, true, false},    // offset 0: no previous frame
        {-5, false, false, true},   // offset 5: the last entry is only the previous frame
        {-6, false, false, false},  // beyond the end
        {3, false, false, false},   // the window lies ahead
        // A difference that does not fit 32 bits stays outside the window instead of wrapping to offset 1.
        {-(std::int64_t{1} << 32) - 1, false, false, false},
    };
    // networkFrame() is 0 throughout, so the offset is -currentFrame. inputs() needs that index
    // within the five entries, previousInputs() the index below it, and readiness needs both.
    for (const Case& c : cases) {
        local->currentFrame = c.currentFrame;
        EXPECT_EQ(local->isReady(), c.ready) << c.currentFrame;
        EXPECT_EQ(local->inputs() != nullptr, c.hasInputs) << c.currentFrame;
        EXPECT_EQ(local->previousInputs() != nullptr, c.hasPrevious) << c.currentFrame;
        EXPECT_FALSE(local->GetButtonDown(forward)) << c.currentFrame;  // the queries read null as no value
    }
}

TEST_F(NetworkWindow, WritingOutsideTheWindowStoresNothingAndWarnsForTheCurrentFrame) {
    Fill(*local, 5);
    networkFrame() = 4;
    platform::CapturedLog log;
    // Offset 5 is one past the last index of five entries. If the empty list were stored, an entry
    // of size 0 would show it.
    local->SetInputs({});
    networkFrame() = 6;
    local->SetPreviousInputs({});  // outside too, and silent
    EXPECT_EQ(log.Texts(platform::LogLevel::Warning), std::vector<std::string>{"Index = 4 - -1 = 5\nBuffer Size = 5"});
    for (const auto& entry : local->inputBuffer) EXPECT_EQ(entry.size(), references.size());

    networkFrame() = 0;
    local->SetInputs({});
    EXPECT_TRUE(local->inputBuffer[1].empty());
}

TEST_F(NetworkWindow, TheStepSlidesOnlyWhileBothPlayersAreReady) {
    Fill(*local, 6);
    Fill(*remote, 6);
    // One more than the step needs, so it drops one entry: currentFrame goes from -1 to 0 and the
    // length from 6 to 5.
    networkFrame() = 1;  // offset 2
    local->DoFixedUpdate();
    EXPECT_EQ(local->currentFrame, 0);
    EXPECT_EQ(local->length(), 5);
    EXPECT_EQ(local->optionSelections.size(), 5u);
    EXPECT_EQ(local->currentFrameOffset(), 1);

    Fill(*remote, 1);  // the other player's frames have not arrived
    // The remote offset is now 2 - -1 = 3 with a single entry held, so the local window has to
    // wait although it is ready itself.
    networkFrame() = 2;
    local->DoFixedUpdate();
    EXPECT_EQ(local->currentFrame, 0);
    EXPECT_EQ(local->length(), 5);
}

TEST_F(NetworkWindow, AnOptionIsDeliveredOnceInTheFirstFrameCarryingIt) {
    ShowScreens();
    struct Case {
        std::optional<int> previous;
        std::optional<int> current;
        std::vector<std::string> delivered;
    };
    const Case cases[] = {
        {std::nullopt, 4, {"screen 4 p1", "display 4 p1"}},
        {4, 4, {}},
        {std::nullopt, -1, {"screen -1 p1", "display -1 p1"}},
        {4, 5, {}},
        {std::nullopt, std::nullopt, {}},
    };
    // The current frame is at index 2 and the previous one at index 1. An option goes out only
    // when the previous frame has none, so 5 right after 4 is held back too, while -1 counts as a
    // real option.
    for (const Case& c : cases) {
        journalStore.clear();
        Fill(*local, 3, {std::nullopt, c.previous, c.current});
        Fill(*remote, 3);
        local->currentFrame = -1;
        networkFrame() = 1;
        local->DoFixedUpdate();
        EXPECT_EQ(journalStore, c.delivered) << c.previous.value_or(-9) << " " << c.current.value_or(-9);
    }

    // Nothing is delivered while the other side holds the step back.
    journalStore.clear();
    Fill(*local, 3, {std::nullopt, std::nullopt, 4});
    Fill(*remote, 1);
    local->currentFrame = -1;
    local->DoFixedUpdate();
    EXPECT_TRUE(journalStore.empty());
}

TEST_F(NetworkWindow, SelectOptionReachesTheScreenThenTheDisplayWithThePlayerNumber) {
    remote->SelectOption(3);  // no screen, no display: nothing to reach
    ShowScreens();
    remote->SelectOption(3);
    EXPECT_EQ(journalStore, (std::vector<std::string>{"screen 3 p2", "display 3 p2"}));
}

// The expected values are the ping in frames at 60 per second, rounded up and at least 1: 17 ms is
// 1.02 frames and gives 2, 100 ms gives 6. Without a connection the ping is ignored and the delay
// is 1.
TEST_F(NetworkWindow, FrameDelayFollowsThePingInFloat32) {
    struct Case {
        int connections;
        int ping;
        int delay;
    };
    // 450 ms and 350 ms tell float32 from double arithmetic (which gives 27 and 21).
    const Case cases[] = {{0, 500, 1}, {1, 0, 1},     {1, 16, 1},     {1, 17, 2},     {1, 100, 6},
                          {1, 1000, 60}, {1, 450, 28}, {1, 350, 22}, {2, -5, 1}};
    for (const Case& c : cases) {
        transport->connections = c.connections;
        transport->lastPing = c.ping;
        EXPECT_EQ(local->CalculateFrameDelay(), c.delay) << c.connections << " " << c.ping;
    }
    // Before the first round trip the transport's figure is a placeholder: the default delay stands.
    ManagerState::config()->networkOptions->defaultFrameDelay = 4;
    // Without a connection the answer would be 1, and a ping of 500 would give about 30 frames if
    // it were used, so 4 can only be the default.
    transport->connections = 1;
    transport->lastPing = 500;
    transport->pingSample = false;
    EXPECT_EQ(local->CalculateFrameDelay(), 4);
}

}  // namespace
}  // namespace vorn
