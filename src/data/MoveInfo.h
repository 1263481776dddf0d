#pragma once
// The data asset of one move and its sub-records. Frames are frames of the move (`MoveInfo.fps`); a sub-record's
// casting frame is the move frame from which it takes effect, and its run-time `casted` makes it take effect once
// per execution. The fighter never runs an asset: every cast works on InstantiateMove's fresh copy.
#include <string>
#include <vector>

#include "data/CloneObject.h"
#include "data/CameraMovement.h"
#include "data/CharacterEnums.h"
#include "data/CharacterInfo.h"
#include "data/FightOptions.h"
#include "data/Hit.h"
#include "data/HitEnums.h"
#include "data/InputReferences.h"
#include "data/MoveEnums.h"
#include "data/OptionEnums.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/object/GameObject.h"
#include "platform/object/Handle.h"
#include "platform/records/Record.h"
#include "platform/resources/EngineResources.h"

namespace vorn {

class MoveInfo;

// While the move's speed is not fixed: from `castingFrame` on the clip plays at animationSpeed × speed.
struct AnimSpeedKeyFrame {
    int castingFrame = 0;
    float speed = 1;
    bool casted = false;

    template <class V>
    static void Fields(V& v) {
        v("castingFrame", &AnimSpeedKeyFrame::castingFrame);
        v("speed", &AnimSpeedKeyFrame::speed);
        v("casted", &AnimSpeedKeyFrame::casted, platform::Runtime);
    }

    Ref<AnimSpeedKeyFrame> Clone() const { return CloneObject::Clone(*this); }
};

struct AppliedForce {
    int castingFrame = 0;
    bool resetPreviousVertical = false;    // the fighter's vertical force is zeroed before `force` applies
    bool resetPreviousHorizontal = false;
    Vector2 force;
    bool casted = false;

    template <class V>
    static void Fields(V& v) {
        v("castingFrame", &AppliedForce::castingFrame);
        v("resetPreviousVertical", &AppliedForce::resetPreviousVertical);
        v("resetPreviousHorizontal", &AppliedForce::resetPreviousHorizontal);
        v("force", &AppliedForce::force);
        v("casted", &AppliedForce::casted, platform::Runtime);
    }

    Ref<AppliedForce> Clone() const { return CloneObject::Clone(*this); }
};

struct SlowMoEffect {
    int castingFrame = 0;
    float duration = 0;    // seconds
    float percentage = 0;  // the time scale meanwhile is gameSpeed × percentage / 100
    bool casted = false;

    template <class V>
    static void Fields(V& v) {
        v("castingFrame", &SlowMoEffect::castingFrame);
        v("duration", &SlowMoEffect::duration);
        v("percentage", &SlowMoEffect::percentage);
        v("casted", &SlowMoEffect::casted, platform::Runtime);
    }

    Ref<SlowMoEffect> Clone() const { return CloneObject::Clone(*this); }
};

struct SoundEffect {
    int castingFrame = 0;
    Resource<AudioClip> sound;
    std::vector<Resource<AudioClip>> sounds;  // one of them, drawn at random, plays when the record takes effect
    bool soundEffectsToggle = false;
    bool casted = false;

    template <class V>
    static void Fields(V& v) {
        v("castingFrame", &SoundEffect::castingFrame);
        v("sound", &SoundEffect::sound);
        v("sounds", &SoundEffect::sounds);
        v("soundEffectsToggle", &SoundEffect::soundEffectsToggle);
        v("casted", &SoundEffect::casted, platform::Runtime);
    }

    Ref<SoundEffect> Clone() const { return CloneObject::Clone(*this); }
};

struct MoveParticleEffect {
    int castingFrame = 0;
    Ref<ParticleInfo> particleEffect = New<ParticleInfo>();
    bool casted = false;

