// The shipped menus in a window under Xvfb, driven by tests/e2e/to-fight.script with a picture of each screen: the
// pictures are checked at points taken from the screens' own templates, and the previews where the character
// screen's camera shows them.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <vector>
#include <string>

#include <nlohmann/json.hpp>

#include "HarbourView.h"
#include "Pixels.h"
#include "TempDir.h"
#include "VornProcess.h"
#include "WindowShots.h"
#include "game/GameLoop.h"
#include "game/MatchView.h"
#include "data/CharacterInfo.h"
#include "data/MoveInfo.h"
#include "data/FightOptions.h"
#include "data/GlobalInfo.h"
#include "platform/object/Template.h"
#include "platform/object/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture2D.h"
#include "platform/resources/Resources.h"

namespace vorn::testing {
namespace {

using platform::Color;
using platform::Vector3;
using Json = nlohmann::json;

constexpr int kWidth = kShotWidth, kHeight = kShotHeight;

class ToFightInTheWindow : public ::testing::Test {
protected:
    void SetUp() override {
        GameLoop::ResetEngine();
        platform::Resources::SetRoot(VORN_CONTENT);
        config = platform::Resources::Load<GlobalInfo>("config.json");
        ASSERT_TRUE(config);
        ASSERT_GE(config->characters.size(), 2u);
    }
    void TearDown() override { GameLoop::ResetEngine(); }

    // The script run in the window, into the test's folder; its exit code.
    int RunScript(const std::string& script = "to-fight.script") {
        const std::string command = "cd " + dir.path().string() + " && " + InXvfb() + " " + VORN_EXE +
                                    " --content " VORN_CONTENT " --data-dir " + (dir.path() / "data").string() +
                                    " --script " VORN_CONTENT "/../tests/e2e/" + script + " 2>&1";
        int status = 0;
        output = Shell(command, status);
        return ExitCode(status);
    }
    // A character's model made in process where a preview would stand: where its bones sit on average, and its
    // colour.
    std::pair<Vector3, Color> Model(int character, const Vector3& position, const Vector3& euler) {
        const auto& prefab = config->characters[static_cast<std::size_t>(character)]->characterPrefab.asset;
        EXPECT_TRUE(prefab);
        if (!prefab) return {};
        auto model = platform::Instantiate(*prefab);
        model->transform().SetPosition(position);
        model->transform().SetRotation(platform::Quaternion::Euler(euler));
        auto renderer = model->GetComponentInChildren<platform::Renderer>();
        EXPECT_TRUE(renderer);
        if (!renderer) return {};
        Vector3 sum;
        int count = 0;
        for (const auto& box : renderer->boxes)
            if (box.bone) {
                sum += box.bone->transform().position();
                ++count;
            }
        return {sum / static_cast<float>(std::max(count, 1)), renderer->material.color};
    }
    // Player 1 on Kira, player 2 (the computer) on Doran as the screen opens, player 2's model turned to face left;
    // seen by the camera the screen places.
    void ExpectPreviews() {
        SCOPED_TRACE("previews");
        auto picture = shots.Picture("character-selection.png");
        ASSERT_TRUE(picture);
        const Json screen = ScreenTemplate("character-selection.ui.json")["components"][0];
        auto position = [&](const char* field, Vector3 otherwise) {
            return screen.contains(field) ? Vector3{screen[field][0].get<float>(), screen[field][1].get<float>(),
                                                    screen[field][2].get<float>()}
                                          : otherwise;
        };
        const auto [at1, color1] = Model(0, position("positionPlayer1", {-4, 0, 0}), {0, 0, 0});
        const auto [at2, color2] = Model(1, position("positionPlayer2", {4, 0, 0}), {0, -90, 0});
        EXPECT_FALSE(Near(color1, color2, 0.1f)) << "the two fighters share a colour";
        const CameraOptions& camera = *config->cameraOptions;
        const float nearPlane =
            platform::World::CreateGameObject("Camera")->AddComponent<platform::Camera>()->nearClipPlane;
        const ViewProjection view(camera.initialDistance, platform::Quaternion::Euler(camera.initialRotation),
                                  camera.initialFieldOfView, nearPlane, kWidth, kHeight);
        for (const auto& [at, color] : {std::pair{at1, color1}, std::pair{at2, color2}}) {
            const auto pixel = view.Project(at);
            ASSERT_TRUE(pixel);
            EXPECT_TRUE(ColourAround([&](int x, int y) { return picture->PixelAt(x, y); }, pixel->x, pixel->y, color, 12))
                << "no " << color.r << "," << color.g << "," << color.b << " near " << pixel->x << "," << pixel->y;
        }
    }
    // Once the match runs, both fighters are in the picture in their colours.
    void ExpectBothFighters() {
        SCOPED_TRACE("fight");
        auto picture = shots.Picture("fight.png");
        ASSERT_TRUE(picture);
        for (int character : {0, 1}) {
            const Color color = Model(character, {}, {}).second;
            int pixels = 0;
            for (int y = 0; y < kHeight; y += 2)
                for (int x = 0; x < kWidth; x += 2) pixels += Near(picture->PixelAt(x, y), color, 0.03f);
            EXPECT_GT(pixels, 50) << "character " << character;
        }
    }
    // The stage the player chose, as the stage selection showed it.
    void ExpectHarbourInTheFight() {
        SCOPED_TRACE("stage");
        auto picture = shots.Picture("fight.png");
        ASSERT_TRUE(picture);
        ExpectHarbour([&](int x, int y) { return picture->PixelAt(x, y); }, true);
    }

