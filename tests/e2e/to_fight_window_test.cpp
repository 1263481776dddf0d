// The shipped menus in a window under Xvfb, driven by tests/e2e/to-fight.script with a picture of each screen: the
// pictures are checked at points taken from the screens' own templates, and the previews where the character
// screen's camera shows them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "Pixels.h"
#include "TempDir.h"
#include "VornProcess.h"
#include "core/GameLoop.h"
#include "core/MatchView.h"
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
using platform::Rect;
using platform::Vector2;
using platform::Vector3;
using Json = nlohmann::json;

constexpr int kWidth = 1280, kHeight = 720;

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
    int RunScript() {
        const std::string command = "cd " + dir.path().string() + " && " + InXvfb() + " " + VORN_EXE +
                                    " --content " VORN_CONTENT " --data-dir " + (dir.path() / "data").string() +
                                    " --script " VORN_CONTENT "/../tests/e2e/to-fight.script 2>&1";
        int status = 0;
        output = Shell(command, status);
        return ExitCode(status);
    }
    Ref<platform::Texture2D> Picture(const std::string& file) {
        std::string error;
        auto picture = platform::Texture2D::Load(dir.path() / file, error);
        EXPECT_TRUE(picture) << file << ": " << error << "\n" << output;
        return picture;
    }
    static Json Template(const std::string& file) {
        std::ifstream in(std::string(VORN_CONTENT) + "/screens/" + file);
        return Json::parse(in);
    }
    static Color ColorOf(const Json& rgba) {
        return {rgba[0].get<float>(), rgba[1].get<float>(), rgba[2].get<float>(), 1};
    }
    static Vector2 Pair(const Json& rect, const char* key, Vector2 otherwise) {
        return rect.contains(key) ? Vector2{rect[key][0].get<float>(), rect[key][1].get<float>()} : otherwise;
    }
    // A node's rectangle in picture pixels (y down) and the node itself, by path from the template's root, laid out
    // as rect transforms are in a 1280×720 canvas.
    static std::pair<Rect, Json> Node(const Json& root, const std::string& path) {
        Rect area{0, 0, kWidth, kHeight};  // y up
        Json node = root;
        std::string rest = path;
        while (!rest.empty()) {
            const auto slash = rest.find('/');
            const std::string name = rest.substr(0, slash);
            rest = slash == std::string::npos ? "" : rest.substr(slash + 1);
            Json next;
            for (const auto& child : node["children"])
                if (child["name"] == name) next = child;
            if (next.is_null()) throw std::runtime_error("no " + path);
            node = next;
            const Json rect = node.value("rect", Json::object());
            const Vector2 anchorMin = Pair(rect, "anchorMin", {0.5f, 0.5f}), anchorMax = Pair(rect, "anchorMax", {0.5f, 0.5f});
            const Vector2 pivot = Pair(rect, "pivot", {0.5f, 0.5f}), size = Pair(rect, "sizeDelta", {100, 100});
            const Vector2 at = Pair(rect, "anchoredPosition", {0, 0});
            const Vector2 low{area.x + area.width * anchorMin.x, area.y + area.height * anchorMin.y};
            const Vector2 high{area.x + area.width * anchorMax.x, area.y + area.height * anchorMax.y};
            const Vector2 extent{high.x - low.x + size.x, high.y - low.y + size.y};
            const Vector2 pivotAt{low.x + (high.x - low.x) * pivot.x + at.x, low.y + (high.y - low.y) * pivot.y + at.y};
            area = {pivotAt.x - extent.x * pivot.x, pivotAt.y - extent.y * pivot.y, extent.x, extent.y};
        }
        return {{area.x, kHeight - area.yMax(), area.width, area.height}, node};
    }
    static void ExpectColourAt(const platform::Texture2D& picture, float x, float y, const Color& want) {
        const Color got = picture.PixelAt(static_cast<int>(x), static_cast<int>(y));
        EXPECT_TRUE(Near(got, want, 0.03f)) << "at " << x << "," << y << ": " << got.r << "," << got.g << "," << got.b
                                            << " instead of " << want.r << "," << want.g << "," << want.b;
    }

    // Sampled inside the band's top-left corner, clear of its title text and of what a screen lays over it.
    void ExpectTitleBand(const std::string& screen) {
        SCOPED_TRACE(screen);
        auto picture = Picture(screen + ".png");
        ASSERT_TRUE(picture);
        const auto [band, node] = Node(Template(screen + ".ui.json"), "Title");
        ExpectColourAt(*picture, band.x + 6, band.y + 6, ColorOf(node["image"]["color"]));
    }
    // Sampled inside the button's left end, clear of its label.
    void ExpectHighlighted(const std::string& screen, const std::string& button) {
        SCOPED_TRACE(screen + " " + button);
        auto picture = Picture(screen + ".png");
        ASSERT_TRUE(picture);
        const auto [rect, node] = Node(Template(screen + ".ui.json"), button);
        ExpectColourAt(*picture, rect.x + 6, rect.center().y, ColorOf(node["components"][0]["selectedColor"]));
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
        auto picture = Picture("character-selection.png");
        ASSERT_TRUE(picture);
        const Json screen = Template("character-selection.ui.json")["components"][0];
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
        auto picture = Picture("fight.png");
        ASSERT_TRUE(picture);
        for (int character : {0, 1}) {
            const Color color = Model(character, {}, {}).second;
            int pixels = 0;
            for (int y = 0; y < kHeight; y += 2)
                for (int x = 0; x < kWidth; x += 2) pixels += Near(picture->PixelAt(x, y), color, 0.03f);
            EXPECT_GT(pixels, 50) << "character " << character;
        }
    }

    TempDir dir;
    std::string output;
    Ref<GlobalInfo> config;
};

// One run of the script, then each picture checked.
TEST_F(ToFightInTheWindow, EachScreensPictureShowsWhatItsTemplateLaysOut) {
    ASSERT_EQ(RunScript(), 0) << output;
    ASSERT_EQ(output.find("no window"), std::string::npos) << output;
    for (const char* file : {"main-menu.png", "versus-mode.png", "character-selection.png", "stage-selection.png",
                             "loading-battle.png", "fight.png"}) {
        auto picture = Picture(file);
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->width(), kWidth);
        EXPECT_EQ(picture->height(), kHeight);
    }
    for (const char* screen : {"main-menu", "versus-mode", "character-selection", "stage-selection", "loading-battle"})
        ExpectTitleBand(screen);
    ExpectHighlighted("main-menu", "Menu/Versus");
    ExpectHighlighted("versus-mode", "Menu/PlayerVersusCpu");
    ExpectPreviews();
    ExpectBothFighters();
}

}  // namespace
}  // namespace vorn::testing
