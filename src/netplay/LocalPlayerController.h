#pragma once
// The network controller of the player at this device. Once per rendered frame it reads the device through the
// ordinary human (or CPU) source, writes the values into its window `frameDelay` frames ahead of the frame being
// played, pads skipped frames with copies of the last one and sends its whole window to the other device, without
// acknowledgement. Before that, player 1 proposes the game's random seed from its clock. A menu option the local
// player chooses travels inside the next frame appended.
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "netplay/NetworkController.h"
#include "netplay/NetworkMessages.h"

namespace vorn {

class LocalPlayerController : public NetworkController {
public:
    using NetworkController::Initialize;

    // The input delay in fixed frames; -1 is automatic (CalculateFrameDelay, every frame). Writing clamps to
    // -1 … config.networkOptions.maxFrameDelay.
    int frameDelay() const { return _frameDelay; }
    void SetFrameDelay(int delay);

    // The second argument is the input delay. Also forgets a proposal in flight, an option not yet sent and the
    // fixed steps counted: a new game starts with nothing of the last one.
    void Initialize(std::span<const Ref<InputReferences>> references, int frameDelay) override;

    // Counts the fixed step and runs the window's step, once the seed is set.
    void DoFixedUpdate() override;
    // The seed proposal until the seed is set; then read, pad, append and send.
    void DoUpdate() override;

    // One input-buffer message of the whole window, to the other device (or, with the fake network, straight to
    // this device's remote controller). The window goes unreliably; frames that have left it but that the other
    // device has not yet played go before it in a buffer of their own.
    virtual void SendNetworkPackage();
    // The option goes with the next frame appended, replacing one not yet sent. -1 is an ordinary option.
    virtual void RequestOptionSelection(int option) { requestedOption = option; }

    int fixedUpdatesSinceLastUpdate = 0;
    std::optional<int> requestedOption;
    bool synchronizingRandomSeed = false;

    // The UTC clock in 100-nanosecond ticks since the start of year 1; tests replace it.
    static std::function<std::int64_t()> utcTicks;
    static std::int64_t SystemUtcTicks();

protected:
    int _frameDelay = 3;

private:
    // This device plays up to its peer's input delay plus two frames ahead of the peer, so its window may already
    // have dropped frames the peer still waits for; if every send of them was lost, both would wait for ever.
    // They are kept here, from sentBeforeStart_, until the peer's windows show it has played them.
    std::deque<FrameInput> sentBefore_;
    std::int64_t sentBeforeStart_ = 0;
    std::vector<FrameInput> leaving_;  // reused by each step

    void KeepLeavingFrames(std::int64_t firstFrame);
    void ProposeRandomSeed();
    void ReadDevice();
    void AppendInput(std::int64_t target);
};

}  // namespace vorn
