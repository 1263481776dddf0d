#pragma once
// 3D vector in float32. Left-handed, y up, z forward, x right.
// == is approximate (the difference is shorter than 1e-5); Equals is exact, for state that must match bit for bit.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/math/Mathf.h"

namespace vorn::platform {

struct Vector2;

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    static const Vector3 zero;
    static const Vector3 one;
    static const Vector3 up;
    static const Vector3 down;
    static const Vector3 left;
    static const Vector3 right;
    static const Vector3 forward;
    static const Vector3 back;

    // Shorter than this counts as no direction: normalising gives zero.
    static constexpr float kNormalizeEpsilon = 0.00001f;

    constexpr float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return Mathf::Sqrt(sqrMagnitude()); }
    Vector3 normalized() const { return Normalize(*this); }
    void Normalize() { *this = Normalize(*this); }
    void Set(float newX, float newY, float newZ) {
        x = newX;
        y = newY;
        z = newZ;
    }

    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator+(const Vector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(const Vector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator*(float d) const { return {x * d, y * d, z * d}; }
    constexpr Vector3 operator/(float d) const { return {x / d, y / d, z / d}; }
    friend constexpr Vector3 operator*(float d, const Vector3& v) { return v * d; }
    constexpr Vector3& operator+=(const Vector3& o) { return *this = *this + o; }
    constexpr Vector3& operator-=(const Vector3& o) { return *this = *this - o; }
    constexpr Vector3& operator*=(float d) { return *this = *this * d; }
    constexpr Vector3& operator/=(float d) { return *this = *this / d; }

    constexpr bool operator==(const Vector3& o) const { return (*this - o).sqrMagnitude() < 1e-10f; }
    // Component by component, no tolerance (+0 equals −0).
    constexpr bool Equals(const Vector3& o) const { return x == o.x && y == o.y && z == o.z; }

    // Same value for vectors that are Equals; computed from the bits, so it is the same on every machine.
    std::int32_t GetHashCode() const;
    // "(x, y, z)" with two decimals.
    std::string ToString() const;

    // Drops z.
    constexpr operator Vector2() const;

    static constexpr float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static constexpr Vector3 Cross(const Vector3& a, const Vector3& b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static constexpr Vector3 Scale(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static float Distance(const Vector3& a, const Vector3& b) { return (a - b).magnitude(); }
    static float Magnitude(const Vector3& v) { return v.magnitude(); }
    static constexpr float SqrMagnitude(const Vector3& v) { return v.sqrMagnitude(); }
    static Vector3 Normalize(const Vector3& v) {
        float m = v.magnitude();
        return m > kNormalizeEpsilon ? v / m : Vector3{};
    }
    static constexpr Vector3 Min(const Vector3& a, const Vector3& b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
    }
    static constexpr Vector3 Max(const Vector3& a, const Vector3& b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
    }

    static constexpr Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static constexpr Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    // Moves at most maxDistanceDelta toward target and never past it.
    static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
        Vector3 diff = target - current;
        float sqrDist = diff.sqrMagnitude();
        if (sqrDist == 0.0f || (maxDistanceDelta >= 0.0f && sqrDist <= maxDistanceDelta * maxDistanceDelta)) {
            return target;
        }
        return current + diff / Mathf::Sqrt(sqrDist) * maxDistanceDelta;
    }
    static Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
        float sqr = v.sqrMagnitude();
        if (sqr <= maxLength * maxLength) return v;
        return v / Mathf::Sqrt(sqr) * maxLength;
    }

    // Unsigned angle between the two directions, degrees in [0, 180]; 0 when either is (nearly) zero.
    static float Angle(const Vector3& from, const Vector3& to) {
        float denominator = Mathf::Sqrt(from.sqrMagnitude() * to.sqrMagnitude());
        if (denominator < 1e-15f) return 0.0f;
        float cosine = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
        return Mathf::Acos(cosine) * Mathf::Rad2Deg;
    }
    static Vector3 Project(const Vector3& v, const Vector3& onNormal) {
        float sqr = onNormal.sqrMagnitude();
        if (sqr < Mathf::Epsilon) return Vector3{};
        return onNormal * (Dot(v, onNormal) / sqr);
    }
    static Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
        return v - Project(v, planeNormal);
    }

    // Turns a toward b along the great circle and blends the lengths linearly; t clamped to [0, 1].
    static Vector3 Slerp(const Vector3& a, const Vector3& b, float t);
    static Vector3 SlerpUnclamped(const Vector3& a, const Vector3& b, float t);
    // normal becomes unit length; tangent becomes unit length and perpendicular to it, in the plane of the two.
    static void OrthoNormalize(Vector3& normal, Vector3& tangent);
};

