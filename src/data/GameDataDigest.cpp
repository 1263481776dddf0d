#include "data/GameDataDigest.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include "platform/records/ParseJson.h"
#include "platform/resources/Resources.h"

#ifndef VORN_VERSION
#define VORN_VERSION "0"
#endif

namespace vorn {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// The folders of the records the fight reads besides the configuration, each searched through.
constexpr std::array kFightFolders{"ai", "characters", "clips", "models", "moves", "stages"};

class Fnv1a64 {
public:
    void Add(std::string_view bytes) {
        for (const char c : bytes) {
            hash_ ^= static_cast<std::uint8_t>(c);
            hash_ *= 1099511628211ull;
        }
        // A separator, so that no two different sequences of parts read as the same bytes.
        hash_ ^= 0xffu;
        hash_ *= 1099511628211ull;
    }
    std::uint64_t value() const { return hash_; }

private:
    std::uint64_t hash_ = 14695981039346656037ull;
};

bool EndsWithNoCase(std::string_view text, std::string_view suffix) {
    if (text.size() < suffix.size()) return false;
    return std::equal(suffix.begin(), suffix.end(), text.end() - static_cast<std::ptrdiff_t>(suffix.size()),
                      [](char a, char b) { return (a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a') : a) == b; });
}

bool NamesPicture(const Json& value) {
    if (!value.is_string()) return false;
    const auto& text = value.get_ref<const std::string&>();
    return EndsWithNoCase(text, ".png") || EndsWithNoCase(text, ".jpg") || EndsWithNoCase(text, ".jpeg");
}

// Pictures are presentation: which one a record names does not change the fight.
void DropPictures(Json& value) {
    if (NamesPicture(value)) {
        value = nullptr;
        return;
    }
    if (value.is_object() || value.is_array())
        for (auto& item : value) DropPictures(item);
}

// Only what the configuration says about the fight: not where the game listens, not how it debugs.
void DropDeviceSettings(Json& config) {
    if (!config.is_object()) return;
    config.erase("debugOptions");
    if (auto network = config.find("networkOptions"); network != config.end() && network->is_object())
        network->erase("port");
}

std::optional<std::string> ReadFile(const fs::path& file) {
    std::error_code ec;
    if (const auto size = fs::file_size(file, ec); ec || size > platform::Resources::kMaxJsonBytes) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Object keys come out sorted and numbers in one spelling, so the text depends on the values alone.
void AddRecordFile(Fnv1a64& hash, const fs::path& root, const std::string& key, bool isConfig) {
    hash.Add(key);
    const auto text = ReadFile(root / key);
    if (!text) {
        hash.Add("unreadable");
        return;
    }
    platform::JsonSyntaxError error;
    auto json = platform::ParseJson(*text, error);
    if (!json) {
        hash.Add("malformed");
        hash.Add(*text);
        return;
    }
    if (isConfig) DropDeviceSettings(*json);
    DropPictures(*json);
    hash.Add(json->dump());
}

// The JSON files under root/folder as content keys, in the byte order of the keys.
std::vector<std::string> JsonFilesUnder(const fs::path& root, const char* folder) {
    std::vector<std::string> keys;
    std::error_code ec;
    if (!fs::is_directory(root / folder, ec)) return keys;
    for (fs::recursive_directory_iterator it(root / folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec) || it->path().extension() != ".json") continue;
        keys.push_back(fs::relative(it->path(), root, ec).generic_string());
    }
    std::sort(keys.begin(), keys.end());
    return keys;
}

}  // namespace

const char* GameVersion() { return VORN_VERSION; }

std::uint64_t GameDataDigest(const fs::path& root) {
    Fnv1a64 hash;
    AddRecordFile(hash, root, "config.json", true);
    for (const char* folder : kFightFolders)
        for (const std::string& key : JsonFilesUnder(root, folder)) AddRecordFile(hash, root, key, false);
    return hash.value();
}

std::string GameDataIdentity(const fs::path& root) {
    char digest[17];
    std::snprintf(digest, sizeof digest, "%016llx", static_cast<unsigned long long>(GameDataDigest(root)));
    return std::string(GameVersion()) + " " + digest;
}

}  // namespace vorn
