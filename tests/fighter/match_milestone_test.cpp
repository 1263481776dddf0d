#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "FighterFixture.h"
#include "core/Vorn.h"

namespace vorn {
namespace {

using testing::FighterFixture;

// Whole matches of the shipped fighters, headless, with scripted players: the rounds run from the intros to the
// game's end through the fighters' own round flow.
class Milestone : public ::testing::Test {
protected:
    void SetUp() override {
        auto& round = *f.config()->roundOptions;
        round.totalRounds = 3;
        // Close enough for a jab to reach.
        round.p1XPosition = -0.7f;
        round.p2XPosition = 0.7f;
        Vorn::OnRoundEnds().Add([this](Ref<CharacterInfo> winner, Ref<CharacterInfo>) { roundWinners.push_back(winner); });
        Vorn::OnGameEnds().Add([this](Ref<CharacterInfo> winner, Ref<CharacterInfo>) { gameWinner = winner; });
    }

    // Steps until the game ends (at most `limit` steps); `script` sets the inputs before each step.
    int PlayToTheEnd(const std::function<void(int step)>& script, int limit) {
        f.Launch();
        f.StartFighters();
        int step = 0;
        while (!gameWinner && step < limit) {
            script(step);
            f.Steps(1);
            ++step;
        }
        return step;
    }

    FighterFixture f;
    std::vector<Ref<CharacterInfo>> roundWinners;
    Ref<CharacterInfo> gameWinner;
};

TEST_F(Milestone, JabsKnockOutAnIdleOpponentInEveryRound) {
    PlayToTheEnd([&](int step) { f.Button(1, ButtonPress::Button1, step % 30 == 0); }, 30000);
    ASSERT_TRUE(gameWinner);
    EXPECT_EQ(gameWinner, f.p1()->myInfo);
    ASSERT_EQ(roundWinners.size(), 2u);
    for (const auto& winner : roundWinners) EXPECT_EQ(winner, f.p1()->myInfo);
    EXPECT_EQ(f.p1()->roundsWon, 2);
    EXPECT_EQ(f.p2()->roundsWon, 0);
    EXPECT_TRUE(f.p1()->outroPlayed);
    EXPECT_EQ(f.config()->currentRound, 2);
}

TEST_F(Milestone, TimeOversDecideTheMatch) {
    f.config()->roundOptions->timer = 4;
    // Both players stay idle. Round 1 ends level, a tie that counts for no one; from round 2 player 2 starts each
    // round a little down and loses it on the clock.
    PlayToTheEnd(
        [&](int) {
            auto& p2 = *f.p2()->myInfo;
            if (f.config()->currentRound >= 2 && p2.currentLifePoints == static_cast<float>(p2.lifePoints))
                p2.currentLifePoints = 0.9f * static_cast<float>(p2.lifePoints);
        },
        30000);
    const int tiedRounds = f.config()->currentRound - static_cast<int>(roundWinners.size());
    ASSERT_TRUE(gameWinner);
    EXPECT_EQ(gameWinner, f.p1()->myInfo);
    EXPECT_EQ(tiedRounds, 1);
    ASSERT_EQ(roundWinners.size(), 2u);
    EXPECT_EQ(f.p1()->roundsWon, 2);
    EXPECT_EQ(f.config()->currentRound, 3);
}

}  // namespace
}  // namespace vorn
