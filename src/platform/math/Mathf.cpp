#include "platform/math/Mathf.h"

#include <bit>
#include <cstdint>

// The fight must step alike on every machine, and the C library's sin, exp, pow … differ between versions in the
// last bit. These are our own: every function works in double precision, where argument reduction and a Taylor
// series leave an error far below half a float ulp, and rounds once to float. Only +, −, ×, ÷ and sqrt are used,
// all exactly rounded by IEEE 754, and the build never contracts them into fused multiply-adds, so the bits are the
// same everywhere. The results stay within 1 ulp of the exact value over the whole float range, Sin, Cos and Tan
// included: their argument reduction is exact for any finite float.

namespace vorn::platform {
namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kPiOver2 = 1.5707963267948966;
constexpr double kPiOver4 = 0.7853981633974483;
constexpr double kPiOver6 = 0.5235987755982989;
constexpr double kSqrt3 = 1.7320508075688772;
constexpr double kTanPiOver12 = 0.2679491924311227;
constexpr double kLn2 = 0.6931471805599453;
// ln 2 split so that k × kLn2High is exact for |k| < 2^21.
constexpr double kLn2High = 0x1.62e42ff000000p-1;
constexpr double kLn2Low = -0x1.718432a1b0e26p-35;
constexpr double kInvLn2 = 1.4426950408889634;
constexpr double kSqrt2 = 1.4142135623730951;

constexpr double Factorial(int n) { return n <= 1 ? 1.0 : n * Factorial(n - 1); }

// sin r and cos r for |r| ≤ π/4 by their Taylor series; the first omitted term is below 1e-19.
double SinSeries(double r) {
    if (r == 0.0) return r;  // keeps the sign of zero
    const double z = r * r;
    double p = 0.0;
    for (int n = 9; n >= 1; --n) p = p * z + ((n % 2 != 0 ? -1.0 : 1.0) / Factorial(2 * n + 1));
    return r + r * z * p;
}

double CosSeries(double r) {
    const double z = r * r;
    double p = 0.0;
    for (int n = 10; n >= 1; --n) p = p * z + ((n % 2 != 0 ? -1.0 : 1.0) / Factorial(2 * n));
    return 1.0 + z * p;
}

// Bits of 2/π after the binary point, most significant first: enough for the largest float exponent.
constexpr std::uint64_t kTwoOverPi[] = {0xA2F9836E4E441529ULL, 0xFC2757D1F534DDC0ULL, 0xDB6295993C439041ULL,
                                        0xFE5163ABDEBBC561ULL, 0xB7246E3A424DD2E0ULL, 0x06492EEA09D1921CULL,
                                        0xFE1DEB1CB129A73EULL};

// 64 bits of 2/π starting at the bit of weight 2^-first (first may be 0 or negative: the integer part is zero).
std::uint64_t TwoOverPiBits(int first) {
    if (first < 1) {
        const int zeros = 1 - first;
        return zeros >= 64 ? 0 : TwoOverPiBits(1) >> zeros;
    }
    const int word = (first - 1) / 64;
    const int shift = (first - 1) % 64;
    const std::uint64_t high = kTwoOverPi[word] << shift;
    return shift == 0 ? high : high | (kTwoOverPi[word + 1] >> (64 - shift));
}

struct Reduced {
    int quadrant;  // 0..3
    double r;      // |x| − quadrant × π/2 (mod 2π), within ±π/4
};

// Exact reduction of a finite |x| > π/4 by π/2. |x| = m × 2^e with a 24-bit integer m, so |x| × 2/π modulo 4 needs
// only 128 bits of 2/π from the right place: the bits before them make multiples of 4, those after them add less
// than 2^-100 to the fraction.
Reduced ReduceByPiOver2(float magnitude) {
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(magnitude);
    const std::uint32_t mantissa = (bits & 0x7FFFFFu) | 0x800000u;
    const int exponent = static_cast<int>(bits >> 23) - 127 - 23;
    const int first = exponent - 1;
    const unsigned __int128 window =
        (static_cast<unsigned __int128>(TwoOverPiBits(first)) << 64) | TwoOverPiBits(first + 64);
    // |x| × 2/π modulo 4, scaled by 2^126.
    const unsigned __int128 product = window * mantissa;
    int quadrant = static_cast<int>(product >> 126);
    unsigned __int128 fraction = product << 2;  // the part below 1, scaled by 2^128
    bool negative = false;
    if (fraction >> 127) {  // at or past one half: round up to the next quadrant, a negative remainder
        quadrant = (quadrant + 1) & 3;
        fraction = -fraction;
        negative = true;
    }
    const double f = (static_cast<double>(static_cast<std::uint64_t>(fraction >> 64)) * 0x1p64 +
                      static_cast<double>(static_cast<std::uint64_t>(fraction))) *
                     0x1p-128;
    return {quadrant, (negative ? -f : f) * kPiOver2};
}

Reduced Reduce(float x) {
    const float magnitude = x < 0.0f ? -x : x;
    if (static_cast<double>(magnitude) <= kPiOver4) return {0, static_cast<double>(x)};
    Reduced reduced = ReduceByPiOver2(magnitude);
    if (x < 0.0f) {  // x = −(qπ/2 + r) = (−q)π/2 + (−r)
        reduced.quadrant = (4 - reduced.quadrant) & 3;
        reduced.r = -reduced.r;
    }
    return reduced;
}

// atan t for any double t, including ±inf.
double AtanD(double t) {
    if (t < 0.0) return -AtanD(-t);
    if (t == 0.0) return t;  // keeps the sign of zero
    if (t > 1.0) return kPiOver2 - AtanD(1.0 / t);
    double offset = 0.0;
    if (t > kTanPiOver12) {  // atan t = π/6 + atan((t√3 − 1) / (t + √3)), which is within ±tan(π/12)
        offset = kPiOver6;
        t = (t * kSqrt3 - 1.0) / (t + kSqrt3);
    }
    // Taylor series; |t| ≤ 0.268, so the first omitted term is below 1e-19.
    const double z = t * t;
    double p = 0.0;
    for (int n = 17; n >= 1; --n) p = p * z + ((n % 2 != 0 ? -1.0 : 1.0) / (2 * n + 1));
    return offset + (t + t * z * p);
}

// e^t for |t| ≤ 700.
double ExpD(double t) {
    const double scaled = t * kInvLn2;
    const int k = static_cast<int>(scaled < 0.0 ? scaled - 0.5 : scaled + 0.5);
    const double r = (t - k * kLn2High) - k * kLn2Low;  // |r| ≤ ln2 / 2
    double p = 0.0;
    for (int n = 16; n >= 1; --n) p = p * r + 1.0 / Factorial(n);
    const double power = std::bit_cast<double>(static_cast<std::uint64_t>(k + 1023) << 52);
    return (1.0 + r * p) * power;
}

// ln x for a positive finite float.
double LogD(float x) {
    int exponent = 0;
    std::uint32_t bits = std::bit_cast<std::uint32_t>(x);
    if ((bits >> 23) == 0) {  // subnormal: scale into the normal range, exactly
        bits = std::bit_cast<std::uint32_t>(x * 0x1p25f);
        exponent = -25;
    }
    exponent += static_cast<int>(bits >> 23) - 127;
    double m = std::bit_cast<float>((bits & 0x7FFFFFu) | 0x3F800000u);  // in [1, 2)
    if (m > kSqrt2) {
        m *= 0.5;
        ++exponent;
    }
    // ln m = 2 atanh s with s = (m − 1) / (m + 1), |s| ≤ 0.172: the first omitted term is below 1e-19.
    const double s = (m - 1.0) / (m + 1.0);
    const double z = s * s;
    double p = 0.0;
    for (int n = 13; n >= 1; --n) p = p * z + 1.0 / (2 * n + 1);
    return exponent * kLn2 + 2.0 * (s + s * z * p);
}

bool IsNaN(float f) { return f != f; }
bool IsInfinite(float f) { return f == Mathf::Infinity || f == Mathf::NegativeInfinity; }
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Floats at or above 2^24 are even integers.
bool IsInteger(float f) { return Mathf::Abs(f) >= 0x1p23f || static_cast<float>(static_cast<int>(f)) == f; }
bool IsOddInteger(float f) {
    return Mathf::Abs(f) < 0x1p24f && static_cast<float>(static_cast<int>(f)) == f && (static_cast<int>(f) & 1) != 0;
}

}  // namespace

