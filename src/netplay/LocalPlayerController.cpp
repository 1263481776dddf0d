#include "netplay/LocalPlayerController.h"

#include <algorithm>
#include <chrono>

#include "core/Vorn.h"
#include "data/GlobalInfo.h"
#include "netplay/NetworkMessages.h"
#include "netplay/RemotePlayerController.h"

namespace vorn {
namespace {

const NetworkOptions* Options() {
    const auto& config = Vorn::config();
    return config ? config->networkOptions.get() : nullptr;
}

bool FakeNetwork() {
    const NetworkOptions* options = Options();
    return options && options->fakeNetwork;
}

FrameInput ToFrameInput(const InputDictionary& entry, const std::optional<int>& option) {
    FrameInput frame;
    for (const auto& [reference, value] : entry) {
        if (!value) continue;
        switch (reference->inputType) {
            case InputReferenceType::HorizontalAxis:
                frame.horizontalAxis = value->axis();
                frame.horizontalAxisRaw = value->axisRaw();
                break;
            case InputReferenceType::VerticalAxis:
                frame.verticalAxis = value->axis();
                frame.verticalAxisRaw = value->axisRaw();
                break;
            default:  // every other stored number counts as a button, as the controllers read it
                if (value->button()) frame.buttons |= ButtonPressConversions::ToInputButtons(reference->engineRelatedButton);
                break;
        }
    }
    frame.selectedOption = option.value_or(FrameInput::kNoOption);
    return frame;
}

}  // namespace

std::int64_t LocalPlayerController::SystemUtcTicks() {
    constexpr std::int64_t kTicksAtUnixEpoch = 621355968000000000;
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::nanoseconds>(since).count() / 100 + kTicksAtUnixEpoch;
}

std::function<std::int64_t()> LocalPlayerController::utcTicks = &LocalPlayerController::SystemUtcTicks;

void LocalPlayerController::SetFrameDelay(int delay) {
    const NetworkOptions* options = Options();
    const int maximum = options ? options->maxFrameDelay : NetworkOptions{}.maxFrameDelay;
    _frameDelay = std::max(-1, std::min(delay, maximum));
}

void LocalPlayerController::Initialize(std::span<const Ref<InputReferences>> references, int frameDelay) {
    SetFrameDelay(frameDelay);
    synchronizingRandomSeed = false;
    // A peer plays only what it receives: an option or a step count left from the last game would otherwise be
    // applied on both devices in the next one.
    requestedOption.reset();
    fixedUpdatesSinceLastUpdate = 0;
    sentBefore_.clear();
    NetworkController::Initialize(references, _frameDelay + 1);
}

void LocalPlayerController::DoFixedUpdate() {
    if (!Vorn::synchronizedRandomSeed()) return;
    ++fixedUpdatesSinceLastUpdate;
    // The step slides the window past every frame before the one it plays.
    leaving_.clear();
    const int offset = currentFrameOffset();
    for (int i = 0; i < offset - 1 && i < windowLength(); ++i)
        leaving_.push_back(ToFrameInput(inputBuffer[static_cast<std::size_t>(i)], optionSelections[static_cast<std::size_t>(i)]));
    const std::int64_t first = currentFrame;
    NetworkController::DoFixedUpdate();
    KeepLeavingFrames(first);
}

void LocalPlayerController::KeepLeavingFrames(std::int64_t firstFrame) {
    const std::int64_t slid = std::min<std::int64_t>(currentFrame - firstFrame, static_cast<std::int64_t>(leaving_.size()));
    if (slid <= 0 || FakeNetwork()) return;
    if (sentBefore_.empty() || sentBeforeStart_ + static_cast<std::int64_t>(sentBefore_.size()) != firstFrame) {
        sentBefore_.clear();
        sentBeforeStart_ = firstFrame;
    }
    for (std::int64_t i = 0; i < slid; ++i) sentBefore_.push_back(leaving_[static_cast<std::size_t>(i)]);
    // Under the lock step the peer is never this far behind; the bound only keeps a broken peer from growing it.
    constexpr std::size_t kMostKept = 600;
    while (sentBefore_.size() > kMostKept) {
        sentBefore_.pop_front();
        ++sentBeforeStart_;
    }
}

void LocalPlayerController::DoUpdate() {
    if (!Vorn::synchronizedRandomSeed()) {
        ProposeRandomSeed();
        return;
    }
    const int delay = _frameDelay < 0 ? CalculateFrameDelay() : _frameDelay;
    synchronizingRandomSeed = false;

    const int offset = currentFrameOffset();
    // A window that does not hold frame N leaves this controller not ready, and the readiness test below would then
    // never let it append again: with a delay of 0 every step leaves the window so.
    const bool lacksFrameToPlay = offset >= windowLength();
    if (isInitialized() && Vorn::isConnected() &&
        (offset < 2 || windowLength() < delay + 2 || lacksFrameToPlay ||
         (fixedUpdatesSinceLastUpdate > 0 && BothPlayersReady()))) {
        ReadDevice();
        AppendInput(std::int64_t{delay} + 2 + offset);
    }
    if (Vorn::isConnected()) SendNetworkPackage();
    fixedUpdatesSinceLastUpdate = 0;
}

void LocalPlayerController::ProposeRandomSeed() {
    // One proposal, from player 1 only; player 2 waits for it.
    if (synchronizingRandomSeed || player() != 1) return;
    synchronizingRandomSeed = true;
    const auto seed = static_cast<std::int32_t>(static_cast<std::uint32_t>(utcTicks()));
    if (FakeNetwork()) {
        Vorn::SetSynchronizedRandomSeed(seed);
    } else if (auto* api = Vorn::multiplayerAPI()) {
        api->SendNetworkMessage(RandomSeedSynchronizationMessage(player(), currentFrame, seed));
    }
}

void LocalPlayerController::ReadDevice() {
    currentFrameInputs.Clear();
    VornController::DoUpdate();
    AbstractInputController* source = nullptr;
    if (_cpuController && isCPU && Vorn::gameRunning() && !Vorn::isPaused())
        source = _cpuController.Get();
    else if (_humanController)
        source = _humanController.Get();
    for (const Ref<InputReferences>& reference : inputReferences()) {
        Ref<const InputEvent> value = source ? source->ReadInput(reference) : nullptr;
        currentFrameInputs.Set(reference, value ? value : InputEvent::Default());
    }
}

void LocalPlayerController::AppendInput(std::int64_t target) {
    if (windowLength() >= target) return;
    // Frames skipped since the last update repeat the last one, option included.
    while (!inputBuffer.empty() && windowLength() + std::int64_t{fixedUpdatesSinceLastUpdate} < target - 1) {
        InputDictionary last = inputBuffer.back();
        AppendFrame(std::move(last), optionSelections.back());
    }
    for (int i = 0; i < fixedUpdatesSinceLastUpdate; ++i) {
        AppendFrame(currentFrameInputs, i == 0 ? requestedOption : std::nullopt);
        if (i == 0) requestedOption.reset();
    }
}

void LocalPlayerController::SendNetworkPackage() {
    if (!FakeNetwork() && !sentBefore_.empty()) {
        auto remote = Vorn::GetController(Vorn::GetRemotePlayer());
        const auto* controller = dynamic_cast<const RemotePlayerController*>(remote.Get());
        const std::int64_t played = controller ? controller->peerPlayedFrame() : -1;
        while (!sentBefore_.empty() && sentBeforeStart_ <= played) {
            sentBefore_.pop_front();
            ++sentBeforeStart_;
        }
        if (!sentBefore_.empty()) {
            const InputBufferMessage earlier(player(), sentBeforeStart_,
                                             std::vector<FrameInput>(sentBefore_.begin(), sentBefore_.end()));
            if (auto* api = Vorn::multiplayerAPI()) api->SendNetworkMessage(earlier);
        }
    }
    std::vector<FrameInput> frames;
    frames.reserve(inputBuffer.size());
    for (std::size_t i = 0; i < inputBuffer.size(); ++i) frames.push_back(ToFrameInput(inputBuffer[i], optionSelections[i]));
    const InputBufferMessage message(player(), currentFrame, std::move(frames));

    if (FakeNetwork()) {
        // This device plays both sides: its own remote controller receives the window.
        auto remote = Vorn::GetController(Vorn::GetRemotePlayer());
        if (auto* controller = dynamic_cast<RemotePlayerController*>(remote.Get()))
            controller->OnMessageReceived(message.Serialize(), NetworkMessageInfo{});
        return;
    }
    if (auto* api = Vorn::multiplayerAPI()) api->SendNetworkMessage(message);
}

}  // namespace vorn