    // The loading title stands whole above the stage's picture: no pixel of the title's band shows the harbour's
    // sunset sky.
    void ExpectLoadingTitleWhole() {
        SCOPED_TRACE("loading title");
        auto picture = shots.Picture("loading-battle.png");
        ASSERT_TRUE(picture);
        int sky = 0;
        for (int y = 0; y < 110; ++y)
            for (int x = 0; x < kWidth; x += 2)
                sky += Near(picture->PixelAt(x, y), Color{0.98f, 0.6f, 0.35f, 1}, 0.04f) ||
                       Near(picture->PixelAt(x, y), Color{0.85f, 0.45f, 0.4f, 1}, 0.04f);
        EXPECT_EQ(sky, 0);
    }
    // Whether the picture shows the add-ons' Store button: its face over most of its rectangle, and its label.
    bool StoreButtonShown(const std::string& shot) const {
        auto picture = shots.Picture(shot);
        if (!picture) return false;
        std::ifstream in(std::string(VORN_CONTENT) + "/UIScene.ui.json");
        const auto [rect, node] = Node(Json::parse(in), "Store/PicMna");
        const Color face = ColorOf(node["image"]["color"]);
        int all = 0, faced = 0, white = 0;
        for (int y = static_cast<int>(rect.y); y < static_cast<int>(rect.yMax()); ++y)
            for (int x = static_cast<int>(rect.x); x < static_cast<int>(rect.xMax()); ++x) {
                ++all;
                faced += Near(picture->PixelAt(x, y), face, 0.03f);
                white += Near(picture->PixelAt(x, y), Color::white, 0.03f);
            }
        return faced * 2 > all && white > 20;
    }
    // Every warning or error the game printed on its way.
    std::vector<std::string> Complaints() const {
        std::vector<std::string> lines;
        std::istringstream in(output);
        for (std::string line; std::getline(in, line);)
            if (line.rfind("warning: ", 0) == 0 || line.rfind("error: ", 0) == 0) lines.push_back(line);
        return lines;
    }

    TempDir dir;
    std::string output;
    Shots shots{dir.path(), output};
    Ref<GlobalInfo> config;
};

// One run of the script, then each picture checked.
TEST_F(ToFightInTheWindow, EachScreensPictureShowsWhatItsTemplateLaysOut) {
    ASSERT_EQ(RunScript(), 0) << output;
    ASSERT_EQ(output.find("no window"), std::string::npos) << output;
    for (const char* file : {"main-menu.png", "versus-mode.png", "character-selection.png", "stage-selection.png",
                             "loading-battle.png", "fight.png"})
        EXPECT_TRUE(shots.Picture(file));
    for (const std::string screen : {"main-menu", "versus-mode", "character-selection", "stage-selection",
                                     "loading-battle"})
        shots.ExpectTitleBand(screen + ".png", screen + ".ui.json");
    shots.ExpectHighlighted("main-menu.png", "main-menu.ui.json", "Menu/Versus");
    shots.ExpectHighlighted("versus-mode.png", "versus-mode.ui.json", "Menu/PlayerVersusCpu");
    ExpectPreviews();
    ExpectBothFighters();
    ExpectHarbourInTheFight();
    ExpectLoadingTitleWhole();
    EXPECT_EQ(Complaints(), std::vector<std::string>{});
}


// The same way with the mouse alone (tests/e2e/pointer-to-fight.script): out of the character selection by its
// Back button and in again, both fighters by their pictures, the stage selection's arrows, out by its Back button
// and in again, and the stage by its Select button. The pictures show those controls, and the Store button on the
// menus but not over the fight.
TEST_F(ToFightInTheWindow, TheMouseAloneLeadsThroughBothSelectionsToTheFight) {
    ASSERT_EQ(RunScript("pointer-to-fight.script"), 0) << output;
    ASSERT_EQ(output.find("no window"), std::string::npos) << output;
    shots.ExpectHighlighted("pointer-character-selection.png", "character-selection.ui.json", "", {"Back"});
    shots.ExpectTextShown("pointer-character-selection.png", "character-selection.ui.json", "Back/Label");
    shots.ExpectHighlighted("pointer-stage-selection.png", "stage-selection.ui.json", "",
                            {"Previous", "Next", "Select", "Back"});
    for (const char* control : {"Previous", "Next", "Select", "Back"})
        shots.ExpectTextShown("pointer-stage-selection.png", "stage-selection.ui.json", control + std::string("/Label"));
    EXPECT_TRUE(StoreButtonShown("pointer-main-menu.png"));
    EXPECT_TRUE(StoreButtonShown("pointer-stage-selection.png"));
    EXPECT_FALSE(StoreButtonShown("pointer-fight.png"));
    EXPECT_EQ(Complaints(), std::vector<std::string>{});
}

}  // namespace
}  // namespace vorn::testing
