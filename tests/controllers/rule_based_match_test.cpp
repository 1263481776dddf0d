// The shipped match with both slots on the rule-based opponent, deciding on the main thread: the match ends, both
// fighters attacking, and the same seed plays the same match twice.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "controllers/ai/RuleBasedAI/RuleBasedAI.h"
#include "fighter/FighterFixture.h"
#include "platform/object/Transform.h"
#include "platform/random/Random.h"

namespace vorn {
namespace {

using testing::FighterFixture;

struct MatchRecord {
    bool ended = false;
    int round = 0;  // the round being fought when the record ended
    std::set<std::string> attackers;  // characters that started a move
    std::vector<std::uint64_t> hashes;  // one per step
};

// FNV-1a over the bits of what the fight shows of both fighters.
void Mix(std::uint64_t& hash, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        hash ^= bytes[i];
        hash *= 1099511628211ull;
    }
}

std::uint64_t StepHash(const ControlsScript& a, const ControlsScript& b) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const ControlsScript* fighter : {&a, &b}) {
        const platform::Vector3 position = fighter->transform().position();
        Mix(hash, &position, sizeof position);
        const float life = fighter->myInfo ? fighter->myInfo->currentLifePoints : 0;
        Mix(hash, &life, sizeof life);
        const int state[] = {static_cast<int>(fighter->currentState), static_cast<int>(fighter->currentSubState)};
        Mix(hash, state, sizeof state);
        const std::string move = fighter->currentMove ? fighter->currentMove->moveName : std::string();
        Mix(hash, move.data(), move.size());
    }
    return hash;
}

MatchRecord PlayMatch(int seed, int maxSteps) {
    MatchRecord record;
    FighterFixture f;
    RegisterRuleBasedAI();
    auto& options = *f.config()->aiOptions;
    options.engine = AIEngine::FuzzyAI;
    options.multiCoreSupport = false;
    f.config()->p1CPUControl = f.config()->p2CPUControl = true;
    f.Launch();
    platform::Random::Engine().InitState(seed);
    Vorn::OnMove().Add([&record](Ref<MoveInfo>, Ref<CharacterInfo> character) {
        if (character) record.attackers.insert(character->characterName);
    });
    Vorn::OnGameEnds().Add([&record](Ref<CharacterInfo>, Ref<CharacterInfo>) { record.ended = true; });
    Vorn::FireGameBegins();
    for (int step = 0; step < maxSteps && !record.ended; ++step) {
        f.Steps(1);
        if (f.p1() && f.p2()) record.hashes.push_back(StepHash(*f.p1(), *f.p2()));
    }
    record.round = f.config()->currentRound;
    return record;
}

// One round of 99 s, with time for the intros and the announcements.
constexpr int kRoundSteps = 99 * 60 + 10 * 60;

// Each seed's match comes to its end, every round by a knock-out or at time over (a drawn round is played again, so
// there is room for two more), and both fighters attack.
TEST(RuleBasedMatch, EachSeedsMatchEndsWithBothFightersAttacking) {
    for (int seed = 1; seed <= 5; ++seed) {
        const MatchRecord record = PlayMatch(seed, 5 * kRoundSteps);
        EXPECT_TRUE(record.ended) << "seed " << seed << " stopped in round " << record.round;
        EXPECT_EQ(record.attackers, (std::set<std::string>{"Doran", "Kira"})) << "seed " << seed;
    }
}

TEST(RuleBasedMatch, OnTheMainThreadTheSameSeedPlaysTheSameMatch) {
    const MatchRecord first = PlayMatch(3, 1800);
    const MatchRecord second = PlayMatch(3, 1800);
    ASSERT_FALSE(first.hashes.empty());
    EXPECT_EQ(first.hashes, second.hashes);
}

}  // namespace
}  // namespace vorn
