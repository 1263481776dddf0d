// The animation drivers' "Animation Data" boxes in the match's picture, switched on by a character model's data.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "ShippedGame.h"
#include "TempDir.h"
#include "game/MatchView.h"
#include "platform/render/DrawSurface.h"

namespace vorn {
namespace {

namespace fs = std::filesystem;
using platform::Color;
using platform::OffscreenSurface;
using platform::Rect;
using testing::ShippedGame;
using testing::TempDir;

// A copy of the shipped content whose fighter models switch their driver's debugMode on.
void ContentWithDebugMode(const TempDir& dir) {
    const fs::path content = VORN_CONTENT;
    // The models folder is left out here because the loop below writes each of its files itself,
    // edited or not.
    for (const auto& entry : fs::directory_iterator(content))
        if (entry.path().filename() != "models")
            fs::copy(entry.path(), dir.path() / entry.path().filename(), fs::copy_options::recursive);
    for (const auto& entry : fs::directory_iterator(content / "models")) {
        const std::string name = entry.path().filename().string();
        std::ifstream in(entry.path(), std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        for (const char* driver : {"MecanimControl", "LegacyControl"}) {
            // The match is on exact text, spacing included: a section that already holds other
            // fields is not found, and that model's text goes out unchanged. Only the first match
            // per driver is edited.
            const std::string section = std::string("{\"type\": \"") + driver + "\"}";
            if (auto at = text.find(section); at != std::string::npos)
                text.replace(at, section.size(), std::string("{\"type\": \"") + driver + "\", \"debugMode\": true}");
        }
        dir.Write("models/" + name, text);
    }
}

// Draws the match from a chosen content root, then uses a lone drawing of the title as a mask to
// tell whether the picture contains it.
class AnimationOverlayPicture : public ShippedGame {
protected:
    // A frame of the quick match from `root`, two seconds in.
    void DrawMatchFrom(const fs::path& root, OffscreenSurface& surface) {
        // StartMatch cannot serve here, as it loads from the shipped content. The reset comes
        // first so that nothing of the previous case's match carries over into this root's.
        GameLoop::ResetEngine();
        platform::Resources::SetRoot(root);
        auto config = platform::Resources::Load<GlobalInfo>("config.json");
        ASSERT_TRUE(config);
        PrepareQuickMatch(*config, true, false);
        platform::Random::Engine().InitState(3);
        auto loop = std::make_unique<GameLoop>(config);
        // One frame runs before EnsureModels, which passes over a player who has no fighter yet.
        loop->Frame();
        EnsureModels();
        loop->Frames(120);
        DrawFrame(surface);
    }
    // How many of the title's own pixels, drawn alone as the box draws it, are lit in the same place of `surface`.
    static int TitlePixelsShown(const OffscreenSurface& surface, int& titlePixels) {
        // On a 1280 wide surface this spans x 940 to 1280 and y 48 to 74.
        const Rect title{static_cast<float>(surface.width()) - 340, 48, 340, 26};
        OffscreenSurface alone(surface.width(), surface.height());
        alone.Clear(Color::black);
        alone.DrawText("Animation Data", "", 18, title, platform::TextAnchor::UpperCenter, Color::white);
        int shown = 0;
        titlePixels = 0;
        for (int y = static_cast<int>(title.y); y < static_cast<int>(title.y + title.height); ++y) {
            for (int x = static_cast<int>(title.x); x < surface.width(); ++x) {
                // White on black gives equal channels, so red alone tells how fully a pixel is
                // covered; faint glyph edges, which would blend with the scene, are left out.
                if (alone.PixelAt(x, y).r < 0.9f) continue;
                ++titlePixels;
                const Color c = surface.PixelAt(x, y);
                // All three channels must be high, so a bright yellow such as 1.0, 0.8, 0.1 does
                // not count as title.
                shown += c.r > 0.9f && c.g > 0.9f && c.b > 0.9f;
            }
        }
        return shown;
    }
};

TEST_F(AnimationOverlayPicture, TheTitleShowsOnlyWhenTheModelSwitchesDebugModeOn) {
    TempDir dir;
    ContentWithDebugMode(dir);
    struct Case {
        fs::path root;
        bool drawn;
    };
    const Case cases[] = {{dir.path(), true}, {VORN_CONTENT, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.root.string());
        OffscreenSurface surface(1280, 720);
        DrawMatchFrom(c.root, surface);
        int titlePixels = 0;
        const int shown = TitlePixelsShown(surface, titlePixels);
        // Without enough mask pixels the comparisons would prove nothing: 0 shown of 0 would pass
        // as drawn.
        ASSERT_GT(titlePixels, 40);
        if (c.drawn) {
            EXPECT_EQ(shown, titlePixels);
        } else {
            // Bright scenery may light some of the mask by chance, so fewer than half is accepted:
            // of 100 title pixels, up to 49.
            EXPECT_LT(shown, titlePixels / 2);
        }
    }
}

}  // namespace
}  // namespace vorn
