/*
 * Pins down the random generator: exact sequences for known seeds, saving and restoring of state,
 * the bounds of each kind of range, and the independence of the two shared generators. Most tests
 * use a local generator, while the last two work on the static ones behind Random and call Reset
 * first or midway, since draws made elsewhere would otherwise show. Edge values are reached by
 * setting a state whose next raw draw is known, instead of waiting for a rare draw.
 */
#include "platform/random/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <map>
#include <vector>

using vorn::platform::Random;
using vorn::platform::RandomGenerator;

namespace {

// Takes the generator by reference, so it moves on by n draws; a second call continues the
// sequence.
std::vector<std::uint32_t> Draw(RandomGenerator& g, int n) {
    std::vector<std::uint32_t> out;
    for (int i = 0; i < n; ++i) out.push_back(g.NextUInt32());
    return out;
}

// A state whose next raw draw is the given value: the output only depends on the second word.
RandomGenerator::State StateDrawing(std::uint32_t secondWord) { return {1u, secondWord, 1u, 1u}; }
constexpr std::uint32_t kDrawsAllOnes = 0x831c71c7u;  // next raw draw 0xFFFFFFFF
constexpr std::uint32_t kDrawsZero = 0u;              // next raw draw 0

}  // namespace

// Peers on different machines must draw the same numbers: any change to the algorithm, the seeding or the float
// conversion shows up here.
TEST(RandomGenerator, KnownSeedsGiveTheirPinnedSequences) {
    struct Case {
        int seed;
        RandomGenerator::State state;
        std::vector<std::uint32_t> draws;
    };
    const Case cases[] = {
        {0, {0x7b1dcdafu, 0xe220a839u, 0xa1b965f4u, 0x6e789e6au},
         {3737715805u, 2584255861u, 2876756834u, 3286328325u, 1553311962u}},
        {12345, {0xa9d111a0u, 0x22118258u, 0xf713f8edu, 0x346edce5u},
         {2314518269u, 2498321016u, 2055377852u, 4042509560u, 1267802836u}},
        {-7, {0x5381f515u, 0x22a3c4b1u, 0xb1485a22u, 0x22264bf6u},
         {1690931590u, 1517505129u, 510260159u, 1633849493u, 1683717104u}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seed);
        RandomGenerator g(c.seed);
        // The state is compared before any draw, so a failure here points at the seeding and one
        // on the next line at the drawing.
        EXPECT_EQ(g.state(), c.state);
        EXPECT_EQ(Draw(g, 5), c.draws);
    }

    RandomGenerator g(12345);
    // Exact comparison is intended. The first pinned draw for this seed, 2314518269, is about
    // 0.5389 of the 32-bit range, and the conversion must round to the same float everywhere.
    EXPECT_EQ(g.value(), 0.5388907790184021f);
    EXPECT_EQ(g.value(), 0.5816857218742371f);
    EXPECT_EQ(g.value(), 0.47855493426322937f);
}

TEST(RandomGenerator, InitStateRestartsTheSequence) {
    RandomGenerator a(99);
    std::vector<std::uint32_t> first = Draw(a, 8);
    a.InitState(99);
    EXPECT_EQ(Draw(a, 8), first);
    a.InitState(100);
    EXPECT_NE(Draw(a, 8), first);
}

TEST(RandomGenerator, SavedStateReplaysTheSameDraws) {
    RandomGenerator g(4242);
    // Moves off the freshly seeded state, so that what is saved lies in the middle of a sequence.
    Draw(g, 3);
    RandomGenerator::State saved = g.state();
    std::vector<float> values;
    std::vector<int> ints;
    for (int i = 0; i < 20; ++i) {
        values.push_back(g.value());
        // Float and int draws alternate because both take from the same state; the replay must ask
        // in the same order to get the same values.
        ints.push_back(g.Range(0, 1000));
    }
    g.SetState(saved);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(g.value(), values[i]);
        EXPECT_EQ(g.Range(0, 1000), ints[i]);
    }

    RandomGenerator other(1);
    // The state is all there is to carry over: a generator started from another seed continues
    // identically.
    other.SetState(saved);
    EXPECT_EQ(other.value(), values[0]);
}

TEST(RandomGenerator, AllZeroStateIsReplacedBySeedZero) {
    RandomGenerator g(5);
    g.SetState({});
    EXPECT_EQ(g.state(), RandomGenerator(0).state());
    // Two draws in a row differ, so the replaced state really advances.
    EXPECT_NE(g.NextUInt32(), g.NextUInt32());
}

