// The shipped scene of the add-ons: made from content, its components get their settings before they start, and as
// shipped (no ids, no addresses) it requests nothing.
#include <gtest/gtest.h>

#include "AddonsFixture.h"
#include "TempDir.h"
#include "addons/Addons.h"
#include "addons/AdsController.h"
#include "addons/MoreGamesData.h"
#include "platform/http/Http.h"
#include "platform/resources/Resources.h"
#include "platform/ui/UiTemplate.h"
#include "screens/DefaultVornScreen.h"
#include "core/ContentCheck.h"

namespace vorn {
namespace {

using platform::LogLevel;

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
    EXPECT_EQ(log.Count("More games: no version address is set; nothing is checked"), 1u);
}

TEST_F(UISceneTest, TheContentCheckReadsTheSceneAndNamesItsBadPaths) {
    RegisterAddonTypes();
    EXPECT_TRUE(CheckContent(VORN_CONTENT).report.Issues().empty());
    testing::TempDir dir;
    dir.Write("UIScene.ui.json", R"({"name": "UIScene", "children": [{"name": "Panel", "components": [
        {"type": "MoreGamesController", "moreGamesSpots": ["Panel/Nowhere"]}]}]})");
    std::vector<std::string> found;
    const auto check = CheckContent(dir.path());
    for (const auto& issue : check.report.Issues())
        if (issue.file == "UIScene.ui.json") found.push_back(issue.field);
    EXPECT_EQ(found, std::vector<std::string>{"children[0].components[0].moreGamesSpots[0]"});
}

TEST_F(UISceneTest, SettingsFromTheSceneReachTheComponentsBeforeTheyStart) {
    testing::TempDir dir;
    dir.Write("UIScene.ui.json", R"({"name": "UIScene", "children": [
        {"name": "A", "components": [{"type": "AdsController", "b4showFullAds": 2, "useAdmob": true,
                                      "useVideoAds": true, "interstitialAdUnitId": "unit-9", "videoAdsGameId": "g-9"}]}]})");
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

}  // namespace
}  // namespace vorn
