/*
 * Checks the ending clip from both sides: one test encodes it again and compares it with the
 * checked-in file, the other decodes the checked-in file and measures it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "TempDir.h"
#include "platform/video/VideoDecoder.h"
#include "tools/StoryVideos.h"

namespace vorn {
namespace {

std::string Bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The story's clips are encoded bit-exact: a new run reproduces the checked-in files byte for byte.
TEST(StoryVideos, RegenerateTheCheckedInClipsByteForByte) {
    testing::TempDir out;
    std::string error;
    ASSERT_TRUE(tools::WriteStoryVideos(out.path(), error)) << error;
    const auto relative = std::filesystem::path("story") / "ending.mp4";
    const std::string made = Bytes(out.path() / relative);
    // Bytes gives an empty string for a file it cannot open, so without this check two missing
    // files would pass as equal.
    EXPECT_FALSE(made.empty());
    // Compared inside EXPECT_TRUE so that a failure doesn't print the binary contents.
    EXPECT_TRUE(made == Bytes(std::filesystem::path(VORN_CONTENT) / relative)) << relative << " differs";
}

TEST(StoryVideos, TheEndingLastsTwoSeconds) {
    std::string error;
    auto decoder = platform::VideoDecoder::Open(std::string(VORN_CONTENT) + "/story/ending.mp4", error);
    ASSERT_TRUE(decoder) << error;
    platform::VideoFrame frame;
    int pictures = 0;
    double last = 0;
    while (decoder->Next(frame)) ++pictures, last = frame.time;
    EXPECT_EQ(pictures, 50);
    // A frame's time is its start: the last of 50 starts at 49/25 = 1.96 s and lasts another 0.04
    // s.
    EXPECT_NEAR(last + 1.0 / 25, 2.0, 1e-6);
}

}  // namespace
}  // namespace vorn
