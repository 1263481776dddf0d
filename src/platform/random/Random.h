#pragma once
// Seedable random numbers that come out the same on every machine and compiler: xoshiro128** seeded through
// SplitMix64, with integer-only range reduction and a float conversion by one IEEE division.
// Main thread only.
#include <cstdint>

namespace vorn::platform {

class RandomGenerator {
public:
    // The whole generator: saving it and setting it back replays the same numbers.
    struct State {
        std::uint32_t s0 = 0;
        std::uint32_t s1 = 0;
        std::uint32_t s2 = 0;
        std::uint32_t s3 = 0;
        bool operator==(const State&) const = default;
    };

    explicit RandomGenerator(int seed = 0) { InitState(seed); }

    void InitState(int seed);
    State state() const { return state_; }
    // An all-zero state would repeat zero for ever; it is replaced by the state of seed 0.
    void SetState(const State& state);

    // Next raw 32 bits.
    std::uint32_t NextUInt32();
    // Uniform in [0, 1], both ends included.
    float value();
    // Uniform in [minInclusive, maxExclusive); minInclusive when maxExclusive <= minInclusive.
    int Range(int minInclusive, int maxExclusive);
    // Uniform between the two, both included; the bounds may come in either order.
    float Range(float minInclusive, float maxInclusive);

private:
    State state_;
};

class Random {
public:
    // What both peers of a network game run alike draws from here (the fight, the AI, the story's choices):
    // the network start seeds it with the agreed seed.
    static RandomGenerator& Engine();
    // What one device runs alone (ads, cross-promotion, menu effects), so that it never shifts Engine's sequence.
    static RandomGenerator& Presentation();
    // Both generators back to their start-up seeds.
    static void Reset();

    static constexpr int kEngineDefaultSeed = 0;
    static constexpr int kPresentationDefaultSeed = 1;
};

}  // namespace vorn::platform

namespace vorn {
using platform::Random;
using platform::RandomGenerator;
}  // namespace vorn
