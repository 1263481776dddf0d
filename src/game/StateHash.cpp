/*
 * Folds the state of a running match into one 64-bit number, so that two runs can be compared step
 * by step. OfMatch starts a fresh hash and passes it through HashFighter, HashPhysics and
 * HashMove, then adds the shared state itself; each Add overload ends in Bytes, which updates the
 * running value. The order of the calls is part of the result, so hashes compare only between runs
 * that use the same field list.
 */
#include "game/StateHash.h"

#include <bit>
#include <cmath>

#include "core/VornState.h"
#include "data/GlobalInfo.h"
#include "fighter/CameraScript.h"
#include "fighter/ControlsScript/ControlsScript.h"
#include "fighter/PhysicsScript.h"
#include "platform/object/GameObject.h"
#include "platform/random/Random.h"
#include "platform/render/Camera.h"

namespace vorn {

// The exclusive or comes before the multiplication, as FNV-1a requires, and the unsigned product
// wraps modulo 2^64. Integers arrive as they lie in memory, so the machine's byte order affects
// the result.
void StateHash::Bytes(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        hash_ ^= bytes[i];
        hash_ *= kPrime;
    }
}

void StateHash::Add(float v) { Add(std::isnan(v) ? kNaNBits : std::bit_cast<std::uint32_t>(v)); }

// A NaN is widened to 64 bits, so a double feeds eight bytes whatever its value.
void StateHash::Add(double v) {
    Add(std::isnan(v) ? static_cast<std::uint64_t>(kNaNBits) : std::bit_cast<std::uint64_t>(v));
}

// The length goes first to keep neighbouring texts apart: "ab" then "c" feeds 2ab1c, while "a"
// then "bc" feeds 1a2bc.
void StateHash::Add(std::string_view text) {
    Add(static_cast<std::uint64_t>(text.size()));
    Bytes(text.data(), text.size());
}

void StateHash::Add(const platform::Vector3& v) {
    Add(v.x);
    Add(v.y);
    Add(v.z);
}

void StateHash::Add(const platform::Quaternion& q) {
    Add(q.x);
    Add(q.y);
    Add(q.z);
    Add(q.w);
}

// The marker comes first, so having no move differs from having one with an empty name at frame 0.
void HashMove(StateHash& h, const MoveInfo* move) {
    h.Add(move != nullptr);
    if (!move) return;
    h.Add(move->moveName);
    h.Add(move->currentFrame);
    h.Add(move->currentTick);
}

namespace {

// The physics fields the fight reads. The forces and jump state arrive with the full physics component; until then
// only what the component has is hashed.
template <class P>
void HashPhysicsFields(StateHash& h, const P& p) {
    h.Add(p.freeze);
    // All or nothing: if P lacks one of these members, freeze alone is hashed. This has to stay a
    // template, because outside one a missing member is a compile error and not a false condition.
    if constexpr (requires {
                      p.verticalForce, p.horizontalForce, p.maxVerticalForce, p.appliedGravity, p.airTime,
                          p.moveDirection, p.isTakingOff, p.isLanding, p.isGroundBouncing, p.isWallBouncing,
                          p.wallBounceTimes, p.groundBounceTimes, p.currentAirJumps;
                  }) {
        for (float v : {p.verticalForce, p.horizontalForce, p.maxVerticalForce, p.appliedGravity, p.airTime,
                        p.moveDirection})
            h.Add(v);
        for (bool v : {p.isTakingOff, p.isLanding, p.isGroundBouncing, p.isWallBouncing}) h.Add(v);
        for (int v : {p.wallBounceTimes, p.groundBounceTimes, p.currentAirJumps}) h.Add(v);
    }
}

}  // namespace

void HashPhysics(StateHash& h, const PhysicsScript& physics) { HashPhysicsFields(h, physics); }

void HashFighter(StateHash& h, const ControlsScript& f) {
    const auto& self = f.gameObject().transform();
    h.Add(self.position());
    h.Add(self.rotation());
    // Identity stands in for a missing character, so the fields after it keep their place in the
    // byte stream.
    h.Add(f.character ? f.character->transform().rotation() : platform::Quaternion::identity);
    h.Add(f.mirror);
    h.Add(f.targetYRotation);
    h.Add(f.horizontalForce);
    if (const PhysicsScript* physics = f.Physics()) HashPhysics(h, *physics);
    h.Add(f.currentState);
    h.Add(f.currentSubState);
    h.Add(f.currentBasicMove);
    h.Add(f.isBlocking);
    h.Add(f.blockStunned);
    h.Add(f.potentialBlock);
    h.Add(f.potentialParry);
    h.Add(f.stunTime);
    h.Add(f.isDead);
    h.Add(f.isAirRecovering);
    h.Add(f.roundsWon);
    h.Add(f.comboHits);
    h.Add(f.comboDamage);
    h.Add(f.shakeDensity);
    h.Add(f.normalizedDistance);
    h.Add(f.normalizedJumpArc);
    h.Add(f.activeGaugeDPS);
    h.Add(f.totalDrained);
    h.Add(f.idleTimer);
    h.Add(f.storedMoveTime);
    h.Add(f.introPlayed());
    h.Add(f.myInfo ? f.myInfo->currentLifePoints : 0.0f);
    h.Add(f.myInfo ? f.myInfo->currentGaugePoints : 0.0f);
    HashMove(h, f.currentMove.get());
    HashMove(h, f.storedMove.get());
    // Pairs go in as the container yields them, so its iteration order is part of the hash.
    for (const auto& [button, seconds] : f.inputHeldDown) {
        h.Add(button);
        h.Add(seconds);
    }
    // Adds the number of projectiles, not their own state. The cast picks the 64-bit overload
    // whatever the width of size_t.
    h.Add(static_cast<std::uint64_t>(f.projectiles.size()));
}

std::uint64_t StateHash::OfMatch() {
    StateHash h;
    const auto& s = Vorn::state();
    for (const auto* fighter : {s.p1ControlsScript.Get(), s.p2ControlsScript.Get()}) {
        h.Add(fighter != nullptr);
        if (fighter) HashFighter(h, *fighter);
    }
    if (auto camera = platform::Camera::main()) {
        h.Add(camera->transform().position());
        h.Add(camera->transform().rotation());
        h.Add(camera->fieldOfView);
    }
    if (const CameraScript* camera = s.cameraScript.Get()) {
        h.Add(camera->targetPosition);
        h.Add(camera->targetFieldOfView);
        h.Add(camera->killCamMove);
    }
    // Both are needed: the timer step lowers timerSeconds once timer drops below it, so 41.99
    // against 42 makes it 41 and raises OnTimer.
    h.Add(s.timer);
    h.Add(s.timerSeconds);
    h.Add(s.timerPaused);
    h.Add(s.gameRunning);
    if (s.config) {
        h.Add(s.config->currentRound);
        h.Add(s.config->lockInputs);
        h.Add(s.config->lockMovements);
    }
    // The generator's state shows an extra or missing draw even while both fighters still look the
    // same.
    const auto random = platform::Random::Engine().state();
    for (std::uint32_t word : {random.s0, random.s1, random.s2, random.s3}) h.Add(word);
    h.Add(static_cast<std::uint64_t>(s.localDelayedActions.size()));
    h.Add(static_cast<std::uint64_t>(s.synchronizedDelayedActions.size()));
    return h.value();
}

}  // namespace vorn
