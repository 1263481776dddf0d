// A fighter's movement and its locomotion clips.
#include "fighter/PhysicsScript.h"

#include "core/Vorn.h"
#include "data/GlobalInfo.h"
#include "data/ScreenRecords.h"
#include "fighter/ControlsScript/ControlsScript.h"
#include "fighter/MoveSetScript/MoveSetScript.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/object/Template.h"
#include "platform/object/World.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/time/Time.h"

namespace vorn {

using platform::Log;
using platform::Mathf;

namespace {

// Dereferences without a test, so the configuration has to be loaded before any method that uses
// it runs. Start checks for it first.
const GlobalInfo& Config() { return *Vorn::config(); }

// Guards against both a missing move and a move without its first clip, so callers can pass
// optional moves directly.
bool HasClip(const Ref<BasicMoveInfo>& move) { return move && move->clip1; }

// The fighter walks towards its opponent: +x while on the left (mirror -1), -x while on the right.
bool Forward(float direction, int mirror) { return (direction > 0 && mirror == -1) || (direction < 0 && mirror == 1); }
// The opposite of Forward for the same mirror. A direction of 0 is neither, so a fighter standing
// still matches neither test.
bool Backward(float direction, int mirror) { return (direction > 0 && mirror == 1) || (direction < 0 && mirror == -1); }

}  // namespace

void PhysicsScript::Start() {
    groundLayer = platform::LayerMask::NameToLayer("Ground");
    // The mask keeps the low five bits, so the shift stays within 0 to 31 even for a negative
    // layer number: -1 becomes 31.
    groundMask = 1 << (groundLayer & 31);
    controlsScript = gameObject().GetComponent<ControlsScript>();
    if (!controlsScript) return;
    character = controlsScript->character;
    // The move set is looked up on the character object, not on this one, so the controls script
    // has to be found first.
    if (character) moveSetScript = character->GetComponent<MoveSetScript>();
    if (controlsScript->myInfo && Vorn::config())
        appliedGravity = controlsScript->myInfo->physics->weight * Config().gravity;
}

void PhysicsScript::Translate(float x, float y) {
    auto& t = transform();
    t.localPosition = {t.localPosition.x + x, t.localPosition.y + y, t.localPosition.z};
}

// maxVerticalForce is the speed reached at touchdown, which ApplyForces and PlayAirborne use as
// the scale of the arc. From the ground with force 10 and gravity 20 the time is 0.5 and the
// maximum 10, the take-off force itself. Started higher up, the maximum exceeds the force.
void PhysicsScript::UpdateAirTime(float force) { airTime = GetPossibleAirTime(force), maxVerticalForce = airTime * appliedGravity; }

// Times the fall from the apex to height 0, not the whole flight. The apex is force squared over
// 2g plus the current height: force 10, gravity 20 and height 0 give 2.5, and the root of 5 / 20
// is 0.5. A negative force counts like a positive one because it is squared.
float PhysicsScript::GetPossibleAirTime(float force) const {
    const float g = appliedGravity;
    if (g <= 0) return 0;  // a weightless fighter never comes down: no arc to time
    const float height = Mathf::Max(0.0f, force * force / (2 * g) + transform().position().y);
    return Mathf::Sqrt(2 * height / g);
}

// More than a query: on a hit it also snaps the fighter to height 0, so calling it can move the
// fighter. The ray starts 2 above the position and is 2.02 long, which reaches 0.02 below the
// feet. Over ground at height 0, a fighter at 0.015 is grounded and one at 0.05 is not.
bool PhysicsScript::IsGrounded() {
    const Vector3 position = transform().position();
    const Vector3 origin{position.x, position.y + 2, position.z};
    if (!platform::Physics::Raycast(origin, Vector3{0, -1, 0}, 2.02f, static_cast<std::uint32_t>(groundMask)))
        return false;
    if (position.y != 0) Translate(0, -position.y);
    return true;
}

// Affects the steps that follow. airTime and maxVerticalForce keep the values of the old gravity
// until UpdateAirTime runs again.
void PhysicsScript::ApplyNewWeight(float weight) { appliedGravity = Config().gravity * weight; }

// Goes back to the weight in the character's data, the same product that Start computes.
void PhysicsScript::ResetWeight() {
    if (controlsScript && controlsScript->myInfo) ApplyNewWeight(controlsScript->myInfo->physics->weight);
}

void PhysicsScript::ResetForces(bool resetX, bool resetY) {
    if (resetX) horizontalForce = 0;
    if (resetY) verticalForce = 0;
}

// Sets the walking speed; the movement itself happens in ApplyForces. direction picks the forward
// or backward speed and sub-state, while the sign of axis decides which way along x the fighter
// goes.
void PhysicsScript::Move(int direction, float axis) {
    if (!IsGrounded() || freeze || isTakingOff || isLanding) return;
    const auto& physics = *controlsScript->myInfo->physics;
    float value = axis;
    // Digital input drops the strength of the stick: with speed 5, an axis of -0.3 gives -5
    // instead of -1.5. Any axis that is not negative, 0 included, becomes 1.
    if (Config().inputOptions->forceDigitalInput) value = axis < 0 ? -1.0f : 1.0f;
    // Kept beyond this call: Jump takes its direction from it, ApplyForces its friction and air
    // drift, and PlayWalking its clip.
    moveDirection = value;
    float speed;
    if (direction == 1) {
        controlsScript->currentSubState = SubStates::MovingForward;
        speed = physics.moveForwardSpeed;
    } else {
        controlsScript->currentSubState = SubStates::MovingBack;
        speed = physics.moveBackSpeed;
    }
    horizontalForce = value * speed;
    controlsScript->horizontalForce = horizontalForce;
}

void PhysicsScript::Jump() {
    auto& fighter = *controlsScript;
    // A fighter still taking off may not jump again once a jump has been counted, and a running
    // move blocks jumping altogether. Past this line the stored move and the potential block are
    // dropped, even if a later test refuses the jump.
    if ((isTakingOff && currentAirJumps > 0) || fighter.currentMove) return;
    isTakingOff = false;
    isLanding = false;
    fighter.storedMove = nullptr;
    fighter.potentialBlock = false;
    const auto& physics = *fighter.myInfo->physics;
    if (fighter.currentState == PossibleStates::Down) return;
    if (fighter.currentSubState == SubStates::Blocking || fighter.currentSubState == SubStates::Stunned) return;
    // The count includes the jump from the ground: multiJumps 2 allows that one and one more in
    // the air. Land and ForceGrounded set it back to 0.
    if (currentAirJumps >= physics.multiJumps) return;
    ++currentAirJumps;
    horizontalForce = physics.jumpDistance * moveDirection;
    verticalForce = physics.jumpForce;
    // Has to come before ApplyForces, which divides by maxVerticalForce, and after a landing that
    // is 0. The direct call then makes the first step of the jump at once.
    UpdateAirTime(physics.jumpForce);
    ApplyForces(nullptr);
}

// Adds a push, with mirror giving the sign of its x part. For a fighter falling at -6 and a push
// of 10 upwards, the result is 4 when forces accumulate, but 10 when they don't or when
// resetFallingForceOnHit drops the fall first. Both bounce flags are cleared, so a bounce has to
// set its own flag after this call.
void PhysicsScript::AddForce(const Vector2& push, int mirror) {
    isGroundBouncing = false;
    isWallBouncing = false;
    if (!controlsScript->myInfo->physics->cumulativeForce) {
        horizontalForce = 0;
        verticalForce = 0;
    } else if (push.y > 0 && verticalForce < 0 && Config().comboOptions->resetFallingForceOnHit) {
        verticalForce = 0;
    }
    verticalForce += push.y;
    horizontalForce += push.x * static_cast<float>(mirror);
    UpdateAirTime(verticalForce);
}

void PhysicsScript::ForceGrounded() {
    verticalForce = 0;
    horizontalForce = 0;
    UpdateAirTime(0);
    currentAirJumps = 0;
    isTakingOff = false;
    isLanding = false;
    isGroundBouncing = false;
    isWallBouncing = false;
    const float y = transform().localPosition.y;
    if (y != 0) Translate(0, -y);
    controlsScript->currentState = PossibleStates::Stand;
}

// Makes one fixed step: forces, then position, then limits, then landing and clips. The order
// matters, because the landing and clip code reads the speed and height that the earlier parts
// leave behind.
void PhysicsScript::ApplyForces(const Ref<MoveInfo>& move) {
    if (freeze || !controlsScript || !controlsScript->myInfo) return;
    auto& fighter = *controlsScript;
    const auto& config = Config();
    const auto& physics = *fighter.myInfo->physics;
    const auto& stage = *config.selectedStage;
    const float dt = platform::Time::fixedDeltaTime();

    // 0 at take-off speed, 0.5 at the apex, 1 at touchdown; 0/0 on the ground, as IEEE has it.
    fighter.normalizedJumpArc = (maxVerticalForce + verticalForce) / (-2 * maxVerticalForce) + 1;

    // A fighter that isn't steering slides on its own friction, unless highMovingFriction is set;
    // one that is moving gets the stage's.
    float friction = moveDirection == 0 && !physics.highMovingFriction ? physics.friction : stage.groundFriction;
    if (move && move->ignoreFriction) friction = 0;

    if (!fighter.activePullIn) {
        if (!IsGrounded()) {
            friction = 0;
            // The gravity code below acts on a non-zero vertical speed. Without this nudge a
            // fighter who walks off an edge with speed 0 would hang in the air.
            if (verticalForce == 0) verticalForce = -0.1f;
        }
        if (horizontalForce != 0 && !isTakingOff) {
            // Friction slows the fighter down to a stop, never past it.
            if (horizontalForce > 0)
                horizontalForce = Mathf::Max(0.0f, horizontalForce - friction * dt);
            else
                horizontalForce = Mathf::Min(0.0f, horizontalForce + friction * dt);
            // Before the translation, so a bounce already turns this step's movement away from the
            // wall.
            WallBounce(move);
            Translate(horizontalForce * dt, 0);
        }
        if (!move || !move->ignoreGravity) {
            if (verticalForce > 0 || (verticalForce < 0 && !IsGrounded())) {
                // The speed changes first and the new speed moves the fighter. At speed 10 with
                // gravity 20 and a step of 0.02, the speed becomes 9.6 and the height grows by
                // 0.192.
                verticalForce -= appliedGravity * dt;
                Translate(moveDirection * physics.jumpDistance * dt, verticalForce * dt);
            } else if (verticalForce < 0 && fighter.currentSubState != SubStates::Stunned) {
                // On the ground the leftover fall speed is cleared, except for a stunned fighter:
                // GroundBounce still has to compare it with the minimum bounce force.
                verticalForce = 0;
            }
        }
    } else {
        const auto& pull = *fighter.activePullIn;
        auto& t = transform();
        // Covers a share of the remaining distance, so the pull slows down as it gets closer:
        // speed 5 with a step of 0.02 covers a tenth each time. That is why it ends at
        // targetDistance rather than on the exact point.
        t.SetPosition(Vector3::Lerp(t.position(), pull.position, dt * static_cast<float>(pull.speed)));
        if (pull.forceStand && !IsGrounded()) ForceGrounded();
        // The pull also ends once the stun is over. It is cleared last because pull refers to the
        // object that activePullIn holds.
        if (Vector3::Distance(t.position(), pull.position) <= pull.targetDistance ||
            fighter.currentSubState != SubStates::Stunned)
            fighter.activePullIn = nullptr;
    }

    // The opponent's reach first, then the stage: the stage has the last word.
    {
        auto& t = transform();
        float x = t.localPosition.x;
        if (fighter.opponent) {
            const float opponentX = fighter.opponent->transform().localPosition.x;
            const float reach = config.cameraOptions->maxDistance;
            x = Mathf::Clamp(x, opponentX - reach, opponentX + reach);
        }
        // With the opponent at 18, a reach of 10 and a right boundary of 15, a fighter at 20
        // passes the first clamp (8 to 28) and is then put back to 15.
        x = Mathf::Clamp(x, stage.leftBoundary, stage.rightBoundary);
        t.localPosition.x = x;
    }

    // A fighter lying down still moves and is kept in bounds above, but gets no landing or
    // locomotion clip that would replace the knockdown.
    if (fighter.currentState == PossibleStates::Down) return;

    if (IsGrounded()) {
        // A non-zero maximum marks a flight that hasn't been closed yet. Land sets it to 0, so the
        // landing runs once and not on every grounded step. The bounce is tried first, since Land
        // would clear its counter.
        if (maxVerticalForce != 0) {
            if (GroundBounce()) return;
            if (!Land(move)) return;
        }
        PlayWalking(move);
    } else if (!PlayAirborne(move)) {
        return;
    }

    // Once the fighter has come to rest the direction is forgotten, so PlayWalking stops asking
    // for a walking clip and the next step uses the resting friction.
    if (horizontalForce == 0 && verticalForce == 0) moveDirection = 0;
}

// Throws a stunned fighter back from the wall, and returns false with nothing changed if any
// condition fails.
bool PhysicsScript::WallBounce(const Ref<MoveInfo>&) {
    auto& fighter = *controlsScript;
    const auto& config = Config();
    const auto& options = *config.wallBounceOptions;
    const auto& stage = *config.selectedStage;
    const auto& hit = fighter.currentHit;
    if (static_cast<float>(wallBounceTimes) >= options.maximumBounces) return false;
    if (fighter.currentSubState != SubStates::Stunned || fighter.currentState == PossibleStates::Down) return false;
    if (options.bounceForce == Sensitivity::None) return false;
    if (Mathf::Abs(horizontalForce) < options.minimumBounceForce) return false;
    // isWallBouncing keeps one contact from counting several times; AddForce or ForceGrounded
    // clears it, for example with the next hit.
    if (!hit || !hit->wallBounce || isWallBouncing) return false;
    const float x = transform().position().x;
    // Equality has to count, because the clamp in ApplyForces stops the fighter on the boundary
    // itself.
    bool atWall = x <= stage.leftBoundary || x >= stage.rightBoundary;
    // The edge of the view can act as a wall too, at half of maxDistance from the camera: with 10,
    // that is 5 to either side.
    if (!atWall && hit->bounceOnCameraEdge) {
        if (auto camera = platform::Camera::main())
            atWall = Mathf::Abs(x - camera->transform().position().x) >= config.cameraOptions->maxDistance / 2;
    }
    if (!atWall) return false;

    if (!hit->overrideForcesOnWallBounce) {
        // Dividing by a negative number turns the speed around and weakens it: 7 becomes -5 on
        // Small, 6 becomes -5 on Medium, and High keeps the full speed.
        switch (options.bounceForce) {
            case Sensitivity::Small: horizontalForce /= -1.4f; break;
            case Sensitivity::Medium: horizontalForce /= -1.2f; break;
            case Sensitivity::High: horizontalForce = -horizontalForce; break;
            case Sensitivity::None: break;
        }
    } else {
        // The resets come before AddForce, which may add to what is left. The x part is negated so
        // that the push goes against the direction of an ordinary one.
        if (hit->resetWallBounceHorizontalPush) horizontalForce = 0;
        if (hit->resetWallBounceVerticalPush) verticalForce = 0;
        AddForce({-hit->wallBouncePushForce.x, hit->wallBouncePushForce.y}, fighter.mirror);
    }
    ++wallBounceTimes;

    const auto& basic = *moveSetScript->basicMoves;
    // On the ground the clip starts here. In the air just its name is recorded, and PlayAirborne
    // picks the clip later by way of isWallBouncing.
    if (verticalForce <= 0 && IsGrounded()) {
        const auto& clip = hit->knockOutOnWallBounce ? basic.standingWallBounceKnockdown : basic.standingWallBounce;
        moveSetScript->PlayBasicMove(clip);
        fighter.currentHitAnimation = clip->name;
    } else if (HasClip(basic.airWallBounce)) {
        fighter.currentHitAnimation = basic.airWallBounce->name;
    }
    BounceEffects(options);
    // Set after AddForce, which would otherwise clear it again.
    isWallBouncing = true;
    return true;
}

void PhysicsScript::BounceEffects(const BounceOptions& options) {
    if (options.bouncePrefab) {
        auto effect = platform::Instantiate(*options.bouncePrefab.asset, platform::Handle(&gameObject()));
        effect->transform().localPosition = {};
        platform::World::Destroy(effect, options.bounceKillTime);
    }
    if (options.shakeCamOnBounce) controlsScript->shakeDensity = options.shakeDensity;
    Vorn::PlaySound(options.bounceSound);
}

bool PhysicsScript::GroundBounce() {
    auto& fighter = *controlsScript;
    const auto& config = Config();
    const auto& options = *config.groundBounceOptions;
    const auto& hit = fighter.currentHit;
    if (static_cast<float>(groundBounceTimes) >= options.maximumBounces) return false;
    if (fighter.currentSubState != SubStates::Stunned || options.bounceForce == Sensitivity::None) return false;
    // The fall has to be fast enough: with a minimum of 5, a speed of -8 bounces and -4 goes on to
    // Land.
    if (verticalForce > -options.minimumBounceForce || !hit || !hit->groundBounce) return false;

    if (!hit->overrideForcesOnGroundBounce) {
        // The divisor stands for High unless one of the next lines replaces it. A fall of -12
        // gives an upward push of 10 on High, about 6.7 on Medium and 5 on Small.
        float divisor = -1.2f;
        if (options.bounceForce == Sensitivity::Small) divisor = -2.4f;
        if (options.bounceForce == Sensitivity::Medium) divisor = -1.8f;
        AddForce({0, verticalForce / divisor}, 1);
    } else {
        if (hit->resetGroundBounceHorizontalPush) horizontalForce = 0;
        if (hit->resetGroundBounceVerticalPush) verticalForce = 0;
        AddForce(hit->groundBouncePushForce, fighter.mirror);
    }
    ++groundBounceTimes;
    // Reads the airTime that AddForce has just computed for the bounce, so the stun outlasts the
    // new flight. Adding it earlier would use the time of the old one.
    fighter.stunTime += airTime + config.knockDownOptions->air->knockedOutTime;
    const auto& clip = moveSetScript->basicMoves->groundBounce;
    if (HasClip(clip)) {
        fighter.currentHitAnimation = clip->name;
        moveSetScript->PlayBasicMove(clip);
    }
    BounceEffects(options);
    // Set after AddForce has cleared it. While it is set, PlayAirborne leaves the bounce clip
    // alone on the way up.
    isGroundBouncing = true;
    return true;
}

// Closes a flight: resets the air counters, then settles the state and the clip. False tells
// ApplyForces to end the step without trying a walking clip.
bool PhysicsScript::Land(const Ref<MoveInfo>& move) {
    auto& fighter = *controlsScript;
    const auto& config = Config();
    maxVerticalForce = 0;
    airTime = 0;
    moveSetScript->totalAirMoves = 0;
    currentAirJumps = 0;
    isGroundBouncing = false;
    groundBounceTimes = 0;
    if (move && move->hitAnimationOverride) return false;

    const auto& basic = *moveSetScript->basicMoves;
    if (fighter.currentSubState == SubStates::Stunned) {
        // A fighter who recovered in the air lands on his feet: the stun ends here and no
        // knockdown follows.
        if (moveSetScript->IsBasicMovePlaying(basic.airRecovery)) {
            fighter.stunTime = 0;
            fighter.currentState = PossibleStates::Stand;
            return true;
        }
        const auto& knockDown = *config.knockDownOptions;
        struct Row {
            const Ref<BasicMoveInfo>& move;
            const Ref<SubKnockdownOptions>& option;
        };
        // Pairs the clip of the flight with the knockdown times that belong to it. The rows hold
        // references, so they are usable just as long as the data they point to, here within this
        // call.
        const Row rows[] = {
            {basic.getHitKnockBack, knockDown.air},
            {basic.getHitHighKnockdown, knockDown.high},
            {basic.getHitMidKnockdown, knockDown.highLow},
            {basic.getHitSweep, knockDown.sweep},
            {basic.getHitCrumple, knockDown.air},
            {basic.standingWallBounceKnockdown, knockDown.wallbounce},
            {basic.airWallBounce, knockDown.wallbounce},
            {basic.fallingFromAirHit, knockDown.air},
            {basic.fallingFromGroundBounce, knockDown.air},
        };
        // The values for a flight clip that matches no row; a match below replaces the time. The
        // stun covers lying and getting up: 0.5 and 0.4 give 0.9.
        fighter.stunTime = knockDown.air->knockedOutTime + knockDown.air->standUpTime;
        fighter.currentState = PossibleStates::Down;
        for (const Row& row : rows) {
            // A row counts only if its move has a second clip, the one played on the ground.
            // Otherwise the search goes on and may end at fallDown.
            if (row.move && row.move->clip2 && moveSetScript->IsBasicMovePlaying(row.move)) {
                fighter.stunTime = row.option->knockedOutTime + row.option->standUpTime;
                moveSetScript->PlayBasicMove(row.move, moveSetScript->GetAnimationString(row.move, 2));
                return true;
            }
        }
        if (!HasClip(basic.fallDown))
            Log::Error(
                "Fall Down From Air Hit animation not found! Make sure you have it set on Character -> Basic Moves "
                "-> Fall Down From Air Hit");
        moveSetScript->PlayBasicMove(basic.fallDown);
        return true;
    }

    if (fighter.currentState != PossibleStates::Stand) {
        if ((HasClip(basic.landing) && !move) || (move && move->cancelMoveWheLanding)) {
            fighter.isAirRecovering = false;
            moveDirection = 0;
            // Holds back Move and PlayWalking while it is set, so the landing clip isn't replaced
            // by a walking one.
            isLanding = true;
            fighter.KillCurrentMove();
            // landingDelay / fps seconds, queued as the landingDelay passes they make, free of float rounding.
            const int frames = fighter.myInfo->physics->landingDelay;
            // In seconds, for the speed of the clip: 6 frames at 60 fps are 0.1, so a clip of 0.4
            // seconds plays at speed 4. The queue below gets the frame count itself.
            const float delay = static_cast<float>(frames) / static_cast<float>(config.fps);
            // Built on the first landing and kept, so later landings queue the same action.
            if (!resetLandingAction_)
                resetLandingAction_ = Vorn::Action::Of<&PhysicsScript::ResetLanding>(platform::Handle(this));
            Vorn::DelaySynchronizedAction(resetLandingAction_, frames);
            moveSetScript->PlayBasicMove(basic.landing);
            // The clip spans the delay: its speed is set outright, whatever speed the landing move gives it.
            if (basic.landing->autoSpeed && delay > 0)
                moveSetScript->SetAnimationSpeed(basic.landing->name,
                                                 moveSetScript->GetAnimationLength(basic.landing->name) / delay);
        }
        // Reached also when a move carries on through the landing: the fighter then counts as
        // standing again, while a crouching one stays crouched.
        if (fighter.currentState != PossibleStates::Crouch) fighter.currentState = PossibleStates::Stand;
    }
    return true;
}

void PhysicsScript::PlayWalking(const Ref<MoveInfo>& move) {
    const auto& fighter = *controlsScript;
    // Stun, block and running moves bring their own clips, which a walking clip would cut off.
    if (fighter.currentSubState == SubStates::Stunned || fighter.isBlocking || fighter.blockStunned || move) return;
    if (isTakingOff || isLanding || fighter.currentState != PossibleStates::Stand) return;
    const auto& basic = *moveSetScript->basicMoves;
    // Direction and mirror together decide the clip: moving towards +x is forward for mirror -1
    // and backward for mirror 1.
    if (Forward(moveDirection, fighter.mirror)) {
        if (!HasClip(basic.moveForward))
            Log::Error(
                "Move Forward animation not found! Make sure you have it set on Character -> Basic Moves -> Move "
                "Forward");
        moveSetScript->PlayBasicMove(basic.moveForward, false);
    } else if (Backward(moveDirection, fighter.mirror)) {
        if (!HasClip(basic.moveBack))
            Log::Error("Move Back animation not found! Make sure you have it set on Character -> Basic Moves -> Move Back");
        moveSetScript->PlayBasicMove(basic.moveBack, false);
    }
}

bool PhysicsScript::PlayAirborne(const Ref<MoveInfo>& move) {
    auto& fighter = *controlsScript;
    // A running move keeps its own clip. The state alone is corrected, so that a move started on
    // the ground no longer counts as standing.
    if (move) {
        if (fighter.currentState == PossibleStates::Stand) fighter.currentState = PossibleStates::StraightJump;
        return true;
    }
    const auto& config = Config();
    const auto& basic = *moveSetScript->basicMoves;
    const bool stunned = fighter.currentSubState == SubStates::Stunned;
    const float knockBackMin = config.comboOptions->knockBackMinForce;
    // A minimum of 0 turns knock-back clips off rather than allowing them at any speed.
    const bool knockBack =
        HasClip(basic.getHitKnockBack) && knockBackMin > 0 && Mathf::Abs(horizontalForce) > knockBackMin;
    // Above 0 and up to 1 the fighter rises, at 0 or below it falls. Walking off an edge divides a
    // negative speed by a maximum of 0, which gives minus infinity and counts as falling. Above 1,
    // or for 0/0, the current clip stays.
    const float r = verticalForce / maxVerticalForce;
    const Ref<BasicMoveInfo>* chosen = nullptr;
    if (r > 0 && r <= 1) {
        if (isGroundBouncing) return false;
        // The jump state is set on the way up and isn't touched while falling, so the fall clips
        // below still know which way the jump went.
        if (moveDirection == 0)
            fighter.currentState = PossibleStates::StraightJump;
        else if (Forward(moveDirection, fighter.mirror))
            fighter.currentState = PossibleStates::ForwardJump;
        else
            fighter.currentState = PossibleStates::BackJump;
        if (stunned) {
            if (isWallBouncing && HasClip(basic.airWallBounce)) {
                chosen = &basic.airWallBounce;
            } else if (knockBack) {
                chosen = &basic.getHitKnockBack;
                airTime *= 2;
            } else {
                if (!HasClip(basic.getHitAir))
                    Log::Error(
                        "Get Hit Air animation not found! Make sure you have it set on Character -> Basic Moves -> Get "
                        "Hit Air");
                chosen = &basic.getHitAir;
            }
        } else if (fighter.isAirRecovering && HasClip(basic.airRecovery)) {
            chosen = &basic.airRecovery;
        } else if (fighter.currentState == PossibleStates::ForwardJump && HasClip(basic.jumpForward)) {
            chosen = &basic.jumpForward;
        } else if (fighter.currentState == PossibleStates::BackJump && HasClip(basic.jumpBack)) {
            chosen = &basic.jumpBack;
        } else {
            if (!HasClip(basic.jumpStraight))
                Log::Error(
                    "Jump animation not found! Make sure you have it set on Character -> Basic Moves -> Jump Straight");
            chosen = &basic.jumpStraight;
        }
    } else if (r <= 0) {
        // The bounce flags are asked before the stun, since a bouncing fighter is usually stunned
        // too and would otherwise get the plain hit clips.
        if (isGroundBouncing && HasClip(basic.fallingFromGroundBounce)) {
            chosen = &basic.fallingFromGroundBounce;
        } else if (isWallBouncing && HasClip(basic.airWallBounce)) {
            chosen = &basic.airWallBounce;
        } else if (stunned) {
            if (knockBack) {
                chosen = &basic.getHitKnockBack;
            } else if (HasClip(basic.fallingFromAirHit)) {
                chosen = &basic.fallingFromAirHit;
            } else {
                if (!HasClip(basic.getHitAir))
                    Log::Error(
                        "Air Juggle animation not found! Make sure you have it set on Character -> Basic Moves -> Air "
                        "Juggle");
                chosen = &basic.getHitAir;
            }
        } else if (fighter.isAirRecovering && HasClip(basic.airRecovery)) {
            // A fighter who walked off an edge is still in the standing state here, so it matches
            // neither jump direction and ends with fallStraight.
            chosen = &basic.airRecovery;
        } else if (fighter.currentState == PossibleStates::ForwardJump && HasClip(basic.fallForward)) {
            chosen = &basic.fallForward;
        } else if (fighter.currentState == PossibleStates::BackJump && HasClip(basic.fallBack)) {
            chosen = &basic.fallBack;
        } else {
            if (!HasClip(basic.fallStraight))
                Log::Error(
                    "Fall animation not found! Make sure you have it set on Character -> Basic Moves -> Fall Straight");
            chosen = &basic.fallStraight;
        }
    } else {
        return true;
    }
    const Ref<BasicMoveInfo>& clip = stunned && overrideStunAnimation ? overrideStunAnimation : *chosen;
    // Runs on every airborne step, so a clip that is already playing must not be started again, or
    // it would stay on its first frame.
    if (!overrideAirAnimation && clip && !moveSetScript->IsBasicMovePlaying(clip)) {
        moveSetScript->PlayBasicMove(clip);
        // Fits the clip to airTime: 0.6 seconds of clip over 0.5 in the air plays at 1.2. The test
        // avoids dividing by 0, the time of a weightless fighter.
        if (clip->autoSpeed && airTime > 0)
            moveSetScript->SetAnimationNormalizedSpeed(clip->name, moveSetScript->GetAnimationLength(clip->name) / airTime);
    }
    return true;
}

}  // namespace vorn
