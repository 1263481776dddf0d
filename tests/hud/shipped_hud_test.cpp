// The shipped HUD template, loaded from content/ and drawn off screen while the manager's events play a round.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Harness.h"
#include "data/CharacterInfo.h"
#include "data/MoveInfo.h"
#include "fighter/ControlsScript/ControlsScript.h"
#include "hud/DefaultBattleGUI/DefaultBattleGUI.h"
#include "platform/object/Template.h"
#include "platform/object/World.h"
#include "platform/render/DrawSurface.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiDraw.h"
#include "support/ManagerState.h"

namespace vorn::testing {
namespace {

using platform::Color;
using platform::Handle;
using platform::World;

// Each channel may differ by less than 0.06, about 15 of 255 levels; alpha is not compared.
bool Near(const Color& a, const Color& b) {
    return std::abs(a.r - b.r) < 0.06f && std::abs(a.g - b.g) < 0.06f && std::abs(a.b - b.b) < 0.06f;
}

// Sets up both characters and their controls, puts the template under the manager's canvas, then
// shows it and begins the game. Tests start with a live HUD, but nothing is on the surface until
// they call Draw.
class ShippedHud : public ::testing::Test {
protected:
    void SetUp() override {
        h.Start();
        platform::Resources::SetRoot(VORN_CONTENT);
        platform::LoadReport report;
        auto hud = platform::Resources::LoadResource<Template>("ui/battle-hud.ui.json", report);
        ASSERT_TRUE(hud);
        // A template that loads with issues fails as well, and the first issue is printed.
        ASSERT_TRUE(report.Issues().empty()) << report.Issues()[0].Text();
        config = ManagerState::config();
        for (int p = 1; p <= 2; ++p) {
            auto c = platform::Resources::Load<CharacterInfo>(p == 1 ? "characters/kira.json" : "characters/doran.json");
            ASSERT_TRUE(c);
            c->currentLifePoints = static_cast<float>(c->lifePoints);
            (p == 1 ? config->player1Character : config->player2Character) = c;
            auto controls = World::CreateGameObject("Player" + std::to_string(p))->AddComponent<ControlsScript>();
            controls->myInfo = c;
            (p == 1 ? ManagerState::p1ControlsScript() : ManagerState::p2ControlsScript()) = controls;
        }
        config->roundOptions->timer = std::numeric_limits<float>::infinity();
        auto object = platform::Instantiate(*hud.asset, Handle<platform::GameObject>(&Vorn::canvas()->gameObject()));
        display = object->GetComponent<DefaultBattleGUI>();
        ASSERT_TRUE(display);
        display->OnShow();
        Vorn::FireGameBegins();
        // The canvas group's alpha scales the whole HUD; at 0 nothing would be painted.
        ManagerState::canvasGroup()->alpha = 1;
    }
    void Draw() {
        surface.Clear(Color::black);
        platform::UiDraw::Draw(surface, ManagerState::canvasGroup()->gameObject());
    }
    // Counts pixels that differ from the black of Draw, with x1 and y1 excluded. Paint that is
    // itself nearly black is not counted.
    int PaintedIn(int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += !Near(surface.PixelAt(x, y), Color::black);
        return n;
    }

    // Declared first and so destroyed last, after the handles and the surface below.
    Harness h;
    Ref<GlobalInfo> config;
    Handle<DefaultBattleGUI> display;
    // The pixel positions in the tests hold for this size only.
    platform::OffscreenSurface surface{1280, 720};
};

TEST(ShippedAnnouncer, EveryClipIsAWaveOfAtMost64KiB) {
    // Counted so that a folder without clips fails instead of passing with nothing checked.
    int clips = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(VORN_CONTENT) / "sounds" / "announcer")) {
        if (entry.path().extension() != ".wav") continue;
        ++clips;
        EXPECT_LE(entry.file_size(), 64u * 1024) << entry.path().filename();
        std::ifstream in(entry.path(), std::ios::binary);
        char header[12] = {};
        in.read(header, sizeof header);
        // A wave file has "RIFF" in bytes 0 to 3 and "WAVE" in bytes 8 to 11; the four between
        // hold a size and are skipped. The zeroed buffer makes a shorter file compare unequal.
        EXPECT_EQ(std::string(header, 4) + std::string(header + 8, 4), "RIFFWAVE") << entry.path().filename();
    }
    EXPECT_GT(clips, 0);
}

