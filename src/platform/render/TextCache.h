#pragma once
// Rendered lines of text for one renderer, by SDL2_ttf. Fonts are found by name in the content's "fonts" folder
// (name or name.ttf); an empty name, or one that is not there (said once in the log), gives DejaVu Sans. A line
// is rendered once and kept until the cache is full, then the line unused for longest makes room: the cache never
// holds more than its capacity. Invalid UTF-8 draws replacement glyphs.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

namespace vorn::platform {

class TextCache {
public:
    static constexpr size_t kDefaultCapacity = 256;
    static constexpr const char* kDefaultFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    struct Line {
        SDL_Texture* texture = nullptr;  // white glyphs on transparent; null for an empty line or without a font
        int width = 0;
        int height = 0;
    };

    explicit TextCache(SDL_Renderer* renderer, size_t capacity = kDefaultCapacity);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // One line (no line breaks) cut to the characters that fit in maxWidth pixels (0: no limit).
    Line Get(std::string_view utf8, std::string_view font, int pixelSize, int maxWidth);
    // The distance between two lines of the font; 0 without a font.
    int LineSkip(std::string_view font, int pixelSize);

    size_t size() const { return lines_.size(); }
    size_t capacity() const { return capacity_; }

    // Every invalid UTF-8 sequence replaced by U+FFFD.
    static std::string Sanitize(std::string_view utf8);

private:
    struct Entry {
        std::string text;
        std::string font;
        int pixelSize = 0;
        int maxWidth = 0;
        Line line;
        std::uint64_t lastUse = 0;
    };
    struct FontEntry {
        std::string name;
        int pixelSize = 0;
        TTF_Font* font = nullptr;
    };
    TTF_Font* FindFont(std::string_view name, int pixelSize);
    Line Render(std::string_view utf8, TTF_Font* font, int maxWidth);
    void MakeRoom();

    SDL_Renderer* renderer_;
    size_t capacity_;
    std::uint64_t uses_ = 0;
    std::unordered_multimap<std::uint64_t, Entry> lines_;
    std::unordered_multimap<std::uint64_t, FontEntry> fonts_;
    bool ttfReady_ = false;
};

}  // namespace vorn::platform
