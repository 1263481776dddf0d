// The side view drawn off screen, and the window game run as a player would start it.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "ShippedGame.h"
#include "Pixels.h"
#include "TempDir.h"
#include "VornProcess.h"
#include "core/MatchView.h"
#include "core/VornState.h"
#include "fighter/CameraFade.h"
#include "hud/DefaultBattleGUI.h"
#include "platform/audio/HeadlessAudio.h"
#include "platform/render/DrawSurface.h"
#include "platform/render/Texture2D.h"

namespace vorn {
namespace {

using platform::Color;
using testing::ColourAround;
using testing::InXvfb;
using testing::Near;
using testing::Shell;
using testing::ShippedGame;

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

// What a frame may change that is allowed to allocate: a spawned object, a new move or state, a hit (life or
// gauge), a sound, a delayed action run or queued, a fade begun, the round. What was spawned starts on the frame after, so a frame is steady only when neither it
// nor the frame before changed any of it.
struct FightMarks {
    int round = 0;
    std::vector<const void*> moves;
    std::vector<int> states;
    std::vector<float> life;
    std::vector<std::size_t> projectiles;
    std::size_t sounds = 0;
    std::size_t delayed = 0;
    float fadeTarget = -1;  // no fade overlay yet
    bool operator==(const FightMarks&) const = default;

    static FightMarks Now() {
        FightMarks m;
        m.round = Vorn::config()->currentRound;
        for (int player : {1, 2}) {
            auto f = Vorn::GetControlsScript(player);
            if (!f) continue;
            m.moves.push_back(f->currentMove.get());
            m.states.push_back(static_cast<int>(f->currentState) * 8 + static_cast<int>(f->currentSubState));
            m.life.push_back(f->myInfo ? f->myInfo->currentLifePoints + f->myInfo->currentGaugePoints * 1e4f : 0);
            m.projectiles.push_back(f->projectiles.size());
        }
        if (auto recorder = platform::Audio::Recorder()) m.sounds = recorder->Played().size();
        m.delayed = Vorn::state().synchronizedDelayedActions.size() + Vorn::state().localDelayedActions.size();
        if (const auto* fade = CameraFade::Existing()) m.fadeTarget = fade->m_TargetScreenOverlayColor.a;
        return m;
    }
};

TEST_F(Drawing, SteadyMatchFramesAllocateNothing) {
    auto loop = StartMatch(9);
    loop->Frames(600);
    ASSERT_TRUE(dynamic_cast<DefaultBattleGUI*>(Vorn::battleGUI().Get()))
        << "the frames are to be measured with the shipped HUD stepping";
    int steady = 0, eventful = 0, eventfulAllocating = 0, steadyAllocating = 0;
    bool lastChanged = true;
    for (int i = 0; i < 1000; ++i) {
        const FightMarks before = FightMarks::Now();
        int allocations;
        {
            testing::AllocationWindow window;
            loop->Frame();
            allocations = window.Count();
        }
        const bool changed = !(FightMarks::Now() == before);
        if (!changed && !lastChanged) {
            ++steady;
            if (allocations) ++steadyAllocating;
        } else {
            ++eventful;
            if (allocations) ++eventfulAllocating;
        }
        lastChanged = changed;
    }
    std::printf("steady frames: %d; frames with or after a spawn, move, state, hit, sound, fade or round change: %d, of "
                "which %d allocated\n",
                steady, eventful, eventfulAllocating);
    EXPECT_GT(steady, 0);
    EXPECT_EQ(steadyAllocating, 0) << "steady frames that allocated";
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
        Shell(Command(InXvfb(), 300, shot), status);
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
