#pragma once
// Where a frame is drawn: SDL2's software renderer over a window or over an off-screen picture. The operations are
// what the scene, the UI and the fade need: filled rectangles, thick lines, discs, pictures and text. Coordinates
// are pixels from the top-left corner, y down; colours blend by their alpha.
#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/render/TextCache.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/TextAnchor.h"

namespace vorn::platform {

class DrawSurface {
public:
    virtual ~DrawSurface();
    DrawSurface(const DrawSurface&) = delete;
    DrawSurface& operator=(const DrawSurface&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }

    void Clear(const Color& color);
    void FillRect(const Rect& rect, const Color& color);
    void DrawLine(const Vector2& from, const Vector2& to, float thickness, const Color& color);
    void FillCircle(const Vector2& centre, float radius, const Color& color);
    // source: texture pixels from the top-left corner; the picture is stretched over dest and tinted.
    void DrawTexture(const Ref<Texture2D>& texture, const Rect& source, const Rect& dest, const Color& tint);
    // Triangles (three indices each) with per-vertex colours, textured when texture is given: uv 0..1 from the
    // texture's top-left corner.
    struct Vertex {
        Vector2 position;  // pixels
        std::uint8_t r = 255, g = 255, b = 255, a = 255;
        Vector2 uv;
    };
    void DrawGeometry(const Ref<Texture2D>& texture, std::span<const Vertex> vertices, std::span<const int> indices);
    // One line per "\n", placed in box by anchor, clipped to the box. font: a name resolved by the text cache.
    void DrawText(std::string_view utf8, std::string_view font, int pixelSize, const Rect& box, TextAnchor anchor,
                  const Color& color);
    // Later drawing is limited to rect; nothing limits it after ClearClip.
    void SetClip(const Rect& rect);
    void ClearClip();

    // Shows what was drawn (a window); off screen nothing happens.
    virtual void Present() {}
    // What has been drawn so far, as a picture.
    Ref<Texture2D> Capture();
    bool SavePng(const std::filesystem::path& file, std::string& error);

    TextCache& texts() { return *texts_; }

protected:
    DrawSurface() = default;
    void Attach(SDL_Renderer* renderer, int width, int height);
    // Frees the renderer and everything made with it; derived targets call it before freeing what it draws into.
    void Release();
    SDL_Renderer* renderer_ = nullptr;

private:
    struct Uploaded {
        std::weak_ptr<Texture2D> source;
        std::uint64_t version = 0;
        SDL_Texture* texture = nullptr;
    };
    SDL_Texture* Upload(const Ref<Texture2D>& texture);
    void SetColor(const Color& color);

    int width_ = 0;
    int height_ = 0;
    std::unordered_map<const Texture2D*, Uploaded> uploaded_;
    std::vector<SDL_Vertex> geometry_;  // reused by DrawGeometry
    std::unique_ptr<TextCache> texts_;
};

// A picture in memory, usable with no display at all.
class OffscreenSurface final : public DrawSurface {
public:
    OffscreenSurface(int width, int height);
    ~OffscreenSurface() override;
    // The colour at a pixel, read straight from the picture.
    Color PixelAt(int x, int y) const;

private:
    SDL_Surface* surface_ = nullptr;
};

// A window of the given size; null, with `error` set, when no window can be opened.
class WindowSurface final : public DrawSurface {
public:
    static std::unique_ptr<WindowSurface> Open(const std::string& title, int width, int height, std::string& error);
    ~WindowSurface() override;
    void Present() override;

private:
    WindowSurface() = default;
    SDL_Window* window_ = nullptr;
};

}  // namespace vorn::platform
