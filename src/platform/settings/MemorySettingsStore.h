#pragma once
// The settings store of tests and headless runs: values in memory only, with a log of what was written and when it
// was saved, so a test can check that every write is followed at once by a save.
#include <string>
#include <string_view>
#include <vector>

#include "platform/settings/SettingsStore.h"

namespace vorn::platform {

class MemorySettingsStore final : public MapSettingsStore {
public:
    // Entries of writes() that are not keys.
    static constexpr std::string_view kSaveMarker = "<save>";
    static constexpr std::string_view kDeleteAllMarker = kAllKeys;

    bool Save() override;  // always succeeds

    int saveCount() const;
    // In call order: the key of each set or delete, kDeleteAllMarker for DeleteAll, kSaveMarker for each Save.
    std::vector<std::string> writes() const;

private:
    void Wrote(std::string_view key) override;

    std::vector<std::string> writes_;
    int saveCount_ = 0;
};

}  // namespace vorn::platform