inline constexpr Vector3 Vector3::zero{0.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::one{1.0f, 1.0f, 1.0f};
inline constexpr Vector3 Vector3::up{0.0f, 1.0f, 0.0f};
inline constexpr Vector3 Vector3::down{0.0f, -1.0f, 0.0f};
inline constexpr Vector3 Vector3::left{-1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::right{1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::forward{0.0f, 0.0f, 1.0f};
inline constexpr Vector3 Vector3::back{0.0f, 0.0f, -1.0f};

namespace detail {
// Hash of one component: its bit pattern, with −0 folded onto +0 so that Equals implies equal hashes.
inline std::int32_t FloatHash(float f) {
    if (f == 0.0f) f = 0.0f;
    std::int32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}
// A vector that is nearly zero or nearly parallel to v is not a usable axis; this one always is.
inline Vector3 AnyPerpendicular(const Vector3& v) {
    Vector3 axis = Vector3::Cross(Vector3::right, v);
    if (axis.sqrMagnitude() < 1e-12f) axis = Vector3::Cross(Vector3::up, v);
    return Vector3::Normalize(axis);
}
}  // namespace detail

inline std::int32_t Vector3::GetHashCode() const {
    auto hx = static_cast<std::uint32_t>(detail::FloatHash(x));
    auto hy = static_cast<std::uint32_t>(detail::FloatHash(y));
    auto hz = static_cast<std::uint32_t>(detail::FloatHash(z));
    return static_cast<std::int32_t>(hx ^ (hy << 2) ^ (hz >> 2));
}

inline std::string Vector3::ToString() const {
    char text[96];
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", static_cast<double>(x), static_cast<double>(y),
                  static_cast<double>(z));
    return text;
}

inline Vector3 Vector3::SlerpUnclamped(const Vector3& a, const Vector3& b, float t) {
    float lengthA = a.magnitude();
    float lengthB = b.magnitude();
    if (lengthA < kNormalizeEpsilon || lengthB < kNormalizeEpsilon) return LerpUnclamped(a, b, t);
    Vector3 dirA = a / lengthA;
    Vector3 dirB = b / lengthB;
    float cosine = Mathf::Clamp(Dot(dirA, dirB), -1.0f, 1.0f);
    float length = Mathf::LerpUnclamped(lengthA, lengthB, t);
    if (cosine > 0.9995f) return Normalize(LerpUnclamped(dirA, dirB, t)) * length;
    float angle = Mathf::Acos(cosine) * t;
    // The in-plane direction perpendicular to dirA, toward dirB; any perpendicular when they are opposite.
    Vector3 ortho = dirB - dirA * cosine;
    ortho = ortho.sqrMagnitude() < 1e-12f ? detail::AnyPerpendicular(dirA) : Normalize(ortho);
    return (dirA * Mathf::Cos(angle) + ortho * Mathf::Sin(angle)) * length;
}

inline Vector3 Vector3::Slerp(const Vector3& a, const Vector3& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

inline void Vector3::OrthoNormalize(Vector3& normal, Vector3& tangent) {
    normal = Normalize(normal);
    if (normal.sqrMagnitude() == 0.0f) normal = forward;
    Vector3 t = tangent - normal * Dot(tangent, normal);
    float m = t.magnitude();
    tangent = m > kNormalizeEpsilon ? t / m : detail::AnyPerpendicular(normal);
}

}  // namespace vorn::platform

namespace vorn {
using platform::Vector3;
}  // namespace vorn