TEST(RandomGenerator, ValueIncludesBothEnds) {
    RandomGenerator g;
    g.SetState(StateDrawing(kDrawsAllOnes));
    // The largest raw draw gives exactly 1, so callers may not treat the result as staying below
    // 1, for instance when scaling it to an index.
    EXPECT_EQ(g.value(), 1.0f);
    g.SetState(StateDrawing(kDrawsZero));
    EXPECT_EQ(g.value(), 0.0f);

    g.SetState(StateDrawing(kDrawsAllOnes));
    EXPECT_EQ(g.Range(-2.5f, 7.25f), 7.25f);
    g.SetState(StateDrawing(kDrawsZero));
    EXPECT_EQ(g.Range(-2.5f, 7.25f), -2.5f);

    g.InitState(7);
    for (int i = 0; i < 100000; ++i) {
        float v = g.value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
    }
}

// The upper bound of an int range is excluded, so -3 to 4 has seven values. Over 70000 draws each
// is expected 10000 times, give or take 1000.
TEST(RandomGenerator, IntRangeStaysBelowMaxAndHitsEveryValueEvenly) {
    RandomGenerator g(31337);
    std::map<int, int> counts;
    const int draws = 70000;
    for (int i = 0; i < draws; ++i) {
        int v = g.Range(-3, 4);
        ASSERT_GE(v, -3);
        ASSERT_LT(v, 4);
        ++counts[v];
    }
    ASSERT_EQ(counts.size(), 7u);
    for (auto [value, count] : counts) {
        SCOPED_TRACE(value);
        EXPECT_NEAR(count, draws / 7, draws / 70);
    }

    // The raw extremes map to the ends of the range.
    g.SetState(StateDrawing(kDrawsAllOnes));
    EXPECT_EQ(g.Range(10, 20), 19);
    g.SetState(StateDrawing(kDrawsZero));
    EXPECT_EQ(g.Range(10, 20), 10);
}

TEST(RandomGenerator, DegenerateRanges) {
    RandomGenerator g(3);
    struct IntCase {
        int min, max, expected;
    };
    // An empty or reversed int range gives min: 5 to 2 yields 5. A range of width one has only min
    // to give, as with -8 to -7.
    const IntCase intCases[] = {{5, 5, 5}, {5, 2, 5}, {0, 1, 0}, {-8, -7, -8}, {INT_MAX, INT_MIN, INT_MAX}};
    for (const IntCase& c : intCases) {
        SCOPED_TRACE(::testing::Message() << c.min << ".." << c.max);
        for (int i = 0; i < 50; ++i) EXPECT_EQ(g.Range(c.min, c.max), c.expected);
    }

    // The widest range neither overflows nor leaves its bounds.
    for (int i = 0; i < 1000; ++i) {
        // The width, 4294967295, does not fit in an int, so the difference must not be computed as
        // one.
        int v = g.Range(INT_MIN, INT_MAX);
        ASSERT_LT(v, INT_MAX);
    }

    for (int i = 0; i < 50; ++i) EXPECT_EQ(g.Range(2.5f, 2.5f), 2.5f);
    for (int i = 0; i < 1000; ++i) {
        // Unlike the int form, a float range with its ends reversed still draws between them.
        float v = g.Range(3.0f, 1.0f);
        ASSERT_GE(v, 1.0f);
        ASSERT_LE(v, 3.0f);
    }
}

TEST(Random, PresentationDrawsDoNotShiftTheEngineSequence) {
    Random::Reset();
    // The reference run: ten engine draws with no presentation draws between them.
    std::vector<std::uint32_t> alone = Draw(Random::Engine(), 10);

    Random::Reset();
    std::vector<std::uint32_t> interleaved;
    for (int i = 0; i < 10; ++i) {
        // Two presentation draws go before each engine draw. If both shared one state, the engine
        // would see every third number and the sequences would differ.
        Random::Presentation().value();
        Random::Presentation().Range(0, 3);
        interleaved.push_back(Random::Engine().NextUInt32());
    }
    EXPECT_EQ(interleaved, alone);
    EXPECT_NE(Random::Engine().state(), Random::Presentation().state());
}

TEST(Random, ResetReseedsBothWithTheirDefaults) {
    // Both generators are moved off their defaults first, otherwise a Reset that did nothing could
    // pass.
    Random::Engine().InitState(12345);
    Draw(Random::Presentation(), 4);
    Random::Reset();
    EXPECT_EQ(Random::Engine().state(), RandomGenerator(Random::kEngineDefaultSeed).state());
    EXPECT_EQ(Random::Presentation().state(), RandomGenerator(Random::kPresentationDefaultSeed).state());
    EXPECT_NE(Random::Engine().state(), Random::Presentation().state());
}
