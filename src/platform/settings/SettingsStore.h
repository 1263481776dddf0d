#pragma once
// Stored options: int, float and string values by key. Nothing reaches disk until Save(); the game calls it after
// every write.
#include <functional>
#include <map>
#include <memory>
#include <mutex>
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

// The stores the game has keep their values in memory under one mutex and differ only in what Save does and in
// what they note of a write.
class MapSettingsStore : public SettingsStore {
public:
    using Value = std::variant<int, float, std::string>;

    int GetInt(std::string_view key, int def = 0) const final;
    float GetFloat(std::string_view key, float def = 0.0f) const final;
    std::string GetString(std::string_view key, std::string def = "") const final;
    void SetInt(std::string_view key, int value) final;
    void SetFloat(std::string_view key, float value) final;
    void SetString(std::string_view key, std::string value) final;
    bool HasKey(std::string_view key) const final;
    void DeleteKey(std::string_view key) final;
    void DeleteAll() final;

protected:
    using Values = std::map<std::string, Value, std::less<>>;

    // What Wrote() is given for DeleteAll.
    static constexpr std::string_view kAllKeys = "<delete all>";

    // Called with mutex_ held after each set or delete, with its key (kAllKeys for DeleteAll).
    virtual void Wrote(std::string_view) {}

    mutable std::mutex mutex_;
    Values values_;

private:
    template <class T>
    T Get(std::string_view key, T def) const;
    void Set(std::string_view key, Value value);
};

}  // namespace vorn::platform
