// The whole journey in this process: tests/e2e/journey.script driven through the script runner over the shipped
// content, with the settings in a file store of a temporary folder; then a new start on that folder.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "TempDir.h"
#include "game/Addons.h"
#include "app/Script.h"
#include "game/GameLoop.h"
#include "game/GameTypes.h"
#include "core/Vorn.h"
#include "data/GlobalInfo.h"
#include "data/Loading.h"
#include "data/Records.h"
#include "platform/input/Input.h"
#include "platform/resources/Resources.h"
#include "platform/settings/DataFolder.h"
#include "platform/settings/FileSettingsStore.h"
#include "platform/ui/Canvas.h"

namespace vorn {
namespace {

class Journey : public ::testing::Test {
protected:
    void TearDown() override {
        GameLoop::ResetEngine();
        platform::SettingsStore::SetCurrent(nullptr);
        platform::SetDataFolder("");
    }

    // A start of the game as `vorn --script` makes it, on the test's data folder.
    std::unique_ptr<GameLoop> Start() {
        GameLoop::ResetEngine();
        RegisterGameTypes();
        platform::SetDataFolder((dir.path() / "data").string());
        store = std::make_shared<platform::FileSettingsStore>(platform::FileSettingsStore::DefaultPath());
        platform::SettingsStore::SetCurrent(store);
        platform::Resources::SetRoot(VORN_CONTENT);
        auto config = platform::Resources::Load<GlobalInfo>("config.json");
        EXPECT_TRUE(config);
        input = std::make_shared<platform::ScriptedInputSource>();
        platform::Input::SetSource(input);
        auto loop = std::make_unique<GameLoop>(config);
        auto canvas = Vorn::canvas();
        StartUIScene(canvas ? platform::Handle<platform::GameObject>(&canvas->gameObject())
                            : platform::Handle<platform::GameObject>{});
        return loop;
    }

    // The script's record: each screen change and the runner's own lines.
    int Run(GameLoop& loop, const std::string& file) {
        std::ifstream in(file);
        std::vector<ScriptCommand> commands;
        std::string error;
        EXPECT_TRUE(ParseScript(in, commands, error)) << error;
        ScriptRunner::Hooks hooks;
        hooks.frame = [&loop] { loop.Frame(); };
        hooks.shot = [](const std::string&) { return true; };
        hooks.print = [this](const std::string& line) { printed.push_back(line); };
        return ScriptRunner(std::make_shared<ScriptedSourceInput>(input), std::move(hooks)).Run(commands);
    }

    testing::TempDir dir;
    std::shared_ptr<platform::FileSettingsStore> store;
    std::shared_ptr<platform::ScriptedInputSource> input;
    std::vector<std::string> printed;
};

TEST_F(Journey, FromTheIntroToQuitAndANewStartKeepsTheOptions) {
    {
        auto loop = Start();
        ASSERT_EQ(Run(*loop, VORN_JOURNEY), 0);
    }
    ASSERT_FALSE(printed.empty());
    EXPECT_EQ(printed.back().rfind("script: the game quit at line", 0), 0u) << printed.back();
    const std::vector<std::string> screens = {
        "TextureIntroScreen", "DefaultMainMenuScreen", "DefaultVersusModeScreen",
        "DefaultCharacterSelectionScreen", "DefaultStageSelectionScreen", "DefaultLoadingBattleScreen",
        "DefaultBattleGUI", "DefaultVersusModeAfterBattleScreen", "DefaultLoadingBattleScreen", "DefaultBattleGUI",
        "DefaultVersusModeAfterBattleScreen", "DefaultMainMenuScreen", "DefaultOptionsScreen",
        "DefaultMainMenuScreen", "DefaultCharacterSelectionScreen", "StoryModeTextureScreen",
        "StoryModeTextureScreen", "DefaultLoadingBattleScreen", "DefaultBattleGUI", "DefaultContinueScreen",
        "StoryModeTextureScreen", "DefaultLoadingBattleScreen", "DefaultBattleGUI", "StoryModeTextureScreen",
        "DefaultCongratulationsScreen", "StoryModeVideoScreen", "DefaultCreditsScreen", "DefaultMainMenuScreen",
        "DefaultCharacterSelectionScreen", "DefaultStageSelectionScreen", "DefaultLoadingBattleScreen",
        "DefaultBattleGUI", "DefaultMainMenuScreen"};
    std::vector<std::string> seen;
    for (const auto& line : printed)
        if (line.rfind("screen: ", 0) == 0) seen.push_back(line.substr(8));
    EXPECT_EQ(seen, screens);

    // What the file on disk holds: two versus fights at 200 coins and the congratulations at 100; the music three
    // float steps down and the sound off.
    platform::FileSettingsStore onDisk(dir.path() / "data" / "settings.json");
    EXPECT_EQ(onDisk.GetInt("coins"), 500);
    EXPECT_NEAR(onDisk.GetFloat("MusicVolume"), 0.7f, 1e-6f);
    EXPECT_EQ(onDisk.GetInt("SoundsEnabled"), 0);

    // A new start on the folder comes up with those options.
    auto loop = Start();
    loop->Frame();
    EXPECT_NEAR(Vorn::GetMusicVolume(), 0.7f, 1e-6f);
    EXPECT_FALSE(Vorn::GetSoundFX());
}

}  // namespace
}  // namespace vorn
