// The shipped battle HUD in whole matches: what the announcer says through a scripted knock-out match, and that the
// HUD never changes what the fight steps.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ShippedGame.h"
#include "game/StateHash.h"
#include "fighter/FighterFixture.h"
#include "hud/DefaultBattleGUI/DefaultBattleGUI.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/HeadlessAudio.h"

namespace vorn {
namespace {

// The announcer's clips of the round flow; hit clips (first hit, combos, parries) depend on the fight and are left
// out.
const std::set<std::string> kRoundFlowClips = {"round1",      "round2", "round3", "otherRounds", "finalRound", "fight",
                                               "ko",          "perfect", "player1Wins", "player2Wins", "timeOver"};

TEST(HudAnnouncer, AKnockOutMatchIsAnnouncedRoundByRoundAndEndsOnTheVictoryMusic) {
    testing::FighterFixture f;
    auto& round = *f.config()->roundOptions;
    round.totalRounds = 3;
    round.p1XPosition = -0.7f;  // close enough for a jab to reach
    round.p2XPosition = 0.7f;
    // The shipped configuration has no victory music; one is given here so that its place can be seen.
    auto music = std::make_shared<AudioClip>();
    music->name = "victoryMusic";
    music->length = 0.5f;
    round.victoryMusic = {"victoryMusic", music};
    Ref<CharacterInfo> gameWinner;
    Vorn::OnGameEnds().Add([&](Ref<CharacterInfo> winner, Ref<CharacterInfo>) { gameWinner = winner; });

    f.Launch();
    f.StartFighters();
    ASSERT_TRUE(dynamic_cast<DefaultBattleGUI*>(Vorn::battleGUI().Get())) << "the shipped HUD was not shown";
    // Player 1 jabs every half second; player 2 stands idle, so each round is a perfect knock-out.
    for (int step = 0; !gameWinner && step < 30000; ++step) {
        f.Button(1, ButtonPress::Button1, step % 30 == 0);
        f.Steps(1);
    }
    ASSERT_TRUE(gameWinner);
    EXPECT_EQ(gameWinner, f.p1()->myInfo);
    f.Steps(300);  // whatever the HUD still has to say

    std::vector<std::string> heard;
    for (const auto& played : platform::Audio::Recorder()->Played())
        if (played.oneShot ? kRoundFlowClips.count(played.clip) > 0 : played.clip == "victoryMusic")
            heard.push_back(played.clip);
    const std::vector<std::string> expected = {"round1", "fight", "ko",          "perfect", "round2",
                                               "fight",  "ko",    "player1Wins", "perfect", "victoryMusic"};
    EXPECT_EQ(heard, expected);
}

using testing::ShippedGame;

class HudInMatch : public ShippedGame {
protected:
    struct Run {
        HeadlessMatchResult result;
        std::vector<std::string> lines;  // rounds, winner and the hash every 1,000 steps
        bool hudShown = false;
    };

    Run Play(bool withHud) {
        Run run;
        auto config = Fresh();
        if (!withHud) config->gameGUI->battleGUI = {};
        HeadlessMatchOptions options;
        options.seed = 7;
        options.maxSteps = 10000;
        options.hashEvery = 1000;
        HeadlessMatchHooks hooks;
        hooks.afterFrame = [&](GameLoop&) {
            run.hudShown = run.hudShown || dynamic_cast<DefaultBattleGUI*>(Vorn::battleGUI().Get()) != nullptr;
        };
        run.result = RunHeadlessMatch(config, options, [&](const std::string& line) { run.lines.push_back(line); },
                                      hooks);
        return run;
    }
};

// Every hash printed through the fight (each 1,000 steps), every round's end and the state at the game's end are the
// same with and without the HUD.
TEST_F(HudInMatch, TheHudLeavesTheFightOfASeedAsItIs) {
    const Run with = Play(true);
    const Run without = Play(false);
    EXPECT_TRUE(with.hudShown);
    EXPECT_FALSE(without.hudShown);
    EXPECT_EQ(with.result.steps, without.result.steps);
    ASSERT_FALSE(with.lines.empty());
    EXPECT_EQ(with.lines, without.lines);
    EXPECT_EQ(with.result.finalHash, without.result.finalHash);
}

}  // namespace
}  // namespace vorn
