// The side view drawn off screen, and the window game run as a player would start it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "HarbourView.h"
#include "Pixels.h"
#include "ShippedGame.h"
#include "TempDir.h"
#include "VornProcess.h"
#include "core/CameraFade.h"
#include "fighter/ControlsScript/ControlsScript.h"
#include "game/MatchView.h"
#include "hud/DefaultBattleGUI/DefaultBattleGUI.h"
#include "platform/audio/HeadlessAudio.h"
#include "platform/render/DrawSurface.h"
#include "platform/render/Texture2D.h"
#include "support/ManagerState.h"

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

TEST_F(Drawing, TheHeadIsDrawnWhereTheHeadLookBendsItAndTheBonesStayPut) {
    auto loop = StartMatch(5);
    loop->Frames(120);
    auto fighter = Vorn::GetControlsScript(1);
    auto* look = HeadLookOf(1);
    ASSERT_TRUE(fighter && fighter->character && look);
    auto* head = fighter->character->transform().Find("Hips/Spine/Chest/Neck/Head");
    auto* spine = fighter->character->transform().Find("Hips/Spine");
    ASSERT_TRUE(head && spine);
    const auto view = ViewProjection::OfMainCamera(1280, 720);
    platform::OffscreenSurface before(1280, 720), after(1280, 720);
    DrawFrame(before);
    const auto from = view.Project(look->DrawnPosition(*head));

    // The whole spine bends toward a point high behind the fighter, as far as a chain may.
    auto segment = New<BendingSegment>();
    segment->firstTransform = spine;
    segment->lastTransform = head;
    segment->bendingMultiplier = 1;
    segment->maxAngleDifference = 180;
    segment->maxBendingAngle = 90;
    segment->responsiveness = 1000;
    look->segments = {segment};
    look->Initialize();
    look->target = head->position() + platform::Vector3{-3.0f * static_cast<float>(-fighter->mirror), 3, 0};
    const platform::Vector3 bone = head->position();
    for (int i = 0; i < 10; ++i) look->Bend(1.0f / 60);
    EXPECT_EQ(head->position(), bone) << "the bend is drawn only";
    DrawFrame(after);
    const auto to = view.Project(look->DrawnPosition(*head));
    ASSERT_TRUE(from && to);
    const float dx = to->x - from->x, dy = to->y - from->y, apart = std::hypot(dx, dy);
    ASSERT_GT(apart, 4.0f) << "the bend moves the head too little to be seen";

    // Just inside the bent head's disc on the far side of the move: outside the disc drawn before.
    const float reach = 0.15f * view.PixelsPerUnit(bone) - 3;
    const int x = static_cast<int>(to->x + dx / apart * reach), y = static_cast<int>(to->y + dy / apart * reach);
    const Color own = FighterColor(1);
    EXPECT_TRUE(Near(after.PixelAt(x, y), own)) << "the head where the pose puts it, at " << x << "," << y;
    EXPECT_FALSE(Near(before.PixelAt(x, y), own)) << "and not there before the bend";
}

TEST_F(Drawing, ALifeBarAtHalfIsHalfLongInTheFrameAndNoOtherBarIsDrawn) {
    auto loop = StartMatch(5);
    loop->Frames(120);
    auto fighter = Vorn::GetControlsScript(1);
    auto hud = Vorn::battleGUI();
    ASSERT_TRUE(fighter && fighter->myInfo && hud);
    fighter->myInfo->currentLifePoints = static_cast<float>(fighter->myInfo->lifePoints) / 2;
    for (int i = 0; i < 240; ++i) hud->DoFixedUpdate();  // the shown life eases down to the real one
    platform::OffscreenSurface surface(1280, 720);
    DrawFrame(surface);
    // Player 1's life bar of the shipped HUD: 480 pixels from x 94, rows 48 to 71. Nothing of that yellow is drawn
    // anywhere else in the bars' rows.
    const Color lifeYellow{1.0f, 0.8f, 0.1f, 1};
    int left = 0, elsewhere = 0;
    for (int x = 0; x < 1280; ++x) {
        const bool yellow = Near(surface.PixelAt(x, 60), lifeYellow);
        (x >= 94 && x < 94 + 480 ? left : elsewhere) += yellow;
    }
    EXPECT_NEAR(left, 240, 1);
    EXPECT_NEAR(elsewhere, 480, 1) << "player 2's full bar only";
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
        m.delayed = ManagerState::synchronizedDelayedActions().size() + ManagerState::localDelayedActions().size();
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

// A picture the headless game saves of the quick match, 300 steps in: the stage is drawn as its selection picture
// shows it.
TEST(HeadlessShots, AFightPictureShowsTheHarbourAsTheStageSelectionPictureDoes) {
    testing::TempDir dir;
    int status = 0;
    const std::string output =
        Shell(std::string(VORN_EXE) + " --headless --seed 1 --max-steps 300 --shots " + (dir.path() / "shots").string() +
                  " --every 300 --content " VORN_CONTENT " --data-dir " + (dir.path() / "data").string() + " 2>&1",
              status);
    std::string error;
    auto picture = platform::Texture2D::Load(dir.path() / "shots" / "frame-000300.png", error);
    ASSERT_TRUE(picture) << error << "\n" << output;
    testing::ExpectHarbour([&](int x, int y) { return picture->PixelAt(x, y); }, true);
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

TEST_F(WindowGame, AWindowUnderXvfbShowsEachFighterInItsColourAndTheHudInItsPlaces) {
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

    // The battle HUD over the scene, where content/ui/battle-hud.ui.json places it at 1280 × 720 (pixels from the
    // top-left corner): both life bars still full (player 2's read at its inner end, clear of the store's button in
    // the top-right corner), the first round's markers not finished, and the timer's digits over its dark backing.
    auto at = [&](int x, int y) { return picture->PixelAt(x, y); };
    const Color lifeYellow{1.0f, 0.8f, 0.1f, 1}, notFinished{0.45f, 0.45f, 0.5f, 1};
    EXPECT_TRUE(Near(at(96, 60), lifeYellow)) << "player 1's life bar, 480 x 24 from (94, 48)";
    EXPECT_TRUE(Near(at(1280 - 574 + 6, 60), lifeYellow)) << "player 2's, mirrored: 480 x 24 from (706, 48)";
    for (int x : {550 + 12, 520 + 12, 1280 - 550 - 12, 1280 - 520 - 12})
        EXPECT_TRUE(Near(at(x, 96 + 12), notFinished)) << "the marker centred at x " << x;
    const Color scene = at(640, 100);  // below the timer, between the marker rows
    const Color backing{scene.r * 0.45f, scene.g * 0.45f, scene.b * 0.45f, 1};  // black at alpha 0.55
    EXPECT_TRUE(Near(at(588, 15), backing)) << "the timer's backing, 110 x 64 from (585, 12)";
    int digits = 0;
    for (int y = 12; y < 76; ++y)
        for (int x = 585; x < 695; ++x) digits += Near(at(x, y), Color::white);
    EXPECT_GT(digits, 100) << "the timer's white digits";
    testing::ExpectHarbour(at, false);
}

}  // namespace
}  // namespace vorn
