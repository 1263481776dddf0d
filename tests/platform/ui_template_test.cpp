/*
 * Loads UI templates from JSON files written into a temporary resource root, instantiates them and
 * checks what the objects and component fields hold. Panel and Bar are sample types whose Fields
 * functions give the JSON keys; element fields are filled from object paths in the template. One
 * test follows a good file, one a file with many faults that still loads, and one two files that
 * give no template. The fixture registers the loaders and the Panel type before a test loads
 * anything.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TempDir.h"
#include "platform/object/World.h"
#include "platform/render/Sprite.h"
#include "platform/resources/Resources.h"
#include "platform/ui/UiTemplate.h"

namespace vorn::platform {
namespace {

using testing::TempDir;

// A nested record rather than a component: Panel holds it through a Ref, and its own element field
// is bound by path just like those of the panel.
struct Bar {
    UiElement<Image> fill;
    float speed = 1;
    // The strings are the JSON keys and also the last part of the field path in a reported issue,
    // as in "components[0].bar.speed".
    template <class V>
    static void Fields(V& v) {
        v("fill", &Bar::fill);
        v("speed", &Bar::speed);
    }
};

class Panel : public Component {
public:
    UiElement<Text> title;
    std::vector<UiElement<Image>> markers;
    // The initialiser runs for each Panel constructed, so two panels do not start out sharing one
    // Bar.
    Ref<Bar> bar = New<Bar>();
    Resource<Sprite> icon;
    template <class V>
    static void Fields(V& v) {
        v("title", &Panel::title);
        v("markers", &Panel::markers);
        v("bar", &Panel::bar);
        v("icon", &Panel::icon);
    }
};

class UiTemplates : public ::testing::Test {
protected:
    void SetUp() override {
        World::Reset();
        Resources::Reset();
        Resources::SetRoot(dir.path());
        RegisterPictureLoaders();
        RegisterUiTemplateLoader();
        // The string is what "type" in a component entry must say; an unregistered name is
        // reported as an unknown component type.
        UiComponentTypes::Register<Panel>("Panel");
        // The width of 8 is checked later through the sprite's rect, which shows that this very
        // picture was loaded.
        auto png = std::make_shared<Texture2D>(8, 4)->EncodePng();
        dir.Write("ui/dot.png", std::string(png.begin(), png.end()));
        // A PNG signature followed by plain text: the file exists but cannot be decoded, which is
        // a different fault from a missing file.
        dir.Write("ui/broken.png", "\x89PNG\r\n\x1a\n nothing more");
    }
    void TearDown() override {
        World::Reset();
        Resources::Reset();
    }

    Resource<Template> Load(const std::string& key, LoadReport& report) {
        return Resources::LoadResource<Template>(key, report);
    }

    TempDir dir;
};

// Paths such as "Header/Title" start below the root object and leave out its name. The components
// stand before the children they name, so binding cannot rely on the order of the text.
constexpr const char* kPanel = R"({
  "name": "Panel", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1]},
  "canvasGroup": {"alpha": 0.5},
  "components": [{"type": "Panel", "title": "Header/Title", "markers": ["Row/M1", "Row/M2"],
                  "bar": {"fill": "Life", "speed": 3}, "icon": "ui/dot.png"}],
  "children": [
    {"name": "Header", "children": [
      {"name": "Title", "rect": {"pivot": [0, 1], "anchoredPosition": [4, -2], "sizeDelta": [200, 30]},
       "text": {"text": "Hello", "fontSize": 20, "alignment": 4, "color": [1, 0, 0, 1]}}]},
    {"name": "Row", "active": false, "children": [
      {"name": "M1", "image": {"sprite": "ui/dot.png"}},
      {"name": "M2", "image": {"enabled": false, "color": [0, 1, 0, 1]}}]},
    {"name": "Life", "image": {"type": 1, "fillAmount": 0.25, "fillOrigin": 1}}
  ]})";

TEST_F(UiTemplates, InstancesCarryTheirSectionsAndBindElementFieldsToTheirOwnTree) {
    dir.Write("ui/panel.ui.json", kPanel);
    LoadReport report;
    auto panelTemplate = Load("ui/panel.ui.json", report);
    ASSERT_TRUE(panelTemplate);
    // The streamed message is evaluated only when the expectation fails, so Issues()[0] is not
    // touched on an empty list.
    EXPECT_TRUE(report.Issues().empty()) << report.Issues()[0].Text();

    auto parent = World::CreateGameObject("Canvas");
    auto first = Instantiate(*panelTemplate.asset, parent);
    // A second instance of the same template, made without a parent, is what the independence
    // checks at the end compare against.
    auto second = Instantiate(*panelTemplate.asset);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->transform().parent(), &parent->transform());
    EXPECT_EQ(first->GetComponent<CanvasGroup>()->alpha, 0.5f);

    auto panel = first->GetComponent<Panel>();
    ASSERT_TRUE(panel);
    ASSERT_TRUE(panel->title);
    EXPECT_EQ(panel->title->text, "Hello");
    EXPECT_EQ(panel->title->fontSize, 20);
    // The file gives alignment as the number 4. Anchors count row by row in threes, so 4 = 1 * 3 +
    // 1 is the middle row and the middle column.
    EXPECT_EQ(panel->title->alignment, TextAnchor::MiddleCenter);
    auto titleRect = panel->title->gameObject().GetComponent<RectTransform>();
    EXPECT_EQ(titleRect->anchoredPosition, (Vector2{4, -2}));
    EXPECT_EQ(titleRect->sizeDelta, (Vector2{200, 30}));

    ASSERT_EQ(panel->markers.size(), 2u);
    ASSERT_TRUE(panel->markers[0] && panel->markers[1]);
    EXPECT_EQ(panel->markers[0]->sprite->rect.width, 8.0f);
    // M2 has its image switched off in its own section, while M1 is inactive just because its
    // parent Row is. Both still bind, so the path lookup has to reach disabled components and
    // inactive objects.
    EXPECT_FALSE(panel->markers[1]->enabled());
    EXPECT_FALSE(panel->markers[0]->gameObject().activeInHierarchy());
    ASSERT_TRUE(panel->bar->fill);
    EXPECT_EQ(panel->bar->fill->type, Image::Type::Filled);
    EXPECT_EQ(panel->bar->fill->fillOrigin, Image::OriginHorizontal::Right);
    EXPECT_EQ(panel->bar->speed, 3.0f);
    EXPECT_TRUE(panel->icon);

    // Each instance has its own records and elements.
    auto other = second->GetComponent<Panel>();
    EXPECT_NE(other->bar, panel->bar);
    // Compares the addresses of the elements, since two titles with equal text could still be one
    // shared object.
    EXPECT_NE(other->title.Get(), panel->title.Get());
    EXPECT_TRUE(other->title->gameObject().transform().IsChildOf(second->transform()));
}

// Faults are gathered in the report instead of ending the load. Each expected entry pairs the path
// of a JSON field with a part of the message.
TEST_F(UiTemplates, LoadingNamesFileAndFieldOfEachFault) {
    dir.Write("ui/bad.ui.json", R"({
      "components": [{"type": "Panel", "title": "Nowhere", "markers": ["Plain", "Pic"],
                      "bar": {"fill": "Plain/Deeper", "speed": "fast"}, "icon": "ui/missing.png"},
                     {"type": "NoSuchThing"}],
      "children": [{"name": "Plain"}, {"name": "Pic", "image": {"sprite": "ui/broken.png", "type": 7}}]})");
    LoadReport report;
    auto loaded = Load("ui/bad.ui.json", report);
    ASSERT_TRUE(loaded);  // usable, with the faulty parts left out
    struct Expected {
        const char* field;
        const char* what;
    } expected[] = {
        {"components[1].type", "unknown component type \"NoSuchThing\""},
        {"children[1].image.sprite", "broken.png"},
        {"children[1].image.type", "unknown enumeration number 7"},
        {"components[0].title", "\"Nowhere\" names no object of the template"},
        {"components[0].markers[0]", "object \"Plain\" has no Image"},
        {"components[0].bar.fill", "\"Plain/Deeper\" names no object"},
        {"components[0].bar.speed", "expected a number"},
        {"components[0].icon", "missing file \"ui/missing.png\""},
    };
    // Looks for each fault anywhere in the report, so neither the order of the issues nor
    // additional ones make the test fail.
    for (const auto& e : expected) {
        bool found = false;
        for (const auto& issue : report.Issues())
            found |= issue.file == "ui/bad.ui.json" && issue.field == e.field && issue.what.find(e.what) != std::string::npos;
        EXPECT_TRUE(found) << e.field << ": " << e.what;
    }
    // The good marker path still binds; the faulty ones stay empty.
    auto object = Instantiate(*loaded.asset);
    auto panel = object->GetComponent<Panel>();
    EXPECT_FALSE(panel->title);
    // A marker that fails to bind keeps its place in the list, so "Pic" is still found at index 1.
    EXPECT_FALSE(panel->markers[0]);
    ASSERT_TRUE(panel->markers[1]);
    // The Image exists although its picture could not be decoded; just the sprite is left null.
    EXPECT_EQ(panel->markers[1]->sprite, nullptr);
}

// One file is valid JSON with an array at the root, the other breaks off after a key. Both must
// give an empty resource and an error.
TEST_F(UiTemplates, AFileThatIsNoObjectGivesNoTemplate) {
    dir.Write("ui/list.ui.json", "[1, 2]");
    dir.Write("ui/syntax.ui.json", "{\"name\": ");
    for (const char* key : {"ui/list.ui.json", "ui/syntax.ui.json"}) {
        // A new report for each key, so an error from the first file cannot satisfy the check for
        // the second.
        LoadReport report;
        EXPECT_FALSE(Load(key, report)) << key;
        EXPECT_TRUE(report.HasErrors()) << key;
    }
}

}  // namespace
}  // namespace vorn::platform
