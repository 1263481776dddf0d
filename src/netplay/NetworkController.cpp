/*
 * Keeps one player's window of inputs by frame and steps it in lock step with the other player's.
 * Entry i of inputBuffer and of optionSelections belongs to frame currentFrame + i, so the two
 * grow and shrink together and currentFrame moves with them. The network frame minus currentFrame
 * gives the index to play, and the entry before it holds the previous inputs. A fixed step does
 * nothing until both controllers hold both entries; then it applies a menu option and drops the
 * frames no longer needed.
 */
#include "netplay/NetworkController.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "core/Vorn.h"
#include "data/GlobalInfo.h"
#include "platform/log/Log.h"
#include "core/VornScreen.h"

namespace vorn {

void NetworkController::Initialize(std::span<const Ref<InputReferences>> references, int bufferSize) {
    VornController::Initialize(references, bufferSize);
    inputBuffer.clear();
    optionSelections.clear();
    currentFrame = -1;
    // The window starts with one neutral entry for frame -1, so network frame 0 has offset 1 and
    // already finds previous inputs at index 0.
    AppendFrame(NeutralFrame(), std::nullopt);
}

int NetworkController::currentFrameOffset() const {
    std::int64_t offset = 0;
    // The subtraction can overflow only upwards when currentFrame is negative and only downwards
    // otherwise, so its sign picks the limit to return.
    if (__builtin_sub_overflow(Vorn::currentNetworkFrame(), currentFrame, &offset))
        return currentFrame < 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
    // Clamped before narrowing, so a huge distance stays out of range instead of wrapping to an
    // index that looks valid.
    return static_cast<int>(std::clamp<std::int64_t>(offset, std::numeric_limits<int>::min(),
                                                      std::numeric_limits<int>::max()));
}

bool NetworkController::isReady() const {
    if (!Vorn::isConnected() || !isInitialized() || inputBuffer.empty()) return false;
    const int offset = currentFrameOffset();
    // Offset 0 is not enough, because the frame before the one played must be in the window too.
    return offset < static_cast<int>(inputBuffer.size()) && offset > 0;
}

InputDictionary* NetworkController::inputs() {
    const int offset = currentFrameOffset();
    return offset >= 0 && offset < windowLength() ? &inputBuffer[static_cast<std::size_t>(offset)] : nullptr;
}

InputDictionary* NetworkController::previousInputs() {
    const int offset = currentFrameOffset() - 1;
    return offset >= 0 && offset < windowLength() ? &inputBuffer[static_cast<std::size_t>(offset)] : nullptr;
}

void NetworkController::SetInputs(InputDictionary values) {
    // Values for a frame outside the window are dropped, here with a warning and in
    // SetPreviousInputs silently.
    if (InputDictionary* entry = inputs()) {
        *entry = std::move(values);
        return;
    }
    platform::Log::Warning("Index = " + std::to_string(Vorn::currentNetworkFrame()) + " - " +
                           std::to_string(currentFrame) + " = " + std::to_string(currentFrameOffset()) +
                           "\nBuffer Size = " + std::to_string(inputBuffer.size()));
}

void NetworkController::SetPreviousInputs(InputDictionary values) {
    if (InputDictionary* entry = previousInputs()) *entry = std::move(values);
}

void NetworkController::SelectOption(int option) {
    if (auto screen = Vorn::currentScreen()) screen->SelectOption(option, player());
    if (auto display = Vorn::battleGUI()) display->SelectOption(option, player());
}

bool NetworkController::BothPlayersReady() {
    const auto p1 = Vorn::GetPlayer1Controller();
    if (!p1 || !p1->isReady()) return false;
    const auto p2 = Vorn::GetPlayer2Controller();
    return p2 && p2->isReady();
}

void NetworkController::DoFixedUpdate() {
    if (!isInitialized() || !BothPlayersReady()) return;

    const int offset = currentFrameOffset();
    if (offset >= 1 && offset < static_cast<int>(optionSelections.size())) {
        const auto& previous = optionSelections[static_cast<std::size_t>(offset - 1)];
        const auto& current = optionSelections[static_cast<std::size_t>(offset)];
        // Only the first of a run of set entries selects. Padding for skipped frames copies the
        // last entry, option included, and the copy must not select again.
        if (!previous && current) SelectOption(*current);
    }

    // The window then starts with the frame just played.
    while (currentFrameOffset() >= 2 && !inputBuffer.empty()) {
        // All three move together to keep index and frame aligned. With currentFrame 4 and network
        // frame 7 the offset is 3; two passes leave currentFrame 6, with frame 6 at index 0 and
        // frame 7 at index 1.
        ++currentFrame;
        inputBuffer.erase(inputBuffer.begin());
        optionSelections.erase(optionSelections.begin());
    }
}

int NetworkController::CalculateFrameDelay() const {
    const MultiplayerAPI* api = Vorn::multiplayerAPI();
    // Each step in float32, as the other device computes it.
    float seconds = 0.001f;
    const auto& config = Vorn::config();
    if (api && api->Connections() >= 1) {
        // Until a round trip has been timed the transport's ping is a placeholder (ENet says 500 ms): keep the
        // designer's default delay rather than a measurement of nothing.
        if (!api->HasPingSample())
            return config && config->networkOptions ? config->networkOptions->defaultFrameDelay
                                                    : NetworkOptions{}.defaultFrameDelay;
        // A ping of 0 is raised to 1 ms, so rounding up still gives one frame of delay. At 60 fps,
        // 40 ms is 2.4 frames and gives 3.
        seconds = static_cast<float>(std::max(api->GetLastPing(), 1)) * 0.001f;
    }
    const float fps = static_cast<float>(config ? config->fps : 60);
    const float frames = seconds * fps;
    return static_cast<int>(std::ceil(frames));
}

InputDictionary NetworkController::NeutralFrame() const {
    InputDictionary frame;
    // Each reference gets a default event, so a neutral frame has an entry for every input.
    for (const Ref<InputReferences>& reference : inputReferences()) frame.Set(reference, InputEvent::Default());
    return frame;
}

void NetworkController::AppendFrame(InputDictionary values, std::optional<int> option) {
    inputBuffer.push_back(std::move(values));
    optionSelections.push_back(option);
}

}  // namespace vorn
