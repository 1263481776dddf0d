// The whole journey of tests/e2e/journey.script in a window under Xvfb, on a fresh data folder: the screens go as
// they go headless, the coins and options are stored as there, and each picture the script takes shows what its
// screen's template lays out.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "Pixels.h"
#include "TempDir.h"
#include "VornProcess.h"
#include "WindowShots.h"
#include "platform/settings/FileSettingsStore.h"
#include "tools/StoryVideos.h"

namespace vorn::testing {
namespace {

using platform::Color;

class JourneyInTheWindow : public ::testing::Test {
protected:
    // The journey run in `folder` of the test's (its pictures land there, its data in data/); the `screen:` lines
    // it prints, in order.
    int Run(const std::string& folder, bool window, std::vector<std::string>& screens, std::string& output) {
        const auto where = dir.path() / folder;
        std::filesystem::create_directories(where);
        const std::string command = "cd " + where.string() + " && " + (window ? InXvfb() + " " : "") + VORN_EXE +
                                    (window ? "" : " --headless") + " --content " VORN_CONTENT " --data-dir " +
                                    (where / "data").string() +
                                    " --script " VORN_CONTENT "/../tests/e2e/journey.script 2>&1";
        int status = 0;
        output = Shell(command, status);
        std::istringstream lines(output);
        for (std::string line; std::getline(lines, line);)
            if (line.rfind("screen: ", 0) == 0) screens.push_back(line);
        return ExitCode(status);
    }

    // The story's ending fills the window: a corner shows what the middle shows, and that is one of the clip's
    // pictures rather than the black behind it.
    void ExpectEndingClip() {
        SCOPED_TRACE("ending.png");
        auto picture = shots.Picture("ending.png");
        ASSERT_TRUE(picture);
        const Color middle = picture->PixelAt(kShotWidth / 2, kShotHeight / 2), corner = picture->PixelAt(2, 2);
        EXPECT_TRUE(Near(corner, middle, 0.03f)) << "corner " << corner.r << "," << corner.g << "," << corner.b
                                                 << ", middle " << middle.r << "," << middle.g << "," << middle.b;
        const auto pictures = tools::EndingPictures();
        EXPECT_TRUE(std::any_of(pictures.begin(), pictures.end(), [&](const tools::Rgb& c) {
            return Near(middle, {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1});
        })) << "not a picture of the clip: " << middle.r << "," << middle.g << "," << middle.b;
    }

    // The options as the journey leaves them: the music volume's fill ends at 70 % of its track, the music's check
    // shows and the sound's does not, so the highlighted toggle's own colour is seen there.
    void ExpectOptionsShown() {
        SCOPED_TRACE("options.png");
        auto picture = shots.Picture("options.png");
        ASSERT_TRUE(picture);
        const auto root = ScreenTemplate("options.ui.json");
        const auto [track, slider] = Node(root, "Panel/MusicVolume");
        const Color fill = ColorOf(Node(root, "Panel/MusicVolume/Fill").second["image"]["color"]);
        const float y = track.center().y;
        ExpectColourAt(*picture, track.x + track.width * 0.65f, y, fill);
        ExpectColourAt(*picture, track.x + track.width * 0.75f, y, ColorOf(slider["components"][0]["normalColor"]));
        const auto [musicCheck, check] = Node(root, "Panel/Music/Check");
        ExpectColourAt(*picture, musicCheck.center().x, musicCheck.center().y, ColorOf(check["image"]["color"]));
        const auto soundCheck = Node(root, "Panel/Sound/Check").first;
        ExpectColourAt(*picture, soundCheck.center().x, soundCheck.center().y,
                       ColorOf(Node(root, "Panel/Sound").second["components"][0]["selectedColor"]));
    }

    // The training's pause page stays behind the dialog's box: where the page's Controls button lies, clear of the
    // question and the dialog's buttons, the box's colour.
    void ExpectDialogOverThePage() {
        SCOPED_TRACE("training-dialog.png");
        auto picture = shots.Picture("training-dialog.png");
        ASSERT_TRUE(picture);
        const auto root = ScreenTemplate("pause.ui.json");
        const auto controls = Node(root, "Pages/Main/Controls").first;
        const Color box = ColorOf(Node(root, "Dialog/Box").second["image"]["color"]);
        ExpectColourAt(*picture, controls.x + 6, controls.y + 6, box);
    }

    TempDir dir;
    std::string output;
    Shots shots{dir.path() / "window", output};
};

TEST_F(JourneyInTheWindow, GoesAsItDoesHeadlessAndEachPictureShowsItsScreen) {
    std::vector<std::string> headless, window;
    std::string headlessOutput;
    ASSERT_EQ(Run("headless", false, headless, headlessOutput), 0) << headlessOutput;
    ASSERT_EQ(Run("window", true, window, output), 0) << output;
    ASSERT_EQ(output.find("no window"), std::string::npos) << output;
    EXPECT_NE(output.find("script: the game quit at line"), std::string::npos) << output;
    EXPECT_FALSE(window.empty()) << output;
    EXPECT_EQ(window, headless) << output;

    // Two versus fights at 200 coins and the story's congratulations at 100; the music three float steps down and
    // the sound off.
    platform::FileSettingsStore stored(dir.path() / "window" / "data" / "settings.json");
    EXPECT_EQ(stored.GetInt("coins"), 500);
    EXPECT_NEAR(stored.GetFloat("MusicVolume"), 0.7f, 1e-6f);
    EXPECT_EQ(stored.GetInt("SoundsEnabled"), 0);

    shots.ExpectBackground("after-battle.png", "after-battle.ui.json");
    // The after-battle screen opens with no option highlighted; the first move highlights one.
    shots.ExpectHighlighted("after-battle.png", "after-battle.ui.json", "",
                            {"Rematch", "CharacterSelection", "StageSelection", "MainMenu"});
    shots.ExpectHighlighted("rematch-pause.png", "pause.ui.json", "Pages/Main/Resume",
                            {"Pages/Main/Controls", "Pages/Main/MainMenu"});
    shots.ExpectBackground("options.png", "options.ui.json");
    shots.ExpectHighlighted("options.png", "options.ui.json", "Panel/Sound", {"Panel/Music", "Panel/Back"});
    ExpectOptionsShown();
    shots.ExpectBackground("continue.png", "continue.ui.json");
    shots.ExpectHighlighted("continue.png", "continue.ui.json", "Yes", {"No"});
    shots.ExpectBackground("congratulations.png", "congratulations.ui.json");
    shots.ExpectTextShown("congratulations.png", "congratulations.ui.json", "Title");
    ExpectEndingClip();
    shots.ExpectTitleBand("credits.png", "credits.ui.json");
    shots.ExpectHighlighted("credits.png", "credits.ui.json", "Menu/Back");
    shots.ExpectHighlighted("training-dialog.png", "pause.ui.json", "Dialog/Yes", {"Dialog/No"});
    ExpectDialogOverThePage();
}

}  // namespace
}  // namespace vorn::testing
