/*
 * Does componentwise arithmetic on small value objects: operators return new vectors, and the
 * compound forms assign that result back. Lengths derive from sqrMagnitude, and == and MoveTowards
 * compare squares to avoid a square root. The member Normalize and normalized both go through the
 * static Normalize, as Lerp goes through LerpUnclamped. Code converting a Vector3 to a Vector2
 * needs this header, which holds that operator's body.
 */
#pragma once
// 2D vector in float32 (UI positions and sizes, hit-box offsets). y up.
// Converts implicitly to and from Vector3 (z = 0, or z dropped). == is approximate; Equals is exact.
#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/math/Mathf.h"
#include "platform/math/Vector3.h"

namespace vorn::platform {

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    static const Vector2 zero;
    static const Vector2 one;
    static const Vector2 up;
    static const Vector2 down;
    static const Vector2 left;
    static const Vector2 right;

    static constexpr float kNormalizeEpsilon = 0.00001f;

    // No range check: every index other than 0 reads y.
    constexpr float operator[](int i) const { return i == 0 ? x : y; }

    constexpr float sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const { return Mathf::Sqrt(sqrMagnitude()); }
    Vector2 normalized() const { return Normalize(*this); }
    void Normalize() { *this = Normalize(*this); }
    void Set(float newX, float newY) {
        x = newX;
        y = newY;
    }

    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator+(const Vector2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(const Vector2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator*(float d) const { return {x * d, y * d}; }
    constexpr Vector2 operator/(float d) const { return {x / d, y / d}; }
    friend constexpr Vector2 operator*(float d, const Vector2& v) { return v * d; }
    constexpr Vector2& operator+=(const Vector2& o) { return *this = *this + o; }
    constexpr Vector2& operator-=(const Vector2& o) { return *this = *this - o; }
    constexpr Vector2& operator*=(float d) { return *this = *this * d; }
    constexpr Vector2& operator/=(float d) { return *this = *this / d; }

    // Squared form of a distance below 1e-5. Not transitive, and vectors equal here can hash
    // differently, so pair GetHashCode with Equals.
    constexpr bool operator==(const Vector2& o) const { return (*this - o).sqrMagnitude() < 1e-10f; }
    constexpr bool Equals(const Vector2& o) const { return x == o.x && y == o.y; }

    std::int32_t GetHashCode() const {
        auto hx = static_cast<std::uint32_t>(detail::FloatHash(x));
        auto hy = static_cast<std::uint32_t>(detail::FloatHash(y));
        // Shifting y makes the order of components count: (1, 0) gives 0x3F800000 but (0, 1) gives
        // 0xFE000000. Unsigned operands let the high bits drop off without signed overflow.
        return static_cast<std::int32_t>(hx ^ (hy << 2));
    }
    // "(x, y)" with two decimals.
    std::string ToString() const {
        char text[64];
        std::snprintf(text, sizeof text, "(%.2f, %.2f)", static_cast<double>(x), static_cast<double>(y));
        return text;
    }

    constexpr operator Vector3() const { return {x, y, 0.0f}; }

    static constexpr float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
    static constexpr Vector2 Scale(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
    static float Distance(const Vector2& a, const Vector2& b) { return (a - b).magnitude(); }
    static Vector2 Normalize(const Vector2& v) {
        float m = v.magnitude();
        // A NaN length fails the comparison too, so it yields zero.
        return m > kNormalizeEpsilon ? v / m : Vector2{};
    }
    static constexpr Vector2 Min(const Vector2& a, const Vector2& b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)};
    }
    static constexpr Vector2 Max(const Vector2& a, const Vector2& b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)};
    }
    static constexpr Vector2 Lerp(const Vector2& a, const Vector2& b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    // A t outside 0..1 extrapolates: from 2 to 6, t = 1.5 gives 8.
    static constexpr Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta) {
        Vector2 diff = target - current;
        float sqrDist = diff.sqrMagnitude();
        // The zero test prevents a division by zero below. The sign test matters because squaring
        // would hide a negative delta, which must move away from target instead of snapping to it.
        if (sqrDist == 0.0f || (maxDistanceDelta >= 0.0f && sqrDist <= maxDistanceDelta * maxDistanceDelta)) {
            return target;
        }
        // From (0, 0) toward (3, 4) with delta 2: the unit step (0.6, 0.8) becomes (1.2, 1.6).
        return current + diff / Mathf::Sqrt(sqrDist) * maxDistanceDelta;
    }
    // Unsigned angle, degrees in [0, 180]; 0 when either is (nearly) zero.
    static float Angle(const Vector2& from, const Vector2& to) {
        float denominator = Mathf::Sqrt(from.sqrMagnitude() * to.sqrMagnitude());
        if (denominator < 1e-15f) return 0.0f;
        // Rounding can push the quotient slightly past 1, where Acos would return NaN, hence the
        // clamp.
        return Mathf::Acos(Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    }
};

// Defined outside the struct because a constexpr member needs its type complete.
inline constexpr Vector2 Vector2::zero{0.0f, 0.0f};
inline constexpr Vector2 Vector2::one{1.0f, 1.0f};
inline constexpr Vector2 Vector2::up{0.0f, 1.0f};
inline constexpr Vector2 Vector2::down{0.0f, -1.0f};
inline constexpr Vector2 Vector2::left{-1.0f, 0.0f};
inline constexpr Vector2 Vector2::right{1.0f, 0.0f};

// Vector3.h only forward-declares Vector2, so the body has to wait until the struct is complete.
constexpr Vector3::operator Vector2() const { return {x, y}; }

}  // namespace vorn::platform

namespace vorn {
using platform::Vector2;
}  // namespace vorn
