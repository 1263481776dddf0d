// The shipped scene of the add-ons: made from content, its components get their settings before they start, and as
// shipped (no ids, no addresses) it requests nothing.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "AddonsFixture.h"
#include "TempDir.h"
#include "game/Addons.h"
#include "addons/AdsController.h"
#include "addons/MoreGamesData.h"
#include "platform/http/Http.h"
#include "platform/resources/Resources.h"
#include "platform/ui/UiTemplate.h"
#include "screens/DefaultVornScreen.h"
#include "game/ContentCheck.h"
#include "addons/MoreGamesController.h"
#include "addons/StoreManger.h"
#include "platform/render/DrawSurface.h"
#include "platform/render/Texture2D.h"
#include "platform/settings/DataFolder.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiDraw.h"
#include "platform/ui/UiPointer.h"
#include "support/ManagerState.h"

namespace vorn {
namespace {

using platform::LogLevel;

// Resource state is process-wide, so the constructor clears it before pointing the root at the
// shipped content, and the destructor clears it again so that a root set here or inside a test
// does not reach the next one. The UI template loader and the screen types are registered before a
// test starts the scene.
class UISceneTest : public testing::AddonsFixture {
protected:
    UISceneTest() {
        platform::Resources::Reset();
        platform::Resources::SetRoot(VORN_CONTENT);
        platform::RegisterUiTemplateLoader();
        RegisterScreenTypes();
    }
    ~UISceneTest() override { platform::Resources::Reset(); }
};

// Nothing is configured here on purpose: the expectations are the values in the shipped scene
// file, so changing b4showFullAds there from 3, or adding an ad id or version address, has to be
// matched here. The frame runs before the checks so that requests made at start or on the first
// update would show up in the network double or among the pending HTTP requests.
TEST_F(UISceneTest, TheShippedSceneHoldsTheAddOnsAndFetchesNothing) {
    auto scene = StartUIScene();
    ASSERT_TRUE(scene);
    Frame();
    ASSERT_TRUE(AdsController::instance);
    EXPECT_EQ(AdsController::instance->b4showFullAds, 3);
    EXPECT_FALSE(AdsController::instance->useAdmob);
    ASSERT_TRUE(MoreGamesData::instance);
    EXPECT_TRUE(MoreGamesData::instance->versionFileUrl.empty());
    EXPECT_TRUE(platform::Scene::SurvivesLoad(AdsController::instance->gameObject()));
    EXPECT_TRUE(network->ads.empty());
    EXPECT_EQ(platform::Http::Current().pending(), 0u);
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
    // Exactly one line is expected: the missing version address is reported once, and the error
    // check above shows that it is not logged as an error.
    EXPECT_EQ(log.Count("More games: no version address is set; nothing is checked"), 1u);
}

// The content check runs twice: over the shipped content, which must give no issue at all, and
// over a folder holding a single scene whose spot path leads to an object that does not exist. The
// issue's field spells out the way to the bad value with indexes from zero, so the first spot of
// the first component of the first child ends in moreGamesSpots[0].
TEST_F(UISceneTest, TheContentCheckReadsTheSceneAndNamesItsBadPaths) {
    RegisterAddonTypes();
    EXPECT_TRUE(CheckContent(VORN_CONTENT).report.Issues().empty());
    testing::TempDir dir;
    dir.Write("UIScene.ui.json", R"({"name": "UIScene", "children": [{"name": "Panel", "components": [
        {"type": "MoreGamesController", "moreGamesSpots": ["Panel/Nowhere"]}]}]})");
    std::vector<std::string> found;
    const auto check = CheckContent(dir.path());
    // Only issues of the scene file are compared, so whatever the check reports about the rest of
    // this nearly empty folder does not affect the result.
    for (const auto& issue : check.report.Issues())
        if (issue.file == "UIScene.ui.json") found.push_back(issue.field);
    EXPECT_EQ(found, std::vector<std::string>{"children[0].components[0].moreGamesSpots[0]"});
}

