// Scripts in the window: the same commands reach the game through the window's own events, and the run goes as
// it goes headless.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "TempDir.h"
#include "VornProcess.h"

namespace vorn::testing {
namespace {

struct ScriptCase {
    const char* name;
    const char* content;  // under the source tree
    const char* script;
    int exitCode;
};

std::ostream& operator<<(std::ostream& out, const ScriptCase& c) { return out << c.name; }

class WindowScript : public ::testing::TestWithParam<ScriptCase> {
protected:
    TempDir dir;

    // The run's exit code and the lines a script prints (screen changes, and why it stopped).
    int Run(const ScriptCase& c, bool window, std::vector<std::string>& record, std::string& output) {
        const std::string source = std::string(VORN_CONTENT) + "/..";
        const std::string data = (dir.path() / (window ? "window" : "headless")).string();
        const std::string command = "cd " + dir.path().string() + " && " + (window ? InXvfb() + " " : "") + VORN_EXE +
                                    (window ? "" : " --headless") + " --content " + source + "/" + c.content +
                                    " --data-dir " + data + " --script " + source + "/" + c.script + " 2>&1";
        int status = 0;
        output = Shell(command, status);
        std::istringstream lines(output);
        for (std::string line; std::getline(lines, line);)
            if (line.rfind("screen: ", 0) == 0 || line.rfind("script: ", 0) == 0) record.push_back(line);
        return ExitCode(status);
    }
};

TEST_P(WindowScript, RunsAsItDoesHeadless) {
    const ScriptCase& c = GetParam();
    std::vector<std::string> headless, window;
    std::string headlessOutput, windowOutput;
    EXPECT_EQ(Run(c, false, headless, headlessOutput), c.exitCode) << headlessOutput;
    ASSERT_EQ(Run(c, true, window, windowOutput), c.exitCode) << windowOutput;
    EXPECT_EQ(windowOutput.find("no window"), std::string::npos) << windowOutput;
    EXPECT_FALSE(window.empty()) << windowOutput;
    EXPECT_EQ(window, headless) << windowOutput;
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, WindowScript,
    ::testing::Values(ScriptCase{"FixtureMenu", "tests/fixtures/script-menu", "tests/fixtures/script-menu/menu.script", 0},
                      ScriptCase{"WaitPastItsBound", "tests/fixtures/script-menu", "tests/fixtures/script-menu/wait.script", 1},
                      ScriptCase{"ToTheFight", "content", "tests/e2e/to-fight.script", 0},
                      ScriptCase{"MainMenuQuit", "content", "tests/e2e/quit.script", 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The window's close button (a window manager's WM_DELETE_WINDOW) ends the game with 0, on the menus and in the
// middle of a script; Esc does not.
TEST(WindowClose, ClosingTheWindowEndsTheGame) {
    TempDir dir;
    dir.Write("long.script", "key Escape\nframes 1000000\n");
    const std::string source = std::string(VORN_CONTENT) + "/..";
    const struct {
        const char* name;
        std::string arguments;
        const char* said;
    } cases[] = {
        {"the menus", "", "x_window: asked Vorn to close"},
        {"a script", " --script " + (dir.path() / "long.script").string(), "script: the game quit at line 2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string game = std::string("timeout -k 10 60 ") + VORN_EXE + " --content " + VORN_CONTENT +
                                 " --data-dir " + (dir.path() / "data").string() + c.arguments;
        const std::string command = InXvfb() + " sh -c '" + game + " & game=$!; " + source +
                                    "/tests/e2e/x_window.py Vorn close; wait $game; echo \"game exit $?\"' 2>&1";
        int status = 0;
        const std::string output = Shell(command, status);
        EXPECT_NE(output.find("game exit 0"), std::string::npos) << output;
        EXPECT_NE(output.find(c.said), std::string::npos) << output;
    }
}

// On the menus in the window, Up from the first button wraps to Quit and the confirm key ends the game with 0.
TEST(WindowQuit, TheMainMenusQuitEndsTheGame) {
    TempDir dir;
    const std::string game = std::string("timeout -k 10 60 ") + VORN_EXE + " --content " + VORN_CONTENT + " --data-dir " +
                             (dir.path() / "data").string();
    const std::string command = InXvfb() + " sh -c '" + game + " & game=$!; " + VORN_CONTENT +
                                "/../tests/e2e/x_window.py Vorn keys w k; wait $game; echo \"game exit $?\"' 2>&1";
    int status = 0;
    const std::string output = Shell(command, status);
    EXPECT_NE(output.find("x_window: pressed w k"), std::string::npos) << output;
    EXPECT_NE(output.find("game exit 0"), std::string::npos) << output;
}

}  // namespace
}  // namespace vorn::testing