    template <class V>
    static void Fields(V& v) {
        v("castingFrame", &MoveParticleEffect::castingFrame);
        v("particleEffect", &MoveParticleEffect::particleEffect);
        v("casted", &MoveParticleEffect::casted, platform::Runtime);
    }

    Ref<MoveParticleEffect> Clone() const { return CloneObject::Clone(*this); }
};

struct StanceChange {
    int castingFrame = 0;
    CombatStance newStance = CombatStance::Stance1;  // the stance the fighter's move set switches to
    bool casted = false;

    template <class V>
    static void Fields(V& v) {
        v("castingFrame", &StanceChange::castingFrame);
        v("newStance", &StanceChange::newStance);
        v("casted", &StanceChange::casted, platform::Runtime);
    }

    Ref<StanceChange> Clone() const { return CloneObject::Clone(*this); }
};

struct InGameAlert {
    int castingFrame = 0;
    std::string alert;  // raised as the fighter's alert, for the HUD to show
    bool casted = false;

    template <class V>
    static void Fields(V& v) {
        v("castingFrame", &InGameAlert::castingFrame);
        v("alert", &InGameAlert::alert);
        v("casted", &InGameAlert::casted, platform::Runtime);
    }

    Ref<InGameAlert> Clone() const { return CloneObject::Clone(*this); }
};

struct BodyPartVisibilityChange {
    int castingFrame = 0;
    BodyPart bodyPart = BodyPart::none;
    bool visible = false;
    bool left = false;   // applies while the fighter stands on the left
    bool right = false;  // applies while the fighter stands on the right
    bool casted = false;

    template <class V>
    static void Fields(V& v) {
        v("castingFrame", &BodyPartVisibilityChange::castingFrame);
        v("bodyPart", &BodyPartVisibilityChange::bodyPart);
        v("visible", &BodyPartVisibilityChange::visible);
        v("left", &BodyPartVisibilityChange::left);
        v("right", &BodyPartVisibilityChange::right);
        v("casted", &BodyPartVisibilityChange::casted, platform::Runtime);
    }

    Ref<BodyPartVisibilityChange> Clone() const { return CloneObject::Clone(*this); }
};

// The move an opponent of the named character casts under an override. No Clone(): an override's copy still
// copies its entries, because records are copied as array elements whether or not they offer Clone().
struct CharacterSpecificMoves {
    Ref<MoveInfo> move;
    std::string characterName;  // compared with the opponent character's characterName

    template <class V>
    static void Fields(V& v) {
        v("move", &CharacterSpecificMoves::move);
        v("characterName", &CharacterSpecificMoves::characterName);
    }
};

// The move takes control of the opponent, as a throw does.
struct OpponentOverride {
    Vector3 position;  // where the opponent is pulled, relative to the fighter (x follows the fighter's side)
    int castingFrame = 0;
    int blendSpeed = 80;  // speed of the pull to `position`
    bool stun = false;
    float stunTime = 0;  // frames of the configuration's fps
    bool overrideHitAnimations = false;  // becomes the opponent's cast move's hitAnimationOverride
    bool resetAppliedForces = false;     // of both fighters
    StandUpOptions standUpOptions = StandUpOptions::None;
    // Only a marker: characterSpecificMoves is searched whether or not it is set.
    bool characterSpecific = false;
    Ref<MoveInfo> move;  // cast when no character-specific entry matches
    std::vector<Ref<CharacterSpecificMoves>> characterSpecificMoves;
    bool animationPreview = false;
    bool movesToggle = false;
    bool casted = false;

