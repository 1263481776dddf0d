// The side view drawn off screen, and the window game run as a player would start it.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "ShippedGame.h"
#include "TempDir.h"
#include "core/MatchView.h"
#include "platform/render/DrawSurface.h"
#include "platform/render/Texture2D.h"

namespace vorn {
namespace {

using platform::Color;
using testing::ShippedGame;

bool Near(const Color& a, const Color& b, float tolerance = 0.06f) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// A pixel of the colour within `reach` pixels of (x, y).
template <class PixelAt>
bool ColourAround(const PixelAt& pixelAt, float x, float y, const Color& color, int reach = 8) {
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx)
            if (Near(pixelAt(static_cast<int>(x) + dx, static_cast<int>(y) + dy), color)) return true;
    return false;
}

class Drawing : public ShippedGame {};

TEST_F(Drawing, EachFighterIsDrawnInItsColourWhereTheCameraShowsIt) {
    auto loop = StartMatch(5);
    loop->Frames(120);
    platform::OffscreenSurface surface(1280, 720);
    DrawFrame(surface);
    const auto view = ViewProjection::OfMainCamera(1280, 720);
    for (int player : {1, 2}) {
        const auto at = FighterScreenPosition(player, view);
        ASSERT_TRUE(at) << "player " << player << " is not in view";
        EXPECT_TRUE(ColourAround([&](int x, int y) { return surface.PixelAt(x, y); }, at->x, at->y,
                                 FighterColor(player)))
            << "player " << player << " at " << at->x << "," << at->y;
    }
    EXPECT_FALSE(Near(FighterColor(1), FighterColor(2), 0.1f)) << "the two fighters share a colour";
}

TEST_F(Drawing, ALifeBarAtHalfIsHalfLong) {
    auto loop = StartMatch(5);
    auto fighter = Vorn::GetControlsScript(1);
    ASSERT_TRUE(fighter && fighter->myInfo);
    fighter->myInfo->currentLifePoints = static_cast<float>(fighter->myInfo->lifePoints) / 2;
    platform::OffscreenSurface surface(1280, 720);
    surface.Clear(Color::black);
    DrawBars(surface);
    const auto frame = BarLayout::LifeFrame(1, 1280);
    const Color lit = surface.PixelAt(static_cast<int>(frame.x) + 2, static_cast<int>(frame.y + frame.height / 2));
    int length = 0;
    for (int x = static_cast<int>(frame.x); x < static_cast<int>(frame.xMax()); ++x)
        if (Near(surface.PixelAt(x, static_cast<int>(frame.y + frame.height / 2)), lit, 0.01f)) ++length;
    EXPECT_NEAR(length, frame.width / 2, 1.5f);
}

// Steady CPU-against-CPU frames allocate nothing; frames that spawn, change stance or round are told apart.
TEST_F(Drawing, SteadyMatchFramesAllocateNothing) {
    auto loop = StartMatch(9);
    loop->Frames(600);
    int steady = 0, apart = 0;
    for (int i = 0; i < 1000; ++i) {
        const auto& config = Vorn::config();
        const int round = config->currentRound;
        std::size_t projectiles = 0;
        for (int player : {1, 2})
            if (auto f = Vorn::GetControlsScript(player)) projectiles += f->projectiles.size();
        int allocations;
        {
            testing::AllocationWindow window;
            loop->Frame();
            allocations = window.Count();
        }
        std::size_t after = 0;
        for (int player : {1, 2})
            if (auto f = Vorn::GetControlsScript(player)) after += f->projectiles.size();
        if (config->currentRound != round || after != projectiles) {
            if (allocations) ++apart;
            continue;
        }
        if (allocations) ++steady;
    }
    std::printf("frames that spawned or changed the round and allocated: %d\n", apart);
    EXPECT_EQ(steady, 0) << "steady frames that allocated";
}

std::string Shell(const std::string& command, int& status) {
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        status = -1;
        return output;
    }
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
    status = pclose(pipe);
    return output;
}

class WindowGame : public ::testing::Test {
protected:
    testing::TempDir dir;
    std::string Command(const std::string& prefix, int frames, const std::filesystem::path& shot) const {
        return prefix + " " + VORN_EXE + " --cpu1 --frames " + std::to_string(frames) + " --content " + VORN_CONTENT +
               " --data-dir " + (dir.path() / "data").string() + " --screenshot " + shot.string() + " 2>&1";
    }
};

TEST_F(WindowGame, RunsUnderTheDummyVideoDriver) {
    int status = 0;
    const auto shot = dir.path() / "dummy.png";
    const std::string output = Shell(Command("SDL_VIDEODRIVER=dummy", 30, shot), status);
    EXPECT_EQ(status, 0) << output;
    EXPECT_EQ(output.find("no window"), std::string::npos) << output;
    EXPECT_TRUE(std::filesystem::exists(shot)) << output;
}

TEST_F(WindowGame, AWindowUnderXvfbShowsEachFighterInItsColour) {
    int status = 0;
    const auto shot = dir.path() / "window.png";
    const std::string output =
        Shell(Command("ASAN_OPTIONS=detect_leaks=0 SDL_VIDEODRIVER=x11 xvfb-run -a -s '-screen 0 1280x720x24'", 300, shot), status);
    ASSERT_EQ(status, 0) << output;
    ASSERT_EQ(output.find("no window"), std::string::npos) << output;
    std::string error;
    auto picture = platform::Texture2D::Load(shot, error);
    ASSERT_TRUE(picture) << error;
    EXPECT_EQ(picture->width(), 1280);
    EXPECT_EQ(picture->height(), 720);
    int fighters = 0;
    for (std::size_t at = output.find("fighter "); at != std::string::npos; at = output.find("fighter ", at + 1)) {
        int player = 0;
        float x = 0, y = 0;
        Color color;
        if (std::sscanf(output.c_str() + at, "fighter %d at %f,%f colour %f,%f,%f", &player, &x, &y, &color.r,
                        &color.g, &color.b) != 6)
            continue;
        ++fighters;
        EXPECT_TRUE(ColourAround([&](int px, int py) { return picture->PixelAt(px, py); }, x, y, color))
            << "player " << player << " at " << x << "," << y;
    }
    if (fighters == 0) GTEST_SKIP() << "the fighters have no model in this build: " << output;
    EXPECT_EQ(fighters, 2);
}

}  // namespace
}  // namespace vorn
