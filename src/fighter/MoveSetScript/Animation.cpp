// The move set's animation facade: driver set-up, clip registration, basic-move plays, speed and mirroring.
#include <array>

#include "core/Vorn.h"
#include "data/GlobalInfo.h"
#include "fighter/ControlsScript/ControlsScript.h"
#include "fighter/HitBoxesScript.h"
#include "fighter/MoveSetScript/MoveSetScript.h"
#include "platform/animation/Animator.h"
#include "platform/animation/LegacyAnimation.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/object/Template.h"
#include "platform/object/World.h"

namespace vorn {

using platform::World;

namespace {

// Ties a field of BasicMoves to its name and reference. The pointer to member lets the table be
// constant and still be applied to whichever BasicMoves a fighter has.
struct BasicMoveSlot {
    Ref<BasicMoveInfo> BasicMoves::*field;
    const char* name;
    BasicMoveReference reference;
};

// The registration order, with the name each basic move's clips are registered under.
constexpr BasicMoveSlot kRegistration[] = {
    {&BasicMoves::idle, "idle", BasicMoveReference::Idle},
    {&BasicMoves::moveForward, "moveForward", BasicMoveReference::MoveForward},
    {&BasicMoves::moveBack, "moveBack", BasicMoveReference::MoveBack},
    {&BasicMoves::takeOff, "takeOff", BasicMoveReference::TakeOff},
    {&BasicMoves::jumpStraight, "jumpStraight", BasicMoveReference::JumpStraight},
    {&BasicMoves::jumpBack, "jumpBack", BasicMoveReference::JumpBack},
    {&BasicMoves::jumpForward, "jumpForward", BasicMoveReference::JumpForward},
    {&BasicMoves::fallStraight, "fallStraight", BasicMoveReference::FallStraight},
    {&BasicMoves::fallBack, "fallBack", BasicMoveReference::FallBack},
    {&BasicMoves::fallForward, "fallForward", BasicMoveReference::FallForward},
    {&BasicMoves::landing, "landing", BasicMoveReference::Landing},
    {&BasicMoves::crouching, "crouching", BasicMoveReference::Crouching},
    {&BasicMoves::blockingCrouchingPose, "blockingCrouchingPose", BasicMoveReference::BlockingCrouchingPose},
    {&BasicMoves::blockingCrouchingHit, "blockingCrouchingHit", BasicMoveReference::BlockingCrouchingHit},
    {&BasicMoves::blockingHighPose, "blockingHighPose", BasicMoveReference::BlockingHighPose},
    {&BasicMoves::blockingHighHit, "blockingHighHit", BasicMoveReference::BlockingHighHit},
    {&BasicMoves::blockingLowHit, "blockingLowHit", BasicMoveReference::BlockingLowHit},
    {&BasicMoves::blockingAirPose, "blockingAirPose", BasicMoveReference::BlockingAirPose},
    {&BasicMoves::blockingAirHit, "blockingAirHit", BasicMoveReference::BlockingAirHit},
    {&BasicMoves::parryCrouching, "parryCrouching", BasicMoveReference::ParryCrouching},
    {&BasicMoves::parryHigh, "parryHigh", BasicMoveReference::ParryHigh},
    {&BasicMoves::parryLow, "parryLow", BasicMoveReference::ParryLow},
    {&BasicMoves::parryAir, "parryAir", BasicMoveReference::ParryAir},
    {&BasicMoves::getHitHigh, "getHitHigh", BasicMoveReference::HitStandingHigh},
    {&BasicMoves::getHitLow, "getHitLow", BasicMoveReference::HitStandingLow},
    {&BasicMoves::getHitCrouching, "getHitCrouching", BasicMoveReference::HitStandingCrouching},
    {&BasicMoves::getHitAir, "getHitAir", BasicMoveReference::HitAirJuggle},
    {&BasicMoves::getHitKnockBack, "getHitKnockBack", BasicMoveReference::HitKnockBack},
    {&BasicMoves::getHitHighKnockdown, "getHitHighKnockdown", BasicMoveReference::HitStandingHighKnockdown},
    {&BasicMoves::getHitMidKnockdown, "getHitMidKnockdown", BasicMoveReference::HitStandingMidKnockdown},
    {&BasicMoves::getHitSweep, "getHitSweep", BasicMoveReference::HitSweep},
    {&BasicMoves::getHitCrumple, "getHitCrumple", BasicMoveReference::HitCrumple},
    {&BasicMoves::groundBounce, "groundBounce", BasicMoveReference::StageGroundBounce},
    {&BasicMoves::standingWallBounce, "standingWallBounce", BasicMoveReference::StageStandingWallBounce},
    {&BasicMoves::standingWallBounceKnockdown, "standingWallBounceKnockdown",
     BasicMoveReference::StageStandingWallBounceKnockdown},
    {&BasicMoves::airWallBounce, "airWallBounce", BasicMoveReference::StageAirWallBounce},
    {&BasicMoves::fallDown, "fallDown", BasicMoveReference::FallDownDefault},
    {&BasicMoves::fallingFromAirHit, "fallingFromAirHit", BasicMoveReference::FallDownFromAirJuggle},
    {&BasicMoves::fallingFromGroundBounce, "fallingFromBounce", BasicMoveReference::FallDownFromGroundBounce},
    {&BasicMoves::airRecovery, "airRecovery", BasicMoveReference::AirRecovery},
    {&BasicMoves::standUp, "standUp", BasicMoveReference::StandUpDefault},
    {&BasicMoves::standUpFromAirHit, "standUpFromAirHit", BasicMoveReference::StandUpFromAirJuggle},
    {&BasicMoves::standUpFromKnockBack, "standUpFromKnockBack", BasicMoveReference::StandUpFromKnockBack},
    {&BasicMoves::standUpFromStandingHighHit, "standUpFromStandingHighHit",
     BasicMoveReference::StandUpFromStandingHighHit},
    {&BasicMoves::standUpFromStandingMidHit, "standUpFromStandingMidHit",
     BasicMoveReference::StandUpFromStandingMidHit},
    {&BasicMoves::standUpFromSweep, "standUpFromSweep", BasicMoveReference::StandUpFromSweep},
    {&BasicMoves::standUpFromCrumple, "standUpFromCrumple", BasicMoveReference::StandUpFromCrumple},
    {&BasicMoves::standUpFromStandingWallBounce, "standUpFromStandingWallBounce",
     BasicMoveReference::StandUpFromStandingWallBounce},
    {&BasicMoves::standUpFromAirWallBounce, "standUpFromAirWallBounce", BasicMoveReference::StandUpFromAirWallBounce},
    {&BasicMoves::standUpFromGroundBounce, "standUpFromGroundBounce", BasicMoveReference::StandUpFromGroundBounce},
};
// A reference added to the enum without a row here stops the build. Only the number of rows is
// checked, so a row entered twice in place of another would pass.
static_assert(std::size(kRegistration) == BasicMoveReferenceCount);

// Every clip name of every basic move, made once: [reference][k - 1] is the name of clip k. Plays and queries in
// the step look names up here instead of building them.
using ClipNames = std::array<std::array<std::string, 6>, BasicMoveReferenceCount>;
// Built on the first call and kept for the whole run, so references to the strings stay valid.
// This also relies on the reference values running from 0 upwards, since they index the table.
const ClipNames& AllClipNames() {
    static const ClipNames names = [] {
        ClipNames table;
        for (const auto& slot : kRegistration) {
            auto& row = table[static_cast<int>(slot.reference)];
            row[0] = slot.name;
            // Clip 1 has the bare name and the others a suffix: for idle, row[1] is "idle_2" and
            // row[5] is "idle_6".
            for (int k = 2; k <= 6; ++k) row[k - 1] = row[0] + "_" + std::to_string(k);
        }
        return table;
    }();
    return names;
}

// Any number outside 2 to 6 gives the first clip.
const Resource<AnimationClip>& Clip(const BasicMoveInfo& move, int k) {
    switch (k) {
        case 2: return move.clip2;
        case 3: return move.clip3;
        case 4: return move.clip4;
        case 5: return move.clip5;
        case 6: return move.clip6;
        default: return move.clip1;
    }
}

// The name of clip k of a registered basic move; the move's own name when it was never registered.
const std::string& ClipName(const BasicMoveInfo& move, int k) {
    const int reference = static_cast<int>(move.reference);
    // Guards the table lookup against a reference that is not one of the registered moves.
    if (reference < 0 || reference >= BasicMoveReferenceCount) return move.name;
    const auto& row = AllClipNames()[reference];
    // The reference alone proves nothing, since a move that was never registered can hold a valid
    // value. Only when the name matches too does the row belong to this move.
    return row[0] == move.name ? row[k - 1] : move.name;
}

}  // namespace

// False until the controls script and its character data are both known.
bool MoveSetScript::UsesMecanim() const {
    return controlsScript && controlsScript->myInfo && controlsScript->myInfo->animationType == AnimationType::Mecanim;
}

// The controls script sits on the parent object, the hit boxes on this one. Without character data
// no stance is chosen.
void MoveSetScript::Awake() {
    if (auto* parent = transform().parent()) controlsScript = parent->gameObject().GetComponent<ControlsScript>();
    hitBoxesScript = gameObject().GetComponent<HitBoxesScript>();
    if (!controlsScript || !controlsScript->myInfo) return;
    // Set apart first so that the switch to the first stance is never skipped.
    controlsScript->myInfo->currentCombatStance = CombatStance::Stance10;
    ChangeMoveStances(CombatStance::Stance1);
}

void MoveSetScript::Start() {
    // Not forced, so nothing is replayed when the driver already faces the right way. The 0
    // selects the driver's default blend.
    if (mecanimControl && controlsScript) mecanimControl->SetMirror(controlsScript->mirror > 0, 0, false);
}

// Replaces the drivers with one pair that suits the character's animation type, then registers the
// clips. The steps build on each other: settings are read from the old drivers before they go, and
// the new driver is configured before the first clip is added.
void MoveSetScript::SetupAnimations() {
    auto& info = *controlsScript->myInfo;
    // What the model's data set on the drivers it carries holds for the drivers made here.
    bool debugMode = false;
    // Debug display stays on if at least one of the old drivers had it on.
    for (auto& c : gameObject().GetComponents<MecanimControl>()) debugMode = debugMode || c->debugMode;
    for (auto& c : gameObject().GetComponents<LegacyControl>()) debugMode = debugMode || c->debugMode;
    // The old drivers go at the end of the frame; lookups skip them meanwhile, so the new ones answer.
    for (auto& c : gameObject().GetComponents<MecanimControl>()) World::Destroy(c);
    for (auto& c : gameObject().GetComponents<LegacyControl>()) World::Destroy(c);
    for (auto& c : gameObject().GetComponents<platform::LegacyAnimation>()) World::Destroy(c);
    for (auto& c : gameObject().GetComponents<platform::Animator>()) World::Destroy(c);
    // The handles are cleared so that only the driver made below is set; the facade methods choose
    // their path by testing them.
    mecanimControl = {};
    legacyControl = {};

    // Networked play can insist on the engine's own animation flow. It is written to the character
    // data before the flow is tested below, so both driver types follow it.
    if (Vorn::IsInstalled("NetworkController") && Vorn::config() && Vorn::config()->networkOptions->forceAnimationControl)
        info.animationFlow = AnimationFlow::VornEngine;

    const auto& idle = basicMoves->idle;
    if (info.animationType == AnimationType::Mecanim) {
        // The animator comes first because MecanimControl::Awake looks for it on this object.
        auto animator = gameObject().AddComponent<platform::Animator>();
        mecanimControl = gameObject().AddComponent<MecanimControl>();
        mecanimControl->debugMode = debugMode;
        mecanimControl->defaultTransitionDuration = info.blendingTime;
        // The idle clip serves as the default animation, looping, so there is something to return
        // to when another clip stops.
        if (idle->clip1) mecanimControl->SetDefaultClip(idle->clip1.asset, "default", idle->animationSpeed, WrapMode::Loop, false);
        // Must precede the registrations below: AddClip replaces a Default wrap mode at the moment
        // a clip is added.
        mecanimControl->defaultWrapMode = WrapMode::Once;
        if (info.animationFlow == AnimationFlow::VornEngine) {
            mecanimControl->overrideAnimatorUpdate = true;
            // Stepped by the fighter's fixed step alone, from its first frame: a frame's own time never moves it.
            animator->SetOwnUpdate(false);
        }
    } else {
        auto player = gameObject().AddComponent<platform::LegacyAnimation>();
        player->wrapMode = WrapMode::Once;
        legacyControl = gameObject().AddComponent<LegacyControl>();
        legacyControl->debugMode = debugMode;
        if (info.animationFlow == AnimationFlow::VornEngine) {
            legacyControl->overrideAnimatorUpdate = true;
            // As for the animator: the fighter's fixed step alone moves clip times and cross-fades. A frame's own
            // time would end fades after as many frames as this device happened to render, which two devices
            // holding back for each other's input do not agree on.
            player->SetOwnUpdate(false);
        }
    }

    // Special moves are registered before basic moves. Since the Mecanim lookup returns the first
    // record of a name, a special move called "idle" would be found instead of the basic one.
    for (const auto& move : moves) {
        if (!move) {
            platform::Log::Warning(
                "You have empty entries in your move list. Check your special moves under Character Editor.");
            continue;
        }
        // A move without a clip is left out, so later plays under its name find no record.
        if (move->animationClip) AttachAnimation(move->animationClip.asset, move->name, move->animationSpeed, move->wrapMode);
    }
    // The table's order is the registration order; `.*` picks each row's field out of this
    // fighter's basic moves.
    for (const auto& slot : kRegistration) AttachBasicMove((*basicMoves).*slot.field, slot.name, slot.reference);
}

void MoveSetScript::AttachAnimation(const Ref<AnimationClip>& clip, const std::string& name, float speed,
                                    WrapMode wrapMode) {
    // A null clip passes a length of 0 instead of being read for its length.
    AttachAnimation(clip, name, speed, wrapMode, clip ? clip->length : 0);
}

// Goes to whichever driver is set, so SetupAnimations must have made one; before that the call
// does nothing.
void MoveSetScript::AttachAnimation(const Ref<AnimationClip>& clip, const std::string& name, float speed,
                                    WrapMode wrapMode, float length) {
    if (mecanimControl)
        mecanimControl->AddClip(clip, name, speed, wrapMode, length);
    else if (legacyControl)
        legacyControl->AddClip(clip, name, speed, wrapMode, length);
}

void MoveSetScript::AttachBasicMove(const Ref<BasicMoveInfo>& move, const char* name, BasicMoveReference reference) {
    // The first clip is required: without it the move is not registered at all, even if it has
    // variations.
    if (!move || !move->clip1) return;
    // Reference and name are set before the variations are attached, because ClipName compares
    // both with the table to find the suffixed names.
    move->reference = reference;
    move->name = name;
    basicMoveRegistry.push_back(move);
    AttachAnimation(move->clip1.asset, move->name, move->animationSpeed, move->wrapMode);
    // Idle's variations play once, so that idle comes back after each; a lying-down move's variations loop.
    const WrapMode variations =
        move->name == "idle" ? WrapMode::Once : (move->downClip ? WrapMode::Loop : move->wrapMode);
    // Empty slots are skipped without renumbering: an idle with clips 1 and 3 is registered as
    // "idle" and "idle_3".
    for (int k = 2; k <= 6; ++k) {
        const auto& clip = Clip(*move, k);
        if (clip) AttachAnimation(clip.asset, ClipName(*move, k), move->animationSpeed, variations);
    }
}

// An unknown name is ignored and the current clip plays on. A blendingTime of -1 lets the Mecanim
// driver choose its own fallback.
void MoveSetScript::PlayAnimation(const std::string& name, float blendingTime, float normalizedTime) {
    if (mecanimControl) {
        const auto& config = *Vorn::config();
        // The clip is mirrored only when the fighter's side asks for it and the game's settings
        // allow automatic mirroring.
        const bool mirror = controlsScript->mirror > 0 && config.characterRotationOptions->autoMirror;
        if (auto record = mecanimControl->GetAnimationData(name))
            mecanimControl->PlayAnimationInternal(record, blendingTime, normalizedTime, mirror);
    } else if (legacyControl) {
        if (auto record = legacyControl->GetAnimationData(name)) legacyControl->Play(record, blendingTime, normalizedTime);
    }
}

// The null check is needed here because the move's name is read for the call.
void MoveSetScript::PlayBasicMove(const Ref<BasicMoveInfo>& move) {
    if (move) PlayBasicMoveReplay(move, move->name, true);
}

void MoveSetScript::PlayBasicMove(const Ref<BasicMoveInfo>& move, const std::string& clipName) {
    PlayBasicMoveReplay(move, clipName, true);
}

// Chooses the blend time for a basic move. A value left by the previous basic move comes first,
// then the move's own blend-in, then the character's general one.
void MoveSetScript::PlayBasicMoveReplay(const Ref<BasicMoveInfo>& move, const std::string& clipName, bool replay) {
    if (!move) return;
    // -1 means nothing was left over, so a stored 0 still counts and gives a cut.
    if (overrideNextBlendingValue > -1) {
        const float blending = overrideNextBlendingValue;
        // Cleared before the play, so the value serves one basic move and the next goes back to
        // its own settings.
        overrideNextBlendingValue = -1;
        // A leftover blend also forces the replay, whatever the caller asked for.
        PlayBasicMove(move, clipName, blending, true, move->invincible);
    } else {
        const float blending = move->overrideBlendingIn ? move->blendingIn : controlsScript->myInfo->blendingTime;
        PlayBasicMove(move, clipName, blending, replay, move->invincible);
    }
    // Hands the blend-out to the next basic move: with 0.3 here, that one blends in over 0.3
    // seconds even if its own blend-in is 0.1.
    if (move->overrideBlendingOut) overrideNextBlendingValue = move->blendingOut;
}

// This form and the next fill in the missing arguments: hit boxes are hidden when the move is
// marked invincible.
void MoveSetScript::PlayBasicMove(const Ref<BasicMoveInfo>& move, const std::string& clipName, float blendingTime) {
    if (move) PlayBasicMove(move, clipName, blendingTime, true, move->invincible);
}

void MoveSetScript::PlayBasicMove(const Ref<BasicMoveInfo>& move, const std::string& clipName, float blendingTime,
                                  bool replay) {
    if (move) PlayBasicMove(move, clipName, blendingTime, replay, move->invincible);
}

// The shorter overloads end here. It starts the clip, then applies what goes with the move: head
// look, root motion, effects and hit boxes.
void MoveSetScript::PlayBasicMove(const Ref<BasicMoveInfo>& move, const std::string& clipName, float blendingTime,
                                  bool replay, bool hideHitBoxes) {
    if (!move) return;
    // Returns before any side effect, so a move requested on each step does not repeat its sound,
    // particles and event. Under Mecanim a finished Once clip does not count as playing and is
    // started again.
    if (!replay && IsAnimationPlaying(clipName, 1.0f)) return;
    PlayAnimation(clipName, blendingTime, 0);
    // Head look and root motion are written for each basic move, so the previous move's settings
    // do not linger.
    controlsScript->ToggleHeadLook(!move->disableHeadLook);
    controlsScript->applyRootMotion = move->applyRootMotion;
    ApplyBasicMoveEffects(move);
    if (hitBoxesScript) hitBoxesScript->HideHitBoxes(hideHitBoxes);
}

// Plays sound and particles, records the current reference and announces the move. It expects a
// controls script and a particle effect entry, both used without a null check; an entry without a
// prefab spawns nothing.
void MoveSetScript::ApplyBasicMoveEffects(const Ref<BasicMoveInfo>& move) {
    auto& fighter = *controlsScript;
    if (!move->soundEffects.empty()) Vorn::PlaySound(move->soundEffects);
    fighter.currentBasicMove = move->reference;
    if (hitBoxesScript) {
        // Returns the objects at the hit boxes to their default visibility, so a change made
        // during an earlier move does not last into this one.
        for (const auto& box : hitBoxesScript->hitBoxes) {
            if (box && box->bodyPart != BodyPart::none && box->position)
                box->position->SetActive(box->defaultVisibility);
        }
    }
    const auto& effect = *move->particleEffect;
    if (effect.prefab) {
        // Starts at the chosen body part, or at the model's own position when there are no hit
        // boxes.
        Vector3 position = hitBoxesScript ? hitBoxesScript->GetPosition(effect.bodyPart) : transform().position();
        // The offset follows the fighter's side: 0.5 becomes -0.5 when mirror is 1 and stays 0.5
        // when it is -1.
        position.x += effect.positionOffSet.x * static_cast<float>(-fighter.mirror);
        position.y += effect.positionOffSet.y;
        position.z += effect.positionOffSet.z;
        auto instance = platform::Instantiate(*effect.prefab.asset, position, Quaternion::identity);
        // On the mirrored side the effect is turned half a circle about the vertical axis, applied
        // in front of the prefab's own rotation.
        if (effect.mirrorOn2PSide && fighter.mirror > 0)
            instance->transform().localRotation =
                Quaternion::Euler(0, 180, 0) * instance->transform().localRotation;
        // A sticking effect is attached to the model and moves with it; otherwise it stays where
        // it appeared.
        if (effect.stick) instance->transform().SetParent(&transform(), true);
        World::Destroy(instance, effect.duration);
    }
    // Comes last, so a listener already finds currentBasicMove set to the new reference.
    Vorn::FireBasicMove(move->reference, fighter.myInfo);
}

// The weight matters to the Mecanim driver only; the legacy one is asked by name alone.
bool MoveSetScript::IsAnimationPlaying(std::string_view name, float weight) const {
    if (mecanimControl) return mecanimControl->IsPlaying(name, weight);
    if (legacyControl) return legacyControl->IsPlaying(name);
    return false;
}

// True if one of the move's clips is playing, variations included. Empty slots are skipped first,
// so no name is looked up for a clip the move does not have.
bool MoveSetScript::IsBasicMovePlaying(const Ref<BasicMoveInfo>& move) const {
    if (!move) return false;
    for (int k = 1; k <= 6; ++k) {
        if (Clip(*move, k) && IsAnimationPlaying(ClipName(*move, k), 1.0f)) return true;
    }
    return false;
}

// The Mecanim lookup also covers the default animation, so its name counts as existing too.
bool MoveSetScript::AnimationExists(std::string_view name) const {
    if (mecanimControl) return static_cast<bool>(mecanimControl->GetAnimationData(name));
    if (legacyControl) return static_cast<bool>(legacyControl->GetAnimationData(name));
    return false;
}

// The length given at registration, which need not be the clip's own. An unknown name gives 0, so
// callers that divide by it must check.
float MoveSetScript::GetAnimationLength(std::string_view name) const {
    if (mecanimControl) {
        if (auto record = mecanimControl->GetAnimationData(name)) return record->length;
    } else if (legacyControl) {
        if (auto record = legacyControl->GetAnimationData(name)) return record->length;
    }
    return 0;
}

const std::string& MoveSetScript::GetAnimationString(const Ref<BasicMoveInfo>& move, int clipNumber) const {
    // The method returns a reference, so the empty result needs a string that outlives the call.
    static const std::string none;
    if (!move) return none;
    // Clip 3 of idle gives "idle_3" when that slot is filled; an empty slot or another number
    // gives "idle".
    if (clipNumber >= 2 && clipNumber <= 6 && Clip(*move, clipNumber)) return ClipName(*move, clipNumber);
    return move->name;
}

// Searches the registered moves only, so a basic move without a first clip gives null.
Ref<BasicMoveInfo> MoveSetScript::GetBasicAnimationInfo(BasicMoveReference reference) const {
    for (const auto& move : basicMoveRegistry)
        if (move->reference == reference) return move;
    return nullptr;
}

std::string MoveSetScript::GetCurrentClipName() const {
    if (mecanimControl) return mecanimControl->GetCurrentClipName();
    if (legacyControl) return legacyControl->GetCurrentClipName();
    return {};
}

// A fraction of the registered length, 0 when no clip is current or its length is 0.
float MoveSetScript::GetCurrentClipPosition() const {
    if (mecanimControl) {
        const auto& current = mecanimControl->currentAnimationData;
        return current && current->length > 0 ? current->secondsPlayed / current->length : 0;
    }
    if (legacyControl) return legacyControl->GetCurrentClipPosition();
    return 0;
}

// Moves whichever clip is current, whatever name is passed. The position is a fraction of the
// clip, and pausing is left off so playback goes on from there.
void MoveSetScript::SetAnimationPosition(std::string_view, float position) {
    if (mecanimControl) mecanimControl->SetCurrentClipPosition(position, false);
    if (legacyControl) legacyControl->SetCurrentClipPosition(position, false);
}

// The Mecanim driver blends back to its default animation, whichever clip is named; the legacy
// driver stops the named one.
void MoveSetScript::StopAnimation(std::string_view name) {
    if (mecanimControl) mecanimControl->Stop();
    if (legacyControl) legacyControl->Stop(name);
}

// Changes the playback speed and leaves the Mecanim records' own speeds alone, so
// RestoreAnimationSpeed can return to them.
void MoveSetScript::SetAnimationSpeed(float speed) {
    // Any speed below 1 marks the animation as paused, so a slowdown to 0.5 does as well. The mark
    // stays until RestoreAnimationSpeed; setting a speed of 1 here does not clear it.
    if (speed < 1) animationPaused = true;
    if (mecanimControl) mecanimControl->SetSpeed(speed);
    if (legacyControl) legacyControl->SetSpeed(speed);
}

// Writes the clip's own speed, the value RestoreAnimationSpeed returns to, so restoring does not
// undo this. Under Mecanim the clip's next start does.
void MoveSetScript::SetAnimationSpeed(std::string_view name, float speed) {
    if (mecanimControl) mecanimControl->SetSpeed(name, speed);
    if (legacyControl) legacyControl->SetSpeed(name, speed);
}

// The factor multiplies the registered speed: 0.5 on a clip registered at 2 plays it at 1.
void MoveSetScript::SetAnimationNormalizedSpeed(std::string_view name, float factor) {
    if (mecanimControl) mecanimControl->SetNormalizedSpeed(name, factor);
    if (legacyControl) legacyControl->SetNormalizedSpeed(name, factor);
}

float MoveSetScript::GetAnimationSpeed() const {
    if (mecanimControl) return mecanimControl->GetSpeed();
    if (legacyControl) return legacyControl->globalSpeed;
    return 0;
}

float MoveSetScript::GetAnimationSpeed(std::string_view name) const {
    if (mecanimControl) return mecanimControl->GetSpeed(name);
    if (legacyControl) return legacyControl->GetSpeed(name);
    return 0;
}

// Ends a slowdown or freeze. The running move's frame counter is first set from the clip's
// position, so that the move's frames and the picture agree when normal speed returns.
void MoveSetScript::RestoreAnimationSpeed() {
    const auto& move = controlsScript ? controlsScript->currentMove : nullptr;
    if (move && IsAnimationPlaying(move->name, 1.0f)) {
        // Halves go to the even neighbour, as the platform's rounding does.
        const int frame = platform::Mathf::RoundToInt(GetCurrentClipPosition() * static_cast<float>(move->totalFrames));
        move->currentFrame = frame;
        move->currentTick = static_cast<float>(frame);
    }
    if (mecanimControl) mecanimControl->RestoreSpeed();
    if (legacyControl) legacyControl->RestoreSpeed();
    animationPaused = false;
}

// Converts a move's frame into seconds within its clip. At 60 fps frame 30 is 0.5 seconds, so a
// speed of 2 gives 1.0.
float MoveSetScript::GetAnimationTime(int frame, const Ref<MoveInfo>& move) const {
    if (!move) return 0;
    const float t = static_cast<float>(frame) / static_cast<float>(Vorn::config()->fps);
    if (move->animationSpeed >= 0) return move->animationSpeed * t;
    // A reversed clip is counted back from its end: with a length of 1.5 and a speed of -1, frame
    // 30 at 60 fps gives 1.0.
    return GetAnimationLength(move->name) + move->animationSpeed * t;
}

float MoveSetScript::GetAnimationNormalizedTime(int frame, const Ref<MoveInfo>& move) const {
    if (!move) return 0;
    // Both sides are converted before dividing: frame 5 of 20 is 0.25, where whole numbers would
    // give 0.
    const float x = static_cast<float>(frame) / static_cast<float>(move->totalFrames);
    return move->animationSpeed < 0 ? x + 1 : x;
}

Vector2 MoveSetScript::GetDeltaPosition() const {
    if (mecanimControl) return mecanimControl->GetDeltaPosition();
    if (legacyControl) return legacyControl->GetDeltaPosition();
    return {};
}

// Forced, so the current clip is replayed at its position even when the side has not changed. A
// mirrorBlending of 0 falls back to the driver's default blend, and the legacy driver is not
// involved.
void MoveSetScript::SetMecanimMirror(bool mirror) {
    if (mecanimControl)
        mecanimControl->SetMirror(mirror, Vorn::config()->characterRotationOptions->mirrorBlending, true);
}

}  // namespace vorn
