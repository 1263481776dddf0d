#pragma once
// The data asset of one playable character and its records. Moves are referred to as assets; loading or copying
// a character therefore needs the complete MoveInfo (data/MoveInfo.h) where it happens.
#include <string>
#include <vector>

#include "data/CloneObject.h"
#include "data/AIRecords.h"
#include "data/CharacterEnums.h"
#include "data/HeadLook.h"
#include "data/HitEnums.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/records/Record.h"
#include "platform/resources/EngineResources.h"

namespace vorn {

class MoveInfo;

// An effect spawned on a body part, by a basic move or by a move.
struct ParticleInfo {
    bool editorToggle = false;
    Resource<Template> prefab;
    float duration = 1;  // seconds before the effect is destroyed
    bool stick = false;  // follows the body part it was spawned on
    bool destroyOnMoveOver = false;
    bool followRotation = false;
    bool lockLocalPosition = false;  // keeps its position relative to the fighter
    bool mirrorOn2PSide = false;
    Vector3 initialRotation;  // degrees
    Vector3 positionOffSet;   // from the body part
    BodyPart bodyPart = BodyPart::none;

    template <class V>
    static void Fields(V& v) {
        v("editorToggle", &ParticleInfo::editorToggle);
        v("prefab", &ParticleInfo::prefab);
        v("duration", &ParticleInfo::duration);
        v("stick", &ParticleInfo::stick);
        v("destroyOnMoveOver", &ParticleInfo::destroyOnMoveOver);
        v("followRotation", &ParticleInfo::followRotation);
        v("lockLocalPosition", &ParticleInfo::lockLocalPosition);
        v("mirrorOn2PSide", &ParticleInfo::mirrorOn2PSide);
        v("initialRotation", &ParticleInfo::initialRotation);
        v("positionOffSet", &ParticleInfo::positionOffSet);
        v("bodyPart", &ParticleInfo::bodyPart);
    }

    Ref<ParticleInfo> Clone() const { return CloneObject::Clone(*this); }
};

struct BasicMoveInfo {
    Resource<AnimationClip> clip1;
    // Variations of the same basic move, registered under its name followed by "_2" … "_6".
    Resource<AnimationClip> clip2;
    Resource<AnimationClip> clip3;
    Resource<AnimationClip> clip4;
    Resource<AnimationClip> clip5;
    Resource<AnimationClip> clip6;
    WrapMode wrapMode = WrapMode::Default;
    bool autoSpeed = true;            // the clip speed is fitted automatically
    float animationSpeed = 1;         // clip speed when not automatic
    float restingClipInterval = 6;    // idle only: seconds between random idle variations
    bool overrideBlendingIn = false;  // blendingIn instead of the character's blendingTime
    bool overrideBlendingOut = false;
    float blendingIn = 0;   // seconds
    float blendingOut = 0;  // seconds
    bool invincible = false;
    bool disableHeadLook = false;
    bool applyRootMotion = false;
    bool downClip = false;  // the clip shows the fighter lying down
    std::vector<Resource<AudioClip>> soundEffects;  // one is chosen at random when the move starts
    bool continuousSound = false;
    Ref<ParticleInfo> particleEffect = New<ParticleInfo>();
    // Both written by the move set when it registers the basic move.
    BasicMoveReference reference = BasicMoveReference::Idle;
    std::string name;
    bool editorToggle = false;
    bool soundEffectsToggle = false;

    template <class V>
    static void Fields(V& v) {
        v("clip1", &BasicMoveInfo::clip1);
        v("clip2", &BasicMoveInfo::clip2);
        v("clip3", &BasicMoveInfo::clip3);
        v("clip4", &BasicMoveInfo::clip4);
        v("clip5", &BasicMoveInfo::clip5);
        v("clip6", &BasicMoveInfo::clip6);
        v("wrapMode", &BasicMoveInfo::wrapMode);
        v("autoSpeed", &BasicMoveInfo::autoSpeed);
        v("animationSpeed", &BasicMoveInfo::animationSpeed);
        v("restingClipInterval", &BasicMoveInfo::restingClipInterval);
        v("overrideBlendingIn", &BasicMoveInfo::overrideBlendingIn);
        v("overrideBlendingOut", &BasicMoveInfo::overrideBlendingOut);
        v("blendingIn", &BasicMoveInfo::blendingIn);
        v("blendingOut", &BasicMoveInfo::blendingOut);
        v("invincible", &BasicMoveInfo::invincible);
        v("disableHeadLook", &BasicMoveInfo::disableHeadLook);
        v("applyRootMotion", &BasicMoveInfo::applyRootMotion);
        v("downClip", &BasicMoveInfo::downClip);
        v("soundEffects", &BasicMoveInfo::soundEffects);
        v("continuousSound", &BasicMoveInfo::continuousSound);
        v("particleEffect", &BasicMoveInfo::particleEffect);
        v("reference", &BasicMoveInfo::reference);
        v("name", &BasicMoveInfo::name);
        v("editorToggle", &BasicMoveInfo::editorToggle);
        v("soundEffectsToggle", &BasicMoveInfo::soundEffectsToggle);
    }

