/*
 * Enters the network play classes in the type registry under text names, with base classes also
 * given by name.
 */
#include "core/GameTypes.h"

#include "netplay/BluetoothMultiplayerAPI.h"
#include "netplay/LegacyNetworkMultiplayerAPI.h"
#include "netplay/LocalPlayerController.h"
#include "netplay/NetworkController.h"
#include "netplay/RemotePlayerController.h"
#include "platform/types/TypeRegistry.h"

namespace vorn {
namespace {

using platform::TypeRegistry;

void RegisterNetworkAddon() {
    // The names are plain strings that lookups must match, so renaming a class in code does not
    // change its entry.
    TypeRegistry::Register<MultiplayerAPI>("MultiplayerAPI");
    TypeRegistry::Register<LegacyNetworkMultiplayerAPI>("LegacyNetworkMultiplayerAPI", "MultiplayerAPI");
    TypeRegistry::Register<BluetoothMultiplayerAPI>("BluetoothMultiplayerAPI", "MultiplayerAPI");
    TypeRegistry::Register<NetworkController>("NetworkController");
    TypeRegistry::Register<LocalPlayerController>("LocalPlayerController", "NetworkController");
    TypeRegistry::Register<RemotePlayerController>("RemotePlayerController", "NetworkController");
    TypeRegistry::RegisterOperation<LocalPlayerController, int>("LocalPlayerController", "RequestOptionSelection",
                                                                &LocalPlayerController::RequestOptionSelection);
}

}  // namespace

// GameLoop::ResetEngine clears the registry and does not itself call this, so the call belongs
// after it and before the GameLoop constructor, whose start-up looks the names up.
void RegisterGameTypes() { RegisterNetworkAddon(); }

}  // namespace vorn
