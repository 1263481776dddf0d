// The digest of the game data two network players must share, on a copy of the shipped content: a change to a
// record the fight reads changes it; the port, the debug switches, pictures, sounds and formatting do not.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "TempDir.h"
#include "data/GameDataDigest.h"

namespace vorn {
namespace {

namespace fs = std::filesystem;

// Binary mode hands back the bytes as stored, so the line-end row of the table works on the real
// newlines. A file that cannot be opened gives an empty text, which Edit then reports as not
// holding `from`.
std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Replaces the first `from` in the file by `to`; the test fails when the file does not hold it.
void Edit(const fs::path& file, const std::string& from, const std::string& to) {
    std::string text = Read(file);
    const auto at = text.find(from);
    // ASSERT returns from Edit alone: the test is marked as failed, but the caller goes on and
    // takes the digest of an unedited copy.
    ASSERT_NE(at, std::string::npos) << file << " holds no " << from;
    text.replace(at, from.size(), to);
    // The temporary stream closes at the end of this statement, so the new text is written out
    // before the digest reads the file.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

struct Change {
    const char* what;
    const char* file;
    const char* from;
    const char* to;
    bool counts;
};

// Each row edits one place in the content, and `counts` says whether the digest must then differ.
// config.json has rows of both kinds: gameSpeed counts, the port and startGameImmediately do not,
// so that file can be neither digested whole nor skipped.
TEST(GameDataDigest, ChangesWithTheFightsRecordsAndWithNothingElse) {
    const Change changes[] = {
        {"Kira's walking speed backwards", "characters/kira.json", "\"moveBackSpeed\": 3.5", "\"moveBackSpeed\": 3.6",
         true},
        {"the jab's damage (a hit)", "moves/kira/jab.json", "\"damageOnHit\": 40", "\"damageOnHit\": 80", true},
        {"a clip bake", "clips/kira/jab.clip.json", "\"rate\": 30", "\"rate\": 31", true},
        {"a computer opponent", "ai/balanced.json", "\"aggressiveness\": 0.7", "\"aggressiveness\": 0.8", true},
        {"the stage", "stages/harbour.model.json", "[-26, 4.5, 40]", "[-27, 4.5, 40]", true},
        {"spacing in a model", "models/kira.model.json", "\"name\"", "\"name\" ", false},
        {"the game speed", "config.json", "\"gameSpeed\": 1", "\"gameSpeed\": 2", true},
        {"the network port", "config.json", "\"networkOptions\": {", "\"networkOptions\": {\"port\": 4000, ", false},
        {"a debug switch", "config.json", "\"startGameImmediately\": false", "\"startGameImmediately\": true", false},
        {"a picture Kira names", "characters/kira.json", "ui/portraits/kira.png", "ui/portraits/doran.png", false},
        {"line ends", "characters/kira.json", "\n", "\r\n", false},
    };
    testing::TempDir shipped;
    fs::copy(VORN_CONTENT, shipped.path(), fs::copy_options::recursive);
    const std::uint64_t original = GameDataDigest(shipped.path());
    EXPECT_EQ(GameDataDigest(VORN_CONTENT), original) << "the digest depends on where the content is";
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        // A new copy for each row keeps the edits from adding up; otherwise a harmless row after a
        // counting one would seem to change the digest.
        testing::TempDir copy;
        fs::copy(VORN_CONTENT, copy.path(), fs::copy_options::recursive);
        Edit(copy.path() / change.file, change.from, change.to);
        EXPECT_EQ(GameDataDigest(copy.path()) != original, change.counts);
    }
}

TEST(GameDataDigest, LeavesOutPicturesSoundsAndScreensButNotAMissingRecord) {
    testing::TempDir shipped;
    fs::copy(VORN_CONTENT, shipped.path(), fs::copy_options::recursive);
    const std::uint64_t original = GameDataDigest(shipped.path());
    std::ofstream(shipped.path() / "ui/portraits/kira.png", std::ios::binary | std::ios::trunc) << "another picture";
    for (const auto& entry : fs::directory_iterator(shipped.path() / "sounds/menu")) fs::remove(entry.path());
    fs::remove_all(shipped.path() / "screens");
    // The edits above pile up on one copy and must still leave the digest alone, so the jab
    // removed below is the only cause of the change tested last.
    EXPECT_EQ(GameDataDigest(shipped.path()), original);

    fs::remove(shipped.path() / "moves/kira/jab.json");
    EXPECT_NE(GameDataDigest(shipped.path()), original);
}

TEST(GameDataDigest, TheIdentityNamesTheVersionAndTheDigest) {
    const std::string identity = GameDataIdentity(VORN_CONTENT);
    // Sixteen hexadecimal digits and the closing zero fill the 17 bytes. The format pads with
    // zeros, so a digest of 0x2a is written as fourteen zeros and then 2a.
    char digest[17];
    std::snprintf(digest, sizeof digest, "%016llx", static_cast<unsigned long long>(GameDataDigest(VORN_CONTENT)));
    EXPECT_EQ(identity, std::string(GameVersion()) + " " + digest);
    EXPECT_STRNE(GameVersion(), "0");
}

}  // namespace
}  // namespace vorn
