// The reach of the shipped attacks: each lands on a standing opponent at the distance the fighters close to when
// they walk in, and none reaches across twice that gap.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "FighterFixture.h"
#include "support/ManagerState.h"

namespace vorn {
namespace {

using testing::FighterFixture;
using B = ButtonPress;

struct Stretch {
    float forward = 0;  // +1 toward the opponent
    float up = 0;       // -1 down
    std::vector<B> buttons;
    int steps = 1;
};

float Separation(FighterFixture& f) {
    return std::fabs(f.p1()->transform().position().x - f.p2()->transform().position().x);
}

// Walks `player` in until the fighters stand at most `distance` apart (or as close as they come), performs the
// input and counts the hits that land in the next 50 steps.
int HitsFrom(int player, float distance, const std::vector<Stretch>& input) {
    FighterFixture f;
    f.WithoutIntros();
    f.LaunchAndStep();
    f.StepUntilTheFight();
    ControlsScript* fighter = (player == 1 ? f.p1() : f.p2()).Get();
    const float toward = static_cast<float>(-fighter->mirror);
    f.Axis(player, InputReferenceType::HorizontalAxis, toward);
    // Until near enough, or until ten steps bring them no closer (the guards have met).
    float last = Separation(f);
    for (int i = 0, still = 0; i < 1200 && Separation(f) > distance && still < 10; ++i) {
        f.Steps(1);
        still = Separation(f) < last - 1e-4f ? 0 : still + 1;
        last = std::min(last, Separation(f));
    }
    f.Axis(player, InputReferenceType::HorizontalAxis, 0);
    f.Steps(20);
    int hits = 0;
    Vorn::HitHandler onHit = [&](Ref<HitBox>, Ref<MoveInfo>, Ref<CharacterInfo>) { ++hits; };
    Vorn::OnHit().Add(onHit);
    const std::vector<B> all{B::Button1, B::Button2, B::Button3, B::Button4, B::Button5, B::Button6};
    for (const Stretch& s : input) {
        f.Axis(player, InputReferenceType::HorizontalAxis, s.forward * toward);
        f.Axis(player, InputReferenceType::VerticalAxis, s.up);
        for (B b : all) f.Button(player, b, std::find(s.buttons.begin(), s.buttons.end(), b) != s.buttons.end());
        f.Steps(s.steps);
    }
    f.Axis(player, InputReferenceType::HorizontalAxis, 0);
    f.Axis(player, InputReferenceType::VerticalAxis, 0);
    for (B b : all) f.Button(player, b, false);
    f.Steps(50);
    Vorn::OnHit().Remove(onHit);
    return hits;
}

TEST(ShippedReach, EveryAttackLandsOnAStandingOpponentUpCloseAndNoneFromAcrossTheGap) {
    struct Case {
        int player;
        const char* move;
        std::vector<Stretch> input;
    };
    const std::vector<Stretch> quarterCircle{{0, -1, {}, 3}, {1, 0, {}, 3}};
    auto special = [&](B button) {
        auto input = quarterCircle;
        input.push_back({1, 0, {button}, 3});
        return input;
    };
    const Case cases[] = {
        {1, "Jab", {{0, 0, {B::Button1}, 3}}},
        {1, "Low Kick", {{0, 0, {B::Button4}, 3}}},
        {1, "Twin Kick", {{0, 0, {B::Button1, B::Button2}, 3}}},
        {1, "Rising Knee", special(B::Button5)},
        {2, "Jab", {{0, 0, {B::Button1}, 3}}},
        {2, "Hook", {{0, 0, {B::Button2}, 3}}},
        {2, "Double Hammer", {{0, 0, {B::Button3, B::Button4}, 3}}},
        {2, "Shoulder Rush", special(B::Button1)},
    };
    // Walking in, the fighters' guards meet at 1.2 to 1.4 apart.
    constexpr float kUpClose = 1.45f, kAcrossTheGap = 2.9f;
    for (const Case& c : cases) {
        EXPECT_GE(HitsFrom(c.player, kUpClose, c.input), 1) << c.move << " by player " << c.player << " up close";
        EXPECT_EQ(HitsFrom(c.player, kAcrossTheGap, c.input), 0) << c.move << " by player " << c.player << " from afar";
    }
}

}  // namespace
}  // namespace vorn
