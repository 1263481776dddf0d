#pragma once
// Rotation as a unit quaternion (x, y, z, w) in float32, left-handed, y up, angles in degrees.
// A default Quaternion is identity (0, 0, 0, 1); write Quaternion{0, 0, 0, 0} for the all-zero value.
// Euler(x, y, z) turns about z first, then x, then y: Euler(x, y, z) = AngleAxis(y, up) * AngleAxis(x, right) *
// AngleAxis(z, forward). Positive y turns forward toward right.
// == tolerates rounding (the rotations are the same within about 0.16 degrees); Equals is exact.
#include "platform/math/Mathf.h"
#include "platform/math/Vector3.h"

namespace vorn::platform {

struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    static const Quaternion identity;

    constexpr bool operator==(const Quaternion& o) const { return Dot(*this, o) > 1.0f - kEqualityTolerance; }
    constexpr bool Equals(const Quaternion& o) const { return x == o.x && y == o.y && z == o.z && w == o.w; }

    // Composition: (a * b) * v turns v by b first, then by a.
    constexpr Quaternion operator*(const Quaternion& o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y,
                w * o.y + y * o.w + z * o.x - x * o.z,
                w * o.z + z * o.w + x * o.y - y * o.x,
                w * o.w - x * o.x - y * o.y - z * o.z};
    }
    constexpr Quaternion& operator*=(const Quaternion& o) { return *this = *this * o; }

    constexpr Vector3 operator*(const Vector3& v) const {
        // v + 2 q⃗ × (q⃗ × v + w v)
        Vector3 q{x, y, z};
        Vector3 t = Vector3::Cross(q, v) * 2.0f;
        return v + t * w + Vector3::Cross(q, t);
    }

    // Angles in [0, 360) about x, y and z such that Euler of them gives this rotation.
    Vector3 eulerAngles() const;
    Quaternion normalized() const { return Normalize(*this); }
    void Normalize() { *this = Normalize(*this); }
    void Set(float newX, float newY, float newZ, float newW) {
        x = newX;
        y = newY;
        z = newZ;
        w = newW;
    }

    static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // For rotations (unit quaternions) the inverse is the conjugate.
    static constexpr Quaternion Inverse(const Quaternion& q) { return {-q.x, -q.y, -q.z, q.w}; }
    // Identity when q is (nearly) zero.
    static Quaternion Normalize(const Quaternion& q) {
        float m = Mathf::Sqrt(Dot(q, q));
        if (m < Mathf::Epsilon * 8.0f) return identity;
        return {q.x / m, q.y / m, q.z / m, q.w / m};
    }

    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(const Vector3& degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
    // Identity for a zero axis.
    static Quaternion AngleAxis(float degrees, const Vector3& axis);
    // The rotation that turns forward (+z) to forward and up (+y) as close to upwards as it can.
    // Identity for a zero forward; a forward parallel to upwards keeps the turn about the horizontal.
    static Quaternion LookRotation(const Vector3& forward, const Vector3& upwards = Vector3::up);
    // The shortest turn taking direction from to direction to.
    static Quaternion FromToRotation(const Vector3& from, const Vector3& to);
    // Angle in degrees of the turn from a to b, in [0, 180]; 0 when they compare equal.
    static float Angle(const Quaternion& a, const Quaternion& b);

    // Along the shorter arc; t clamped to [0, 1]; results are normalised.
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t);

private:
    static constexpr float kEqualityTolerance = 0.000001f;
    // Rotation whose columns are the given orthonormal x, y and z axes.
    static Quaternion FromAxes(const Vector3& right, const Vector3& up, const Vector3& forward);
};

inline constexpr Quaternion Quaternion::identity{0.0f, 0.0f, 0.0f, 1.0f};

inline Quaternion Quaternion::Euler(float x, float y, float z) {
    float hx = x * Mathf::Deg2Rad * 0.5f;
    float hy = y * Mathf::Deg2Rad * 0.5f;
    float hz = z * Mathf::Deg2Rad * 0.5f;
    Quaternion qx{Mathf::Sin(hx), 0.0f, 0.0f, Mathf::Cos(hx)};
    Quaternion qy{0.0f, Mathf::Sin(hy), 0.0f, Mathf::Cos(hy)};
    Quaternion qz{0.0f, 0.0f, Mathf::Sin(hz), Mathf::Cos(hz)};
    return qy * qx * qz;
}

inline Quaternion Quaternion::AngleAxis(float degrees, const Vector3& axis) {
    Vector3 n = Vector3::Normalize(axis);
    if (n.sqrMagnitude() == 0.0f) return identity;
    float half = degrees * Mathf::Deg2Rad * 0.5f;
    float s = Mathf::Sin(half);
    return {n.x * s, n.y * s, n.z * s, Mathf::Cos(half)};
}