    template <class V>
    static void Fields(V& v) {
        v("position", &OpponentOverride::position);
        v("castingFrame", &OpponentOverride::castingFrame);
        v("blendSpeed", &OpponentOverride::blendSpeed);
        v("stun", &OpponentOverride::stun);
        v("stunTime", &OpponentOverride::stunTime);
        v("overrideHitAnimations", &OpponentOverride::overrideHitAnimations);
        v("resetAppliedForces", &OpponentOverride::resetAppliedForces);
        v("standUpOptions", &OpponentOverride::standUpOptions);
        v("characterSpecific", &OpponentOverride::characterSpecific);
        v("move", &OpponentOverride::move);
        v("characterSpecificMoves", &OpponentOverride::characterSpecificMoves);
        v("animationPreview", &OpponentOverride::animationPreview);
        v("movesToggle", &OpponentOverride::movesToggle);
        v("casted", &OpponentOverride::casted, platform::Runtime);
    }

    Ref<OpponentOverride> Clone() const { return CloneObject::Clone(*this); }
};

// A window in which the fighter's boxes are hidden: from the move frame activeFramesBegin up to, not including,
// activeFramesEnds.
struct InvincibleBodyParts {
    std::vector<BodyPart> bodyParts;
    bool completelyInvincible = true;  // every box is hidden; otherwise only `hitBoxes`
    bool ignoreBodyColliders = false;
    int activeFramesBegin = 0;
    int activeFramesEnds = 0;
    std::vector<Ref<HitBox>> hitBoxes;

    template <class V>
    static void Fields(V& v) {
        v("bodyParts", &InvincibleBodyParts::bodyParts);
        v("completelyInvincible", &InvincibleBodyParts::completelyInvincible);
        v("ignoreBodyColliders", &InvincibleBodyParts::ignoreBodyColliders);
        v("activeFramesBegin", &InvincibleBodyParts::activeFramesBegin);
        v("activeFramesEnds", &InvincibleBodyParts::activeFramesEnds);
        v("hitBoxes", &InvincibleBodyParts::hitBoxes);
    }

    Ref<InvincibleBodyParts> Clone() const { return CloneObject::Clone(*this); }
};

struct ArmorOptions {
    int activeFramesBegin = 0;
    int activeFramesEnds = 0;
    bool overrideHitEffects = false;  // absorbed hits show `hitEffects`
    Ref<HitTypeOptions> hitEffects = New<HitTypeOptions>();
    int hitAbsorption = 0;    // hits the armour absorbs
    int damageAbsorption = 0;  // percent
    std::vector<BodyPart> nonAffectedBodyParts;
    int hitsTaken = 0;  // hits absorbed in this execution

    template <class V>
    static void Fields(V& v) {
        v("activeFramesBegin", &ArmorOptions::activeFramesBegin);
        v("activeFramesEnds", &ArmorOptions::activeFramesEnds);
        v("overrideHitEffects", &ArmorOptions::overrideHitEffects);
        v("hitEffects", &ArmorOptions::hitEffects);
        v("hitAbsorption", &ArmorOptions::hitAbsorption);
        v("damageAbsorption", &ArmorOptions::damageAbsorption);
        v("nonAffectedBodyParts", &ArmorOptions::nonAffectedBodyParts);
        v("hitsTaken", &ArmorOptions::hitsTaken, platform::Runtime);
    }
};

// A projectile the move spawns at its casting frame.
struct Projectile {
    int castingFrame = 1;
    Resource<Template> projectilePrefab;
    Resource<Template> impactPrefab;
    BodyPart bodyPart = BodyPart::none;  // spawned from this body part
    Vector3 castingOffSet;
    int speed = 20;
    int directionAngle = 0;  // degrees
    float duration = 0;      // seconds
    float impactDuration = 1;  // seconds the impact effect lives
    bool fixedZAxis = false;   // stays in the fight plane
    bool projectileCollision = false;  // collides with the opponent's projectiles
    bool unblockable = false;
    bool mirrorOn2PSide = false;
    Ref<HitBox> hitBox = New<HitBox>();    // its body
    Ref<HurtBox> hurtBox = New<HurtBox>();  // what strikes
    Ref<BlockArea> blockableArea = New<BlockArea>();
    Sensitivity spaceBetweenHits = Sensitivity::None;
    int totalHits = 1;
    bool resetPreviousHitStun = true;
    int hitStunOnHit = 0;    // frames
    int hitStunOnBlock = 0;  // frames
    bool overrideHitEffects = false;  // `hitEffects` instead of the strength's effects
    bool armorBreaker = false;
    Ref<HitTypeOptions> hitEffects = New<HitTypeOptions>();
    bool groundHit = false;
    bool airHit = false;
    bool downHit = false;
    DamageType damageType = DamageType::Percentage;
    float damageOnHit = 0;
    float damageOnBlock = 0;
    bool damageScaling = false;
    bool obeyDirectionalHit = true;
    bool hitEffectsOnHit = true;
    Vector2 pushForce;
    HitStrength hitStrength = HitStrength::Weak;
    HitType hitType = HitType::Mid;
    Ref<MoveInfo> moveLinkOnStrike;  // the caster's next move when the projectile strikes
    Ref<MoveInfo> moveLinkOnBlock;
    Ref<MoveInfo> moveLinkOnParry;
    bool forceGrounded = false;  // a struck opponent is forced to the ground
    bool moveLinksToggle = false;
    bool damageOptionsToggle = false;
    bool hitStunOptionsToggle = false;
    bool preview = false;

