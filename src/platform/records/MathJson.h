#pragma once
// JSON form of the math values in records: an object of named components ({"x": 1, "y": 2}) or an array of
// them in the same order ([1, 2]). Missing components keep their value.
#include <cmath>
#include <initializer_list>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/records/Record.h"

namespace vorn::platform {

namespace detail {
// Whether a JSON number is finite once narrowed to F: beyond F's range the conversion is undefined, not infinity.
template <class F>
bool FitsFloat(double d) {
    return std::fabs(d) <= static_cast<double>(std::numeric_limits<F>::max());
}

inline bool ReadComponent(const nlohmann::json& j, float& out) {
    if (!j.is_number() || !FitsFloat<float>(j.get<double>())) return false;
    out = static_cast<float>(j.get<double>());
    return true;
}

inline bool ReadComponents(const nlohmann::json& j, std::initializer_list<std::pair<const char*, float*>> parts) {
    if (j.is_array()) {
        if (j.size() > parts.size()) return false;
        size_t i = 0;
        for (auto& [name, target] : parts) {
            (void)name;
            if (i >= j.size()) break;
            if (!ReadComponent(j[i++], *target)) return false;
        }
        return true;
    }
    if (!j.is_object()) return false;
    for (auto& [key, value] : j.items()) {
        bool known = false;
        for (auto& [name, target] : parts) {
            if (key != name) continue;
            if (!ReadComponent(value, *target)) return false;
            known = true;
        }
        if (!known) return false;
    }
    return true;
}
}  // namespace detail

inline bool ReadJsonValue(const nlohmann::json& j, Vector2& v) {
    return detail::ReadComponents(j, {{"x", &v.x}, {"y", &v.y}});
}
inline bool ReadJsonValue(const nlohmann::json& j, Vector3& v) {
    return detail::ReadComponents(j, {{"x", &v.x}, {"y", &v.y}, {"z", &v.z}});
}
inline bool ReadJsonValue(const nlohmann::json& j, Quaternion& q) {
    return detail::ReadComponents(j, {{"x", &q.x}, {"y", &q.y}, {"z", &q.z}, {"w", &q.w}});
}
inline bool ReadJsonValue(const nlohmann::json& j, Color& c) {
    return detail::ReadComponents(j, {{"r", &c.r}, {"g", &c.g}, {"b", &c.b}, {"a", &c.a}});
}
inline bool ReadJsonValue(const nlohmann::json& j, Rect& r) {
    return detail::ReadComponents(j, {{"x", &r.x}, {"y", &r.y}, {"width", &r.width}, {"height", &r.height}});
}

// The list form [x, y, z] alone, as models and clip bakes store points: empty when read, else what is wrong with it
// (a number too large for a float is named as written).
inline std::string ReadPointList(const nlohmann::json& j, Vector3& out) {
    if (!j.is_array() || j.size() != 3) return "expected [x, y, z]";
    float parts[3];
    for (size_t i = 0; i < 3; ++i) {
        if (!j[i].is_number()) return "expected [x, y, z]";
        if (!detail::FitsFloat<float>(j[i].get<double>())) return "number " + j[i].dump() + " out of range";
        parts[i] = static_cast<float>(j[i].get<double>());
    }
    out = {parts[0], parts[1], parts[2]};
    return {};
}

template <>
struct IsMathValue<Vector2> : std::true_type {};
template <>
struct IsMathValue<Vector3> : std::true_type {};
template <>
struct IsMathValue<Quaternion> : std::true_type {};
template <>
struct IsMathValue<Color> : std::true_type {};
template <>
struct IsMathValue<Rect> : std::true_type {};

}  // namespace vorn::platform
