#pragma once
// Reads records from JSON by field name. Missing fields keep their defaults; nested records are always present
// afterwards; unknown fields are a warning; a wrong type or an undefined enumeration number is an error naming
// the file and the field, and the field keeps its default.
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <type_traits>

#include "platform/records/LoadReport.h"
#include "platform/records/MathJson.h"
#include "platform/records/Record.h"

namespace vorn::platform {

using Json = nlohmann::json;

class JsonReader;

// Hooks the resource loader provides (defined with it), so the reader resolves references by path.
template <IsDataAsset A>
Ref<A> LoadAssetReference(const std::string& path, JsonReader& reader, const std::string& field);
template <class T>
Resource<T> LoadResourceReference(const std::string& path, JsonReader& reader, const std::string& field);

// A record may declare `void OnAfterLoad(LoadContext&)` to check or mend what was read.
struct LoadContext {
    LoadReport& report;
    const std::string& file;
    const std::string& field;
    void Warning(const std::string& what) const { report.Warning(file, field, what); }
    void Error(const std::string& what) const { report.Error(file, field, what); }
    // About one field of the record.
    void Error(const std::string& member, const std::string& what) const {
        report.Error(file, field.empty() ? member : field + "." + member, what);
    }
};

template <class T>
concept HasAfterLoad = requires(T& t, LoadContext& c) { t.OnAfterLoad(c); };

// Math values provide `bool ReadJsonValue(const Json&, T&)` next to their JSON form.
template <class T>
concept HasJsonValue = requires(const Json& j, T& t) {
    { ReadJsonValue(j, t) } -> std::same_as<bool>;
};

class JsonReader {
public:
    JsonReader(std::string file, LoadReport& report) : file_(std::move(file)), report_(report) {}

    const std::string& file() const { return file_; }
    LoadReport& report() { return report_; }

    // Reads the fields of `record` from the JSON object `j`. `skip` names keys the caller handles itself.
    template <Record R>
    void ReadRecord(const Json& j, R& record, const std::string& path, const std::set<std::string>& skip = {}) {
        if (!j.is_object()) {
            TypeError(path, "an object", j);
            return;
        }
        std::set<std::string> known = skip;
        FieldReader<R> reader{*this, j, record, path, known};
        R::Fields(reader);
        for (auto& [key, value] : j.items()) {
            (void)value;
            if (!known.count(key)) report_.Warning(file_, Join(path, key), "unknown field");
        }
        if constexpr (HasAfterLoad<R>) {
            LoadContext context{report_, file_, path};
            record.OnAfterLoad(context);
        }
    }

    template <class T>
    void ReadValue(const Json& j, T& out, const std::string& path) {
        if constexpr (std::is_same_v<T, bool>) {
            if (j.is_boolean()) out = j.get<bool>();
            else TypeError(path, "true or false", j);
        } else if constexpr (std::is_enum_v<T>) {
            std::underlying_type_t<T> n;
            if (!ReadWhole(j, n, path, "an enumeration number")) return;
            const T value = static_cast<T>(n);
            if constexpr (HasEnumRange<T>) {
                if (!EnumIsDefined(value)) {
                    report_.Error(file_, path, "unknown enumeration number " + std::to_string(n));
                    return;
                }
            }
            out = value;
        } else if constexpr (std::is_integral_v<T>) {
            T n;
            if (ReadWhole(j, n, path, "a whole number")) out = n;
        } else if constexpr (std::is_floating_point_v<T>) {
            if (!j.is_number()) return TypeError(path, "a number", j);
            if (!detail::FitsFloat<T>(j.get<double>())) return OutOfRange(path, j);
            out = static_cast<T>(j.get<double>());
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (j.is_string()) out = j.get<std::string>();
            else if (j.is_null()) out.clear();
            else TypeError(path, "a text", j);
        } else if constexpr (HasJsonValue<T>) {
            if (!ReadJsonValue(j, out)) TypeError(path, "a value of its kind", j);
        } else if constexpr (IsVector<T>::value) {
            if (!j.is_array()) return TypeError(path, "an array", j);
            T items;
            items.reserve(j.size());
            for (size_t i = 0; i < j.size(); ++i) {
                typename T::value_type item{};
                ReadElement(j[i], item, path + "[" + std::to_string(i) + "]");
                items.push_back(std::move(item));
            }
            out = std::move(items);
        } else if constexpr (IsResource<T>::value) {
            using E = typename IsResource<T>::element;
            if (j.is_null() || (j.is_string() && j.get<std::string>().empty())) out = T{};
            else if (j.is_string()) out = LoadResourceReference<E>(j.get<std::string>(), *this, path);
            else TypeError(path, "a resource path", j);
        } else if constexpr (IsRef<T>::value) {
            using E = typename IsRef<T>::element;
            if constexpr (IsDataAsset<E>) {
                if (j.is_null() || (j.is_string() && j.get<std::string>().empty())) out = nullptr;
                else if (j.is_string()) out = LoadAssetReference<E>(j.get<std::string>(), *this, path);
                else TypeError(path, "an asset path", j);
            } else if constexpr (Record<E>) {
                if (!out) out = New<E>();
                if (!j.is_null()) ReadRecord(j, *out, path);
            } else if constexpr (IsVector<E>::value) {
                auto list = std::make_shared<E>();
                ReadValue(j, *list, path);
                out = list;
            } else {
                static_assert(sizeof(E) == 0, "this field kind cannot be read from JSON");
            }
        } else {
            static_assert(sizeof(T) == 0, "this field kind cannot be read from JSON");
        }
    }