    // Set when the move spawns the projectile; the gauge values come from the move.
    bool casted = false;
    float gaugeGainOnHit = 0;
    float gaugeGainOnBlock = 0;
    float opGaugeGainOnHit = 0;
    float opGaugeGainOnBlock = 0;
    float opGaugeGainOnParry = 0;
    // The spawned projectile's object; a scene pointer, so neither stored nor copied.
    platform::Handle<platform::GameObject> position;

    template <class V>
    static void Fields(V& v) {
        v("castingFrame", &Projectile::castingFrame);
        v("projectilePrefab", &Projectile::projectilePrefab);
        v("impactPrefab", &Projectile::impactPrefab);
        v("bodyPart", &Projectile::bodyPart);
        v("castingOffSet", &Projectile::castingOffSet);
        v("speed", &Projectile::speed);
        v("directionAngle", &Projectile::directionAngle);
        v("duration", &Projectile::duration);
        v("impactDuration", &Projectile::impactDuration);
        v("fixedZAxis", &Projectile::fixedZAxis);
        v("projectileCollision", &Projectile::projectileCollision);
        v("unblockable", &Projectile::unblockable);
        v("mirrorOn2PSide", &Projectile::mirrorOn2PSide);
        v("hitBox", &Projectile::hitBox);
        v("hurtBox", &Projectile::hurtBox);
        v("blockableArea", &Projectile::blockableArea);
        v("spaceBetweenHits", &Projectile::spaceBetweenHits);
        v("totalHits", &Projectile::totalHits);
        v("resetPreviousHitStun", &Projectile::resetPreviousHitStun);
        v("hitStunOnHit", &Projectile::hitStunOnHit);
        v("hitStunOnBlock", &Projectile::hitStunOnBlock);
        v("overrideHitEffects", &Projectile::overrideHitEffects);
        v("armorBreaker", &Projectile::armorBreaker);
        v("hitEffects", &Projectile::hitEffects);
        v("groundHit", &Projectile::groundHit);
        v("airHit", &Projectile::airHit);
        v("downHit", &Projectile::downHit);
        v("damageType", &Projectile::damageType);
        v("damageOnHit", &Projectile::damageOnHit);
        v("damageOnBlock", &Projectile::damageOnBlock);
        v("damageScaling", &Projectile::damageScaling);
        v("obeyDirectionalHit", &Projectile::obeyDirectionalHit);
        v("hitEffectsOnHit", &Projectile::hitEffectsOnHit);
        v("pushForce", &Projectile::pushForce);
        v("hitStrength", &Projectile::hitStrength);
        v("hitType", &Projectile::hitType);
        v("moveLinkOnStrike", &Projectile::moveLinkOnStrike);
        v("moveLinkOnBlock", &Projectile::moveLinkOnBlock);
        v("moveLinkOnParry", &Projectile::moveLinkOnParry);
        v("forceGrounded", &Projectile::forceGrounded);
        v("moveLinksToggle", &Projectile::moveLinksToggle);
        v("damageOptionsToggle", &Projectile::damageOptionsToggle);
        v("hitStunOptionsToggle", &Projectile::hitStunOptionsToggle);
        v("preview", &Projectile::preview);
        v("casted", &Projectile::casted, platform::Runtime);
        v("gaugeGainOnHit", &Projectile::gaugeGainOnHit, platform::Runtime);
        v("gaugeGainOnBlock", &Projectile::gaugeGainOnBlock, platform::Runtime);
        v("opGaugeGainOnHit", &Projectile::opGaugeGainOnHit, platform::Runtime);
        v("opGaugeGainOnBlock", &Projectile::opGaugeGainOnBlock, platform::Runtime);
        v("opGaugeGainOnParry", &Projectile::opGaugeGainOnParry, platform::Runtime);
    }

