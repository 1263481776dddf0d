/*
 * Pins the numeric behaviour of the platform math types with expected values worked out by hand,
 * so a change in rounding, axis convention or edge handling shows up as a failed assertion. Larger
 * tests put inputs and expected results in a local table and loop over it, often adding the row's
 * name or input as a trace. Exact comparisons are used where the result must be bit-stable or is
 * exactly representable, tolerances where trigonometry or roots round. Rotations are compared by
 * what they do to the axes, not by components, since a quaternion and its negation turn vectors
 * alike. The tests share no mutable state and can run in any order.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "platform/math/Color.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

using namespace vorn::platform;

namespace {

// Absolute, not relative: it fits components of about unit size and still leaves room at 30, where
// neighbouring floats lie about 2e-6 apart.
constexpr float kTol = 1e-5f;

// Compares each component separately with non-fatal checks, so one call can report x, y and z
// together. A NaN component fails, because no comparison with NaN holds.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tol = kTol) {
    EXPECT_NEAR(actual.x, expected.x, tol) << actual.ToString() << " vs " << expected.ToString();
    EXPECT_NEAR(actual.y, expected.y, tol) << actual.ToString() << " vs " << expected.ToString();
    EXPECT_NEAR(actual.z, expected.z, tol) << actual.ToString() << " vs " << expected.ToString();
}

// Same rotation (q and −q included): both turn every axis alike.
void ExpectSameRotation(const Quaternion& actual, const Quaternion& expected, float tol = 1e-4f) {
    // A rotation is linear, so its effect on three independent axes fixes its effect on every
    // vector. Length is not compared here; tests that need a unit quaternion check its dot product
    // with itself as well.
    for (const Vector3& axis : {Vector3::right, Vector3::up, Vector3::forward}) {
        ExpectNear(actual * axis, expected * axis, tol);
    }
}

// Angles compared on the circle.
void ExpectSameAngles(const Vector3& actual, const Vector3& expected, float tol = 1e-3f) {
    for (int i = 0; i < 3; ++i) {
        // The remainder lies in [0, 360), and the smaller of d and 360 - d is the shorter way
        // round. For 359.99 against 0, d is 359.99 and the distance is 0.01, not almost a full
        // turn.
        float d = std::fmod(std::fabs(actual[i] - expected[i]), 360.0f);
        EXPECT_LT(std::fmin(d, 360.0f - d), tol) << actual.ToString() << " vs " << expected.ToString();
    }
}

}  // namespace

TEST(Mathf, RoundingClampingAndSigns) {
    struct RoundCase {
        float in;
        int nearest, floor, ceil;
    };
    // Halves go to the even neighbour: 2.5 gives 2 but 3.5 gives 4, and -2.5 gives -2. Floor and
    // ceil follow the number line rather than truncating, so -0.2 floors to -1. Values beyond int,
    // such as 1e10, must saturate at INT_MAX or INT_MIN, since a plain cast of them is undefined
    // in C++.
    const RoundCase rounds[] = {
        {2.5f, 2, 2, 3},    {3.5f, 4, 3, 4},     {-2.5f, -2, -3, -2}, {-3.5f, -4, -4, -3}, {0.5f, 0, 0, 1},
        {1.5f, 2, 1, 2},    {59.4f, 59, 59, 60}, {2.6f, 3, 2, 3},     {-0.5f, 0, -1, 0},   {-0.2f, 0, -1, 0},
        {7.0f, 7, 7, 7},    {1e10f, INT_MAX, INT_MAX, INT_MAX},       {-1e10f, INT_MIN, INT_MIN, INT_MIN},
    };
    for (const RoundCase& c : rounds) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(Mathf::RoundToInt(c.in), c.nearest);
        EXPECT_EQ(Mathf::FloorToInt(c.in), c.floor);
        EXPECT_EQ(Mathf::CeilToInt(c.in), c.ceil);
    }
    EXPECT_EQ(Mathf::Round(2.5f), 2.0f);
    EXPECT_EQ(Mathf::Round(-3.5f), -4.0f);
    // Converting NaN to int with a plain cast is undefined, so the result 0 has to come from
    // explicit handling.
    EXPECT_EQ(Mathf::RoundToInt(std::numeric_limits<float>::quiet_NaN()), 0);

    // Zero counts as positive, so Sign does not return 0 here. The -0.0f line rules out reading
    // the sign bit, which would give -1.
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.001f), -1.0f);
    EXPECT_EQ(Mathf::Sign(3.0f), 1.0f);
    EXPECT_EQ(Mathf::Abs(-2.0f), 2.0f);
    EXPECT_EQ(Mathf::Abs(-3), 3);

    EXPECT_EQ(Mathf::Clamp(5.0f, 0.0f, 2.0f), 2.0f);
    EXPECT_EQ(Mathf::Clamp(-5, 0, 2), 0);
    EXPECT_EQ(Mathf::Clamp01(1.5f), 1.0f);
    EXPECT_EQ(Mathf::Clamp01(-0.5f), 0.0f);
    EXPECT_EQ(Mathf::Clamp01(0.25f), 0.25f);
}

TEST(Mathf, InterpolationAndWrapping) {
    struct Case {
        const char* what;
        float actual, expected;
    };
    // Reversed ranges work because both differences change sign: (12 - 20) / (10 - 20) is 0.8. An
    // empty range must give 0 instead of the NaN of 0 / 0. Repeat stays in [0, length), so -1 with
    // length 3 becomes 2, where fmod would give -1. PingPong has a period of twice its length:
    // with length 2, 3 is one past the peak and gives 1, and 4.5 is 0.5 into the next period.
    const Case cases[] = {
        {"Lerp clamps below", Mathf::Lerp(10.0f, 20.0f, -1.0f), 10.0f},
        {"Lerp clamps above", Mathf::Lerp(10.0f, 20.0f, 2.0f), 20.0f},
        {"Lerp inside", Mathf::Lerp(10.0f, 20.0f, 0.25f), 12.5f},
        {"LerpUnclamped extrapolates", Mathf::LerpUnclamped(10.0f, 20.0f, 2.0f), 30.0f},
        {"InverseLerp", Mathf::InverseLerp(10.0f, 20.0f, 15.0f), 0.5f},
        {"InverseLerp clamps", Mathf::InverseLerp(10.0f, 20.0f, 25.0f), 1.0f},
        {"InverseLerp reversed", Mathf::InverseLerp(20.0f, 10.0f, 12.0f), 0.8f},
        {"InverseLerp of an empty range", Mathf::InverseLerp(3.0f, 3.0f, 3.0f), 0.0f},
        {"MoveTowards stops at target", Mathf::MoveTowards(1.0f, 1.5f, 2.0f), 1.5f},
        {"MoveTowards steps up", Mathf::MoveTowards(1.0f, 5.0f, 2.0f), 3.0f},
        {"MoveTowards steps down", Mathf::MoveTowards(1.0f, -5.0f, 2.0f), -1.0f},
        {"Repeat", Mathf::Repeat(7.5f, 3.0f), 1.5f},
        {"Repeat negative", Mathf::Repeat(-1.0f, 3.0f), 2.0f},
        {"PingPong rising", Mathf::PingPong(1.5f, 2.0f), 1.5f},
        {"PingPong falling", Mathf::PingPong(3.0f, 2.0f), 1.0f},
        {"PingPong next period", Mathf::PingPong(4.5f, 2.0f), 0.5f},
        {"Min", Mathf::Min(2.0f, -1.0f), -1.0f},
        {"Max", Mathf::Max(2.0f, -1.0f), 2.0f},
        {"Sqrt", Mathf::Sqrt(9.0f), 3.0f},
        {"Sin is in radians", Mathf::Sin(Mathf::PI / 2.0f), 1.0f},
        {"Cos is in radians", Mathf::Cos(90.0f * Mathf::Deg2Rad), 0.0f},
        {"Rad2Deg", Mathf::PI * Mathf::Rad2Deg, 180.0f},
    };
    // The tolerance absorbs the rounding of PI, which keeps the cosine of 90 degrees from being
    // exactly 0. Floats near 180 are about 1.5e-5 apart, so the Rad2Deg row passes only with
    // exactly 180.
    for (const Case& c : cases) EXPECT_NEAR(c.actual, c.expected, 1e-5f) << c.what;
}

TEST(Mathf, ApproximatelyIsRelativeWithATinyFloor) {
    // 1.0f + 1e-7f rounds to the next float above 1, so this is the smallest upward difference
    // possible there.
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.00001f));
    // The allowed gap grows with the operands: 0.5 passes at 1e6, though a gap of only 1e-5 fails
    // at 1.
    EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_FALSE(Mathf::Approximately(1e6f, 1e6f + 2.0f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
    // A purely relative test against 0 would have almost no room. The floor admits 1e-44, a
    // denormal, but is small enough that 1e-30 still counts as different from zero.
    EXPECT_TRUE(Mathf::Approximately(0.0f, 1e-44f));
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-30f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, -0.0f));
}

TEST(Vector3, ArithmeticAndConventions) {
    const Vector3 a{1.0f, 2.0f, 3.0f};
    // The inputs and results are small integers and halves, which float holds exactly, so the
    // exact Equals can be used without a tolerance.
    EXPECT_TRUE((a + Vector3::one).Equals({2.0f, 3.0f, 4.0f}));
    EXPECT_TRUE((a - Vector3::one).Equals({0.0f, 1.0f, 2.0f}));
    EXPECT_TRUE((a * 2.0f).Equals({2.0f, 4.0f, 6.0f}));
    EXPECT_TRUE((2.0f * a).Equals({2.0f, 4.0f, 6.0f}));
    EXPECT_TRUE((a / 2.0f).Equals({0.5f, 1.0f, 1.5f}));
    EXPECT_TRUE((-a).Equals({-1.0f, -2.0f, -3.0f}));
    EXPECT_TRUE(Vector3::Scale(a, {2.0f, 0.0f, -1.0f}).Equals({2.0f, 0.0f, -3.0f}));
    EXPECT_EQ(Vector3::Dot(a, {4.0f, -5.0f, 6.0f}), 12.0f);

    // Left-handed, y up: right × up is forward.
    EXPECT_TRUE(Vector3::Cross(Vector3::right, Vector3::up).Equals(Vector3::forward));
    // The next step of the cycle right, up, forward. Swapping the operands of a cross product
    // negates it, so these lines also fix the argument order.
    EXPECT_TRUE(Vector3::Cross(Vector3::up, Vector3::forward).Equals(Vector3::right));
    EXPECT_TRUE((Vector3::left + Vector3::right).Equals(Vector3::zero));
    EXPECT_TRUE((Vector3::down + Vector3::up + Vector3::back + Vector3::forward).Equals(Vector3::zero));

    EXPECT_EQ(Vector3(3.0f, 4.0f, 0.0f).magnitude(), 5.0f);
    EXPECT_EQ(Vector3(3.0f, 4.0f, 0.0f).sqrMagnitude(), 25.0f);
    EXPECT_EQ(Vector3::Distance({1.0f, 1.0f, 1.0f}, {1.0f, 4.0f, 5.0f}), 5.0f);
    ExpectNear(Vector3(0.0f, 3.0f, 4.0f).normalized(), {0.0f, 0.6f, 0.8f});
    // A length of 1e-6 is treated as too short to have a direction, and the result is zero instead
    // of a unit vector made from noise. Callers must therefore expect a zero vector from
    // normalized().
    EXPECT_TRUE(Vector3(1e-6f, 0.0f, 0.0f).normalized().Equals(Vector3::zero));
    // Normalize changes the vector in place, while normalized() hands back the result.
    Vector3 n{0.0f, 0.0f, -7.0f};
    n.Normalize();
    EXPECT_TRUE(n.Equals(Vector3::back));

    EXPECT_NEAR(Vector3::Angle(Vector3::right, Vector3::up), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector3::Angle(Vector3::right, {-2.0f, 0.0f, 0.0f}), 180.0f, 1e-4f);
    // A zero vector has no direction; the answer is 0 degrees rather than the NaN that dividing by
    // its length would bring.
    EXPECT_EQ(Vector3::Angle(Vector3::zero, Vector3::up), 0.0f);
    // The normal has length 5 on purpose: the dot product is 10, and 10 / 25 * 5 gives the y part
    // 2. Leaving out the division by the squared length would show at once. The two results add up
    // to the input vector.
    ExpectNear(Vector3::ProjectOnPlane({1.0f, 2.0f, 3.0f}, {0.0f, 5.0f, 0.0f}), {1.0f, 0.0f, 3.0f});
    ExpectNear(Vector3::Project({1.0f, 2.0f, 3.0f}, {0.0f, 5.0f, 0.0f}), {0.0f, 2.0f, 0.0f});
}

TEST(Vector3, EqualityIsApproximateAndEqualsIsExact) {
    const Vector3 a{1.0f, 2.0f, 3.0f};
    const Vector3 nudged{1.0f + 1e-6f, 2.0f, 3.0f};
    // The tolerance of == lies between the 1e-6 accepted here and the 2e-5 refused below. Such
    // equality is not transitive, so many small steps can add up to a visible difference.
    EXPECT_TRUE(a == nudged);
    EXPECT_FALSE(a.Equals(nudged));
    EXPECT_FALSE(a == Vector3(1.0f + 2e-5f, 2.0f, 3.0f));
    EXPECT_TRUE(a != Vector3(1.0f, 2.0f, 3.1f));

    // Hash and text form are part of the state checks exchanged between peers.
    EXPECT_EQ(Vector3(0.0f, -0.0f, 0.0f).GetHashCode(), Vector3::zero.GetHashCode());
    // The terms are the bit patterns of 1, 2 and 3, with y shifted left and z right by two. In 32
    // bits the y term drops to 0 and the z term is 0x10100000, which makes the hash 0x2f900000.
    EXPECT_EQ(a.GetHashCode(), 0x3f800000 ^ (0x40000000 << 2) ^ (0x40400000 >> 2));
    // These two vectors are equal under == yet hash differently, so a hash lookup must pair
    // GetHashCode with the exact Equals.
    EXPECT_NE(a.GetHashCode(), nudged.GetHashCode());
    EXPECT_EQ(Vector3(1.0f, -2.5f, 0.126f).ToString(), "(1.00, -2.50, 0.13)");
    EXPECT_EQ(Vector2(0.5f, 3.0f).ToString(), "(0.50, 3.00)");
}

TEST(Vector3, LerpMoveTowardsAndSlerp) {
    const Vector3 from{0.0f, 0.0f, 0.0f};
    const Vector3 to{10.0f, -10.0f, 20.0f};
    struct Case {
        const char* what;
        Vector3 actual, expected;
    };
    // Slerp blends direction and length separately: from length 2 along right to length 4 along
    // up, halfway is 45 degrees at length 3, about (2.12, 2.12, 0), where Lerp would give (1, 2,
    // 0). A negative MoveTowards step leads away from the target. ClampMagnitude scales the length
    // 10 down to 5 and keeps the direction.
    const Case cases[] = {
        {"Lerp clamps above", Vector3::Lerp(from, to, 1.5f), to},
        {"Lerp clamps below", Vector3::Lerp(from, to, -0.5f), from},
        {"Lerp inside", Vector3::Lerp(from, to, 0.5f), {5.0f, -5.0f, 10.0f}},
        {"LerpUnclamped", Vector3::LerpUnclamped(from, to, 1.5f), {15.0f, -15.0f, 30.0f}},
        {"MoveTowards steps", Vector3::MoveTowards(Vector3::zero, {0.0f, 0.0f, 10.0f}, 3.0f), {0.0f, 0.0f, 3.0f}},
        {"MoveTowards does not overshoot", Vector3::MoveTowards({1.0f, 1.0f, 1.0f}, {1.0f, 2.0f, 1.0f}, 5.0f),
         {1.0f, 2.0f, 1.0f}},
        {"MoveTowards negative backs off", Vector3::MoveTowards(Vector3::zero, Vector3::right, -1.0f),
         Vector3::left},
        {"ClampMagnitude", Vector3::ClampMagnitude({0.0f, 6.0f, 8.0f}, 5.0f), {0.0f, 3.0f, 4.0f}},
        {"Slerp turns and blends length", Vector3::Slerp(Vector3::right * 2.0f, Vector3::up * 4.0f, 0.5f),
         Vector3{1.0f, 1.0f, 0.0f}.normalized() * 3.0f},
        {"Slerp clamps", Vector3::Slerp(Vector3::right, Vector3::up, 3.0f), Vector3::up},
    };
    for (const Case& c : cases) {
        // The checks sit inside ExpectNear, so a failure is reported at the helper's lines; the
        // trace says which row caused it.
        SCOPED_TRACE(c.what);
        ExpectNear(c.actual, c.expected);
    }
    // Opposite directions share no single turning plane. Any unit vector perpendicular to right is
    // a valid midpoint, so only length and perpendicularity are checked.
    Vector3 halfTurn = Vector3::Slerp(Vector3::right, Vector3::left, 0.5f);
    EXPECT_NEAR(halfTurn.magnitude(), 1.0f, kTol);
    EXPECT_NEAR(Vector3::Dot(halfTurn, Vector3::right), 0.0f, kTol);
    // Reaching the target is exact, so a caller can compare with it.
    EXPECT_TRUE(Vector3::MoveTowards({0.1f, 0.2f, 0.3f}, to, 100.0f).Equals(to));
}

TEST(Vector3, OrthoNormalize) {
    Vector3 normal{0.0f, 0.0f, 5.0f};
    Vector3 tangent{1.0f, 0.0f, 1.0f};
    // Both arguments are changed in place. The normal keeps its direction and becomes (0, 0, 1);
    // the tangent then loses its part along it, (1, 0, 1) - (0, 0, 1), leaving (1, 0, 0).
    Vector3::OrthoNormalize(normal, tangent);
    ExpectNear(normal, Vector3::forward);
    ExpectNear(tangent, Vector3::right);

    // Removing the part along the normal leaves nothing here, so some other perpendicular has to
    // be chosen. Which one is left open.
    Vector3 parallel{0.0f, 0.0f, 2.0f};
    Vector3::OrthoNormalize(normal, parallel);
    EXPECT_NEAR(parallel.magnitude(), 1.0f, kTol);
    EXPECT_NEAR(Vector3::Dot(parallel, normal), 0.0f, kTol);
}

TEST(Vector2, ConvertsToAndFromVector3) {
    // Copy initialisation compiles only while the conversion is implicit, in both directions.
    // Going down drops z, coming back sets it to 0, so a round trip loses depth.
    Vector2 flat = Vector3{1.0f, 2.0f, 3.0f};
    EXPECT_TRUE(flat.Equals({1.0f, 2.0f}));
    Vector3 lifted = Vector2{4.0f, 5.0f};
    EXPECT_TRUE(lifted.Equals({4.0f, 5.0f, 0.0f}));
    EXPECT_TRUE(Vector2::Lerp(Vector2::zero, Vector2::one, 2.0f).Equals(Vector2::one));
    EXPECT_TRUE(Vector2::MoveTowards(Vector2::zero, {3.0f, 4.0f}, 10.0f).Equals({3.0f, 4.0f}));
    EXPECT_EQ(Vector2::Distance(Vector2::zero, {3.0f, 4.0f}), 5.0f);
    EXPECT_TRUE(Vector2(0.0f, 2.0f).normalized().Equals(Vector2::up));
}

TEST(Quaternion, RotatesVectorsByTheEngineConvention) {
    struct Case {
        const char* what;
        Quaternion q;
        Vector3 v, expected;
    };
    // In the composition row, pitch first takes forward to down, and the yaw about y then leaves
    // down alone; the other order would end at right. The Inverse row feeds in an already rotated
    // vector and expects the original back. Opposite vectors can be joined about many axes, so
    // that row checks only where right lands. An axis of zero length must leave vectors unturned.
    const Case cases[] = {
        {"identity", Quaternion::identity, {1.0f, 2.0f, 3.0f}, {1.0f, 2.0f, 3.0f}},
        {"default is identity", Quaternion{}, {1.0f, 2.0f, 3.0f}, {1.0f, 2.0f, 3.0f}},
        {"yaw 90 takes right to back", Quaternion::Euler(0.0f, 90.0f, 0.0f), Vector3::right, Vector3::back},
        {"yaw 90 takes forward to right", Quaternion::Euler(0.0f, 90.0f, 0.0f), Vector3::forward, Vector3::right},
        {"pitch 90 takes forward to down", Quaternion::Euler(90.0f, 0.0f, 0.0f), Vector3::forward, Vector3::down},
        {"roll 90 takes right to up", Quaternion::Euler(0.0f, 0.0f, 90.0f), Vector3::right, Vector3::up},
        // Order z, then x, then y: the other orders give right, and left.
        {"x before y", Quaternion::Euler(90.0f, 90.0f, 0.0f), Vector3::forward, Vector3::down},
        {"z before y", Quaternion::Euler(0.0f, 90.0f, 90.0f), Vector3::up, Vector3::forward},
        {"AngleAxis", Quaternion::AngleAxis(180.0f, Vector3::up), Vector3::right, Vector3::left},
        {"AngleAxis normalises its axis", Quaternion::AngleAxis(90.0f, {0.0f, 0.0f, 3.0f}), Vector3::right,
         Vector3::up},
        {"AngleAxis of no axis", Quaternion::AngleAxis(90.0f, Vector3::zero), Vector3::right, Vector3::right},
        {"composition applies the right factor first",
         Quaternion::Euler(0.0f, 90.0f, 0.0f) * Quaternion::Euler(90.0f, 0.0f, 0.0f), Vector3::forward,
         Vector3::down},
        {"Inverse undoes", Quaternion::Inverse(Quaternion::Euler(10.0f, 20.0f, 30.0f)),
         Quaternion::Euler(10.0f, 20.0f, 30.0f) * Vector3{1.0f, 2.0f, 3.0f}, {1.0f, 2.0f, 3.0f}},
        {"FromToRotation", Quaternion::FromToRotation(Vector3::right, {0.0f, 2.0f, 0.0f}), Vector3::right,
         Vector3::up},
        {"FromToRotation of opposites", Quaternion::FromToRotation(Vector3::right, Vector3::left), Vector3::right,
         Vector3::left},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectNear(c.q * c.v, c.expected);
    }
}

TEST(Quaternion, EulerAnglesRoundTrip) {
    struct Case {
        Vector3 in, expected;
    };
    // Results are brought into [0, 360), so -30 reads back as 330 and 370 as 10. For x = 120,
    // forward goes to (0, -0.87, -0.5); x = 60 gives (0, -0.87, 0.5), and the half turn about y
    // brings z to -0.5. The half turn in z sets up right as well.
    const Case cases[] = {
        {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
        {{30.0f, 45.0f, 60.0f}, {30.0f, 45.0f, 60.0f}},
        {{-30.0f, 200.0f, -10.0f}, {330.0f, 200.0f, 350.0f}},
        {{10.0f, 370.0f, 0.0f}, {10.0f, 10.0f, 0.0f}},
        {{0.0f, 180.0f, 0.0f}, {0.0f, 180.0f, 0.0f}},
        {{0.0f, 0.0f, 270.0f}, {0.0f, 0.0f, 270.0f}},
        {{89.0f, 10.0f, 5.0f}, {89.0f, 10.0f, 5.0f}},
        // Beyond straight down the same rotation is written with x folded back.
        {{120.0f, 0.0f, 0.0f}, {60.0f, 180.0f, 180.0f}},
        // Straight down: y and z turn about one axis, and z is given up.
        {{90.0f, 30.0f, 0.0f}, {90.0f, 30.0f, 0.0f}},
        {{-90.0f, 40.0f, 0.0f}, {270.0f, 40.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in.ToString());
        Quaternion q = Quaternion::Euler(c.in);
        Vector3 angles = q.eulerAngles();
        // The tolerance is wide because sine is nearly flat at the poles: sin 89.95° differs from
        // 1 by only about 4e-7, so slight rounding moves x by hundredths of a degree.
        ExpectSameAngles(angles, c.expected, 0.05f);
        // ExpectSameAngles accepts -30 for 330, so the range needs its own check. The upper bound
        // is strict: adding 360 to a tiny negative angle such as -1e-6 rounds to exactly 360 in
        // float.
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(angles[i], 0.0f);
            EXPECT_LT(angles[i], 360.0f);
        }
        // Tighter than the angle check: 0.05 degrees would move an axis by up to about 9e-4, while
        // this allows 1e-4 per component.
        ExpectSameRotation(Quaternion::Euler(angles), q);
    }
    // Just short of the pole the angles still give back the rotation.
    for (float x : {89.9f, 89.99f, 89.999f, -89.99f}) {
        SCOPED_TRACE(x);
        Quaternion q = Quaternion::Euler(x, 10.0f, 25.0f);
        // Only the rotation is compared, not the angles, because close to the pole y and z can
        // trade against each other with hardly any effect.
        ExpectSameRotation(Quaternion::Euler(q.eulerAngles()), q, 1e-3f);
    }
    // The fighters' mirror turns their effects by 180 degrees about y.
    Vector3 e = Quaternion::Euler(0.0f, 0.0f, 15.0f).eulerAngles();
    // y is applied last, so adding 180 to it equals a further half turn about the world's y axis.
    ExpectSameRotation(Quaternion::Euler(e.x, e.y + 180.0f, e.z), Quaternion::Euler(0.0f, 180.0f, 15.0f));
}

TEST(Quaternion, LookRotation) {
    EXPECT_TRUE(Quaternion::LookRotation(Vector3::forward) == Quaternion::identity);
    ExpectSameRotation(Quaternion::LookRotation(Vector3::right), Quaternion::Euler(0.0f, 90.0f, 0.0f));
    // A zero direction falls back to no rotation.
    ExpectSameRotation(Quaternion::LookRotation(Vector3::zero), Quaternion::identity);

    // Straight up is parallel to Vector3::up and the third entry nearly so, which leaves little or
    // nothing of a cross product to build the side axis from. The lengths vary to show that the
    // direction need not be normalised.
    const Vector3 directions[] = {{1.0f, 2.0f, 3.0f}, {-4.0f, 0.5f, -1.0f}, {0.0f, -1.0f, 0.001f},
                                  Vector3::back, Vector3::up};
    for (const Vector3& d : directions) {
        SCOPED_TRACE(d.ToString());
        Quaternion q = Quaternion::LookRotation(d);
        ExpectNear(q * Vector3::forward, d.normalized(), 1e-4f);
        EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
        // The turned up stays on the upper side unless it has to lie flat.
        EXPECT_GE(Vector3::Dot(q * Vector3::up, Vector3::up), -1e-4f);
    }
    // A tilted up vector rolls the view.
    Quaternion rolled = Quaternion::LookRotation(Vector3::forward, {1.0f, 1.0f, 0.0f});
    // The given up vector is already perpendicular to forward, so it must be met exactly apart
    // from its length.
    ExpectNear(rolled * Vector3::up, Vector3{1.0f, 1.0f, 0.0f}.normalized());
}

TEST(Quaternion, EqualityAngleAndInterpolation) {
    const Quaternion yaw90 = Quaternion::Euler(0.0f, 90.0f, 0.0f);
    const Quaternion yaw45 = Quaternion::Euler(0.0f, 45.0f, 0.0f);
    // The same rotation as yaw90 with the opposite sign, used below to check that sign does not
    // affect angles or the path taken.
    const Quaternion negated{-yaw90.x, -yaw90.y, -yaw90.z, -yaw90.w};

    // The dot product of these two is cos 0.005°, within 4e-9 of 1, while their components differ
    // by about 6e-5. So == accepts the pair, and the exact Equals below refuses it.
    EXPECT_TRUE(Quaternion::Euler(0.0f, 90.0f, 0.0f) == Quaternion::Euler(0.0f, 90.01f, 0.0f));
    EXPECT_FALSE(yaw90 == Quaternion::Euler(0.0f, 91.0f, 0.0f));
    EXPECT_FALSE(yaw90.Equals(Quaternion::Euler(0.0f, 90.01f, 0.0f)));
    EXPECT_TRUE((yaw90 * Quaternion::Inverse(yaw90)) == Quaternion::identity);

    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, yaw90), 90.0f, 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(yaw45, yaw90), 45.0f, 1e-3f);
    // Exactly 0 is demanded because the arc cosine magnifies rounding near 1: a dot product one
    // float below 1 would already read as about 0.04 degrees.
    EXPECT_EQ(Quaternion::Angle(yaw90, negated), 0.0f);
    EXPECT_EQ(Quaternion::Angle(yaw90, yaw90), 0.0f);

    struct Case {
        const char* what;
        Quaternion actual, expected;
    };
    // Without a sign flip, halfway from identity to the negated yaw would be a yaw of -135 degrees
    // instead of 45. The near-rotation row covers a tiny arc, where dividing by its sine loses
    // precision. Lerp meets yaw45 because the midpoint of a chord lies in the same direction as
    // the midpoint of the arc.
    const Case cases[] = {
        {"Slerp halfway", Quaternion::Slerp(Quaternion::identity, yaw90, 0.5f), yaw45},
        {"Slerp clamps above", Quaternion::Slerp(Quaternion::identity, yaw90, 2.0f), yaw90},
        {"Slerp clamps below", Quaternion::Slerp(Quaternion::identity, yaw90, -1.0f), Quaternion::identity},
        {"Slerp takes the shorter arc", Quaternion::Slerp(Quaternion::identity, negated, 0.5f), yaw45},
        {"SlerpUnclamped extrapolates", Quaternion::SlerpUnclamped(Quaternion::identity, yaw45, 2.0f), yaw90},
        {"Slerp of a near rotation", Quaternion::Slerp(yaw90, Quaternion::Euler(0.0f, 90.5f, 0.0f), 0.5f),
         Quaternion::Euler(0.0f, 90.25f, 0.0f)},
        {"Lerp halfway", Quaternion::Lerp(Quaternion::identity, yaw90, 0.5f), yaw45},
        {"Lerp clamps", Quaternion::Lerp(Quaternion::identity, yaw90, 5.0f), yaw90},
        {"Lerp takes the shorter arc", Quaternion::Lerp(Quaternion::identity, negated, 0.5f), yaw45},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectSameRotation(c.actual, c.expected);
        // Matching axes do not prove unit length. The plain average of identity and yaw90 has
        // length cos 22.5°, about 0.92, so Lerp has to renormalise.
        EXPECT_NEAR(Quaternion::Dot(c.actual, c.actual), 1.0f, 1e-5f);
    }
    // An unset (all-zero) target neither yields NaN nor moves the rotation.
    ExpectSameRotation(Quaternion::Slerp(yaw90, Quaternion{0.0f, 0.0f, 0.0f, 0.0f}, 0.5f), yaw90);
}

TEST(Rect, EdgesContainsAndOverlaps) {
    const Rect r{1.0f, 2.0f, 4.0f, 3.0f};
    EXPECT_EQ(r.xMin(), 1.0f);
    EXPECT_EQ(r.yMin(), 2.0f);
    EXPECT_EQ(r.xMax(), 5.0f);
    EXPECT_EQ(r.yMax(), 5.0f);
    EXPECT_TRUE(r.center().Equals({3.0f, 3.5f}));
    EXPECT_TRUE(r.size().Equals({4.0f, 3.0f}));
    // MinMaxRect takes two corners, not a corner and a size: 5 and 5 here stand for 1 + 4 and 2 +
    // 3.
    EXPECT_TRUE(Rect::MinMaxRect(1.0f, 2.0f, 5.0f, 5.0f) == r);

    struct Case {
        Vector2 p;
        bool inside;
    };
    // The minimum edges belong to the rectangle and the maximum edges do not, so rectangles laid
    // side by side do not both claim a point on their common edge.
    const Case points[] = {
        {{1.0f, 2.0f}, true},    {{3.0f, 3.0f}, true},  {{4.999f, 4.999f}, true}, {{5.0f, 3.0f}, false},
        {{3.0f, 5.0f}, false},   {{0.999f, 3.0f}, false}, {{3.0f, 1.999f}, false}, {{5.0f, 5.0f}, false},
    };
    for (const Case& c : points) {
        SCOPED_TRACE(c.p.ToString());
        EXPECT_EQ(r.Contains(c.p), c.inside);
        // The Vector3 form ignores z, so a depth of 9 changes nothing.
        EXPECT_EQ(r.Contains(Vector3{c.p.x, c.p.y, 9.0f}), c.inside);
    }

    // Covers the same area as r, but runs from x = 5 down to 1. Unless inverse sizes are allowed
    // by the flag, a point would need x >= 5 and x < 1 at once, so none is inside.
    const Rect inverted{5.0f, 2.0f, -4.0f, 3.0f};
    EXPECT_FALSE(inverted.Contains(Vector2{3.0f, 3.0f}));
    EXPECT_TRUE(inverted.Contains(Vector2{3.0f, 3.0f}, true));

    struct OverlapCase {
        Rect other;
        bool overlaps;
    };
    // Sharing only an edge is no overlap: one rectangle starts at x = 5, where r ends, and another
    // ends at -5 + 6 = 1, where r starts. Containment either way does count.
    const OverlapCase others[] = {
        {{4.0f, 4.0f, 2.0f, 2.0f}, true},   {{5.0f, 2.0f, 1.0f, 1.0f}, false}, {{1.0f, 5.0f, 4.0f, 1.0f}, false},
        {{2.0f, 3.0f, 1.0f, 1.0f}, true},   {{-5.0f, 2.0f, 6.0f, 1.0f}, false}, {{0.0f, 0.0f, 10.0f, 10.0f}, true},
    };
    for (const OverlapCase& c : others) {
        SCOPED_TRACE(::testing::Message() << c.other.x << "," << c.other.y);
        EXPECT_EQ(r.Overlaps(c.other), c.overlaps);
        // The answer must not depend on which rectangle is asked.
        EXPECT_EQ(c.other.Overlaps(r), c.overlaps);
    }
    // This one runs from x = 6 back to 4 and so covers part of r between 4 and 5, which counts
    // only when the flag allows negative sizes.
    EXPECT_FALSE(r.Overlaps(Rect{6.0f, 3.0f, -2.0f, 1.0f}));
    EXPECT_TRUE(r.Overlaps(Rect{6.0f, 3.0f, -2.0f, 1.0f}, true));
}

TEST(Color, AlphaDefaultsNamedColoursAndLerp) {
    EXPECT_EQ(Color(0.2f, 0.4f, 0.6f).a, 1.0f);
    EXPECT_EQ(Color(0.2f, 0.4f, 0.6f, 0.5f).a, 0.5f);
    // A default colour is opaque black, not transparent; Color::clear is the one with alpha 0.
    EXPECT_TRUE(Color{}.Equals(Color::black));
    EXPECT_EQ(Color::clear.a, 0.0f);
    EXPECT_TRUE(Color::white.Equals({1.0f, 1.0f, 1.0f, 1.0f}));
    EXPECT_TRUE(Color::gray.Equals(Color::grey));

    EXPECT_TRUE(Color::Lerp(Color::black, Color::white, 0.5f) == Color(0.5f, 0.5f, 0.5f));
    EXPECT_TRUE(Color::Lerp(Color::black, Color::white, 3.0f) == Color::white);
    EXPECT_TRUE(Color::Lerp(Color::red, Color::clear, -1.0f) == Color::red);
    // Alpha is blended like the other channels, and clear has zero in red too, so fading to it
    // darkens the colour as well: red and alpha both reach 0.5.
    EXPECT_TRUE(Color::Lerp(Color::red, Color::clear, 0.5f) == Color(0.5f, 0.0f, 0.0f, 0.5f));
    // Multiplication works channel by channel and includes alpha, so a factor with alpha 0 makes
    // the result fully transparent.
    EXPECT_TRUE((Color::white * Color(0.5f, 0.25f, 1.0f, 0.0f)).Equals({0.5f, 0.25f, 1.0f, 0.0f}));
    EXPECT_FALSE(Color::red == Color::magenta);
}
