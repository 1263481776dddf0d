#include <gtest/gtest.h>

#include "HitFixture.h"
#include "fighter/HitBoxesScript.h"
#include "fighter/ProjectileMoveScript.h"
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
    int stepsAfterLast = -1;
    for (int i = 0; i < 200 && projectile; ++i) {
        p2->myHitBoxesScript->isHit = false;  // every step may strike
        const int before = projectile->totalHits;
        f.Steps(1);
        if (!projectile) break;
        if (projectile->totalHits < before) {
            ++hits;
            EXPECT_FLOAT_EQ(projectile->freezeTimer, 0.05f * 1.2f);
            EXPECT_FLOAT_EQ(projectile->hit->pushForce.x, 4 * projectile->direction.x * static_cast<float>(p2->mirror));
            if (hits == 3) stepsAfterLast = 0;
        } else if (stepsAfterLast >= 0) {
            ++stepsAfterLast;
        }
    }
    EXPECT_EQ(hits, 3);
    EXPECT_FALSE(projectile);
    // Two passes of the delayed actions: the hit step's own and the next step's, at whose end it is gone.
    EXPECT_EQ(stepsAfterLast, 0);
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

// The knocked-out fighter's projectile lands on the winner after the round is decided.
TEST_F(Projectiles, ALingeringProjectileDoesNotKillTheWinner) {
    auto data = Record();
    data->speed = 0;
    p1->myInfo->currentLifePoints = 10;
    p1->GetHit(PointsHit(50), 0, {});
    ASSERT_TRUE(p1->isDead);
    auto projectile = Launch(p1, data, At(p2));
    p2->myHitBoxesScript->isHit = false;
    projectile->DoFixedUpdate();
    EXPECT_FALSE(p2->isDead);
    EXPECT_LT(p2->stunTime, 1);
}

}  // namespace
}  // namespace vorn
