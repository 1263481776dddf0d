// From the main menu to the fight on the shipped content: main menu → Versus → Player vs CPU → Kira, Doran →
// Harbour → loading → the fight begins, with one player's menu input.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "Harness.h"
#include "controllers/ai/RuleBasedAI/RuleBasedAI.h"
#include "data/AIRecords.h"
#include "data/CharacterInfo.h"
#include "data/GlobalInfo.h"
#include <fstream>

#include <nlohmann/json.hpp>

#include "data/MoveInfo.h"
#include "data/ScreenRecords.h"
#include "platform/display/Screen.h"
#include "platform/input/Input.h"
#include "platform/input/InputSource.h"
#include "platform/render/DrawSurface.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiDraw.h"
#include "platform/ui/UiPointer.h"
#include "screens/ScreenNavigation.h"
#include "screens/Screens.h"
#include "support/ManagerState.h"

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
        RegisterRuleBasedAI();  // the opponent the shipped configuration plays with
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
    // The UI as the window draws it, 1280×720.
    platform::Color PixelAt(int x, int y) {
        platform::OffscreenSurface surface(1280, 720);
        surface.Clear(platform::Color::black);
        platform::UiDraw::Draw(surface, Vorn::canvas()->gameObject().transform().parent()->gameObject());
        return surface.PixelAt(x, y);
    }
    static nlohmann::json Template(const std::string& file) {
        std::ifstream in(std::string(VORN_CONTENT) + "/screens/" + file);
        return nlohmann::json::parse(in);
    }
    static platform::Color ColorOf(const nlohmann::json& rgba) {
        return {rgba[0].get<float>(), rgba[1].get<float>(), rgba[2].get<float>(), rgba[3].get<float>()};
    }
    static const nlohmann::json& Child(const nlohmann::json& node, const std::string& name) {
        for (const auto& child : node["children"])
            if (child["name"] == name) return child;
        throw std::runtime_error("no " + name);
    }
    static void ExpectNear(const platform::Color& got, const platform::Color& want) {
        EXPECT_NEAR(got.r, want.r, 0.02f);
        EXPECT_NEAR(got.g, want.g, 0.02f);
        EXPECT_NEAR(got.b, want.b, 0.02f);
    }
    // The title band runs along the top edge of every menu.
    void ExpectTitleBand(const std::string& file) {
        SCOPED_TRACE(file);
        ExpectNear(PixelAt(12, 12), ColorOf(Child(Template(file), "Title")["image"]["color"]));
    }
    // A button of a centred column, sampled inside its left end (clear of its label), shows its selected tint.
    void ExpectHighlighted(const std::string& file, const std::string& button) {
        SCOPED_TRACE(file + " " + button);
        const nlohmann::json layout = Template(file);
        const auto& node = Child(Child(layout, "Menu"), button);
        const auto& rect = node["rect"];
        const float x = 640 + rect["anchoredPosition"][0].get<float>() - rect["sizeDelta"][0].get<float>() / 2 + 6;
        const float y = 360 - rect["anchoredPosition"][1].get<float>();
        ExpectNear(PixelAt(static_cast<int>(x), static_cast<int>(y)), ColorOf(node["components"][0]["selectedColor"]));
    }

    // The mouse pressed and released on a control of the current screen, at its centre.
    void Click(const std::string& path) {
        SCOPED_TRACE("click " + path);
        auto screen = Vorn::currentScreen();
        ASSERT_TRUE(screen);
        auto* control = screen->transform().Find(path);
        ASSERT_NE(control, nullptr);
        const auto& top = Vorn::canvas()->gameObject().transform().parent()->gameObject();
        const auto rect = platform::UiPointer::PixelRect(top, control->gameObject(), platform::Screen::width(),
                                                         platform::Screen::height());
        ASSERT_TRUE(rect);
        mouse->MouseButton(0, true, rect->center());
        h.loop().Frame();
        mouse->MouseButton(0, false, rect->center());
        h.loop().Frame();
    }
    std::shared_ptr<platform::ScriptedInputSource> mouse = std::make_shared<platform::ScriptedInputSource>();

    static Input Down() { return {0, -1, false, true, false, false}; }
    static Input Confirm() { return {0, 0, false, false, true, false}; }
    static Input Cancel() { return {0, 0, false, false, false, true}; }
    static Input Right() { return {1, 0, true, false, false, false}; }
    static Input Left() { return {-1, 0, true, false, false, false}; }

    Harness h;
};

