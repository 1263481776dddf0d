/*
 * Plays real matches through FighterFixture and reads bone transforms after each step, to check
 * that knockdowns, blends and guards look right on screen. Start builds a match and brings it to
 * the point where both fighters may move; a test then causes one situation and measures bones
 * found by name. The knockdown and guard tests run once with Doran and once with Kira as player 2,
 * which covers both animation drivers; the blend test needs Kira's state machine driver.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "FighterFixture.h"
#include "data/Hit.h"
#include "fighter/AnimationDrivers.h"

namespace vorn {
namespace {

using platform::Transform;
using testing::FighterFixture;

// The shipped characters' poses as the fight steps them: what a player sees and what the hit boxes read.
class AnimationInMatch : public ::testing::Test {
protected:
    // A fresh match of the two shipped characters, Doran or Kira as player 2; both stand ready to fight.
    void Start(bool doranIsPlayer2) {
        // The old match is destroyed before the new one is built. Assigning make_unique directly
        // would construct the second fixture while the first still lives, and both work on the
        // same global engine state.
        fixture.reset();
        fixture = std::make_unique<FighterFixture>();
        FighterFixture& f = *fixture;
        f.config()->roundOptions->hasTimer = false;
        f.WithoutIntros();
        if (doranIsPlayer2)
            f.Launch(f.kira, f.doran);
        else
            f.Launch(f.doran, f.kira);
        // The order matters: configuration and intros are changed before Launch, the start pass
        // sets the fighters up, and only then can steps bring the round to its fight.
        f.StartFighters();
        f.StepUntilTheFight();
        ASSERT_TRUE(f.p1() && f.p2());
    }
    void TearDown() override { fixture.reset(); }

    // Searches depth first below `t`, not `t` itself, and returns the first match or null. Callers
    // assert the result before using it.
    static Transform* Bone(Transform& t, const std::string& name) {
        for (int i = 0; i < t.childCount(); ++i) {
            Transform* child = t.GetChild(i);
            if (child->gameObject().name == name) return child;
            if (Transform* found = Bone(*child, name)) return found;
        }
        return nullptr;
    }
    static Transform* Bone(ControlsScript& fighter, const std::string& name) {
        return Bone(fighter.MoveSet()->transform(), name);
    }

    std::unique_ptr<FighterFixture> fixture;
};

const char* Name(bool doran) { return doran ? "Doran (legacy driver)" : "Kira (state machine)"; }

TEST_F(AnimationInMatch, AKnockedDownFighterLiesUntilHeStandsUp) {
    for (bool doran : {true, false}) {
        SCOPED_TRACE(Name(doran));
        Start(doran);
        FighterFixture& f = *fixture;
        ControlsScript& fighter = *f.p2();
        Transform* hips = Bone(fighter, "Hips");
        ASSERT_TRUE(hips);
        // Hip height is taken relative to the fighter's own transform, so being thrown into the
        // air does not count as standing up.
        const float standing = hips->position().y - fighter.transform().position().y;

        auto hit = New<Hit>();
        hit->hitType = HitType::HighKnockdown;
        hit->damageType = DamageType::Points;
        hit->damageOnHit = 1;
        fighter.GetHit(hit, 0, {});
        // Once the fall has laid him down, he lies until the stand-up starts.
        int lyingSteps = 0, upright = 0;
        // Steps before the first low one belong to the fall and are skipped. From then on each
        // step counts, and one with the hips at half the standing height or more is an error. The
        // loop ends at the stand-up clip, at the end of the stun or after 600 steps.
        for (int i = 0; i < 600 && fighter.currentSubState == SubStates::Stunned; ++i) {
            f.Steps(1);
            if (fighter.MoveSet()->GetCurrentClipName().starts_with("standUp")) break;
            const bool low = hips->position().y - fighter.transform().position().y < 0.5f * standing;
            if (lyingSteps == 0 && !low) continue;
            ++lyingSteps;
            upright += !low;
        }
        // Without a minimum, a fighter who never lay down would pass with 0 upright steps.
        EXPECT_GT(lyingSteps, 10);
        EXPECT_EQ(upright, 0) << "of " << lyingSteps << " steps lying, the hips were up in " << upright;
    }
}

TEST_F(AnimationInMatch, ABlendedPlayStartsFromThePoseOnScreen) {
    Start(true);
    FighterFixture& f = *fixture;
    ControlsScript& kira = *f.p1();
    Transform* calf = Bone(kira, "RightCalf");
    ASSERT_TRUE(calf);
    f.Axis(1, InputReferenceType::HorizontalAxis, 1);
    float walking = 0;  // the most the calf moves in a step of the walk
    // The local position leaves out the fighter's travel across the stage, so only the motion of
    // the pose is measured.
    Vector3 last = calf->localPosition;
    for (int i = 0; i < 20; ++i) {
        f.Steps(1);
        // The first ten steps are left out, so the limit comes from the later steps of the walk
        // and not from its beginning.
        if (i >= 10) walking = std::max(walking, Vector3::Distance(calf->localPosition, last));
        last = calf->localPosition;
    }
    MoveSetScript& moveSet = *kira.MoveSet();
    ASSERT_EQ(moveSet.GetCurrentClipName(), "moveForward");
    ASSERT_GT(walking, 0);
    moveSet.PlayAnimation("jab", 0.1f, 0);
    MecanimControl& driver = *moveSet.mecanimControl;
    ASSERT_TRUE(driver.animator->IsInTransition());
    EXPECT_LT(Vector3::Distance(calf->localPosition, last), 1e-5f) << "the play shows the walk where it stood";
    last = calf->localPosition;
    // Steps the driver alone: a full frame would also run the fighter's own step, with the stick
    // still held forward.
    driver.DoFixedUpdate();
    EXPECT_LE(Vector3::Distance(calf->localPosition, last), walking + 1e-5f)
        << "the first step of the fade moves the calf no more than a walking step";
}

TEST_F(AnimationInMatch, AHeldGuardStaysUp) {
    for (bool doran : {true, false}) {
        SCOPED_TRACE(Name(doran));
        Start(doran);
        FighterFixture& f = *fixture;
        ControlsScript& fighter = *f.p2();
        Transform* forearms[] = {Bone(fighter, "LeftForearm"), Bone(fighter, "RightForearm")};
        // Renewed before every step, so the block is held throughout and not just begun.
        ASSERT_TRUE(forearms[0] && forearms[1]);
        // Guarding as the input step does while the block is held and the opponent's attack threatens.
        auto guard = [&] {
            fighter.potentialBlock = true;
            fighter.CheckBlocking(true);
            f.Steps(1);
        };
        for (int i = 0; i < 20; ++i) guard();
        ASSERT_TRUE(fighter.isBlocking);
        float raised[2];
        for (int k = 0; k < 2; ++k) raised[k] = forearms[k]->position().y;
        int dropped = 0;
        for (int i = 0; i < 40; ++i) {
            guard();
            // The 20 steps before gave the arms time to rise. A forearm more than 0.02 below its
            // recorded height counts as dropped, so one recorded at 1.30 may sink to 1.28.
            for (int k = 0; k < 2; ++k) dropped += forearms[k]->position().y < raised[k] - 0.02f;
        }
        EXPECT_EQ(dropped, 0);
    }
}

}  // namespace
}  // namespace vorn
