#pragma once
// A fighter's movement: walking, jumps, gravity, pushes, friction, wall and ground bounces, pull-ins, the stage and
// camera limits and landing, and the locomotion and airborne clips that follow from them. It sits on the fighter
// object; the fighter's step calls ApplyForces once per fixed step. Forces are velocities in world units per
// second, in the fighter object's axes (facing turns only the model); the ground line is y = 0.
#include "data/CharacterInfo.h"
#include "data/FightOptions.h"
#include "data/MoveInfo.h"
#include "platform/events/Delegate.h"
#include "platform/math/Vector2.h"
#include "platform/object/Component.h"
#include "platform/object/Handle.h"

namespace vorn {

class ControlsScript;
class MoveSetScript;

class PhysicsScript : public platform::Component {
public:
    // Hit freeze: ApplyForces and Move do nothing while set. Cleared by the hit-pause end and the camera release;
    // a cinematic overwrites it with the manager's freezePhysics.
    bool freeze = false;
    float airTime = 0;  // seconds a fall from the apex of the current arc takes
    bool isGroundBouncing = false;
    bool isWallBouncing = false;  // a wall bounce happened during the current stun
    int wallBounceTimes = 0;
    bool isTakingOff = false;
    bool isLanding = false;
    int currentAirJumps = 0;
    Ref<BasicMoveInfo> overrideStunAnimation;
    float moveDirection = 0;  // the last walking input: the stick value or ±1; 0 when idle
    float verticalForce = 0;
    float horizontalForce = 0;
    // Vertical speed at touchdown of the current arc (appliedGravity × airTime); 0 while on the ground.
    float maxVerticalForce = 0;
    bool overrideAirAnimation = false;
    int groundLayer = 0;
    int groundMask = 0;
    int groundBounceTimes = 0;
    float appliedGravity = 0;
    platform::Handle<ControlsScript> controlsScript;
    platform::Handle<MoveSetScript> moveSetScript;
    platform::Handle<platform::GameObject> character;

    void ApplyForces() { ApplyForces(nullptr); }
    void ApplyForces(const Ref<MoveInfo>& move);
    void Move(int direction, float axis);  // direction 1 is forward, any other back
    void Jump();
    void AddForce(const Vector2& push, int mirror);
    void ResetForces(bool resetX, bool resetY);
    void ForceGrounded();
    bool IsGrounded();  // also snaps a fighter within the ground test's reach onto y = 0
    bool IsMoving() const { return moveDirection != 0; }
    bool IsJumping() const { return currentAirJumps > 0; }
    float GetPossibleAirTime(float verticalForce) const;
    void ApplyNewWeight(float weight);
    void ResetWeight();
    void ResetLanding() { isLanding = false; }

protected:
    void Start() override;

private:
    void UpdateAirTime(float force);
    bool WallBounce(const Ref<MoveInfo>& move);
    bool GroundBounce();
    void BounceEffects(const BounceOptions& options);
    // Each is false when it ends the step.
    bool Land(const Ref<MoveInfo>& move);
    void PlayWalking(const Ref<MoveInfo>& move);
    bool PlayAirborne(const Ref<MoveInfo>& move);
    void Translate(float x, float y);

    platform::Delegate<void()> resetLandingAction_;  // made once, so a landing allocates no new delegate
};

}  // namespace vorn