    Ref<BasicMoveInfo> Clone() const { return CloneObject::Clone(*this); }
};

// The 50 basic moves in stored order, each with the BasicMoveReference it plays. (The move set registers them in
// an order of its own.)
#define VORN_BASIC_MOVES(X)                                                  \
    X(idle, Idle)                                                            \
    X(moveForward, MoveForward)                                              \
    X(moveBack, MoveBack)                                                    \
    X(takeOff, TakeOff)                                                      \
    X(jumpStraight, JumpStraight)                                            \
    X(jumpBack, JumpBack)                                                    \
    X(jumpForward, JumpForward)                                              \
    X(fallStraight, FallStraight)                                            \
    X(fallBack, FallBack)                                                    \
    X(fallForward, FallForward)                                              \
    X(landing, Landing)                                                      \
    X(crouching, Crouching)                                                  \
    X(blockingCrouchingPose, BlockingCrouchingPose)                          \
    X(blockingCrouchingHit, BlockingCrouchingHit)                            \
    X(blockingHighPose, BlockingHighPose)                                    \
    X(blockingHighHit, BlockingHighHit)                                      \
    X(blockingLowHit, BlockingLowHit)                                        \
    X(blockingAirPose, BlockingAirPose)                                      \
    X(blockingAirHit, BlockingAirHit)                                        \
    X(parryCrouching, ParryCrouching)                                        \
    X(parryHigh, ParryHigh)                                                  \
    X(parryLow, ParryLow)                                                    \
    X(parryAir, ParryAir)                                                    \
    X(groundBounce, StageGroundBounce)                                       \
    X(standingWallBounce, StageStandingWallBounce)                           \
    X(standingWallBounceKnockdown, StageStandingWallBounceKnockdown)         \
    X(airWallBounce, StageAirWallBounce)                                     \
    X(fallingFromGroundBounce, FallDownFromGroundBounce)                     \
    X(fallingFromAirHit, FallDownFromAirJuggle)                              \
    X(fallDown, FallDownDefault)                                             \
    X(airRecovery, AirRecovery)                                              \
    X(getHitCrouching, HitStandingCrouching)                                 \
    X(getHitHigh, HitStandingHigh)                                           \
    X(getHitLow, HitStandingLow)                                             \
    X(getHitHighKnockdown, HitStandingHighKnockdown)                         \
    X(getHitMidKnockdown, HitStandingMidKnockdown)                           \
    X(getHitAir, HitAirJuggle)                                               \
    X(getHitCrumple, HitCrumple)                                             \
    X(getHitKnockBack, HitKnockBack)                                         \
    X(getHitSweep, HitSweep)                                                 \
    X(standUp, StandUpDefault)                                               \
    X(standUpFromAirHit, StandUpFromAirJuggle)                               \
    X(standUpFromKnockBack, StandUpFromKnockBack)                            \
    X(standUpFromStandingHighHit, StandUpFromStandingHighHit)                \
    X(standUpFromStandingMidHit, StandUpFromStandingMidHit)                  \
    X(standUpFromCrumple, StandUpFromCrumple)                                \
    X(standUpFromSweep, StandUpFromSweep)                                    \
    X(standUpFromStandingWallBounce, StandUpFromStandingWallBounce)          \
    X(standUpFromAirWallBounce, StandUpFromAirWallBounce)                    \
    X(standUpFromGroundBounce, StandUpFromGroundBounce)

// The basic moves of one stance.
struct BasicMoves {
#define VORN_BASIC_MOVE_MEMBER(field, reference) Ref<BasicMoveInfo> field = New<BasicMoveInfo>();
    VORN_BASIC_MOVES(VORN_BASIC_MOVE_MEMBER)
#undef VORN_BASIC_MOVE_MEMBER
    bool moveEnabled = true;
    bool jumpEnabled = true;
    bool crouchEnabled = true;
    bool blockEnabled = true;
    bool parryEnabled = true;

