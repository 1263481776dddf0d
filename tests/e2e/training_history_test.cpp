// The training room's input history on the shipped content: after player 1 presses Button1 and then Button2 in a
// scripted run, the picture shows their icons in two rows on the left edge, headless and in the window.
#include <gtest/gtest.h>

#include <string>

#include "Pixels.h"
#include "TempDir.h"
#include "VornProcess.h"
#include "platform/render/Texture2D.h"

namespace vorn::testing {
namespace {

using platform::Color;

// The faces of the Button1 and Button2 icons (tools/UiPictures.cpp).
const Color kButton1{0.8f, 0.2f, 0.2f, 1}, kButton2{0.2f, 0.6f, 0.2f, 1};

// Pixels of the colour in the strip along the left edge, between the rows y0 and y1 (y down).
int PixelsNearLeftEdge(const platform::Texture2D& picture, const Color& color, int y0, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = 0; x < 120; ++x) n += Near(picture.PixelAt(x, y), color, 0.03f);
    return n;
}

TEST(TrainingHistory, AScriptedPressShowsItsIconOnTheLeftEdge) {
    for (const bool window : {false, true}) {
        SCOPED_TRACE(window ? "window" : "headless");
        TempDir dir;
        const std::string command = "cd " + dir.path().string() + " && " + (window ? InXvfb() + " " : "") +
                                    VORN_EXE + (window ? "" : " --headless") + " --content " VORN_CONTENT +
                                    " --data-dir " + (dir.path() / "data").string() +
                                    " --script " VORN_CONTENT "/../tests/e2e/training-history.script 2>&1";
        int status = 0;
        const std::string output = Shell(command, status);
        ASSERT_EQ(ExitCode(status), 0) << output;
        std::string error;
        auto picture = platform::Texture2D::Load(dir.path() / "history.png", error);
        ASSERT_TRUE(picture) << error << "\n" << output;
        // Row 0 hangs at 0.8 of the canvas height from the bottom (y 144 of 720), row 1 one of 11 steps of 0.75
        // lower (y 193); each icon is centred on its row.
        EXPECT_GT(PixelsNearLeftEdge(*picture, kButton1, 110, 170), 20);
        EXPECT_GT(PixelsNearLeftEdge(*picture, kButton2, 170, 230), 20);
        EXPECT_EQ(PixelsNearLeftEdge(*picture, kButton2, 110, 165), 0);
    }
}

}  // namespace
}  // namespace vorn::testing
