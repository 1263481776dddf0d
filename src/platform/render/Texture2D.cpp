/*
 * Holds pictures as packed RGBA bytes and converts them from PNG or JPEG and back to PNG. Load
 * reads a file and passes its bytes to Decode, which reads the size from the header, refuses
 * pictures that are too large, and only then lets SDL_image decode. SavePng writes what EncodePng
 * collects in memory. Failures come back as null or false with the reason in error, and SetPixel
 * raises the version so that holders of copies can tell they are stale.
 */
#include "platform/render/Texture2D.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

namespace vorn::platform {
namespace {

constexpr std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// The bytes are widened to unsigned before shifting, so a high first byte does not run into a sign
// bit. 00 00 02 80 gives 640.
std::uint32_t BigEndian32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}
int BigEndian16(const std::uint8_t* p) { return (p[0] << 8) | p[1]; }

bool IsPng(std::span<const std::uint8_t> b) {
    return b.size() >= 8 && std::equal(std::begin(kPngSignature), std::end(kPngSignature), b.begin());
}
bool IsJpeg(std::span<const std::uint8_t> b) { return b.size() >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF; }

std::optional<ImageSize> PngSize(std::span<const std::uint8_t> b, std::string& error) {
    // Signature, then the IHDR chunk: length, "IHDR", width, height.
    if (b.size() < 24 || std::string_view(reinterpret_cast<const char*>(b.data() + 12), 4) != "IHDR") {
        error = "truncated PNG header";
        return std::nullopt;
    }
    const std::uint32_t w = BigEndian32(b.data() + 16), h = BigEndian32(b.data() + 20);
    // The upper limit also makes the casts to int below lossless.
    if (w == 0 || h == 0 || w > 0x7FFFFFFF || h > 0x7FFFFFFF) {
        error = "PNG header states an impossible size";
        return std::nullopt;
    }
    return ImageSize{static_cast<int>(w), static_cast<int>(h)};
}

bool IsStartOfFrame(std::uint8_t marker) {
    // C4, C8 and CC lie in the same range but do not start a frame: they are Huffman tables, a
    // reserved code and arithmetic-coding settings.
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

std::optional<ImageSize> JpegSize(std::span<const std::uint8_t> b, std::string& error) {
    // Segments after SOI: FF marker, 16-bit length (itself included); a start-of-frame holds precision, height,
    // width.
    size_t at = 2;
    while (at + 4 <= b.size()) {
        if (b[at] != 0xFF) break;
        const std::uint8_t marker = b[at + 1];
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        // These markers stand alone with no length after them, so just their two bytes are
        // skipped.
        if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
            at += 2;
            continue;
        }
        const int length = BigEndian16(b.data() + at + 2);
        // The length counts its own two bytes, so a smaller value is corrupt.
        if (length < 2) break;
        if (IsStartOfFrame(marker)) {
            // Nine bytes reach the end of the width: marker 2, length 2, precision 1, height 2,
            // width 2.
            if (at + 9 > b.size()) break;
            const int h = BigEndian16(b.data() + at + 5), w = BigEndian16(b.data() + at + 7);
            if (w == 0 || h == 0) {
                error = "JPEG header states an empty size";
                return std::nullopt;
            }
            return ImageSize{w, h};
        }
        if (marker == 0xDA || marker == 0xD9) break;  // scan data before any frame header
        // Moves past the marker and the segment: from 2, a length of 16 leads to 20.
        at += 2 + static_cast<size_t>(length);
    }
    error = "truncated JPEG header";
    return std::nullopt;
}

std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// An SDL stream that appends what is written to a byte vector.
SDL_RWops* VectorWriter(std::vector<std::uint8_t>& out) {
    // The stream keeps a pointer to the vector, which must therefore outlive it.
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &out;
    rw->size = [](SDL_RWops* self) -> Sint64 {
        return static_cast<Sint64>(static_cast<std::vector<std::uint8_t>*>(self->hidden.unknown.data1)->size());
    };
    // Append only: seeking and reading report failure.
    rw->seek = [](SDL_RWops*, Sint64, int) -> Sint64 { return -1; };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
        auto& bytes = *static_cast<std::vector<std::uint8_t>*>(self->hidden.unknown.data1);
        const auto* p = static_cast<const std::uint8_t*>(data);
        bytes.insert(bytes.end(), p, p + size * count);
        // SDL2 expects the number of objects written, not of bytes.
        return count;
    };
    // Frees the stream alone; the vector stays with the caller.
    rw->close = [](SDL_RWops* self) -> int {
        SDL_FreeRW(self);
        return 0;
    };
    return rw;
}

}  // namespace

