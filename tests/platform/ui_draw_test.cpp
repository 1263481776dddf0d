/*
 * Tests drawing by reading pixels back, from single primitives up to whole UI trees. The first
 * tests use a surface, the text clean-up or the canvas scaling alone. The UiDrawing fixture then
 * builds a root with a canvas scaled to 2 pixels per unit, and its tests place boxes in units,
 * call Draw and count or sample pixels. Units run upwards from the bottom-left corner while pixel
 * rows run downwards from the top, so the expected boxes are converted by hand. One surface serves
 * all draws of a test, and with it one text cache.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "TempDir.h"
#include "platform/log/Log.h"
#include "platform/resources/Resources.h"
#include "platform/object/World.h"
#include "platform/render/DrawSurface.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiDraw.h"

namespace vorn::platform {
namespace {

// Compares red, green and blue only; alpha is ignored. The default tolerance is about 5 steps of
// an 8-bit channel, which leaves room for rounding in blending.
bool Near(const Color& a, const Color& b, float tolerance = 0.02f) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// Pixels of row y that are not the background, counted from x0 to x1.
int Painted(const OffscreenSurface& s, int y, int x0, int x1, const Color& background = Color::black) {
    // The wide tolerance of 0.1 keeps faint edge pixels from counting as painted. x1 itself is not
    // included.
    int n = 0;
    for (int x = x0; x < x1; ++x) n += !Near(s.PixelAt(x, y), background, 0.1f);
    return n;
}

// Counts over a half-open box: column x1 and row y1 are left out. The background is taken to be
// black, so the surface must have been cleared to black first.
int PaintedIn(const OffscreenSurface& s, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y) n += Painted(s, y, x0, x1);
    return n;
}

TEST(DrawSurfaces, PrimitivesAndPicturesLandWhereTheyAreDrawn) {
    OffscreenSurface s(64, 48);
    s.Clear(Color::black);
    // Rect holds x, y, width and height, so this covers columns 4 to 13 and rows 4 to 9. That is
    // why (13, 9) below is red and (14, 10) is still black.
    s.FillRect(Rect{4, 4, 10, 6}, Color::red);
    s.DrawLine({20, 30}, {60, 30}, 4, Color::green);
    s.FillCircle({10, 35}, 6, Color::blue);
    auto picture = std::make_shared<Texture2D>(2, 1);
    picture->SetPixel(0, 0, Color::white);
    picture->SetPixel(1, 0, Color{1, 1, 0, 1});
    // The two source pixels are stretched to 20 columns: the white one fills 40 to 49 and the
    // yellow one 50 to 59. The samples at 45 and 55 lie in the middle of each, away from the seam.
    s.DrawTexture(picture, Rect{0, 0, 2, 1}, Rect{40, 4, 20, 10}, Color{1, 0, 1, 1});  // tinted magenta

    EXPECT_TRUE(Near(s.PixelAt(5, 5), Color::red));
    EXPECT_TRUE(Near(s.PixelAt(13, 9), Color::red));
    EXPECT_TRUE(Near(s.PixelAt(14, 10), Color::black));
    EXPECT_TRUE(Near(s.PixelAt(40, 30), Color::green));
    EXPECT_TRUE(Near(s.PixelAt(40, 25), Color::black));
    EXPECT_TRUE(Near(s.PixelAt(10, 35), Color::blue));
    EXPECT_TRUE(Near(s.PixelAt(10, 43), Color::black));
    EXPECT_TRUE(Near(s.PixelAt(45, 8), Color{1, 0, 1, 1}));  // white × magenta
    EXPECT_TRUE(Near(s.PixelAt(55, 8), Color{1, 0, 0, 1}));  // yellow × magenta

    // A picture changed in place is drawn anew.
    picture->SetPixel(0, 0, Color::black);
    // The same texture object is drawn to the same place. If the surface reused what it kept from
    // the first draw, the sample would be white instead of black.
    s.DrawTexture(picture, Rect{0, 0, 2, 1}, Rect{40, 4, 20, 10}, Color::white);
    EXPECT_TRUE(Near(s.PixelAt(45, 8), Color::black));

    testing::TempDir dir;
    std::string error;
    ASSERT_TRUE(s.SavePng(dir.path() / "frame.png", error)) << error;
    auto saved = Texture2D::Load(dir.path() / "frame.png", error);
    ASSERT_TRUE(saved) << error;
    // PNG is lossless, so the reloaded picture must match the surface exactly, not just within a
    // tolerance.
    EXPECT_EQ(saved->pixels(), s.Capture()->pixels());
}

TEST(DrawSurfaces, AWindowDrawsLikeThePictureUnderTheDummyVideoDriver) {
    // Must be set before the window opens, since SDL reads it when its video part starts. The last
    // argument 0 keeps a driver that the environment already names.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    std::string error;
    auto window = WindowSurface::Open("Vorn test", 320, 200, error);
    ASSERT_TRUE(window) << error;
    window->Clear(Color::black);
    window->FillRect(Rect{10, 10, 50, 20}, Color::red);
    window->DrawText("Fight!", "", 24, Rect{0, 100, 320, 40}, TextAnchor::MiddleCenter, Color::white);
    // The picture is taken before Present, because SDL does not promise the back buffer's content
    // after presenting.
    auto picture = window->Capture();
    window->Present();
    ASSERT_TRUE(picture);
    EXPECT_TRUE(Near(picture->PixelAt(30, 20), Color::red));
    EXPECT_TRUE(Near(picture->PixelAt(100, 20), Color::black));
    int lit = 0;
    // Row 120 is the middle of the text's box, rows 100 to 139, so it crosses the letters. Only a
    // minimum is asked for, as the exact count depends on the font.
    for (int x = 0; x < 320; ++x) lit += picture->PixelAt(x, 120).r > 0.5f;
    EXPECT_GT(lit, 10);
}

TEST(DrawSurfaces, InvalidUtf8BecomesReplacementCharacters) {
    // The UTF-8 form of U+FFFD.
    const std::string r = "\xEF\xBF\xBD";
    // Each rejected byte gives one replacement and reading goes on at the next byte. So C3 28
    // keeps its "(", the two overlong bytes give two marks, and the three bytes of the surrogate
    // give three. The literal after \xFF is split because a following b would be read as another
    // hex digit.
    struct Case {
        std::string in, out;
    } cases[] = {
        {"plain", "plain"},
        {"\xE2\x88\x9E", "\xE2\x88\x9E"},                 // ∞ stays
        {"a\xFF" "b", "a" + r + "b"},                        // not a lead byte
        {"\xC3\x28", r + "("},                              // lead byte without its continuation
        {"\xC0\xAF", r + r},                                // overlong
        {"\xED\xA0\x80", r + r + r},                        // a surrogate
        {"\xF0\x9F\x98", r + r + r},                        // cut short at the end
    };
    for (const auto& c : cases) EXPECT_EQ(TextCache::Sanitize(c.in), c.out) << c.in;
}

TEST(DrawSurfaces, CanvasScalerTurnsUnitsIntoPixels) {
    CanvasScaler scaler;  // not attached: only its fields are read
    // The width ratio is 1280 / 640 = 2 and the height ratio 720 / 180 = 4. Matching halfway gives
    // their geometric mean, √(2 × 4) ≈ 2.83, not 3. Expand takes the smaller ratio and Shrink the
    // larger. The constant pixel size returns the scaleFactor of 1.5 set below, which the other
    // modes must ignore.
    struct Case {
        ScaleMode mode;
        ScreenMatchMode match;
        float matchWidthOrHeight;
        float expected;
    } cases[] = {
        {ScaleMode::ConstantPixelSize, ScreenMatchMode::MatchWidthOrHeight, 0, 1.5f},
        {ScaleMode::ScaleWithScreenSize, ScreenMatchMode::MatchWidthOrHeight, 0, 2.0f},   // 1280 / 640
        {ScaleMode::ScaleWithScreenSize, ScreenMatchMode::MatchWidthOrHeight, 1, 4.0f},   // 720 / 180
        {ScaleMode::ScaleWithScreenSize, ScreenMatchMode::MatchWidthOrHeight, 0.5f, std::sqrt(8.0f)},
        {ScaleMode::ScaleWithScreenSize, ScreenMatchMode::Expand, 0, 2.0f},
        {ScaleMode::ScaleWithScreenSize, ScreenMatchMode::Shrink, 0, 4.0f},
        {ScaleMode::ConstantPhysicalSize, ScreenMatchMode::MatchWidthOrHeight, 0, 96.0f / 72.0f},
    };
    for (const auto& c : cases) {
        scaler.uiScaleMode = c.mode;
        scaler.scaleFactor = 1.5f;
        scaler.referenceResolution = {640, 180};
        scaler.screenMatchMode = c.match;
        scaler.matchWidthOrHeight = c.matchWidthOrHeight;
        EXPECT_NEAR(UiDraw::ScaleFactor(&scaler, 1280, 720), c.expected, 1e-4f) << static_cast<int>(c.mode);
    }
    // Without a scaler one unit is one pixel.
    EXPECT_EQ(UiDraw::ScaleFactor(nullptr, 1280, 720), 1.0f);
}

class UiDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        World::Reset();
        root = World::CreateGameObject("CanvasGroup");
        // The group sits above the canvas, so its alpha reaches everything the tests draw.
        group = root->AddComponent<CanvasGroup>();
        auto canvasObject = World::CreateGameObject("Canvas", root);
        canvasObject->AddComponent<Canvas>();
        auto scaler = canvasObject->AddComponent<CanvasScaler>();
        scaler->uiScaleMode = ScaleMode::ScaleWithScreenSize;
        // Both ratios, 1280 / 640 and 720 / 360, are 2, so the result does not depend on how width
        // and height are matched.
        scaler->referenceResolution = {640, 360};  // 2 pixels per unit on the 1280 × 720 surface
        canvas = canvasObject;
    }
    void TearDown() override { World::Reset(); }

    // A box anchored at the canvas's bottom-left corner, in units.
    Handle<GameObject> Box(const std::string& name, Rect units, Handle<GameObject> parent = {}) {
        auto object = World::CreateGameObject(name, parent ? parent : canvas);
        auto rect = object->AddComponent<RectTransform>();
        // With anchors and pivot at zero, position and size are plain units from the parent's
        // bottom-left corner. A box's top pixel row is 720 - 2 × (y + height): for y 300 and
        // height 10 that is 720 - 620 = 100.
        rect->anchorMin = rect->anchorMax = Vector2::zero;
        rect->pivot = Vector2::zero;
        rect->anchoredPosition = {units.x, units.y};
        rect->sizeDelta = {units.width, units.height};
        return object;
    }
    Handle<Image> Bar(const std::string& name, Rect units, Color color) {
        auto image = Box(name, units)->AddComponent<Image>();
        image->color = color;
        return image;
    }
    void Draw() {
        // Clearing first matters when a test draws several times: something now hidden would
        // otherwise still show from the draw before.
        surface.Clear(Color::black);
        UiDraw::Draw(surface, *root);
    }

    OffscreenSurface surface{1280, 720};
    Handle<GameObject> root;
    Handle<GameObject> canvas;
    Handle<CanvasGroup> group;
};

TEST_F(UiDrawing, FilledBarsShowTheirFractionFromTheirOrigin) {
    // 200 × 10 units at (20, 300) units: 400 × 20 pixels from x 40, rows 100 to 119 from the top.
    struct Case {
        float fill;
        Image::OriginHorizontal origin;
        int expectedFrom;  // first painted pixel
        int expectedWidth;
    } cases[] = {
        {0.5f, Image::OriginHorizontal::Left, 40, 200},
        {0.5f, Image::OriginHorizontal::Right, 240, 200},
        {1.0f, Image::OriginHorizontal::Left, 40, 400},
        {0.0f, Image::OriginHorizontal::Left, 40, 0},
        {1.7f, Image::OriginHorizontal::Left, 40, 400},  // clamped
        {-1.f, Image::OriginHorizontal::Right, 440, 0},
    };
    // One bar is reused for all cases, so each case sets both the amount and the origin.
    auto bar = Bar("Life", Rect{20, 300, 200, 10}, Color::red);
    bar->type = Image::Type::Filled;
    for (const auto& c : cases) {
        bar->fillAmount = c.fill;
        bar->fillOrigin = c.origin;
        Draw();
        // One pixel of slack allows for rounding at the filled edge. From the right, half of 400
        // pixels starts at 40 + 200 = 240.
        EXPECT_NEAR(Painted(surface, 110, 0, 1280), c.expectedWidth, 1) << c.fill;
        if (c.expectedWidth > 0) {
            EXPECT_TRUE(Near(surface.PixelAt(c.expectedFrom + 1, 110), Color::red)) << c.fill;
        }
        // Rows 99 and 120 are the first ones outside the bar, so the fill must not change its
        // height or position.
        EXPECT_EQ(Painted(surface, 99, 0, 1280), 0);
        EXPECT_EQ(Painted(surface, 120, 0, 1280), 0);
    }
}

TEST_F(UiDrawing, ParentsDrawBeforeTheirChildrenAndChildrenInTheirOrder) {
    // In pixels from the top: panel x 0..200, y 520..720; first child x 20..100, y 600..700; second x 60..140.
    auto panel = Box("Panel", Rect{0, 0, 100, 100});
    panel->AddComponent<Image>()->color = Color::red;
    Box("First", Rect{10, 10, 40, 40}, panel)->AddComponent<Image>()->color = Color::green;
    Box("Second", Rect{30, 10, 40, 40}, panel)->AddComponent<Image>()->color = Color::blue;
    Draw();
    // The samples are picked by overlap: (40, 650) lies in the first child only, (80, 650) in both
    // and (120, 650) in the second only. The panel alone covers (10, 530).
    EXPECT_TRUE(Near(surface.PixelAt(10, 530), Color::red));
    EXPECT_TRUE(Near(surface.PixelAt(40, 650), Color::green));
    EXPECT_TRUE(Near(surface.PixelAt(80, 650), Color::blue));  // the later sibling over the earlier
    EXPECT_TRUE(Near(surface.PixelAt(120, 650), Color::blue));
}

TEST_F(UiDrawing, EachTextAnchorPlacesTheTextAtItsPointOfTheBox) {
    // The box: 300 × 100 units at (20, 100): pixels x 40..640, y 320..520.
    auto text = Box("Label", Rect{20, 100, 300, 100})->AddComponent<Text>();
    text->text = "Ab";
    text->fontSize = 20;
    // The nine anchors are numbered row by row from the top left, so 5 has column 5 % 3 = 2 and
    // row 5 / 3 = 1: right and middle.
    for (int anchor = 0; anchor <= 8; ++anchor) {
        text->alignment = static_cast<TextAnchor>(anchor);
        Draw();
        // The bounds start inside out so that the first painted pixel sets all four. If nothing is
        // painted x1 stays -1, which the assertion below catches before the bounds are used.
        int x0 = 1280, x1 = -1, y0 = 720, y1 = -1;
        for (int y = 0; y < 720; ++y)
            for (int x = 0; x < 1280; ++x)
                if (!Near(surface.PixelAt(x, y), Color::black, 0.1f))
                    x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
        ASSERT_GE(x1, 0) << anchor;
        const int column = anchor % 3, row = anchor / 3;
        if (column == 0) EXPECT_LE(x0 - 40, 6) << anchor;
        // 340 is the middle of columns 40 to 640 and 420 that of rows 320 to 520. The vertical
        // limits are looser because the ink does not fill the height of a line.
        if (column == 1) EXPECT_NEAR((x0 + x1) / 2.0, 340, 4) << anchor;
        if (column == 2) EXPECT_LE(639 - x1, 6) << anchor;
        if (row == 0) EXPECT_LE(y0 - 320, 16) << anchor;
        if (row == 1) EXPECT_NEAR((y0 + y1) / 2.0, 420, 10) << anchor;
        if (row == 2) EXPECT_LE(519 - y1, 16) << anchor;
        EXPECT_TRUE(x0 >= 40 && x1 < 640 && y0 >= 320 && y1 < 520) << anchor;
    }
}

TEST_F(UiDrawing, AFontInTheContentsFontsFolderIsUsedByName) {
    testing::TempDir dir;
    std::filesystem::create_directories(dir.path() / "fonts");
    std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf", dir.path() / "fonts" / "Mono.ttf");
    // The root is shared by the whole process, so it is kept here and put back before the checks.
    const std::filesystem::path previous = Resources::Root();
    Resources::SetRoot(dir.path());
    CapturedLog log;
    auto text = Box("Label", Rect{10, 10, 600, 40})->AddComponent<Text>();
    // The letter i is narrow in a proportional font but gets a full cell in a monospaced one,
    // which makes the width tell the fonts apart.
    text->text = "iiiiiiii";
    text->fontSize = 16;
    // Draws and returns the distance between the outermost painted columns. The box covers rows
    // 620 to 699; the scan takes the lower part of it.
    auto width = [&] {
        Draw();
        int x0 = 1280, x1 = -1;
        for (int y = 640; y < 700; ++y)
            for (int x = 0; x < 1280; ++x)
                if (!Near(surface.PixelAt(x, y), Color::black, 0.1f)) x0 = std::min(x0, x), x1 = std::max(x1, x);
        return x1 - x0;
    };
    const int proportional = width();
    text->font = "Mono";  // found as fonts/Mono.ttf
    // The font is needed while drawing, so this must run before the root is put back.
    const int mono = width();
    Resources::SetRoot(previous);
    EXPECT_GT(mono, proportional * 3 / 2) << "a monospaced i is wider";
    EXPECT_EQ(log.Count("Text: font \"Mono\" not found; DejaVu Sans is used"), 0u);
}

TEST_F(UiDrawing, InactiveObjectsDisabledImagesAndTransparentGroupsDrawNothing) {
    auto panel = Box("Panel", Rect{0, 0, 640, 360});
    auto child = Bar("Child", Rect{10, 10, 50, 50}, Color::green);
    // The panel has the canvas's size and corner, so the child covers columns 20 to 119 and rows
    // 600 to 699 under either parent. Moving it only makes it depend on the panel being active.
    child->gameObject().transform().SetParent(&panel->transform());
    // The picture is all white, so the image's tint shows unchanged as pure blue.
    auto sprite = Sprite::Create(std::make_shared<Texture2D>(4, 4));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) sprite->texture->SetPixel(x, y, Color::white);
    auto pictured = Bar("Pictured", Rect{100, 10, 50, 50}, Color::blue);
    pictured->sprite = sprite;

    Draw();
    EXPECT_TRUE(Near(surface.PixelAt(60, 650), Color::green));
    EXPECT_TRUE(Near(surface.PixelAt(250, 650), Color::blue));

    // Only the panel is switched off. The child vanishes with it, while the other image, which
    // hangs directly on the canvas, stays.
    panel->SetActive(false);
    Draw();
    EXPECT_TRUE(Near(surface.PixelAt(60, 650), Color::black));
    EXPECT_TRUE(Near(surface.PixelAt(250, 650), Color::blue));
    pictured->SetEnabled(false);
    Draw();
    EXPECT_TRUE(Near(surface.PixelAt(250, 650), Color::black));

    panel->SetActive(true);
    pictured->SetEnabled(true);
    // Half of green over the black background gives 0.5; at alpha 0 not a single pixel may be
    // painted.
    group->alpha = 0.5f;
    Draw();
    EXPECT_TRUE(Near(surface.PixelAt(60, 650), Color{0, 0.5f, 0, 1}, 0.03f));
    group->alpha = 0;
    Draw();
    EXPECT_EQ(PaintedIn(surface, 0, 0, 1280, 720), 0);
}

TEST_F(UiDrawing, TextsDrawInTheirBoxAndOneStateDrawsTheSamePixelsTwice) {
    auto name = Box("Name", Rect{10, 300, 150, 30})->AddComponent<Text>();
    name->text = "Kira";
    name->fontSize = 20;
    auto timer = Box("Timer", Rect{300, 300, 40, 30})->AddComponent<Text>();
    timer->text = "∞";
    timer->fontSize = 24;
    timer->alignment = TextAnchor::MiddleCenter;
    auto bad = Box("Bad", Rect{10, 200, 150, 30})->AddComponent<Text>();
    // The B stands in a string of its own, because directly after \xFF it would be read as a
    // further hex digit.
    bad->text = std::string("A\xC3\x28\xFF") + "B";  // invalid UTF-8 in the middle
    bad->fontSize = 20;
    auto longAlert = Box("Alert", Rect{10, 100, 100, 20})->AddComponent<Text>();
    // Far wider than its box of 200 pixels, so the checks below can see whether the text is cut at
    // the edge.
    longAlert->text = std::string(10000, 'W');
    longAlert->fontSize = 20;

    Draw();
    // Boxes in pixels: name x 20..320, y 60..120; timer x 600..680; bad y 260..320; alert x 20..220, y 480..520.
    EXPECT_GT(PaintedIn(surface, 20, 60, 320, 120), 50);
    // The infinity sign lies outside ASCII, so this also shows that the font has a glyph for it or
    // draws something in its place.
    EXPECT_GT(PaintedIn(surface, 600, 60, 680, 120), 20);
    EXPECT_GT(PaintedIn(surface, 20, 260, 320, 320), 50);
    EXPECT_GT(PaintedIn(surface, 20, 480, 220, 520), 500);
    EXPECT_EQ(PaintedIn(surface, 220, 470, 1280, 530), 0);  // the long alert stops at its box
    // Rows 140 to 249 lie between the name's box and the invalid text's box, so neither may spill
    // into them.
    EXPECT_EQ(PaintedIn(surface, 0, 140, 1280, 250), 0);

    // Compares whole pictures without tolerance. The second draw may use texts kept from the
    // first, and must not look different for it.
    auto first = surface.Capture();
    Draw();
    EXPECT_EQ(surface.Capture()->pixels(), first->pixels());
}

// The columns of a pixel box that are painted in every one of its rows: a caret's bar, not a glyph's stroke.
std::vector<int> FullColumns(const OffscreenSurface& s, int x0, int y0, int x1, int y1, const Color& color) {
    // A column counts only if each row from y0 up to but not including y1 has the colour; a row
    // that fails ends its scan early. An empty range of rows would make each column count as full.
    std::vector<int> columns;
    for (int x = x0; x < x1; ++x) {
        bool full = true;
        for (int y = y0; y < y1 && full; ++y) full = Near(s.PixelAt(x, y), color, 0.05f);
        if (full) columns.push_back(x);
    }
    return columns;
}

TEST_F(UiDrawing, ATextFieldShowsItsTextAndWhileFocusedItsCaretOrSelection) {
    // 200 × 20 units at (10, 300): pixels x 20..420, rows 80..119; the text starts 8 pixels in.
    auto object = Box("Address", Rect{10, 300, 200, 20});
    auto field = object->AddComponent<InputField>();
    auto style = object->AddComponent<Text>();
    // 12 units are 24 pixels at this scale, the size used for the line height further down.
    style->fontSize = 12;
    style->color = Color::green;
    style->text = "not drawn";  // beside a field, a Text only gives the look
    field->SetText("127.0.0.");
    Draw();
    EXPECT_GT(PaintedIn(surface, 20, 80, 420, 120), 50);
    EXPECT_EQ(PaintedIn(surface, 0, 0, 1280, 80) + PaintedIn(surface, 0, 120, 1280, 720), 0);
    EXPECT_EQ(PaintedIn(surface, 0, 80, 20, 120) + PaintedIn(surface, 420, 80, 1280, 120), 0);
    int end = 0;  // just past the text's last painted column
    // Three rows through the text are enough for an estimate of where its ink ends; the caret
    // checks allow for the error.
    for (int x = 20; x < 420; ++x)
        if (Painted(surface, 90, x, x + 1) || Painted(surface, 100, x, x + 1) || Painted(surface, 110, x, x + 1)) end = x + 1;
    EXPECT_TRUE(FullColumns(surface, 20, 90, 420, 110, Color::green).empty()) << "a caret without focus";
    const auto shown = surface.Capture();

    // Focused: the text is the same and a caret bar stands just after it; at 0 it stands at the text's start.
    field->ActivateInputField();
    // "127.0.0." has eight characters, so 8 is the position after the last one.
    field->SetCaretPosition(8);
    Draw();
    auto bar = FullColumns(surface, 20, 90, 420, 110, Color::green);
    ASSERT_FALSE(bar.empty());
    EXPECT_GE(bar.front(), end - 3);
    EXPECT_LE(bar.back(), end + 14);  // the last character's advance runs past its ink
    field->SetCaretPosition(0);
    Draw();
    bar = FullColumns(surface, 20, 90, 420, 110, Color::green);
    ASSERT_FALSE(bar.empty());
    // The box starts at column 20 and the text 8 pixels further in, so the caret at position 0
    // begins at 28.
    EXPECT_EQ(bar.front(), 28);

    // A selection of "127" is shaded behind the text, and there is no caret.
    field->SetSelectionAnchorPosition(0);
    field->SetSelectionFocusPosition(3);
    Draw();
    EXPECT_TRUE(FullColumns(surface, 20, 90, 420, 110, Color::green).empty());
    // Checked along the line's top row, above the digits' ink.
    const int top = 80 + (40 - surface.texts().LineSkip("", 24)) / 2 + 1;
    // The text's green at 35 percent over black. The line is centred in the 40 pixel high field,
    // and the row tested is one pixel below the line's top, so that no digit covers the shade.
    const Color shade{0, 0.35f, 0, 1};
    EXPECT_TRUE(Near(surface.PixelAt(30, top), shade, 0.05f));
    EXPECT_TRUE(Near(surface.PixelAt(60, top), shade, 0.05f));  // "127" is about 40 pixels wide
    // The last characters are not selected, so the background there stays black.
    EXPECT_TRUE(Near(surface.PixelAt(end - 2, top), Color::black));

    // Left again, the field shows what it showed before it had focus.
    field->DeactivateInputField();
    Draw();
    // Neither the caret nor the selection may leave a trace, so the picture must equal the one
    // taken before the focus.
    EXPECT_EQ(surface.Capture()->pixels(), shown->pixels());

    // Without a Text: white, and an empty focused field shows only its caret at the start.
    object->GetComponent<Text>()->SetEnabled(false);
    // A disabled Text counts as none, so its green is no longer used and the field falls back to
    // white.
    Draw();
    EXPECT_GT(PaintedIn(surface, 20, 80, 420, 120), 50);
    EXPECT_FALSE(Near(surface.Capture()->PixelAt(0, 0), Color::green));
    field->SetText("");
    field->ActivateInputField();
    Draw();
    bar = FullColumns(surface, 20, 90, 420, 110, Color::white);
    ASSERT_FALSE(bar.empty());
    EXPECT_EQ(bar.front(), 28);
    // Allows a bar of at most 4 columns over the field's 40 rows, which leaves no room for text.
    EXPECT_LE(PaintedIn(surface, 20, 80, 420, 120), 4 * 40);
}

TEST_F(UiDrawing, TheTextCacheStaysBoundedAndAnUnknownFontIsSaidOnce) {
    CapturedLog log;
    auto text = Box("Counter", Rect{10, 10, 200, 30})->AddComponent<Text>();
    text->font = "NoSuchFont";
    text->fontSize = 16;
    // Each number is a new text for the cache. The limit is checked after each draw, not just at
    // the end, and the final size equal to the capacity shows that the cache filled up and then
    // made room.
    for (int i = 0; i < 600; ++i) {
        text->text = std::to_string(i);
        UiDraw::Draw(surface, *root);
        ASSERT_LE(surface.texts().size(), surface.texts().capacity());
    }
    EXPECT_EQ(surface.texts().size(), surface.texts().capacity());
    // 600 draws ask for the missing font, yet it is logged once, so a lasting error does not flood
    // the log.
    EXPECT_EQ(log.Count("Text: font \"NoSuchFont\" not found; DejaVu Sans is used"), 1u);
    // The loop does not clear the surface, so the numbers lie over each other; the check only asks
    // that something was drawn.
    EXPECT_GT(PaintedIn(surface, 20, 640, 400, 700), 20);  // drawn all the same
}

TEST_F(UiDrawing, DebugLabelsDrawWhileEnabled) {
    // The label is created outside the fixture's root, and DrawLabels is given no root, so it has
    // to find the label without one.
    auto label = World::CreateGameObject("Debugger1")->AddComponent<TextLabel>();
    label->text = "P1 state";
    // The offset counts from the bottom like the units, but in pixels: 720 - 600 = 120 from the
    // top.
    label->pixelOffset = {100, 600};  // 120 pixels below the top
    surface.Clear(Color::black);
    UiDraw::DrawLabels(surface);
    EXPECT_GT(PaintedIn(surface, 100, 120, 300, 145), 20);
    label->SetEnabled(false);
    // Without this clear the label from the first draw would still be counted.
    surface.Clear(Color::black);
    UiDraw::DrawLabels(surface);
    EXPECT_EQ(PaintedIn(surface, 0, 0, 1280, 720), 0);
}

}  // namespace
}  // namespace vorn::platform