TEST_F(ToTheFight, FromTheMainMenuToTheFirstRound) {
    ASSERT_TRUE(UntilScreen("MainMenu"));
    Until([] { return false; }, 90);  // the fade-in
    ExpectTitleBand("main-menu.ui.json");
    ExpectHighlighted("main-menu.ui.json", "Story");
    Press(Down());  // Story → Versus
    ExpectHighlighted("main-menu.ui.json", "Versus");
    Press(Confirm());
    ASSERT_TRUE(UntilScreen("VersusMode"));
    Until([] { return false; }, 90);
    ExpectTitleBand("versus-mode.ui.json");
    Press(Down());  // Player vs Player → Player vs CPU
    ExpectHighlighted("versus-mode.ui.json", "PlayerVersusCpu");
    Press(Confirm());
    ASSERT_TRUE(UntilScreen("CharacterSelection"));
    ExpectTitleBand("character-selection.ui.json");
    EXPECT_TRUE(Vorn::GetCPU(2));
    Press(Confirm());
    Press(Confirm());
    ASSERT_TRUE(Vorn::GetPlayer1() && Vorn::GetPlayer2());
    EXPECT_EQ(Vorn::GetPlayer1()->characterName, "Kira");
    EXPECT_EQ(Vorn::GetPlayer2()->characterName, "Doran");
    ASSERT_TRUE(UntilScreen("StageSelection"));
    ExpectTitleBand("stage-selection.ui.json");
    Press(Confirm());
    ASSERT_TRUE(h.config->selectedStage);
    EXPECT_EQ(h.config->selectedStage->stageName, "Harbour");
    ASSERT_TRUE(UntilScreen("LoadingBattle"));
    ExpectTitleBand("loading-battle.ui.json");
    // The loading screen starts the match: the battle HUD replaces it.
    ASSERT_TRUE(Until([] { return static_cast<bool>(Vorn::battleGUI()); }));
    EXPECT_EQ(Screen(), "none");
    EXPECT_EQ(Vorn::gameMode(), GameMode::VersusMode);
}

// A mouse-only player backs out of the character selection and of the stage selection by their Back buttons, picks
// both fighters by their pictures and a stage by the arrows and the Select button. A second stage is offered, so that
// the arrows are seen to move; Back on the character selection first undoes a choice, then leaves.
TEST_F(ToTheFight, TheMouseAloneLeavesBothSelectionsAndChoosesTheStage) {
    auto night = std::make_shared<StageOptions>(*h.config->stages.at(0));
    night->stageName = "Night Harbour";
    h.config->stages.push_back(night);
    platform::Input::SetSource(mouse);
    auto wait = [&](const std::string& screen) {
        if (!UntilScreen(screen)) return false;
        Until([] { return false; }, 90);  // the fade-in, while the controls take no clicks
        return true;
    };
    ASSERT_TRUE(wait("MainMenu"));
    Click("Menu/Versus");
    ASSERT_TRUE(wait("VersusMode"));
    Click("Menu/PlayerVersusCpu");
    ASSERT_TRUE(wait("CharacterSelection"));
    Click("Back");
    ASSERT_TRUE(wait("VersusMode"));
    Click("Menu/PlayerVersusCpu");
    ASSERT_TRUE(wait("CharacterSelection"));
    Click("Grid/Slot1");
    ASSERT_TRUE(Vorn::GetPlayer1());
    EXPECT_EQ(Vorn::GetPlayer1()->characterName, "Doran");
    Click("Back");
    EXPECT_FALSE(Vorn::GetPlayer1()) << "Back undoes the choice first";
    EXPECT_EQ(Screen(), "CharacterSelection");
    Click("Grid/Slot0");
    Click("Grid/Slot1");
    ASSERT_TRUE(Vorn::GetPlayer1() && Vorn::GetPlayer2());
    EXPECT_EQ(Vorn::GetPlayer1()->characterName, "Kira");
    EXPECT_EQ(Vorn::GetPlayer2()->characterName, "Doran");

    ASSERT_TRUE(wait("StageSelection"));
    auto stageName = [] {
        auto* name = Vorn::currentScreen()->transform().Find("StageName");
        return name ? name->gameObject().GetComponent<platform::Text>()->text : std::string("none");
    };
    EXPECT_EQ(stageName(), "Harbour");
    Click("Next");
    EXPECT_EQ(stageName(), "Night Harbour");
    Click("Previous");
    Click("Previous");
    EXPECT_EQ(stageName(), "Night Harbour") << "the list wraps round";
    Click("Back");
    ASSERT_TRUE(wait("CharacterSelection"));
    EXPECT_FALSE(h.config->selectedStage);
    Click("Grid/Slot0");
    Click("Grid/Slot1");
    ASSERT_TRUE(wait("StageSelection"));
    Click("Next");
    Click("Select");
    ASSERT_TRUE(h.config->selectedStage);
    EXPECT_EQ(h.config->selectedStage->stageName, "Night Harbour");
    ASSERT_TRUE(UntilScreen("LoadingBattle"));
}

