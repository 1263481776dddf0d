// The cross-promotion panel: built-in links at each opening, then the cached games from the download's folder, and
// links opened only when their scheme is allowed, whole and as one argument.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "AddonsFixture.h"
#include "TempDir.h"
#include "addons/AdsController.h"
#include "addons/MoreGamesController.h"
#include "addons/MoreGamesData.h"
#include "platform/object/Scene.h"
#include "platform/render/Texture2D.h"
#include "platform/resources/Resources.h"
#include "platform/system/UrlOpener.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiTemplate.h"
#include "game/Addons.h"

namespace vorn {
namespace {

using platform::GameObject;
using platform::Handle;
using platform::World;

// A PNG of one colour.
std::string Picture(int width, int height, platform::Color color) {
    platform::Texture2D texture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) texture.SetPixel(x, y, color);
    const auto bytes = texture.EncodePng();
    return std::string(bytes.begin(), bytes.end());
}

// Builds a panel of five spots that all show one built-in picture. Cache plays the part of an
// earlier download, StartTheProcess or moreGamesButtonClicked2 fills the spots, and Click and
// ShowsBuiltIn read back which link and picture a spot ended up with.
class MoreGamesPanel : public testing::AddonsFixture {
protected:
    MoreGamesPanel() {
        platform::UrlOpener::SetCurrent(opener);
        panel = MakePanel(5);
    }
    ~MoreGamesPanel() override {
        // The instance is static and would outlast this test; a later panel must not be taken for
        // a second controller, which removes its own object.
        MoreGamesController::instance = {};
        platform::UrlOpener::SetCurrent(nullptr);
    }

    // The controller sits on the root and the canvas below it, so the panel can be hidden without
    // switching off the controller that has to open it.
    Handle<MoreGamesController> MakePanel(int spots) {
        auto root = World::CreateGameObject("MoreGames");
        auto canvas = World::CreateGameObject("Canvas", root);
        canvas->AddComponent<platform::RectTransform>();
        canvas->SetActive(false);
        auto controller = root->AddComponent<MoreGamesController>();
        controller->files = platform::Files(dir.path().string());
        controller->moreGamesCanvas = canvas->GetComponent<platform::RectTransform>();
        for (int i = 0; i < spots; ++i) {
            auto spot = World::CreateGameObject("Spot" + std::to_string(i), canvas);
            auto image = spot->AddComponent<platform::Image>();
            image->sprite = builtIn;
            controller->moreGamesSpots.emplace_back(spot->AddComponent<platform::Button>());
            // Links and spots pair up by index, so both lists have to grow together: spot 2 opens
            // built-in/2.
            controller->initialLinks.push_back("https://maker.example/built-in/" + std::to_string(i));
        }
        return controller;
    }

    // Writes n cached games g0.png ... with links https://game/i, and the marker.
    void Cache(int games) {
        std::string index;
        for (int i = 0; i < games; ++i) {
            const std::string name = "g" + std::to_string(i) + ".png";
            dir.Write(name, Picture(4, 4, platform::Color{0, 0, static_cast<float>(i) / 10, 1}));
            index += name + ";https://game/" + std::to_string(i) + ";";
        }
        dir.Write("ImagesLinking.txt", index);
        store->SetInt("Downloaded_Data", 1);
    }

    // The link a click on the spot opens; empty when nothing opens.
    std::string Click(int spot) {
        // Cleared first, so the result belongs to this click and not to an earlier one.
        opener->opened.clear();
        panel->moreGamesSpots[spot]->onClick.Invoke();
        return opener->opened.empty() ? std::string() : opener->opened.back();
    }
    bool ShowsBuiltIn(int spot) const {
        // Compares the sprite object and not its pixels; the spots share the one builtIn sprite
        // until a cached picture replaces it.
        return panel->moreGamesSpots[spot]->gameObject().GetComponent<platform::Image>()->sprite == builtIn;
    }

