// The match's state hash: every NaN is one value, and each part of the fight it names, changed alone, changes it.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "ShippedGame.h"
#include "game/StateHash.h"
#include "data/MoveInfo.h"
#include "fighter/PhysicsScript.h"
#include "platform/render/Camera.h"

namespace vorn {
namespace {

using testing::ShippedGame;

// Each call starts from a fresh StateHash, so two results can differ only through the float passed
// in.
std::uint64_t HashOf(float v) {
    StateHash h;
    h.Add(v);
    return h.value();
}

TEST(StateHashValues, EveryNaNIsOneValueAndTheSignOfZeroCounts) {
    const float quiet = std::numeric_limits<float>::quiet_NaN();
    // The exponent bits are all ones, the top fraction bit is clear and the lowest is set, so the
    // pattern differs from the quiet NaN's.
    const float payload = std::bit_cast<float>(0x7fa00001u);  // a signalling NaN with a payload
    // Negation flips only the sign bit, which gives a third NaN pattern.
    const float negative = -quiet;
    EXPECT_EQ(HashOf(quiet), HashOf(payload));
    EXPECT_EQ(HashOf(quiet), HashOf(negative));
    EXPECT_EQ(HashOf(quiet), HashOf(std::bit_cast<float>(StateHash::kNaNBits)));
    // The two zeros compare equal with ==, so only a hash that goes by the bits can tell them
    // apart.
    EXPECT_NE(HashOf(0.0f), HashOf(-0.0f));
    // The neighbouring float, about 1.0000001, must count too: a hash that rounded its input would
    // miss so small a drift.
    EXPECT_NE(HashOf(1.0f), HashOf(std::nextafter(1.0f, 2.0f)));
}

class MatchStateHash : public ShippedGame {};

TEST_F(MatchStateHash, EachPartOfTheFightChangesTheHash) {
    using Fighter = platform::Handle<ControlsScript>;
    struct Case {
        const char* part;
        // Receives the fighter of the player under test. The last four changes ignore it because
        // they touch what both fighters share, so they do the same for either player.
        std::function<void(Fighter)> change;
    };
    const Case cases[] = {
        {"position", [](Fighter f) { f->transform().SetPosition(f->transform().position() + Vector3{0.25f, 0, 0}); }},
        {"model rotation",
         [](Fighter f) {
             // A failed assertion returns from this lambda only; the test body goes on to compare
             // the hashes.
             ASSERT_TRUE(f->character);
             f->character->transform().SetRotation(Quaternion::Euler(0, 33, 0) * f->character->transform().rotation());
         }},
        {"vertical force", [](Fighter f) { f->Physics()->verticalForce += 1; }},
        {"horizontal force", [](Fighter f) { f->Physics()->horizontalForce += 1; }},
        {"state", [](Fighter f) {
             // Picks whichever state the fighter is not in: Crouch becomes Stand, anything else
             // becomes Crouch, so the value really changes.
             f->currentState = f->currentState == PossibleStates::Crouch ? PossibleStates::Stand : PossibleStates::Crouch;
         }},
        {"stun", [](Fighter f) { f->stunTime += 0.5f; }},
        {"life", [](Fighter f) { f->myInfo->currentLifePoints -= 1; }},
        {"gauge", [](Fighter f) { f->myInfo->currentGaugePoints += 1; }},
        {"current move", [](Fighter f) {
             f->currentMove = New<MoveInfo>();
             f->currentMove->moveName = "probe";
         }},
        {"stored move", [](Fighter f) {
             f->storedMove = New<MoveInfo>();
             f->storedMove->moveName = "probe";
         }},
        {"held time", [](Fighter f) { f->inputHeldDown[ButtonPress::Button1] += 0.25f; }},
        {"camera", [](Fighter) {
             auto camera = platform::Camera::main();
             ASSERT_TRUE(camera);
             camera->transform().SetPosition(camera->transform().position() + Vector3{0, 0.5f, 0});
         }},
        {"timer", [](Fighter) { Vorn::PauseTimer(); }},
        {"generator", [](Fighter) { platform::Random::Engine().Range(0, 10); }},
        {"delayed queue", [](Fighter) { Vorn::DelaySynchronizedAction([] {}, 5.0f); }},
    };
    for (const Case& c : cases) {
        for (int player : {1, 2}) {
            // A new match for each part and player keeps one change from carrying over into the
            // next comparison.
            auto loop = StartMatch(5);
            loop->Frames(400);  // into the fight
            Fighter fighter = Vorn::GetControlsScript(player);
            ASSERT_TRUE(fighter && fighter->Physics() && fighter->myInfo);
            const std::uint64_t before = StateHash::OfMatch();
            ASSERT_EQ(before, StateHash::OfMatch()) << "hashing changed the match";
            // No frame runs between the two hashes, so the hash must read the changed value
            // itself, not its later effects.
            c.change(fighter);
            EXPECT_NE(StateHash::OfMatch(), before) << c.part << ", player " << player;
        }
    }
}

TEST_F(MatchStateHash, AMoveFrameAndTickCountAndANaNLifeHashesAsAnyNaN) {
    auto loop = StartMatch(5);
    loop->Frames(400);
    auto fighter = Vorn::GetControlsScript(1);
    ASSERT_TRUE(fighter && fighter->myInfo);
    fighter->currentMove = New<MoveInfo>();
    // Taken after the new move is in place, so the first comparison sees only the frame count.
    std::uint64_t last = StateHash::OfMatch();
    for (auto step : {std::function<void()>([&] { ++fighter->currentMove->currentFrame; }),
                      std::function<void()>([&] { fighter->currentMove->currentTick += 1; })}) {
        step();
        EXPECT_NE(StateHash::OfMatch(), last);
        // Moves the baseline on, so the tick count is compared with the state that already has the
        // raised frame.
        last = StateHash::OfMatch();
    }
    fighter->myInfo->currentLifePoints = std::numeric_limits<float>::quiet_NaN();
    const std::uint64_t quiet = StateHash::OfMatch();
    // Only the sign of the NaN differs from the hash above.
    fighter->myInfo->currentLifePoints = -std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(StateHash::OfMatch(), quiet);
}

}  // namespace
}  // namespace vorn
