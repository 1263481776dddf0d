#pragma once
// A field of a UI component that names another element of its template: stored as the object's path from the
// template's root ("Player1/Name"), bound to the component on that object when the template is instantiated.
// Code may also set the handle directly. Empty (no element) when the path is empty or names nothing. A
// UiElement<GameObject> is the object itself.
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/object/GameObject.h"
#include "platform/object/Handle.h"
#include "platform/records/Record.h"

namespace vorn::platform {

template <class T>
struct UiElement {
    using Element = T;

    std::string path;
    Handle<T> handle;

    UiElement() = default;
    UiElement(Handle<T> element) : handle(element) {}  // NOLINT: a handle is an element

    T* Get() const { return handle.Get(); }
    T* operator->() const { return handle.Get(); }
    T& operator*() const { return *handle; }
    explicit operator bool() const { return static_cast<bool>(handle); }

    // Finds the path under root; a missing object or component leaves the element empty.
    void Bind(const GameObject& root) {
        handle = {};
        if (path.empty()) return;
        Transform* found = root.transform().Find(path);
        if (!found) return;
        if constexpr (std::is_same_v<T, GameObject>) handle = Handle<GameObject>(&found->gameObject());
        else handle = found->gameObject().template GetComponent<T>();
    }
};

template <class T>
bool ReadJsonValue(const nlohmann::json& j, UiElement<T>& element) {
    if (j.is_null()) {
        element.path.clear();
        return true;
    }
    if (!j.is_string()) return false;
    element.path = j.get<std::string>();
    return true;
}

template <class T>
struct IsUiElement : std::false_type {};
template <class T>
struct IsUiElement<UiElement<T>> : std::true_type {};

// Calls f(fieldPath, element) for every UiElement in the record, in its nested records and in arrays of either.
template <Record R, class F>
void ForEachUiElement(R& record, const std::string& path, F&& f);

namespace detail {
template <class V, class F>
void UiElementsIn(V& value, const std::string& path, F& f) {
    if constexpr (IsUiElement<V>::value) {
        f(path, value);
    } else if constexpr (IsVector<V>::value) {
        for (size_t i = 0; i < value.size(); ++i) UiElementsIn(value[i], path + "[" + std::to_string(i) + "]", f);
    } else if constexpr (IsRecordRef<V>::value) {
        if (value) ForEachUiElement(*value, path, f);
    }
}

template <class R, class F>
struct UiElementVisitor {
    R& record;
    const std::string& path;
    F& f;
    template <class O, class V>
    void operator()(const char* name, V O::*member, FieldFlags flags = Stored) {
        if (flags & Runtime) return;
        UiElementsIn(record.*member, path.empty() ? std::string(name) : path + "." + name, f);
    }
};
}  // namespace detail

template <Record R, class F>
void ForEachUiElement(R& record, const std::string& path, F&& f) {
    detail::UiElementVisitor<R, std::remove_reference_t<F>> visitor{record, path, f};
    R::Fields(visitor);
}

}  // namespace vorn::platform

namespace vorn {
using platform::UiElement;
}  // namespace vorn
