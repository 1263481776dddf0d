#pragma once
// The menus under a started manager: every screen the menus lead to is a template whose root carries a plain
// screen of that class, named after it, so a test reads where a switch went from the current screen's name.
// Switches are instant (fade 0) and every ad request is counted by a live ads controller that never shows one.
#include <memory>
#include <string>

#include "ScreenFixture.h"
#include "addons/AdsController.h"
#include "data/GlobalInfo.h"
#include "platform/object/GameObject.h"
#include "platform/object/Template.h"
#include "screens/Screens.h"
#include "support/ManagerState.h"

namespace vorn::testing {

template <class Screen>
Resource<Template> MarkerScreen(const std::string& name) {
    auto made = std::make_shared<Template>();
    made->name = name;
    made->build = [name](Handle<GameObject> parent) {
        auto root = World::CreateGameObject(name, parent);
        root->AddComponent<Screen>();
        return root;
    };
    return {name + ".ui.json", made};
}

// A template built by a function of the test: the root object and its screen are made there.
inline Resource<Template> BuiltScreen(const std::string& name, std::function<void(Handle<GameObject>)> fill) {
    auto made = std::make_shared<Template>();
    made->name = name;
    made->build = [name, fill](Handle<GameObject> parent) {
        auto root = World::CreateGameObject(name, parent);
        fill(root);
        return root;
    };
    return {name + ".ui.json", made};
}

class MenuTest : public ScreenTest {
public:
    void SetUp() override {
        GameGUI& gui = *h.config->gameGUI;
        gui.screenFadeDuration = 0;
        gui.gameFadeDuration = 0;
        gui.mainMenuScreen = MarkerScreen<MainMenuScreen>("MainMenu");
        gui.versusModeScreen = MarkerScreen<VersusModeScreen>("VersusMode");
        gui.creditsScreen = MarkerScreen<CreditsScreen>("Credits");
        gui.optionsScreen = MarkerScreen<OptionsScreen>("Options");
        gui.characterSelectionScreen = MarkerScreen<CharacterSelectionScreen>("CharacterSelection");
        gui.stageSelectionScreen = MarkerScreen<StageSelectionScreen>("StageSelection");
        gui.loadingBattleScreen = MarkerScreen<LoadingBattleScreen>("LoadingBattle");
        gui.networkGameScreen = MarkerScreen<NetworkGameScreen>("NetworkGame");
        gui.bluetoothGameScreen = MarkerScreen<BluetoothGameScreen>("BluetoothGame");
        ScreenTest::SetUp();
        ads = World::CreateGameObject("Ads")->AddComponent<AdsController>();
        ads->b4showFullAds = 1 << 30;
        AdsController::instance = ads;
    }
    void TearDown() override {
        AdsController::instance = {};
        ScreenTest::TearDown();
    }

    int AdRequests() const { return ads->fullAdsCounter; }
    static std::string Current() {
        auto current = Vorn::currentScreen();
        return current && !current->destroying() ? current->gameObject().name : std::string("none");
    }
    template <class Screen>
    static Handle<Screen> Make(const std::string& name = "Screen under test") {
        return World::CreateGameObject(name)->AddComponent<Screen>();
    }
    // Runs fixed steps with the players' input cleared after the first.
    void Steps(int count) {
        for (int i = 0; i < count; ++i) {
            h.loop().FixedSteps(1);
            input[0] = input[1] = {};
        }
    }

    Handle<AdsController> ads;
};

}  // namespace vorn::testing
