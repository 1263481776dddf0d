#pragma once
// A picture in memory: 8-bit RGBA pixels, rows from the top. Decoded from PNG or JPEG files or bytes; the size is
// read from the header before anything is decoded, so a picture too large to hold is refused cheaply.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/records/Ref.h"

namespace vorn::platform {

struct ImageSize {
    int width = 0;
    int height = 0;
};

class Texture2D {
public:
    // Either side larger than this is refused.
    static constexpr int kMaxSize = 4096;

    std::string name;

    Texture2D(int width, int height);  // transparent black
    Texture2D(int width, int height, std::vector<std::uint8_t> rgba);

    int width() const { return width_; }
    int height() const { return height_; }
    // width × height × 4 bytes, R G B A, rows from the top.
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }

    // x from the left, y from the top; (0, 0, 0, 0) outside.
    Color PixelAt(int x, int y) const;
    void SetPixel(int x, int y, const Color& color);
    // Every pixel changed bumps it, so that drawing backends know their copy is stale.
    std::uint64_t version() const { return version_; }

    // A PNG or JPEG in memory; null, with `error` saying why, for anything else, a truncated or corrupt picture or
    // one larger than kMaxSize on a side.
    static Ref<Texture2D> Decode(std::span<const std::uint8_t> bytes, std::string& error);
    static Ref<Texture2D> Load(const std::filesystem::path& file, std::string& error);
    // The picture as a PNG file's bytes; empty when encoding fails.
    std::vector<std::uint8_t> EncodePng() const;
    bool SavePng(const std::filesystem::path& file, std::string& error) const;

private:
    int width_;
    int height_;
    std::vector<std::uint8_t> pixels_;
    std::uint64_t version_ = 0;
};

// The size a PNG or JPEG header states, without decoding; nothing, with `error` set, when the bytes are neither
// or the header is cut short.
std::optional<ImageSize> ReadImageSize(std::span<const std::uint8_t> bytes, std::string& error);

}  // namespace vorn::platform
