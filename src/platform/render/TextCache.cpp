/*
 * Turns strings into SDL textures of white glyphs and keeps them, together with the opened fonts,
 * for reuse. Get looks a line up by its text, font, size and width limit; on a miss it finds the
 * font, makes room, renders and stores the result. Both maps are keyed by a hash, so a hit also
 * compares the stored fields. The cache owns its textures and must be destroyed before the
 * renderer they were made with.
 */
#include "platform/render/TextCache.h"

#include <filesystem>

#include "platform/log/Log.h"
#include "platform/resources/Resources.h"

namespace vorn::platform {
namespace {

std::uint64_t Fnv(std::uint64_t hash, std::string_view bytes) {
    for (unsigned char c : bytes) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

std::uint64_t Key(std::string_view text, std::string_view font, int a, int b) {
    std::uint64_t h = Fnv(14695981039346656037ull, text);
    // The extra step marks where the text ends, so "ab" with font "c" and "a" with font "bc" do
    // not feed the same bytes to the hash.
    h = Fnv(h ^ 0xFF, font);
    const int numbers[2] = {a, b};
    return Fnv(h, std::string_view(reinterpret_cast<const char*>(numbers), sizeof numbers));
}

// Length of the valid UTF-8 sequence at s[i], or 0 when it is not one.
size_t SequenceLength(std::string_view s, size_t i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) return 1;
    size_t n;
    std::uint32_t cp;
    // The lead byte gives the length and the top bits; each following byte adds six. E2 82 AC
    // starts at 2, becomes 0x82 and ends at 0x20AC.
    if ((c & 0xE0) == 0xC0) n = 2, cp = c & 0x1F;
    else if ((c & 0xF0) == 0xE0) n = 3, cp = c & 0x0F;
    else if ((c & 0xF8) == 0xF0) n = 4, cp = c & 0x07;
    else return 0;
    if (i + n > s.size()) return 0;
    for (size_t k = 1; k < n; ++k) {
        const unsigned char t = static_cast<unsigned char>(s[i + k]);
        if ((t & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (t & 0x3F);
    }
    // The lowest code point allowed for each length turns away overlong forms: C0 80 decodes to 0,
    // below 0x80. Surrogates and values above 0x10FFFF are refused as well.
    static constexpr std::uint32_t kLowest[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kLowest[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return n;
}

// The first `count` characters of valid UTF-8.
std::string_view FirstCharacters(std::string_view s, int count) {
    size_t i = 0;
    for (int c = 0; c < count && i < s.size(); ++c) i += SequenceLength(s, i);
    return s.substr(0, i);
}

}  // namespace

std::string TextCache::Sanitize(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        if (size_t n = SequenceLength(utf8, i)) {
            out.append(utf8.substr(i, n));
            i += n;
        } else {
            // Skipping a single byte lets a valid character right after a broken one survive. A
            // three-byte sequence cut to two bytes gives two replacement characters.
            out.append("\xEF\xBF\xBD");
            ++i;
        }
    }
    return out;
}

// The capacity is at least 1: with 0, MakeRoom would go on looking for a line to remove in an
// empty map.
TextCache::TextCache(SDL_Renderer* renderer, size_t capacity)
    : renderer_(renderer), capacity_(capacity > 0 ? capacity : 1) {
    ttfReady_ = TTF_Init() == 0;
    if (!ttfReady_) Log::Error(std::string("Text: cannot start SDL2_ttf: ") + TTF_GetError());
}

TextCache::~TextCache() {
    for (auto& [key, entry] : lines_)
        if (entry.line.texture) SDL_DestroyTexture(entry.line.texture);
    // Fonts have to be closed before SDL2_ttf shuts down, and TTF_Quit is called just when the
    // matching TTF_Init succeeded.
    for (auto& [key, entry] : fonts_)
        if (entry.font) TTF_CloseFont(entry.font);
    if (ttfReady_) TTF_Quit();
}

TTF_Font* TextCache::FindFont(std::string_view name, int pixelSize) {
    if (!ttfReady_) return nullptr;
    const std::uint64_t key = Key("", name, pixelSize, 0);
    for (auto [it, end] = fonts_.equal_range(key); it != end; ++it)
        if (it->second.name == name && it->second.pixelSize == pixelSize) return it->second.font;

    std::string file = kDefaultFontFile;
    if (!name.empty()) {
        namespace fs = std::filesystem;
        std::error_code ec;
        const fs::path folder = Resources::Root() / "fonts";
        const std::string plain(name);
        // A plain file name only: a font name never reaches outside the fonts folder.
        const bool plainName = plain.find('/') == std::string::npos && plain.find('\\') == std::string::npos &&
                               plain != "." && plain != "..";
        // The error-code form makes a failed file check count as not found instead of throwing.
        if (plainName && fs::is_regular_file(folder / plain, ec))
            file = (folder / plain).string();
        else if (plainName && fs::is_regular_file(folder / (plain + ".ttf"), ec))
            file = (folder / (plain + ".ttf")).string();
        else  // said once per name and size: the entry below remembers the fallback
            Log::Warning("Text: font \"" + plain + "\" not found; DejaVu Sans is used");
    }
    TTF_Font* font = TTF_OpenFont(file.c_str(), pixelSize);
    if (!font) Log::Error("Text: cannot open font \"" + file + "\": " + TTF_GetError());
    // A font that failed to open is stored as null, so it is neither opened nor logged again for
    // this name and size.
    fonts_.emplace(key, FontEntry{std::string(name), pixelSize, font});
    return font;
}

int TextCache::LineSkip(std::string_view font, int pixelSize) {
    TTF_Font* f = FindFont(font, pixelSize);
    return f ? TTF_FontLineSkip(f) : 0;
}

// The cache keeps ownership of the returned texture, which lasts until a later Get evicts it or
// the cache is destroyed.
TextCache::Line TextCache::Get(std::string_view utf8, std::string_view font, int pixelSize, int maxWidth) {
    if (utf8.empty() || pixelSize <= 0) return {};
    const std::uint64_t key = Key(utf8, font, pixelSize, maxWidth);
    for (auto [it, end] = lines_.equal_range(key); it != end; ++it) {
        Entry& e = it->second;
        if (e.text == utf8 && e.font == font && e.pixelSize == pixelSize && e.maxWidth == maxWidth) {
            // The counter rises with each use, so the smallest lastUse marks the line unused for
            // longest.
            e.lastUse = ++uses_;
            return e.line;
        }
    }
    TTF_Font* f = FindFont(font, pixelSize);
    if (!f) return {};
    // Room is made before the new line goes in, so the map does not pass its capacity even
    // briefly.
    MakeRoom();
    Entry entry{std::string(utf8), std::string(font), pixelSize, maxWidth, Render(utf8, f, maxWidth), ++uses_};
    Line line = entry.line;
    lines_.emplace(key, std::move(entry));
    return line;
}

TextCache::Line TextCache::Render(std::string_view utf8, TTF_Font* font, int maxWidth) {
    std::string text = Sanitize(utf8);
    if (maxWidth > 0) {
        int extent = 0, count = 0;
        // The measure counts characters, not bytes, so the cut is made at a character boundary. If
        // measuring fails, the text stays whole.
        if (TTF_MeasureUTF8(font, text.c_str(), maxWidth, &extent, &count) == 0)
            text.resize(FirstCharacters(text, count).size());
    }
    if (text.empty()) return {};
    // White glyphs can be tinted to any colour when drawn, so colour is not part of the key and
    // one texture serves them all.
    SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!glyphs) return {};
    Line line{SDL_CreateTextureFromSurface(renderer_, glyphs), glyphs->w, glyphs->h};
    SDL_FreeSurface(glyphs);
    if (line.texture) SDL_SetTextureBlendMode(line.texture, SDL_BLENDMODE_BLEND);
    return line;
}

// Scans the whole map for each eviction; this happens just on a miss with a full cache, so the
// cost is bounded by the capacity.
void TextCache::MakeRoom() {
    while (lines_.size() >= capacity_) {
        auto oldest = lines_.begin();
        for (auto it = lines_.begin(); it != lines_.end(); ++it)
            if (it->second.lastUse < oldest->second.lastUse) oldest = it;
        if (oldest->second.line.texture) SDL_DestroyTexture(oldest->second.line.texture);
        lines_.erase(oldest);
    }
}

}  // namespace vorn::platform