// The buffer is sized from the clamped members, so they must be declared before pixels_. Negative
// sizes give an empty picture.
Texture2D::Texture2D(int width, int height)
    : width_(std::max(width, 0)), height_(std::max(height, 0)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0) {}

Texture2D::Texture2D(int width, int height, std::vector<std::uint8_t> rgba) : Texture2D(width, height) {
    // A buffer of the wrong length is ignored and the picture stays transparent black, which keeps
    // pixels_ at width * height * 4 bytes.
    if (rgba.size() == pixels_.size()) pixels_ = std::move(rgba);
}

Color Texture2D::PixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    const std::uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Texture2D::SetPixel(int x, int y, const Color& color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    std::uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    p[0] = ToByte(color.r);
    p[1] = ToByte(color.g);
    p[2] = ToByte(color.b);
    p[3] = ToByte(color.a);
    // DrawSurface compares this number to decide whether its uploaded copy is still current.
    ++version_;
}

std::optional<ImageSize> ReadImageSize(std::span<const std::uint8_t> bytes, std::string& error) {
    if (IsPng(bytes)) return PngSize(bytes, error);
    if (IsJpeg(bytes)) return JpegSize(bytes, error);
    error = "not a PNG or JPEG picture";
    return std::nullopt;
}

Ref<Texture2D> Texture2D::Decode(std::span<const std::uint8_t> bytes, std::string& error) {
    auto size = ReadImageSize(bytes, error);
    if (!size) return nullptr;
    // Checked on the header alone, before decoding allocates memory for the pixels.
    if (size->width > kMaxSize || size->height > kMaxSize) {
        error = "picture of " + std::to_string(size->width) + " x " + std::to_string(size->height) +
                " pixels is larger than " + std::to_string(kMaxSize) + " x " + std::to_string(kMaxSize);
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* decoded = rw ? (IsPng(bytes) ? IMG_LoadPNG_RW(rw) : IMG_LoadJPG_RW(rw)) : nullptr;
    // The SDL_image loaders used here leave the stream open, so it is closed whether or not
    // decoding worked.
    if (rw) SDL_RWclose(rw);
    if (!decoded) {
        error = std::string("cannot decode the picture: ") + IMG_GetError();
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(decoded);
    if (!rgba) {
        error = std::string("cannot convert the picture: ") + SDL_GetError();
        return nullptr;
    }
    // The size limit was applied to the header's numbers, so the decoded picture has to agree with
    // them.
    if (rgba->w != size->width || rgba->h != size->height) {
        SDL_FreeSurface(rgba);
        error = "picture data does not match its header";
        return nullptr;
    }
    std::vector<std::uint8_t> pixels(static_cast<size_t>(rgba->w) * rgba->h * 4);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        // SDL rows may be padded, so they are copied one by one into the packed buffer.
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
        std::copy(row, row + rgba->w * 4, pixels.begin() + static_cast<std::ptrdiff_t>(y) * rgba->w * 4);
    }
    SDL_UnlockSurface(rgba);
    auto texture = std::make_shared<Texture2D>(rgba->w, rgba->h, std::move(pixels));
    SDL_FreeSurface(rgba);
    return texture;
}

Ref<Texture2D> Texture2D::Load(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read the file";
        return nullptr;
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto texture = Decode(bytes, error);
    // The name is the file name without folder or extension: "ui/heart.png" gives "heart".
    if (texture) texture->name = file.stem().string();
    return texture;
}

// An empty result means failure or a picture without pixels.
std::vector<std::uint8_t> Texture2D::EncodePng() const {
    std::vector<std::uint8_t> out;
    if (width_ == 0 || height_ == 0) return out;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(pixels_.data()), width_,
                                                              height_, 32, width_ * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return out;
    SDL_RWops* rw = VectorWriter(out);
    // The last argument, 1, makes SDL_image close the stream, which frees it, so it must not be
    // touched afterwards.
    const bool ok = rw && IMG_SavePNG_RW(surface, rw, 1) == 0;
    SDL_FreeSurface(surface);
    // A failed save may already have written part of the file; those bytes are dropped so that
    // callers can test for empty.
    if (!ok) out.clear();
    return out;
}

bool Texture2D::SavePng(const std::filesystem::path& file, std::string& error) const {
    // Encoding comes before opening the file, so a failure there leaves an existing file
    // untouched.
    auto bytes = EncodePng();
    if (bytes.empty()) {
        error = std::string("cannot encode PNG: ") + IMG_GetError();
        return false;
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A failed open ends up here too, because writing to such a stream leaves it in the failed
    // state.
    if (!out) {
        error = "cannot write \"" + file.string() + "\"";
        return false;
    }
    return true;
}

}  // namespace vorn::platform
