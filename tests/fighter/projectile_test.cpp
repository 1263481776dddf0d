#include <gtest/gtest.h>

#include <cmath>

#include "HitFixture.h"
#include "fighter/HitBoxesScript.h"
#include "fighter/ProjectileMoveScript.h"
#include "platform/object/Template.h"
#include "platform/object/World.h"
#include "platform/time/Time.h"

namespace vorn {
namespace {

using platform::Handle;
using platform::World;
using testing::HitFixture;

class Projectiles : public HitFixture {
protected:
    // A projectile record that strikes with a big circle, so that it touches the opponent wherever it flies.
    static Ref<Projectile> Record() {
        auto data = New<Projectile>();
        data->speed = 10;
        data->duration = 10;
        data->totalHits = 1;
        data->damageType = DamageType::Points;
        data->damageOnHit = 10;
        data->hitStunOnHit = 10;
        data->groundHit = true;
        data->airHit = true;
        data->hurtBox->radius = 0.5f;
        return data;
    }

    // Launched by `owner` at `position`, toward the owner's opponent.
    Handle<ProjectileMoveScript> Launch(ControlsScript* owner, const Ref<Projectile>& data, Vector3 position) {
        auto object = World::CreateGameObject("Projectile", Vorn::gameEngine());
        object->transform().SetPosition(position);
        auto projectile = object->AddComponent<ProjectileMoveScript>();
        projectile->data = data;
        projectile->mirror = owner->mirror;
        projectile->myControlsScript = Handle<ControlsScript>(owner);
        projectile->opControlsScript = owner->opControlsScript;
        projectile->opHitBoxesScript = owner->opHitBoxesScript;
        projectile->Launch();
        owner->projectiles.push_back(projectile);
        return projectile;
    }

