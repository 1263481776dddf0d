// Every input is a byte array as a peer might send it: it goes through each kind's FromBytes, which may refuse it
// only with the codec's own errors, and through the remote controller's queue, which must log and drop what it
// cannot read and leave everything else in a state the game can go on with.
#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <span>
#include <vector>

#include "core/Vorn.h"
#include "data/Exceptions.h"
#include "data/GlobalInfo.h"
#include "data/MoveInfo.h"
#include "input/VornController.h"
#include "netplay/NetworkMessages.h"
#include "netplay/RemotePlayerController.h"
#include "platform/log/Log.h"
#include "platform/object/World.h"
#include "support/ManagerState.h"

namespace vorn {
namespace {

struct QuietSink final : platform::LogSink {
    void Write(platform::LogLevel, std::string_view) override {}
};

// A transport that says it is connected to one peer and sends nowhere.
class ConnectedTransport : public NullMultiplayerAPI {
public:
    int Connections() const override { return 1; }
    ConnectionState GetConnectionState() const override { return ConnectionState::Client; }
    int GetLastPing() const override { return 30; }
};

Ref<InputReferences> Reference(InputReferenceType type, ButtonPress button) {
    auto reference = New<InputReferences>();
    reference->inputType = type;
    reference->engineRelatedButton = button;
    return reference;
}

struct Game {
    Game() {
        platform::Log::SetSink(std::make_shared<QuietSink>());
        ManagerState s;
        s.config() = New<GlobalInfo>();
        s.config()->debugOptions->networkToggle = true;
        s.isNetworkAddonInstalled() = true;
        auto manager = platform::World::CreateGameObject("Manager");
        s.managerObject() = manager;
        s.networkAPI() = manager->AddComponent<ConnectedTransport>();
        s.bluetoothAPI() = manager->AddComponent<NullMultiplayerAPI>();
        remote = manager->AddComponent<RemotePlayerController>();
        s.remotePlayerController() = remote;
        remote->SetPlayer(1);
    }

    // A fresh window with a few records to compare against, as at the start of a game.
    void Reset() {
        remote->Initialize(std::span(references), 2);
        for (std::int64_t frame = -2; frame < 4; ++frame) remote->gameState[frame] = GameState{};
        platform::World::EndOfFrame();
    }

    const std::vector<Ref<InputReferences>> references{
        Reference(InputReferenceType::HorizontalAxis, ButtonPress::Forward),
        Reference(InputReferenceType::VerticalAxis, ButtonPress::Up),
        Reference(InputReferenceType::Button, ButtonPress::Forward),
        Reference(InputReferenceType::Button, ButtonPress::Button1),
        Reference(InputReferenceType::Button, ButtonPress::Start),
    };
    platform::Handle<RemotePlayerController> remote;
};

template <class Kind>
void Read(std::span<const std::uint8_t> bytes) {
    try {
        const Kind message = Kind::FromBytes(bytes);
        // What was read writes back as the same bytes, up to the end of the payload.
        const std::vector<std::uint8_t> again = message.Serialize();
        if (again.size() > bytes.size() || !std::equal(again.begin(), again.end(), bytes.begin())) std::abort();
        (void)message.ToString();
    } catch (const FormatException&) {
    } catch (const EndOfDataException&) {
    }
}

}  // namespace
}  // namespace vorn

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vorn;
    static Game game;
    const std::span<const std::uint8_t> bytes(data, size);
    Read<InputBufferMessage>(bytes);
    Read<RandomSeedSynchronizationMessage>(bytes);
    Read<RandomSeedSynchronizedMessage>(bytes);
    Read<SynchronizationMessage>(bytes);

    game.Reset();
    const std::vector<std::uint8_t> array(bytes.begin(), bytes.end());
    // Twice in one frame, then once more: a window extended by the first copy must take the second alike.
    game.remote->OnMessageReceived(array, {});
    game.remote->OnMessageReceived(array, {});
    game.remote->DoUpdate();
    game.remote->OnMessageReceived(array, {});
    game.remote->DoUpdate();
    if (!game.remote->receivedMessages.empty()) std::abort();
    if (game.remote->optionSelections.size() != static_cast<std::size_t>(game.remote->windowLength())) std::abort();
    return 0;
}
