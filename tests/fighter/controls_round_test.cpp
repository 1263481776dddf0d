/*
 * Ends rounds by calling EndRound on the loser or by letting the timer run out, then steps the
 * game until the follow-up shows. The fixture's listeners store round and game results in members,
 * which the tests compare with fighter and configuration state. EndRound is called directly, so
 * the tests need no fight; what they measure is the delay, in passes of 60 to the second, and the
 * state left behind. The last test calls ResetData without a round end.
 */
#include <gtest/gtest.h>

#include "HitFixture.h"
#include "fighter/CameraScript.h"
#include "fighter/PhysicsScript.h"
#include "support/ManagerState.h"

namespace vorn {
namespace {

using testing::HitFixture;

class Rounds : public HitFixture {
protected:
    // The lambdas capture this and write to the members below, so the fixture must outlive the
    // last event raised.
    void SetUp() override {
        HitFixture::SetUp();
        Vorn::OnRoundEnds().Add([this](Ref<CharacterInfo> winner, Ref<CharacterInfo> loser) {
            roundEnds.push_back({winner, loser});
        });
        Vorn::OnGameEnds().Add([this](Ref<CharacterInfo> winner, Ref<CharacterInfo>) { gameWinner = winner; });
    }
    struct Ending {
        Ref<CharacterInfo> winner, loser;
    };
    std::vector<Ending> roundEnds;
    Ref<CharacterInfo> gameWinner;
};

TEST_F(Rounds, TheMatchTakesMoreThanHalfOfItsRounds) {
    struct Case {
        int totalRounds, wins;
    };
    // The wins needed are half the rounds, rounded down, plus one: 1/2+1 = 1, 3/2+1 = 2 and 4/2+1
    // = 3. The even total shows that two wins out of four are not enough.
    for (const Case c : {Case{1, 1}, Case{3, 2}, Case{4, 3}}) {
        SCOPED_TRACE(c.totalRounds);
        f.config()->roundOptions->totalRounds = c.totalRounds;
        f.config()->roundOptions->endGameDelay = 4;
        // The same two fighters play the three cases, so the wins, the outro flag and the recorded
        // events of the previous match must go first.
        p1->roundsWon = 0;
        p1->outroPlayed = false;
        roundEnds.clear();
        gameWinner = nullptr;
        for (int won = 1; won <= c.wins; ++won) {
            // Read before EndRound, so that the wait further down compares with the round that is
            // ending.
            const int round = f.config()->currentRound;
            p2->EndRound();
            // An assertion that stops the test, because back() on an empty vector is undefined.
            ASSERT_EQ(static_cast<int>(roundEnds.size()), won);
            EXPECT_EQ(roundEnds.back().winner, p1->myInfo);
            EXPECT_EQ(roundEnds.back().loser, p2->myInfo);
            if (won < c.wins) {
                EXPECT_FALSE(p1->outroPlayed);
                // PassesUntil gives -1 when its condition is not met in time, so a positive count
                // means that the next round came, and not at once.
                ASSERT_GT(PassesUntil([&] { return f.config()->currentRound == round + 1; }), 0);
            }
        }
        EXPECT_TRUE(p1->outroPlayed);
        // The endGameDelay of 4 seconds at 60 passes a second gives 240.
        EXPECT_EQ(PassesUntil([&] { return gameWinner != nullptr; }), 240);
        EXPECT_EQ(gameWinner, p1->myInfo);
        EXPECT_TRUE(p1->cameraScript->killCamMove);
    }
}

TEST_F(Rounds, ATieAtTimeOverCountsNoRoundAndRestoresPlayerOne) {
    // With the refill between rounds off, player 1's full life at the end can only come from the
    // handling of the tie.
    f.config()->roundOptions->resetLifePoints = false;
    f.config()->roundOptions->hasTimer = true;
    p1->myInfo->currentLifePoints = p1->myInfo->lifePoints * 0.5f;
    p2->myInfo->currentLifePoints = p2->myInfo->lifePoints * 0.5f;
    const int round = f.config()->currentRound;
    ManagerState s;
    s.gameRunning() = true;
    s.timerPaused() = false;
    // Less than one step of 1/60 second, so the timer runs out in the single step that follows.
    s.timer() = 0.001f;
    f.config()->lockMovements = false;
    f.Steps(1);  // the time over
    ASSERT_TRUE(f.config()->lockMovements);
    // Half the fade, in steps: a duration of 1 second would give 30 and an expected total of 210.
    // The cast drops a fraction, hence the tolerance of one step below.
    const int fade = static_cast<int>(f.config()->gameGUI->roundFadeDuration / 2 * 60);
    int steps = 0;
    // The cap ends the loop when the round never changes; the count is then far from the expected
    // one and the check fails.
    while (f.config()->currentRound == round && steps < 1000) {
        f.Steps(1);
        ++steps;
    }
    EXPECT_NEAR(steps, 180 + fade, 1);
    EXPECT_TRUE(roundEnds.empty());
    EXPECT_EQ(p1->roundsWon + p2->roundsWon, 0);
    EXPECT_FLOAT_EQ(p1->myInfo->currentLifePoints, static_cast<float>(p1->myInfo->lifePoints));
    EXPECT_FLOAT_EQ(p2->myInfo->currentLifePoints, p2->myInfo->lifePoints * 0.5f);
}

TEST_F(Rounds, TheRoundWaitsForBothFightersToLand) {
    p1->transform().SetPosition(Vector3(p1->transform().position().x, 5, 0));
    p2->EndRound();
    EXPECT_TRUE(roundEnds.empty());
    EXPECT_TRUE(f.config()->lockInputs);
    EXPECT_EQ(PassesUntil([&] { return !roundEnds.empty(); }, 30), -1);
    // The height is set anew after the first 30 passes, and the event must stay away for 29 more.
    // Once the fighter is put on the ground, it comes in the very next pass.
    p1->transform().SetPosition(Vector3(p1->transform().position().x, 5, 0));
    EXPECT_EQ(PassesUntil([&] { return !roundEnds.empty(); }, 29), -1);
    p1->transform().SetPosition(Vector3(p1->transform().position().x, 0, 0));
    EXPECT_EQ(PassesUntil([&] { return !roundEnds.empty(); }), 1);
}

TEST_F(Rounds, EveryRoundEndStopsTheDrainAndReturnsToTheCancelStance) {
    p1->myInfo->maxGaugePoints = 100;
    p1->myInfo->currentGaugePoints = 40;
    // Only player 1 gets a running drain, and he wins the round, so the test shows that the
    // winner's drain is stopped too. His gauge drops from 40 straight to 0, although nothing was
    // drained step by step.
    p1->activeGaugeDPS = 10;
    p1->activeTotalDrain = 50;
    p1->inhibitGainWhileDraining = true;
    p1->drainCancelStance = CombatStance::Stance1;
    p2->myInfo->currentGaugePoints = 30;  // no drain: kept
    p2->EndRound();
    EXPECT_EQ(p1->myInfo->currentGaugePoints, 0);
    EXPECT_EQ(p1->activeGaugeDPS, 0);
    EXPECT_EQ(p1->activeTotalDrain, 0);
    EXPECT_FALSE(p1->inhibitGainWhileDraining);
    EXPECT_EQ(p2->myInfo->currentGaugePoints, 30);
    EXPECT_EQ(p1->myInfo->currentCombatStance, CombatStance::Stance1);
    // Player 2 had no drain, yet returns to its own cancel stance as well.
    EXPECT_EQ(p2->myInfo->currentCombatStance, p2->drainCancelStance);
}

TEST_F(Rounds, WithoutPositionResetALyingFighterStandsUpInPlace) {
    f.config()->roundOptions->resetPositions = false;
    p2->transform().SetPosition(Vector3(3, 0, 0));
    p2->currentState = PossibleStates::Down;
    p2->ResetData(true);
    EXPECT_FLOAT_EQ(p2->transform().position().x, 3);
    EXPECT_EQ(p2->currentState, PossibleStates::Stand);
    // The clip is optional for a character; the change of state above is required either way.
    if (p2->MoveSet()->AnimationExists("standUp")) {
        EXPECT_TRUE(p2->MoveSet()->IsAnimationPlaying("standUp"));
    }

    // The same call with the option on moves the fighter from 3 back to its starting place.
    f.config()->roundOptions->resetPositions = true;
    p2->ResetData(true);
    EXPECT_FLOAT_EQ(p2->transform().position().x, f.config()->roundOptions->p2XPosition);
}

}  // namespace
}  // namespace vorn
