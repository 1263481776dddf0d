#pragma once
// The harbour as a fight picture (1280×720) shows it, checked against the stage screens' picture of it
// (content/ui/stages/harbour.png, 320×180): across a row of the fight's upper sky, lower sky, sea and pier most
// pixels have the colour the selection picture has there, whichever way the fight camera has moved or zoomed; and as
// a match begins the crane stands in the sky and the crates on the pier, in their colours.
#include <gtest/gtest.h>

#include <string>

#include "Pixels.h"
#include "platform/math/Color.h"
#include "platform/render/Texture2D.h"

namespace vorn::testing {

// The share of a row's pixels, one in four, of the colour.
template <class PixelAt>
float RowShare(const PixelAt& pixelAt, int y, const platform::Color& color, int width = 1280) {
    int match = 0, all = 0;
    for (int x = 0; x < width; x += 4, ++all) match += Near(pixelAt(x, y), color, 0.03f);
    return static_cast<float>(match) / static_cast<float>(all);
}

// Pixels of the colour between two rows, one in four.
template <class PixelAt>
int CountBetween(const PixelAt& pixelAt, int top, int bottom, const platform::Color& color, int width = 1280) {
    int match = 0;
    for (int y = top; y < bottom; y += 2)
        for (int x = 0; x < width; x += 2) match += Near(pixelAt(x, y), color, 0.03f);
    return match;
}

// `early`: the picture is from the first seconds of a match, when the camera still frames the middle of the pier.
template <class PixelAt>
void ExpectHarbour(const PixelAt& fight, bool early) {
    std::string error;
    const auto selection = platform::Texture2D::Load(std::string(VORN_CONTENT) + "/ui/stages/harbour.png", error);
    ASSERT_TRUE(selection) << error;
    auto shown = [&](int x, int y) { return selection->PixelAt(x, y); };
    // Rows of the fight picture between the HUD's markers and the crane's jib, across the sky's lower band clear of
    // the fighters' heads, through the fighters' chests, and below their feet; and where the selection picture has
    // each part at its left edge.
    struct Part {
        const char* name;
        int fightRow;
        int selectionRow;
    };
    for (const Part& part : {Part{"upper sky", 110, 30}, Part{"lower sky", 200, 85}, Part{"sea", 350, 130},
                             Part{"pier", 600, 165}}) {
        const platform::Color want = shown(4, part.selectionRow);
        EXPECT_GT(RowShare(fight, part.fightRow, want), 0.75f)
            << part.name << " at row " << part.fightRow << ": " << want.r << "," << want.g << "," << want.b;
    }
    if (!early) return;
    // Below the HUD: the crane's mast in the sky, the crates at the pier's far edge against the sea.
    EXPECT_GT(CountBetween(fight, 130, 290, shown(32, 90)), 100) << "the crane";
    EXPECT_GT(CountBetween(fight, 290, 460, shown(76, 145)), 100) << "the crates";
}

}  // namespace vorn::testing