    Vector3 At(ControlsScript* fighter) const { return fighter->transform().position() + Vector3(0, 1, 0); }
};

TEST_F(Projectiles, FlightDirectionFollowsTheSideAndTheAngle) {
    struct Case {
        int mirror, angle;
        Vector3 movement;
    };
    const Case cases[] = {
        {-1, 0, {10, 0, 0}}, {1, 0, {-10, 0, 0}}, {-1, 90, {0, 10, 0}}, {1, 90, {0, 10, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mirror * 1000 + c.angle);
        auto data = Record();
        data->directionAngle = c.angle;
        data->castingOffSet = Vector3(2, 1, 0);
        p1->mirror = c.mirror;
        auto projectile = Launch(p1, data, Vector3(0, 0, 0));
        EXPECT_NEAR(projectile->movement.x, c.movement.x, 1e-4f);
        EXPECT_NEAR(projectile->movement.y, c.movement.y, 1e-4f);
        if (c.angle == 0) {
            EXPECT_FLOAT_EQ(projectile->transform().position().x, 2.0f * static_cast<float>(-c.mirror));
            EXPECT_FLOAT_EQ(projectile->transform().position().y, 1);
        }
        World::Destroy(Handle<platform::GameObject>(&projectile->gameObject()));
    }
}

TEST_F(Projectiles, EachHitFreezesItAndTheLastDestroysItTwoStepsLater) {
    f.config()->hitOptions->weakHit->freezingTime = 0.05f;
    auto data = Record();
    data->totalHits = 3;
    data->speed = 0;
    data->pushForce = Vector2(4, 0);
    auto projectile = Launch(p1, data, At(p2));
    int hits = 0;
    for (int i = 0; i < 200 && hits < 3; ++i) {
        p2->myHitBoxesScript->isHit = false;  // every step may strike
        p2->mirror = -1;                      // on the far side: direction.x × mirror is -1
        const int before = projectile->totalHits;
        f.Steps(1);
        ASSERT_TRUE(projectile);
        if (projectile->totalHits < before) {
            ++hits;
            EXPECT_FLOAT_EQ(projectile->freezeTimer, 0.05f * 1.2f);
            EXPECT_FLOAT_EQ(projectile->hit->pushForce.x, -4);  // the same way at every hit
        }
    }
    ASSERT_EQ(hits, 3);
    // Queued for 2 steps by the hit step, its destruction counts that step's pass and the next one's: it is gone at
    // the end of the step after the last hit, which it spends without striking, and the owner's list drops it in the
    // step after that.
    const float life = p2->myInfo->currentLifePoints;
    p2->myHitBoxesScript->isHit = false;
    projectile->freezeTimer = 0;
    f.Steps(1);
    EXPECT_FALSE(projectile);
    EXPECT_FLOAT_EQ(p2->myInfo->currentLifePoints, life);
    EXPECT_EQ(p1->projectiles.size(), 1u);
    f.Steps(1);
    EXPECT_TRUE(p1->projectiles.empty());
}

TEST_F(Projectiles, AClashPausesItUndoesTheStepAndSpendsAHit) {
    struct Case {
        Sensitivity spacing;
        float pause;
    };
    for (const Case c : {Case{Sensitivity::None, 0.1f}, Case{Sensitivity::High, 0.3f}}) {
        SCOPED_TRACE(static_cast<int>(c.spacing));
        auto mine = Record();
        mine->projectileCollision = true;
        mine->spaceBetweenHits = c.spacing;
        auto theirs = Record();
        const Vector3 where(0, 8, 0);  // high above both fighters
        auto a = Launch(p1, mine, where);
        auto b = Launch(p2, theirs, where);
        const Vector3 start = a->transform().position();
        f.Steps(1);
        ASSERT_TRUE(a);
        EXPECT_FLOAT_EQ(a->freezeTimer, c.pause);
        EXPECT_NEAR(a->transform().position().x, start.x, 1e-4f);
        EXPECT_TRUE(a->destroyMe);
        EXPECT_TRUE(a->IsDestroyed());
        World::Destroy(Handle<platform::GameObject>(&b->gameObject()));
        f.Steps(1);
        EXPECT_FALSE(a);
    }
}

// Two one-hit projectiles that meet between the fighters both clash and end there: the one spent first still
// stops the other, and neither reaches a fighter.
TEST_F(Projectiles, TwoOneHitProjectilesThatMeetBothEndAndHitNoOne) {
    for (auto* fighter : {p1, p2}) fighter->Physics()->ResetForces(true, true);
    const Vector3 between = (At(p1) + At(p2)) / 2.0f;
    ASSERT_GT(std::abs(At(p2).x - At(p1).x), 3) << "the fighters stand out of the projectiles' reach";
    auto mine = Record();
    mine->projectileCollision = true;
    auto theirs = Record();
    theirs->projectileCollision = true;
    auto a = Launch(p1, mine, between);
    auto b = Launch(p2, theirs, between);
    const float life1 = p1->myInfo->currentLifePoints, life2 = p2->myInfo->currentLifePoints;
    f.Steps(60);
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
    EXPECT_FLOAT_EQ(p1->myInfo->currentLifePoints, life1);
    EXPECT_FLOAT_EQ(p2->myInfo->currentLifePoints, life2);
    EXPECT_EQ(p1->comboHits + p2->comboHits, 0);
}

TEST_F(Projectiles, AnOpponentAlreadyStruckLetsItPass) {
    auto data = Record();
    data->speed = 0;
    auto projectile = Launch(p1, data, At(p2));
    p2->myHitBoxesScript->isHit = true;
    const float life = p2->myInfo->currentLifePoints;
    p2->myHitBoxesScript->isHit = true;
    projectile->DoFixedUpdate();
    EXPECT_EQ(projectile->totalHits, 1);
    EXPECT_FLOAT_EQ(p2->myInfo->currentLifePoints, life);
}

TEST_F(Projectiles, ASpentProjectileStrikesNoMore) {
    auto data = Record();
    data->speed = 0;
    auto projectile = Launch(p1, data, At(p2));
    const float life = p2->myInfo->currentLifePoints;
    projectile->DoFixedUpdate();
    EXPECT_EQ(projectile->totalHits, 0);
    EXPECT_FLOAT_EQ(p2->myInfo->currentLifePoints, life - 10);
    projectile->freezeTimer = 0;
    p2->myHitBoxesScript->isHit = false;
    projectile->DoFixedUpdate();
    EXPECT_FLOAT_EQ(p2->myInfo->currentLifePoints, life - 10);
}

// The knocked-out fighter's projectile lands on the winner after the round is decided: the winner is not marked
// dead, recovers to idle and plays its outro.
TEST_F(Projectiles, ALingeringProjectileDoesNotKillTheWinner) {
    f.config()->roundOptions->totalRounds = 1;
    auto data = Record();
    data->speed = 0;
    p1->myInfo->currentLifePoints = 10;
    p1->GetHit(PointsHit(50), 0, {});
    ASSERT_TRUE(p1->isDead);
    auto projectile = Launch(p1, data, At(p2));
    p2->myHitBoxesScript->isHit = false;
    projectile->DoFixedUpdate();
    ASSERT_EQ(p2->currentSubState, SubStates::Stunned);
    EXPECT_FALSE(p2->isDead);
    EXPECT_LT(p2->stunTime, 1);
    const auto& idle = p2->MoveSet()->basicMoves->idle;
    bool idleAgain = false;
    for (int i = 0; i < 300 && !p2->outroPlayed; ++i) {
        f.Steps(1);
        idleAgain = idleAgain || (p2->currentSubState == SubStates::Resting && p2->MoveSet()->IsBasicMovePlaying(idle));
    }
    EXPECT_TRUE(idleAgain);
    EXPECT_FALSE(p2->isDead);
    EXPECT_TRUE(p2->outroPlayed);
    ASSERT_TRUE(p2->currentMove);
    EXPECT_EQ(p2->currentMove->name, p2->MoveSet()->outro->name);
}

// The frame counts a projectile hands on: 30 to a hit, 20 to a block or a parry (seen as a stun by frame advantage).
TEST_F(Projectiles, HitsBlocksAndParriesGetTheirFrameCounts) {
    auto& block = *f.config()->blockOptions;
    block.blockType = BlockType::HoldBack;
    block.parryType = ParryType::TapForward;
    block.parryStunType = ParryStunType::BlockStunPercentage;
    block.parryStunFrames = 100;
    enum class Guard { None, Block, Parry };
    struct Case {
        Guard guard;
        SubStates subState;
        int frames;
    };
    for (const Case c : {Case{Guard::None, SubStates::Stunned, 30}, Case{Guard::Block, SubStates::Blocking, 20},
                         Case{Guard::Parry, SubStates::Blocking, 20}}) {
        SCOPED_TRACE(static_cast<int>(c.guard));
        p2->ResetData(true);
        p2->myHitBoxesScript->isHit = false;
        p2->isBlocking = c.guard == Guard::Block;
        p2->potentialParry = c.guard == Guard::Parry ? 0.5f : 0;
        auto projectile = Launch(p1, Record(), At(p2));
        projectile->hit->hitStunType = HitStunType::FrameAdvantage;
        projectile->DoFixedUpdate();
        EXPECT_EQ(p2->currentSubState, c.subState);
        EXPECT_FLOAT_EQ(p2->stunTime, static_cast<float>(c.frames) / 60);
        World::Destroy(Handle<platform::GameObject>(&projectile->gameObject()));
    }
}

// The hit's effect appears only when the projectile hands its contact points on.
TEST_F(Projectiles, WithoutHitEffectsOnHitTheHitGetsNoContacts) {
    int sparks = 0;
    auto spark = New<platform::Template>();
    spark->name = "Spark";
    spark->build = [&sparks](Handle<platform::GameObject> parent) {
        ++sparks;
        return World::CreateGameObject("Spark", parent);
    };
    f.config()->hitOptions->weakHit->hitParticle = Resource<platform::Template>{"fx/spark", spark};
    for (const bool effects : {false, true}) {
        SCOPED_TRACE(effects);
        sparks = 0;
        p2->comboHits = 0;
        p2->myHitBoxesScript->isHit = false;
        auto data = Record();
        data->hitEffectsOnHit = effects;
        auto projectile = Launch(p1, data, At(p2));
        projectile->DoFixedUpdate();
        EXPECT_EQ(p2->comboHits, 1);
        EXPECT_EQ(sparks, effects ? 1 : 0);
        World::Destroy(Handle<platform::GameObject>(&projectile->gameObject()));
    }
}

}  // namespace
}  // namespace vorn
