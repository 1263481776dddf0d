/*
 * Holds the state behind Resources and the steps of loading that do not depend on a type. The
 * root, both loader tables, both caches and the current reference are function-local statics,
 * created on first use and shared by all loads with no lock around them. Normalize turns a path
 * into the key that FindLoader matches suffixes against and ReadJson joins to the root.
 */
#include "platform/resources/Resources.h"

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

// Cached assets can refer to each other in a circle, so clearing the map alone would leave them
// holding each other alive; the release step clears their references first. The loaders go too and
// must be registered again, but the root stays as set.
void Resources::Reset() {
    for (auto& [key, cached] : Assets()) cached.release(*cached.asset);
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

// The first match in map order wins, not the longest suffix: with ".json" and ".ui.json"
// registered for one type, "menu.ui.json" gets the ".json" loader.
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
    // Normalising has already folded the inner steps: "a/../b" became "b" and passes, while
    // "a/../../b" became "../b" and is refused.
    if (normal.empty() || (first != normal.end() && *first == "..")) {
        error = "path leaves the content folder";
        return std::nullopt;
    }
    return normal.generic_string();
}

bool Resources::ReportBadPath(const std::string& path, const std::string& error, LoadReport& report,
                              const std::string& referrer, const std::string& field) {
    report.Error(referrer.empty() ? path : referrer, field, "bad path \"" + path + "\": " + error);
    return false;
}

std::optional<Json> Resources::ReadJson(const std::string& key, LoadReport& report) {
    std::ifstream in(Root() / key, std::ios::binary);
    if (!in) {
        report.Error(key, "", "cannot open file");
        return std::nullopt;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    std::string text = buffer.str();
    try {
        return Json::parse(text);
    } catch (const Json::parse_error& e) {
        size_t end = std::min<size_t>(e.byte, text.size());
        size_t line = 1;
        for (size_t i = 0; i + 1 < end; ++i) line += text[i] == '\n';
        report.Error(key, "", "malformed JSON at line " + std::to_string(line));
        return std::nullopt;
    }
}

}  // namespace vorn::platform
