// Two devices of a network game render different numbers of frames: each holds back its fixed step while the other's
// input is late, and still renders. Whatever those frames run must leave the fight alone, or the devices part.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "game/StateHash.h"
#include "e2e/ShippedGame.h"
#include "platform/object/World.h"
#include "platform/time/Time.h"

namespace vorn {
namespace {

class HeldBackFrames : public testing::ShippedGame {
protected:
    // The state hash after each of `steps` fixed steps of one seeded match, with `held` frames rendered before each
    // step that run their per-frame pass but no fixed step, as a frame held back for a peer does.
    std::vector<std::uint64_t> Play(int steps, int held) {
        auto loop = StartMatch(11);
        std::vector<std::uint64_t> hashes;
        for (int step = 0; step < steps; ++step) {
            for (int i = 0; i < held; ++i) {
                platform::Time::AdvanceFrame(platform::Time::fixedDeltaTime());
                platform::World::FramePass();
            }
            loop->Frame();
            hashes.push_back(StateHash::OfMatch());
        }
        return hashes;
    }
};

TEST_F(HeldBackFrames, ChangeNothingOfTheFight) {
    constexpr int kSteps = 1500;
    const std::vector<std::uint64_t> plain = Play(kSteps, 0);
    const std::vector<std::uint64_t> held = Play(kSteps, 2);
    ASSERT_EQ(plain.size(), held.size());
    for (int step = 0; step < kSteps; ++step) ASSERT_EQ(plain[step], held[step]) << "step " << step;
}

}  // namespace
}  // namespace vorn
