// The data-folder files: which names pass, where they land, and that a write is whole or not at all.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "TempDir.h"
#include "platform/files/Files.h"

namespace vorn::platform {
namespace {

TEST(Files, OnlyPlainFileNamesPass) {
    struct Case {
        std::string name;
        bool valid;
    };
    // 64 characters is the longest name that passes, 65 is refused. The explicit length 3 keeps
    // the null byte inside the string; without it the constructor would stop at "a", which is a
    // valid name.
    const std::vector<Case> cases = {
        {"a.png", true},           {"ImagesLinking.txt", true}, {"_x-1.PNG", true},
        {"-", true},               {std::string(64, 'a'), true}, {std::string(65, 'a'), false},
        {"", false},               {".png", false},             {"..png", false},
        {"..", false},             {"a/b.png", false},          {"a\\b.png", false},
        {"a b.png", false},        {"a.png\n", false},          {std::string("a\0b", 3), false},
        {"\xc3\xa9.png", false},   {"a:b", false},
    };
    for (const auto& c : cases) EXPECT_EQ(Files::IsValidName(c.name), c.valid) << '"' << c.name << '"';
}

TEST(Files, WritesReplaceWholeFilesInsideTheRoot) {
    testing::TempDir dir;
    // Nothing here creates the data folder, so the first write has to.
    const Files files((dir.path() / "data").string());
    EXPECT_EQ(files.PathOf("a.png"), (dir.path() / "data").string() + "/a.png");
    // A refused name gives an empty path, not one that points outside the root.
    EXPECT_EQ(files.PathOf("../a.png"), "");

    ASSERT_TRUE(files.Write("a.png", "first"));
    // The length 7 counts the embedded null byte, so this also checks that contents are handled as
    // bytes and not as a C string.
    ASSERT_TRUE(files.Write("a.png", std::string("se\0cond", 7)));
    EXPECT_EQ(files.Read("a.png"), std::string("se\0cond", 7));
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path() / "data"))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"a.png"});  // no temporary file left behind

    std::string error;
    EXPECT_FALSE(files.Write("../escape.txt", "x", &error));
    EXPECT_NE(error.find("not a valid file name"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "escape.txt"));
    EXPECT_TRUE(files.Remove("a.png"));
    EXPECT_FALSE(files.Exists("a.png"));
    // A missing file reads as no value, which keeps it distinct from an empty file.
    EXPECT_EQ(files.Read("a.png"), std::nullopt);
}

TEST(Files, AFailedWriteLeavesWhatWasThere) {
    testing::TempDir dir;
    const Files files(dir.path().string());
    dir.Write("taken/inside.txt", "kept");  // a folder where the file should go: the rename fails
    std::string error;
    EXPECT_FALSE(files.Write("taken", "new", &error));
    EXPECT_NE(error.find("cannot rename"), std::string::npos) << error;
    // The one entry left is the folder "taken" itself; a leftover temporary file would make it
    // two.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);  // temporary file removed

    dir.Write("plain.txt", "old");
    // The root is a regular file here, so nothing can be created below it. The write must report
    // failure and leave that file's contents alone.
    const Files underAFile((dir.path() / "plain.txt").string());
    EXPECT_FALSE(underAFile.Write("x.txt", "x", &error));
    EXPECT_EQ(files.Read("plain.txt"), "old");
}

}  // namespace
}  // namespace vorn::platform
