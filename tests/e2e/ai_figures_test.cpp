// The shipped computer opponent as the headless quick match shows it: at the default difficulty it fights to a
// winner, mostly by knock-out, and the difficulty levels' start-up behaviours play apart. Figures as
// vorn-ai-figures prints them, over the first seeds.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "game/GameLoop.h"
#include "tools/MatchFigures.h"

namespace vorn {
namespace {

constexpr int kSeeds = 5;

class ShippedOpponentFigures : public ::testing::Test {
protected:
    void TearDown() override { GameLoop::ResetEngine(); }

    static std::vector<SeedFigures> Play(std::optional<AIDifficultyLevel> level) {
        MatchFiguresOptions options;
        options.difficulty = level;
        std::vector<SeedFigures> seeds;
        for (int seed = 1; seed <= kSeeds; ++seed) seeds.push_back(PlayForFigures(VORN_CONTENT, seed, options));
        return seeds;
    }
};

TEST_F(ShippedOpponentFigures, AtTheDefaultDifficultyEachSeedHasAWinnerAndMostRoundsEndByKnockOut) {
    const auto seeds = Play(std::nullopt);
    for (const SeedFigures& seed : seeds) {
        EXPECT_TRUE(seed.gameEnded) << "seed " << seed.seed << ": no winner in " << seed.steps << " steps";
        EXPECT_FALSE(seed.HasRoundWithoutDamage()) << "seed " << seed.seed;
    }
    const FiguresSummary all = Summarise(seeds);
    EXPECT_GE(all.KnockOutRate(), 0.6) << FiguresTable(seeds);
}

// Hard starts Kira on her Aggressive set (Doran has none and stays Balanced), Normal both on Balanced: with Kira,
// player 1, on Aggressive the fighters stand closer on average.
TEST_F(ShippedOpponentFigures, KiraOnAggressiveKeepsTheFightCloserThanOnBalanced) {
    const auto balanced = Play(AIDifficultyLevel::Normal);
    const auto aggressive = Play(AIDifficultyLevel::Hard);
    EXPECT_LT(Summarise(aggressive).averageDistance, Summarise(balanced).averageDistance)
        << "Balanced:\n" << FiguresTable(balanced) << "Aggressive:\n" << FiguresTable(aggressive);
}

// Easy starts Doran on his Defensive set (Kira has none and stays Balanced): Doran, player 2, deals less damage per
// round than on Balanced.
TEST_F(ShippedOpponentFigures, DoranOnDefensiveDealsLessDamagePerRoundThanOnBalanced) {
    const auto balanced = Play(AIDifficultyLevel::Normal);
    const auto defensive = Play(AIDifficultyLevel::Easy);
    EXPECT_LT(Summarise(defensive).damagePerRound[1], Summarise(balanced).damagePerRound[1])
        << "Balanced:\n" << FiguresTable(balanced) << "Defensive:\n" << FiguresTable(defensive);
}

}  // namespace
}  // namespace vorn