TEST_F(ShippedHud, EveryElementIsBoundAndTheMarkersShowTheNotFinishedSprite) {
    for (const auto& gui : {display->player1GUI, display->player2GUI}) {
        EXPECT_TRUE(gui->name && gui->portrait && gui->lifeBar && gui->gaugeMeter && gui->alert->text);
        ASSERT_EQ(gui->wonRoundsImages.size(), 2u);
        // Only the presence of a sprite is checked here; its colour is read from the drawn marker
        // in the next test.
        for (const auto& marker : gui->wonRoundsImages) ASSERT_TRUE(marker && marker->sprite);
    }
    EXPECT_TRUE(display->timer && display->info && display->mainAlert->text && display->pauseScreen);
    ASSERT_TRUE(display->announcer);
    // Asserted, not expected, because the lines below index into the list.
    ASSERT_EQ(display->announcer->combos.size(), 3u);
    EXPECT_EQ(display->announcer->combos[0]->hits, 10);
    EXPECT_TRUE(display->announcer->round1 && display->announcer->combos[2]->audio);
}

TEST_F(ShippedHud, BarsMarkersTimerAndNamesDrawWhereTheTemplatePutsThem) {
    const Color yellow{1.0f, 0.8f, 0.1f, 1};
    // Player 1's life bar: 480 × 24 pixels from (94, 48); player 2's mirrored from the right edge.
    config->player1Character->currentLifePoints = 500;
    // The shown life eases, so enough steps are run for the bar to come to rest at half, 240 of
    // its 480 pixels.
    for (int i = 0; i < 120; ++i) display->DoFixedUpdate();
    Draw();
    int p1Yellow = 0, p2Yellow = 0;
    // Row 60 is the middle of the bars, which span 48 to 72. Splitting the row at 640 keeps the
    // two bars apart, and the tolerance of 1 below allows for a partly covered edge pixel.
    for (int x = 0; x < 640; ++x) p1Yellow += Near(surface.PixelAt(x, 60), yellow);
    for (int x = 640; x < 1280; ++x) p2Yellow += Near(surface.PixelAt(x, 60), yellow);
    EXPECT_NEAR(p1Yellow, 240, 1);
    EXPECT_NEAR(p2Yellow, 480, 1);
    EXPECT_TRUE(Near(surface.PixelAt(100, 60), yellow));          // P1 fills from its left end
    EXPECT_TRUE(Near(surface.PixelAt(1280 - 100, 60), yellow));   // P2 from its right end

    // Lower bounds only, so the exact shapes of the glyphs don't matter.
    EXPECT_GT(PaintedIn(585, 12, 695, 76), 100);  // the timer's "∞" over its backing
    EXPECT_GT(PaintedIn(94, 18, 394, 46), 50);     // "Kira"
    EXPECT_GT(PaintedIn(886, 18, 1186, 46), 50);   // "Doran", right-aligned

    // P1's first marker at (550, 96): not finished, then won after the first round.
    auto markerColour = [&] { return surface.PixelAt(550 + 12, 96 + 12); };
    EXPECT_TRUE(Near(markerColour(), Color{0.45f, 0.45f, 0.5f, 1}));
    // The count is raised before the event, and the marker's pixel changes only with the Draw
    // after it.
    ++ManagerState::p1ControlsScript()->roundsWon;
    Vorn::FireRoundEnds(config->player1Character, config->player2Character);
    Draw();
    EXPECT_TRUE(Near(markerColour(), Color{1.0f, 0.78f, 0.1f, 1}));

    // Drawing the same state twice must give identical pixels, so drawing itself may not advance
    // anything.
    auto first = surface.Capture();
    Draw();
    EXPECT_EQ(surface.Capture()->pixels(), first->pixels());

    ManagerState::canvasGroup()->alpha = 0;
    Draw();
    EXPECT_EQ(PaintedIn(0, 0, 1280, 720), 0);
}

}  // namespace
}  // namespace vorn::testing