    testing::TempDir dir;
    std::shared_ptr<platform::RecordingUrlOpener> opener = std::make_shared<platform::RecordingUrlOpener>();
    // The member initialisers run before the constructor's body, so the sprite and the opener are
    // ready when MakePanel uses them.
    Ref<platform::Sprite> builtIn = platform::Sprite::Create(New<platform::Texture2D>(8, 8));
    Handle<MoreGamesController> panel;
};

TEST(MoreGamesIndex, FileNamesAtEvenPlacesAndLinksAtOddOnes) {
    // The text after the last semicolon is empty and adds no third name.
    auto [links, names] = MoreGamesController::ParseImagesLinking("a.png;L1;b.png;L2;");
    EXPECT_EQ(links, (std::vector<std::string>{"L1", "L2"}));
    EXPECT_EQ(names, (std::vector<std::string>{"a.png", "b.png"}));
    // An empty link keeps its place, so the two lists no longer pair up.
    std::tie(links, names) = MoreGamesController::ParseImagesLinking("a.png;;b.png;L2;");
    // The empty piece at place 1 gives no link but is still counted, so b.png stays at an even
    // place and L2 at an odd one. That leaves two names against one link, a mismatch the panel can
    // detect.
    EXPECT_EQ(links, (std::vector<std::string>{"L2"}));
    EXPECT_EQ(names, (std::vector<std::string>{"a.png", "b.png"}));
}

TEST_F(MoreGamesPanel, WithoutTheMarkerOnlyTheBuiltInLinksAreBoundQuietly) {
    Cache(5);
    // The index and pictures remain on disk, so the missing marker alone decides that they are not
    // used.
    store->DeleteKey("Downloaded_Data");
    panel->moreGamesButtonClicked2();
    EXPECT_TRUE(panel->moreGamesCanvas->gameObject().activeSelf());
    EXPECT_EQ(Click(2), "https://maker.example/built-in/2");
    EXPECT_TRUE(ShowsBuiltIn(2));
    EXPECT_TRUE(log.Texts(platform::LogLevel::Info).empty());
}

TEST_F(MoreGamesPanel, CachedGamesFillTheSpotsInOrderUpToTheirNumber) {
    struct Case {
        int games;
        std::vector<bool> builtIn;
    };
    // With three games, spots 3 and 4 keep the picture and link they were made with. The second
    // case then fills the same panel again, now completely.
    for (const Case& c : {Case{3, {false, false, false, true, true}}, Case{5, {false, false, false, false, false}}}) {
        SCOPED_TRACE(c.games);
        Cache(c.games);
        log.Clear();
        panel->StartTheProcess();
        for (int spot = 0; spot < 5; ++spot) {
            EXPECT_EQ(ShowsBuiltIn(spot), c.builtIn[spot]);
            EXPECT_EQ(Click(spot), c.builtIn[spot] ? "https://maker.example/built-in/" + std::to_string(spot)
                                                   : "https://game/" + std::to_string(spot));
        }
        EXPECT_EQ(log.Count("Handling Data Done!"), 1u);
    }
}

TEST_F(MoreGamesPanel, MoreGamesThanSpotsShowDifferentOnesDrawnFromThePresentationGenerator) {
    // One game more than there are spots, so the panel has to choose.
    Cache(6);
    platform::Random::Presentation().InitState(3);
    // Drawing the choice must not move the other generator, or opening this panel would change
    // whatever is drawn from that one next.
    const auto engine = platform::Random::Engine().state();
    panel->StartTheProcess();
    std::vector<std::string> shown;
    for (int spot = 0; spot < 5; ++spot) shown.push_back(Click(spot));
    // A set drops repeats, so a size of five means that no game was shown twice.
    EXPECT_EQ(std::set<std::string>(shown.begin(), shown.end()).size(), 5u);
    EXPECT_EQ(platform::Random::Engine().state(), engine);
    // The same seed, the same choice.
    platform::Random::Presentation().InitState(3);
    panel->StartTheProcess();
    for (int spot = 0; spot < 5; ++spot) EXPECT_EQ(Click(spot), shown[spot]);
}

// The filling goes in order and stops at the first picture it cannot load: spot 0 is filled, and
// spots 1 to 4 stay built-in although g2 to g4 are good. The closing log line is then left out.
TEST_F(MoreGamesPanel, AnUnusableCachedPictureEndsTheFillingAtItsSpot) {
    Cache(5);
    dir.Write("g1.png", "not a picture");
    panel->StartTheProcess();
    EXPECT_FALSE(ShowsBuiltIn(0));
    for (int spot = 1; spot < 5; ++spot) EXPECT_TRUE(ShowsBuiltIn(spot));
    EXPECT_EQ(Click(1), "https://maker.example/built-in/1");
    EXPECT_EQ(log.Count("Handling Data Done!"), 0u);
    EXPECT_TRUE(log.Contains("g1.png"));
}

TEST_F(MoreGamesPanel, AnIndexThatCannotBeUsedLeavesTheBuiltInGames) {
    struct Case {
        std::string index;
        std::string logged;
    };
    // The first index gives two names and one link. The third needs its explicit length: 22
    // characters of text and the zero byte after them make 23, while a plain literal would end
    // before that byte and be a usable index. The last is 71,680 letters long and gets the same
    // message.
    const Case cases[] = {
        {"g0.png;;g1.png;https://game/1;", "Error! GameLinks Length != Saved Textures Names"},
        {"../g0.png;https://game/0;", "not a plain file name"},
        {std::string("g0.png;https://game/0;\0\x01\x02", 23), "not a readable index"},
        {std::string(70 * 1024, 'a'), "not a readable index"},
    };
    // The pictures and marker are written once and stay good, so a refusal below comes from the
    // index alone.
    Cache(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logged);
        dir.Write("ImagesLinking.txt", c.index);
        log.Clear();
        panel->StartTheProcess();
        EXPECT_TRUE(ShowsBuiltIn(0));
        EXPECT_EQ(Click(0), "https://maker.example/built-in/0");
        EXPECT_TRUE(log.Contains(c.logged));
    }
    // A marker without any index yet: the built-ins, and nothing said.
    std::filesystem::remove(dir.path() / "ImagesLinking.txt");
    log.Clear();
    panel->StartTheProcess();
    EXPECT_TRUE(log.Texts(platform::LogLevel::Error).empty());
}

