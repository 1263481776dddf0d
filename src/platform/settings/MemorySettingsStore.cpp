/*
 * Save only counts itself and adds a marker to the log that Wrote fills, so saves and writes share
 * one order.
 */
#include "platform/settings/MemorySettingsStore.h"

namespace vorn::platform {

bool MemorySettingsStore::Save() {
    std::lock_guard lock(mutex_);
    ++saveCount_;
    writes_.emplace_back(kSaveMarker);
    return true;
}

int MemorySettingsStore::saveCount() const {
    std::lock_guard lock(mutex_);
    return saveCount_;
}

std::vector<std::string> MemorySettingsStore::writes() const {
    std::lock_guard lock(mutex_);
    return writes_;
}

// Takes no lock: callers already hold mutex_.
void MemorySettingsStore::Wrote(std::string_view key) { writes_.emplace_back(key); }

}  // namespace vorn::platform
