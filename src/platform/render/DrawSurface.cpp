/*
 * Turns pixel-space drawing calls into SDL2 renderer calls and keeps the SDL textures they need. A
 * derived target creates its renderer and hands it to Attach before any drawing; its destructor
 * calls Release while the window or picture still exists, and the base destructor's second Release
 * then finds nothing left to free. Pictures go through Upload, which holds one SDL copy per
 * Texture2D and remakes it when the version changes, and text goes through the TextCache made in
 * Attach. Between calls the renderer stays in alpha-blending mode, which FillRect relies on
 * without setting it.
 */
#include "platform/render/DrawSurface.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace vorn::platform {
namespace {

// Clamping before scaling makes out-of-range channels saturate instead of wrapping: 1.7 gives 255,
// and 0.5 gives 127.5, rounded to 128.
std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
SDL_Color ToSdl(const Color& c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }
SDL_FRect ToSdl(const Rect& r) { return {r.x, r.y, r.width, r.height}; }

// Segments of a disc's outline: enough that the edge looks round at HUD and scene sizes.
constexpr int kDiscSegments = 32;

}  // namespace

DrawSurface::~DrawSurface() { Release(); }

// The text cache and the uploaded textures belong to the renderer, so they are destroyed while it
// is still alive. Clearing the map and the pointer makes a second call harmless.
void DrawSurface::Release() {
    texts_.reset();
    for (auto& [key, uploaded] : uploaded_)
        if (uploaded.texture) SDL_DestroyTexture(uploaded.texture);
    uploaded_.clear();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
}

// Takes over the renderer, which Release later destroys. It may be null when a target could not be
// made: SDL then refuses the drawing calls, and the text cache still exists, so texts() can be
// dereferenced.
void DrawSurface::Attach(SDL_Renderer* renderer, int width, int height) {
    renderer_ = renderer;
    width_ = width;
    height_ = height;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    texts_ = std::make_unique<TextCache>(renderer_);
}

void DrawSurface::SetColor(const Color& color) {
    const SDL_Color c = ToSdl(color);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
}

void DrawSurface::Clear(const Color& color) {
    // Without blending the colour replaces what was there, alpha included, so clearing to a
    // transparent colour leaves transparent pixels. Blending must come back on afterwards for the
    // fills that follow.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SetColor(color);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void DrawSurface::FillRect(const Rect& rect, const Color& color) {
    if (rect.width <= 0 || rect.height <= 0 || color.a <= 0) return;
    SetColor(color);
    const SDL_FRect r = ToSdl(rect);
    SDL_RenderFillRectF(renderer_, &r);
}

// Draws the line as a quad with square ends, widened by half the thickness to each side. From
// (0,0) to (10,0) with thickness 4, side is (0,10) * (2/10) = (0,2), so the corners are (0,2),
// (0,-2), (10,-2) and (10,2). A thickness below 1 is drawn as 1 so that thin lines do not vanish.
void DrawSurface::DrawLine(const Vector2& from, const Vector2& to, float thickness, const Color& color) {
    if (color.a <= 0) return;
    Vector2 along = to - from;
    const float length = std::sqrt(along.x * along.x + along.y * along.y);
    // A line of no length has no direction, and the division below would be by zero; it becomes a
    // dot as wide as the line.
    if (length <= 0) return FillCircle(from, thickness * 0.5f, color);
    const Vector2 side = Vector2{-along.y, along.x} * (0.5f * std::max(thickness, 1.0f) / length);
    const SDL_Color c = ToSdl(color);
    const SDL_Vertex v[4] = {{{from.x + side.x, from.y + side.y}, c, {0, 0}},
                             {{from.x - side.x, from.y - side.y}, c, {0, 0}},
                             {{to.x - side.x, to.y - side.y}, c, {0, 0}},
                             {{to.x + side.x, to.y + side.y}, c, {0, 0}}};
    // Two triangles that share the diagonal from corner 0 to corner 2.
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, nullptr, v, 4, indices, 6);
}

// A triangle fan: vertex 0 is the centre, vertices 1 to 32 lie on the rim, and each triangle joins
// the centre to two neighbouring rim vertices.
void DrawSurface::FillCircle(const Vector2& centre, float radius, const Color& color) {
    if (radius <= 0 || color.a <= 0) return;
    const SDL_Color c = ToSdl(color);
    SDL_Vertex v[kDiscSegments + 1];
    int indices[kDiscSegments * 3];
    v[0] = {{centre.x, centre.y}, c, {0, 0}};
    for (int i = 0; i < kDiscSegments; ++i) {
        // Drawing, not simulation: the library's trigonometry is fine here.
        const double angle = 2.0 * M_PI * i / kDiscSegments;
        v[i + 1] = {{centre.x + radius * static_cast<float>(std::cos(angle)),
                     centre.y + radius * static_cast<float>(std::sin(angle))},
                    c,
                    {0, 0}};
        indices[i * 3] = 0;
        indices[i * 3 + 1] = i + 1;
        // The remainder closes the ring: segment 0 ends at vertex 2, and segment 31 ends at 32 %
        // 32 + 1 = 1, the first rim vertex.
        indices[i * 3 + 2] = (i + 1) % kDiscSegments + 1;
    }
    SDL_RenderGeometry(renderer_, nullptr, v, kDiscSegments + 1, indices, kDiscSegments * 3);
}