    Ref<Projectile> Clone() const { return CloneObject::Clone(*this); }
};

// One move: an attack, special move, throw, intro or outro. Gauge amounts are percent of maxGaugePoints.
class MoveInfo : public DataAsset {
public:
    Resource<Template> characterPrefab;  // the model the move was authored on
    std::string moveName;  // moves are found and compared by it (frame links, previous moves, debug texts)
    std::string description;
    int fps = 60;  // of the move's frame data
    bool ignoreGravity = false;
    bool ignoreFriction = false;
    bool cancelMoveWheLanding = false;  // the move ends when the fighter lands
    bool forceMirrorLeft = false;       // mirror the animation while the fighter is on the left
    bool forceMirrorRight = false;
    bool invertRotationLeft = false;
    bool invertRotationRight = false;
    bool autoCorrectRotation = false;  // turn to face the opponent, up to frameWindowRotation
    int frameWindowRotation = 0;
    bool gaugeToggle = false;
    bool startDrainingGauge = false;
    bool inhibitGainWhileDraining = false;
    bool stopDrainingGauge = false;
    float gaugeDPS = 0;  // drained per second
    float totalDrain = 0;
    float gaugeRequired = 0;  // to start the move
    float gaugeUsage = 0;     // spent when the move starts
    float gaugeGainOnMiss = 0;
    float gaugeGainOnHit = 0;
    float gaugeGainOnBlock = 0;
    float opGaugeGainOnBlock = 0;
    float opGaugeGainOnParry = 0;
    float opGaugeGainOnHit = 0;
    Ref<MoveInfo> DCMove;  // cast when the drain this move started ends
    CombatStance DCStance = CombatStance::Stance1;  // taken when that drain ends
    std::vector<PossibleStates> possibleStates;
    std::vector<Ref<PossibleMoveStates>> possibleMoveStates;
    Resource<AnimationClip> animationClip;
    bool disableHeadLook = true;
    WrapMode wrapMode = WrapMode::Default;
    bool fixedSpeed = true;  // when false, animSpeedKeyFrame scales the speed by frame
    float animationSpeed = 1;
    std::vector<Ref<AnimSpeedKeyFrame>> animSpeedKeyFrame;
    int totalFrames = 15;
    int startUpFrames = 0;
    int activeFrames = 1;
    int recoveryFrames = 2;
    bool applyRootMotion = false;
    bool forceGrounded = false;
    BodyPart rootMotionNode = BodyPart::none;
    bool overrideBlendingIn = true;  // blendingIn instead of the character's blend time
    bool overrideBlendingOut = false;
    float blendingIn = 0;   // seconds
    float blendingOut = 0;  // seconds
    bool chargeMove = false;  // the first button of buttonSequence must have been held for chargeTiming
    float chargeTiming = 0.7f;  // seconds
    // The sequence may be found, in order, among up to leniencyBuffer extra buffered presses.
    bool allowInputLeniency = false;
    bool allowNegativeEdge = true;  // a buffered press of the first button counts though that button was held
    int leniencyBuffer = 3;
    bool onReleaseExecution = false;
    bool requireButtonPress = true;  // a release execution needs the button pressed first
    bool onPressExecution = true;
    std::vector<ButtonPress> buttonSequence;
    std::vector<ButtonPress> buttonExecution;  // pressed together; compared in sorted order
    std::vector<Ref<MoveInfo>> previousMoves;  // when not empty, the running move's name must be among these
    std::vector<Ref<FrameLink>> frameLinks;
    std::vector<Ref<MoveParticleEffect>> particleEffects;
    std::vector<Ref<AppliedForce>> appliedForces;
    std::vector<Ref<SlowMoEffect>> slowMoEffects;
    std::vector<Ref<BodyPartVisibilityChange>> bodyPartVisibilityChanges;
    std::vector<Ref<OpponentOverride>> opponentOverride;
    std::vector<Ref<SoundEffect>> soundEffects;
    std::vector<Ref<InGameAlert>> inGameAlert;
    std::vector<Ref<StanceChange>> stanceChanges;
    std::vector<Ref<CameraMovement>> cameraMovements;
    std::vector<Ref<Hit>> hits;
    Ref<BlockArea> blockableArea = New<BlockArea>();  // where the opponent starts blocking
    std::vector<Ref<InvincibleBodyParts>> invincibleBodyParts;
    Ref<ArmorOptions> armorOptions = New<ArmorOptions>();
    std::vector<Ref<Projectile>> projectiles;
    Ref<PlayerConditions> opponentConditions = New<PlayerConditions>();
    Ref<PlayerConditions> selfConditions = New<PlayerConditions>();
    Ref<MoveClassification> moveClassification = New<MoveClassification>();
    // Input frames the computer opponent sends to perform the move; it builds them when a match begins.
    std::vector<std::vector<ButtonPress>> simulatedInputs;
    bool speedKeyFrameToggle = false;

