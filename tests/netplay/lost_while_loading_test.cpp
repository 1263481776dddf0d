// A connection lost while the battle loads: the loading screen is alive, so the connection-lost screen follows at
// once, and a battle start that falls due within that screen's fade must not take its place.
#include <gtest/gtest.h>

#include <string>

#include "Harness.h"
#include "core/Vorn.h"
#include "core/VornState.h"
#include "data/GlobalInfo.h"
#include "netplay/FakeTransport.h"
#include "platform/object/GameObject.h"
#include "platform/object/Template.h"
#include "platform/object/World.h"
#include "screens/Screens.h"

namespace vorn {
namespace {

using platform::Handle;
using platform::Template;
using platform::World;

template <class Screen>
Resource<Template> ScreenTemplate(const std::string& name) {
    auto made = std::make_shared<Template>();
    made->name = name;
    made->build = [name](Handle<platform::GameObject> parent) {
        auto root = World::CreateGameObject(name, parent);
        root->AddComponent<Screen>();
        return root;
    };
    return {name + ".json", made};
}

std::string ScreenName() {
    auto screen = Vorn::currentScreen();
    return screen ? screen->gameObject().name : std::string("none");
}

class LostWhileLoading : public ::testing::Test {
protected:
    void SetUp() override {
        GameGUI& gui = *h.config->gameGUI;
        gui.screenFadeDuration = 0;
        gui.introScreen = {};
        gui.mainMenuScreen = ScreenTemplate<MainMenuScreen>("MainMenu");
        gui.connectionLostScreen = ScreenTemplate<ConnectionLostScreen>("ConnectionLost");
        gui.loadingBattleScreen = ScreenTemplate<LoadingBattleScreen>("LoadingBattle");
        h.Start();
        auto& s = h.state();
        s.isNetworkAddonInstalled = true;
        network = s.managerObject->AddComponent<FakeTransport>();
        s.networkAPI = network;
        network->connectionState = ConnectionState::Server;
        network->connections = 1;
        Vorn::AddNetworkEventListeners();
        s.gameMode = GameMode::NetworkGame;
        Vorn::StartLoadingBattleScreen(0.0f);
        h.loop().Frames(2);
        ASSERT_EQ(ScreenName(), "LoadingBattle");
    }

    testing::Harness h;
    Handle<FakeTransport> network;
};

TEST_F(LostWhileLoading, ABattleStartDueWithinTheConnectionLostFadeDoesNotReplaceIt) {
    h.config->gameGUI->screenFadeDuration = 0.5f;
    h.config->gameGUI->gameFadeDuration = 0.5f;
    // The loading screen's synchronised battle start, due five steps after the drop: inside the quarter-second fade.
    Vorn::DelaySynchronizedAction([] { Vorn::StartGame(Vorn::config()->gameGUI->gameFadeDuration); }, 5);
    network->connectionState = ConnectionState::Disconnected;
    network->connections = 0;
    network->RaisePlayerDisconnectedFromServer(NetworkPeer{"127.0.0.1", 5000, 2});
    h.loop().Frames(120);
    EXPECT_EQ(ScreenName(), "ConnectionLost");
    EXPECT_FALSE(Vorn::battleGUI());
}

}  // namespace
}  // namespace vorn