// Each shipped difficulty, chosen on the options screen's slider, starts the computer of a Player vs CPU fight on
// its level's behaviour: the first instruction set of the computer's character with that behaviour, else the
// character's first set. Between them the levels start Kira's Aggressive and Doran's Defensive sets.
TEST_F(ToTheFight, EachDifficultyChosenInOptionsStartsTheComputerOnItsBehaviour) {
    const auto levels = h.config->aiOptions->difficultySettings;
    ASSERT_GE(levels.size(), 3u);
    std::vector<std::string> started;
    for (std::size_t index = 0; index < levels.size(); ++index) {
        for (const std::string cpu : {"Doran", "Kira"}) {
            SCOPED_TRACE("difficulty " + std::to_string(index) + ", the computer plays " + cpu);
            Vorn::StartMainMenuScreen();
            ASSERT_TRUE(UntilScreen("MainMenu"));
            for (int i = 0; i < 3; ++i) Press(Down());  // Story → Versus → Training → Options
            Press(Confirm());
            ASSERT_TRUE(UntilScreen("Options"));
            auto options = platform::HandleCast<DefaultOptionsScreen>(Vorn::currentScreen());
            ASSERT_TRUE(options && options->difficultySlider);
            options->difficultySlider->SetValue(static_cast<float>(index));
            ASSERT_EQ(Vorn::GetAIDifficulty(), levels[index]);
            Press(Cancel());
            ASSERT_TRUE(UntilScreen("MainMenu"));
            Press(Down());
            Press(Confirm());
            ASSERT_TRUE(UntilScreen("VersusMode"));
            Press(Down());
            Press(Confirm());
            ASSERT_TRUE(UntilScreen("CharacterSelection"));
            if (cpu == "Kira") {  // player 1 takes Doran, and the cursor goes back to Kira for the computer
                Press(Right());
                Press(Confirm());
                Press(Left());
                Press(Confirm());
            } else {
                Press(Confirm());
                Press(Confirm());
            }
            ASSERT_TRUE(Vorn::GetPlayer2());
            ASSERT_EQ(Vorn::GetPlayer2()->characterName, cpu);
            ASSERT_TRUE(UntilScreen("StageSelection"));
            Press(Confirm());
            ASSERT_TRUE(Until([] { return static_cast<bool>(Vorn::battleGUI()); }));
            // The difficulty lasts: the level chosen is still the one in force when the fight has begun.
            EXPECT_EQ(Vorn::GetAIDifficulty(), levels[index]);

            const auto& sets = Vorn::GetPlayer2()->aiInstructionsSet;
            ASSERT_FALSE(sets.empty());
            Ref<AIInfo> expected = sets.front()->aiInfo;
            for (const auto& set : sets) {
                if (set && set->behavior == levels[index]->startupBehavior) {
                    expected = set->aiInfo;
                    break;
                }
            }
            auto ai = platform::HandleCast<RuleBasedAI>(ManagerState::p2FuzzyAI());
            ASSERT_TRUE(ai);
            EXPECT_EQ(ManagerState::p2Controller()->cpuController(), ManagerState::p2FuzzyAI());
            ASSERT_TRUE(ai->GetAIInformation() && expected);
            EXPECT_EQ(ai->GetAIInformation()->instructionsName, expected->instructionsName);
            started.push_back(ai->GetAIInformation()->instructionsName);
        }
    }
    for (const std::string set : {"Kira Aggressive", "Doran Defensive"})
        EXPECT_NE(std::find(started.begin(), started.end(), set), started.end()) << "no level starts " << set;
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
