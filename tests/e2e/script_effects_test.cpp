// What a script's commands do to a screen, seen in its pictures: a form of two buttons around a text field, driven
// by a click, typed text, Backspace, Tab and a controller's d-pad, headless and in the window.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Pixels.h"
#include "TempDir.h"
#include "VornProcess.h"
#include "platform/render/DrawSurface.h"
#include "platform/render/Texture2D.h"

namespace vorn::testing {
namespace {

using platform::Color;

// The form's layout in 1280×720 pixels (y down), as its template places it.
constexpr int kLeft = 440, kRight = 840;
constexpr int kTopRow = 240, kFieldRow = 360, kBottomRow = 480;  // the controls' middle rows
constexpr int kTextStart = kLeft + 4;                             // the field's text inset
const Color kTopSelected{1, 0.8f, 0.2f, 1}, kBottomSelected{0.2f, 0.6f, 1, 1}, kNormal{0.3f, 0.3f, 0.3f, 1};
const Color kTextColour{0.2f, 1, 0.2f, 1};
const char* const kShots[] = {"opened.png", "typed.png", "left.png", "pad.png"};

class ScriptEffects : public ::testing::Test {
protected:
    int Run(bool window, const std::filesystem::path& folder) {
        std::filesystem::create_directories(folder);
        const std::string fixture = std::string(VORN_FIXTURES) + "/script-effects";
        const std::string command = "cd " + folder.string() + " && " + (window ? InXvfb() + " " : "") + VORN_EXE +
                                    (window ? "" : " --headless") + " --content " + fixture + " --data-dir " +
                                    (folder / "data").string() + " --script " + fixture + "/form.script 2>&1";
        int status = 0;
        output += Shell(command, status);
        return ExitCode(status);
    }
    Ref<platform::Texture2D> Picture(const std::filesystem::path& file) {
        std::string error;
        auto picture = platform::Texture2D::Load(file, error);
        EXPECT_TRUE(picture) << file << ": " << error << "\n" << output;
        return picture;
    }
    // Columns of the field painted in the text's colour from row 350 to 370: the caret's bar (a digit's ink is not
    // that tall).
    static std::vector<int> CaretColumns(const platform::Texture2D& picture) {
        std::vector<int> columns;
        for (int x = kLeft; x < kRight; ++x) {
            bool full = true;
            for (int y = 350; y < 370 && full; ++y) full = Near(picture.PixelAt(x, y), kTextColour, 0.05f);
            if (full) columns.push_back(x);
        }
        return columns;
    }
    static int TextPixels(const platform::Texture2D& picture) {
        int n = 0;
        for (int y = 340; y < 380; ++y)
            for (int x = kLeft; x < kRight; ++x) n += Near(picture.PixelAt(x, y), kTextColour, 0.1f);
        return n;
    }

