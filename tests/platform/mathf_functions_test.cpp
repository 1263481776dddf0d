// Our own sin, cos, exp, pow … against the C library: over sweeps of their domains within 2 ulp of the library's
// double-precision result rounded to float, and exactly on the special values C99 names.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/math/Mathf.h"

using vorn::platform::Mathf;

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr std::int64_t kMaxUlp = 2;

// Floats as integers in the order of their values, so neighbours differ by one (−0 and +0 coincide).
std::int64_t Ordered(float f) {
    const std::int32_t bits = std::bit_cast<std::int32_t>(f);
    return bits < 0 ? -static_cast<std::int64_t>(bits & 0x7FFFFFFF) : bits;
}

// Distance in ulp; NaN is only at distance 0 from NaN.
std::int64_t UlpDistance(float a, float b) {
    if (std::isnan(a) || std::isnan(b)) {
        return std::isnan(a) && std::isnan(b) ? 0 : std::numeric_limits<std::int64_t>::max();
    }
    const std::int64_t d = Ordered(a) - Ordered(b);
    return d < 0 ? -d : d;
}

// Every stride-th float from lo to hi (both finite, lo ≤ hi), walking the bit patterns: each binade gets its share.
std::vector<float> Sweep(float lo, float hi, std::int64_t count) {
    std::vector<float> out;
    const std::int64_t a = Ordered(lo);
    const std::int64_t b = Ordered(hi);
    const std::int64_t stride = std::max<std::int64_t>(1, (b - a) / count);
    for (std::int64_t i = a; i <= b; i += stride) {
        const std::int32_t bits = i < 0 ? static_cast<std::int32_t>(static_cast<std::uint32_t>(-i) | 0x80000000u)
                                        : static_cast<std::int32_t>(i);
        out.push_back(std::bit_cast<float>(bits));
    }
    out.push_back(hi);
    return out;
}

std::vector<float> Concat(std::initializer_list<std::vector<float>> parts) {
    std::vector<float> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// The float nearest each k × π/2 and its neighbours: where a sloppy reduction loses every digit of sin and cos.
std::vector<float> NearMultiplesOfHalfPi(int count) {
    std::vector<float> out;
    for (int k = 1; k <= count; ++k) {
        const float f = static_cast<float>(k * 1.5707963267948966);
        for (float g : {std::nextafter(f, 0.0f), f, std::nextafter(f, kInf)}) {
            out.push_back(g);
            out.push_back(-g);
        }
    }
    return out;
}

struct Unary {
    const char* name;
    std::function<float(float)> ours;
    std::function<double(double)> library;
    std::vector<float> inputs;
};

void ExpectWithinUlp(const Unary& f) {
    std::int64_t worst = 0;
    float worstAt = 0.0f;
    for (float x : f.inputs) {
        const std::int64_t d = UlpDistance(f.ours(x), static_cast<float>(f.library(x)));
        if (d > worst) {
            worst = d;
            worstAt = x;
        }
    }
    EXPECT_LE(worst, kMaxUlp) << f.name << " at " << std::hexfloat << worstAt << ": ours " << f.ours(worstAt)
                              << ", library " << static_cast<float>(f.library(worstAt));
}

const float kMax = std::numeric_limits<float>::max();
const float kDenormMin = std::numeric_limits<float>::denorm_min();

}  // namespace

TEST(MathfFunctions, UnaryFunctionsStayWithinTwoUlpOfTheLibraryOverTheirDomains) {
    const std::vector<float> wholeLine = Concat({Sweep(-kMax, kMax, 400000), NearMultiplesOfHalfPi(20000),
                                                 Sweep(-20.0f, 20.0f, 200000)});
    const Unary table[] = {
        {"Sin", Mathf::Sin, [](double x) { return std::sin(x); }, wholeLine},
        {"Cos", Mathf::Cos, [](double x) { return std::cos(x); }, wholeLine},
        {"Tan", Mathf::Tan, [](double x) { return std::tan(x); }, wholeLine},
        {"Atan", Mathf::Atan, [](double x) { return std::atan(x); }, Sweep(-kMax, kMax, 400000)},
        {"Asin", Mathf::Asin, [](double x) { return std::asin(x); }, Sweep(-1.0f, 1.0f, 400000)},
        {"Acos", Mathf::Acos, [](double x) { return std::acos(x); }, Sweep(-1.0f, 1.0f, 400000)},
        // Past ±104 the result is 0 or infinite; the sweep covers the denormal results on the way there.
        {"Exp", Mathf::Exp, [](double x) { return std::exp(x); },
         Concat({Sweep(-110.0f, 100.0f, 400000), Sweep(-1e-3f, 1e-3f, 10000)})},
        {"Log", Mathf::Log, [](double x) { return std::log(x); },
         Concat({Sweep(kDenormMin, kMax, 400000), Sweep(0.5f, 2.0f, 200000)})},
    };
    for (const Unary& f : table) ExpectWithinUlp(f);
}

