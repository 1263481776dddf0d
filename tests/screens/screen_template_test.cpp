#include <gtest/gtest.h>

#include <string>

#include "TempDir.h"
#include "platform/object/World.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiTemplate.h"
#include "screens/DefaultVornScreen.h"

namespace vorn::testing {
namespace {

using platform::LoadReport;
using platform::Resources;
using platform::World;

class ScreenTemplates : public ::testing::Test {
protected:
    void SetUp() override {
        World::Reset();
        Resources::Reset();
        Resources::SetRoot(dir.path());
        platform::RegisterUiTemplateLoader();
        RegisterScreenTypes();
    }
    void TearDown() override {
        World::Reset();
        Resources::Reset();
    }
    TempDir dir;
};

TEST_F(ScreenTemplates, TheStockScreenAndItsControlsComeFromATemplate) {
    dir.Write("screens/menu.ui.json", R"({
      "name": "Menu",
      "components": [{"type": "DefaultVornScreen", "cancelButton": "Panel/Back", "wrapInput": false,
                      "delayBeforePlayingMusic": 0.5}],
      "children": [{"name": "Panel", "children": [
        {"name": "Back", "components": [{"type": "Button", "interactable": false}]},
        {"name": "Volume", "components": [{"type": "Slider", "direction": 2, "maxValue": 10,
                                           "wholeNumbers": true, "value": 4}]}]}]})");
    LoadReport report;
    auto loaded = Resources::LoadResource<Template>("screens/menu.ui.json", report);
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(report.Issues().empty()) << report.Issues()[0].Text();
    auto object = platform::Instantiate(*loaded.asset);
    auto screen = object->GetComponent<VornScreen>();
    auto stock = object->GetComponent<DefaultVornScreen>();
    ASSERT_TRUE(stock);
    EXPECT_EQ(screen.Get(), stock.Get());
    EXPECT_FALSE(stock->wrapInput);
    EXPECT_FLOAT_EQ(stock->delayBeforePlayingMusic, 0.5f);
    ASSERT_TRUE(stock->cancelButton);
    EXPECT_EQ(stock->cancelButton->gameObject().name, "Back");
    EXPECT_FALSE(stock->cancelButton->interactable());
    auto slider = object->transform().Find("Panel/Volume")->gameObject().GetComponent<platform::Slider>();
    ASSERT_TRUE(slider);
    EXPECT_EQ(slider->direction, platform::Slider::Direction::BottomToTop);
    EXPECT_EQ(slider->maxValue, 10.0f);
    EXPECT_EQ(slider->value(), 4.0f);
}

TEST_F(ScreenTemplates, ABackButtonPathToSomethingElseIsNamedWithFileAndField) {
    dir.Write("screens/bad.ui.json", R"({
      "components": [{"type": "DefaultVornScreen", "cancelButton": "Label"}],
      "children": [{"name": "Label", "text": {"text": "Back"}}]})");
    LoadReport report;
    auto loaded = Resources::LoadResource<Template>("screens/bad.ui.json", report);
    ASSERT_TRUE(loaded);
    ASSERT_EQ(report.Issues().size(), 1u);
    EXPECT_EQ(report.Issues()[0].file, "screens/bad.ui.json");
    EXPECT_EQ(report.Issues()[0].field, "components[0].cancelButton");
    EXPECT_NE(report.Issues()[0].what.find("has no Button"), std::string::npos) << report.Issues()[0].what;
}

}  // namespace
}  // namespace vorn::testing