    template <class V>
    static void Fields(V& v) {
#define VORN_BASIC_MOVE_FIELD(field, reference) v(#field, &BasicMoves::field);
        VORN_BASIC_MOVES(VORN_BASIC_MOVE_FIELD)
#undef VORN_BASIC_MOVE_FIELD
        v("moveEnabled", &BasicMoves::moveEnabled);
        v("jumpEnabled", &BasicMoves::jumpEnabled);
        v("crouchEnabled", &BasicMoves::crouchEnabled);
        v("blockEnabled", &BasicMoves::blockEnabled);
        v("parryEnabled", &BasicMoves::parryEnabled);
    }

    Ref<BasicMoves> Clone() const { return CloneObject::Clone(*this); }
};

// The move set of one combat stance.
struct MoveSetData {
    CombatStance combatStance = CombatStance::Stance1;
    Ref<MoveInfo> cinematicIntro;  // the character's round intro
    Ref<MoveInfo> cinematicOutro;  // the winner's outro
    Ref<BasicMoves> basicMoves = New<BasicMoves>();
    std::vector<Ref<MoveInfo>> attackMoves;
    // Display state of the authoring tool.
    bool enabledBasicMovesToggle = false;
    bool basicMovesToggle = false;
    bool attackMovesToggle = false;

    template <class V>
    static void Fields(V& v) {
        v("combatStance", &MoveSetData::combatStance);
        v("cinematicIntro", &MoveSetData::cinematicIntro);
        v("cinematicOutro", &MoveSetData::cinematicOutro);
        v("basicMoves", &MoveSetData::basicMoves);
        v("attackMoves", &MoveSetData::attackMoves);
        v("enabledBasicMovesToggle", &MoveSetData::enabledBasicMovesToggle);
        v("basicMovesToggle", &MoveSetData::basicMovesToggle);
        v("attackMovesToggle", &MoveSetData::attackMovesToggle);
    }

    // Out of line: copying the move references needs the complete MoveInfo.
    Ref<MoveSetData> Clone() const;
};

struct PhysicsData {
    float moveForwardSpeed = 4;
    float moveBackSpeed = 3.5f;
    bool highMovingFriction = true;  // high friction applies while the fighter moves
    float friction = 30;             // on the ground
    bool canCrouch = true;
    int crouchDelay = 2;    // frames before a crouch takes effect
    int standingDelay = 2;  // frames before standing up from a crouch takes effect
    bool canJump = true;
    float jumpForce = 20;     // upwards
    float jumpDistance = 8;   // horizontal force of a forward or backward jump
    bool cumulativeForce = true;  // applied forces add up instead of replacing each other
    int multiJumps = 1;           // jumps allowed before landing
    float weight = 175;
    int jumpDelay = 3;    // frames of take-off before the jump starts
    int landingDelay = 7;  // frames
    float groundCollisionMass = 2;  // when the fighters collide on the ground

    template <class V>
    static void Fields(V& v) {
        v("moveForwardSpeed", &PhysicsData::moveForwardSpeed);
        v("moveBackSpeed", &PhysicsData::moveBackSpeed);
        v("highMovingFriction", &PhysicsData::highMovingFriction);
        v("friction", &PhysicsData::friction);
        v("canCrouch", &PhysicsData::canCrouch);
        v("crouchDelay", &PhysicsData::crouchDelay);
        v("standingDelay", &PhysicsData::standingDelay);
        v("canJump", &PhysicsData::canJump);
        v("jumpForce", &PhysicsData::jumpForce);
        v("jumpDistance", &PhysicsData::jumpDistance);
        v("cumulativeForce", &PhysicsData::cumulativeForce);
        v("multiJumps", &PhysicsData::multiJumps);
        v("weight", &PhysicsData::weight);
        v("jumpDelay", &PhysicsData::jumpDelay);
        v("landingDelay", &PhysicsData::landingDelay);
        v("groundCollisionMass", &PhysicsData::groundCollisionMass);
    }
};

struct AltCostume {
    std::string name;
    Resource<Template> prefab;  // the costume's model
    bool enableColorMask = false;
    Color colorMask = Color::clear;  // tint applied when enableColorMask is set

