// A projectile in flight: set-up, flight, clash with the opponent's projectiles, hit, and destruction. Every timed
// destruction goes through the synchronized delayed actions, so it is counted in fixed steps.
#include "fighter/ProjectileMoveScript.h"

#include <span>

#include "input/VornController.h"
#include "core/Vorn.h"
#include "data/GlobalInfo.h"
#include "fighter/ControlsScript/ControlsScript.h"
#include "fighter/HitBoxesScript.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/object/GameObject.h"
#include "platform/object/Template.h"
#include "platform/object/World.h"
#include "platform/physics/Physics.h"
#include "platform/time/Time.h"

namespace vorn {
namespace {

using platform::Handle;
using platform::Mathf;

bool FollowsBounds(const HurtBox& box) { return box.followXBounds || box.followYBounds; }

bool Ready(const Handle<VornController>& controller) { return controller && controller->isReady(); }

// An impact goes after seconds (converted to fixed steps).
void DestroyLater(const Handle<platform::GameObject>& object, float seconds) {
    if (!object) return;
    Vorn::DelaySynchronizedAction(Vorn::Action([object] {
                                      if (object) platform::World::Destroy(object);
                                  }),
                                  seconds);
}

// Each record refilled in place when nothing else holds it (a defender may still read the last hit), otherwise
// made anew.
template <class R>
void Fill(Ref<R>& record, const R& value) {
    if (record && record.use_count() == 1) *record = value;
    else record = New<R>(value);
}

template <class R>
void Reset(Ref<R>& record) {
    if (record && record.use_count() == 1) *record = R{};
    else record = New<R>();
}

// A hit with every nested record left out, made before any match: a hit is refilled from it without allocating.
Hit MakeBareHit() {
    Hit hit;
    hit.opponentConditions = nullptr;
    hit.hitEffects = nullptr;
    hit.pullEnemyIn = nullptr;
    hit.pullSelfIn = nullptr;
    return hit;
}
const Hit kBareHit = MakeBareHit();

// The hit as a new one is, its nested records reused where nothing else holds them.
void ResetHit(Hit& hit) {
    Ref<PlayerConditions> conditions = std::move(hit.opponentConditions);
    Ref<PullIn> enemy = std::move(hit.pullEnemyIn);
    Ref<PullIn> self = std::move(hit.pullSelfIn);
    hit = kBareHit;
    Reset(conditions);
    Reset(enemy);
    Reset(self);
    hit.opponentConditions = std::move(conditions);
    hit.pullEnemyIn = std::move(enemy);
    hit.pullSelfIn = std::move(self);
    // A new hit's own effects record is left out: the launch puts the projectile record's in its place.
}

}  // namespace

void ProjectileMoveScript::Start() { Launch(); }

// After seconds (converted to fixed steps) or after a number of fixed steps. A hit or clash may end the flight
// first; the action then finds it over and has nothing left to do, which is no fault to report.
template <class Delay>
void ProjectileMoveScript::EndLater(Delay delay) {
    ++pendingEnds_;
    Vorn::DelaySynchronizedAction(Vorn::Action::Of<&ProjectileMoveScript::EndFlight>(Handle<ProjectileMoveScript>(this)),
                                  delay);
}

void ProjectileMoveScript::EndFlight() {
    --pendingEnds_;
    if (!spent_) PutAway();
}

void ProjectileMoveScript::PutAway() {
    spent_ = true;
    // Only a projectile its owner made from a template is cast again; any other object goes.
    if (!madeFrom) {
        platform::World::Destroy(Handle<platform::GameObject>(&gameObject()));
        return;
    }
    // The move's record goes with the flight: while held here, the cast copy it belongs to could not be reused.
    data = nullptr;
    gameObject().SetActive(false);
}

void ProjectileMoveScript::Prepare() {
    if (!gameObject().GetComponent<platform::SphereCollider>()) gameObject().AddComponent<platform::SphereCollider>();
    if (!blockableArea) blockableArea = New<BlockArea>();
    if (!hurtBox) hurtBox = New<HurtBox>();
    if (!hitBox) hitBox = New<HitBox>();
    while (hits_.size() < kHits) hits_.push_back(New<Hit>());
}

// A defender may still read the hit of an earlier flight: a hit this projectile made that nobody else holds, or a
// new one.
Ref<Hit> ProjectileMoveScript::FreeHit() {
    for (const Ref<Hit>& made : hits_)
        if (made.use_count() == (made == hit ? 2 : 1)) return made;
    if (hits_.size() < kHits) return hits_.emplace_back(New<Hit>());
    return New<Hit>();
}

void ProjectileMoveScript::Rearm() {
    data = nullptr;
    mirror = -1;
    opHitBoxesScript = {};
    opControlsScript = {};
    myControlsScript = {};
    destroyMe = false;
    direction = Vector3{1, 0, 0};
    totalHits = 0;
    freezeTimer = 0;
    clashFreezeTime = 0.1f;
    obeyDirectionalHit = false;
    hitEffectsOnHit = false;
    movement = Vector3{};
    projectileRenderer = {};
    launched_ = false;
    spent_ = false;
    platform::World::Restart(*this);
}

void ProjectileMoveScript::Launch() {
    if (launched_) return;
    launched_ = true;
    if (!data) {
        platform::Log::Error("Projectile launched without its projectile data.");
        destroyMe = true;
        return;
    }
    const Handle<platform::GameObject> self(&gameObject());
    if (!gameObject().GetComponent<platform::SphereCollider>()) gameObject().AddComponent<platform::SphereCollider>();
    if (mirror == 1) direction = Vector3{-1, 0, 0};
    totalHits = data->totalHits;
    obeyDirectionalHit = data->obeyDirectionalHit;
    hitEffectsOnHit = data->hitEffectsOnHit;

    const float angle = static_cast<float>(data->directionAngle) / 180 * 3.1415927f;
    movement = (Vector3{0, 1, 0} * Mathf::Sin(angle) + direction * Mathf::Cos(angle)) * static_cast<float>(data->speed);
    EndLater(data->duration);

    // The offset is along the projectile's own axes, which the launch turned by directionAngle.
    transform().Translate(Vector3{data->castingOffSet.x * static_cast<float>(-mirror), data->castingOffSet.y,
                                  data->castingOffSet.z},
                          platform::Space::Self);

    Fill(blockableArea, data->blockableArea ? *data->blockableArea : BlockArea{});
    Fill(hurtBox, data->hurtBox ? *data->hurtBox : HurtBox{});
    Reset(hitBox);
    hitBox->shape = hurtBox->shape;
    hitBox->rect = hurtBox->rect;
    hitBox->followXBounds = hurtBox->followXBounds;
    hitBox->followYBounds = hurtBox->followYBounds;
    hitBox->radius = hurtBox->radius;
    hitBox->offSet = hurtBox->offSet;
    hitBox->position = self;
    UpdateRenderer();

    switch (data->spaceBetweenHits) {
        case Sensitivity::High: clashFreezeTime = 0.3f; break;
        case Sensitivity::Medium: clashFreezeTime = 0.2f; break;
        case Sensitivity::Small: clashFreezeTime = 0.15f; break;
        default: break;
    }

    hit = FreeHit();
    ResetHit(*hit);
    hit->hitType = data->hitType;
    hit->spaceBetweenHits = data->spaceBetweenHits;
    hit->hitStrength = data->hitStrength;
    hit->hitStunType = HitStunType::Frames;
    hit->hitStunOnHit = static_cast<float>(data->hitStunOnHit);
    hit->hitStunOnBlock = static_cast<float>(data->hitStunOnBlock);
    hit->damageOnHit = data->damageOnHit;
    hit->damageOnBlock = data->damageOnBlock;
    hit->damageScaling = data->damageScaling;
    hit->damageType = data->damageType;
    hit->groundHit = data->groundHit;
    hit->airHit = data->airHit;
    hit->downHit = data->downHit;
    hit->overrideHitEffects = data->overrideHitEffects;
    hit->armorBreaker = data->armorBreaker;
    hit->hitEffects = data->hitEffects;
    hit->resetPreviousHorizontalPush = true;
    hit->pushForce = data->pushForce;
    hit->pullEnemyIn->speed = 50;
    hit->pullEnemyIn->forceStand = true;
    hit->pullEnemyIn->targetDistance = 0.5f;
    hit->pullEnemyIn->enemyBodyPart = BodyPart::none;

    if (data->mirrorOn2PSide && mirror >= 1)
        transform().localRotation = transform().localRotation * platform::Quaternion::Euler(0, 180, 0);
}

void ProjectileMoveScript::UpdateRenderer() {
    if (!hurtBox || !FollowsBounds(*hurtBox)) return;
    const auto renderers = gameObject().GetComponentsInChildren<platform::Renderer>(true);
    if (renderers.empty()) {
        platform::Log::Warning("Warning: You are trying to access the projectile's bounds, but it does not have a "
                               "renderer.");
        return;
    }
    projectileRenderer = renderers.back();
}

Rect ProjectileMoveScript::GetBounds() const {
    const platform::Renderer* renderer = projectileRenderer.Get();
    if (!renderer) return Rect::zero;
    const platform::Bounds bounds = renderer->bounds();
    const Vector3 min = bounds.min(), max = bounds.max();
    return {min.x, min.y, max.x, max.y};
}

bool ProjectileMoveScript::IsDestroyed() {
    if (gone()) return true;
    if (!destroyMe) return false;
    PutAway();
    return true;
}

void ProjectileMoveScript::SpawnImpact() {
    if (!data->impactPrefab) return;
    auto impact = platform::Instantiate(*data->impactPrefab.asset, transform().position(),
                                        platform::Quaternion::Euler(0, 0, static_cast<float>(data->directionAngle)),
                                        Vorn::gameEngine());
    DestroyLater(impact, data->impactDuration);
}

void ProjectileMoveScript::DoFixedUpdate() {
    Launch();
    if (!data || !hurtBox) return;
    const float dt = platform::Time::fixedDeltaTime();
    if (freezeTimer > 0) {
        freezeTimer -= dt;
        return;
    }
    if (!Ready(Vorn::GetPlayer1Controller()) || !Ready(Vorn::GetPlayer2Controller()) || Vorn::freezePhysics()) return;
    ControlsScript* opponent = opControlsScript.Get();
    HitBoxesScript* opBoxes = opHitBoxesScript.Get();
    if (!opponent || !opBoxes) return;

    // Flight.
    const Vector3 position = transform().position() + movement * dt;
    transform().SetPosition(position);
    hurtBox->position = position;
    if (projectileRenderer && FollowsBounds(*hurtBox)) {
        hurtBox->rendererBounds = GetBounds();
        hitBox->rendererBounds = hurtBox->rendererBounds;
    }

    // The block area makes the opponent raise the guard.
    blockableArea->position = position;
    if (!opponent->isBlocking && !opponent->blockStunned && opponent->currentSubState != SubStates::Stunned &&
        !opBoxes->TestCollision(*blockableArea).empty())
        opponent->CheckBlocking(true);

    if (data->projectileCollision) Clash(*opponent, dt);

    // A spent projectile strikes no more: one whose hits are used up waits for its removal without striking.
    if (totalHits < 1) return;
    const std::span<const Ref<HurtBox>> striking(&hurtBox, 1);
    const CollisionPoints contacts = opBoxes->TestCollision(striking, HitConfirmType::Hit);
    if (contacts.empty() || !opponent->ValidateHit(hit)) return;
    Strike(*opponent, contacts);
}

// Only this projectile reacts to a clash; the other one reacts in its own step when its record allows clashes.
// A projectile spent by a clash earlier in this step (destroyMe set) is still there until the next removal pass, so
// it still stops this one.
void ProjectileMoveScript::Clash(ControlsScript& opponent, float dt) {
    const std::span<const Ref<HurtBox>> striking(&hurtBox, 1);
    for (const auto& other : opponent.projectiles) {
        ProjectileMoveScript* projectile = other.Get();
        if (!projectile || projectile->gone() || !projectile->launched() || !projectile->hitBox ||
            !projectile->hurtBox)
            continue;
        const std::span<const Ref<HitBox>> body(&projectile->hitBox, 1);
        if (HitBoxesScript::TestCollision(body, striking, HitConfirmType::Hit, mirror).empty()) continue;
        SpawnImpact();
        totalHits -= 1;
        if (totalHits < 1) destroyMe = true;
        freezeTimer = clashFreezeTime;
        transform().Translate(movement * -dt, platform::Space::World);
        hurtBox->position = transform().position();
        return;
    }
}

void ProjectileMoveScript::Strike(ControlsScript& opponent, const CollisionPoints& contacts) {
    SpawnImpact();
    totalHits -= 1;
    if (totalHits < 1) EndLater(2);

    ControlsScript* owner = myControlsScript.Get();
    Ref<MoveInfo> link;
    if (opponent.isBlocking && opponent.currentSubState != SubStates::Stunned &&
        opponent.TestBlockStances(hit->hitType)) {
        if (owner) owner->AddGauge(data->gaugeGainOnBlock);
        opponent.AddGauge(data->opGaugeGainOnBlock);
        opponent.GetHitBlocking(hit, 20, contacts);
        link = data->moveLinkOnBlock;
    } else if (opponent.potentialParry > 0 && opponent.TestParryStances(hit->hitType)) {
        opponent.AddGauge(data->opGaugeGainOnParry);
        opponent.GetHitParry(hit, 20, contacts);
        link = data->moveLinkOnParry;
    } else {
        if (owner) owner->AddGauge(data->gaugeGainOnHit);
        opponent.AddGauge(data->opGaugeGainOnHit);
        // The push follows the side the opponent is on at each hit, from the record's force.
        if (obeyDirectionalHit)
            hit->pushForce.x = data->pushForce.x * direction.x * static_cast<float>(opponent.mirror);
        opponent.GetHit(hit, 30, hitEffectsOnHit ? contacts : CollisionPoints());
        link = data->moveLinkOnStrike;
    }
    if (link && owner) owner->CastMove(link, true, data->forceGrounded);

    freezeTimer = opponent.GetHitFreezingTime(data->hitStrength) * 1.2f;
    opponent.CheckBlocking(false);
}

}  // namespace vorn
