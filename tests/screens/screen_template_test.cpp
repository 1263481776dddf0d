/*
 * Loads screen templates from JSON written to a temporary directory and checks the objects, wired
 * calls and reported issues that result. Most tests go the same way: write a file, load it through
 * the resources with a report, look at the issues, then instantiate the template and work its
 * controls. Two small recording types stand in as receivers and append to one shared list, which
 * shows who was called, with what and in which order. Types must be registered before a template
 * naming them is loaded, so the fixture does that in its setup. The last test goes through the
 * whole configuration and a running manager instead.
 */
#include <gtest/gtest.h>

#include <string>

#include "Harness.h"
#include "TempDir.h"
#include "data/GlobalInfo.h"
#include "data/MoveInfo.h"
#include "platform/log/Log.h"
#include "platform/object/World.h"
#include "platform/resources/Resources.h"
#include "platform/types/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiTemplate.h"
#include "screens/DefaultVornScreen.h"
#include "screens/ScreenTypes.h"

namespace vorn::testing {
namespace {

using platform::LoadReport;
using platform::Resources;
using platform::GameObject;
using platform::Handle;
using platform::TypeRegistry;
using platform::World;

// A screen whose operations record how they were called.
class RecordingScreen : public DefaultVornScreen {
public:
    // Static, so that the screen and the Grid write to one list and their calls can be compared in
    // a single order. It outlives every instance, which is why SetUp has to clear it.
    static inline std::vector<std::string> calls;
    void GoToOptionsScreen() { calls.push_back("screen GoToOptionsScreen"); }
    void Pick(int option) { calls.push_back("screen Pick " + std::to_string(option)); }
    // A handle that leads to nothing is recorded as "none" rather than dereferenced; the event
    // test relies on this once the slider has been destroyed.
    void SetVolume(Handle<platform::Slider> slider) {
        calls.push_back("screen SetVolume " + (slider ? slider->gameObject().name : std::string("none")));
    }
    // The cast drops the fraction, so a slider value of 4.0 is recorded as "screen Volume 4".
    void Volume(float value) { calls.push_back("screen Volume " + std::to_string(static_cast<int>(value))); }
    void Show(Handle<GameObject> object) { calls.push_back("screen Show " + (object ? object->name : "none")); }
};

// A part of a screen with an operation of the same name as the screen's: the nearer one is called.
class Grid : public platform::Component {
public:
    template <class V>
    static void Fields(V&) {}
    void Pick(int option) { RecordingScreen::calls.push_back("grid Pick " + std::to_string(option)); }
};

// The strings given here are the names the JSON uses under "type" and "call". The type argument of
// each operation is what a call's "arg" has to fit: Pick takes an int, so the table of bad calls
// below expects "x" and 1.5 to be refused.
void RegisterRecordingTypes() {
    RegisterScreenClass<RecordingScreen>("RecordingScreen", "DefaultVornScreen");
    TypeRegistry::RegisterOperation<RecordingScreen>("RecordingScreen", "GoToOptionsScreen",
                                                     &RecordingScreen::GoToOptionsScreen);
    TypeRegistry::RegisterOperation<RecordingScreen, int>("RecordingScreen", "Pick", &RecordingScreen::Pick);
    TypeRegistry::RegisterOperation<RecordingScreen, Handle<platform::Slider>>("RecordingScreen", "SetVolume",
                                                                               &RecordingScreen::SetVolume);
    TypeRegistry::RegisterOperation<RecordingScreen, float>("RecordingScreen", "Volume", &RecordingScreen::Volume);
    TypeRegistry::RegisterOperation<RecordingScreen, Handle<GameObject>>("RecordingScreen", "Show",
                                                                         &RecordingScreen::Show);
    RegisterScreenClass<Grid>("Grid", "");
    TypeRegistry::RegisterOperation<Grid, int>("Grid", "Pick", &Grid::Pick);
}

class ScreenTemplates : public ::testing::Test {
protected:
    // Starts from an empty world and empty resources, then points the root at this test's
    // directory. The loader and the types have to be in place before a test loads its first
    // template.
    void SetUp() override {
        World::Reset();
        Resources::Reset();
        Resources::SetRoot(dir.path());
        platform::RegisterUiTemplateLoader();
        RegisterScreenTypes();
        RegisterRecordingTypes();
        RecordingScreen::calls.clear();
    }
    // The world goes first, while the types of its objects are still registered; the registry is
    // emptied last.
    void TearDown() override {
        World::Reset();
        Resources::Reset();
        TypeRegistry::Reset();
    }
    // The issues of loading a template with one screen root and these children, as "field: what".
    std::vector<std::string> Problems(const std::string& children) {
        // A file of its own each time: a loaded template is kept by its path.
        const std::string file = "screens/t" + std::to_string(++files) + ".ui.json";
        // The children are pasted in as raw text, so the caller must pass complete JSON objects;
        // the closing bracket and brace come from here. The root object has no prefix in field
        // names, so an issue in the first child starts with "children[0]".
        dir.Write(file, R"({"components": [{"type": "RecordingScreen"}], "children": [)" + children + "]}");
        LoadReport report;
        Resources::LoadResource<Template>(file, report);
        std::vector<std::string> found;
        for (const auto& issue : report.Issues()) {
            // The file is checked here and left out of the returned text, so the expected strings
            // need not know the running number in the file name.
            EXPECT_EQ(issue.file, file);
            found.push_back(issue.field + ": " + issue.what);
        }
        return found;
    }
    TempDir dir;
    // Raised before use, so the first file of a test is t1.
    int files = 0;
};

TEST_F(ScreenTemplates, TheStockScreenAndItsControlsComeFromATemplate) {
    // Paths such as "Panel/Back" are relative to the template's root and point at children that
    // come later in the same file, so they can be resolved only once the children are known.
    dir.Write("screens/menu.ui.json", R"({
      "name": "Menu",
      "components": [{"type": "DefaultVornScreen", "cancelButton": "Panel/Back", "wrapInput": false,
                      "firstSelectableGameObject": "Panel/Volume",
                      "delayBeforePlayingMusic": 0.5}],
      "children": [{"name": "Panel", "children": [
        {"name": "Back", "components": [{"type": "Button", "interactable": false}]},
        {"name": "Volume", "components": [{"type": "Slider", "direction": 2, "maxValue": 10,
                                           "wholeNumbers": true, "value": 4}]}]}]})");
    LoadReport report;
    auto loaded = Resources::LoadResource<Template>("screens/menu.ui.json", report);
    ASSERT_TRUE(loaded);
    // The message after the check is evaluated only if the check fails, so the first issue is not
    // read from an empty list.
    EXPECT_TRUE(report.Issues().empty()) << report.Issues()[0].Text();
    auto object = platform::Instantiate(*loaded.asset);
    auto screen = object->GetComponent<VornScreen>();
    auto stock = object->GetComponent<DefaultVornScreen>();
    ASSERT_TRUE(stock);
    // Asking for the base class and asking for the concrete class must give the very same
    // component, as the manager deals with screens through the base.
    EXPECT_EQ(screen.Get(), stock.Get());
    EXPECT_FALSE(stock->wrapInput);
    EXPECT_FLOAT_EQ(stock->delayBeforePlayingMusic, 0.5f);
    ASSERT_TRUE(stock->cancelButton);
    EXPECT_EQ(stock->cancelButton->gameObject().name, "Back");
    EXPECT_FALSE(stock->cancelButton->interactable());
    ASSERT_TRUE(stock->firstSelectableGameObject);
    EXPECT_EQ(stock->firstSelectableGameObject->name, "Volume");
    auto slider = object->transform().Find("Panel/Volume")->gameObject().GetComponent<platform::Slider>();
    ASSERT_TRUE(slider);
    // The template gives the direction as a number, and 2 has to arrive as BottomToTop.
    EXPECT_EQ(slider->direction, platform::Slider::Direction::BottomToTop);
    EXPECT_EQ(slider->maxValue, 10.0f);
    // The value 4 lies inside the range set by the maximum of 10 and is whole, so it must come
    // through unchanged.
    EXPECT_EQ(slider->value(), 4.0f);
}

TEST_F(ScreenTemplates, ABackButtonPathToSomethingElseIsNamedWithFileAndField) {
    dir.Write("screens/bad.ui.json", R"({
      "components": [{"type": "DefaultVornScreen", "cancelButton": "Label"}],
      "children": [{"name": "Label", "text": {"text": "Back"}}]})");
    LoadReport report;
    auto loaded = Resources::LoadResource<Template>("screens/bad.ui.json", report);
    // A reference of the wrong kind is an issue, not a failure: the template still loads and the
    // report carries the one problem.
    ASSERT_TRUE(loaded);
    ASSERT_EQ(report.Issues().size(), 1u);
    EXPECT_EQ(report.Issues()[0].file, "screens/bad.ui.json");
    EXPECT_EQ(report.Issues()[0].field, "components[0].cancelButton");
    // Compares just a part of the message, so the rest of the wording may change without breaking
    // this test.
    EXPECT_NE(report.Issues()[0].what.find("has no Button"), std::string::npos) << report.Issues()[0].what;
}