// The map keeps ownership of the returned texture. A later Upload may destroy it, so callers use
// it at once and do not store it.
SDL_Texture* DrawSurface::Upload(const Ref<Texture2D>& texture) {
    auto found = uploaded_.find(texture.get());
    if (found != uploaded_.end()) {
        Uploaded& u = found->second;
        // The key is an address, which a new Texture2D can reuse after an old one is gone. The
        // weak pointer tells the two apart, and the version catches pixels changed in the same
        // object.
        if (u.source.lock() == texture && u.version == texture->version()) return u.texture;
        if (u.texture) SDL_DestroyTexture(u.texture);
        uploaded_.erase(found);
    }
    // Copies of pictures that are gone are dropped now and then, so the map does not grow without end.
    if (uploaded_.size() >= 256) {
        // Pictures still in use are kept whatever their number, so the map can grow past 256 while
        // they live.
        std::erase_if(uploaded_, [](auto& item) {
            if (!item.second.source.expired()) return false;
            if (item.second.texture) SDL_DestroyTexture(item.second.texture);
            return true;
        });
    }
    // This surface borrows the picture's pixels without copying them; they are just read, hence
    // the const_cast. The texture made from it has its own copy, so the surface can be freed
    // straight away.
    SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(texture->pixels().data()),
                                                             texture->width(), texture->height(), 32,
                                                             texture->width() * 4, SDL_PIXELFORMAT_RGBA32);
    SDL_Texture* made = pixels ? SDL_CreateTextureFromSurface(renderer_, pixels) : nullptr;
    if (pixels) SDL_FreeSurface(pixels);
    if (made) SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
    // A failed upload is stored too, as null, so it is not tried again on each draw until the
    // picture's version changes.
    uploaded_[texture.get()] = {texture, texture->version(), made};
    return made;
}

