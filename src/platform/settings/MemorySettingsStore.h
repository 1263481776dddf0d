#pragma once
// The settings store of tests and headless runs: values in memory only, with a log of what was written and when it
// was saved, so a test can check that every write is followed at once by a save.
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/settings/SettingsStore.h"

namespace vorn::platform {

class MemorySettingsStore final : public SettingsStore {
public:
    // Entries of writes() that are not keys.
    static constexpr std::string_view kSaveMarker = "<save>";
    static constexpr std::string_view kDeleteAllMarker = "<delete all>";

    int GetInt(std::string_view key, int def = 0) const override;
    float GetFloat(std::string_view key, float def = 0.0f) const override;
    std::string GetString(std::string_view key, std::string def = "") const override;
    void SetInt(std::string_view key, int value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string value) override;
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    bool Save() override;  // always succeeds

    int saveCount() const;
    // In call order: the key of each set or delete, kDeleteAllMarker for DeleteAll, kSaveMarker for each Save.
    std::vector<std::string> writes() const;

private:
    void Record(std::string_view entry);

    mutable std::mutex mutex_;
    detail::SettingsValues values_;
    std::vector<std::string> writes_;
    int saveCount_ = 0;
};

}  // namespace vorn::platform
