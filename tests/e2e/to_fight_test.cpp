// From the main menu to the fight on the shipped content: main menu → Versus → Player vs CPU → Kira, Doran →
// Harbour → loading → the fight begins, with one player's menu input.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Harness.h"
#include "data/CharacterInfo.h"
#include "data/GlobalInfo.h"
#include "platform/resources/Resources.h"
#include "platform/ui/EventSystem.h"
#include "screens/ScreenNavigation.h"
#include "screens/Screens.h"

namespace vorn::testing {
namespace {

using Input = ScreenNavigation::PlayerInput;

class ToTheFight : public ::testing::Test {
public:
    static inline Input pad;
    static bool Read(int player, Input& in) {
        in = player == 1 ? pad : Input{};
        return true;
    }

    void SetUp() override {
        platform::Resources::SetRoot(VORN_CONTENT);
        h.config = platform::Resources::Load<GlobalInfo>("config.json");
        ASSERT_TRUE(h.config);
        pad = {};
        ScreenNavigation::readPlayerInput = &Read;
        h.Start();
    }
    void TearDown() override { ScreenNavigation::readPlayerInput = &ScreenNavigation::ReadControllerInput; }

    static std::string Screen() {
        auto screen = Vorn::currentScreen();
        return screen && !screen->destroying() ? screen->gameObject().name : "none";
    }
    // Frames until `done`, at most `limit`.
    bool Until(const std::function<bool()>& done, int limit = 600) {
        for (int i = 0; i < limit && !done(); ++i) h.loop().Frame();
        return done();
    }
    bool UntilScreen(const std::string& name) {
        return Until([&] { return Screen() == name; });
    }
    // One step with the input, then one without (a button counts once per press).
    void Press(const Input& input) {
        pad = input;
        h.loop().Frame();
        pad = {};
        h.loop().Frame();
    }
    static Input Down() { return {0, -1, false, true, false, false}; }
    static Input Confirm() { return {0, 0, false, false, true, false}; }

    Harness h;
};

TEST_F(ToTheFight, FromTheMainMenuToTheFirstRound) {
    ASSERT_TRUE(UntilScreen("MainMenu"));
    Press(Down());  // Story → Versus
    Press(Confirm());
    ASSERT_TRUE(UntilScreen("VersusMode"));
    Press(Down());  // Player vs Player → Player vs CPU
    Press(Confirm());
    ASSERT_TRUE(UntilScreen("CharacterSelection"));
    EXPECT_TRUE(Vorn::GetCPU(2));
    Press(Confirm());
    Press(Confirm());
    ASSERT_TRUE(Vorn::GetPlayer1() && Vorn::GetPlayer2());
    EXPECT_EQ(Vorn::GetPlayer1()->characterName, "Kira");
    EXPECT_EQ(Vorn::GetPlayer2()->characterName, "Doran");
    ASSERT_TRUE(UntilScreen("StageSelection"));
    Press(Confirm());
    ASSERT_TRUE(h.config->selectedStage);
    EXPECT_EQ(h.config->selectedStage->stageName, "Harbour");
    ASSERT_TRUE(UntilScreen("LoadingBattle"));
    // The loading screen starts the match: the battle HUD replaces it.
    ASSERT_TRUE(Until([] { return static_cast<bool>(Vorn::battleGUI()); }));
    EXPECT_EQ(Screen(), "none");
    EXPECT_EQ(Vorn::gameMode(), GameMode::VersusMode);
}

// The shipped main menu: down from the top skips the two network buttons, which are off without the add-on.
TEST_F(ToTheFight, TheMainMenuColumnSkipsTheNetworkButtons) {
    ASSERT_TRUE(UntilScreen("MainMenu"));
    auto selected = [] {
        auto object = platform::EventSystem::current()->currentSelectedGameObject();
        return object ? object->name : std::string("none");
    };
    std::vector<std::string> seen{selected()};
    for (int i = 0; i < 7; ++i) {
        Press(Down());
        seen.push_back(selected());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"Story", "Versus", "Training", "Options", "Credits", "Rate", "Quit",
                                              "Story"}));
}

}  // namespace
}  // namespace vorn::testing
