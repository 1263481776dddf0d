/*
 * Runs the picture generator into a temporary directory and compares its files byte by byte with
 * those at the same relative paths under VORN_CONTENT.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "TempDir.h"
#include "tools/UiPictures.h"

namespace vorn::tools {
namespace {

// A file that cannot be opened gives an empty string, so a missing checked-in picture shows up as
// a mismatch.
std::string Bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(UiPictures, TheGeneratorWritesTheCheckedInPicturesByteForByte) {
    testing::TempDir dir;
    std::string error;
    ASSERT_TRUE(WriteUiPictures(dir.path(), error)) << error;
    int compared = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.path())) {
        if (!entry.is_regular_file()) continue;
        const auto relative = std::filesystem::relative(entry.path(), dir.path());
        EXPECT_EQ(Bytes(entry.path()), Bytes(std::filesystem::path(VORN_CONTENT) / relative)) << relative;
        ++compared;
    }
    // With no files written the loop would compare nothing and the test would pass.
    EXPECT_GT(compared, 0);
}

}  // namespace
}  // namespace vorn::tools