// The values differ from the shipped ones (2 instead of 3, AdMob on), so a pass cannot come from
// the shipped scene. The unit id and the game id are looked for in the ad and video doubles, which
// shows that they were already set when the component used them at start; a setting applied later
// would leave the wrong id there.
TEST_F(UISceneTest, SettingsFromTheSceneReachTheComponentsBeforeTheyStart) {
    testing::TempDir dir;
    dir.Write("UIScene.ui.json", R"({"name": "UIScene", "children": [
        {"name": "A", "components": [{"type": "AdsController", "b4showFullAds": 2, "useAdmob": true,
                                      "useVideoAds": true, "interstitialAdUnitId": "unit-9", "videoAdsGameId": "g-9"}]}]})");
    // The constructor has already set the root to the shipped content. The change to the temporary
    // folder repeats its steps in the same order, with the loader registered again after the
    // Reset, and must come before StartUIScene.
    platform::Resources::Reset();
    platform::Resources::SetRoot(dir.path());
    platform::RegisterUiTemplateLoader();
    ASSERT_TRUE(StartUIScene());
    Frame();
    ASSERT_EQ(network->ads.size(), 1u);
    EXPECT_EQ(network->ads[0]->adUnitId(), "unit-9");
    EXPECT_EQ(video->initializedWith, std::vector<std::string>{"g-9"});
    EXPECT_EQ(AdsController::instance->b4showFullAds, 2);
}

// Screens made under the canvas after the scene are drawn below it: the scene moves back to the end.
TEST_F(UISceneTest, TheSceneStaysTheCanvassLastChild) {
    auto canvas = platform::World::CreateGameObject("Canvas");
    auto scene = StartUIScene(canvas);
    ASSERT_TRUE(scene);
    Frame();
    // The new screen is appended behind the scene, at index 1, and would be drawn over it. The
    // following frame swaps the two: the screen drops to index 0 and the scene returns to index 1,
    // still active and with no child added or lost.
    auto screen = platform::World::CreateGameObject("Screen", canvas);
    EXPECT_EQ(canvas->transform().GetChild(1), &screen->transform());
    Frame();
    ASSERT_EQ(canvas->transform().childCount(), 2);
    EXPECT_EQ(canvas->transform().GetChild(0), &screen->transform());
    EXPECT_EQ(canvas->transform().GetChild(1), &scene->transform());
    EXPECT_TRUE(scene->activeInHierarchy());
}

// The shipped panels drawn off screen at 1280 × 720 into a PNG, as the window shows them.
class ShippedPanelsOffScreen : public UISceneTest {
protected:
    // The data folder is redirected before the scene starts, so that its components find the
    // temporary folder from their first frame on. The member dir is built before this body runs,
    // so its path is ready.
    ShippedPanelsOffScreen() {
        platform::SetDataFolder(dir.path().string());
        scene = StartUIScene();
        Frame();
    }
    // Runs before the members and the base fixture are destroyed. The static instance and the data
    // folder setting would otherwise outlive the test, the latter naming a folder that belonged to
    // it.
    ~ShippedPanelsOffScreen() override {
        MoreGamesController::instance = {};
        platform::SetDataFolder("");
    }
    // The pixel of the scene drawn into a PNG and read back.
    platform::Color PixelAt(int x, int y) {
        platform::OffscreenSurface surface(1280, 720);
        surface.Clear(platform::Color::black);
        platform::UiDraw::Draw(surface, *scene);
        std::string error;
        const auto file = dir.path() / "shot.png";
        EXPECT_TRUE(surface.SavePng(file, error)) << error;
        auto picture = platform::Texture2D::Load(file.string(), error);
        EXPECT_TRUE(picture) << error;
        return picture ? picture->PixelAt(x, y) : platform::Color{};
    }
    // Compares red, green and blue and ignores alpha. The margin of 0.03 is far wider than the
    // error of rounding a channel to 8 bits, about 0.002, yet narrow enough to keep the colours
    // used in these tests apart.
    static bool Near(const platform::Color& a, const platform::Color& b) {
        return std::abs(a.r - b.r) < 0.03f && std::abs(a.g - b.g) < 0.03f && std::abs(a.b - b.b) < 0.03f;
    }
    testing::TempDir dir;
    platform::Handle<platform::GameObject> scene;
};

