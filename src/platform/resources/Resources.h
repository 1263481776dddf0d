#pragma once
// Loads designer data by path, relative to the content root. A data asset is loaded once: the same path gives
// the same object, so references between assets keep their identity. An asset is cached before its fields are
// read, so assets that refer to each other in a circle resolve to the one object instead of recursing: data
// assets are shared, never copied, and they are the only way records reach each other by path.
#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "platform/records/JsonReader.h"
#include "platform/records/MathJson.h"

namespace vorn::platform {

class Resources {
    // Identifies a resource type without needing it complete: records name resources they only declare.
    template <class T>
    struct TypeTag {
        static inline char id = 0;
    };
    template <class T>
    static const void* TypeKey() {
        return &TypeTag<T>::id;
    }

public:
    static void SetRoot(std::filesystem::path root);
    static const std::filesystem::path& Root();
    // Forgets every loaded asset and resource loader (tests, or a new content root).
    static void Reset();

    template <IsDataAsset A>
    static Ref<A> Load(const std::string& path) {
        LoadReport report;
        return Load<A>(path, report);
    }

    template <IsDataAsset A>
    static Ref<A> Load(const std::string& path, LoadReport& report, const std::string& referrer = {},
                       const std::string& field = {});

    template <class T>
    static Resource<T> LoadResource(const std::string& path, LoadReport& report, const std::string& referrer = {},
                                    const std::string& field = {});

    // Engine resources (clips, textures, templates, fonts) are built by the loader registered for their type.
    // Without one the handle keeps its path once the file is known to exist.
    template <class T>
    static void RegisterResourceLoader(std::function<Ref<T>(const std::filesystem::path& file, LoadReport&)> loader) {
        Loaders()[TypeKey<T>()] = [loader](const std::filesystem::path& f, LoadReport& r) {
            return std::static_pointer_cast<void>(loader(f, r));
        };
    }

    // While a registered loader runs: the file and field that refer to the resource it builds, so that its errors
    // can name them (the resource's own key when nothing refers to it).
    struct Reference {
        std::string file;
        std::string field;
    };
    static const Reference& LoadingReference() { return CurrentReference(); }

    // A loader for the files of type T whose name ends with `suffix` (".ui.json"); it comes before the type's
    // general loader. Kinds of one type stored apart (UI templates, models) each register their own.
    template <class T>
    static void RegisterResourceLoader(std::string suffix,
                                       std::function<Ref<T>(const std::filesystem::path& file, LoadReport&)> loader) {
        SuffixLoaders()[{TypeKey<T>(), std::move(suffix)}] = [loader](const std::filesystem::path& f, LoadReport& r) {
            return std::static_pointer_cast<void>(loader(f, r));
        };
    }

    // The normalised key of a content path, or nothing (with `error` set) when it is absolute or leaves the root.
    static std::optional<std::string> Normalize(const std::string& path, std::string& error);

    // The cache key of a reference, or nothing (reported) when it is no path inside the content folder, by its
    // text or through a symbolic link.
    static std::optional<std::string> Resolve(const std::string& path, LoadReport& report,
                                              const std::string& referrer, const std::string& field);