float Mathf::Sin(float radians) {
    if (IsNaN(radians) || IsInfinite(radians)) return kNaN;
    const Reduced x = Reduce(radians);
    switch (x.quadrant) {
        case 0: return static_cast<float>(SinSeries(x.r));
        case 1: return static_cast<float>(CosSeries(x.r));
        case 2: return static_cast<float>(-SinSeries(x.r));
        default: return static_cast<float>(-CosSeries(x.r));
    }
}

float Mathf::Cos(float radians) {
    if (IsNaN(radians) || IsInfinite(radians)) return kNaN;
    const Reduced x = Reduce(radians);
    switch (x.quadrant) {
        case 0: return static_cast<float>(CosSeries(x.r));
        case 1: return static_cast<float>(-SinSeries(x.r));
        case 2: return static_cast<float>(-CosSeries(x.r));
        default: return static_cast<float>(SinSeries(x.r));
    }
}

float Mathf::Tan(float radians) {
    if (IsNaN(radians) || IsInfinite(radians)) return kNaN;
    const Reduced x = Reduce(radians);
    const double s = SinSeries(x.r);
    const double c = CosSeries(x.r);
    return static_cast<float>((x.quadrant & 1) == 0 ? s / c : -c / s);
}

float Mathf::Atan(float f) {
    if (IsNaN(f)) return kNaN;
    return static_cast<float>(AtanD(f));
}