// The cache is filled by hand: five plain pictures, an index that lists picture name and address
// in turn, each closed by a semicolon, and the stored flag Downloaded_Data. All of it is written
// after the scene's first frame, so the panel has to pick it up when the button is pressed. Each
// picture has its own colour, so one in the wrong spot fails too.
TEST_F(ShippedPanelsOffScreen, TheMoreGamesPanelShowsEachCachedGameInItsSpot) {
    const platform::Color colours[] = {{0.9f, 0.1f, 0.1f, 1}, {0.1f, 0.8f, 0.2f, 1}, {0.1f, 0.3f, 0.9f, 1},
                                       {0.9f, 0.8f, 0.1f, 1}, {0.7f, 0.2f, 0.8f, 1}};
    std::string index;
    for (int i = 0; i < 5; ++i) {
        platform::Texture2D picture(32, 32);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) picture.SetPixel(x, y, colours[i]);
        const auto png = picture.EncodePng();
        dir.Write("g" + std::to_string(i) + ".png", std::string(png.begin(), png.end()));
        index += "g" + std::to_string(i) + ".png;https://game/" + std::to_string(i) + ";";
    }
    dir.Write("ImagesLinking.txt", index);
    store->SetInt("Downloaded_Data", 1);
    ASSERT_TRUE(MoreGamesController::instance);
    MoreGamesController::instance->moreGamesButtonClicked2();
    Frame();
    // The sampled points are the middles of the spots, 220 pixels apart at half height: x is 200,
    // 420, 640, 860 and 1080.
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(Near(PixelAt(200 + 220 * i, 360), colours[i])) << "spot " << i;
}

// The purchase is followed through the stored coins, the label and the picture. The first item
// takes 250 of the 300 coins, which leaves 50.
TEST_F(ShippedPanelsOffScreen, APurchaseFrom300TakesTheCoverAwayAndTheLabelReads50) {
    store->SetInt("coins", 300);
    auto* storeObject = scene->transform().Find("Store");
    ASSERT_TRUE(storeObject);
    auto manager = storeObject->gameObject().GetComponent<StoreManger>();
    ASSERT_TRUE(manager);
    manager->PressStore();
    Frame();
    // The first item's cover, over the middle of its tile; the tile's own colour shows once it is gone.
    const platform::Color tile{0.3f, 0.35f, 0.5f, 1};
    // Works out to x 140 and y 210, counted from the middle of the 1280 × 720 picture. The same
    // point is read before and after the purchase, so the change of colour can only come from the
    // cover.
    const int x = 640 - 500, y = 360 - 120 - 30;
    const platform::Color covered = PixelAt(x, y);
    EXPECT_FALSE(Near(covered, tile));
    manager->ButtonOne();
    Frame();
    EXPECT_TRUE(Near(PixelAt(x, y), tile));
    EXPECT_EQ(store->GetInt("coins"), 50);
    auto* label = scene->transform().Find("Store/StorePanel/Coins");
    ASSERT_TRUE(label);
    EXPECT_EQ(label->gameObject().GetComponent<platform::Text>()->text, "50");
}