TEST(MathfFunctions, Atan2AndPowStayWithinTwoUlpOfTheLibraryOverGrids) {
    const std::vector<float> axis = Concat({Sweep(-kMax, kMax, 700), Sweep(-4.0f, 4.0f, 300), {0.0f, -0.0f}});
    std::int64_t worst = 0;
    for (float y : axis) {
        for (float x : axis) {
            const float library = static_cast<float>(std::atan2(double{y}, double{x}));
            worst = std::max(worst, UlpDistance(Mathf::Atan2(y, x), library));
        }
    }
    EXPECT_LE(worst, kMaxUlp) << "Atan2";

    // Bases over every binade and exponents from tiny to large, negative bases with integral exponents.
    const std::vector<float> bases = Concat({Sweep(kDenormMin, kMax, 600), Sweep(0.25f, 4.0f, 300)});
    const std::vector<float> exponents = Concat({Sweep(-200.0f, 200.0f, 600), Sweep(-1e-3f, 1e-3f, 100)});
    worst = 0;
    float worstX = 0.0f, worstY = 0.0f;
    auto check = [&](float x, float y) {
        const std::int64_t d = UlpDistance(Mathf::Pow(x, y), static_cast<float>(std::pow(double{x}, double{y})));
        if (d > worst) {
            worst = d;
            worstX = x;
            worstY = y;
        }
    };
    for (float x : bases) {
        for (float y : exponents) check(x, y);
    }
    for (float x : Sweep(-1000.0f, -1e-3f, 500)) {
        for (int n = -40; n <= 40; ++n) check(x, static_cast<float>(n));
    }
    EXPECT_LE(worst, kMaxUlp) << "Pow(" << worstX << ", " << worstY << ")";
}

// NaN for NaN; zeros (with their sign) and infinities bit for bit; other values within 2 ulp.
static void ExpectSame(const std::string& call, float ours, float library) {
    if (std::isnan(library) || library == 0.0f || std::isinf(library)) {
        if (std::isnan(library)) EXPECT_TRUE(std::isnan(ours)) << call << " gave " << ours;
        else EXPECT_EQ(std::bit_cast<std::uint32_t>(ours), std::bit_cast<std::uint32_t>(library))
            << call << " gave " << ours << ", library " << library;
    } else {
        EXPECT_LE(UlpDistance(ours, library), kMaxUlp) << call << " gave " << ours << ", library " << library;
    }
}