TEST_F(ScreenTemplates, EventListsCallTheNearestComponentWithTheOperationWithTheirArguments) {
    // The Options button sits outside Panel, so its Pick needs the target "Panel" to reach the
    // Grid. The Pick button sits inside Panel: its call without a target finds the Grid on the way
    // up before it gets to the screen, while its second call has a target of its own and ends at
    // the screen.
    dir.Write("screens/calls.ui.json", R"({
      "name": "Menu",
      "components": [{"type": "RecordingScreen"}],
      "children": [
        {"name": "Options", "components": [{"type": "Button", "onClick": [
          {"call": "GoToOptionsScreen"}, {"call": "SetVolume", "arg": {"node": "Panel/Volume"}},
          {"call": "Show", "arg": "self"}, {"call": "Pick", "arg": 7, "target": "Panel"}]}]},
        {"name": "Panel", "components": [{"type": "Grid"}], "children": [
          {"name": "Pick", "components": [{"type": "Button", "onClick": [
            {"call": "Pick", "arg": 2}, {"call": "Pick", "arg": 3, "target": ""}]}]},
          {"name": "Volume", "components": [{"type": "Slider", "maxValue": 10, "onValueChanged": [
            {"call": "Volume"}, {"call": "SetVolume", "arg": "self"}]}]}]}]})");
    LoadReport report;
    auto loaded = Resources::LoadResource<Template>("screens/calls.ui.json", report);
    ASSERT_TRUE(loaded);
    ASSERT_TRUE(report.Issues().empty()) << report.Issues()[0].Text();
    auto object = platform::Instantiate(*loaded.asset);
    // The paths must exist in the template, since the result of Find is dereferenced at once.
    auto button = [&](const char* path) { return object->transform().Find(path)->gameObject().GetComponent<Button>(); };
    button("Options")->onClick.Invoke();
    button("Panel/Pick")->onClick.Invoke();
    // The Volume call has no "arg", so it receives the value of the event itself: setting 4 gives
    // "screen Volume 4". The SetVolume call beside it has "self" and receives the slider of the
    // control.
    object->transform().Find("Panel/Volume")->gameObject().GetComponent<platform::Slider>()->SetValue(4);
    EXPECT_EQ(RecordingScreen::calls,
              (std::vector<std::string>{"screen GoToOptionsScreen", "screen SetVolume Volume", "screen Show Options",
                                        "grid Pick 7", "grid Pick 2", "screen Pick 3", "screen Volume 4",
                                        "screen SetVolume Volume"}));

    // A receiver that is gone is skipped; the control stays usable.
    RecordingScreen::calls.clear();
    World::Destroy(Handle<GameObject>(&object->transform().Find("Panel")->gameObject()));
    // The end of the frame completes the destruction before the button is pressed again.
    World::EndOfFrame();
    button("Options")->onClick.Invoke();
    // Destroying Panel took the Grid and the slider with it. Pick 7 has no receiver and drops out,
    // SetVolume still reaches the screen but with an empty handle, hence "none", and Show is
    // unaffected.
    EXPECT_EQ(RecordingScreen::calls, (std::vector<std::string>{"screen GoToOptionsScreen", "screen SetVolume none",
                                                                "screen Show Options"}));
}