// Each opening binds the spots again, so the earlier listener has to be removed first; otherwise
// one click would open a link twice. With three games, spots bound to cached links and spots bound
// to built-in ones are both covered.
TEST_F(MoreGamesPanel, ReopeningLeavesOneListenerOnEachSpot) {
    Cache(3);
    panel->moreGamesButtonClicked2();
    panel->BackButtonClicked();
    EXPECT_FALSE(panel->moreGamesCanvas->gameObject().activeSelf());
    panel->moreGamesButtonClicked2();
    for (const auto& spot : panel->moreGamesSpots) EXPECT_EQ(spot->onClick.listenerCount(), 1u);
}

TEST_F(MoreGamesPanel, OnlyLinksWithAnAllowedSchemeAreOpenedAndThoseWhole) {
    // A space, a quote and a shell substitution: the link has to reach the opener unchanged,
    // without being cut or escaped.
    const std::string tricky = "https://h/a b\"$(x)";
    // The capital letters show that the scheme is compared without regard to case.
    for (const std::string& link : {tricky, std::string("HTTP://h/x")}) {
        opener->opened.clear();
        panel->OpenLink(link);
        EXPECT_EQ(opener->opened, std::vector<std::string>{link});
    }
    for (const char* link : {"file:///etc/passwd", "javascript:alert(1)", "-x", "market://details?id=a", ""}) {
        opener->opened.clear();
        panel->OpenLink(link);
        EXPECT_TRUE(opener->opened.empty()) << link;
    }
    // The list is read when a link is opened, so the market link refused a moment ago now goes
    // through.
    panel->allowedLinkSchemes.push_back("market");
    panel->OpenLink("market://details?id=a");
    EXPECT_EQ(opener->opened.size(), 1u);
}

TEST_F(MoreGamesPanel, CachedPicturesGiveTheirBottomLeftRegionClampedToTheirSize) {
    struct Case {
        int width, height;
        float regionWidth, regionHeight;
    };
    // Each side is limited to 512 on its own: 600 x 520 gives 512 x 512, while 300 x 200 is kept
    // whole.
    for (const Case& c : {Case{512, 512, 512, 512}, Case{300, 200, 300, 200}, Case{600, 520, 512, 512}}) {
        // The same file name is used for each size, so the sprite has to come from the file as it
        // is now and not from an earlier load.
        dir.Write("p.png", Picture(c.width, c.height, platform::Color::white));
        auto sprite = panel->LoadCachedSprite("p.png");
        ASSERT_TRUE(sprite);
        EXPECT_EQ(sprite->rect.x, 0);
        EXPECT_EQ(sprite->rect.y, 0);
        EXPECT_EQ(sprite->rect.width, c.regionWidth);
        EXPECT_EQ(sprite->rect.height, c.regionHeight);
        EXPECT_EQ(sprite->pivot.x, 0);
        EXPECT_EQ(sprite->pivot.y, 0);
    }
}

TEST_F(MoreGamesPanel, TheMainMenusButtonOpensTheLiveControllersPanelAndNothingWithoutOne) {
    Cache(2);
    MoreGamesController::OpenFromMenu();
    EXPECT_TRUE(panel->moreGamesCanvas->gameObject().activeSelf());
    EXPECT_EQ(Click(1), "https://game/1");
    World::Destroy(panel);
    MoreGamesController::OpenFromMenu();  // the panel is going: nothing, no crash
    // The frame completes the destruction, so the call above meets a panel on its way out and the
    // one below a panel that is gone.
    Frame();
    MoreGamesController::OpenFromMenu();
}

