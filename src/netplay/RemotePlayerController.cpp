#include "netplay/RemotePlayerController.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "core/Vorn.h"
#include "data/GlobalInfo.h"
#include "fighter/ControlsScript/ControlsScript.h"
#include "platform/display/Screen.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/object/World.h"
#include "platform/time/Time.h"

namespace vorn {
namespace {

using platform::Log;

const GlobalInfo* Config() { return Vorn::config().get(); }

bool FakeNetwork() {
    const GlobalInfo* config = Config();
    return config && config->networkOptions && config->networkOptions->fakeNetwork;
}

}  // namespace

void RemotePlayerController::Initialize(std::span<const Ref<InputReferences>> references, int bufferSize) {
    if (auto* api = Vorn::multiplayerAPI()) {
        const auto listener = MultiplayerAPI::MessageReceivedHandler::Of<&RemotePlayerController::OnMessageReceived>(
            platform::Handle<RemotePlayerController>(this));
        api->OnMessageReceived.Remove(listener);
        api->OnMessageReceived.Add(listener);
    }
    gameState.clear();
    receivedMessages.clear();
    peerPlayedFrame_ = -1;
    NetworkController::Initialize(references, bufferSize);
    // Playing against itself, this device has no peer to wait for at the start.
    if (FakeNetwork()) {
        for (int i = 0; i < bufferSize; ++i) AppendFrame(NeutralFrame(), std::nullopt);
    }
    CreateDebugger();
}

void RemotePlayerController::CreateDebugger() {
    // The display of the last game goes with it.
    if (debugger) platform::World::Destroy(debugger->gameObject().id());
    auto object = platform::World::CreateGameObject("DebuggerNet");
    debugger = object->AddComponent<platform::TextLabel>();
    const float w = static_cast<float>(platform::Screen::width());
    const float h = static_cast<float>(platform::Screen::height());
    debugger->pixelOffset = {w / 1280 * 55, h / 720 * 180};
    debugger->text.clear();
    debugger->anchor = platform::TextAnchor::UpperLeft;
    debugger->color = platform::Color::black;
    debugger->richText = true;
    debugger->SetEnabled(false);
}

std::uint32_t RemotePlayerController::RealtimeMs() {
    return static_cast<std::uint32_t>(static_cast<std::int64_t>(platform::Time::realtimeSinceStartup() * 1000));
}

void RemotePlayerController::OnMessageReceived(const std::vector<std::uint8_t>& bytes, const NetworkMessageInfo& info) {
    sender_ = info.sender.ipAddress;
    receivedMessages.push_back(bytes);
}

void RemotePlayerController::DoUpdate() {
    // Taken out first: whatever a message leads to (an answer, a loopback) can queue more without disturbing this
    // pass, and nothing of it is applied twice.
    std::vector<std::vector<std::uint8_t>> queue;
    queue.swap(receivedMessages);
    for (const auto& bytes : queue) {
        if (bytes.empty()) continue;
        try {
            Dispatch(bytes);
        } catch (const std::exception& error) {
            dropped_.Write(platform::LogLevel::Error, sender_, "Dropped a network message that could not be read",
                           "Dropped a network message that could not be read (type " + std::to_string(bytes[0]) +
                               ", " + std::to_string(bytes.size()) + " bytes): " + error.what());
        }
    }
    dropped_.Flush();
}

void RemotePlayerController::Dispatch(const std::vector<std::uint8_t>& bytes) {
    switch (static_cast<NetworkMessageType>(bytes[0])) {
        case NetworkMessageType::InputBuffer:
            ProcessInputBufferMessage(InputBufferMessage::FromBytes(bytes));
            break;
        case NetworkMessageType::RandomSeedSynchronization:
            ProcessRandomSeedSynchronizationMessage(RandomSeedSynchronizationMessage::FromBytes(bytes));
            break;
        case NetworkMessageType::RandomSeedSynchronized:
            ProcessRandomSeedSynchronizedMessage(RandomSeedSynchronizedMessage::FromBytes(bytes));
            break;
        case NetworkMessageType::Syncronization:
            ProcessSynchronizationMessage(SynchronizationMessage::FromBytes(bytes));
            break;
        default: break;  // a type this system does not know
    }
}

void RemotePlayerController::ProcessInputBufferMessage(const InputBufferMessage& message) {
    // A peer's frame may lie anywhere: a start that does not even fit 64 bits is far outside the window.
    std::int64_t start = 0;
    if (__builtin_sub_overflow(message.frame(), currentFrame, &start)) return;
    if (start > windowLength()) return;
    // Windows arrive unreliably and may be overtaken: the newest start counts. Frames the sender resends from
    // before its window come in a buffer of their own that starts earlier, so they never lower it.
    if (!message.data().empty()) peerPlayedFrame_ = std::max(peerPlayedFrame_, message.frame());
    const auto& frames = message.data();
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const std::int64_t index = start + static_cast<std::int64_t>(i);
        if (index < 0) continue;  // that frame has left the window
        // A frame beyond the end would leave a gap that nothing could fill in order.
        if (index > windowLength()) break;
        if (index == windowLength()) {
            const std::int32_t option = frames[i].selectedOption;
            AppendFrame({}, option < -1 ? std::nullopt : std::optional<int>(option));
        }
        SetFrame(static_cast<std::size_t>(index), frames[i]);
    }
}

