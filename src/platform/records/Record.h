#pragma once
// Records are plain structs that declare their fields once, in stored order:
//
//     struct RoundOptions {
//         int totalRounds = 3;
//         bool casted = false;                         // run-time member
//         template <class V> static void Fields(V& v) {
//             v("totalRounds", &RoundOptions::totalRounds);
//             v("casted", &RoundOptions::casted, platform::Runtime);
//         }
//     };
//
// The one declaration drives loading from JSON, the deep copy, the preload walk and the defaults tests.
// Field kinds, by declared type:
//   value      arithmetic, enumeration (stored by number), math values         copied
//   text       std::string                                                     copied
//   record     Ref<R> where R declares Fields and is not a data asset          nested, always present
//   data asset Ref<A> where A derives DataAsset                                a path; shared
//   resource   Resource<T>: an engine resource (clip, texture, template, font)  a path; shared
//   array      std::vector<E>                                                  a new array on copy
//   container  List<E> (Ref<std::vector<E>>): a generic list                   shared
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/records/Ref.h"

namespace vorn::platform {

enum FieldFlags : unsigned {
    Stored = 0,
    Runtime = 1,  // not stored, not deep-copied: a copy gets the constructor's value
};

// A record may declare `static void ShareEngineObjects(const R& source, R& copy)` for members that are engine objects
// (a bone a box follows): they are not stored, and every copy, deep or per match or per cast, shares them.
template <class R>
concept HasSharedEngineObjects = requires(const R& source, R& copy) { R::ShareEngineObjects(source, copy); };

template <class R>
void ShareEngineObjects(const R& source, R& copy) {
    if constexpr (HasSharedEngineObjects<R>) R::ShareEngineObjects(source, copy);
}

// Base of the assets that designers author as files of their own and that records refer to by path.
// Play never changes them; copies share them.
class DataAsset {
public:
    virtual ~DataAsset() = default;
    std::string name;       // the asset's object name (its file name without extension, unless the file says)
    std::string assetPath;  // where it was loaded from, relative to the content root; empty when built in code
};

// A typed handle to an engine resource by path. Empty when unset or when the file is missing.
template <class T>
struct Resource {
    std::string path;
    Ref<T> asset;

    explicit operator bool() const { return asset != nullptr; }
    T* operator->() const { return asset.get(); }
    T& operator*() const { return *asset; }
    bool operator==(const Resource& o) const { return path == o.path && asset == o.asset; }
};

template <class T>
using List = Ref<std::vector<T>>;

template <class T>
List<T> NewList(std::initializer_list<T> items = {}) {
    return std::make_shared<std::vector<T>>(items);
}

namespace detail {
struct NullVisitor {
    template <class O, class T>
    void operator()(const char*, T O::*, FieldFlags = Stored) {}
};
}  // namespace detail

template <class T>
concept Record = requires(detail::NullVisitor& v) { T::Fields(v); };

template <class T>
concept IsDataAsset = std::is_base_of_v<DataAsset, T>;

template <class T>
concept Cloneable = requires(const T& t) { t.Clone(); };

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<std::shared_ptr<T>> : std::true_type {
    using element = T;
};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {
    using element = T;
};

template <class T>
struct IsResource : std::false_type {};
template <class T>
struct IsResource<Resource<T>> : std::true_type {
    using element = T;
};

// Ref<R> of a nested record (not a data asset).
template <class T>
struct IsRecordRef : std::false_type {};
template <class T>
    requires Record<T> && (!IsDataAsset<T>)
struct IsRecordRef<std::shared_ptr<T>> : std::true_type {};

// Math values (vectors, colours, rectangles) specialise this to true next to their JSON form.
template <class T>
struct IsMathValue : std::false_type {};

template <class T>
concept Value = std::is_arithmetic_v<T> || std::is_enum_v<T> || IsMathValue<T>::value;

// Enumerations are stored by number; an enumeration that states its defined numbers gets them checked on load.
//     VORN_ENUM_RANGE(ButtonPress, 0, 16)
// declares the overload the loader finds by argument-dependent lookup.
#define VORN_ENUM_RANGE(Enum, first, last)                               \
    constexpr bool EnumIsDefined(Enum value) {                           \
        return static_cast<int>(value) >= (first) && static_cast<int>(value) <= (last); \
    }

template <class E>
concept HasEnumRange = requires(E e) {
    { EnumIsDefined(e) } -> std::same_as<bool>;
};

// Calls f(name, member, flags) for every field of R, in stored order.
template <Record R, class F>
void ForEachField(F&& f) {
    R::Fields(f);
}

}  // namespace vorn::platform

namespace vorn {
using platform::DataAsset;
using platform::List;
using platform::NewList;
using platform::Resource;
}  // namespace vorn
