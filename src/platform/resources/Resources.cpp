#include "platform/resources/Resources.h"

#include "platform/records/ParseJson.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace vorn::platform {
namespace fs = std::filesystem;

namespace {
fs::path& RootPath() {
    static fs::path root = "content";
    return root;
}
}  // namespace

void Resources::SetRoot(fs::path root) { RootPath() = std::move(root); }
const fs::path& Resources::Root() { return RootPath(); }

void Resources::Reset() {
    for (auto& [key, cached] : Assets())
        if (cached.asset) cached.release(*cached.asset);
    Assets().clear();
    EngineResources().clear();
    Loaders().clear();
    SuffixLoaders().clear();
}

std::map<const void*, Resources::ErasedLoader>& Resources::Loaders() {
    static std::map<const void*, ErasedLoader> loaders;
    return loaders;
}

std::map<std::pair<const void*, std::string>, Resources::ErasedLoader>& Resources::SuffixLoaders() {
    static std::map<std::pair<const void*, std::string>, ErasedLoader> loaders;
    return loaders;
}

const Resources::ErasedLoader* Resources::FindLoader(const void* type, const std::string& key) {
    for (const auto& [typeAndSuffix, loader] : SuffixLoaders()) {
        const auto& suffix = typeAndSuffix.second;
        if (typeAndSuffix.first == type && key.size() >= suffix.size() &&
            key.compare(key.size() - suffix.size(), suffix.size(), suffix) == 0)
            return &loader;
    }
    auto general = Loaders().find(type);
    return general == Loaders().end() ? nullptr : &general->second;
}

Resources::Reference& Resources::CurrentReference() {
    static Reference current;
    return current;
}

std::map<std::string, Resources::CachedAsset>& Resources::Assets() {
    static std::map<std::string, CachedAsset> assets;
    return assets;
}

std::map<std::pair<const void*, std::string>, std::shared_ptr<void>>& Resources::EngineResources() {
    static std::map<std::pair<const void*, std::string>, std::shared_ptr<void>> resources;
    return resources;
}

std::optional<std::string> Resources::Normalize(const std::string& path, std::string& error) {
    if (path.empty()) {
        error = "empty path";
        return std::nullopt;
    }
    fs::path p(path);
    if (p.is_absolute() || p.has_root_name()) {
        error = "absolute path";
        return std::nullopt;
    }
    fs::path normal = p.lexically_normal();
    auto first = normal.begin();
    if (normal.empty() || (first != normal.end() && *first == "..")) {
        error = "path leaves the content folder";
        return std::nullopt;
    }
    return normal.generic_string();
}

namespace {

bool IsInside(const fs::path& path, const fs::path& folder) {
    return std::mismatch(folder.begin(), folder.end(), path.begin(), path.end()).first == folder.end();
}

// The first part of `key` that is a symbolic link leading out of the root, if any.
std::optional<std::string> LinkLeavingRoot(const std::string& key) {
    std::error_code ec;
    const fs::path root = fs::weakly_canonical(Resources::Root(), ec);
    if (ec) return std::nullopt;
    fs::path partial;
    for (const auto& part : fs::path(key)) {
        partial /= part;
        const fs::path full = Resources::Root() / partial;
        if (!fs::is_symlink(full, ec)) continue;
        const fs::path target = fs::weakly_canonical(full, ec);
        if (ec || !IsInside(target, root)) return partial.generic_string();
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> Resources::Resolve(const std::string& path, LoadReport& report,
                                              const std::string& referrer, const std::string& field) {
    std::string error;
    auto key = Normalize(path, error);
    if (key) {
        auto link = LinkLeavingRoot(*key);
        if (!link) return key;
        error = "path leaves the content folder through the link \"" + *link + "\"";
    }
    report.Error(referrer.empty() ? path : referrer, field, "bad path \"" + path + "\": " + error);
    return std::nullopt;
}

std::optional<Json> Resources::ReadAsset(const std::string& key, LoadReport& report, const std::string& referrer,
                                         const std::string& field) {
    if (!fs::is_regular_file(Root() / key)) {
        report.Error(referrer.empty() ? key : referrer, field, "missing file \"" + key + "\"");
        return std::nullopt;
    }
    auto json = ReadJson(key, report);
    if (!json) Assets()[key] = {nullptr, nullptr};
    return json;
}

void Resources::DropFailedAsset(const std::string& key, const std::exception& e, LoadReport& report) {
    auto& cached = Assets()[key];
    if (cached.asset) cached.release(*cached.asset);
    cached = {nullptr, nullptr};
    report.Error(key, "", std::string("cannot be read: ") + e.what());
}

std::optional<Json> Resources::ReadJson(const std::string& key, LoadReport& report) {
    const fs::path file = Root() / key;
    std::error_code ec;
    if (const auto size = fs::file_size(file, ec); !ec && size > kMaxJsonBytes) {
        report.Error(key, "", "file of " + std::to_string(size) + " bytes is larger than the 64 MiB allowed; not read");
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        report.Error(key, "", "cannot open file");
        return std::nullopt;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    JsonSyntaxError error;
    auto json = ParseJson(buffer.str(), error);
    if (!json) report.Error(key, "line " + std::to_string(error.line), error.what);
    return json;
}

}  // namespace vorn::platform
