#pragma once
// The add-ons as the game starts them: their component types for scene data, and the scene "UIScene" that holds
// them (the ads controller and the cross-promotion download, with their settings).
#include "platform/object/GameObject.h"
#include "platform/object/Handle.h"

namespace vorn {

// The add-on components by their class names, for scene data.
void RegisterAddonTypes();

// Makes the scene "UIScene" (UIScene.ui.json of the content folder) under the canvas that draws its panels; empty,
// with the problems logged, when it cannot be used.
platform::Handle<platform::GameObject> StartUIScene(platform::Handle<platform::GameObject> canvas = {});

}  // namespace vorn
