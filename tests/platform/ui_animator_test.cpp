/*
 * Tests an animator that turns named bool values into property changes, a button whose target and
 * tints come from a template, and process-wide application state. The fixture empties the world
 * and the resource store, points resources at a temporary folder and registers loaders and
 * component types before a template is built. A test then calls Make, which loads the JSON by key
 * and instantiates it, and checks the live components. The last test uses no fixture and resets
 * the static application state itself.
 */
#include <gtest/gtest.h>

#include <string>

#include "TempDir.h"
#include "platform/app/Application.h"
#include "platform/object/World.h"
#include "platform/render/Sprite.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiAnimator.h"
#include "platform/ui/UiTemplate.h"

namespace vorn::platform {
namespace {

using testing::TempDir;

// A marker as the selection screens use one: hidden turns it off, selected tints it, and a sprite for each.
class UiAnimators : public ::testing::Test {
protected:
    void SetUp() override {
        World::Reset();
        Resources::Reset();
        Resources::SetRoot(dir.path());
        RegisterPictureLoaders();
        RegisterUiTemplateLoader();
        // Templates name their components by these strings, so the types must be registered before
        // Make builds a template that uses them.
        UiComponentTypes::Register<UiAnimator>("UiAnimator");
        UiComponentTypes::Register<Button>("Button", {"Selectable"});
        // The size matters: a test later expects a texture width of 8, which shows that this
        // picture was decoded for the sprite.
        auto png = std::make_shared<Texture2D>(8, 4)->EncodePng();
        dir.Write("ui/frame.png", std::string(png.begin(), png.end()));
        dir.Write("ui/marker.ui.json", R"({"name": "Marker", "image": {"color": [1, 0, 0, 1]},
            "components": [{"type": "UiAnimator", "states": [
                {"parameter": "IsHidden", "value": true, "changesActive": true, "active": false},
                {"parameter": "IsHidden", "value": false, "changesActive": true, "active": true},
                {"parameter": "IsSelected", "value": true, "changesColor": true, "color": [1, 1, 0, 1],
                 "sprite": "ui/frame.png"}]}]})");
    }
    void TearDown() override {
        World::Reset();
        Resources::Reset();
    }

    // Loads and instantiates in one step. The streamed message is evaluated only when the
    // expectation fails, so front() is not called on an empty issue list.
    Handle<GameObject> Make(const std::string& key) {
        LoadReport report;
        auto loaded = Resources::LoadResource<Template>(key, report);
        EXPECT_TRUE(report.Issues().empty()) << report.Issues().front().Text();
        return Instantiate(*loaded);
    }

    TempDir dir;
};

TEST_F(UiAnimators, EachValueAppliesItsPropertySetAndADisabledAnimatorOnlyKeepsTheValue) {
    auto marker = Make("ui/marker.ui.json");
    auto animator = marker->GetComponent<UiAnimator>();
    auto image = marker->GetComponent<Image>();
    animator->SetBool("IsHidden", true);
    EXPECT_FALSE(marker->activeSelf());
    animator->SetBool("IsHidden", false);
    EXPECT_TRUE(marker->activeSelf());
    animator->SetBool("IsSelected", false);  // no state for false: nothing changes
    EXPECT_EQ(image->color, (Color{1, 0, 0, 1}));
    EXPECT_FALSE(image->sprite);
    animator->SetBool("IsSelected", true);
    EXPECT_EQ(image->color, (Color{1, 1, 0, 1}));
    ASSERT_TRUE(image->sprite);
    EXPECT_EQ(image->sprite->texture->width(), 8);

    // While disabled, the animator still stores IsHidden as true but leaves the object active. A
    // parameter that was never set reads as false.
    animator->SetEnabled(false);
    animator->SetBool("IsHidden", true);
    EXPECT_TRUE(animator->GetBool("IsHidden"));
    EXPECT_TRUE(marker->activeSelf());
    EXPECT_FALSE(animator->GetBool("Unknown"));
}

// A button names the image it tints; a template also gives the tint of each state.
TEST_F(UiAnimators, AButtonsTargetGraphicAndTintsComeFromItsTemplate) {
    dir.Write("ui/button.ui.json", R"({"name": "Menu", "children": [{"name": "Play", "image": {},
        "components": [{"type": "Button", "targetGraphic": "Play", "normalColor": [0.2, 0.2, 0.2, 1],
                        "selectedColor": [1, 0.8, 0.2, 1]}]}]})");
    auto menu = Make("ui/button.ui.json");
    // The template gives targetGraphic as an object's name, here the button's own object, and it
    // must resolve to the Image on that object.
    auto play = menu->transform().Find("Play")->gameObject().GetComponent<Button>();
    ASSERT_TRUE(play->targetGraphic);
    EXPECT_EQ(play->targetGraphic.Get(), play->gameObject().GetComponent<Image>().Get());
    EXPECT_EQ(play->selectedColor, (Color{1, 0.8f, 0.2f, 1}));
}

TEST(Application, LinksGoToTheOpenerAsTheyStandAndTheDesktopIsNotMobile) {
    Application::Reset();
    EXPECT_FALSE(Application::isMobilePlatform());
    RecordingUrlOpener opener;
    Application::SetUrlOpener(opener.Opener());
    Application::OpenURL("https://vorn.example/rate?x=1&y=\"2\"");
    EXPECT_EQ(opener.opened, std::vector<std::string>{"https://vorn.example/rate?x=1&y=\"2\""});
    // The flag is static and would outlive the test, so the closing Reset has to bring it back to
    // false.
    Application::SetMobilePlatform(true);
    EXPECT_TRUE(Application::isMobilePlatform());
    Application::Reset();
    EXPECT_FALSE(Application::isMobilePlatform());
}

}  // namespace
}  // namespace vorn::platform
