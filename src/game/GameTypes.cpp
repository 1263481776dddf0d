/*
 * Enters the game's classes and resource loaders into the shared registries where they are later
 * found by name. RegisterGameTypes covers the network and rule-based AI parts,
 * RegisterContentTypes the loaders and components that content files name. A reset empties those
 * registries, so registration has to follow it and come before the first load, as in
 * GameLoop::ResetEngine.
 */
#include "game/GameTypes.h"

#include "game/Addons.h"
#include "controllers/ai/RuleBasedAI/RuleBasedAI.h"
#include "fighter/FighterParts.h"
#include "hud/DefaultBattleGUI/DefaultBattleGUI.h"
#include "netplay/BluetoothMultiplayerAPI.h"
#include "netplay/LegacyNetworkMultiplayerAPI.h"
#include "netplay/LocalPlayerController.h"
#include "netplay/NetworkController.h"
#include "netplay/RemotePlayerController.h"
#include "platform/animation/AnimationClip.h"
#include "platform/audio/AudioBackend.h"
#include "platform/object/ModelTemplate.h"
#include "platform/render/Sprite.h"
#include "platform/types/TypeRegistry.h"
#include "platform/ui/UiTemplate.h"
#include "screens/DefaultVornScreen.h"

namespace vorn {
namespace {

using platform::TypeRegistry;

// The second name is the base a class is entered under. Each base is registered ahead of the
// classes that name it.
void RegisterNetworkAddon() {
    TypeRegistry::Register<MultiplayerAPI>("MultiplayerAPI");
    TypeRegistry::Register<LegacyNetworkMultiplayerAPI>("LegacyNetworkMultiplayerAPI", "MultiplayerAPI");
    TypeRegistry::Register<BluetoothMultiplayerAPI>("BluetoothMultiplayerAPI", "MultiplayerAPI");
    TypeRegistry::Register<NetworkController>("NetworkController");
    TypeRegistry::Register<LocalPlayerController>("LocalPlayerController", "NetworkController");
    TypeRegistry::Register<RemotePlayerController>("RemotePlayerController", "NetworkController");
    // Makes the method callable by its name with one int, so the text has to stay in step with the
    // method.
    TypeRegistry::RegisterOperation<LocalPlayerController, int>("LocalPlayerController", "RequestOptionSelection",
                                                                &LocalPlayerController::RequestOptionSelection);
}

}  // namespace

void RegisterGameTypes() {
    RegisterNetworkAddon();
    RegisterRuleBasedAI();
}

void RegisterContentTypes() {
    platform::Audio::RegisterClipLoader();
    platform::AnimationClip::RegisterLoader();
    platform::ModelTemplates::Register();
    RegisterFighterParts();
    platform::RegisterPictureLoaders();
    platform::RegisterUiTemplateLoader();
    RegisterHudTypes();
    RegisterScreenTypes();
    RegisterAddonTypes();
}

}  // namespace vorn
