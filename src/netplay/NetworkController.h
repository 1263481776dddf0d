#pragma once
// The controller of one player in a network game. Its values come from a window of frames, not from a device: entry
// i of inputBuffer holds the input of network frame currentFrame + i, and optionSelections[i] the menu option the
// player chose in that frame. The manager plays network frame N = Vorn::currentNetworkFrame(); its entry sits at
// currentFrameOffset() = N - currentFrame, and the entry before it is the previous frame. The manager steps only
// while both players' windows hold frames N - 1 and N, so both devices play the same frames with the same inputs.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "input/VornController.h"

namespace vorn {

class NetworkController : public VornController {
public:
    using VornController::Initialize;

    // The network frame held by the first window entry; 0 when made, -1 after Initialize.
    std::int64_t currentFrame = 0;
    // One entry per window entry: the option chosen in that frame, if any.
    std::vector<std::optional<int>> optionSelections;

    // Prepares the sources as the composite does, then resets the window to one neutral frame, frame -1.
    // bufferSize has no lasting effect on the window.
    void Initialize(std::span<const Ref<InputReferences>> references, int bufferSize) override;

    // Connected, initialised, and the window holds the frame being played and the one before it.
    bool isReady() const override;
    // The entries of the frame being played and of the frame before; null outside the window.
    InputDictionary* inputs() override;
    InputDictionary* previousInputs() override;

    // The window index of the frame being played. The 64-bit difference is clamped to 32 bits, so a difference too
    // large to narrow stays outside the window instead of wrapping into it.
    virtual int currentFrameOffset() const;
    // Hands the player's menu choice to the current screen, then to the battle display.
    virtual void SelectOption(int option);

    // Delivers an option carried by the frame just played (only the first of a run) and drops the frames before it.
    // Replaces the composite's latch: the window holds both the current and the previous values.
    void DoFixedUpdate() override;

    // The input delay, in fixed frames, that the last ping asks for: ceil(ping in seconds × fps), in float32.
    int CalculateFrameDelay() const;
    VornController* AsVornController() { return this; }
    int windowLength() const { return static_cast<int>(inputBuffer.size()); }

protected:
    void SetInputs(InputDictionary values) override;
    void SetPreviousInputs(InputDictionary values) override;

    // Every reference mapped to the neutral value.
    InputDictionary NeutralFrame() const;
    // Appends one frame to both lists.
    void AppendFrame(InputDictionary values, std::optional<int> option);
    // Both players' controllers are ready (an empty slot is not).
    static bool BothPlayersReady();
};

}  // namespace vorn
