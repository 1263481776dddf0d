/*
 * Puts the manager's static state and one "Manager" game object into a known shape before a test
 * and clears them after it. SetUp builds a transport, two ordinary controllers, a scripted input
 * and the two network controllers as components of that object, then stores them in the slots
 * ManagerState exposes. A test calls Connect to choose which side it plays, feeds the transport or
 * the input, and reads the controllers' windows through Exposed. Since the state is static, SetUp
 * resets it before building anything, and TearDown resets it again for the next test.
 */
#pragma once
// The manager's network-game state without a match: a scripted transport, the two ordinary controllers, and the
// local and remote network controllers in their slots, with a few input references.
#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "Harness.h"
#include "core/Vorn.h"
#include "data/GlobalInfo.h"
#include "input/VornController.h"
#include "netplay/FakeTransport.h"
#include "netplay/LocalPlayerController.h"
#include "netplay/NetworkController.h"
#include "netplay/RemotePlayerController.h"
#include "platform/display/Screen.h"
#include "platform/object/GameObject.h"
#include "platform/object/World.h"
#include "platform/random/Random.h"
#include "platform/time/Time.h"
#include "platform/types/TypeRegistry.h"
#include "support/ManagerState.h"

namespace vorn::testing {

using Bytes = std::vector<std::uint8_t>;

// A network controller whose window a test can read and shape.
template <class Base>
class Exposed : public Base {
public:
    using Base::AppendFrame;
    using Base::inputBuffer;
    using Base::NeutralFrame;
    using Base::SetInputs;
    using Base::SetPreviousInputs;

    int length() const { return static_cast<int>(inputBuffer.size()); }
    // The value stored for a reference in entry i; null when there is none.
    const InputEvent* At(int i, const Ref<InputReferences>& reference) const {
        // The index is not checked, so i must lie from 0 to length() - 1. Find gives a pointer to
        // the stored Ref, or null when this entry lacks the reference, and the returned raw
        // pointer holds no share in the event.
        const Ref<const InputEvent>* value = inputBuffer[static_cast<std::size_t>(i)].Find(reference);
        return value ? value->get() : nullptr;
    }
};

// The network add-on's names, as the game's registration list enters them.
inline void RegisterNetworkTypes() {
    using platform::TypeRegistry;
    TypeRegistry::Register<FakeTransport>("LegacyNetworkMultiplayerAPI");
    TypeRegistry::Register<NetworkController>("NetworkController");
    TypeRegistry::Register<LocalPlayerController>("LocalPlayerController", "NetworkController");
    TypeRegistry::Register<RemotePlayerController>("RemotePlayerController", "NetworkController");
    // Operations are entered by name too, here one that takes an int, so the method can be called
    // by its string.
    TypeRegistry::RegisterOperation<LocalPlayerController, int>("LocalPlayerController", "RequestOptionSelection",
                                                                &LocalPlayerController::RequestOptionSelection);
}

// For the two axis types the button keeps its default, Forward, so tell references apart by
// inputType first.
inline Ref<InputReferences> Reference(InputReferenceType type, ButtonPress button = ButtonPress::Forward) {
    auto reference = New<InputReferences>();
    reference->inputType = type;
    reference->engineRelatedButton = button;
    return reference;
}

// A test can pass its own subclasses here to override behaviour. Exposed is wrapped around them,
// so their window stays readable.
template <class Local = LocalPlayerController, class Remote = RemotePlayerController>
class NetplayTest : public ::testing::Test {
protected:
    // The resets come first because everything below is stored in what they clear.
    void SetUp() override {
        Vorn::ResetState();
        platform::World::Reset();
        platform::Time::Reset();
        platform::Random::Reset();
        platform::Screen::Reset();
        ManagerState s;
        s.config() = New<GlobalInfo>();
        // At 60 frames per second one frame is 1/60 s, which any expectation in seconds has to
        // start from.
        s.config()->fps = 60;
        manager = platform::World::CreateGameObject("Manager");
        s.managerObject() = manager;
        transport = manager->AddComponent<FakeTransport>();
        s.networkAPI() = transport;
        s.bluetoothAPI() = manager->AddComponent<NullMultiplayerAPI>();
        s.isNetworkAddonInstalled() = true;
        p1 = manager->AddComponent<VornController>();
        p2 = manager->AddComponent<VornController>();
        // Both controllers get a span over the same vector, so they share the reference objects,
        // and a reference from this fixture is a valid key for either player.
        p1->Initialize(std::span(references));
        p2->Initialize(std::span(references));
        s.p1Controller() = p1;
        s.p2Controller() = p2;
        human = manager->AddComponent<ScriptedInput>();
        // The slots hold the Exposed forms, so what the manager works on and what a test inspects
        // are the same objects.
        local = manager->AddComponent<Exposed<Local>>();
        remote = manager->AddComponent<Exposed<Remote>>();
        s.localPlayerController() = local;
        s.remotePlayerController() = remote;
    }
    // utcTicks is a static function pointer that a test may replace with its own clock. Putting
    // the system one back keeps that clock out of later tests.
    void TearDown() override {
        platform::World::Reset();
        Vorn::ResetState();
        platform::Time::Reset();
        platform::Random::Reset();
        LocalPlayerController::utcTicks = &LocalPlayerController::SystemUtcTicks;
    }

    GlobalInfo& config() { return *ManagerState::config(); }
    NetworkOptions& options() { return *config().networkOptions; }
    std::int64_t& networkFrame() { return ManagerState::currentNetworkFrame(); }

    // This device hosts (player 1 local) or joined (player 2 local), connected to one peer.
    void Connect(int localPlayer) {
        // Connect(1) gives a Server whose local controller is player 1 and remote one player 2.
        // Connect(2) gives a Client with local 2 and remote 1. The two numbers must stay
        // different, or both controllers would stand for one player.
        transport->SetConnected(localPlayer == 1 ? ConnectionState::Server : ConnectionState::Client);
        local->SetPlayer(localPlayer);
        remote->SetPlayer(localPlayer == 1 ? 2 : 1);
    }

    const Ref<InputReferences> horizontal = Reference(InputReferenceType::HorizontalAxis);
    const Ref<InputReferences> vertical = Reference(InputReferenceType::VerticalAxis);
    const Ref<InputReferences> forward = Reference(InputReferenceType::Button, ButtonPress::Forward);
    const Ref<InputReferences> button1 = Reference(InputReferenceType::Button, ButtonPress::Button1);
    const Ref<InputReferences> button2 = Reference(InputReferenceType::Button, ButtonPress::Button2);
    // Members are initialised in the order of declaration, so this list must stay below the five
    // references it copies. Moved above them, it would copy references not yet constructed.
    const std::vector<Ref<InputReferences>> references{horizontal, vertical, forward, button1, button2};

    // These handles are filled by SetUp. The components belong to the World, so its reset in
    // TearDown ends them.
    platform::Handle<platform::GameObject> manager;
    platform::Handle<FakeTransport> transport;
    platform::Handle<VornController> p1;
    platform::Handle<VornController> p2;
    platform::Handle<ScriptedInput> human;
    platform::Handle<Exposed<Local>> local;
    platform::Handle<Exposed<Remote>> remote;
};

}  // namespace vorn::testing
