#pragma once
// Stored options: int, float and string values by key. Nothing reaches disk until Save(); the game calls it after
// every write.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

namespace vorn::platform {

class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    // A key holding a value of another kind reads as the default: an int is not a float is not a string.
    virtual int GetInt(std::string_view key, int def = 0) const = 0;
    virtual float GetFloat(std::string_view key, float def = 0.0f) const = 0;
    virtual std::string GetString(std::string_view key, std::string def = "") const = 0;

    // A set replaces whatever the key held, of any kind.
    virtual void SetInt(std::string_view key, int value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void SetString(std::string_view key, std::string value) = 0;

    virtual bool HasKey(std::string_view key) const = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;

    // True when the values are stored; on false the previous stored state is untouched.
    virtual bool Save() = 0;

    // The store the game uses. A memory store until the app installs the file store; null puts a fresh memory
    // store back. Safe to call from any thread (the ads callback writes the coins off the main thread).
    static std::shared_ptr<SettingsStore> Current();
    static void SetCurrent(std::shared_ptr<SettingsStore> store);
};

namespace detail {

// The values of a store. Not locked: each store keeps one under its own mutex.
class SettingsValues {
public:
    using Value = std::variant<int, float, std::string>;
    using Map = std::map<std::string, Value, std::less<>>;

    template <class T>
    T Get(std::string_view key, T def) const {
        auto it = values_.find(key);
        if (it == values_.end()) return def;
        auto* value = std::get_if<T>(&it->second);
        return value ? *value : std::move(def);
    }
    void Set(std::string_view key, Value value) { values_.insert_or_assign(std::string(key), std::move(value)); }
    bool Has(std::string_view key) const { return values_.find(key) != values_.end(); }
    void Erase(std::string_view key) {
        if (auto it = values_.find(key); it != values_.end()) values_.erase(it);
    }
    void Clear() { values_.clear(); }
    const Map& all() const { return values_; }

private:
    Map values_;
};

}  // namespace detail
}  // namespace vorn::platform
