#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "TempDir.h"

namespace vorn {
namespace {

std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// What the generator writes is checked in; running it again must reproduce content/ byte for byte, and every file
// it writes must be in content/.
TEST(VornBake, RegeneratesTheCheckedInContentByteForByte) {
    testing::TempDir out;
    const std::string command = std::string(VORN_BAKE) + " " + out.path().string();
    ASSERT_EQ(std::system(command.c_str()), 0);
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(out.path())) {
        if (!entry.is_regular_file()) continue;
        const auto relative = std::filesystem::relative(entry.path(), out.path());
        const auto shipped = std::filesystem::path(VORN_CONTENT) / relative;
        ASSERT_TRUE(std::filesystem::exists(shipped)) << relative << " is not checked in";
        EXPECT_EQ(Read(entry.path()), Read(shipped)) << relative << " differs from the generator's output";
        ++files;
    }
    EXPECT_GT(files, 0);
    EXPECT_NE(std::system((std::string(VORN_BAKE) + " 2>/dev/null").c_str()), 0) << "no folder: usage";
}

}  // namespace
}  // namespace vorn
