#pragma once
// The settings store on disk: one JSON file, an object of key -> typed value:
//
//     {"MusicVolume": {"float": 0.5}, "coins": {"int": 130}, "UCSM": {"string": "Kai\nRen"}}
//
// An int is a 32-bit JSON integer. A float is written as the JSON number of its double, which reads back as the same
// float bit for bit; a float that is not finite is written as the string "nan", "inf" or "-inf". Strings are UTF-8;
// bytes that are not are written as U+FFFD rather than losing the whole save.
//
// The file is read once, at construction. Save() replaces it atomically, so the file on disk is always either the
// previous save or the new one, never half of one.
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/settings/SettingsStore.h"

namespace vorn::platform {

class FileSettingsStore final : public MapSettingsStore {
public:
    // A missing file is an empty store. A file that cannot be read or parsed is logged, kept aside as <file>.bad
    // and the store starts empty; single malformed entries are dropped with a warning.
    explicit FileSettingsStore(std::filesystem::path path);

    // <data folder>/settings.json
    static std::filesystem::path DefaultPath();

    const std::filesystem::path& path() const { return path_; }

    // Writes <file>.tmp beside the file, syncs it, renames it over the file and syncs the folder (created when
    // missing). On failure: logged, the temporary file removed, the old file left as it was, false.
    bool Save() override;

private:
    void Load();
    void KeepAside(const std::string& problem);

    // mutex_ is held through a whole Save, so two saves never write the temporary file at once.
    const std::filesystem::path path_;
};

}  // namespace vorn::platform
