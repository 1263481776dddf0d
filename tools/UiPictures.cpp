/*
 * Draws small pictures from circles, rectangles, lines and text on offscreen surfaces and saves
 * them as PNG files. The table in WriteUiPictures pairs a path and a pixel size with a lambda that
 * hands fixed colours to one of the drawing helpers, and Save runs each lambda on a fresh surface,
 * so no picture depends on another. The helpers use fixed pixel positions with y growing downward,
 * so a table size has to match its helper: 24 by 24 for Marker and Icon, 64 * k square for
 * Portrait, 320 by 180 for HarbourScreenshot.
 */
#include "tools/UiPictures.h"

#include <functional>

#include "platform/render/DrawSurface.h"

namespace vorn::tools {

using platform::Color;
using platform::OffscreenSurface;
using platform::Rect;
using platform::Vector2;

namespace {

// Alpha 0 keeps the corners around the round markers and icons transparent.
const Color kClear{0, 0, 0, 0};

bool Save(const std::filesystem::path& file, int w, int h, const std::function<void(OffscreenSurface&)>& draw,
          std::string& error) {
    OffscreenSurface surface(w, h);
    surface.Clear(kClear);
    draw(surface);
    // Table names carry subfolders such as portraits/, so the folder is made for each file; one
    // that already exists is no error.
    std::filesystem::create_directories(file.parent_path());
    return surface.SavePng(file, error);
}

void Marker(OffscreenSurface& s, const Color& fill) {
    // The dark disc goes first: the smaller fill leaves 2.5 pixels of it showing as a rim.
    s.FillCircle({12, 12}, 11, Color{0.1f, 0.1f, 0.12f, 1});
    s.FillCircle({12, 12}, 8.5f, fill);
}

// A head and shoulders in the fighter's colour, drawn on a 64-pixel grid scaled by k.
void Portrait(OffscreenSurface& s, const Color& colour, const Color& hair, float k = 1) {
    s.FillRect(Rect{0, 0, 64 * k, 64 * k}, Color{0.16f, 0.18f, 0.24f, 1});
    // The centre lies below the picture's bottom edge, so only the top of the disc shows, as
    // shoulders: at k = 1 it starts at y = 70 - 26 = 44, just under the head, which ends at 43.
    s.FillCircle({32 * k, 70 * k}, 26 * k, colour);
    s.FillCircle({32 * k, 28 * k}, 15 * k, Color{0.93f, 0.78f, 0.64f, 1});
    s.FillRect(Rect{17 * k, 12 * k, 30 * k, 9 * k}, hair);
}

// The harbour at dusk as the stage screens show it: sky, sea, the quay and two bollards.
void HarbourScreenshot(OffscreenSurface& s) {
    s.FillRect(Rect{0, 0, 320, 110}, Color{0.98f, 0.6f, 0.35f, 1});
    s.FillRect(Rect{0, 60, 320, 50}, Color{0.85f, 0.45f, 0.4f, 1});
    // Drawn before the sea, which starts at y = 110 and hides the sun's lowest 4 pixels (96 + 18 =
    // 114).
    s.FillCircle({240, 96}, 18, Color{1.0f, 0.85f, 0.45f, 1});
    s.FillRect(Rect{0, 110, 320, 40}, Color{0.12f, 0.3f, 0.45f, 1});
    s.FillRect(Rect{0, 150, 320, 30}, Color{0.35f, 0.33f, 0.3f, 1});
    for (float x : {70.0f, 250.0f}) s.FillRect(Rect{x, 138, 14, 14}, Color{0.15f, 0.15f, 0.15f, 1});
    s.FillRect(Rect{30, 70, 6, 40}, Color{0.2f, 0.2f, 0.22f, 1});
    s.FillRect(Rect{36, 70, 40, 4}, Color{0.2f, 0.2f, 0.22f, 1});
}

// A round button face with an arrow (direction in pixels) or a label.
void Icon(OffscreenSurface& s, const Color& face, Vector2 arrow, const char* label) {
    s.FillCircle({12, 12}, 11.5f, Color{0.05f, 0.05f, 0.05f, 1});
    s.FillCircle({12, 12}, 10, face);
    // A label wins over the arrow, which is then ignored.
    if (label) {
        s.DrawText(label, "", 14, Rect{0, 0, 24, 24}, platform::TextAnchor::MiddleCenter, Color::white);
        return;
    }
    const Vector2 centre{12, 12};
    const Vector2 tip = centre + arrow * 6.0f, tail = centre - arrow * 6.0f;
    // The arrow turned a quarter, to spread the head's two strokes. With a unit arrow {1, 0} the
    // shaft runs from (6, 12) to (18, 12) and the strokes end at (14, 16) and (14, 8).
    const Vector2 side{-arrow.y, arrow.x};
    s.DrawLine(tail, tip, 2.5f, Color::white);
    s.DrawLine(tip, tip - arrow * 4.0f + side * 4.0f, 2.5f, Color::white);
    s.DrawLine(tip, tip - arrow * 4.0f - side * 4.0f, 2.5f, Color::white);
}

}  // namespace

bool WriteUiPictures(const std::filesystem::path& outDir, std::string& error) {
    const auto ui = outDir / "ui";
    struct Picture {
        std::string file;
        int w, h;
        std::function<void(OffscreenSurface&)> draw;
    } pictures[] = {
        {"marker-not-finished.png", 24, 24, [](auto& s) { Marker(s, Color{0.45f, 0.45f, 0.5f, 1}); }},
        {"marker-won.png", 24, 24, [](auto& s) { Marker(s, Color{1.0f, 0.78f, 0.1f, 1}); }},
        {"marker-lost.png", 24, 24, [](auto& s) { Marker(s, Color{0.6f, 0.1f, 0.1f, 1}); }},
        {"portraits/kira.png", 64, 64,
         [](auto& s) { Portrait(s, Color{0.85f, 0.25f, 0.2f, 1}, Color{0.15f, 0.1f, 0.08f, 1}); }},
        {"portraits/doran.png", 64, 64,
         [](auto& s) { Portrait(s, Color{0.2f, 0.45f, 0.85f, 1}, Color{0.55f, 0.55f, 0.55f, 1}); }},
        {"portraits/kira-big.png", 256, 256,
         [](auto& s) { Portrait(s, Color{0.85f, 0.25f, 0.2f, 1}, Color{0.15f, 0.1f, 0.08f, 1}, 4); }},
        {"portraits/doran-big.png", 256, 256,
         [](auto& s) { Portrait(s, Color{0.2f, 0.45f, 0.85f, 1}, Color{0.55f, 0.55f, 0.55f, 1}, 4); }},
        {"stages/harbour.png", 320, 180, [](auto& s) { HarbourScreenshot(s); }},
        {"icons/forward.png", 24, 24, [](auto& s) { Icon(s, Color{0.3f, 0.3f, 0.35f, 1}, {1, 0}, nullptr); }},
        {"icons/back.png", 24, 24, [](auto& s) { Icon(s, Color{0.3f, 0.3f, 0.35f, 1}, {-1, 0}, nullptr); }},
        {"icons/up.png", 24, 24, [](auto& s) { Icon(s, Color{0.3f, 0.3f, 0.35f, 1}, {0, -1}, nullptr); }},
        {"icons/down.png", 24, 24, [](auto& s) { Icon(s, Color{0.3f, 0.3f, 0.35f, 1}, {0, 1}, nullptr); }},
        {"icons/button1.png", 24, 24, [](auto& s) { Icon(s, Color{0.8f, 0.2f, 0.2f, 1}, {}, "1"); }},
        {"icons/button2.png", 24, 24, [](auto& s) { Icon(s, Color{0.2f, 0.6f, 0.2f, 1}, {}, "2"); }},
        {"icons/button3.png", 24, 24, [](auto& s) { Icon(s, Color{0.2f, 0.35f, 0.8f, 1}, {}, "3"); }},
        {"icons/button4.png", 24, 24, [](auto& s) { Icon(s, Color{0.8f, 0.65f, 0.1f, 1}, {}, "4"); }},
        {"icons/button5.png", 24, 24, [](auto& s) { Icon(s, Color{0.6f, 0.25f, 0.75f, 1}, {}, "5"); }},
        {"icons/button6.png", 24, 24, [](auto& s) { Icon(s, Color{0.1f, 0.6f, 0.6f, 1}, {}, "6"); }},
        {"icons/start.png", 24, 24, [](auto& s) { Icon(s, Color{0.45f, 0.45f, 0.5f, 1}, {}, "S"); }},
    };
    // The first failure ends the run; pictures saved before it stay on disk.
    for (const auto& picture : pictures)
        if (!Save(ui / picture.file, picture.w, picture.h, picture.draw, error)) return false;
    return true;
}

}  // namespace vorn::tools
