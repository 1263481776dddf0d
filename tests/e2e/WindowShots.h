#pragma once
// Pictures a script saved in the window, checked at points taken from the screens' own templates: a template node's
// rectangle is laid out as rect transforms are in the 1280×720 canvas, and the colours it asks for are looked for
// there.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "Pixels.h"
#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/records/Ref.h"
#include "platform/render/Texture2D.h"

namespace vorn::testing {

constexpr int kShotWidth = 1280, kShotHeight = 720;

// A shipped screen's template, by file name under content/screens.
inline nlohmann::json ScreenTemplate(const std::string& file) {
    std::ifstream in(std::string(VORN_CONTENT) + "/screens/" + file);
    return nlohmann::json::parse(in);
}

inline platform::Color ColorOf(const nlohmann::json& rgba) {
    return {rgba[0].get<float>(), rgba[1].get<float>(), rgba[2].get<float>(), 1};
}

inline platform::Vector2 RectPair(const nlohmann::json& rect, const char* key, platform::Vector2 otherwise) {
    return rect.contains(key) ? platform::Vector2{rect[key][0].get<float>(), rect[key][1].get<float>()} : otherwise;
}

// A node's rectangle in picture pixels (y down) and the node itself, by path from the template's root ("" is the
// root).
inline std::pair<platform::Rect, nlohmann::json> Node(const nlohmann::json& root, const std::string& path) {
    using platform::Vector2;
    platform::Rect area{0, 0, kShotWidth, kShotHeight};  // y up
    nlohmann::json node = root;
    std::string rest = path;
    while (!rest.empty()) {
        const auto slash = rest.find('/');
        const std::string name = rest.substr(0, slash);
        rest = slash == std::string::npos ? "" : rest.substr(slash + 1);
        nlohmann::json next;
        for (const auto& child : node["children"])
            if (child["name"] == name) next = child;
        if (next.is_null()) throw std::runtime_error("no " + path);
        node = next;
        const nlohmann::json rect = node.value("rect", nlohmann::json::object());
        const Vector2 anchorMin = RectPair(rect, "anchorMin", {0.5f, 0.5f});
        const Vector2 anchorMax = RectPair(rect, "anchorMax", {0.5f, 0.5f});
        const Vector2 pivot = RectPair(rect, "pivot", {0.5f, 0.5f}), size = RectPair(rect, "sizeDelta", {100, 100});
        const Vector2 at = RectPair(rect, "anchoredPosition", {0, 0});
        const Vector2 low{area.x + area.width * anchorMin.x, area.y + area.height * anchorMin.y};
        const Vector2 high{area.x + area.width * anchorMax.x, area.y + area.height * anchorMax.y};
        const Vector2 extent{high.x - low.x + size.x, high.y - low.y + size.y};
        const Vector2 pivotAt{low.x + (high.x - low.x) * pivot.x + at.x, low.y + (high.y - low.y) * pivot.y + at.y};
        area = {pivotAt.x - extent.x * pivot.x, pivotAt.y - extent.y * pivot.y, extent.x, extent.y};
    }
    return {{area.x, kShotHeight - area.yMax(), area.width, area.height}, node};
}

inline void ExpectColourAt(const platform::Texture2D& picture, float x, float y, const platform::Color& want) {
    const platform::Color got = picture.PixelAt(static_cast<int>(x), static_cast<int>(y));
    EXPECT_TRUE(Near(got, want, 0.03f)) << "at " << x << "," << y << ": " << got.r << "," << got.g << "," << got.b
                                        << " instead of " << want.r << "," << want.g << "," << want.b;
}

// The pictures in one folder; `output` is the run's, shown when a picture is missing.
class Shots {
public:
    Shots(std::filesystem::path folder, const std::string& output) : folder_(std::move(folder)), output_(output) {}

    Ref<platform::Texture2D> Picture(const std::string& file) const {
        std::string error;
        auto picture = platform::Texture2D::Load(folder_ / file, error);
        EXPECT_TRUE(picture) << file << ": " << error << "\n" << output_;
        if (picture) {
            EXPECT_EQ(picture->width(), kShotWidth) << file;
            EXPECT_EQ(picture->height(), kShotHeight) << file;
        }
        return picture;
    }
    // The screen's own colour, in the picture's top-left corner.
    void ExpectBackground(const std::string& shot, const std::string& screen) const {
        SCOPED_TRACE(shot);
        auto picture = Picture(shot);
        ASSERT_TRUE(picture);
        ExpectColourAt(*picture, 3, 3, ColorOf(ScreenTemplate(screen)["image"]["color"]));
    }
    // Sampled inside the band's top-left corner, clear of its title text and of what a screen lays over it.
    void ExpectTitleBand(const std::string& shot, const std::string& screen) const {
        SCOPED_TRACE(shot);
        auto picture = Picture(shot);
        ASSERT_TRUE(picture);
        const auto [band, node] = Node(ScreenTemplate(screen), "Title");
        ExpectColourAt(*picture, band.x + 6, band.y + 6, ColorOf(node["image"]["color"]));
    }
    // The node's text is drawn: pixels of its colour within its rectangle.
    void ExpectTextShown(const std::string& shot, const std::string& screen, const std::string& path) const {
        SCOPED_TRACE(shot + " " + path);
        auto picture = Picture(shot);
        ASSERT_TRUE(picture);
        const auto [rect, node] = Node(ScreenTemplate(screen), path);
        const platform::Color color = ColorOf(node["text"]["color"]);
        int pixels = 0;
        for (int y = static_cast<int>(rect.y); y < static_cast<int>(rect.yMax()); ++y)
            for (int x = static_cast<int>(rect.x); x < static_cast<int>(rect.xMax()); ++x)
                pixels += Near(picture->PixelAt(x, y), color, 0.03f);
        EXPECT_GT(pixels, 20) << "no text in " << color.r << "," << color.g << "," << color.b;
    }
    // `selected` is shown in its selected colour and each of `others` in its normal colour; an empty `selected`:
    // none is highlighted. Sampled inside a control's left end, clear of its label.
    void ExpectHighlighted(const std::string& shot, const std::string& screen, const std::string& selected,
                           std::initializer_list<std::string> others = {}) const {
        SCOPED_TRACE(shot + " " + selected);
        auto picture = Picture(shot);
        ASSERT_TRUE(picture);
        const nlohmann::json root = ScreenTemplate(screen);
        auto expect = [&](const std::string& control, const char* state) {
            SCOPED_TRACE(control);
            const auto [rect, node] = Node(root, control);
            const nlohmann::json& tint = node["components"][0];
            ASSERT_TRUE(tint.contains(state)) << control << " has no " << state;
            ExpectColourAt(*picture, rect.x + 6, rect.center().y, ColorOf(tint[state]));
        };
        if (!selected.empty()) expect(selected, "selectedColor");
        for (const auto& other : others) expect(other, "normalColor");
    }

private:
    std::filesystem::path folder_;
    const std::string& output_;
};

}  // namespace vorn::testing
