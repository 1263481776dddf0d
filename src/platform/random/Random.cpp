/*
 * Produces repeatable pseudo-random numbers with xoshiro128**, whose four 32-bit words are filled
 * from one seed by SplitMix64. Floats and integer ranges are all derived from NextUInt32, so each
 * draw moves the same sequence on. Random keeps two separate generators, and drawing from one
 * leaves the other's sequence alone.
 */
#include "platform/random/Random.h"

namespace vorn::platform {
namespace {

// k must stay within 1 to 31, as a shift by 32 is undefined.
constexpr std::uint32_t Rotl(std::uint32_t v, int k) { return (v << k) | (v >> (32 - k)); }

std::uint64_t SplitMix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// 2^24 − 1: every 24-bit draw converts to a float exactly, and the largest one divides to exactly 1.
constexpr float kFloatSteps = 16777215.0f;

}  // namespace

void RandomGenerator::InitState(int seed) {
    // Going through 32 unsigned bits avoids sign extension: seed -1 becomes 4294967295.
    std::uint64_t x = static_cast<std::uint32_t>(seed);
    std::uint64_t a = SplitMix64(x);
    std::uint64_t b = SplitMix64(x);
    state_ = {static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(a >> 32), static_cast<std::uint32_t>(b),
              static_cast<std::uint32_t>(b >> 32)};
}

void RandomGenerator::SetState(const State& state) {
    // An all-zero state would map to itself and yield 0 forever, so seed 0 stands in for it.
    if (state == State{}) {
        InitState(0);
        return;
    }
    state_ = state;
}

std::uint32_t RandomGenerator::NextUInt32() {
    State& s = state_;
    // The result comes from s1 before the state is mixed; the xors below build on each other, so
    // their order matters.
    std::uint32_t result = Rotl(s.s1 * 5u, 7) * 9u;
    std::uint32_t t = s.s1 << 9;
    s.s2 ^= s.s0;
    s.s3 ^= s.s1;
    s.s1 ^= s.s2;
    s.s0 ^= s.s3;
    s.s2 ^= t;
    s.s3 = Rotl(s.s3, 11);
    return result;
}

float RandomGenerator::value() {
    return static_cast<float>(NextUInt32() >> 8) / kFloatSteps;
}

int RandomGenerator::Range(int minInclusive, int maxExclusive) {
    // An empty or reversed range returns the minimum without using up a draw.
    if (maxExclusive <= minInclusive) return minInclusive;
    // The subtraction is done in 64 bits because the full int range would overflow a signed int.
    auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Multiply-and-shift with rejection of the few low products that would favour some results.
    std::uint64_t m = static_cast<std::uint64_t>(NextUInt32()) * span;
    auto low = static_cast<std::uint32_t>(m);
    if (low < span) {
        // This is 2^32 mod span, 4 for a span of 6. It is always below span, so the division is
        // skipped when low is already large enough.
        std::uint32_t threshold = (0u - span) % span;
        while (low < threshold) {
            m = static_cast<std::uint64_t>(NextUInt32()) * span;
            low = static_cast<std::uint32_t>(m);
        }
    }
    // The high half is the result's offset: draw 3000000000 with span 6 gives 4, so a range from
    // 10 to 16 returns 14.
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) + static_cast<std::int64_t>(m >> 32));
}

float RandomGenerator::Range(float minInclusive, float maxInclusive) {
    float t = value();
    // Weighted sum rather than min + (max − min) × t: t = 0 and t = 1 give the bounds exactly.
    float r = minInclusive * (1.0f - t) + maxInclusive * t;
    // The bounds may come in either order, and the clamp catches rounding just outside them.
    float lo = minInclusive < maxInclusive ? minInclusive : maxInclusive;
    float hi = minInclusive < maxInclusive ? maxInclusive : minInclusive;
    return r < lo ? lo : (r > hi ? hi : r);
}

RandomGenerator& Random::Engine() {
    static RandomGenerator generator(kEngineDefaultSeed);
    return generator;
}

RandomGenerator& Random::Presentation() {
    static RandomGenerator generator(kPresentationDefaultSeed);
    return generator;
}

void Random::Reset() {
    Engine().InitState(kEngineDefaultSeed);
    Presentation().InitState(kPresentationDefaultSeed);
}

}  // namespace vorn::platform
