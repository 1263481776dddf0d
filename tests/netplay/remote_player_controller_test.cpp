/*
 * Exercises the controller of the other device's player by raising serialised messages on the test
 * transport and checking the input window, random seed and state records that result. An arriving
 * array is just queued in receivedMessages; DoUpdate later reads the queue and applies it, so a
 * test raises first and updates after. DoFixedUpdate goes the other way: it records both fighters'
 * positions under the current network frame and sends them. The second fixture extends the first
 * with fighters and longer windows, and compares such records with states received from player 1.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "NetplayFixture.h"
#include "fighter/ControlsScript/ControlsScript.h"
#include "netplay/NetworkMessages.h"
#include "platform/log/Log.h"
#include "support/ManagerState.h"

namespace vorn {
namespace {

using platform::CapturedLog;
using platform::LogLevel;
using testing::Bytes;

// Tests call Start themselves because some must set options or the clock first. Without the fake
// network, the remote window then holds a single neutral frame, frame -1, which the expected
// lengths and axes below count in.
class RemoteController : public testing::NetplayTest<> {
protected:
    // This device joined: its remote controller stands for player 1.
    void Start(int localPlayer = 2) {
        Connect(localPlayer);
        local->Initialize(std::span(references), 3);
        remote->Initialize(std::span(references), 2);
    }
    // Hands the bytes to the transport's listener as if they had just arrived; their effect shows
    // after the next DoUpdate.
    void Receive(const Bytes& bytes) { transport->RaiseMessageReceived(bytes); }
    // Elements whose horizontal axis numbers them.
    static std::vector<FrameInput> Numbered(int count, std::int32_t option = -2) {
        // Element i has axis i, so Axes() later tells which element landed in which slot. The
        // default option -2 means no selection and becomes an empty entry in optionSelections.
        std::vector<FrameInput> frames;
        for (int i = 0; i < count; ++i) frames.push_back({static_cast<float>(i), 1, 0, 0, InputButtons::None, option});
        return frames;
    }
    std::vector<float> Axes() {
        std::vector<float> axes;
        for (int i = 0; i < remote->length(); ++i) axes.push_back(remote->At(i, horizontal)->axis());
        return axes;
    }
};

TEST_F(RemoteController, ABufferOverwritesAndExtendsTheWindowFromItsFirstHeldFrame) {
    Start();
    // The buffer starts two frames before the window, so elements 0 and 1 fall on frames no longer
    // held and are skipped. Element 2 overwrites the held frame and 3 to 5 are appended, which
    // gives 2, 3, 4, 5.
    Receive(InputBufferMessage(1, remote->currentFrame - 2, Numbered(6)).Serialize());
    EXPECT_EQ(remote->length(), 1);  // applied in the per-frame step, not on arrival
    remote->DoUpdate();
    EXPECT_EQ(Axes(), (std::vector<float>{2, 3, 4, 5}));
    EXPECT_TRUE(remote->receivedMessages.empty());
}

TEST_F(RemoteController, BuffersThatWouldLeaveAGapAreNotApplied) {
    Start();
    // The window ends at currentFrame, so a buffer may start at currentFrame + 1 at the latest; +
    // 2 would leave one frame without input. The offset of 2^32 would look like currentFrame
    // itself if cut to 32 bits, and the two extremes would overflow careless frame arithmetic.
    const std::int64_t beyond[] = {remote->currentFrame + 2, remote->currentFrame + (std::int64_t{1} << 32),
                                   std::numeric_limits<std::int64_t>::max(), std::numeric_limits<std::int64_t>::min()};
    for (std::int64_t frame : beyond) {
        Receive(InputBufferMessage(1, frame, Numbered(3)).Serialize());
        remote->DoUpdate();
        EXPECT_EQ(remote->length(), 1) << frame;
    }
    // Right after the end is the ordinary extension.
    Receive(InputBufferMessage(1, remote->currentFrame + 1, Numbered(2)).Serialize());
    remote->DoUpdate();
    // The first 0 is the neutral frame held since Start; the next two values are the received
    // elements 0 and 1.
    EXPECT_EQ(Axes(), (std::vector<float>{0, 0, 1}));
}

TEST_F(RemoteController, OptionsAreKeptAsFirstReceived) {
    Start();
    // The four elements cover frames -1 to 2. Frames 0 to 2 are new and take their options: -2
    // becomes empty, while -1 and 5 are stored as they are.
    std::vector<FrameInput> frames = Numbered(4);
    frames[1].selectedOption = -2;
    frames[2].selectedOption = -1;
    frames[3].selectedOption = 5;
    frames[0].selectedOption = -100;  // overwrites frame -1, whose option stays none
    Receive(InputBufferMessage(1, -1, frames).Serialize());
    remote->DoUpdate();
    // Frame 2 is held by now, so this buffer overwrites it and its option 9 is ignored; the stored
    // 5 stays.
    Receive(InputBufferMessage(1, 2, Numbered(1, 9)).Serialize());
    remote->DoUpdate();
    EXPECT_EQ(remote->optionSelections, (std::vector<std::optional<int>>{std::nullopt, std::nullopt, -1, 5}));
}

TEST_F(RemoteController, TheMaskPressesTheButtonsOfItsBits) {
    Start();
    // 17 is 16 + 1, so two buttons go down: forward and button1, while button2 stays up. The
    // element lists axis and raw value for horizontal, then the same pair for vertical.
    Receive(InputBufferMessage(1, 0, {{-0.5f, -1, 0.25f, 1, static_cast<InputButtons>(17), -2}}).Serialize());
    remote->DoUpdate();
    // Frame 0 sits at index 1, behind frame -1. The length is asserted because the checks below
    // read that index.
    ASSERT_EQ(remote->length(), 2);
    EXPECT_TRUE(remote->At(1, forward)->button());
    EXPECT_TRUE(remote->At(1, button1)->button());
    EXPECT_FALSE(remote->At(1, button2)->button());
    EXPECT_EQ(remote->At(1, horizontal)->axis(), -0.5f);
    EXPECT_TRUE(remote->At(1, horizontal)->button());  // raw -1 is off zero
    EXPECT_EQ(remote->At(1, vertical)->axisRaw(), 1.0f);
}

TEST_F(RemoteController, UnknownAndMalformedArraysAreDroppedOnceAndTheRestApplies) {
    Start();
    CapturedLog log;
    Bytes garbage(12, 0xAB);
    // The first byte is the message type. With type 0 the array is taken up for reading and runs
    // out of bytes, whereas the unknown type 7 and the empty array below are dropped without an
    // error line.
    garbage[0] = 0;
    Receive({7});
    Receive({});
    Receive(garbage);
    Receive(InputBufferMessage(1, 0, Numbered(1)).Serialize());
    remote->DoUpdate();
    EXPECT_EQ(log.Texts(LogLevel::Error),
              std::vector<std::string>{"Dropped a network message that could not be read (type 0, 12 bytes): "
                                       "Unable to read beyond the end of the message."});
    EXPECT_EQ(remote->length(), 2);
    EXPECT_TRUE(remote->receivedMessages.empty());

    // The queue was emptied by the first update, so a second one neither logs the bad array again
    // nor applies the good one twice.
    remote->DoUpdate();
    EXPECT_EQ(log.Texts(LogLevel::Error).size(), 1u);
    EXPECT_EQ(remote->length(), 2);
}

TEST_F(RemoteController, UnreadableArraysAreLoggedOnceThenCountedEachMinute) {
    double now = 5;
    // The source refers to the local variable, so adding to now moves the controller's clock.
    platform::Time::SetRealtimeSource([&now] { return now; });
    Start();
    CapturedLog log;
    NetworkMessageInfo from;
    from.sender.ipAddress = "127.0.0.2";
    Bytes garbage(12, 0xAB);
    garbage[0] = 0;
    // The first of these arrays is logged in full and starts the minute; the other 1199 are just
    // counted.
    for (int i = 0; i < 1200; ++i) transport->RaiseMessageReceived(garbage, from);
    remote->DoUpdate();
    now += 30;
    for (int i = 0; i < 300; ++i) transport->RaiseMessageReceived(garbage, from);
    remote->DoUpdate();
    EXPECT_EQ(log.Texts(LogLevel::Error).size(), 1u);
    // This is 60 seconds after the first error. The update reports the count although nothing new
    // arrived: 1200 + 300 arrays less the one already logged is 1499.
    now += 30;
    remote->DoUpdate();
    EXPECT_EQ(log.Texts(LogLevel::Error),
              (std::vector<std::string>{"Dropped a network message that could not be read (type 0, 12 bytes): "
                                        "Unable to read beyond the end of the message.",
                                        "Dropped a network message that could not be read: 1499 more from 127.0.0.2 "
                                        "in the last minute"}));
}

TEST_F(RemoteController, TheJoiningDeviceAnswersTheProposalThenSeeds) {
    Start(2);
    Receive(RandomSeedSynchronizationMessage(1, -1, -7).Serialize());
    remote->DoUpdate();
    ASSERT_EQ(transport->sent.size(), 1u);
    // Comparing raw bytes pins the wire layout; reading the answer back with its own class would
    // miss a change made to both writing and reading.
    EXPECT_EQ(transport->sent[0], (Bytes{0x02, 0x01, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                         0xF9, 0xFF, 0xFF, 0xFF}));
    EXPECT_TRUE(Vorn::synchronizedRandomSeed());
    // Equal states show that the shared engine was seeded with the proposed -7 and that no number
    // has been drawn from it since.
    EXPECT_EQ(platform::Random::Engine().state(), RandomGenerator(-7).state());

    // An answer means nothing to the joining device.
    ManagerState::synchronizedRandomSeed() = false;
    Receive(RandomSeedSynchronizedMessage(2, -1, 3).Serialize());
    remote->DoUpdate();
    EXPECT_FALSE(Vorn::synchronizedRandomSeed());
}

// Player 1 is the host. It leaves its flag and engine alone until the answer arrives and then
// seeds from the number in that answer.
TEST_F(RemoteController, TheHostSeedsFromTheAnswerAndIgnoresProposals) {
    Start(1);
    Receive(RandomSeedSynchronizationMessage(2, -1, 99).Serialize());
    remote->DoUpdate();
    EXPECT_TRUE(transport->sent.empty());
    EXPECT_FALSE(Vorn::synchronizedRandomSeed());

    Receive(RandomSeedSynchronizedMessage(1, -1, 12345).Serialize());
    remote->DoUpdate();
    EXPECT_TRUE(Vorn::synchronizedRandomSeed());
    EXPECT_EQ(platform::Random::Engine().state(), RandomGenerator(12345).state());
}

TEST_F(RemoteController, InitializeListensOnceAndReplacesTheDebugDisplay) {
    Start();
    const auto first = remote->debugger;
    // Start has already initialised this controller. A second listener would queue each arriving
    // array twice, which the size of 1 below rules out.
    remote->Initialize(std::span(references), 2);
    EXPECT_EQ(transport->MessageListenerCount(), 1u);
    Receive({7});
    EXPECT_EQ(remote->receivedMessages.size(), 1u);

    // The replaced display is destroyed at the end of the frame, so the old handle turns false
    // from here on.
    platform::World::EndOfFrame();
    EXPECT_FALSE(first);
    ASSERT_TRUE(remote->debugger);
    EXPECT_EQ(remote->debugger->gameObject().name, "DebuggerNet");
    EXPECT_FALSE(remote->debugger->enabled());
    EXPECT_EQ(remote->debugger->color, platform::Color::black);
}

TEST_F(RemoteController, TheFakeNetworkStartsWithBufferSizeMoreNeutralFrames) {
    // Set before Start, because the extra frames are put into the window during start-up. The
    // length of 3 is the usual single frame plus a buffer size of 2.
    options().fakeNetwork = true;
    Start(1);
    EXPECT_EQ(remote->currentFrame, -1);
    EXPECT_EQ(remote->length(), 3);
    EXPECT_EQ(remote->optionSelections.size(), 3u);
    // Comparing pointers shows that the neutral frames share the one default event.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(remote->At(i, button1), InputEvent::Default().get());
}

// --- The state check ----------------------------------------------------------------------------------------------

class StateCheck : public RemoteController {
protected:
    void SetUp() override {
        RemoteController::SetUp();
        fighter1 = platform::World::CreateGameObject("Player1")->AddComponent<ControlsScript>();
        fighter2 = platform::World::CreateGameObject("Player2")->AddComponent<ControlsScript>();
        ManagerState::p1ControlsScript() = fighter1;
        ManagerState::p2ControlsScript() = fighter2;
        config().debugOptions->networkToggle = true;
        Start();
        // Both windows hold frames -1 … 3.
        while (local->length() < 5) local->AppendFrame(local->NeutralFrame(), std::nullopt);
        while (remote->length() < 5) remote->AppendFrame(remote->NeutralFrame(), std::nullopt);
    }
    // Writes a record directly, without DoFixedUpdate, so that a test can pick frames and
    // positions freely.
    void Record(std::int64_t frame, GameState state) { remote->gameState[frame] = state; }
    // Takes the full path of a state sent by player 1: serialised, queued, then compared during
    // the update.
    void ReceiveState(std::int64_t frame, GameState state) {
        Receive(SynchronizationMessage(1, frame, state).Serialize());
        remote->DoUpdate();
    }
    platform::Handle<ControlsScript> fighter1;
    platform::Handle<ControlsScript> fighter2;
    const GameState state{{1, 0, 0}, {-1, 0, 0}};
};

TEST_F(StateCheck, EachFrameIsRecordedAndSentOnce) {
    fighter1->transform().SetPosition({2, 0.5f, 0});
    fighter2->transform().SetPosition({-2, 0, 0});
    remote->DoFixedUpdate();
    remote->DoFixedUpdate();  // the window's step has run: frame 0 is still the one recorded
    ASSERT_EQ(transport->sent.size(), 1u);
    const auto message = SynchronizationMessage::FromBytes(transport->sent[0]);
    EXPECT_EQ(message.frame(), 0);
    EXPECT_EQ(message.playerIndex(), 1);
    const GameState expected{{2, 0.5f, 0}, {-2, 0, 0}};
    EXPECT_TRUE(message.data().Equals(expected));
    ASSERT_EQ(remote->gameState.count(0), 1u);
    EXPECT_TRUE(remote->gameState[0].Equals(expected));

    // Without fighters nothing is recorded; with the fake network nothing is kept, as nothing could confirm it.
    networkFrame() = 1;
    // Frame 1 has no record yet, so the missing fighter is what keeps the count at 1.
    ManagerState::p2ControlsScript() = {};
    remote->DoFixedUpdate();
    EXPECT_EQ(remote->gameState.size(), 1u);
    ManagerState::p2ControlsScript() = fighter2;
    options().fakeNetwork = true;
    remote->DoFixedUpdate();
    EXPECT_EQ(remote->gameState.size(), 1u);
}

TEST_F(StateCheck, AMatchConfirmsEveryRecordUpToItsFrame) {
    // A match at 11 also clears 10, since agreement on a later frame vouches for the earlier ones.
    // Frame 12 is still unconfirmed and stays.
    for (std::int64_t frame : {10, 11, 12}) Record(frame, state);
    ReceiveState(11, state);
    EXPECT_EQ(remote->gameState.size(), 1u);
    EXPECT_EQ(remote->gameState.count(12), 1u);

    ReceiveState(20, GameState{{50, 0, 0}, {}});  // a frame never recorded: not compared
    EXPECT_EQ(remote->gameState.size(), 1u);
    EXPECT_TRUE(transport->calls.empty());
}

TEST_F(StateCheck, OnlyPlayerOnesPositionDecides) {
    struct Case {
        GameState received;
        bool match;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The record has player 1 at x 1. Offsets of 0.05 and 0.1 pass and 0.2 fails. NaN must fail
    // too, although comparisons with it are false, so the check has to treat a false "within
    // range" as a mismatch.
    const Case cases[] = {
        {{{1.05f, 0, 0}, {4, 0, 0}}, true},  // player 2 five units off still matches
        {{{1, 0.1f, 0}, {-1, 0, 0}}, true},
        {{{1.2f, 0, 0}, {-1, 0, 0}}, false},
        {{{nan, 0, 0}, {-1, 0, 0}}, false},
    };
    // With this off a mismatch leaves the connection alone, which the empty call list confirms at
    // the end.
    options().disconnectOnDesync = false;
    for (const Case& c : cases) {
        // A mismatch keeps its record, which would otherwise carry over into the next case.
        remote->gameState.clear();
        Record(11, state);
        ReceiveState(11, c.received);
        EXPECT_EQ(remote->gameState.empty(), c.match) << c.received.ToString();
    }
    EXPECT_TRUE(transport->calls.empty());
}

TEST_F(StateCheck, ADesyncIsLoggedAndEndsTheConnectionByRole) {
    struct Case {
        ConnectionState role;
        std::vector<std::string> calls;
    };
    // A client leaves the match, whereas a server shuts down its whole session, so the call
    // depends on the role.
    const Case cases[] = {{ConnectionState::Client, {"Disconnect"}}, {ConnectionState::Server, {"StopServer"}}};
    for (const Case& c : cases) {
        transport->calls.clear();
        transport->SetConnected(c.role);
        Record(11, state);
        CapturedLog log;
        const GameState received{{1.2f, 0, 0}, {-1, 0, 0}};
        ReceiveState(11, received);
        const std::string expected = "Synchronization Lost!\tFrame = 11\nExpected State: " + state.ToString() +
                                     "\nReceived State: " + received.ToString();
        EXPECT_EQ(log.Texts(LogLevel::Error), std::vector<std::string>{expected});
        EXPECT_EQ(remote->gameState.count(11), 1u);
        EXPECT_EQ(transport->calls, c.calls);
    }
}

TEST_F(StateCheck, TheDebugDisplayShowsWhatItsSwitchesAsk) {
    transport->lastPing = 20;
    // The local frame comes from networkFrame(), while the network frame shown is that of the
    // state just received; hence 14 beside 11.
    networkFrame() = 14;
    Record(11, state);
    ReceiveState(11, state);
    EXPECT_TRUE(remote->debugger->enabled());
    EXPECT_EQ(remote->debugger->text, "Ping:20 ms\nFrame Delay:2\nLocal Frame:14\nNetwork Frame:11\n");

    config().debugOptions->ping = false;
    config().debugOptions->currentLocalFrame = false;
    Record(12, state);
    ReceiveState(12, state);
    EXPECT_EQ(remote->debugger->text, "Frame Delay:2\nNetwork Frame:12\n");

    // This switch governs the display as a whole, unlike the two above, which each remove one line
    // of its text.
    config().debugOptions->networkToggle = false;
    Record(13, state);
    ReceiveState(13, state);
    EXPECT_FALSE(remote->debugger->enabled());
}

}  // namespace
}  // namespace vorn
