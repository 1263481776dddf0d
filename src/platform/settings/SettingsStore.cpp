/*
 * Holds the current store for the whole process and the in-memory map behind the concrete stores.
 * The typed getters and setters go through Get and Set, which lock mutex_ and work on values_;
 * each change ends in Wrote under that same lock. The current-store pointer has its own mutex,
 * held only while it is copied or replaced.
 */
#include "platform/settings/SettingsStore.h"

#include <utility>

#include "platform/settings/MemorySettingsStore.h"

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
    // The copy shares ownership, so a caller's store stays alive if SetCurrent replaces it
    // meanwhile.
    return CurrentStore();
}

void SettingsStore::SetCurrent(std::shared_ptr<SettingsStore> store) {
    if (!store) store = std::make_shared<MemorySettingsStore>();
    std::lock_guard lock(CurrentMutex());
    CurrentStore() = std::move(store);
}

template <class T>
T MapSettingsStore::Get(std::string_view key, T def) const {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    // get_if gives null for another kind: with int 3 stored, GetFloat(key, 1.0f) returns 1.0f.
    auto* value = std::get_if<T>(&it->second);
    return value ? *value : std::move(def);
}

void MapSettingsStore::Set(std::string_view key, Value value) {
    std::lock_guard lock(mutex_);
    values_.insert_or_assign(std::string(key), std::move(value));
    // Still under the lock, so notes come in the order of the changes.
    Wrote(key);
}

int MapSettingsStore::GetInt(std::string_view key, int def) const { return Get(key, def); }

float MapSettingsStore::GetFloat(std::string_view key, float def) const { return Get(key, def); }

std::string MapSettingsStore::GetString(std::string_view key, std::string def) const {
    return Get(key, std::move(def));
}

void MapSettingsStore::SetInt(std::string_view key, int value) { Set(key, value); }

void MapSettingsStore::SetFloat(std::string_view key, float value) { Set(key, value); }

void MapSettingsStore::SetString(std::string_view key, std::string value) { Set(key, std::move(value)); }

bool MapSettingsStore::HasKey(std::string_view key) const {
    std::lock_guard lock(mutex_);
    return values_.find(key) != values_.end();
}

void MapSettingsStore::DeleteKey(std::string_view key) {
    std::lock_guard lock(mutex_);
    if (auto it = values_.find(key); it != values_.end()) values_.erase(it);
    // Noted even when the key was absent.
    Wrote(key);
}

void MapSettingsStore::DeleteAll() {
    std::lock_guard lock(mutex_);
    values_.clear();
    Wrote(kAllKeys);
}

}  // namespace vorn::platform