    bool cancelable = false;  // the running move may be cancelled now
    bool kill = false;        // the move is to be ended
    int currentFrame = 0;
    int overrideStartupFrame = 0;  // a buffered move starts here (a frame link's nextMoveStartupFrame)
    float animationSpeedTemp = 0;  // the speed remembered while the move's speed is changed
    float currentTick = 0;         // fractional frame counter; 0 marks a move not yet started
    bool hitConfirmOnBlock = false;
    bool hitConfirmOnParry = false;
    bool hitConfirmOnStrike = false;
    bool hitAnimationOverride = false;  // an opponent override controls the opponent's hit animation
    StandUpOptions standUpOptions = StandUpOptions::None;  // how the opponent stands up after the override
    CurrentFrameData currentFrameData = CurrentFrameData::Any;

    // Whether some hit, in order, is a throw whose `techable` equals the argument.
    bool HasThrowHit(bool techable) const;
    // The techMove of the first techable throw hit (itself possibly null); null when there is none.
    Ref<MoveInfo> GetTechMove() const;

    template <class V>
    static void Fields(V& v) {
        v("characterPrefab", &MoveInfo::characterPrefab);
        v("moveName", &MoveInfo::moveName);
        v("description", &MoveInfo::description);
        v("fps", &MoveInfo::fps);
        v("ignoreGravity", &MoveInfo::ignoreGravity);
        v("ignoreFriction", &MoveInfo::ignoreFriction);
        v("cancelMoveWheLanding", &MoveInfo::cancelMoveWheLanding);
        v("forceMirrorLeft", &MoveInfo::forceMirrorLeft);
        v("forceMirrorRight", &MoveInfo::forceMirrorRight);
        v("invertRotationLeft", &MoveInfo::invertRotationLeft);
        v("invertRotationRight", &MoveInfo::invertRotationRight);
        v("autoCorrectRotation", &MoveInfo::autoCorrectRotation);
        v("frameWindowRotation", &MoveInfo::frameWindowRotation);
        v("gaugeToggle", &MoveInfo::gaugeToggle);
        v("startDrainingGauge", &MoveInfo::startDrainingGauge);
        v("inhibitGainWhileDraining", &MoveInfo::inhibitGainWhileDraining);
        v("stopDrainingGauge", &MoveInfo::stopDrainingGauge);
        v("gaugeDPS", &MoveInfo::gaugeDPS);
        v("totalDrain", &MoveInfo::totalDrain);
        v("gaugeRequired", &MoveInfo::gaugeRequired);
        v("gaugeUsage", &MoveInfo::gaugeUsage);
        v("gaugeGainOnMiss", &MoveInfo::gaugeGainOnMiss);
        v("gaugeGainOnHit", &MoveInfo::gaugeGainOnHit);
        v("gaugeGainOnBlock", &MoveInfo::gaugeGainOnBlock);
        v("opGaugeGainOnBlock", &MoveInfo::opGaugeGainOnBlock);
        v("opGaugeGainOnParry", &MoveInfo::opGaugeGainOnParry);
        v("opGaugeGainOnHit", &MoveInfo::opGaugeGainOnHit);
        v("DCMove", &MoveInfo::DCMove);
        v("DCStance", &MoveInfo::DCStance);
        v("possibleStates", &MoveInfo::possibleStates);
        v("possibleMoveStates", &MoveInfo::possibleMoveStates);
        v("animationClip", &MoveInfo::animationClip);
        v("disableHeadLook", &MoveInfo::disableHeadLook);
        v("wrapMode", &MoveInfo::wrapMode);
        v("fixedSpeed", &MoveInfo::fixedSpeed);
        v("animationSpeed", &MoveInfo::animationSpeed);
        v("animSpeedKeyFrame", &MoveInfo::animSpeedKeyFrame);
        v("totalFrames", &MoveInfo::totalFrames);
        v("startUpFrames", &MoveInfo::startUpFrames);
        v("activeFrames", &MoveInfo::activeFrames);
        v("recoveryFrames", &MoveInfo::recoveryFrames);
        v("applyRootMotion", &MoveInfo::applyRootMotion);
        v("forceGrounded", &MoveInfo::forceGrounded);
        v("rootMotionNode", &MoveInfo::rootMotionNode);
        v("overrideBlendingIn", &MoveInfo::overrideBlendingIn);
        v("overrideBlendingOut", &MoveInfo::overrideBlendingOut);
        v("blendingIn", &MoveInfo::blendingIn);
        v("blendingOut", &MoveInfo::blendingOut);
        v("chargeMove", &MoveInfo::chargeMove);
        v("chargeTiming", &MoveInfo::chargeTiming);
        v("allowInputLeniency", &MoveInfo::allowInputLeniency);
        v("allowNegativeEdge", &MoveInfo::allowNegativeEdge);
        v("leniencyBuffer", &MoveInfo::leniencyBuffer);
        v("onReleaseExecution", &MoveInfo::onReleaseExecution);
        v("requireButtonPress", &MoveInfo::requireButtonPress);
        v("onPressExecution", &MoveInfo::onPressExecution);
        v("buttonSequence", &MoveInfo::buttonSequence);
        v("buttonExecution", &MoveInfo::buttonExecution);
        v("previousMoves", &MoveInfo::previousMoves);
        v("frameLinks", &MoveInfo::frameLinks);
        v("particleEffects", &MoveInfo::particleEffects);
        v("appliedForces", &MoveInfo::appliedForces);
        v("slowMoEffects", &MoveInfo::slowMoEffects);
        v("bodyPartVisibilityChanges", &MoveInfo::bodyPartVisibilityChanges);
        v("opponentOverride", &MoveInfo::opponentOverride);
        v("soundEffects", &MoveInfo::soundEffects);
        v("inGameAlert", &MoveInfo::inGameAlert);
        v("stanceChanges", &MoveInfo::stanceChanges);
        v("cameraMovements", &MoveInfo::cameraMovements);
        v("hits", &MoveInfo::hits);
        v("blockableArea", &MoveInfo::blockableArea);
        v("invincibleBodyParts", &MoveInfo::invincibleBodyParts);
        v("armorOptions", &MoveInfo::armorOptions);
        v("projectiles", &MoveInfo::projectiles);
        v("opponentConditions", &MoveInfo::opponentConditions);
        v("selfConditions", &MoveInfo::selfConditions);
        v("moveClassification", &MoveInfo::moveClassification);
        v("simulatedInputs", &MoveInfo::simulatedInputs, platform::Runtime);
        v("speedKeyFrameToggle", &MoveInfo::speedKeyFrameToggle);
        v("cancelable", &MoveInfo::cancelable, platform::Runtime);
        v("kill", &MoveInfo::kill, platform::Runtime);
        v("currentFrame", &MoveInfo::currentFrame, platform::Runtime);
        v("overrideStartupFrame", &MoveInfo::overrideStartupFrame, platform::Runtime);
        v("animationSpeedTemp", &MoveInfo::animationSpeedTemp, platform::Runtime);
        v("currentTick", &MoveInfo::currentTick, platform::Runtime);
        v("hitConfirmOnBlock", &MoveInfo::hitConfirmOnBlock, platform::Runtime);
        v("hitConfirmOnParry", &MoveInfo::hitConfirmOnParry, platform::Runtime);
        v("hitConfirmOnStrike", &MoveInfo::hitConfirmOnStrike, platform::Runtime);
        v("hitAnimationOverride", &MoveInfo::hitAnimationOverride, platform::Runtime);
        v("standUpOptions", &MoveInfo::standUpOptions, platform::Runtime);
        v("currentFrameData", &MoveInfo::currentFrameData, platform::Runtime);
    }
};

// The copy a fighter runs each time it casts `move`; null for null. Unlike a record's Clone(), which shares the
// records without Clone() that sit in its fields, this gives the copy every nested record of its own, cloneable
// or not (blockableArea, armorOptions, the conditions, the classification, and within each hit its conditions
// and effects), so nothing a cast writes can reach the asset or the next cast. As with Clone(), move and other
// data assets and engine resources stay shared and run-time members start at their defaults. The copy keeps
// the asset's object name, under which its clip is registered, and its assetPath.
Ref<MoveInfo> InstantiateMove(const Ref<MoveInfo>& move);

// Cast copies kept per move asset, so that casting in the fight allocates nothing once the pool is warm. A copy is
// handed out again only while the pool holds its only reference (a projectile or a defender's current hit may
// still hold one); it is then refilled in place from the asset's stored fields, its run-time members back at their
// defaults, exactly as a fresh InstantiateMove copy would be.
class CastPool {
public:
    // A copy of `move` as InstantiateMove makes it; null for null.
    static Ref<MoveInfo> Take(const Ref<MoveInfo>& move);
    // Makes sure the pool holds at least `copies` copies of `move`.
    static void Warm(const Ref<MoveInfo>& move, int copies);
    // How many copies of the move a fighter holds at once, at `fps` steps a second: the one playing, one stored
    // behind it or read by the defender's current hit, and one for each earlier cast whose projectile still flies.
    static int CopiesHeld(const MoveInfo& move, float fps);
    // How many of the move's projectiles, cast one at a time, can fly at once.
    static int ProjectilesInFlight(const MoveInfo& move, float fps);
    static void Clear();
    // The copies held for `move` (for tests).
    static size_t Count(const Ref<MoveInfo>& move);
};

}  // namespace vorn
