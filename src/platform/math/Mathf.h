#pragma once
// Scalar helpers in float32 with the engine's conventions: angles in degrees at the API edge, Sin/Cos in radians,
// Lerp clamps its fraction, Sign(0) is +1, rounding to the nearest value sends exact halves to the even neighbour.
#include <cmath>
#include <limits>

namespace vorn::platform {

struct Mathf {
    static constexpr float PI = 3.14159265358979f;
    static constexpr float Deg2Rad = PI * 2.0f / 360.0f;
    static constexpr float Rad2Deg = 1.0f / Deg2Rad;
    // The smallest positive float (a denormal), not the machine epsilon of 1.0.
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

    static constexpr float Abs(float f) { return f < 0.0f ? -f : (f == 0.0f ? 0.0f : f); }
    static constexpr int Abs(int v) { return v < 0 ? -v : v; }
    static constexpr float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

    static constexpr float Min(float a, float b) { return a < b ? a : b; }
    static constexpr float Max(float a, float b) { return a > b ? a : b; }
    static constexpr int Min(int a, int b) { return a < b ? a : b; }
    static constexpr int Max(int a, int b) { return a > b ? a : b; }

    static constexpr float Clamp(float value, float min, float max) {
        return value < min ? min : (value > max ? max : value);
    }
    static constexpr int Clamp(int value, int min, int max) { return value < min ? min : (value > max ? max : value); }
    static constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

    static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // Where value lies between a and b, as a fraction clamped to 0..1; 0 when a equals b.
    static constexpr float InverseLerp(float a, float b, float value) {
        return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
    }
    static constexpr float MoveTowards(float current, float target, float maxDelta) {
        if (Abs(target - current) <= maxDelta) return target;
        return current + Sign(target - current) * maxDelta;
    }

    // Equal within a relative tolerance of 1e-6 of the larger magnitude, never tighter than 8 × Epsilon.
    static constexpr bool Approximately(float a, float b) {
        return Abs(b - a) < Max(0.000001f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
    }

    static float Floor(float f) { return std::floor(f); }
    static float Ceil(float f) { return std::ceil(f); }
    // Nearest integral value, exact halves to the even neighbour (2.5 → 2, 3.5 → 4, −2.5 → −2).
    // nearbyint follows the rounding mode, and nothing in the process leaves the IEEE default.
    static float Round(float f) { return std::nearbyint(f); }
    static int FloorToInt(float f) { return ToInt(Floor(f)); }
    static int CeilToInt(float f) { return ToInt(Ceil(f)); }
    static int RoundToInt(float f) { return ToInt(Round(f)); }

    // Wraps t into [0, length).
    static float Repeat(float t, float length) { return Clamp(t - Floor(t / length) * length, 0.0f, length); }
    // Goes 0 → length → 0 as t grows, period 2 × length.
    static float PingPong(float t, float length) {
        t = Repeat(t, length * 2.0f);
        return length - Abs(t - length);
    }

    // sqrt is exactly rounded everywhere. The transcendental functions below are our own, evaluated in double
    // precision and rounded once, so they give the same bits on every machine and C library (within 1 ulp of the
    // exact value; see Mathf.cpp for the argument range of Sin/Cos/Tan). Special values follow C99.
    static float Sqrt(float f) { return std::sqrt(f); }
    static float Pow(float f, float p);
    static float Exp(float power);
    static float Log(float f);
    static float Sin(float radians);
    static float Cos(float radians);
    static float Tan(float radians);
    static float Asin(float f);
    static float Acos(float f);
    static float Atan(float f);
    static float Atan2(float y, float x);

    // Integral float to int without undefined behaviour: out-of-range values saturate, NaN gives 0.
    static constexpr int ToInt(float integral) {
        if (integral != integral) return 0;
        if (integral >= 2147483648.0f) return std::numeric_limits<int>::max();
        if (integral < -2147483648.0f) return std::numeric_limits<int>::min();
        return static_cast<int>(integral);
    }
};

}  // namespace vorn::platform

namespace vorn {
using platform::Mathf;
}  // namespace vorn
