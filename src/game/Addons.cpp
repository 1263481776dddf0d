/*
 * Binds the addon components, screen classes and button handlers to string names, then builds the
 * scene that uses them. Each handler is registered as a pair of class name and operation name with
 * a member function pointer. The two store classes share one template for the handlers they have
 * in common, and the scene entry point runs the whole registration before it makes the scene.
 */
#include "game/Addons.h"

#include "addons/AdsController.h"
#include "addons/DrawnOnTop.h"
#include "addons/MenusOnly.h"
#include "addons/MoreGamesController.h"
#include "addons/MoreGamesData.h"
#include "addons/StoreCharacter.h"
#include "addons/StoreManger.h"
#include "platform/object/Scene.h"
#include "platform/types/TypeRegistry.h"
#include "platform/ui/UiTemplate.h"
#include "screens/ScreenTypes.h"

namespace vorn {

namespace {

using platform::TypeRegistry;

// The store handlers and the panel's operations, for the calls of the scene's buttons.
template <class Store>
void RegisterStoreOperations(const char* name) {
    // Each pointer is taken from Store itself, so a class without one of these seven handlers does
    // not compile here. The name passed in is the same string the class is registered under as a
    // screen.
    TypeRegistry::RegisterOperation<Store>(name, "ButtonOne", &Store::ButtonOne);
    TypeRegistry::RegisterOperation<Store>(name, "Buttontwo", &Store::Buttontwo);
    // The compiler does not check the string against the pointer: a changed spelling or letter
    // case in the string still builds, but registers the handler under another name.
    TypeRegistry::RegisterOperation<Store>(name, "Buttonthree", &Store::Buttonthree);
    TypeRegistry::RegisterOperation<Store>(name, "Buttonfour", &Store::Buttonfour);
    TypeRegistry::RegisterOperation<Store>(name, "PressStore", &Store::PressStore);
    TypeRegistry::RegisterOperation<Store>(name, "HideInsufficientCoins", &Store::HideInsufficientCoins);
    TypeRegistry::RegisterOperation<Store>(name, "HideLevelUpgrade", &Store::HideLevelUpgrade);
}

}  // namespace

void RegisterAddonTypes() {
    platform::UiComponentTypes::Register<DrawnOnTop>("DrawnOnTop");
    platform::UiComponentTypes::Register<MenusOnly>("MenusOnly");
    platform::UiComponentTypes::Register<AdsController>("AdsController");
    platform::UiComponentTypes::Register<MoreGamesData>("MoreGamesData");
    RegisterScreenClass<MoreGamesController>("MoreGamesController", "");
    TypeRegistry::RegisterOperation<MoreGamesController>("MoreGamesController", "moreGamesButtonClicked2",
                                                         &MoreGamesController::moreGamesButtonClicked2);
    TypeRegistry::RegisterOperation<MoreGamesController>("MoreGamesController", "StartTheProcess",
                                                         &MoreGamesController::StartTheProcess);
    // The extra std::string template argument is the parameter OpenLink takes; the other
    // operations registered here take none.
    TypeRegistry::RegisterOperation<MoreGamesController, std::string>("MoreGamesController", "OpenLink",
                                                                      &MoreGamesController::OpenLink);
    TypeRegistry::RegisterOperation<MoreGamesController>("MoreGamesController", "BackButtonClicked",
                                                         &MoreGamesController::BackButtonClicked);
    TypeRegistry::RegisterOperation<MoreGamesController>("MoreGamesController", "GoBack",
                                                         &MoreGamesController::GoBack);
    RegisterScreenClass<StoreManger>("StoreManger", "");
    RegisterStoreOperations<StoreManger>("StoreManger");
    // These three stay outside the shared template because it is also instantiated for
    // StoreCharacter, which would then need them too.
    TypeRegistry::RegisterOperation<StoreManger>("StoreManger", "Buttonfive", &StoreManger::Buttonfive);
    TypeRegistry::RegisterOperation<StoreManger>("StoreManger", "ButtonSix", &StoreManger::ButtonSix);
    TypeRegistry::RegisterOperation<StoreManger>("StoreManger", "GetCoinsRewardBtnClicked",
                                                 &StoreManger::GetCoinsRewardBtnClicked);
    RegisterScreenClass<StoreCharacter>("StoreCharacter", "");
    RegisterStoreOperations<StoreCharacter>("StoreCharacter");
}

platform::Handle<platform::GameObject> StartUIScene(platform::Handle<platform::GameObject> canvas) {
    // Runs on each call, so a second start repeats every registration with the same names.
    RegisterAddonTypes();
    // The ads controller keeps itself across scene loads; the rest of the scene is made again by each load.
    return platform::Scene::Make("UIScene", canvas);
}

}  // namespace vorn