inline Quaternion Quaternion::FromAxes(const Vector3& r, const Vector3& u, const Vector3& f) {
    // Matrix m[row][column] with columns r, u, f.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    if (trace > 0.0f) {
        float s = Mathf::Sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = Mathf::Sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = Mathf::Sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = Mathf::Sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return Normalize(q);
}

inline Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& upwards) {
    Vector3 f = Vector3::Normalize(forward);
    if (f.sqrMagnitude() == 0.0f) return identity;
    Vector3 r = Vector3::Cross(upwards, f);
    if (r.sqrMagnitude() < 1e-12f) {
        // Looking straight along upwards: the turn from +z to f, which leaves the roll undisturbed.
        return FromToRotation(Vector3::forward, f);
    }
    r = Vector3::Normalize(r);
    Vector3 u = Vector3::Cross(f, r);
    return FromAxes(r, u, f);
}

inline Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
    Vector3 a = Vector3::Normalize(from);
    Vector3 b = Vector3::Normalize(to);
    if (a.sqrMagnitude() == 0.0f || b.sqrMagnitude() == 0.0f) return identity;
    float cosine = Vector3::Dot(a, b);
    if (cosine >= 1.0f - 1e-6f) return identity;
    if (cosine <= -1.0f + 1e-6f) return AngleAxis(180.0f, detail::AnyPerpendicular(a));
    // Half-way quaternion: (a × b, 1 + a·b) normalised is the turn by the angle between a and b.
    Vector3 c = Vector3::Cross(a, b);
    return Normalize(Quaternion{c.x, c.y, c.z, 1.0f + cosine});
}

inline float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    float d = Mathf::Min(Mathf::Abs(Dot(a, b)), 1.0f);
    return d > 1.0f - kEqualityTolerance ? 0.0f : Mathf::Acos(d) * 2.0f * Mathf::Rad2Deg;
}

inline Vector3 Quaternion::eulerAngles() const {
    Quaternion q = Normalize(*this);
    // Rows 0 to 2 of the rotation matrix as far as they are needed; see Euler for the order.
    float m02 = 2.0f * (q.x * q.z + q.w * q.y);
    float m10 = 2.0f * (q.x * q.y + q.w * q.z);
    float m11 = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
    float m12 = 2.0f * (q.y * q.z - q.w * q.x);
    float m22 = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);
    float ex, ey, ez;
    // Only within float noise of the pole: any earlier, dropping z would cost more than atan2 of tiny values.
    if (Mathf::Abs(m12) < 0.9999999f) {
        ex = Mathf::Asin(Mathf::Clamp(-m12, -1.0f, 1.0f));
        ey = Mathf::Atan2(m02, m22);
        ez = Mathf::Atan2(m10, m11);
    } else {
        // Looking straight up or down: y and z turn about the same axis, so all of it goes to y.
        float m00 = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
        float m20 = 2.0f * (q.x * q.z - q.w * q.y);
        ex = m12 < 0.0f ? Mathf::PI * 0.5f : -Mathf::PI * 0.5f;
        ey = Mathf::Atan2(-m20, m00);
        ez = 0.0f;
    }
    auto wrap = [](float radians) {
        float degrees = radians * Mathf::Rad2Deg;
        if (degrees < 0.0f) degrees += 360.0f;
        if (degrees >= 360.0f) degrees -= 360.0f;
        return degrees + 0.0f;  // no −0
    };
    return {wrap(ex), wrap(ey), wrap(ez)};
}

inline Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    float cosine = Dot(a, b);
    Quaternion to = b;
    if (cosine < 0.0f) {
        cosine = -cosine;
        to = {-b.x, -b.y, -b.z, -b.w};
    }
    float wa, wb;
    if (cosine > 0.9995f) {
        // Nearly the same rotation: the arc is a straight line to float precision.
        wa = 1.0f - t;
        wb = t;
    } else {
        float theta = Mathf::Acos(cosine);
        float sine = Mathf::Sin(theta);
        wa = Mathf::Sin((1.0f - t) * theta) / sine;
        wb = Mathf::Sin(t * theta) / sine;
    }
    return Normalize(Quaternion{a.x * wa + to.x * wb, a.y * wa + to.y * wb, a.z * wa + to.z * wb,
                                a.w * wa + to.w * wb});
}

inline Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

inline Quaternion Quaternion::LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
    float wa = 1.0f - t;
    float wb = t * sign;
    return Normalize(Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb,
                                a.w * wa + b.w * wb});
}

inline Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

}  // namespace vorn::platform

namespace vorn {
using platform::Quaternion;
}  // namespace vorn
