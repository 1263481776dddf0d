/*
 * Drives the local player's controller by hand and checks the window of input frames it keeps and
 * the messages it sends. A test sets the network frame and the count of fixed steps, then calls
 * DoUpdate, which first needs a connection and a random seed. Player one gets the seed by
 * proposing it, while player two waits for it. Once it is set, an update pads the window, appends
 * input for the counted steps and sends the window. The window starts with one neutral frame,
 * numbered -1, so entry i holds frame i - 1 as long as nothing is dropped.
 */
#include <gtest/gtest.h>

#include <any>
#include <chrono>
#include <optional>
#include <vector>

#include "NetplayFixture.h"
#include "netplay/NetworkMessages.h"

namespace vorn {
namespace {

using testing::Bytes;

class LocalController : public testing::NetplayTest<> {
protected:
    // This device hosts with delay 3, the human source is the scripted one, and the seed is set.
    void Start(int delay = 3) {
        Connect(1);
        local->Initialize(std::span(references), delay);
        local->SetHumanController(human);
        remote->Initialize(std::span(references), 2);
        // With the seed set, updates go straight to the input. Without it player one would send a
        // proposal and append nothing.
        Vorn::SetSynchronizedRandomSeed(1);
    }
    std::vector<FrameInput> LastSentFrames() {
        const auto buffers = transport->SentOfType(0);
        // Reads the newest input message; an empty result means that none has been sent.
        return buffers.empty() ? std::vector<FrameInput>{} : InputBufferMessage::FromBytes(buffers.back()).data();
    }
    // The other player's window holds frames -1 … count - 2, so both are ready for the first steps.
    void FillRemote(int count) {
        while (remote->length() < count) remote->AppendFrame(remote->NeutralFrame(), std::nullopt);
    }
};

TEST_F(LocalController, TheDelayIsClampedToItsRange) {
    EXPECT_EQ(LocalPlayerController().frameDelay(), 3);
    options().maxFrameDelay = 10;
    // The range runs from -1 to maxFrameDelay: -5 is raised to -1, 99 is cut to 10, and 4 stays.
    for (const auto& [given, kept] : {std::pair{-1, -1}, {99, 10}, {-5, -1}, {4, 4}}) {
        local->Initialize(std::span(references), given);
        EXPECT_EQ(local->frameDelay(), kept) << given;
    }
}

TEST_F(LocalController, TheFirstUpdatePadsToTheDelayAndSendsTheWindow) {
    Start();
    local->DoUpdate();
    // One neutral frame was there from Initialize, and four more bring the window up to frame 3,
    // the delay.
    EXPECT_EQ(local->length(), 5);  // frames -1 … 3
    EXPECT_EQ(local->currentFrame, -1);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(local->At(i, forward), InputEvent::Default().get()) << i;
    ASSERT_EQ(transport->sent.size(), 1u);
    EXPECT_EQ(transport->sent[0].size(), 137u);
    const auto message = InputBufferMessage::FromBytes(transport->sent[0]);
    EXPECT_EQ(message.frame(), -1);
    EXPECT_EQ(message.playerIndex(), 1);
    // The last field, -2, stands for no option. It can't be -1, since that is an option a player
    // may request.
    EXPECT_EQ(message.data(), std::vector<FrameInput>(5, FrameInput{0, 0, 0, 0, InputButtons::None, -2}));
    EXPECT_TRUE(local->isReady());
}

TEST_F(LocalController, PlayerOneProposesTheSeedFromTheClockOnce) {
    // A fixed clock makes the seed predictable: the low 32 bits of this value, 0x89ABCDEF, are
    // what the message carries, low byte first.
    LocalPlayerController::utcTicks = [] { return std::int64_t{0x0123456789ABCDEF}; };
    Connect(1);
    local->Initialize(std::span(references), 3);
    for (int i = 0; i < 3; ++i) local->DoUpdate();
    // Three updates send a single proposal, since the controller remembers that one is out;
    // Initialize clears that memory.
    ASSERT_EQ(transport->sent.size(), 1u);
    EXPECT_EQ(transport->sent[0], (Bytes{0x01, 0x01, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                         0xEF, 0xCD, 0xAB, 0x89}));
    EXPECT_EQ(local->length(), 1);  // nothing is read or appended while the seed is out
    EXPECT_FALSE(Vorn::synchronizedRandomSeed());

    // A new game may propose again.
    local->Initialize(std::span(references), 3);
    local->DoUpdate();
    EXPECT_EQ(transport->sent.size(), 2u);
}

TEST_F(LocalController, PlayerTwoWaitsAndTheFakeNetworkSeedsAtOnce) {
    Connect(2);
    local->Initialize(std::span(references), 3);
    local->DoUpdate();
    EXPECT_TRUE(transport->sent.empty());

    // The low 32 bits of -7 are 4294967289, which read as a signed 32-bit number give -7 again.
    // The cut to 32 bits must keep the sign bit for the generator states below to match.
    LocalPlayerController::utcTicks = [] { return std::int64_t{-7} & 0xFFFFFFFF; };
    options().fakeNetwork = true;
    Connect(1);
    local->Initialize(std::span(references), 3);
    local->DoUpdate();
    // With no peer to agree with, the seed is set on the spot and no proposal is sent.
    EXPECT_TRUE(transport->sent.empty());
    EXPECT_TRUE(Vorn::synchronizedRandomSeed());
    EXPECT_EQ(platform::Random::Engine().state(), RandomGenerator(-7).state());
}

TEST_F(LocalController, TheClockCountsTicksSinceTheYearOne) {
    const auto ticks = LocalPlayerController::SystemUtcTicks();
    const auto unixSeconds =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    // A second has 10000000 ticks, and the subtracted number is the tick count at the start of
    // 1970, which leaves Unix time. The tolerance of five seconds allows for the gap between the
    // two clock readings.
    EXPECT_NEAR(static_cast<double>((ticks - 621355968000000000) / 10000000), static_cast<double>(unixSeconds), 5);
}

TEST_F(LocalController, AFrameIsSentAsAxesAMaskAndNoOption) {
    Start();
    human->Set(horizontal, New<const InputEvent>(0.5f, 1.0f));
    human->Set(vertical, New<const InputEvent>(0.0f, 0.0f));
    human->Set(forward, New<const InputEvent>(true));
    human->Set(button1, New<const InputEvent>(true));
    human->Set(button2, New<const InputEvent>(false));
    local->DoUpdate();  // pads with neutral frames
    FillRemote(5);
    // Input is read per counted fixed step, so a count of 0 would append nothing and the held
    // buttons would not show.
    local->fixedUpdatesSinceLastUpdate = 1;
    networkFrame() = 1;  // offset 2: room for one frame
    local->DoUpdate();
    // Each axis is sent as its two values. The mask 17 is 16 + 1, one bit for each of the two held
    // buttons; button2 is released and adds none.
    EXPECT_EQ(LastSentFrames().back(), (FrameInput{0.5f, 1, 0, 0, static_cast<InputButtons>(17), -2}));
}

TEST_F(LocalController, PaddingAndAppendingFillTheWindowToTheDelay) {
    struct Case {
        int counted;
        int shortBy;  // entries missing to reach the target d + 2 + offset
        int padded;
        int appended;
    };
    // In the second case the window holds 3 of 7 entries: two are padded, one is read for the
    // counted step, and it ends at 6. In the last case it is already full, so the counted step
    // adds nothing.
    const Case cases[] = {{2, 3, 0, 2}, {1, 4, 2, 1}, {1, 2, 0, 1}, {0, 1, 0, 0}, {1, 0, 0, 0}};
    for (const Case& c : cases) {
        Start();
        // The button is held to tell the two kinds apart: padding repeats the last frame, here a
        // neutral one, while an appended frame reads the human input and has the button down.
        human->Set(forward, New<const InputEvent>(true));
        networkFrame() = 1;  // offset 2, target 7
        while (local->length() < 7 - c.shortBy) local->AppendFrame(local->NeutralFrame(), std::nullopt);
        FillRemote(7);
        local->fixedUpdatesSinceLastUpdate = c.counted;
        const int before = local->length();
        local->DoUpdate();
        ASSERT_EQ(local->length(), before + c.padded + c.appended) << c.counted << " " << c.shortBy;
        for (int i = 0; i < c.padded; ++i) EXPECT_FALSE(local->At(before + i, forward)->button());
        for (int i = 0; i < c.appended; ++i) EXPECT_TRUE(local->At(before + c.padded + i, forward)->button());
        // The count is used up even when there was no room for a frame, so steps don't pile up for
        // a later update.
        EXPECT_EQ(local->fixedUpdatesSinceLastUpdate, 0);
    }
}

TEST_F(LocalController, ARequestedOptionTravelsInOneAppendedFrameAndItsPaddedCopies) {
    Start();
    local->DoUpdate();  // frames -1 … 3
    FillRemote(10);
    struct Update {
        std::optional<int> request;
        std::int64_t networkFrame;
        int counted;
    };
    // Two frames appended at once: only the first carries 7 (the second request replaces the first). Then -1 goes
    // into frame 6, and a jump of three frames with one step counted pads with two copies of it.
    const Update updates[] = {{6, 1, 0}, {7, 1, 2}, {-1, 2, 1}, {std::nullopt, 6, 1}};
    // The first update counts no step, so it appends nothing and the request for 6 stays pending
    // until 7 replaces it. The window then grows from 5 to 7, to 8 and finally to 11 entries.
    for (const Update& u : updates) {
        if (u.request) local->RequestOptionSelection(*u.request);
        networkFrame() = u.networkFrame;
        local->fixedUpdatesSinceLastUpdate = u.counted;
        local->DoUpdate();
    }
    const auto none = std::nullopt;
    EXPECT_EQ(local->optionSelections,
              (std::vector<std::optional<int>>{none, none, none, none, none, 7, none, -1, -1, -1, none}));
    std::vector<std::int32_t> sent;
    for (const FrameInput& frame : LastSentFrames()) sent.push_back(frame.selectedOption);
    // The same list as above in the form that is sent: an empty entry becomes -2, while the
    // requested -1 travels unchanged.
    EXPECT_EQ(sent, (std::vector<std::int32_t>{-2, -2, -2, -2, -2, 7, -2, -1, -1, -1, -2}));
}

TEST_F(LocalController, ANewGameForgetsTheLastGamesOptionAndStepCount) {
    Start();
    local->RequestOptionSelection(4);
    local->fixedUpdatesSinceLastUpdate = 3;
    local->Initialize(std::span(references), 3);
    // A request left over from the last game would otherwise go out with the first frame read in
    // the new one.
    EXPECT_FALSE(local->requestedOption);
    EXPECT_EQ(local->fixedUpdatesSinceLastUpdate, 0);
}

TEST_F(LocalController, ScreensReachTheRequestByItsName) {
    // The registry is shared by the whole program, so it is emptied before the test and again at
    // its end.
    platform::TypeRegistry::Reset();
    testing::RegisterNetworkTypes();
    auto controller = manager->AddComponent<LocalPlayerController>();
    // The method is found by its text, so renaming it breaks such callers without a compile error.
    EXPECT_TRUE(platform::TypeRegistry::Invoke(*controller, "RequestOptionSelection", std::any(7)));
    EXPECT_EQ(controller->requestedOption, 7);
    platform::TypeRegistry::Reset();
}

TEST_F(LocalController, NotConnectedNothingIsReadOrSentAndTheCountIsDropped) {
    Start();
    transport->SetConnected(ConnectionState::Disconnected, 0);
    local->fixedUpdatesSinceLastUpdate = 2;
    local->DoUpdate();
    // Just the neutral frame from Initialize is left. The steps counted while the connection was
    // down are dropped too, so they can't turn into input later.
    EXPECT_EQ(local->length(), 1);
    EXPECT_TRUE(transport->sent.empty());
    EXPECT_EQ(local->fixedUpdatesSinceLastUpdate, 0);
}

TEST_F(LocalController, TheFixedStepCountsOnlyOnceTheSeedIsSet) {
    Connect(1);
    local->Initialize(std::span(references), 3);
    // Steps that run while the seed is still being settled must not become input frames, so they
    // leave the count at 0.
    local->DoFixedUpdate();
    EXPECT_EQ(local->fixedUpdatesSinceLastUpdate, 0);
    Vorn::SetSynchronizedRandomSeed(5);
    local->DoFixedUpdate();
    EXPECT_EQ(local->fixedUpdatesSinceLastUpdate, 1);
}

}  // namespace
}  // namespace vorn
