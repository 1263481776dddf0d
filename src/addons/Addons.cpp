#include "addons/Addons.h"

#include "addons/AdsController.h"
#include "addons/MoreGamesData.h"
#include "platform/log/Log.h"
#include "platform/object/Scene.h"
#include "platform/object/Template.h"
#include "platform/records/LoadReport.h"
#include "platform/resources/Resources.h"
#include "platform/ui/UiTemplate.h"

namespace vorn {

void RegisterAddonTypes() {
    platform::UiComponentTypes::Register<AdsController>("AdsController");
    platform::UiComponentTypes::Register<MoreGamesData>("MoreGamesData");
}

platform::Handle<platform::GameObject> StartUIScene() {
    RegisterAddonTypes();
    platform::LoadReport report;  // logs each problem as it is found
    auto scene = platform::Resources::LoadResource<platform::Template>("UIScene.ui.json", report);
    if (!scene) {
        platform::Log::Error("UIScene.ui.json: the add-ons' scene cannot be made");
        return {};
    }
    auto root = platform::Instantiate(*scene);
    if (root) platform::Scene::DontDestroyOnLoad(*root);
    return root;
}

}  // namespace vorn
