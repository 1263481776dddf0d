#pragma once
// A live projectile of a fighter: flies in a straight line at a fixed speed, clashes with the opponent's
// projectiles, makes the opponent block when its block area reaches them, and delivers its hit through the
// opponent's hit, block and parry handling. The move that casts it sets data, mirror and the three fighter parts,
// then appends it to its owner's list; the manager steps it after the owner's animation driver.
#include "data/Hit.h"
#include "data/MoveInfo.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector3.h"
#include "platform/object/Component.h"
#include "platform/object/Handle.h"
#include "platform/render/Renderer.h"

namespace vorn {

class CollisionPoints;
class ControlsScript;
class HitBoxesScript;

class ProjectileMoveScript : public platform::Component {
public:
    Ref<Projectile> data;  // the move's record, shared with the move; read only
    int mirror = -1;       // the owner's mirror at launch
    platform::Handle<HitBoxesScript> opHitBoxesScript;
    platform::Handle<ControlsScript> opControlsScript;
    platform::Handle<ControlsScript> myControlsScript;
    Ref<HurtBox> hurtBox;  // the striking box, re-anchored at the projectile every step
    Ref<HitBox> hitBox;    // the projectile's own body, for clashes
    Ref<BlockArea> blockableArea;
    bool destroyMe = false;  // the last hit is used up: the next IsDestroyed removes the projectile
    Ref<Hit> hit;            // the hit it delivers, built from the record
    Vector3 direction{1, 0, 0};
    int totalHits = 0;        // hits left
    float freezeTimer = 0;    // seconds during which the step only counts down
    float clashFreezeTime = 0.1f;
    bool obeyDirectionalHit = false;
    bool hitEffectsOnHit = false;
    Vector3 movement;  // units per second
    platform::Handle<platform::Renderer> projectileRenderer;

    // The set-up from data and mirror; runs once, at the start pass or before the first step, whichever is first.
    void Launch();
    // One fixed step of flight, clash and hit.
    virtual void DoFixedUpdate();
    // True once the projectile is gone; with destroyMe set it destroys the projectile object first.
    virtual bool IsDestroyed();
    // The renderer's world box (min x, min y, max x, max y); zeros without a renderer.
    Rect GetBounds() const;
    void UpdateRenderer();

protected:
    void Start() override;

private:
    void SpawnImpact();
    void Clash(ControlsScript& opponent, float dt);
    void Strike(ControlsScript& opponent, const CollisionPoints& contacts);

    bool launched_ = false;
};

}  // namespace vorn
