// A whole computer-against-computer match of the shipped content allocates nothing on the heap, every round, from
// the first round's start up to the game's end, where the next screen is built: hits, blocks, projectiles, K.O.s and
// round changes included, with either computer opponent deciding on the stepping thread. The screen fade's overlay,
// made again at each round change because it destroys itself once clear, takes back the storage of the one before.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "AllocationWindow.h"
#include "ShippedGame.h"
#include "input/VornController.h"
#include "controllers/ai/RuleBasedAI/RuleBasedAI.h"
#include "data/AIRecords.h"
#include "game/GameTypes.h"
#include "support/ManagerState.h"

namespace vorn {
namespace {

using testing::AllocationWindow;

class MatchAllocations : public testing::ShippedGame {};

// What a match went through, so that a clean count is known to cover the fight's eventful steps.
struct Events {
    int roundsBegun = 0;
    int roundsEnded = 0;
    int hits = 0;
    int blocks = 0;
    int projectileSteps = 0;  // steps in which a projectile was in flight
    bool gameEnded = false;
    bool ruleBased = false;  // player 2's computer player is the rule-based opponent
    const AIInfo* firstDefinition = nullptr;  // player 2's rule-based definition at the first step
    bool definitionChanged = false;           // and a behaviour change took up another one
};

TEST_F(MatchAllocations, AWholeMatchAllocatesNothingFromTheFirstRoundToTheGameEnd) {
    struct Case {
        AIEngine engine;
        int seed;
        AIDifficultyLevel level;
        bool swapSides;
        bool eventful;  // known to block, throw projectiles and change behaviour
        const char* name;
    } cases[] = {
        {AIEngine::RandomAI, 5, AIDifficultyLevel::Normal, false, true, "random"},
        {AIEngine::FuzzyAI, 5, AIDifficultyLevel::Normal, false, true, "rule-based"},
        // Doran has three bolts in the air at once.
        {AIEngine::FuzzyAI, 4, AIDifficultyLevel::Normal, false, true, "rule-based, seed 4"},
        // Other definitions: Kira on Aggressive, Doran on Defensive, each on the other side.
        {AIEngine::FuzzyAI, 5, AIDifficultyLevel::Hard, true, false, "rule-based, hard, sides swapped"},
        {AIEngine::FuzzyAI, 5, AIDifficultyLevel::Easy, false, false, "rule-based, easy"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto config = Fresh();
        ASSERT_TRUE(config);
        RegisterGameTypes();  // the engine reset empties the type registry; without it no rule-based opponent is made
        PrepareQuickMatch(*config, true, c.swapSides);
        config->aiOptions->engine = c.engine;
        config->aiOptions->selectedDifficultyLevel = c.level;
        config->aiOptions->multiCoreSupport = false;
        platform::Random::Engine().InitState(c.seed);

        Events events;
        std::optional<AllocationWindow> window;
        // Subscribed before the match is built, so that the game's end is seen before the HUD switches screens.
        Vorn::RoundBeginsHandler roundBegins = [&](int round) {
            if (round == 1 && !window) window.emplace(true);
            ++events.roundsBegun;
        };
        Vorn::GameEndsHandler roundEnds = [&](Ref<CharacterInfo>, Ref<CharacterInfo>) { ++events.roundsEnded; };
        Vorn::GameEndsHandler gameEnds = [&](Ref<CharacterInfo>, Ref<CharacterInfo>) {
            if (window) window->Close();
            events.gameEnded = true;
        };
        Vorn::HitHandler hit = [&](Ref<HitBox>, Ref<MoveInfo>, Ref<CharacterInfo>) { ++events.hits; };
        Vorn::HitHandler block = [&](Ref<HitBox>, Ref<MoveInfo>, Ref<CharacterInfo>) { ++events.blocks; };
        Vorn::OnRoundBegins().Add(roundBegins);
        Vorn::OnRoundEnds().Add(roundEnds);
        Vorn::OnGameEnds().Add(gameEnds);
        Vorn::OnHit().Add(hit);
        Vorn::OnBlock().Add(block);
        {
            GameLoop loop(config);
            for (int frame = 0; frame < 80000 && !events.gameEnded; ++frame) {
                loop.Frame();
                if (auto controller = ManagerState::p2Controller(); controller && !events.ruleBased)
                    events.ruleBased = static_cast<bool>(platform::HandleCast<RuleBasedAI>(controller->cpuController()));
                if (auto ai = platform::HandleCast<RuleBasedAI>(ManagerState::p2FuzzyAI()); ai && events.ruleBased) {
                    const AIInfo* now = ai->GetAIInformation().get();
                    if (!events.firstDefinition) events.firstDefinition = now;
                    events.definitionChanged = events.definitionChanged || now != events.firstDefinition;
                }
                for (int player : {1, 2}) {
                    auto fighter = Vorn::GetControlsScript(player);
                    if (fighter && !fighter->projectiles.empty()) ++events.projectileSteps;
                }
            }
        }
        ASSERT_TRUE(window) << "no round began";
        window->Close();
        EXPECT_TRUE(events.gameEnded);
        EXPECT_EQ(events.ruleBased, c.engine == AIEngine::FuzzyAI);
        if (events.ruleBased && c.eventful) {
            EXPECT_TRUE(events.definitionChanged) << "Doran never changed his behaviour";
        }
        // A behaviour change takes up a definition built before the fight.
        EXPECT_EQ(window->CountInside("vorn::BuildInferenceSystem"), 0);
        EXPECT_GE(events.roundsEnded, 2);
        EXPECT_GT(events.hits, 0);
        if (c.eventful) {
            EXPECT_GT(events.blocks, 0);
            EXPECT_GT(events.projectileSteps, 0);
        }
        EXPECT_EQ(window->Count(), 0) << "allocated at:\n" << window->Sites(8);
        GameLoop::ResetEngine();
    }
}

}  // namespace
}  // namespace vorn