    template <class V>
    static void Fields(V& v) {
        v("name", &AltCostume::name);
        v("prefab", &AltCostume::prefab);
        v("enableColorMask", &AltCostume::enableColorMask);
        v("colorMask", &AltCostume::colorMask);
    }
};

class CharacterInfo : public DataAsset {
public:
    Resource<Texture2D> profilePictureSmall;  // selection screens, HUD
    Resource<Texture2D> profilePictureBig;
    std::string characterName;  // shown to the player; story mode compares characters by it
    CharacterGender gender = CharacterGender::Unknown;
    std::string characterDescription;
    Resource<AnimationClip> selectionAnimation;
    Resource<AudioClip> selectionSound;
    Resource<AudioClip> deathSound;  // played at the character's K.O.
    float height = 0;
    int age = 0;
    std::string bloodType;
    int lifePoints = 1000;  // life at full health
    int maxGaugePoints = 0;
    Resource<Template> characterPrefab;  // the model the fighter instantiates
    std::vector<Ref<AltCostume>> alternativeCostumes;
    Ref<PhysicsData> physics = New<PhysicsData>();
    Ref<HeadLook> headLook = New<HeadLook>();
    // Seconds within which the presses of one input sequence must follow each other.
    float executionTiming = 0.3f;
    int possibleAirMoves = 1;  // moves that may be started during one jump
    float blendingTime = 0.1f;  // default blend time between animations, seconds
    AnimationType animationType = AnimationType::Legacy;
    Resource<Avatar> avatar;  // rig description handed to the state-machine animator
    bool applyRootMotion = false;
    AnimationFlow animationFlow = AnimationFlow::VornEngine;
    std::vector<Ref<MoveSetData>> moves;  // one move set per combat stance
    std::vector<Ref<AIInstructionsSet>> aiInstructionsSet;

    // Run-time values of the per-match copy.
    CombatStance currentCombatStance = CombatStance::Stance1;  // stance whose move set is active
    float currentLifePoints = 0;
    float currentGaugePoints = 0;
    int playerNum = 0;  // 1 or 2
    bool isAlt = false;  // wears an alternative costume
    int selectedCostume = 0;  // index into alternativeCostumes

    template <class V>
    static void Fields(V& v) {
        v("profilePictureSmall", &CharacterInfo::profilePictureSmall);
        v("profilePictureBig", &CharacterInfo::profilePictureBig);
        v("characterName", &CharacterInfo::characterName);
        v("gender", &CharacterInfo::gender);
        v("characterDescription", &CharacterInfo::characterDescription);
        v("selectionAnimation", &CharacterInfo::selectionAnimation);
        v("selectionSound", &CharacterInfo::selectionSound);
        v("deathSound", &CharacterInfo::deathSound);
        v("height", &CharacterInfo::height);
        v("age", &CharacterInfo::age);
        v("bloodType", &CharacterInfo::bloodType);
        v("lifePoints", &CharacterInfo::lifePoints);
        v("maxGaugePoints", &CharacterInfo::maxGaugePoints);
        v("characterPrefab", &CharacterInfo::characterPrefab);
        v("alternativeCostumes", &CharacterInfo::alternativeCostumes);
        v("physics", &CharacterInfo::physics);
        v("headLook", &CharacterInfo::headLook);
        v("executionTiming", &CharacterInfo::executionTiming);
        v("possibleAirMoves", &CharacterInfo::possibleAirMoves);
        v("blendingTime", &CharacterInfo::blendingTime);
        v("animationType", &CharacterInfo::animationType);
        v("avatar", &CharacterInfo::avatar);
        v("applyRootMotion", &CharacterInfo::applyRootMotion);
        v("animationFlow", &CharacterInfo::animationFlow);
        v("moves", &CharacterInfo::moves);
        v("aiInstructionsSet", &CharacterInfo::aiInstructionsSet);
        v("currentCombatStance", &CharacterInfo::currentCombatStance, platform::Runtime);
        v("currentLifePoints", &CharacterInfo::currentLifePoints, platform::Runtime);
        v("currentGaugePoints", &CharacterInfo::currentGaugePoints, platform::Runtime);
        v("playerNum", &CharacterInfo::playerNum, platform::Runtime);
        v("isAlt", &CharacterInfo::isAlt, platform::Runtime);
        v("selectedCostume", &CharacterInfo::selectedCostume, platform::Runtime);
    }
};

// The fighter's own copy of a character for one match. The deep clone behind Clone() shares a record held in a
// field unless it offers Clone() (physics and head look do not); here every record is the copy's own, because
// per-match state must never reach the asset. Move assets, AI assets and engine resources stay shared, run-time
// values start fresh, and the object name (which mirror matches compare) and asset path are kept.
Ref<CharacterInfo> CopyCharacterForMatch(const CharacterInfo& asset);

}  // namespace vorn