    // Parses a JSON file; a syntax error is reported with its line. Files over kMaxJsonBytes are refused unread.
    static std::optional<Json> ReadJson(const std::string& key, LoadReport& report);
    static constexpr std::uintmax_t kMaxJsonBytes = 64u << 20;

private:
    using ErasedLoader = std::function<std::shared_ptr<void>(const std::filesystem::path&, LoadReport&)>;
    static std::map<const void*, ErasedLoader>& Loaders();
    static Reference& CurrentReference();
    static std::map<std::pair<const void*, std::string>, ErasedLoader>& SuffixLoaders();
    // The suffix loader for key when one matches, else the type's general loader; null when neither exists.
    static const ErasedLoader* FindLoader(const void* type, const std::string& key);
    struct CachedAsset {
        Ref<DataAsset> asset;
        void (*release)(DataAsset&);
    };
    static std::map<std::string, CachedAsset>& Assets();
    static std::map<std::pair<const void*, std::string>, std::shared_ptr<void>>& EngineResources();
    // The JSON of a data asset not loaded yet; a missing or bad file is reported and, when bad, cached as failed.
    static std::optional<Json> ReadAsset(const std::string& key, LoadReport& report, const std::string& referrer,
                                         const std::string& field);
    static void DropFailedAsset(const std::string& key, const std::exception& e, LoadReport& report);
};

template <IsDataAsset A>
Ref<A> Resources::Load(const std::string& path, LoadReport& report, const std::string& referrer,
                       const std::string& field) {
    auto key = Resolve(path, report, referrer, field);
    if (!key) return nullptr;
    if (auto it = Assets().find(*key); it != Assets().end()) {
        // A file that failed once was reported then; its referrers go on without it.
        if (!it->second.asset) return nullptr;
        auto asset = std::dynamic_pointer_cast<A>(it->second.asset);
        if (!asset) report.Error(referrer.empty() ? *key : referrer, field, "\"" + *key + "\" is another kind of asset");
        return asset;
    }
    auto json = ReadAsset(*key, report, referrer, field);
    if (!json) return nullptr;
    auto asset = New<A>();
    asset->assetPath = *key;
    asset->name = std::filesystem::path(*key).stem().string();
    Assets()[*key] = {asset, [](DataAsset& a) { ClearAssetReferences(static_cast<A&>(a)); }};
    if (json->is_object()) {
        if (auto name = json->find("name"); name != json->end() && name->is_string()) asset->name = *name;
    }
    JsonReader reader(*key, report);
    try {
        reader.ReadRecord(*json, *asset, "", {"name"});
    } catch (const Json::exception& e) {
        DropFailedAsset(*key, e, report);
        return nullptr;
    }
    return asset;
}

template <class T>
Resource<T> Resources::LoadResource(const std::string& path, LoadReport& report, const std::string& referrer,
                                    const std::string& field) {
    auto key = Resolve(path, report, referrer, field);
    if (!key) return {};
    Resource<T> handle{*key, nullptr};
    auto cacheKey = std::make_pair(TypeKey<T>(), *key);
    if (auto it = EngineResources().find(cacheKey); it != EngineResources().end()) {
        if (!it->second) return {};  // failed once, reported then
        handle.asset = Ref<T>(it->second, static_cast<T*>(it->second.get()));
        return handle;
    }
    auto full = Root() / *key;
    if (!std::filesystem::is_regular_file(full)) {
        report.Error(referrer.empty() ? *key : referrer, field, "missing file \"" + *key + "\"");
        return {};
    }
    if (const ErasedLoader* loader = FindLoader(TypeKey<T>(), *key)) {
        Reference outer = std::exchange(CurrentReference(), Reference{referrer.empty() ? *key : referrer, field});
        std::shared_ptr<void> made;
        // A loader reads its file with the checked reader; should the JSON library still throw, the file is
        // reported and counts as missing, like any other it cannot build.
        try {
            made = (*loader)(full, report);
        } catch (const Json::exception& e) {
            report.Error(*key, "", std::string("cannot be read: ") + e.what());
        }
        CurrentReference() = std::move(outer);
        EngineResources()[cacheKey] = made;
        if (!made) return {};
        handle.asset = Ref<T>(made, static_cast<T*>(made.get()));
    }
    return handle;
}

template <IsDataAsset A>
Ref<A> LoadAssetReference(const std::string& path, JsonReader& reader, const std::string& field) {
    return Resources::Load<A>(path, reader.report(), reader.file(), field);
}

template <class T>
Resource<T> LoadResourceReference(const std::string& path, JsonReader& reader, const std::string& field) {
    return Resources::LoadResource<T>(path, reader.report(), reader.file(), field);
}

}  // namespace vorn::platform