void RemotePlayerController::SetFrame(std::size_t index, const FrameInput& frame) {
    InputDictionary& entry = inputBuffer[index];
    for (const Ref<InputReferences>& reference : inputReferences()) {
        switch (reference->inputType) {
            case InputReferenceType::HorizontalAxis:
                entry.Set(reference, New<const InputEvent>(frame.horizontalAxis, frame.horizontalAxisRaw));
                break;
            case InputReferenceType::VerticalAxis:
                entry.Set(reference, New<const InputEvent>(frame.verticalAxis, frame.verticalAxisRaw));
                break;
            default: {
                const InputButtons bit = ButtonPressConversions::ToInputButtons(reference->engineRelatedButton);
                const bool pressed = (frame.buttons & bit) != InputButtons::None;
                entry.Set(reference, New<const InputEvent>(pressed));
                break;
            }
        }
    }
}

void RemotePlayerController::ProcessRandomSeedSynchronizationMessage(const RandomSeedSynchronizationMessage& message) {
    const RandomSeedSynchronizedMessage answer(player(), message.frame(), message.data());
    if (FakeNetwork()) {
        ProcessRandomSeedSynchronizedMessage(answer);
        return;
    }
    // Only the joining device answers; the host proposes and never takes a proposal.
    if (player() != 1) return;
    if (auto* api = Vorn::multiplayerAPI()) api->SendNetworkMessage(answer);
    Vorn::SetSynchronizedRandomSeed(message.data());
}

void RemotePlayerController::ProcessRandomSeedSynchronizedMessage(const RandomSeedSynchronizedMessage& message) {
    if (player() == 2 || FakeNetwork()) Vorn::SetSynchronizedRandomSeed(message.data());
}

void RemotePlayerController::DoFixedUpdate() {
    const std::int64_t frame = Vorn::currentNetworkFrame();
    const auto p1 = Vorn::GetPlayer1ControlsScript();
    const auto p2 = Vorn::GetPlayer2ControlsScript();
    if (isInitialized() && BothPlayersReady() && p1 && p2 && !gameState.contains(frame)) {
        // Read after the fighters' own step of this frame: the manager steps them before the controllers.
        const GameState state{p1->transform().position(), p2->transform().position()};
        // With the fake network no record ever comes back to confirm one, so none is kept.
        if (!FakeNetwork()) gameState[frame] = state;
        if (auto* api = Vorn::multiplayerAPI()) api->SendNetworkMessage(SynchronizationMessage(player(), frame, state));
    }
    NetworkController::DoFixedUpdate();
}

void RemotePlayerController::ProcessSynchronizationMessage(const SynchronizationMessage& message) {
    const auto recorded = gameState.find(message.frame());
    if (recorded == gameState.end()) return;
    ShowDebugText(message.frame());

    const GameState& expected = recorded->second;
    const GameState& received = message.data();
    // Only player 1's position is compared; a distance that is not a number counts as a mismatch.
    const float distance = platform::Vector3::Distance(received.p1Position, expected.p1Position);
    if (distance <= kDesyncDistance) {
        gameState.erase(gameState.begin(), gameState.upper_bound(message.frame()));
        return;
    }
    const GlobalInfo* config = Config();
    if (!config || !config->networkOptions || !config->networkOptions->disconnectOnDesync) return;
    Log::Error("Synchronization Lost!\tFrame = " + std::to_string(message.frame()) +
               "\nExpected State: " + expected.ToString() + "\nReceived State: " + received.ToString());
    auto* api = Vorn::multiplayerAPI();
    if (!api) return;
    if (api->IsClient())
        api->Disconnect();
    else if (api->IsServer())
        api->StopServer();
}

void RemotePlayerController::ShowDebugText(std::int64_t networkFrame) {
    const GlobalInfo* config = Config();
    if (!debugger || !config || !config->debugOptions) return;
    const DebugOptions& debug = *config->debugOptions;
    if (!debug.networkToggle) {
        debugger->SetEnabled(false);
        return;
    }
    debugger->SetEnabled(true);
    std::string text;
    const auto* api = Vorn::multiplayerAPI();
    if (debug.ping) text += "Ping:" + std::to_string(api ? api->GetLastPing() : 0) + " ms\n";
    if (debug.frameDelay) text += "Frame Delay:" + std::to_string(CalculateFrameDelay()) + "\n";
    if (debug.currentLocalFrame) text += "Local Frame:" + std::to_string(Vorn::currentNetworkFrame()) + "\n";
    if (debug.currentNetworkFrame) text += "Network Frame:" + std::to_string(networkFrame) + "\n";
    debugger->text = std::move(text);
}

}  // namespace vorn