void DrawSurface::DrawTexture(const Ref<Texture2D>& texture, const Rect& source, const Rect& dest,
                              const Color& tint) {
    if (!texture || texture->width() == 0 || texture->height() == 0 || dest.width <= 0 || dest.height <= 0) return;
    SDL_Texture* t = Upload(texture);
    if (!t) return;
    const SDL_Color c = ToSdl(tint);
    // The tint is state of the shared texture and outlives this draw, so each draw sets it anew.
    SDL_SetTextureColorMod(t, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(t, c.a);
    // The source is rounded to whole texture pixels, while the destination keeps its fractions.
    const SDL_Rect from{static_cast<int>(std::lround(source.x)), static_cast<int>(std::lround(source.y)),
                        static_cast<int>(std::lround(source.width)), static_cast<int>(std::lround(source.height))};
    const SDL_FRect to = ToSdl(dest);
    SDL_RenderCopyF(renderer_, t, &from, &to);
}

void DrawSurface::DrawGeometry(const Ref<Texture2D>& texture, std::span<const Vertex> vertices,
                               std::span<const int> indices) {
    if (vertices.empty() || indices.empty()) return;
    SDL_Texture* t = nullptr;
    if (texture) {
        t = Upload(texture);
        if (!t) return;
        // Removes a tint left by an earlier DrawTexture of the same picture; here the colours come
        // from the vertices.
        SDL_SetTextureColorMod(t, 255, 255, 255);
        SDL_SetTextureAlphaMod(t, 255);
    }
    // One index outside the vertices drops the whole batch before anything is drawn.
    for (int i : indices)
        if (i < 0 || static_cast<size_t>(i) >= vertices.size()) return;
    geometry_.resize(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        const Vertex& v = vertices[i];
        geometry_[i] = SDL_Vertex{{v.position.x, v.position.y}, {v.r, v.g, v.b, v.a}, {v.uv.x, v.uv.y}};
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer_, t, geometry_.data(), static_cast<int>(geometry_.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

void DrawSurface::DrawText(std::string_view utf8, std::string_view font, int pixelSize, const Rect& box,
                           TextAnchor anchor, const Color& color) {
    if (utf8.empty() || pixelSize <= 0 || color.a <= 0 || box.width <= 0 || box.height <= 0) return;
    // The anchor's value is read as row * 3 + column: 5 is row 1, column 2, so centred vertically
    // against the right edge.
    const int column = static_cast<int>(anchor) % 3, row = static_cast<int>(anchor) / 3;
    const int skip = texts_->LineSkip(font, pixelSize);
    int lineCount = 1;
    // A trailing line break counts as one more, empty line: "a\n" takes the height of two.
    for (char c : utf8) lineCount += c == '\n';
    const float blockHeight = static_cast<float>(skip * lineCount);
    // With a box 100 high and three lines of 20, the block is 60 high and starts 0, 20 or 40 below
    // the top. A block taller than the box starts above it for the middle and bottom rows, and the
    // clip cuts it.
    float y = row == 0 ? box.y : row == 1 ? box.y + (box.height - blockHeight) * 0.5f : box.yMax() - blockHeight;
    const SDL_Color c = ToSdl(color);
    SDL_Rect previousClip;
    // Whether clipping was on is kept apart from the rectangle, because switching it off again
    // takes a null pointer, not a rectangle.
    const bool hadClip = SDL_RenderIsClipEnabled(renderer_);
    SDL_RenderGetClipRect(renderer_, &previousClip);
    SetClip(box);
    // Rounding up keeps the limit at 1 or more, since 0 would mean no limit to the text cache.
    const int maxWidth = static_cast<int>(std::ceil(box.width));
    // The comparison includes the end so that an empty last line is visited; after it, start is
    // size + 1 and the loop ends.
    for (size_t start = 0; start <= utf8.size();) {
        size_t end = utf8.find('\n', start);
        if (end == std::string_view::npos) end = utf8.size();
        if (y >= box.yMax()) break;
        // The texture is drawn before the next Get, which may push it out of the cache.
        const TextCache::Line line = texts_->Get(utf8.substr(start, end - start), font, pixelSize, maxWidth);
        if (line.texture) {
            const float w = static_cast<float>(line.width);
            const float x = column == 0 ? box.x : column == 1 ? box.x + (box.width - w) * 0.5f : box.xMax() - w;
            SDL_SetTextureColorMod(line.texture, c.r, c.g, c.b);
            SDL_SetTextureAlphaMod(line.texture, c.a);
            // Whole-pixel positions at the texture's own size keep the glyphs from being
            // resampled.
            const SDL_FRect to{std::round(x), std::round(y), w, static_cast<float>(line.height)};
            SDL_RenderCopyF(renderer_, line.texture, nullptr, &to);
        }
        y += static_cast<float>(skip);
        start = end + 1;
    }
    if (hadClip) SDL_RenderSetClipRect(renderer_, &previousClip);
    else SDL_RenderSetClipRect(renderer_, nullptr);
}

void DrawSurface::SetClip(const Rect& rect) {
    const int x0 = static_cast<int>(std::floor(rect.x)), y0 = static_cast<int>(std::floor(rect.y));
    const int x1 = static_cast<int>(std::ceil(rect.xMax())), y1 = static_cast<int>(std::ceil(rect.yMax()));
    const SDL_Rect r{x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
    SDL_RenderSetClipRect(renderer_, &r);
}

void DrawSurface::ClearClip() { SDL_RenderSetClipRect(renderer_, nullptr); }

Ref<Texture2D> DrawSurface::Capture() {
    // Rows are packed without padding, the layout Texture2D expects; its constructor ignores a
    // buffer of another size.
    std::vector<std::uint8_t> pixels(static_cast<size_t>(width_) * height_ * 4);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), width_ * 4) != 0)
        return nullptr;
    return std::make_shared<Texture2D>(width_, height_, std::move(pixels));
}

bool DrawSurface::SavePng(const std::filesystem::path& file, std::string& error) {
    auto picture = Capture();
    if (!picture) {
        error = std::string("cannot read the frame: ") + SDL_GetError();
        return false;
    }
    return picture->SavePng(file, error);
}

OffscreenSurface::OffscreenSurface(int width, int height) {
    // Sizes below 1 become 1. If the surface cannot be made, the renderer stays null and PixelAt
    // answers transparent black.
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, std::max(width, 1), std::max(height, 1), 32, SDL_PIXELFORMAT_RGBA32);
    Attach(surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr, std::max(width, 1), std::max(height, 1));
}

OffscreenSurface::~OffscreenSurface() {
    Release();  // the renderer draws into the surface, so it goes first
    if (surface_) SDL_FreeSurface(surface_);
}

Color OffscreenSurface::PixelAt(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return {0, 0, 0, 0};
    // Rows are stepped by pitch, which may exceed width * 4. RGBA32 puts the bytes in the order r,
    // g, b, a on either byte order.
    const auto* p = static_cast<const std::uint8_t*>(surface_->pixels) + static_cast<size_t>(y) * surface_->pitch + x * 4;
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

std::unique_ptr<WindowSurface> WindowSurface::Open(const std::string& title, int width, int height,
                                                   std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot start SDL video: ") + SDL_GetError();
        return nullptr;
    }
    // Made right after the video start succeeds, so that on every later return the destructor
    // undoes it and destroys the window if there is one. The constructor is private, so
    // make_unique cannot be used.
    std::unique_ptr<WindowSurface> surface(new WindowSurface());
    surface->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, 0);
    SDL_Renderer* renderer = surface->window_ ? SDL_CreateRenderer(surface->window_, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    if (!renderer) {
        // The message is copied before the return runs the destructor, whose SDL calls could
        // change it.
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    surface->Attach(renderer, width, height);
    return surface;
}

WindowSurface::~WindowSurface() {
    // The renderer draws into the window, so it goes first; SDL counts its video starts, so this
    // quit matches the one in Open.
    Release();
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void WindowSurface::Present() { SDL_RenderPresent(renderer_); }

}  // namespace vorn::platform
