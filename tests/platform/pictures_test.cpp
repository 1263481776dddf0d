/*
 * Round-trips textures through PNG and JPEG bytes, feeds damaged or oversized bytes to the
 * decoder, and then checks sprites and the resource loaders that build on it. Input is generated
 * in the tests rather than read from stored pictures: a pattern texture is encoded, or a header is
 * put together byte by byte. Decoding reports failure as a null result plus a text in the error
 * argument, so the tests look at both. Resources is static state, so the last test resets it
 * before and after its own loads.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TempDir.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"
#include "platform/resources/Resources.h"

namespace vorn::platform {
namespace {

using testing::TempDir;
using Bytes = std::vector<std::uint8_t>;

// Red depends only on the column and green only on the row, while blue alternates, so swapped
// axes, rows or channels change the pixels. At 5 x 3, pixel (1, 0) is red 0.2, green 0, blue 1.
Ref<Texture2D> Checker(int w, int h) {
    auto t = std::make_shared<Texture2D>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) t->SetPixel(x, y, Color{x / float(w), y / float(h), (x + y) % 2 ? 1.0f : 0.0f, 1});
    return t;
}

// A PNG signature and an IHDR chunk stating the size, and nothing after.
Bytes PngHeader(std::uint32_t w, std::uint32_t h) {
    Bytes b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    // PNG stores numbers with the high byte first: 100000 is 0x000186A0 and goes in as 00 01 86
    // A0. The cast keeps the low eight bits of each shift.
    for (std::uint32_t v : {w, h})
        for (int shift = 24; shift >= 0; shift -= 8) b.push_back(static_cast<std::uint8_t>(v >> shift));
    // Bit depth 8, colour type 6 (RGBA), three zero method bytes, then four zero bytes in place of
    // a computed checksum. The size has to be refused before anything depends on that checksum.
    b.insert(b.end(), {8, 6, 0, 0, 0, 0, 0, 0, 0});
    return b;
}

Bytes JpegOf(const Texture2D& t) {
    // The surface borrows the texture's pixels instead of copying them, so the texture must
    // outlive it. The const_cast is there because SDL takes a non-const pointer; the pixels are
    // only read for saving.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(t.pixels().data()), t.width(),
                                                        t.height(), 32, t.width() * 4, SDL_PIXELFORMAT_RGBA32);
    TempDir dir;
    auto file = (dir.path() / "p.jpg").string();
    EXPECT_EQ(IMG_SaveJPG(s, file.c_str(), 95), 0);
    SDL_FreeSurface(s);
    std::ifstream in(file, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(Pictures, PngEncodesAndDecodesBackToTheSamePixels) {
    auto original = Checker(5, 3);
    Bytes png = original->EncodePng();
    std::string error;
    auto size = ReadImageSize(png, error);
    ASSERT_TRUE(size) << error;
    EXPECT_EQ(size->width, 5);
    EXPECT_EQ(size->height, 3);
    auto decoded = Texture2D::Decode(png, error);
    ASSERT_TRUE(decoded) << error;
    // PNG is lossless and the texture already holds bytes, so exact equality is right here.
    EXPECT_EQ(decoded->pixels(), original->pixels());
}

TEST(Pictures, JpegDecodesWithItsHeaderSize) {
    auto original = std::make_shared<Texture2D>(16, 8);
    // One flat colour keeps JPEG loss small; the tolerance of 0.05 below is about 13 of 255
    // levels.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x) original->SetPixel(x, y, Color{0.8f, 0.2f, 0.1f, 1});
    Bytes jpeg = JpegOf(*original);
    std::string error;
    auto size = ReadImageSize(jpeg, error);
    ASSERT_TRUE(size) << error;
    EXPECT_EQ(size->width, 16);
    EXPECT_EQ(size->height, 8);
    auto decoded = Texture2D::Decode(jpeg, error);
    ASSERT_TRUE(decoded) << error;
    EXPECT_NEAR(decoded->PixelAt(7, 4).r, 0.8f, 0.05f);
    EXPECT_NEAR(decoded->PixelAt(7, 4).b, 0.1f, 0.05f);
}

TEST(Pictures, BadBytesAreRefusedWithAReason) {
    Bytes png = Checker(4, 4)->EncodePng();
    Bytes jpeg = JpegOf(*Checker(4, 4));
    // The error text is a fragment to be found within the message, not the whole of it. The cuts
    // pick the stage that fails: 14 bytes end inside the IHDR name, while 40 bytes hold the full
    // 33-byte header, so the size is readable and the decoding itself fails.
    struct Case {
        const char* what;
        Bytes bytes;
        const char* error;
    } cases[] = {
        {"not a picture", Bytes{'h', 'e', 'l', 'l', 'o'}, "not a PNG or JPEG"},
        {"empty", Bytes{}, "not a PNG or JPEG"},
        {"PNG cut in its header", Bytes(png.begin(), png.begin() + 14), "truncated PNG header"},
        {"PNG cut after its header", Bytes(png.begin(), png.begin() + 40), "cannot decode"},
        {"JPEG cut in its header", Bytes(jpeg.begin(), jpeg.begin() + 6), "truncated JPEG header"},
        {"100,000 x 100,000", PngHeader(100000, 100000), "larger than 4096 x 4096"},
        {"4097 wide", PngHeader(4097, 1), "larger than 4096 x 4096"},
        {"zero size", PngHeader(0, 10), "impossible size"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_EQ(Texture2D::Decode(c.bytes, error), nullptr) << c.what;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
    }
}

TEST(Pictures, SpritesClipToTheirTextureAndPreferTheirSizeInUnits) {
    auto texture = std::make_shared<Texture2D>(24, 48);
    // With no further arguments the rect covers the whole texture, the pivot is its centre in
    // pixels, and 100 pixels make one unit: 24 pixels give 0.24.
    auto whole = Sprite::Create(texture);
    EXPECT_EQ(whole->rect.width, 24.0f);
    EXPECT_EQ(whole->pivot, (Vector2{12, 24}));
    EXPECT_EQ(whole->preferredSize(), (Vector2{0.24f, 0.48f}));
    // The rect asks for x 10 to 110 and y -5 to 15; cut to the 24 x 48 texture, that leaves 10 to
    // 24 and 0 to 15.
    auto clipped = Sprite::Create(texture, Rect{10, -5, 100, 20}, Vector2::zero, 50);
    EXPECT_EQ(clipped->rect.xMin(), 10.0f);
    EXPECT_EQ(clipped->rect.yMin(), 0.0f);
    EXPECT_EQ(clipped->rect.xMax(), 24.0f);
    EXPECT_EQ(clipped->rect.yMax(), 15.0f);
    EXPECT_EQ(Sprite::Create(nullptr), nullptr);
}

// Refers to a picture in both forms, as a sprite and as a plain texture, so one JSON file
// exercises both loaders.
struct PictureHolder : DataAsset {
    Resource<Sprite> marker;
    Resource<Texture2D> portrait;
    template <class V>
    static void Fields(V& v) {
        v("marker", &PictureHolder::marker);
        v("portrait", &PictureHolder::portrait);
    }
};

TEST(Pictures, ResourcesLoadPicturesOnceAndNameTheReferringFieldOfABadOne) {
    TempDir dir;
    Bytes png = Checker(6, 2)->EncodePng();
    dir.Write("ui/good.png", std::string(png.begin(), png.end()));
    dir.Write("ui/bad.png", "not a picture at all");
    dir.Write("holder.json", R"({"marker": "ui/good.png", "portrait": "ui/bad.png"})");
    dir.Write("other.json", R"({"marker": "ui/missing.png", "portrait": "ui/good.png"})");
    // The root and the loaders must be in place before the first load, and the reset comes before
    // them so that nothing from another test remains.
    Resources::Reset();
    Resources::SetRoot(dir.path());
    RegisterPictureLoaders();

    LoadReport report;
    auto holder = Resources::Load<PictureHolder>("holder.json", report);
    ASSERT_TRUE(holder);
    ASSERT_TRUE(holder->marker);
    EXPECT_EQ(holder->marker->rect.width, 6.0f);
    EXPECT_FALSE(holder->portrait);
    // The issue names the file and field that refer to the bad picture; the picture's own name is
    // only in the text.
    ASSERT_EQ(report.Issues().size(), 1u);
    EXPECT_EQ(report.Issues()[0].file, "holder.json");
    EXPECT_EQ(report.Issues()[0].field, "portrait");
    EXPECT_NE(report.Issues()[0].what.find("bad.png"), std::string::npos);

    // A fresh report, so the count below covers this load alone.
    LoadReport second;
    auto other = Resources::Load<PictureHolder>("other.json", second);
    // The sprite and the plain picture of one file share its pixels.
    EXPECT_EQ(other->portrait.asset, holder->marker->texture);
    ASSERT_EQ(second.Issues().size(), 1u);
    EXPECT_EQ(second.Issues()[0].field, "marker");
    Resources::Reset();
}

}  // namespace
}  // namespace vorn::platform