float Mathf::Atan2(float y, float x) {
    if (IsNaN(y) || IsNaN(x)) return kNaN;
    const bool yNegative = std::signbit(y);
    double angle;
    if (y == 0.0f) {
        angle = std::signbit(x) ? kPi : 0.0;
    } else if (IsInfinite(x)) {
        if (IsInfinite(y)) angle = x > 0.0f ? kPiOver4 : 3.0 * kPiOver4;
        else angle = x > 0.0f ? 0.0 : kPi;
    } else {
        // |y / x| is finite or +inf in double for any float pair (x = 0 gives π/2).
        const double a = AtanD(static_cast<double>(Abs(y)) / static_cast<double>(Abs(x)));
        angle = std::signbit(x) ? kPi - a : a;
    }
    return static_cast<float>(yNegative ? -angle : angle);
}

float Mathf::Asin(float f) {
    if (IsNaN(f) || f > 1.0f || f < -1.0f) return kNaN;
    const double x = f;
    const double c = std::sqrt((1.0 - x) * (1.0 + x));
    return static_cast<float>(c == 0.0 ? (x > 0.0 ? kPiOver2 : -kPiOver2) : AtanD(x / c));
}

float Mathf::Acos(float f) {
    if (IsNaN(f) || f > 1.0f || f < -1.0f) return kNaN;
    const double x = f;
    const double s = std::sqrt((1.0 - x) * (1.0 + x));
    if (x == 0.0) return static_cast<float>(kPiOver2);
    return static_cast<float>(x > 0.0 ? AtanD(s / x) : kPi - AtanD(s / -x));
}

float Mathf::Exp(float power) {
    if (IsNaN(power)) return kNaN;
    if (power > 100.0f) return Infinity;
    if (power < -110.0f) return 0.0f;
    return static_cast<float>(ExpD(power));
}

float Mathf::Log(float f) {
    if (IsNaN(f) || f < 0.0f) return kNaN;
    if (f == 0.0f) return NegativeInfinity;
    if (f == Infinity) return Infinity;
    return static_cast<float>(LogD(f));
}

float Mathf::Pow(float f, float p) {
    if (p == 0.0f || f == 1.0f) return 1.0f;
    if (IsNaN(f) || IsNaN(p)) return kNaN;
    const bool odd = IsOddInteger(p);
    if (IsInfinite(p)) {
        if (f == -1.0f) return 1.0f;
        return (Abs(f) < 1.0f) == (p > 0.0f) ? 0.0f : Infinity;
    }
    if (f == 0.0f) {
        if (p < 0.0f) return odd ? std::copysign(Infinity, f) : Infinity;
        return odd ? f : 0.0f;
    }
    if (IsInfinite(f)) {
        const float magnitude = p < 0.0f ? 0.0f : Infinity;
        return f < 0.0f && odd ? -magnitude : magnitude;
    }
    if (f < 0.0f && !IsInteger(p)) return kNaN;
    const double t = p * LogD(Abs(f));
    const double magnitude = t > 200.0 ? static_cast<double>(Infinity) : (t < -200.0 ? 0.0 : ExpD(t));
    return static_cast<float>(f < 0.0f && odd ? -magnitude : magnitude);
}

}  // namespace vorn::platform
