/*
 * Checks settings stores in memory and on disk, and the choice of the folder the file lives in.
 * Disk cases write through one FileSettingsStore, then read the path with a fresh one, so that
 * what is compared came from the file and not from memory. The fixture gives each test its own
 * folder, the paths of the set-aside and temporary files beside the settings file, and a captured
 * log, since damage and failed saves are judged by their messages as well as by the values. The
 * current store, the chosen data folder and the environment are shared by the whole process, so
 * tests that change them put them back.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "platform/settings/DataFolder.h"
#include "platform/settings/FileSettingsStore.h"
#include "platform/settings/MemorySettingsStore.h"

namespace vorn::platform {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Owns a new, uniquely named folder under /tmp and removes it with its contents, so tests running
// side by side do not meet.
class TempFolder {
public:
    TempFolder() {
        // A writable array, because mkdtemp puts the name it made over the X characters in place.
        char pattern[] = "/tmp/vorn-settings-XXXXXX";
        if (!::mkdtemp(pattern)) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~TempFolder() {
        // With an error code, a removal that fails is ignored instead of throwing out of a
        // destructor.
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// A file that cannot be opened reads as an empty string, so a test that must tell missing from
// empty checks for existence itself.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Appends to the text of the path without a separator: settings.json becomes settings.json.bad,
// where the / operator would make a child of it. The path is taken by value, so the caller's stays
// as it was.
fs::path WithSuffix(fs::path path, const char* suffix) { return path += suffix; }

// Members are initialised in the order they are declared: file needs folder, and bad and tmp need
// file, so the order must stay.
class SettingsFileTest : public ::testing::Test {
protected:
    TempFolder folder;
    fs::path file = folder.path() / "settings.json";
    fs::path bad = WithSuffix(file, ".bad");
    fs::path tmp = WithSuffix(file, ".tmp");
    CapturedLog log;
};

TEST_F(SettingsFileTest, EveryStoreKeepsKindsApart) {
    // Both kinds of store go through the same checks by way of the base class, so they cannot
    // drift apart in behaviour.
    std::vector<std::pair<const char*, std::shared_ptr<SettingsStore>>> stores = {
        {"memory", std::make_shared<MemorySettingsStore>()},
        {"file", std::make_shared<FileSettingsStore>(file)},
    };
    for (auto& [name, store] : stores) {
        SCOPED_TRACE(name);
        store->SetInt("coins", 130);
        store->SetFloat("MusicVolume", 0.25f);
        store->SetString("UCSM", "Kai");

        // A key answers only for the kind it was written as. Asked for as a float, coins gives the
        // caller's -1.0 and not 130.0.
        struct Case {
            const char* key;
            int asInt;
            float asFloat;
            const char* asString;
        } cases[] = {
            {"coins", 130, -1.0f, "default"},
            {"MusicVolume", -1, 0.25f, "default"},
            {"UCSM", -1, -1.0f, "Kai"},
            {"absent", -1, -1.0f, "default"},
        };
        for (const auto& c : cases) {
            EXPECT_EQ(store->GetInt(c.key, -1), c.asInt) << c.key;
            EXPECT_EQ(store->GetFloat(c.key, -1.0f), c.asFloat) << c.key;
            EXPECT_EQ(store->GetString(c.key, "default"), c.asString) << c.key;
        }
        EXPECT_EQ(store->GetInt("absent"), 0);
        EXPECT_EQ(store->GetFloat("absent"), 0.0f);
        EXPECT_EQ(store->GetString("absent"), "");

        // A key holds one value of one kind: writing a string over the int 130 leaves no int
        // behind.
        store->SetString("coins", "many");
        EXPECT_EQ(store->GetInt("coins", -1), -1);
        EXPECT_EQ(store->GetString("coins"), "many");

        EXPECT_TRUE(store->HasKey("coins"));
        EXPECT_FALSE(store->HasKey("absent"));
        store->DeleteKey("coins");
        // Deleting a key that is not there is allowed and changes nothing.
        store->DeleteKey("absent");
        EXPECT_FALSE(store->HasKey("coins"));
        EXPECT_TRUE(store->HasKey("UCSM"));
        store->DeleteAll();
        EXPECT_FALSE(store->HasKey("UCSM"));
        EXPECT_FALSE(store->HasKey("MusicVolume"));
    }
}

TEST_F(SettingsFileTest, ValuesComeBackBitForBitFromAFreshStore) {
    // Values that a text format easily loses: fractions that binary cannot hold exactly, the sign
    // of zero, the smallest and largest magnitudes, and infinities, for which JSON has no number.
    const float floats[] = {0.1f,
                            1.0f / 3.0f,
                            -0.0f,
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::lowest(),
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity()};
    const int ints[] = {0, -1, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
    // The last string is given with its length, since a plain literal would end at the null
    // character inside it.
    const std::string strings[] = {"", "Kai\nRen", "quote \" and back\\slash", "\xC3\xBC \xE6\x97\xA5", {"a\0b", 3}};
    {
        FileSettingsStore store(file);
        for (size_t i = 0; i < std::size(floats); ++i) store.SetFloat("f" + std::to_string(i), floats[i]);
        for (size_t i = 0; i < std::size(ints); ++i) store.SetInt("i" + std::to_string(i), ints[i]);
        for (size_t i = 0; i < std::size(strings); ++i) store.SetString("s" + std::to_string(i), strings[i]);
        store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
        ASSERT_TRUE(store.Save());
    }

    FileSettingsStore fresh(file);
    // Bits are compared because -0.0f == 0.0f is true and would hide a lost sign. The default of
    // 42 is none of the stored values, so a missing entry fails too.
    for (size_t i = 0; i < std::size(floats); ++i)
        EXPECT_EQ(std::bit_cast<std::uint32_t>(fresh.GetFloat("f" + std::to_string(i), 42.0f)),
                  std::bit_cast<std::uint32_t>(floats[i]))
            << floats[i];
    for (size_t i = 0; i < std::size(ints); ++i) EXPECT_EQ(fresh.GetInt("i" + std::to_string(i), 42), ints[i]);
    for (size_t i = 0; i < std::size(strings); ++i)
        EXPECT_EQ(fresh.GetString("s" + std::to_string(i), "default"), strings[i]);
    // NaN equals nothing, itself included, so it is tested apart. An absent key would give 0 and
    // fail here.
    EXPECT_TRUE(std::isnan(fresh.GetFloat("nan")));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SettingsFileTest, OnlyWhatWasSavedIsOnDisk) {
    FileSettingsStore store(file);
    store.SetInt("coins", 100);
    ASSERT_TRUE(store.Save());
    store.SetInt("coins", 200);
    store.SetInt("CHARACTER_1", 1);
    // A new store sees only the file: 100 was saved, while 200 and the new key are still in the
    // first store's memory.
    EXPECT_EQ(FileSettingsStore(file).GetInt("coins"), 100);
    EXPECT_FALSE(FileSettingsStore(file).HasKey("CHARACTER_1"));

    store.DeleteKey("coins");
    ASSERT_TRUE(store.Save());
    FileSettingsStore fresh(file);
    EXPECT_FALSE(fresh.HasKey("coins"));
    EXPECT_EQ(fresh.GetInt("CHARACTER_1"), 1);
}

TEST_F(SettingsFileTest, AMissingFileIsAnEmptyStoreAndSaveMakesItsFolder) {
    // Neither a nor b exists yet, so saving has to make more than one level of folders.
    auto nested = folder.path() / "a" / "b" / "settings.json";
    FileSettingsStore store(nested);
    EXPECT_FALSE(store.HasKey("coins"));
    EXPECT_TRUE(log.Lines().empty());

    store.SetInt("coins", 7);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(FileSettingsStore(nested).GetInt("coins"), 7);
    // A finished save leaves no temporary file beside the real one.
    EXPECT_FALSE(fs::exists(WithSuffix(nested, ".tmp")));
}

TEST_F(SettingsFileTest, AnUnreadableFileIsKeptAsideAndTheStoreStartsEmpty) {
    std::string valid;
    {
        FileSettingsStore store(file);
        store.SetInt("coins", 130);
        store.SetFloat("MusicVolume", 0.5f);
        store.SetString("UCSM", "Kai\nRen");
        ASSERT_TRUE(store.Save());
        valid = ReadBytes(file);
    }
    // Each content fails as a whole. An array and a bare number are valid JSON but not an object
    // of entries, so they are treated like broken text. The last string has an explicit length to
    // keep its null bytes.
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"cut in half", valid.substr(0, valid.size() / 2)},
        {"empty", ""},
        {"an array", "[1, 2]"},
        {"a bare number", "7"},
        {"not text", std::string("\x89PNG\r\n\x1a\n\0\0", 10)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An older set-aside file is already in place, so the check below also shows that the
        // newer one replaces it.
        WriteBytes(bad, "an older bad file");
        WriteBytes(file, c.bytes);
        log.Clear();

        FileSettingsStore store(file);
        auto errors = log.Texts(LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_THAT(errors[0], HasSubstr(file.string()));
        EXPECT_EQ(ReadBytes(bad), c.bytes);
        // The damaged file is moved away, not copied, so its old place is free for the next save.
        EXPECT_FALSE(fs::exists(file));
        EXPECT_FALSE(store.HasKey("coins"));

        // The store stays usable after the damage: it saves a good file, and neither that save nor
        // the next load touches the set-aside copy.
        store.SetInt("coins", 5);
        ASSERT_TRUE(store.Save());
        log.Clear();
        EXPECT_EQ(FileSettingsStore(file).GetInt("coins"), 5);
        EXPECT_TRUE(log.Lines().empty());
        EXPECT_EQ(ReadBytes(bad), c.bytes);
    }
}

TEST_F(SettingsFileTest, MalformedEntriesAreDroppedAndTheRestKept) {
    // A good entry is an object with exactly one member, named after its kind. The values fail at
    // the edges: 4294967296 is 2 to the 32nd and would turn into 0 if cut to 32 bits, and 1e39 is
    // above the largest float, about 3.4e38.
    WriteBytes(file, R"({
        "coins": {"int": 130}, "MusicVolume": {"float": 0.5}, "UCSM": {"string": "Kai"},
        "bare": 5, "null": null, "textInt": {"int": "130"}, "fractionInt": {"int": 1.5},
        "hugeInt": {"int": 4294967296}, "twoKinds": {"int": 1, "float": 1.0}, "unknownKind": {"bool": true},
        "hugeFloat": {"float": 1e39}, "wordFloat": {"float": "NaN"}, "numberString": {"string": 3}
    })");
    const char* dropped[] = {"bare",    "null",        "textInt",   "fractionInt", "hugeInt",
                             "twoKinds", "unknownKind", "hugeFloat", "wordFloat",   "numberString"};

    FileSettingsStore store(file);
    EXPECT_EQ(store.GetInt("coins"), 130);
    EXPECT_EQ(store.GetFloat("MusicVolume"), 0.5f);
    EXPECT_EQ(store.GetString("UCSM"), "Kai");
    auto warnings = log.Texts(LogLevel::Warning);
    // One warning for each dropped entry and none for the three good ones.
    EXPECT_EQ(warnings.size(), std::size(dropped));
    for (const char* key : dropped) {
        EXPECT_FALSE(store.HasKey(key)) << key;
        EXPECT_TRUE(log.Contains("\"" + std::string(key) + "\"")) << key;
    }
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
    // Bad entries do not condemn the file, so it is not set aside.
    EXPECT_FALSE(fs::exists(bad));
}

TEST_F(SettingsFileTest, ADroppedEntryIsQuotedInABoundedExcerptHoweverDeepOrLong) {
    constexpr int kDepth = 20000;
    // Nested 20000 deep, so code that calls itself once per level, when reading, quoting or
    // freeing the value, risks running out of stack.
    const std::string deep = std::string(kDepth, '[') + std::string(kDepth, ']');
    // Long in two ways, by one huge string and by 50000 further elements, so a limit on only one
    // of them would not bound the excerpt.
    std::string wide = "[\"" + std::string(100000, 'x') + "\"";
    for (int i = 0; i < 50000; ++i) wide += ", 7";
    wide += "]";
    // The third bad entry has an ordinary value but a key of 5000 characters, so the key has to be
    // shortened in the message as well.
    WriteBytes(file, "{\"deep\": " + deep + ", \"wide\": " + wide + ", \"" + std::string(5000, 'k') +
                         "\": 1, \"coins\": {\"int\": 3}}");

    FileSettingsStore store(file);
    EXPECT_EQ(store.GetInt("coins"), 3);
    const auto warnings = log.Texts(LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 3u);
    // The limit is on the whole message, including the key and the text around the excerpt.
    for (const auto& warning : warnings) EXPECT_LT(warning.size(), 600u) << warning.substr(0, 600);
    EXPECT_TRUE(log.Contains("\"deep\" is [[[["));
}

TEST_F(SettingsFileTest, ALeftoverTemporaryFileIsNeitherReadNorWrittenThrough) {
    auto other = folder.path() / "other.json";
    {
        FileSettingsStore newer(other);
        newer.SetInt("coins", 99);
        ASSERT_TRUE(newer.Save());
    }
    const std::string newerBytes = ReadBytes(other);
    // Things a save that was interrupted, or someone else, may have left at the temporary path.
    // The other file holds 99, so reading a leftover would show.
    struct Case {
        const char* name;
        std::function<void()> leave;
    } cases[] = {
        {"a complete newer file", [&] { WriteBytes(tmp, newerBytes); }},
        {"half a file", [&] { WriteBytes(tmp, newerBytes.substr(0, newerBytes.size() / 2)); }},
        {"a link to another file", [&] { fs::create_symlink(other, tmp); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        {
            // Every case starts from a good file with 5 in it, since the case before ended by
            // saving 6.
            FileSettingsStore old(file);
            old.SetInt("coins", 5);
            ASSERT_TRUE(old.Save());
        }
        c.leave();

        FileSettingsStore store(file);
        EXPECT_EQ(store.GetInt("coins"), 5);
        store.SetInt("coins", 6);
        ASSERT_TRUE(store.Save());
        // symlink_status looks at the link itself. A plain exists would follow it and answer for
        // the other file.
        EXPECT_FALSE(fs::exists(fs::symlink_status(tmp)));
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file)));
        EXPECT_EQ(FileSettingsStore(file).GetInt("coins"), 6);
        // Had the save opened the link and written through it, the other file would now hold 6
        // instead of 99.
        EXPECT_EQ(ReadBytes(other), newerBytes);
    }
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SettingsFileTest, AFailedSaveReturnsFalseAndKeepsTheOldFile) {
    const auto taken = folder.path() / "taken";
    const auto blocker = folder.path() / "blocker";
    const auto locked = folder.path() / "locked";
    // Each case blocks a save in its own way and can lift the block again, so the same store is
    // seen to fail and then to succeed.
    struct Case {
        const char* name;
        fs::path path;
        std::function<void()> obstruct;
        std::function<void()> clear;
    } cases[] = {
        {"the temporary file's place is a folder", file,
         [&] {
             fs::create_directory(tmp);
             // A file inside keeps the folder from being removed or replaced by a plain remove or
             // rename, which succeed on an empty one.
             WriteBytes(tmp / "inside", "x");
         },
         [&] { fs::remove_all(tmp); }},
        {"the file's place is a folder", taken / "settings.json",
         [&] {
             fs::create_directories(taken / "settings.json");
             WriteBytes(taken / "settings.json" / "inside", "x");
         },
         [&] { fs::remove_all(taken / "settings.json"); }},
        {"the folder cannot be made", blocker / "settings.json",
         [&] { WriteBytes(blocker, "a file, not a folder"); },
         [&] { fs::remove(blocker); }},
        {"the folder is read-only", locked / "settings.json",
         [&] {
             fs::create_directory(locked);
             // The old file has to be written before the folder loses its write permission.
             WriteBytes(locked / "settings.json", R"({"coins": {"int": 5}})");
             // Read and search permission stay, so the old file can still be read and compared,
             // but no entry can be made or renamed in the folder.
             fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
         },
         [&] { fs::permissions(locked, fs::perms::owner_all); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Permissions do not stop root.
        if (c.path.parent_path() == locked && ::geteuid() == 0) continue;
        // Only the first case gets an earlier save here; the read-only case writes its old file
        // while obstructing.
        if (c.path == file) {
            FileSettingsStore old(file);
            old.SetInt("coins", 5);
            ASSERT_TRUE(old.Save());
        }

        // The store is made before the obstruction, so loading meets none of it and the single
        // error counted below comes from Save.
        FileSettingsStore store(c.path);
        store.SetInt("coins", 6);
        c.obstruct();
        std::optional<std::string> oldBytes;
        // Stays empty where no file existed before, as with a folder in the file's place; there is
        // then nothing to compare.
        if (fs::is_regular_file(c.path)) oldBytes = ReadBytes(c.path);
        log.Clear();

        EXPECT_FALSE(store.Save());
        auto errors = log.Texts(LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_THAT(errors[0], HasSubstr(c.path.string()));
        if (oldBytes) {
            EXPECT_EQ(ReadBytes(c.path), *oldBytes);
        }
        // Asks for a regular file and not for mere existence, because in the first case the
        // obstructing folder still stands at this path.
        EXPECT_FALSE(fs::is_regular_file(fs::symlink_status(WithSuffix(c.path, ".tmp"))));

        c.clear();
        // A failed save loses nothing from memory: the 6 set before the failure reaches the disk
        // now.
        EXPECT_TRUE(store.Save());
        EXPECT_EQ(FileSettingsStore(c.path).GetInt("coins"), 6);
    }
}

TEST(MemorySettingsStoreTest, LogsWritesAndSavesInCallOrder) {
    MemorySettingsStore store;
    store.SetInt("MusicEnabled", 1);
    store.Save();
    store.SetFloat("MusicVolume", 0.5f);
    store.SetString("UCSM", "Kai");
    store.Save();
    store.DeleteKey("UCSM");
    store.DeleteAll();
    EXPECT_TRUE(store.Save());

    EXPECT_EQ(store.saveCount(), 3);
    // A deletion is logged under its key just like a write, so UCSM appears twice, and each save
    // leaves its own mark between the writes around it.
    EXPECT_EQ(store.writes(), (std::vector<std::string>{"MusicEnabled", "<save>", "MusicVolume", "UCSM", "<save>",
                                                        "UCSM", "<delete all>", "<save>"}));
}

TEST(SettingsStoreCurrentTest, IsAMemoryStoreUntilAnotherIsInstalled) {
    // The current store belongs to the whole process; it is kept here so the end of the test can
    // put it back for the tests that follow.
    auto original = SettingsStore::Current();
    ASSERT_NE(std::dynamic_pointer_cast<MemorySettingsStore>(original), nullptr);

    auto installed = std::make_shared<MemorySettingsStore>();
    SettingsStore::SetCurrent(installed);
    EXPECT_EQ(SettingsStore::Current(), installed);

    // Null does not leave the process without a store: a memory store takes over, and not the one
    // installed before.
    SettingsStore::SetCurrent(nullptr);
    auto fallback = SettingsStore::Current();
    EXPECT_NE(fallback, installed);
    EXPECT_NE(std::dynamic_pointer_cast<MemorySettingsStore>(fallback), nullptr);

    SettingsStore::SetCurrent(original);
}

// Sets an environment variable, or unsets it when value is null, and restores the earlier state at
// the end of the scope. Keeps the name only as a pointer, so it must outlive the object, as a
// literal does.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied, since the text getenv points to may change with the next
        // setenv. An empty optional means the variable was not set, which differs from being set
        // to nothing.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(DataFolderTest, FollowsTheEnvironmentUnlessChosen) {
    // A chosen folder wins and is used as it is, without vorn added. Next comes XDG_DATA_HOME, but
    // only as an absolute path: relative, empty and unset all fall back to .local/share under
    // HOME. Trailing slashes leave no trace in the result.
    struct Case {
        const char* xdg;
        const char* home;
        const char* chosen;
        const char* expected;
    } cases[] = {
        {"/data", "/home/p", nullptr, "/data/vorn"},
        {"/data/", "/home/p", nullptr, "/data/vorn"},
        {"/", "/home/p", nullptr, "/vorn"},
        {"relative", "/home/p", nullptr, "/home/p/.local/share/vorn"},
        {"", "/home/p/", nullptr, "/home/p/.local/share/vorn"},
        {nullptr, "/home/p", nullptr, "/home/p/.local/share/vorn"},
        {"/data", "/home/p", "/srv/vorn-data/", "/srv/vorn-data"},
        {"/data", "/home/p", "", "/data/vorn"},
    };
    for (const auto& c : cases) {
        // Null is replaced before joining, as a std::string must not be built from a null pointer.
        SCOPED_TRACE(std::string("xdg=") + (c.xdg ? c.xdg : "(unset)") + " chosen=" + (c.chosen ? c.chosen : "-"));
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        if (c.chosen) SetDataFolder(c.chosen);
        EXPECT_EQ(DataFolder(), c.expected);
        EXPECT_EQ(FileSettingsStore::DefaultPath(), fs::path(c.expected) / "settings.json");
        // The chosen folder outlives the row and would override the environment of the next one;
        // an empty path clears it.
        SetDataFolder("");
    }
}

}  // namespace
}  // namespace vorn::platform