// The newcomer gives way: after a frame its handle is empty, and the instance is still the first
// panel.
TEST_F(MoreGamesPanel, ASecondControllerRemovesItsOwnObject) {
    auto second = MakePanel(1);
    Frame();
    EXPECT_FALSE(second);
    EXPECT_EQ(MoreGamesController::instance, panel);
}

// "UIScene" made again: the old panel goes with its scene, the ads controller stays with its count, and the new
// scene's download component checks the version again.
TEST_F(MoreGamesPanel, GoingBackMakesTheSceneAgainAroundTheSurvivingAdsController) {
    // The fixture's panel has to give up its place first, or the controller in the scene would
    // count as the second one and remove itself.
    World::Destroy(panel);
    MoreGamesController::instance = {};
    testing::TempDir content;
    content.Write("UIScene.ui.json", R"({"name": "UIScene", "children": [
        {"name": "AdsController", "components": [{"type": "AdsController"}]},
        {"name": "MoreGamesData", "components": [{"type": "MoreGamesData"}]},
        {"name": "MoreGames", "components": [{"type": "MoreGamesController", "moreGamesCanvas": "MoreGames/Canvas",
                                              "moreGamesSpots": ["MoreGames/Canvas/Spot"], "initialLinks": ["https://a"]}],
         "children": [{"name": "Canvas", "active": false, "children": [{"name": "Spot", "image": {},
                       "components": [{"type": "Button"}]}]}]}]})");
    platform::Resources::Reset();
    platform::Resources::SetRoot(content.path());
    platform::RegisterUiTemplateLoader();
    platform::UiComponentTypes::Register<platform::Button>("Button", {"Selectable"});
    ASSERT_TRUE(StartUIScene());
    Frame();
    auto first = MoreGamesController::instance;
    ASSERT_TRUE(first);
    auto ads = AdsController::instance;
    ASSERT_TRUE(ads);
    // A value set by hand, so that a controller made anew with the scene could not pass for this
    // one.
    ads->fullAdsCounter = 2;
    const std::string check = "More games: no version address is set; nothing is checked";
    EXPECT_EQ(log.Count(check), 1u);

    first->GoBack();
    // One frame is not relied on for the whole change: the old scene has to go and the components
    // of the new one have to start before the checks.
    Frame();
    Frame();
    ASSERT_TRUE(MoreGamesController::instance);
    EXPECT_NE(MoreGamesController::instance, first);
    EXPECT_FALSE(first);
    EXPECT_EQ(AdsController::instance, ads);
    EXPECT_EQ(ads->fullAdsCounter, 2);
    // The second line comes from the new scene's download component, which shows that the check is
    // made again.
    EXPECT_EQ(log.Count(check), 2u);
    MoreGamesController::instance->moreGamesButtonClicked2();
    MoreGamesController::instance->moreGamesSpots[0]->onClick.Invoke();
    EXPECT_EQ(opener->opened, std::vector<std::string>{"https://a"});
    // The resource root is global and points into a folder that disappears with this test.
    platform::Resources::Reset();
}

// The real opener runs the program with the link as its one argument.
TEST(XdgUrlOpener, TheLinkArrivesAsOneArgumentUnexpanded) {
    testing::TempDir dir;
    const auto out = dir.path() / "args";
    // The script stands in for the system's opener. It writes its argument count and its first
    // argument on separate lines, so a link split at its space would give a count other than 1,
    // and an expanded $(x) would change the second line.
    dir.Write("opener", "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" + out.string() + "'\n");
    // The file has to be executable, since the opener runs it as a program.
    std::filesystem::permissions(dir.path() / "opener", std::filesystem::perms::owner_all);
    platform::XdgUrlOpener opener((dir.path() / "opener").string());
    const std::string link = "https://h/a b\"$(x)";
    ASSERT_TRUE(opener.Open(link));
    std::string text;
    // Open returns without waiting for the program, so the output is polled for up to 200 x 10 ms,
    // about two seconds.
    for (int i = 0; i < 200 && text.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(out);
        text.assign(std::istreambuf_iterator<char>(in), {});
    }
    EXPECT_EQ(text, "1\n" + link + "\n");
    platform::XdgUrlOpener missing("/nonexistent/opener");
    platform::CapturedLog log;
    // A program that cannot be started has to show in the return value as well as in the log.
    EXPECT_FALSE(missing.Open(link));
    EXPECT_TRUE(log.Contains("did not start"));
}

}  // namespace
}  // namespace vorn
