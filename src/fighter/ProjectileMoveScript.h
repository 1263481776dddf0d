#pragma once
// A live projectile of a fighter: flies in a straight line at a fixed speed, clashes with the opponent's
// projectiles, makes the opponent block when its block area reaches them, and delivers its hit through the
// opponent's hit, block and parry handling. The move that casts it sets data, mirror and the three fighter parts,
// then appends it to its owner's list; the manager steps it after the owner's animation driver.
#include <cstddef>
#include <vector>

#include "data/Hit.h"
#include "data/MoveInfo.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector3.h"
#include "platform/object/Component.h"
#include "platform/object/Handle.h"
#include "platform/object/Template.h"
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
    // True once the projectile is gone; with destroyMe set it ends the flight first.
    virtual bool IsDestroyed();
    // Set up from its record (a cast one launches at the next start pass).
    bool launched() const { return launched_; }
    // Gone: its object destroyed, or its flight over and the object put away for a later cast.
    bool gone() const { return destroying() || spent_; }
    // Its owner may cast it again: the flight is over and no timed end of it is still queued.
    bool Reusable() const { return spent_ && pendingEnds_ == 0 && !destroying(); }
    // Back to the state of a projectile just made, its records kept for reuse; it launches again at the next
    // start pass, once its object is active.
    void Rearm();
    // Ends the flight: the object of a projectile made from a template is made inactive and kept by its owner for
    // a later cast; any other is destroyed.
    void PutAway();
    // What a launch fills, made ahead for a projectile kept for later casts.
    void Prepare();
    // A timed end of the flight (its duration, or the steps after its last hit), queued as a delayed action.
    void EndFlight();

    const platform::Template* madeFrom = nullptr;  // the template of its object, for reuse by the same cast
    // The renderer's world box (min x, min y, max x, max y); zeros without a renderer.
    Rect GetBounds() const;
    void UpdateRenderer();

protected:
    void Start() override;

private:
    void SpawnImpact();
    void Clash(ControlsScript& opponent, float dt);
    void Strike(ControlsScript& opponent, const CollisionPoints& contacts);

    template <class Delay>
    void EndLater(Delay delay);

    Ref<Hit> FreeHit();

    static constexpr std::size_t kHits = 4;
    std::vector<Ref<Hit>> hits_;  // the hits it made, kept for later flights
    bool launched_ = false;
    bool spent_ = false;     // the flight is over; the object waits, inactive, for its next cast
    int pendingEnds_ = 0;    // timed ends of the flight still queued
};

}  // namespace vorn
