#pragma once
// The network controller of the player at the other device. It owns no device: it queues the byte arrays the
// transport delivers and applies them once per rendered frame, which fills its window with the other player's
// frames. It answers the other device's seed proposal or completes this device's own, and it checks that both
// devices agree: every network frame it records both fighters' positions and sends them, and it compares each
// record that arrives with its own of that frame.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/MultiplayerAPI.h"
#include "netplay/NetworkController.h"
#include "netplay/NetworkMessages.h"
#include "platform/log/CountedLog.h"
#include "platform/object/Handle.h"
#include "platform/ui/TextLabel.h"

namespace vorn {

class RemotePlayerController : public NetworkController {
public:
    using NetworkController::Initialize;

    // Arrays received and not yet applied, in arrival order.
    std::vector<std::vector<std::uint8_t>> receivedMessages;
    // This device's records that no matching record from the other device has confirmed yet.
    std::map<std::int64_t, GameState> gameState;
    // The network debug display "DebuggerNet".
    platform::Handle<platform::TextLabel> debugger;

    // Registers the listener once on the transport in use, empties the queue and the records, resets the window
    // (with the fake network, bufferSize more neutral frames) and replaces the debug display.
    void Initialize(std::span<const Ref<InputReferences>> references, int bufferSize) override;

    // Applies every queued array; an array that fails to read is logged and dropped, the others still apply.
    void DoUpdate() override;
    // Records and sends the state of the frame being played, then the window's step.
    void DoFixedUpdate() override;

    // The transport's listener; the fake network's local controller calls it directly.
    virtual void OnMessageReceived(const std::vector<std::uint8_t>& bytes, const NetworkMessageInfo& info);

    virtual void ProcessInputBufferMessage(const InputBufferMessage& message);
    virtual void ProcessRandomSeedSynchronizationMessage(const RandomSeedSynchronizationMessage& message);
    virtual void ProcessRandomSeedSynchronizedMessage(const RandomSeedSynchronizedMessage& message);
    virtual void ProcessSynchronizationMessage(const SynchronizationMessage& message);

    // The last frame the other device has played, as far as its input windows tell (each starts with that frame):
    // it holds this device's frames up to there. -1 until a window arrives; reset by Initialize.
    std::int64_t peerPlayedFrame() const { return peerPlayedFrame_; }

    // The distance of player 1's position above which two records of one frame disagree.
    static constexpr float kDesyncDistance = 0.1f;

private:
    std::int64_t peerPlayedFrame_ = -1;
    // Where the arrays come from (only the other device sends any), and the unreadable ones, counted.
    std::string sender_;
    static std::uint32_t RealtimeMs();
    platform::CountedLog dropped_{&RemotePlayerController::RealtimeMs};

    void Dispatch(const std::vector<std::uint8_t>& bytes);
    void SetFrame(std::size_t index, const FrameInput& frame);
    void ShowDebugText(std::int64_t networkFrame);
    void CreateDebugger();
};

}  // namespace vorn
