#include "platform/settings/MemorySettingsStore.h"

#include <utility>

namespace vorn::platform {
namespace {

std::mutex& CurrentMutex() {
    static std::mutex m;
    return m;
}

std::shared_ptr<SettingsStore>& CurrentStore() {
    static std::shared_ptr<SettingsStore> store = std::make_shared<MemorySettingsStore>();
    return store;
}

}  // namespace

std::shared_ptr<SettingsStore> SettingsStore::Current() {
    std::lock_guard lock(CurrentMutex());
    return CurrentStore();
}

void SettingsStore::SetCurrent(std::shared_ptr<SettingsStore> store) {
    if (!store) store = std::make_shared<MemorySettingsStore>();
    std::lock_guard lock(CurrentMutex());
    CurrentStore() = std::move(store);
}

int MemorySettingsStore::GetInt(std::string_view key, int def) const {
    std::lock_guard lock(mutex_);
    return values_.Get(key, def);
}

float MemorySettingsStore::GetFloat(std::string_view key, float def) const {
    std::lock_guard lock(mutex_);
    return values_.Get(key, def);
}

std::string MemorySettingsStore::GetString(std::string_view key, std::string def) const {
    std::lock_guard lock(mutex_);
    return values_.Get(key, std::move(def));
}

void MemorySettingsStore::SetInt(std::string_view key, int value) {
    std::lock_guard lock(mutex_);
    values_.Set(key, value);
    Record(key);
}

void MemorySettingsStore::SetFloat(std::string_view key, float value) {
    std::lock_guard lock(mutex_);
    values_.Set(key, value);
    Record(key);
}

void MemorySettingsStore::SetString(std::string_view key, std::string value) {
    std::lock_guard lock(mutex_);
    values_.Set(key, std::move(value));
    Record(key);
}

bool MemorySettingsStore::HasKey(std::string_view key) const {
    std::lock_guard lock(mutex_);
    return values_.Has(key);
}

void MemorySettingsStore::DeleteKey(std::string_view key) {
    std::lock_guard lock(mutex_);
    values_.Erase(key);
    Record(key);
}

void MemorySettingsStore::DeleteAll() {
    std::lock_guard lock(mutex_);
    values_.Clear();
    Record(kDeleteAllMarker);
}

bool MemorySettingsStore::Save() {
    std::lock_guard lock(mutex_);
    ++saveCount_;
    Record(kSaveMarker);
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

void MemorySettingsStore::Record(std::string_view entry) { writes_.emplace_back(entry); }

}  // namespace vorn::platform