    TempDir dir;
    std::string output;
};

TEST_F(ScriptEffects, EachInputDoesItsPartAndTheWindowShowsWhatTheHeadlessRunDraws) {
    ASSERT_EQ(Run(false, dir.path() / "headless"), 0) << output;
    ASSERT_EQ(Run(true, dir.path() / "window"), 0) << output;
    ASSERT_EQ(output.find("no window"), std::string::npos) << output;
    for (const char* shot : kShots) {
        SCOPED_TRACE(shot);
        auto headless = Picture(dir.path() / "headless" / shot), window = Picture(dir.path() / "window" / shot);
        ASSERT_TRUE(headless && window);
        EXPECT_EQ(window->pixels(), headless->pixels());
    }
    // Where the caret stands after "127.0.0.": the width of that text in the field's font.
    platform::OffscreenSurface measure(16, 16);
    const int typedEnd = kTextStart + measure.texts().Get("127.0.0.", "", 24, 0).width;

    auto opened = Picture(dir.path() / "headless/opened.png");
    ASSERT_TRUE(opened);
    EXPECT_TRUE(Near(opened->PixelAt(kLeft + 6, kTopRow), kTopSelected)) << "the first control is highlighted";
    EXPECT_EQ(TextPixels(*opened), 0);

    // The click focused the field, the text went in, Backspace took its last character back.
    auto typed = Picture(dir.path() / "headless/typed.png");
    ASSERT_TRUE(typed);
    EXPECT_TRUE(Near(typed->PixelAt(kLeft + 6, kTopRow), kNormal)) << "the highlight went to the field";
    auto caret = CaretColumns(*typed);
    ASSERT_FALSE(caret.empty()) << "no caret";
    EXPECT_NEAR(caret.front(), typedEnd, 1);
    EXPECT_GT(TextPixels(*typed), 100);

    // Tab left the field for the control below: no caret, the text stays.
    auto left = Picture(dir.path() / "headless/left.png");
    ASSERT_TRUE(left);
    EXPECT_TRUE(CaretColumns(*left).empty());
    EXPECT_TRUE(Near(left->PixelAt(kLeft + 6, kBottomRow), kBottomSelected));
    EXPECT_GT(TextPixels(*left), 100);

    // The d-pad's up came back to the field, which starts typing at its beginning.
    auto pad = Picture(dir.path() / "headless/pad.png");
    ASSERT_TRUE(pad);
    EXPECT_TRUE(Near(pad->PixelAt(kLeft + 6, kBottomRow), kNormal));
    caret = CaretColumns(*pad);
    ASSERT_FALSE(caret.empty()) << "no caret";
    EXPECT_NEAR(caret.front(), kTextStart, 1);
}

// The shipped journey to the first round, from tests/e2e/to-fight.script without its pictures, then `tail`.
std::string FromTheMenusToTheFight(const std::string& tail) {
    std::ifstream in(std::string(VORN_CONTENT) + "/../tests/e2e/to-fight.script");
    std::string script, line;
    while (std::getline(in, line)) {
        if (line.rfind("shot ", 0) == 0) continue;
        script += line + "\n";
        if (line.rfind("wait DefaultBattleGUI", 0) == 0) break;
    }
    return script + tail;
}

// A headless run of a script written into the folder; its exit code.
int RunHeadless(const TempDir& dir, const std::string& name, const std::string& script, std::string& output) {
    dir.Write(name, script);
    const std::string command = "cd " + dir.path().string() + " && " + VORN_EXE + " --headless --content " +
                                VORN_CONTENT + " --data-dir " + (dir.path() / "data").string() + " --script " +
                                (dir.path() / name).string() + " 2>&1";
    int status = 0;
    output = Shell(command, status);
    return ExitCode(status);
}

// With player 2 knocked out in every round, the two rounds player 1 needs are over in seconds; without, the same
// bound passes with the match still on.
TEST(ScriptKnockOut, KnockingAPlayerOutEachRoundEndsTheMatchWithinItsBound) {
    TempDir dir;
    std::string output;
    const std::string end = "wait VersusModeAfterBattleScreen 1200\n";
    EXPECT_EQ(RunHeadless(dir, "ko.script", FromTheMenusToTheFight("ko 2\n" + end), output), 0) << output;
    EXPECT_NE(output.find("screen: DefaultVersusModeAfterBattleScreen"), std::string::npos) << output;
    EXPECT_EQ(RunHeadless(dir, "fight.script", FromTheMenusToTheFight(end), output), 1) << output;
    EXPECT_NE(output.find("no VersusModeAfterBattleScreen screen after 1200 frames"), std::string::npos) << output;
}

// A picture that cannot be written stops the run with 1, naming the line.
TEST(ScriptShot, APictureThatCannotBeSavedStopsTheRun) {
    TempDir dir;
    std::string output;
    EXPECT_EQ(RunHeadless(dir, "shot.script", "frames 2\nshot no-such-folder/frame.png\nframes 2\n", output), 1)
        << output;
    EXPECT_NE(output.find("script: line 2: the picture was not saved"), std::string::npos) << output;
}

// Nothing runs from a script with a bad line: the run stops with the usage, exit 2, naming the line.
TEST(ScriptLines, EachBadLineIsAUsageErrorNamingIt) {
    const struct {
        const char* line;
        const char* error;
    } cases[] = {
        {"jump 3", "unknown command \"jump\""},
        {"frames", "frames takes a count"},
        {"frames -4", "frames takes a count"},
        {"wait NoSuchScreen", "no screen class \"NoSuchScreen\""},
        {"wait MainMenuScreen soon", "wait takes a screen class and an optional count"},
        {"key Hyperspace", "key takes a key name"},
        {"pad 9 a", "pad takes a controller from 1 to"},
        {"pad 1 trigger", "pad takes a controller from 1 to"},
        {"text", "text takes the text to type"},
        {"click", "click takes the path of an object"},
        {"ko 3", "ko takes a player, 1 or 2"},
        {"shot", "shot takes a file name"},
        {"pace slowly", "pace takes milliseconds, at most 10000"},
        {"pace 10001", "pace takes milliseconds, at most 10000"},
        {"quit now", "quit takes nothing"},
    };
    TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        std::string output;
        EXPECT_EQ(RunHeadless(dir, "bad.script", std::string("# first\nframes 1\n") + c.line + "\nquit\n", output), 2);
        EXPECT_NE(output.find(std::string("line 3: ") + c.error), std::string::npos) << output;
        EXPECT_NE(output.find("usage: vorn"), std::string::npos) << output;
        EXPECT_EQ(output.find("screen: "), std::string::npos) << "the game ran: " << output;
    }
}

}  // namespace
}  // namespace vorn::testing