// Both store panels as the 1280 × 720 window lays them out: every node, shown or not, lies inside its parent and
// the screen, and no two graphics or texts side by side overlap, except the two messages, which share one place
// below the title.
TEST_F(ShippedPanelsOffScreen, TheStoresTextsAndTilesLieInsideTheirPanelsAndTheScreen) {
    using platform::Rect;
    auto* store = scene->transform().Find("Store/StorePanel");
    ASSERT_TRUE(store);
    // A node without a rectangle is recorded as a failure and then treated as an empty one, so the
    // walk goes on and reports the remaining nodes as well.
    auto rectOf = [&](const platform::GameObject& object) {
        const auto rect = platform::UiPointer::PixelRect(*scene, object, 1280, 720);
        EXPECT_TRUE(rect) << object.name;
        return rect.value_or(Rect{});
    };
    // Shared edges count as inside, so a child may fill its parent exactly.
    auto inside = [](const Rect& in, const Rect& out) {
        return out.x <= in.x && in.xMax() <= out.xMax() && out.y <= in.y && in.yMax() <= out.yMax();
    };
    auto drawn = [](const platform::GameObject& object) {
        return object.GetComponent<platform::Image>() || object.GetComponent<platform::Text>();
    };
    auto message = [](const std::string& name) { return name == "LevelUprade" || name == "InsufficientGerm"; };
    const Rect screen{0, 0, 1280, 720};
    // Nodes still to be visited, used as a stack. Children are pushed whether or not they draw
    // anything, so texts below plain grouping objects are reached too.
    std::vector<const platform::Transform*> open{store};
    int checked = 0;
    while (!open.empty()) {
        const platform::Transform* parent = open.back();
        open.pop_back();
        const Rect outer = rectOf(parent->gameObject());
        std::vector<std::pair<const platform::GameObject*, Rect>> siblings;
        for (int i = 0; i < parent->childCount(); ++i) {
            const platform::GameObject& child = parent->GetChild(i)->gameObject();
            const Rect rect = rectOf(child);
            ++checked;
            EXPECT_TRUE(inside(rect, screen)) << child.name << " of " << parent->gameObject().name << " off the screen";
            EXPECT_TRUE(inside(rect, outer)) << child.name << " outside " << parent->gameObject().name;
            open.push_back(&child.transform());
            // Objects that draw nothing, and graphics covering the whole window, are kept out of
            // the overlap comparison; a full-size background would overlap everything beside it.
            // Their children were pushed above and are still checked.
            if (!drawn(child) || (rect.width >= 1280 && rect.height >= 720)) continue;  // a panel of its own
            // The list holds only earlier siblings, so each pair is compared once. Rectangles that
            // merely touch count as apart, and an overlap is accepted only when both names are
            // messages.
            for (const auto& [other, at] : siblings) {
                const bool apart = rect.xMax() <= at.x || at.xMax() <= rect.x || rect.yMax() <= at.y ||
                                   at.yMax() <= rect.y;
                EXPECT_TRUE(apart || (message(child.name) && message(other->name)))
                    << child.name << " and " << other->name << " of " << parent->gameObject().name << " overlap";
            }
            siblings.emplace_back(&child, rect);
        }
    }
    // Guards against an empty pass: if the panel lost its children, the loop would check nothing
    // and still succeed.
    EXPECT_GT(checked, 60);
}

// The shipped Store button at the lower right is drawn and takes the click on the menus; while a fight is on
// screen it is neither drawn nor clicked, and is back once the fight is over.
TEST_F(ShippedPanelsOffScreen, TheStoreButtonIsOnTheMenusOnlyAndNeverOverAFight) {
    auto* button = scene->transform().Find("Store/PicMna");
    ASSERT_TRUE(button);
    const auto rect = platform::UiPointer::PixelRect(*scene, button->gameObject(), 1280, 720);
    ASSERT_TRUE(rect);
    const platform::Color colour{0.25f, 0.25f, 0.3f, 1};
    // The rectangle's y and the picture's y run in opposite directions, hence 720 minus the centre
    // for the pixel, while Hit takes the centre unchanged.
    const int x = static_cast<int>(rect->x) + 6, y = 720 - static_cast<int>(rect->center().y);  // clear of the label
    auto hit = [&] { return platform::UiPointer::Hit(*scene, 1280, 720, rect->center()); };
    EXPECT_TRUE(Near(PixelAt(x, y), colour));
    EXPECT_EQ(hit(), button->gameObject().GetComponent<platform::Selectable>().Get());

    // A VornScreen held in battleGUI stands for a running fight. The button reacts on the next
    // Frame, so drawing and clicks are checked only after it.
    ManagerState::battleGUI() = platform::World::CreateGameObject("Battle")->AddComponent<VornScreen>();
    Frame();
    EXPECT_FALSE(Near(PixelAt(x, y), colour)) << "drawn over the fight";
    EXPECT_EQ(hit(), nullptr) << "a click over the fight reaches the store";

    platform::World::Destroy(platform::Handle<platform::GameObject>(&ManagerState::battleGUI()->gameObject()));
    // The handle is static state: it is cleared along with the object so that neither the next
    // frame nor a later test sees a fight.
    ManagerState::battleGUI() = {};
    Frame();
    EXPECT_TRUE(Near(PixelAt(x, y), colour));
    EXPECT_EQ(hit(), button->gameObject().GetComponent<platform::Selectable>().Get());
}

}  // namespace
}  // namespace vorn