// Special values as the C library gives them in float.
TEST(MathfFunctions, SpecialValuesMatchTheLibraryExactly) {
    struct Case {
        std::string call;
        float ours;
        float library;
    };
    const Case table[] = {
        {"Sin(0)", Mathf::Sin(0.0f), std::sin(0.0f)},
        {"Sin(-0)", Mathf::Sin(-0.0f), std::sin(-0.0f)},
        {"Sin(inf)", Mathf::Sin(kInf), std::sin(kInf)},
        {"Sin(-inf)", Mathf::Sin(-kInf), std::sin(-kInf)},
        {"Sin(NaN)", Mathf::Sin(kNaN), std::sin(kNaN)},
        {"Sin(denorm)", Mathf::Sin(-kDenormMin), std::sin(-kDenormMin)},
        {"Cos(-0)", Mathf::Cos(-0.0f), std::cos(-0.0f)},
        {"Cos(inf)", Mathf::Cos(kInf), std::cos(kInf)},
        {"Cos(NaN)", Mathf::Cos(kNaN), std::cos(kNaN)},
        {"Tan(-0)", Mathf::Tan(-0.0f), std::tan(-0.0f)},
        {"Tan(inf)", Mathf::Tan(-kInf), std::tan(-kInf)},
        {"Atan(-0)", Mathf::Atan(-0.0f), std::atan(-0.0f)},
        {"Atan(inf)", Mathf::Atan(kInf), std::atan(kInf)},
        {"Atan(-inf)", Mathf::Atan(-kInf), std::atan(-kInf)},
        {"Atan(NaN)", Mathf::Atan(kNaN), std::atan(kNaN)},
        {"Asin(-0)", Mathf::Asin(-0.0f), std::asin(-0.0f)},
        {"Asin(1)", Mathf::Asin(1.0f), std::asin(1.0f)},
        {"Asin(-1)", Mathf::Asin(-1.0f), std::asin(-1.0f)},
        {"Asin(1.5)", Mathf::Asin(1.5f), std::asin(1.5f)},
        {"Asin(NaN)", Mathf::Asin(kNaN), std::asin(kNaN)},
        // Where the reduced argument of atan is exactly 0 or 1.
        {"Asin(0.5)", Mathf::Asin(0.5f), std::asin(0.5f)},
        {"Asin(-0.5)", Mathf::Asin(-0.5f), std::asin(-0.5f)},
        {"Acos(0.5)", Mathf::Acos(0.5f), std::acos(0.5f)},
        {"Atan(1/sqrt 3)", Mathf::Atan(0.57735026f), std::atan(0.57735026f)},
        {"Atan(1)", Mathf::Atan(1.0f), std::atan(1.0f)},
        {"Acos(1)", Mathf::Acos(1.0f), std::acos(1.0f)},
        {"Acos(-1)", Mathf::Acos(-1.0f), std::acos(-1.0f)},
        {"Acos(0)", Mathf::Acos(0.0f), std::acos(0.0f)},
        {"Acos(-1.5)", Mathf::Acos(-1.5f), std::acos(-1.5f)},
        {"Exp(0)", Mathf::Exp(0.0f), std::exp(0.0f)},
        {"Exp(-0)", Mathf::Exp(-0.0f), std::exp(-0.0f)},
        {"Exp(inf)", Mathf::Exp(kInf), std::exp(kInf)},
        {"Exp(-inf)", Mathf::Exp(-kInf), std::exp(-kInf)},
        {"Exp(NaN)", Mathf::Exp(kNaN), std::exp(kNaN)},
        {"Exp(89)", Mathf::Exp(89.0f), std::exp(89.0f)},
        {"Exp(-104)", Mathf::Exp(-104.0f), std::exp(-104.0f)},
        {"Log(1)", Mathf::Log(1.0f), std::log(1.0f)},
        {"Log(0)", Mathf::Log(0.0f), std::log(0.0f)},
        {"Log(-0)", Mathf::Log(-0.0f), std::log(-0.0f)},
        {"Log(-1)", Mathf::Log(-1.0f), std::log(-1.0f)},
        {"Log(inf)", Mathf::Log(kInf), std::log(kInf)},
        {"Log(NaN)", Mathf::Log(kNaN), std::log(kNaN)},
        {"Log(denorm)", Mathf::Log(kDenormMin), std::log(kDenormMin)},
    };
    for (const Case& c : table) ExpectSame(c.call, c.ours, c.library);

    // Atan2 and Pow over every pairing of the special values with a few ordinary ones.
    const float specials[] = {0.0f, -0.0f, 1.0f, -1.0f, 0.5f, -0.5f, 2.0f, -2.0f, 3.0f, -3.0f, 1.7320508f,
                              2.5f, -2.5f, 1e30f, -1e30f, 0x1p24f, -0x1p24f, kInf, -kInf, kNaN};
    for (float a : specials) {
        for (float b : specials) {
            const std::string args = "(" + std::to_string(a) + ", " + std::to_string(b) + ")";
            ExpectSame("Atan2" + args, Mathf::Atan2(a, b), std::atan2(a, b));
            ExpectSame("Pow" + args, Mathf::Pow(a, b), std::pow(a, b));
        }
    }
}
