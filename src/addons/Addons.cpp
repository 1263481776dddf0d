#include "addons/Addons.h"

#include "addons/AdsController.h"
#include "addons/MoreGamesController.h"
#include "addons/MoreGamesData.h"
#include "addons/StoreCharacter.h"
#include "addons/StoreManger.h"
#include "platform/object/Scene.h"
#include "platform/ui/UiTemplate.h"

namespace vorn {

void RegisterAddonTypes() {
    platform::UiComponentTypes::Register<AdsController>("AdsController");
    platform::UiComponentTypes::Register<MoreGamesData>("MoreGamesData");
    platform::UiComponentTypes::Register<MoreGamesController>("MoreGamesController");
    platform::UiComponentTypes::Register<StoreManger>("StoreManger", {"CoinStore"});
    platform::UiComponentTypes::Register<StoreCharacter>("StoreCharacter", {"CoinStore"});
}

platform::Handle<platform::GameObject> StartUIScene(platform::Handle<platform::GameObject> canvas) {
    RegisterAddonTypes();
    // The ads controller keeps itself across scene loads; the rest of the scene is made again by each load.
    return platform::Scene::Make("UIScene", canvas);
}

}  // namespace vorn