    // An array element: a null record entry stays null (the game checks entries before use).
    template <class T>
    void ReadElement(const Json& j, T& out, const std::string& path) {
        if constexpr (IsRecordRef<T>::value) {
            if (j.is_null()) {
                out = nullptr;
                return;
            }
            out = New<typename IsRef<T>::element>();
            ReadRecord(j, *out, path);
        } else {
            ReadValue(j, out, path);
        }
    }

    static std::string Join(const std::string& path, const std::string& key) {
        return path.empty() ? key : path + "." + key;
    }

private:
    template <class R>
    struct FieldReader {
        JsonReader& reader;
        const Json& j;
        R& record;
        const std::string& path;
        std::set<std::string>& known;

        template <class O, class F>
        void operator()(const char* name, F O::*member, FieldFlags flags = Stored) {
            if (flags & Runtime) return;
            known.insert(name);
            auto it = j.find(name);
            if (it == j.end()) return;
            reader.ReadValue(*it, record.*member, Join(path, name));
        }
    };

    // A whole number that fits T. The library keeps integers beyond 63 bits as unsigned, and a number with a
    // fraction part as a double; each is checked against T before it is narrowed.
    template <class T>
    bool ReadWhole(const Json& j, T& out, const std::string& path, const char* expected) {
        using Limits = std::numeric_limits<T>;
        if (j.is_number_unsigned()) {
            const auto n = j.get<unsigned long long>();
            if (n > static_cast<unsigned long long>(Limits::max())) return OutOfRange(path, j), false;
            out = static_cast<T>(n);
            return true;
        }
        if (j.is_number_integer()) {
            const auto n = j.get<long long>();
            if (n < static_cast<long long>(Limits::min()) ||
                (n > 0 && static_cast<unsigned long long>(n) > static_cast<unsigned long long>(Limits::max())))
                return OutOfRange(path, j), false;
            out = static_cast<T>(n);
            return true;
        }
        if (j.is_number_float()) {
            const double d = j.get<double>();
            if (std::floor(d) != d) return TypeError(path, expected, j), false;
            // Whole doubles within the 53-bit mantissa convert exactly; anything larger fits no field of ours.
            if (std::fabs(d) >= 9e15 || d < static_cast<double>(Limits::min()) ||
                d > static_cast<double>(Limits::max()))
                return OutOfRange(path, j), false;
            out = static_cast<T>(d);
            return true;
        }
        TypeError(path, expected, j);
        return false;
    }

    // Shows the number as the file wrote it, not as it would have wrapped.
    void OutOfRange(const std::string& path, const Json& number) {
        report_.Error(file_, path, "number " + number.dump() + " out of range");
    }

    void TypeError(const std::string& path, const char* expected, const Json& got) {
        report_.Error(file_, path, std::string("expected ") + expected + ", found " + got.type_name());
    }

    std::string file_;
    LoadReport& report_;
};

// After a record was built in code or read, gives every nested record that is still missing its default.
template <Record R>
void EnsureNestedRecords(R& record);

namespace detail {
template <class R>
struct NestedFiller {
    R& record;
    template <class O, class F>
    void operator()(const char*, F O::*member, FieldFlags flags = Stored) {
        if (flags & Runtime) return;
        if constexpr (IsRecordRef<F>::value) {
            if (!(record.*member)) record.*member = New<typename IsRef<F>::element>();
            EnsureNestedRecords(*(record.*member));
        }
    }
};
}  // namespace detail

template <Record R>
void EnsureNestedRecords(R& record) {
    detail::NestedFiller<R> filler{record};
    R::Fields(filler);
}

// Drops every data-asset reference held by a record and the records inside it, so that assets that refer to
// each other in a circle can be released.
template <Record R>
void ClearAssetReferences(R& record);

namespace detail {
template <class F>
void ClearAssetReferencesIn(F& value) {
    if constexpr (IsVector<F>::value) {
        for (auto& element : value) ClearAssetReferencesIn(element);
    } else if constexpr (IsRef<F>::value) {
        using E = typename IsRef<F>::element;
        if constexpr (IsDataAsset<E>) value = nullptr;
        else if constexpr (Record<E>) {
            if (value) ClearAssetReferences(*value);
        }
    }
}

template <class R>
struct AssetReferenceClearer {
    R& record;
    template <class O, class F>
    void operator()(const char*, F O::*member, FieldFlags = Stored) {
        ClearAssetReferencesIn(record.*member);
    }
};
}  // namespace detail

template <Record R>
void ClearAssetReferences(R& record) {
    detail::AssetReferenceClearer<R> clearer{record};
    R::Fields(clearer);
}

}  // namespace vorn::platform
