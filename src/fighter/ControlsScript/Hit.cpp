// Hit resolution: whether a hit may connect, blocks, parries and hits, damage, the gauge, the hit freeze and the
// parry highlight. Everything runs on the struck fighter; the attacker is opControlsScript.
#include <string>

#include "core/Vorn.h"
#include "data/GlobalInfo.h"
#include "data/ScreenRecords.h"
#include "fighter/CameraScript.h"
#include "fighter/ControlsScript/ControlsScript.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/object/Template.h"
#include "platform/object/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/time/Time.h"

namespace vorn {
namespace {

using platform::Handle;
using platform::Log;

// TakeHit and GetHitBlocking write this before anything else can set an acceleration, so a value
// left by an earlier hit does not carry over into the new stun.
constexpr float kNoAcceleration = -9999;

// Dereferences the configuration unchecked, so it has to be in place before a hit is resolved.
const GlobalInfo& Config() { return *Vorn::config(); }

// The caller names the text by a pointer to member. With no language selected the result is a
// static empty string, so the returned reference stays valid after the call.
const std::string& Text(std::string LanguageOptions::*text) {
    static const std::string none;
    const auto& language = Config().selectedLanguage;
    return language ? (*language).*text : none;
}

// A move counts as usable when its first clip is set; a null move is allowed and gives false.
bool HasClip(const Ref<BasicMoveInfo>& move) { return move && move->clip1; }

// Hits spaced wider apart keep the struck boxes struck for longer.
float SpacingFactor(Sensitivity spacing) {
    // The factor multiplies the hit stop handed to QueueResetHit: a stop of 0.2 seconds with High
    // spacing holds the boxes for 0.34 seconds, and with no spacing for 0.2.
    switch (spacing) {
        case Sensitivity::Small: return 1.1f;
        case Sensitivity::Medium: return 1.3f;
        case Sensitivity::High: return 1.7f;
        default: return 1;
    }
}

// 0.1, 0.2 or 0.4 per step of Small, Medium, High; 0 otherwise.
float Deterioration(Sensitivity sensitivity, float small, float medium, float high) {
    // The caller supplies the three amounts, because the scales differ: damage passes 0.1, 0.2 and
    // 0.4 as fractions, hit stun 0.01, 0.02 and 0.04 as seconds, and the juggle lift 0.04, 0.1 and
    // 0.3 as fractions.
    switch (sensitivity) {
        case Sensitivity::Small: return small;
        case Sensitivity::Medium: return medium;
        case Sensitivity::High: return high;
        default: return 0;
    }
}

// A stun in frames (FrameAdvantage, Frames) becomes seconds, at least one frame; Seconds is taken as it is.
float StunSeconds(HitStunType type, int frameAdvantage, float seconds, float factor = 1) {
    // This path has no lower bound and ignores frameAdvantage. A stun of 0 seconds stays 0, which
    // is why callers test stunTime before dividing by it.
    if (type == HitStunType::Seconds) return seconds * factor;
    // For Frames, the seconds field holds a frame count and its fraction is cut off: 12.7 counts
    // as 12. For FrameAdvantage, the caller has already added the attacker's remaining frames to
    // the advantage.
    const float frames = type == HitStunType::FrameAdvantage ? static_cast<float>(frameAdvantage)
                                                             : static_cast<float>(static_cast<int>(seconds));
    float n = frames * factor;
    // The floor comes after the factor. An advantage of -20 with 12 frames remaining gives -8,
    // which is raised to 1 frame, or about 0.017 seconds at 60 fps.
    if (n < 1) n = 1;
    return n / static_cast<float>(Config().fps);
}

// A null box counts as not low, so a missing struck box leads to the high reactions.
bool IsLow(const Ref<HitBox>& box) { return box && box->type == HitBoxType::low; }

}  // namespace

// Every test reads the struck fighter's own state and one failure refuses the hit. comboHits
// counts hits already taken, so with maxCombo at 10 the tenth hit still passes (9 taken) and the
// eleventh does not.
bool ControlsScript::ValidateHit(const Ref<Hit>& hit) {
    if (!hit || !Physics() || !MoveSet()) return false;
    // The rules in order, the ground test (which snaps the fighter onto the ground) only where one asks for it.
    if (comboHits >= Config().comboOptions->maxCombo) return false;
    // The hit's flag is tested first so that IsGrounded, with its snapping, is not called for hits
    // that may strike a grounded fighter.
    if (!hit->groundHit && Physics()->IsGrounded()) return false;
    if (!hit->crouchingHit && currentState == PossibleStates::Crouch) return false;
    // Down is listed with the jumps: a fighter knocked down but still off the ground needs a hit
    // with airHit here, and one with downHit further on.
    const bool jumping = currentState == PossibleStates::StraightJump || currentState == PossibleStates::ForwardJump ||
                         currentState == PossibleStates::BackJump || currentState == PossibleStates::Down;
    if (!hit->airHit && jumping && !Physics()->IsGrounded()) return false;
    // Covers hit stun only. A block or parry sets the sub-state to Blocking, so a hit without
    // stunHit can still follow a blocked one.
    if (!hit->stunHit && currentSubState == SubStates::Stunned) return false;
    if (!hit->downHit && currentState == PossibleStates::Down) return false;
    // The hit's optional conditions are checked last, against this fighter's basic move and
    // stances; both checks have to pass.
    if (!hit->opponentConditions) return true;
    if (!MoveSet()->ValidadeBasicMove(*hit->opponentConditions, *this)) return false;
    return MoveSet()->ValidateMoveStances(*hit->opponentConditions, *this);
}

bool ControlsScript::TestBlockStances(HitType type) {
    const auto& options = *Config().blockOptions;
    return TestGuardStances(options.blockType != BlockType::None, options.allowAirBlock, type);
}

bool ControlsScript::TestParryStances(HitType type) {
    const auto& options = *Config().blockOptions;
    return TestGuardStances(options.parryType != ParryType::None, options.allowAirParry, type);
}

// Blocks and parries share these stance rules and differ in the options their callers pass. A
// crouching fighter on the ground guards Mid and Low but not Overhead; a standing one guards Mid
// and Overhead but not Low.
bool ControlsScript::TestGuardStances(bool enabled, bool allowAir, HitType type) {
    if (!enabled || !Physics()) return false;
    switch (type) {
        case HitType::Mid:
        case HitType::Launcher:
        case HitType::MidKnockdown:
            if (Physics()->IsGrounded()) return true;
            break;
        case HitType::Low:
        case HitType::Sweep:
            // The state has to be Crouch, so a jumping fighter cannot guard a low hit even where
            // air guards are allowed.
            if (currentState != PossibleStates::Crouch) return false;
            break;
        case HitType::Overhead:
        case HitType::HighKnockdown:
            // Standing and jumping fighters pass this test; a jumping one still depends on
            // allowAir in the final return.
            if (currentState == PossibleStates::Crouch) return false;
            break;
        case HitType::KnockBack: break;
    }
    // Reached by the types that passed their stance test, by KnockBack in whatever stance, and by
    // mid hits on an airborne fighter.
    return allowAir || Physics()->IsGrounded();
}

// With true, readies the guard and plays its pose; with false, drops it. While the fighter is
// frozen or taking off neither happens, and the guard stays as it was.
void ControlsScript::CheckBlocking(bool flag) {
    auto* physics = Physics();
    if (!physics || physics->freeze || physics->isTakingOff) return;
    if (!flag) {
        // During block stun, letting go of the guard does not clear isBlocking, so the fighter
        // still counts as blocking until a later call after the stun.
        if (!blockStunned) isBlocking = false;
        return;
    }
    if (!potentialBlock) return;
    // A fighter busy with a move cannot guard, and its readiness is withdrawn too, so that it has
    // to be given again before a later call can raise the guard.
    if (currentMove) {
        potentialBlock = false;
        return;
    }
    auto* moveSet = MoveSet();
    if (!moveSet || !moveSet->basicMoves) return;
    const BasicMoves& basic = *moveSet->basicMoves;
    Ref<BasicMoveInfo> pose;
    const char* missing = nullptr;
    if (currentState == PossibleStates::Stand) {
        pose = basic.blockingHighPose;
        missing = "Blocking High Pose animation not found! Make sure you have it set on Character -> Basic Moves -> "
                  "Blocking High Pose";
    } else if (currentState == PossibleStates::Crouch) {
        pose = basic.blockingCrouchingPose;
        missing = "Blocking Crouching Pose animation not found! Make sure you have it set on Character -> Basic "
                  "Moves -> Blocking Crouching Pose";
    } else {
        // The states other than Stand and Crouch guard only off the ground. A grounded fighter
        // that is Down therefore leaves here without a pose and without isBlocking.
        if (physics->IsGrounded() || !Config().blockOptions->allowAirBlock) return;
        pose = basic.blockingAirPose;
        missing = "Blocking Air Pose animation not found! Make sure you have it set on Character -> Basic Moves -> "
                  "Blocking Air Pose";
    }
    if (!HasClip(pose)) Log::Error(missing);
    moveSet->PlayBasicMove(pose, false);
    isBlocking = true;
}

// Picks the clip name by the hit's strength. The result refers to the move's name, a string of the
// move set or the static empty string, so copy it if it has to outlive them.
const std::string& ControlsScript::GetHitAnimationName(const Ref<BasicMoveInfo>& info, const Ref<Hit>& hit) const {
    static const std::string none;
    if (!info) return none;
    const auto* moveSet = MoveSet();
    // A variation without its clip falls back to the move's own name. The explicit return type
    // matters: without it the lambda would return a copy, and the function a reference to a
    // destroyed string.
    auto variation = [&](const Resource<AnimationClip>& clip, int k) -> const std::string& {
        return clip && moveSet ? moveSet->GetAnimationString(info, k) : info->name;
    };
    // A missing hit is treated as Weak. Weak and the strengths without a case, such as Crumple,
    // use the move's own name.
    switch (hit ? hit->hitStrength : HitStrength::Weak) {
        case HitStrength::Medium: return variation(info->clip2, 2);
        case HitStrength::Heavy: return variation(info->clip3, 3);
        case HitStrength::Custom1: return variation(info->clip4, 4);
        case HitStrength::Custom2: return variation(info->clip5, 5);
        case HitStrength::Custom3: return variation(info->clip6, 6);
        default: return info->name;
    }
}

// Contacts are either empty or hold at least three points, in the order striking box, struck box,
// point between. The indices are not checked beyond the empty test.
Vector3 ControlsScript::GetHitEffectPosition(HitEffectSpawnPoint spawnPoint, const CollisionPoints& contacts) const {
    if (contacts.empty()) return {};
    switch (spawnPoint) {
        case HitEffectSpawnPoint::StrikingHurtBox: return contacts[0];
        case HitEffectSpawnPoint::StrokeHitBox: return contacts[1];
        case HitEffectSpawnPoint::InBetween: return contacts[2];
    }
    return contacts[1];
}

// The particle, sound and shake of a hit, block or parry. A block or parry effect faces the attacker.
void ControlsScript::PlayHitEffects(const HitTypeOptions& effects, const Ref<Hit>& hit, const CollisionPoints& contacts,
                                    bool faceAttacker) {
    // Without contact points there is no place for the particle, but the sound and the shake
    // settings below still apply.
    if (!contacts.empty() && effects.hitParticle) {
        // The hit's own spawn point wins over the one in the effects when the hit overrides it.
        const auto where = GetHitEffectPosition(hit->overrideEffectSpawnPoint ? hit->spawnPoint : effects.spawnPoint,
                                                contacts);
        auto particle = platform::Instantiate(*effects.hitParticle.asset, where, platform::Quaternion::identity,
                                              Vorn::gameEngine());
        if (particle) {
            // A fighter left of its opponent has mirror -1 and gets an x scale of 1; one on the
            // right has mirror 1 and gets -1, which turns the effect round.
            if (faceAttacker) particle->transform().localScale = Vector3{static_cast<float>(-mirror), 1, 1};
            platform::World::Destroy(particle, effects.killTime);
        }
    }
    Vorn::PlaySound(effects.hitSound);
    // StartHitPause reads this flag, so the effects have to be played before the freeze begins.
    // The three shake values are overwritten by each hit, so effects without a shake also switch
    // off an earlier one.
    shakeCameraOnHit = effects.shakeCameraOnHit;
    shakeCharacterOnHit = effects.shakeCharacterOnHit;
    shakeDensity = effects.shakeDensity;
}

// The freeze, the spacing of the struck boxes and the push that end a block or a parry.
void ControlsScript::EndGuardedHit(const Ref<Hit>& hit, const HitTypeOptions& effects, bool ignorePush) {
    // The strength's speed is a percentage and the pause takes a factor: 10 becomes 0.1.
    StartHitPause(GetHitAnimationSpeed(hit->hitStrength) * 0.01f);
    Vorn::DelaySynchronizedAction(Vorn::Action::Of<&ControlsScript::EndHitPause>(Handle<ControlsScript>(this)),
                                  GetHitFreezingTime(hit->hitStrength));
    const float spacing = SpacingFactor(hit->spaceBetweenHits);
    // With autoHitStop the boxes follow the freeze of the strength: a freeze of 0.1 seconds and
    // Medium spacing give 0.13 seconds. Otherwise hitStop takes the place of the freeze.
    QueueResetHit(spacing * (effects.autoHitStop ? GetHitFreezingTime(hit->hitStrength) : effects.hitStop));
    // Old forces go first; reset after the push, they would take the new push with them.
    Physics()->ResetForces(hit->resetPreviousHorizontalPush, hit->resetPreviousVerticalPush);
    // The vertical part of the push is dropped, so a guarded hit does not lift the fighter. For an
    // attacker with mirror -1, on the left, the direction passed is 1, away from it.
    if (!ignorePush) Physics()->AddForce(Vector2{hit->pushForce.x, 0}, -AttackerMirror());
}

// Ends the struck time of the boxes after the given delay. Without hit boxes nothing is queued.
void ControlsScript::QueueResetHit(float seconds) {
    if (myHitBoxesScript)
        Vorn::DelaySynchronizedAction(Vorn::Action::Of<&HitBoxesScript::ResetHit>(myHitBoxesScript), seconds);
}

// With no opponent set, the attacker is taken to stand on the other side, so pushes still have a
// direction.
int ControlsScript::AttackerMirror() const { return opControlsScript ? opControlsScript->mirror : -mirror; }

// Can be null, with no opponent or an attacker that has no current move; the block, parry and hit
// events then carry a null move.
Ref<MoveInfo> ControlsScript::AttackerMove() const {
    return opControlsScript ? opControlsScript->currentMove : nullptr;
}

// The block or parry clip by stance; an airborne guard has its own clip, a grounded one in another state keeps the
// reaction it already plays.
Ref<BasicMoveInfo> ControlsScript::PlayGuardReaction(const Ref<Hit>& hit, const GuardClips& clips) {
    // Both callers have checked the move set, its basic moves and the physics, which are
    // dereferenced here without a test.
    auto& moveSet = *MoveSet();
    const BasicMoves& basic = *moveSet.basicMoves;
    Ref<BasicMoveInfo> move;
    // Standing, crouching and airborne guards name their clip; only the high clip standing in for a missing low
    // one is reported missing on its own.
    bool named = true;
    const char* missing = nullptr;
    if (currentState == PossibleStates::Stand) {
        // A hit on a low box of a standing fighter uses the low clip where there is one, and
        // otherwise the high clip.
        const bool low = IsLow(myHitBoxesScript ? myHitBoxesScript->GetStrokeHitBox() : nullptr);
        if (low && HasClip(basic.*clips.low)) {
            move = basic.*clips.low;
        } else {
            move = basic.*clips.high;
            missing = clips.highMissing;
        }
    } else if (currentState == PossibleStates::Crouch) {
        move = basic.*clips.crouching;
        missing = clips.crouchingMissing;
    } else if (!Physics()->IsGrounded()) {
        move = basic.*clips.air;
        missing = clips.airMissing;
    } else {
        move = basic.*clips.high;
        // currentHitAnimation is left alone here, so the high move is played under the name of the
        // previous reaction.
        named = false;
    }
    if (named) {
        // The name has to be stored before this returns: the callers look up the clip's length and
        // set its speed through currentHitAnimation.
        currentHitAnimation = GetHitAnimationName(move, hit);
        if (missing && !moveSet.AnimationExists(currentHitAnimation)) Log::Error(missing);
    }
    moveSet.PlayBasicMove(move, currentHitAnimation);
    // Returned so that the callers can read autoSpeed.
    return move;
}

// Takes the block damage, starts the block stun, plays effects and clip, and ends with the freeze
// and the push.
void ControlsScript::GetHitBlocking(const Ref<Hit>& hit, int remainingFrames, const CollisionPoints& contacts) {
    if (!hit || !Physics() || !MoveSet() || !MoveSet()->basicMoves) return;
    // A block that would kill is taken as a hit.
    if (myInfo && hit->damageOnBlock >= myInfo->currentLifePoints) return GetHit(hit, remainingFrames, contacts);

    const auto& options = *Config().blockOptions;
    // The test above leaves some life: at 10 life points, block damage of 10 goes to GetHit, while
    // 9 is taken here and leaves 1. The K.O. part of ApplyDamage is therefore not reached from a
    // block.
    ApplyDamage(hit->damageOnBlock);
    // Besides marking the stun, this keeps CheckBlocking from dropping the guard when the player
    // lets go.
    blockStunned = true;
    currentSubState = SubStates::Blocking;
    if (myHitBoxesScript) myHitBoxesScript->isHit = true;
    stunAnimationAcceleration = kNoAcceleration;
    // An advantage of -2 with 18 frames left in the attacker's move gives 16 frames, about 0.27
    // seconds at 60 fps: the blocker is free two frames before the attacker.
    stunTime = StunSeconds(hit->hitStunType, hit->frameAdvantageOnBlock + remainingFrames, hit->hitStunOnBlock);

    // Block and parry events carry the defender's info, while the hit event in AnnounceHit carries
    // the attacker's.
    Vorn::FireBlock(myHitBoxesScript ? myHitBoxesScript->GetStrokeHitBox() : nullptr, AttackerMove(), myInfo);
    const HitTypeOptions& effects = *options.blockHitEffects;
    PlayHitEffects(effects, hit, contacts, true);

    // Pointers to members keep the table free of any one fighter's data, so a single static copy
    // serves both. The low clip has no message because the high clip stands in for it.
    static const GuardClips kBlockClips{
        &BasicMoves::blockingHighHit,
        &BasicMoves::blockingLowHit,
        &BasicMoves::blockingCrouchingHit,
        &BasicMoves::blockingAirHit,
        "Blocking High Hit animation not found! Make sure you have it set on Character -> Basic Moves -> Blocking "
        "Animations",
        "Blocking Crouching Hit animation not found! Make sure you have it set on Character -> Basic Moves -> "
        "Blocking Animations",
        "Blocking Air Hit animation not found! Make sure you have it set on Character -> Basic Moves -> Blocking "
        "Animations",
    };
    // Has to run before the speed is worked out, since it sets the currentHitAnimation whose
    // length is used.
    const auto guardMove = PlayGuardReaction(hit, kBlockClips);

    auto& moveSet = *MoveSet();
    // A stun of 0 seconds leaves the clip at its own speed.
    stunAnimationSpeed = stunTime > 0 ? moveSet.GetAnimationLength(currentHitAnimation) / stunTime : 0;
    // Fits the clip to the stun: a clip of 0.5 seconds in a stun of 0.25 plays at speed 2.
    if (guardMove && guardMove->autoSpeed && stunTime > 0)
        moveSet.SetAnimationSpeed(currentHitAnimation, stunAnimationSpeed);
    // Taken from the speed just computed: a speed of 1.5 gives 0.5.
    if (hit->overrideHitAcceleration) stunAnimationAcceleration = stunAnimationSpeed / 3;

    // Comes last because the freeze it starts relies on the shake flag set by PlayHitEffects.
    EndGuardedHit(hit, effects, options.ignoreAppliedForceBlock);
}

// Runs like a block but takes no life, and its stun comes from the parry options.
void ControlsScript::GetHitParry(const Ref<Hit>& hit, int remainingFrames, const CollisionPoints& contacts) {
    if (!hit || !Physics() || !MoveSet() || !MoveSet()->basicMoves) return;
    const auto& options = *Config().blockOptions;
    Vorn::FireAlert(Text(&LanguageOptions::parry), myInfo);
    blockStunned = true;
    currentSubState = SubStates::Blocking;
    if (myHitBoxesScript) myHitBoxesScript->isHit = true;
    // Closing the window makes one input parry one hit. With easyParry the time left remains, so
    // the same input can meet the next hit.
    if (!options.easyParry) potentialParry = 0;
    if (options.resetButtonSequence) MoveSet()->ClearLastButtonSequence();

    // Converted to float so that neither division below is an integer one.
    const float p = static_cast<float>(options.parryStunFrames);
    if (options.parryStunType == ParryStunType::Fixed) {
        // A fixed stun ignores the hit: 12 frames at 60 fps give 0.2 seconds.
        stunTime = p / static_cast<float>(Config().fps);
    } else {
        // A percentage of the block stun, kept fractional: 50 halves it, 150 adds half again.
        stunTime = StunSeconds(hit->hitStunType, hit->frameAdvantageOnBlock + remainingFrames, hit->hitStunOnBlock,
                               p / 100);
    }

    Vorn::FireParry(myHitBoxesScript ? myHitBoxesScript->GetStrokeHitBox() : nullptr, AttackerMove(), myInfo);
    const HitTypeOptions& effects = *options.parryHitEffects;
    PlayHitEffects(effects, hit, contacts, true);

    static const GuardClips kParryClips{
        &BasicMoves::parryHigh,
        &BasicMoves::parryLow,
        &BasicMoves::parryCrouching,
        &BasicMoves::parryAir,
        "Parry High animation not found! Make sure you have it set on Character -> Basic Moves -> Parry Animations "
        "-> Standing",
        "Parry Crouching animation not found! Make sure you have it set on Character -> Basic Moves -> Parry "
        "Animations -> Crouching",
        "Parry Air animation not found! Make sure you have it set on Character -> Basic Moves -> Parry Animations -> "
        "Air",
    };
    const auto guardMove = PlayGuardReaction(hit, kParryClips);
    auto& moveSet = *MoveSet();
    // The stun test also guards the division; with no stun the clip keeps its own speed.
    if (guardMove && guardMove->autoSpeed && stunTime > 0)
        moveSet.SetAnimationSpeed(currentHitAnimation, moveSet.GetAnimationLength(currentHitAnimation) / stunTime);

    if (options.highlightWhenParry) {
        HighlightCharacter(character, true);
        // The highlight lasts 0.2 seconds, whatever the length of the stun.
        Vorn::DelaySynchronizedAction(
            Vorn::Action::Of<&ControlsScript::RemoveParryHighlight>(Handle<ControlsScript>(this)), 0.2f);
    }
    EndGuardedHit(hit, effects, options.ignoreAppliedForceParry);
}

// The renderers recorded at the first step are the ones coloured and restored, each to its own recorded colours;
// a renderer gone since is skipped.
void ControlsScript::HighlightCharacter(const Handle<platform::GameObject>& target, bool on) {
    // Asking for the present state does nothing, so a second parry during the highlight does not
    // recolour the model, and the removal queued by the first one ends it.
    if (on == isHighlighted) return;
    isHighlighted = on;
    if (!target) return;
    const auto& color = Config().blockOptions->parryColor;
    for (size_t i = 0; i < defaultRenderers.size(); ++i) {
        platform::Renderer* renderer = defaultRenderers[i].Get();
        if (!renderer) continue;
        // Bound by reference, so that the assignments below change the renderer's material and not
        // a copy.
        auto& material = renderer->material;
        if (on) {
            material.shader = platform::Shader::Find("VertexLit");
            material.color = color;
        } else {
            // The three lists run in parallel: entry i of the shaders and colours belongs to
            // renderer i. The size tests cover lists shorter than the renderers.
            if (i < defaultShaders.size()) material.shader = defaultShaders[i];
            if (i < defaultColors.size()) material.color = defaultColors[i];
        }
    }
}

// Takes no arguments so that it can be queued as a delayed action.
void ControlsScript::RemoveParryHighlight() { HighlightCharacter(character, false); }

// The reaction clip of a hit: the basic move, the clip name, and whether it throws the fighter in the air or
// knocks it down.
ControlsScript::HitReaction ControlsScript::ChooseHitReaction(const Ref<Hit>& hit) {
    // Requires a move set with basic moves, which GetHit has checked. Apart from the crumple count
    // this decides and does not play anything.
    const BasicMoves& basic = *MoveSet()->basicMoves;
    const HitStrength s = hit->hitStrength;
    const HitType t = hit->hitType;
    HitReaction r;
    // Sets the move and, for a start, its own name; the crouching, low and high hits then replace
    // the name by the variation for their strength. The name is a view into a string held
    // elsewhere, so the caller copies it at once. A null move gives an empty name.
    auto pick = [&](const Ref<BasicMoveInfo>& move, const char* missing) {
        r.move = move;
        r.name = move ? std::string_view(move->name) : std::string_view();
        if (missing && !HasClip(move)) Log::Error("(" + (myInfo ? myInfo->characterName : std::string()) + ")" + missing);
    };
    constexpr const char* kAirMissing =
        " Air Juggle animation not found! Make sure you have it set on Character -> Basic Moves -> Hit Reactions";

    if (Physics()->IsGrounded()) {
        // Crumple is tested before the hit types, so a crumpling sweep uses the crumple clip; a
        // crumpling launcher still launches.
        if (s == HitStrength::Crumple && t != HitType::Launcher) {
            pick(basic.getHitCrumple,
                 " Crumple animation not found! Make sure you have it set on Character -> Basic Moves -> Hit "
                 "Reactions");
            // ApplyHitForces compares this count with the allowed maximum and turns one crumple
            // too many into a launch.
            consecutiveCrumples += 1;
        } else if (t == HitType::Launcher) {
            pick(basic.getHitAir, kAirMissing);
            r.air = true;
        } else if (t == HitType::HighKnockdown) {
            pick(basic.getHitHighKnockdown,
                 " Standing High Hit [Knockdown] animation not found! Make sure you have it set on Character -> Basic "
                 "Moves -> Hit Reactions");
            r.knockDown = true;
        } else if (t == HitType::MidKnockdown) {
            pick(basic.getHitMidKnockdown,
                 " Standing Mid Hit [Knockdown] animation not found! Make sure you have it set on Character -> Basic "
                 "Moves -> Hit Reactions");
            r.knockDown = true;
        } else if (t == HitType::Sweep) {
            pick(basic.getHitSweep,
                 " Sweep [Knockdown] animation not found! Make sure you have it set on Character -> Basic Moves -> "
                 "Hit Reactions");
            r.knockDown = true;
        } else if (t == HitType::KnockBack) {
            // Without a knock-back clip the air juggle clip is used, and the error names both;
            // either way the hit counts as an air reaction.
            if (HasClip(basic.getHitKnockBack))
                pick(basic.getHitKnockBack, nullptr);
            else
                pick(basic.getHitAir,
                     " Air Juggle & Knock Back animations not found! Make sure you have it set on Character -> Basic "
                     "Moves -> Hit Reactions");
            r.air = true;
        } else if (currentState == PossibleStates::Crouch && !hit->forceStand) {
            // A hit with forceStand skips this branch and gives a crouching fighter a standing
            // reaction.
            pick(basic.getHitCrouching,
                 " Crouching Hit animation not found! Make sure you have it set on Character -> Basic Moves -> Hit "
                 "Reactions");
            r.name = GetHitAnimationName(r.move, hit);
        } else if (IsLow(myHitBoxesScript ? myHitBoxesScript->GetStrokeHitBox() : nullptr) &&
                   HasClip(basic.getHitLow)) {
            pick(basic.getHitLow, nullptr);
            r.name = GetHitAnimationName(r.move, hit);
        } else {
            pick(basic.getHitHigh,
                 " Standing High Hit animation not found! Make sure you have it set on Character -> Basic Moves -> "
                 "Hit Reactions");
            r.name = GetHitAnimationName(r.move, hit);
        }
    } else if (s == HitStrength::Crumple && HasClip(basic.getHitKnockBack)) {
        // Off the ground the hit type no longer matters: both branches mark the reaction as air
        // and leave knockDown false, so a sweep is juggled too.
        pick(basic.getHitKnockBack, nullptr);
        r.air = true;
    } else {
        pick(basic.getHitAir, kAirMissing);
        r.air = true;
    }
    return r;
}

// Resolves an unguarded hit. The steps pass results on through fields as well as through reaction
// and taken, so their order is part of the logic.
void ControlsScript::GetHit(const Ref<Hit>& hit, int remainingFrames, const CollisionPoints& contacts) {
    auto* physics = Physics();
    auto* moveSet = MoveSet();
    if (!hit || !physics || !moveSet || !moveSet->basicMoves || !myInfo) return;
    const BasicMoves& basic = *moveSet->basicMoves;

    TakeHit(hit);
    // A counter move that cancels the impact ends the hit here, before reaction, damage, stun,
    // push and freeze.
    if (CounterMoveTakesHit(hit)) return;
    // Comes before the reaction is chosen, because a pull with forceStand grounds the fighter and
    // so leads to a ground reaction.
    PullInByAttacker(hit);
    HitReaction reaction = ChooseOverriddenHitReaction(hit);
    // Settles the effects and factors that the following steps use, and may end the fighter's
    // current move.
    const HitTaken taken = AbsorbOrCounterHit(hit, StrengthEffects(hit));
    AnnounceHit(hit, *taken.effects, contacts);
    // Has to come before stun and forces: it counts this hit into comboHits and sets isDead, and
    // both are read there.
    DamageByHit(hit, taken.damageFactor);
    HoldStruckBoxes(hit, *taken.effects);
    // An overriding move or an absorbing armour keeps the fighter in its move.
    const bool keepsMove = currentMove && currentMove->hitAnimationOverride;
    // Armour that absorbed the killing hit does not hold the fighter up: once isDead is set, stun
    // and push apply after all.
    if (!keepsMove && !(taken.armoured && !isDead)) {
        ApplyHitStun(hit, remainingFrames, taken.stunFactor);
        ApplyHitForces(hit, reaction, basic);
    }
    // The freeze applies in the armoured and overriding cases too, so each hit that gets this far
    // is felt.
    FreezeOnHit(hit, *taken.effects);
}

// The hit is on: the struck boxes know it, and the head stops looking when the fighter's head look says so.
void ControlsScript::TakeHit(const Ref<Hit>& hit) {
    stunAnimationAcceleration = kNoAcceleration;
    currentHit = hit;
    if (myHitBoxesScript) myHitBoxesScript->isHit = true;
    if (myInfo->headLook && myInfo->headLook->disableOnHit) ToggleHeadLook(false);
}

// The reaction the hit calls for, or the one it names in its place when the move set has it.
ControlsScript::HitReaction ControlsScript::ChooseOverriddenHitReaction(const Ref<Hit>& hit) {
    auto* physics = Physics();
    auto* moveSet = MoveSet();
    // The reset comes before the choice, which may add one, so a crumple hit with this flag counts
    // as the first in a row.
    if (hit->resetCrumples) consecutiveCrumples = 0;
    HitReaction reaction = ChooseHitReaction(hit);
    // Copies the name out of the view before anything can change the string behind it.
    currentHitAnimation.assign(reaction.name);
    // Clears the replacement left by an earlier hit; it is set again below when this hit names an
    // animation that is found.
    physics->overrideStunAnimation = nullptr;
    if (hit->overrideHitAnimation) {
        // The replacement changes the clip and its name. The air and knockDown marks of the
        // original reaction stay, so the hit still throws or floors the fighter as before.
        if (auto replacement = moveSet->GetBasicAnimationInfo(hit->newHitAnimation)) {
            reaction.move = replacement;
            currentHitAnimation = replacement->name;
            physics->overrideStunAnimation = replacement;
        } else {
            Log::Warning("(" + myInfo->characterName + ") " + currentHitAnimation +
                         " animation not found! Override not applied.");
        }
    }
    return reaction;
}

// The effects of the hit's strength, or the hit's own; none when neither is there.
const HitTypeOptions& ControlsScript::StrengthEffects(const Ref<Hit>& hit) {
    const HitTypeOptions* effects = hit->overrideHitEffects ? hit->hitEffects.get() : HitOptionsOf(hit->hitStrength);
    // Static, so the reference returned remains valid. It also serves a hit that overrides its
    // effects without supplying them.
    static const HitTypeOptions kNoEffects;
    return effects ? *effects : kNoEffects;
}

// Armour absorbs the hit; otherwise the own move ends, as a counter hit in the configured phases.
ControlsScript::HitTaken ControlsScript::AbsorbOrCounterHit(const Ref<Hit>& hit, const HitTypeOptions& effects) {
    // Starts from the given effects with both factors at 1, which is what a hit on a fighter
    // without a move gets.
    HitTaken taken{&effects};
    // Both ends of the armour's frame range count. With hitAbsorption at 2, hits are absorbed
    // while hitsTaken is 0 or 1, and the third goes through.
    if (currentMove && !hit->armorBreaker && currentMove->armorOptions &&
        currentMove->armorOptions->hitsTaken < currentMove->armorOptions->hitAbsorption &&
        currentMove->currentFrame >= currentMove->armorOptions->activeFramesBegin &&
        currentMove->currentFrame <= currentMove->armorOptions->activeFramesEnds) {
        auto& armour = *currentMove->armorOptions;
        armour.hitsTaken += 1;
        // An absorption of 30 leaves a factor of 0.7, and 100 leaves 0.
        taken.damageFactor = 1 - static_cast<float>(armour.damageAbsorption) * 0.01f;
        taken.armoured = true;
        if (armour.overrideHitEffects && armour.hitEffects) taken.effects = armour.hitEffects.get();
    } else if (currentMove && !currentMove->hitAnimationOverride) {
        const auto& counter = *Config().counterHitOptions;
        const auto phase = currentMove->currentFrameData;
        // Each phase of the interrupted move counts only when its own option is on. The phase is
        // read before KillCurrentMove ends that move.
        if ((counter.startUpFrames && phase == CurrentFrameData::StartupFrames) ||
            (counter.activeFrames && phase == CurrentFrameData::ActiveFrames) ||
            (counter.recoveryFrames && phase == CurrentFrameData::RecoveryFrames)) {
            // The message goes to opInfo, the attacker who landed the counter hit.
            Vorn::FireAlert(Text(&LanguageOptions::counterHit), opInfo);
            // An increase of 50 gives 1.5 times the damage; the stun factor below works the same
            // way.
            taken.damageFactor = 1 + counter.damageIncrease * 0.01f;
            taken.stunFactor = 1 + counter.hitStunIncrease * 0.01f;
        }
        // A move buffered out of the interrupted one is dropped as well, or it could start after
        // the hit.
        storedMove = nullptr;
        KillCurrentMove();
    }
    return taken;
}

// The hit's effect, the match's first hit and the hit event.
void ControlsScript::AnnounceHit(const Ref<Hit>& hit, const HitTypeOptions& effects, const CollisionPoints& contacts) {
    PlayHitEffects(effects, hit, contacts, false);
    // Neither fighter may hold the flag yet. It is set on the attacker, so a later hit by either
    // side finds it and stays silent.
    if (opControlsScript && !firstHit && !opControlsScript->firstHit) {
        opControlsScript->firstHit = true;
        Vorn::FireAlert(Text(&LanguageOptions::firstHit), opInfo);
    }
    Vorn::FireHit(myHitBoxesScript ? myHitBoxesScript->GetStrokeHitBox() : nullptr, AttackerMove(), opInfo);
}

// The damage, scaled down over a combo, counted into the combo and taken from the life.
void ControlsScript::DamageByHit(const Ref<Hit>& hit, float damageFactor) {
    const ComboOptions& combo = *Config().comboOptions;
    // A percentage is taken of the full life, not of what is left: 5 percent of 1000 life points
    // is 50 at whatever stage of the fight.
    float damage = hit->damageType == DamageType::Percentage
                       ? static_cast<float>(myInfo->lifePoints) * hit->damageOnHit / 100
                       : hit->damageOnHit;
    // comboHits does not include this hit yet, so the first hit is unscaled. With Medium, a hit of
    // 100 after two others loses 2 * 0.2 of itself and does 60.
    if (hit->damageScaling)
        damage -= damage * static_cast<float>(comboHits) * Deterioration(combo.damageDeterioration, 0.1f, 0.2f, 0.4f);
    // Catches scaling that goes below zero: 100 at High after three hits gives -20. The floor
    // applies before the factor, so armour can still bring the damage under minDamage.
    if (damage < combo.minDamage) damage = combo.minDamage;
    damage *= damageFactor;
    // The combo figures record the damage of the hit, which can exceed the life taken when little
    // is left or training mode keeps it.
    comboHitDamage = damage;
    comboDamage += damage;
    comboHits += 1;
    // A combo is announced from its second hit on, and again for each one after that in this
    // display mode.
    if (comboHits >= 2 && combo.comboDisplayMode == ComboDisplayMode::ShowDuringComboExecution)
        Vorn::FireAlert(Text(&LanguageOptions::combo), opInfo);
    // A hit after the round is decided reports true without killing a fighter that still has life.
    isDead = ApplyDamage(damage, hit->doesntKill) && myInfo->currentLifePoints <= 0;
}

// The struck boxes stay struck for the spacing; the camera may change speed for a while.
void ControlsScript::HoldStruckBoxes(const Ref<Hit>& hit, const HitTypeOptions& effects) {
    // Here autoHitStop uses the freezing time of the effects, not that of the strength: 0.2
    // seconds with Small spacing gives 0.22.
    QueueResetHit(SpacingFactor(hit->spaceBetweenHits) * (effects.autoHitStop ? effects.freezingTime : effects.hitStop));
    if (hit->overrideCameraSpeed && cameraScript) {
        // The override is undone by a delayed RestoreSpeed, so the camera returns to its own
        // speeds after the hit's duration.
        cameraScript->OverrideSpeed(hit->newMovementSpeed, hit->newRotationSpeed);
        Vorn::DelaySynchronizedAction(Vorn::Action::Of<&CameraScript::RestoreSpeed>(cameraScript),
                                      hit->cameraSpeedDuration);
    }
}

// The hit freeze: the fighter's clip slows for the effect's freezing time.
void ControlsScript::FreezeOnHit(const Ref<Hit>& hit, const HitTypeOptions& effects) {
    // The speed follows the strength, while the duration below comes from the effects, which may
    // be those of an armour.
    StartHitPause(GetHitAnimationSpeed(hit->hitStrength) * 0.01f);
    Vorn::DelaySynchronizedAction(Vorn::Action::Of<&ControlsScript::EndHitPause>(Handle<ControlsScript>(this)),
                                  effects.freezingTime);
}

// Opens the counter links of the current move that the hit satisfies. True means that the hit has
// no further effect; a match without disableHitImpact enables its cancel and lets the hit go on.
bool ControlsScript::CounterMoveTakesHit(const Ref<Hit>& hit) {
    if (!currentMove) return false;
    const auto struck = myHitBoxesScript ? myHitBoxesScript->GetStrokeHitBox() : nullptr;
    for (const auto& link : currentMove->frameLinks) {
        if (!link || link->linkType != LinkType::CounterMove) continue;
        // Both ends of the link's frame window count.
        if (currentMove->currentFrame < link->activeFramesBegins || currentMove->currentFrame > link->activeFramesEnds)
            continue;
        bool applies;
        if (link->counterMoveType == CounterMoveType::SpecificMove) {
            // Cast moves are copies that keep their asset's name, the identity every frame link compares.
            applies = link->counterMoveFilter && link->counterMoveFilter->name == currentMove->name;
        } else {
            // Strength, struck box and type all have to match, each with its own wildcard. An
            // unknown struck box passes only through anyStrokeHitBox.
            applies = (link->anyHitStrength || link->hitStrength == hit->hitStrength) &&
                      (link->anyStrokeHitBox || (struck && link->hitBoxType == struck->type)) &&
                      (link->anyHitType || link->hitType == hit->hitType);
        }
        if (!applies) continue;
        link->counterCancelable = true;
        currentMove->cancelable = true;
        if (link->disableHitImpact) {
            // TakeHit has already marked the boxes as hit, so they are reset at once, and again
            // when the move's remaining frames are over: at frame 10 of 40 and 60 fps, 0.5 seconds
            // later.
            if (myHitBoxesScript) myHitBoxesScript->ResetHit();
            QueueResetHit(static_cast<float>(currentMove->totalFrames - currentMove->currentFrame) /
                          static_cast<float>(Config().fps));
            return true;
        }
    }
    return false;
}

void ControlsScript::PullInByAttacker(const Ref<Hit>& hit) {
    // Cleared before the tests, so a hit without a pull also ends one still running from an
    // earlier hit.
    activePullIn = nullptr;
    const auto& pull = hit->pullEnemyIn;
    if (!pull || pull->enemyBodyPart == BodyPart::none || pull->characterBodyPart == BodyPart::none) return;
    if (!myHitBoxesScript || !opHitBoxesScript) return;
    const Vector3 mine = myHitBoxesScript->GetPosition(pull->enemyBodyPart);
    // A body part at the default vector is taken as not found, and there is no pull.
    if (mine == Vector3()) return;
    // A new record is filled because the target depends on where both fighters stand now; the
    // hit's own data stays unchanged.
    auto pullIn = New<PullIn>();
    // Moves the whole fighter by the gap between the two parts. Standing at x 2 with its part at
    // 2.5 and the attacker's at 1, it is pulled to 0.5, where the parts meet.
    pullIn->position = transform().position() + (opHitBoxesScript->GetPosition(pull->characterBodyPart) - mine);
    // Keeps the fighter on the plane z = 0, even if the body parts differ in depth.
    pullIn->position.z = 0;
    pullIn->speed = pull->speed;
    pullIn->forceStand = pull->forceStand;
    if (pullIn->forceStand) {
        // The target is put on the ground and the fighter grounded at once, so the steps after
        // this treat it as a grounded fighter.
        pullIn->position.y = 0;
        Physics()->ForceGrounded();
    }
    activePullIn = pullIn;
}

// The stun of a hit, lengthened by a counter hit and shortened over a combo.
void ControlsScript::ApplyHitStun(const Ref<Hit>& hit, int remainingFrames, float stunFactor) {
    const auto& combo = *Config().comboOptions;
    currentSubState = SubStates::Stunned;
    stunTime = StunSeconds(hit->hitStunType, hit->frameAdvantageOnHit + remainingFrames, hit->hitStunOnHit);
    if (Config().characterRotationOptions->fixRotationOnHit) FaceOpponent(100, false);
    // This hit is already counted: the third of a combo at Medium loses 3 * 0.02 = 0.06 seconds. A
    // hit that resets the previous stun keeps its full length.
    if (!hit->resetPreviousHitStun)
        stunTime -= static_cast<float>(comboHits) * Deterioration(combo.hitStunDeterioration, 0.01f, 0.02f, 0.04f);
    // Applied after the combo's reduction, so a counter hit lengthens the already shortened stun.
    stunTime *= stunFactor;
}

// The push of a hit: a launch into the air, or a push (or knock-down) along the ground.
void ControlsScript::ApplyHitForces(const Ref<Hit>& hit, HitReaction& reaction, const BasicMoves& basic) {
    auto& physics = *Physics();
    auto& moveSet = *MoveSet();
    const auto& config = Config();
    const auto& combo = *config.comboOptions;
    // Read once, before any force is added, so the choices below rest on the same answer.
    const bool grounded = physics.IsGrounded();

    Vector2 push = !grounded && hit->applyDifferentAirForce ? hit->pushForceAir : hit->pushForce;
    // With a maximum of 2, the third crumple in a row is thrown up by a push of 1 instead of
    // crumpling again.
    if (consecutiveCrumples > combo.maxConsecutiveCrumple) {
        push.y = 1;
        reaction.air = true;
    }
    airRecoveryType = hit->overrideAirRecoveryType ? hit->newAirRecoveryType : combo.airRecoveryType;

    // Each hit of a juggle lifts less.
    if (push.y > 0 || (isDead && !reaction.knockDown)) {
        // DamageByHit has counted this hit, so one is taken off to get the earlier ones. In the
        // other mode airJuggleHits keeps its own count.
        if (combo.airJuggleDeteriorationType == AirJuggleDeteriorationType::ComboHits) airJuggleHits = comboHits - 1;
        // A lift of 10 after two earlier hits at Medium loses 2 * 0.1 of itself and becomes 8.
        push.y -= push.y * static_cast<float>(airJuggleHits) *
                  Deterioration(combo.airJuggleDeterioration, 0.04f, 0.1f, 0.3f);
        // Limits the loss, and gives a dying fighter hit by a flat push at least this much lift.
        if (push.y < combo.minPushForce) push.y = combo.minPushForce;
        airJuggleHits += 1;
    }

    if (combo.fixJuggleWeight) physics.ApplyNewWeight(combo.juggleWeight);
    // Comes second so that the hit's own weight wins over the fixed juggle weight.
    if (hit->overrideJuggleWeight) physics.ApplyNewWeight(hit->newJuggleWeight);
    if (currentState == PossibleStates::Down)
        currentState = push.y > 0 ? PossibleStates::StraightJump : PossibleStates::Stand;
    // The tiny stun is still above zero, so the tests and divisions below treat it as a real one
    // while it ends almost at once.
    if (reaction.air && airRecoveryType == AirRecoveryType::CantMove && hit->instantAirRecovery) stunTime = 0.001f;
    // Set after the instant recovery so that a dead fighter does not get up through it. The air
    // time or knock-down time below can still replace it.
    if (isDead) stunTime = 99999;

    const int away = -AttackerMirror();
    // A launch needs an upward push in both cases. An air reaction with none is handled by the
    // ground part below.
    const bool launch = (reaction.air && push.y > 0) ||
                        (!reaction.air && !grounded && push.y > 0 && airRecoveryType == AirRecoveryType::DontRecover);
    if (launch) {
        if (!HasClip(basic.getHitAir))
            Log::Error("Get Hit Air animation not found! Make sure you have it set on Character -> Basic Moves -> Get "
                       "Hit Air");
        physics.ResetForces(hit->resetPreviousHorizontalPush, hit->resetPreviousVerticalPush);
        physics.AddForce(push, away);
        // A strong horizontal push prefers the knock-back clip. The choice made here replaces the
        // reaction's move, and the name has to follow it before the clip is played.
        if (HasClip(basic.getHitKnockBack) && push.x > combo.knockBackMinForce) {
            reaction.move = basic.getHitKnockBack;
        } else {
            reaction.move = basic.getHitAir;
        }
        currentHitAnimation = reaction.move->name;
        PlayHitReaction(hit, reaction.move);
        if (reaction.move->autoSpeed) {
            float airTime = physics.GetPossibleAirTime(push.y);
            // Without a falling clip the air time is doubled, so this one clip is stretched over
            // more of the flight: 0.4 seconds become 0.8.
            if (!HasClip(basic.fallingFromAirHit)) airTime *= 2;
            // A stun of 1.2 seconds is cut to an air time of 0.8; a shorter one stays unless the
            // fighter may not recover in the air.
            if (stunTime > airTime || airRecoveryType == AirRecoveryType::DontRecover) stunTime = airTime;
            if (stunTime > 0)
                moveSet.SetAnimationNormalizedSpeed(currentHitAnimation,
                                                    moveSet.GetAnimationLength(currentHitAnimation) / stunTime);
        }
        // The knock-down and ground rules below do not apply to a launched fighter.
        return;
    }

    // Stays 0 when there is no stun, which keeps the last step from setting a clip speed.
    stunAnimationSpeed = 0;
    const auto& knockDown = *config.knockDownOptions;
    // Sweeps and the two knock-down types have their own options; for the others this is null and
    // the hit's own push is used.
    const SubKnockdownOptions* kind = hit->hitType == HitType::Sweep          ? knockDown.sweep.get()
                                      : hit->hitType == HitType::MidKnockdown  ? knockDown.highLow.get()
                                      : hit->hitType == HitType::HighKnockdown ? knockDown.high.get()
                                                                               : nullptr;
    if (kind) {
        physics.ResetForces(true, true);
        // The configured push replaces the hit's, so each kind of knock-down travels the same way
        // whichever move caused it.
        physics.AddForce(kind->predefinedPushForce, away);
        // Also makes the test below skip the hit's own push, which would otherwise reset this one.
        physics.overrideAirAnimation = true;
        airRecoveryType = AirRecoveryType::DontRecover;
        // 0.8 seconds knocked out and 0.4 standing up give a stun of 1.2. Hits with custom stun
        // values keep the stun worked out before.
        if (!hit->customStunValues) stunTime = kind->knockedOutTime + kind->standUpTime;
    }
    // Worked out before the crumple time is added, so the clip fits the plain stun and the fighter
    // then stays down for the extra time.
    if (stunTime > 0) stunAnimationSpeed = moveSet.GetAnimationLength(currentHitAnimation) / stunTime;
    if (hit->hitStrength == HitStrength::Crumple) stunTime += knockDown.crumple->knockedOutTime;
    if (!physics.overrideAirAnimation) {
        physics.ResetForces(hit->resetPreviousHorizontalPush, hit->resetPreviousVerticalPush);
        physics.AddForce(push, away);
    }
    if (hit->overrideHitAcceleration) stunAnimationAcceleration = stunAnimationSpeed / 3;
    PlayHitReaction(hit, reaction.move);
    // Set after the clip has been started, under the same name it was played with.
    if (reaction.move && reaction.move->autoSpeed && stunAnimationSpeed > 0)
        moveSet.SetAnimationSpeed(currentHitAnimation, stunAnimationSpeed);
}

void ControlsScript::PlayHitReaction(const Ref<Hit>& hit, const Ref<BasicMoveInfo>& move) {
    // Without a move nothing is played; stun and push set by the caller still hold.
    if (!move) return;
    if (hit->overrideHitAnimationBlend)
        MoveSet()->PlayBasicMove(move, currentHitAnimation, hit->newHitBlendingIn, hit->resetHitAnimations, false);
    else
        MoveSet()->PlayBasicMove(move, currentHitAnimation, hit->resetHitAnimations);
}

void ControlsScript::StartHitPause(float animationSpeed) {
    // The flag comes from the effects of the current hit, block or parry. The camera is moved
    // along the world's z axis, whatever way it is facing.
    if (shakeCameraOnHit) {
        if (auto camera = platform::Camera::main()) camera->transform().Translate(Vector3{0, 0, 0.5f}, platform::Space::World);
    }
    if (Physics()) Physics()->freeze = true;
    OverrideAnimationSpeed(true, animationSpeed);
}

void ControlsScript::EndHitPause() {
    if (cameraScript && cameraScript->cinematicFreeze) return;
    if (Physics()) Physics()->freeze = false;
    OverrideAnimationSpeed(false, 0);
}

bool ControlsScript::ApplyDamage(float damage, bool doesntKill) {
    // At 30 life points a damage of 50 becomes 29. At 0 the result is -1, but the overload below
    // returns before subtracting it.
    if (doesntKill && myInfo && myInfo->currentLifePoints <= damage) damage = myInfo->currentLifePoints - 1;
    return ApplyDamage(damage);
}

bool ControlsScript::ApplyDamage(float damage) {
    if (!myInfo) return false;
    const auto& config = Config();
    const auto& training = *config.trainingModeOptions;
    const bool trainingRoom = Vorn::gameMode() == GameMode::TrainingRoom;
    const LifeBarTrainingMode lifeMode = playerNum == 1 ? training.p1Life : training.p2Life;
    // Infinite life ends here: nothing is subtracted and even a huge damage does not finish the
    // fighter.
    if (trainingRoom && lifeMode == LifeBarTrainingMode::Infinite) return false;
    // The round is already decided, by either fighter's life or by the timer. Returning early
    // keeps a late hit from starting the K.O. a second time.
    if (myInfo->currentLifePoints <= 0 || (opInfo && opInfo->currentLifePoints <= 0) ||
        (Vorn::GetTimer() <= 0 && config.roundOptions->hasTimer))
        return true;

    myInfo->currentLifePoints -= damage;
    // Clamped to exactly 0, which the comparisons with 0 below depend on.
    if (myInfo->currentLifePoints < 0) myInfo->currentLifePoints = 0;
    Vorn::SetLifePoints(myInfo->currentLifePoints, myInfo);

    if (trainingRoom) {
        if (lifeMode == LifeBarTrainingMode::Refill) {
            // In refill training a fighter brought to 0 gets its full life back at once, so no
            // K.O. follows.
            if (myInfo->currentLifePoints == 0) myInfo->currentLifePoints = static_cast<float>(myInfo->lifePoints);
            const auto refill = Vorn::Action::Of<&ControlsScript::RefillLife>(Handle<ControlsScript>(this));
            // Reuses a queued refill by restarting its time, so life comes back refillTime after
            // the last hit and not after the first.
            if (!Vorn::FindAndUpdateDelaySynchronizedAction(refill, training.refillTime))
                Vorn::DelaySynchronizedAction(refill, training.refillTime);
        }
        // In the training room only Normal life can go on to a K.O.
        if (lifeMode != LifeBarTrainingMode::Normal) return false;
    }
    if (myInfo->currentLifePoints != 0) return false;

    // K.O.
    const auto& round = *config.roundOptions;
    // A null info because the message belongs to neither fighter.
    Vorn::FireAlert(Text(&LanguageOptions::ko), nullptr);
    Vorn::PlaySound(myInfo->deathSound);
    Vorn::PauseTimer();
    if (!round.allowMovementEnd) {
        // Written through Vorn::config(), since Config() gives read-only access.
        Vorn::config()->lockMovements = true;
        Vorn::config()->lockInputs = true;
    }
    const Handle<ControlsScript> self(this);
    if (round.slowMotionKO) {
        // Multiplies the present scale, so a slow motion already running is slowed further and not
        // replaced.
        platform::Time::SetTimeScale(platform::Time::timeScale() * round.slowMoSpeed);
        // The delay shrinks with the time scale: a timer of 3 at speed 0.2 queues 0.6. This branch
        // leaves the end of the round to EndKOSlowMotion.
        Vorn::DelaySynchronizedAction(Vorn::Action::Of<&ControlsScript::EndKOSlowMotion>(self),
                                      round.slowMoTimer * round.slowMoSpeed);
    } else {
        Vorn::DelaySynchronizedAction(Vorn::Action::Of<&ControlsScript::EndRound>(self), 1.5f);
    }
    return true;
}

void ControlsScript::AddGauge(float percent) {
    if (!myInfo || !GaugeMayChange()) return;
    // Blocks gains alone; RemoveGauge has no such test, so costs still apply during a drain.
    if (inhibitGainWhileDraining) return;
    const float max = static_cast<float>(myInfo->maxGaugePoints);
    // With a maximum of 1000, 5 percent adds 50.
    myInfo->currentGaugePoints += max * percent / 100;
    if (myInfo->currentGaugePoints > max) myInfo->currentGaugePoints = max;
}

void ControlsScript::RemoveGauge(float percent) {
    if (!myInfo || !GaugeMayChange()) return;
    const auto& training = *Config().trainingModeOptions;
    const bool trainingRoom = Vorn::gameMode() == GameMode::TrainingRoom;
    const LifeBarTrainingMode gaugeMode = playerNum == 1 ? training.p1Gauge : training.p2Gauge;
    // An infinite gauge is left untouched, so moves cost nothing in that mode.
    if (trainingRoom && gaugeMode == LifeBarTrainingMode::Infinite) return;
    myInfo->currentGaugePoints -= static_cast<float>(myInfo->maxGaugePoints) * percent / 100;
    if (myInfo->currentGaugePoints < 0) myInfo->currentGaugePoints = 0;
    if (trainingRoom && gaugeMode == LifeBarTrainingMode::Refill) {
        const auto refill = Vorn::Action::Of<&ControlsScript::RefillGauge>(Handle<ControlsScript>(this));
        // As with life, each further loss restarts the refill's time instead of queuing a second
        // refill.
        if (!Vorn::FindAndUpdateDelaySynchronizedAction(refill, training.refillTime))
            Vorn::DelaySynchronizedAction(refill, training.refillTime);
    }
}

// Once a fighter is down the gauge may stand still, and without a gauge on screen it never moves.
bool ControlsScript::GaugeMayChange() const {
    const auto& config = Config();
    // The death of either fighter counts, so the winner's gauge stands still as well.
    const bool someoneDead = isDead || (opControlsScript && opControlsScript->isDead);
    if (someoneDead && config.roundOptions->inhibitGaugeGain) return false;
    return config.gameGUI->hasGauge;
}

}  // namespace vorn