TEST_F(ScreenTemplates, CallsThatCannotBeMadeAreNamedWithFileAndField) {
    // Leaves the onClick list open. Each case adds its call, and "]}]}" then closes the list, the
    // Button, the components and the object B.
    const std::string button = R"({"name": "B", "components": [{"type": "Button", "onClick": [)";
    // Each entry holds one call with a single mistake and the full issue expected for it. A
    // missing "arg" is a mistake for Pick because onClick brings no value of its own; the slider's
    // event in the test above does bring one.
    struct Case {
        std::string call;
        std::string expected;
    } cases[] = {
        {R"({"call": "Nope"})", "children[0].components[0].onClick[0].call: no component up the tree has an operation \"Nope\""},
        {R"({"call": "Pick", "target": "Gone"})", "children[0].components[0].onClick[0].target: \"Gone\" names no object of the template"},
        {R"({"call": "Pick", "target": "B"})", "children[0].components[0].onClick[0].call: no component of \"B\" has an operation \"Pick\""},
        {R"({"call": "Pick", "arg": "x"})", "children[0].components[0].onClick[0].arg: \"Pick\" of RecordingScreen takes an int, not \"x\""},
        {R"({"call": "Pick", "arg": 1.5})", "children[0].components[0].onClick[0].arg: \"Pick\" of RecordingScreen takes an int, not 1.5"},
        {R"({"call": "Pick"})", "children[0].components[0].onClick[0].arg: \"Pick\" of RecordingScreen takes an int, not no argument (from onClick)"},
        {R"({"call": "Pick", "arg": "self"})", "children[0].components[0].onClick[0].arg: \"Pick\" of RecordingScreen takes an int, not the control's object"},
        {R"({"call": "SetVolume", "arg": "self"})", "children[0].components[0].onClick[0].arg: \"SetVolume\" of RecordingScreen takes an object with a Slider, not the control's object"},
        {R"({"call": "Show", "arg": {"node": "Nowhere"}})", "children[0].components[0].onClick[0].arg.node: \"Nowhere\" names no object of the template"},
        {R"({"arg": 1})", "children[0].components[0].onClick[0]: a call needs a \"call\" naming the operation"},
        {R"({"call": "Pick", "arg": [1]})", "children[0].components[0].onClick[0].arg: expected a number, a bool, a string, \"self\" or {\"node\": PATH}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.call);
        // The whole list is compared, so a mistake that is reported twice, or that causes a second
        // issue, fails as well.
        EXPECT_EQ(Problems(button + c.call + "]}]}"), std::vector<std::string>{c.expected});
    }
    // The counterpart to the table: Show takes an object, so "self" fits here although Pick and
    // SetVolume refuse it for the same button.
    EXPECT_EQ(Problems(button + R"({"call": "Show", "arg": "self"}]}]})"), std::vector<std::string>{});
}

// A screen template of the configuration that cannot be read is reported with its file and where in it, and the
// manager goes on as it does without one: no intro screen, so the main menu comes first.
TEST(ScreenTemplatesOfTheConfiguration, AMalformedOneIsReportedAndTreatedAsMissing) {
    // Declared before the harness and therefore destroyed after it, so the directory outlasts
    // everything that was loaded from it.
    TempDir dir;
    dir.Write("screens/menu.ui.json", R"({"name": "Menu", "components": [{"type": "DefaultVornScreen"}]})");
    // The text breaks off inside the components list, so it is not JSON at all. The next file is
    // valid JSON of the wrong shape, an array where an object belongs, and needs a different
    // message.
    dir.Write("screens/broken.ui.json", "{\"name\": \"Intro\", \"components\": [\n");
    dir.Write("screens/list.ui.json", "[1, 2]");
    dir.Write("config.json", R"({"fps": 60, "gameGUI": {"screenFadeDuration": 0.1,
        "introScreen": "screens/broken.ui.json", "optionsScreen": "screens/list.ui.json",
        "mainMenuScreen": "screens/menu.ui.json"}})");
    Harness h;
    // The capture has to exist before the configuration is loaded, because the errors are logged
    // during that load.
    platform::CapturedLog log;
    Resources::SetRoot(dir.path());
    h.config = Resources::Load<GlobalInfo>("config.json");
    // Two unreadable screens must not cost the whole configuration: it still loads, with just
    // those two left without an asset.
    ASSERT_TRUE(h.config);
    const auto errors = ::testing::PrintToString(log.Texts(platform::LogLevel::Error));
    EXPECT_TRUE(log.Contains("screens/broken.ui.json: line 1: malformed JSON")) << errors;
    EXPECT_TRUE(log.Contains("screens/list.ui.json: expected an object, found array")) << errors;
    EXPECT_FALSE(h.config->gameGUI->introScreen.asset);
    EXPECT_FALSE(h.config->gameGUI->optionsScreen.asset);
    ASSERT_TRUE(h.config->gameGUI->mainMenuScreen.asset);

    h.Start();
    // At 60 frames a second a fade of 0.1 seconds lasts 6 frames, so 30 leave ample room for one
    // screen to go and the next to come.
    h.loop().Frames(30);
    auto screen = Vorn::currentScreen();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->gameObject().name, "Menu");
    // The options screen has no asset, so this request must leave the current menu in place
    // instead of ending with no screen.
    Vorn::StartOptionsScreen(0);
    h.loop().Frames(30);
    screen = Vorn::currentScreen();
    ASSERT_TRUE(screen) << "a missing options screen leaves the menu shown";
    EXPECT_EQ(screen->gameObject().name, "Menu");
}

}  // namespace
}  // namespace vorn::testing
