#pragma once
// How a move strikes and how a body is struck: the hits of a move with their striking boxes, the boxes of a
// fighter's body, the block area in front of a move, the frame windows in which other moves may follow, and the
// conditions and pulls they share.
//
// Moves are held by reference only (the move record holds these records), so the Clone() of the records that
// refer to moves lives in Hit.cpp, where the move record is complete.
#include <vector>

#include "data/CloneObject.h"
#include "data/Forward.h"
#include "data/CharacterEnums.h"
#include "data/FightOptions.h"
#include "data/HitEnums.h"
#include "data/MoveEnums.h"
#include "data/OptionEnums.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/object/GameObject.h"
#include "platform/records/Record.h"


namespace vorn {

// A striking box of a hit or of a projectile.
struct HurtBox {
    BodyPart bodyPart = BodyPart::none;  // the part the box follows
    HitBoxShape shape = HitBoxShape::circle;
    Rect rect{0, 0, 4, 4};  // relative to the body part
    bool followXBounds = false;  // the rectangle's horizontal extent follows the rendered model
    bool followYBounds = false;  // the rectangle's vertical extent follows the rendered model
    float radius = 0.5f;
    Vector2 offSet;  // from the body part
    bool isBlock = false;  // counts as a block box

    Vector3 position;     // world position, set each step the box is tested
    Rect rendererBounds;  // min x, min y, max x, max y of the rendered model

    template <class V>
    static void Fields(V& v) {
        v("bodyPart", &HurtBox::bodyPart);
        v("shape", &HurtBox::shape);
        v("rect", &HurtBox::rect);
        v("followXBounds", &HurtBox::followXBounds);
        v("followYBounds", &HurtBox::followYBounds);
        v("radius", &HurtBox::radius);
        v("offSet", &HurtBox::offSet);
        v("isBlock", &HurtBox::isBlock);
        v("position", &HurtBox::position, platform::Runtime);
        v("rendererBounds", &HurtBox::rendererBounds, platform::Runtime);
    }

    Ref<HurtBox> Clone() const { return CloneObject::Clone(*this); }
};

// A pull of one fighter towards the other, until their two body parts are targetDistance apart.
struct PullIn {
    int speed = 50;
    bool forceStand = true;  // the pulled fighter is forced to stand
    BodyPart characterBodyPart = BodyPart::none;  // of the pulling fighter
    BodyPart enemyBodyPart = BodyPart::none;      // of the pulled fighter
    float targetDistance = 0.5f;
    Vector3 position;  // target position, set when the pull starts

    template <class V>
    static void Fields(V& v) {
        v("speed", &PullIn::speed);
        v("forceStand", &PullIn::forceStand);
        v("characterBodyPart", &PullIn::characterBodyPart);
        v("enemyBodyPart", &PullIn::enemyBodyPart);
        v("targetDistance", &PullIn::targetDistance);
        v("position", &PullIn::position);
    }

    Ref<PullIn> Clone() const { return CloneObject::Clone(*this); }
};

// Conditions on a fighter; an empty list sets no condition.
struct PlayerConditions {
    std::vector<BasicMoveReference> basicMoveLimitation;  // the fighter must be in one of these basic moves
    std::vector<Ref<PossibleMoveStates>> possibleMoveStates;  // the fighter must match one of these states
    bool basicMovesToggle = false;  // display state of the authoring tool
    bool statesToggle = false;      // display state of the authoring tool

    template <class V>
    static void Fields(V& v) {
        v("basicMoveLimitation", &PlayerConditions::basicMoveLimitation);
        v("possibleMoveStates", &PlayerConditions::possibleMoveStates);
        v("basicMovesToggle", &PlayerConditions::basicMovesToggle);
        v("statesToggle", &PlayerConditions::statesToggle);
    }
};

// One hit of a move. Stun values are frames or seconds as hitStunType says; forces are world units per second.
struct Hit {
    int activeFramesBegin = 0;
    int activeFramesEnds = 0;  // inclusive
    HitConfirmType hitConfirmType = HitConfirmType::Hit;
    Ref<MoveInfo> throwMove;  // performed by the attacker when the throw connects
    Ref<MoveInfo> techMove;   // performed when the opponent breaks the throw
    bool techable = true;
    bool resetHitAnimations = true;
    bool forceStand = false;
    bool armorBreaker = false;
    bool continuousHit = false;  // not spent on contact: may connect again within its active frames
    bool unblockable = false;
    Sensitivity spaceBetweenHits = Sensitivity::None;
    bool groundHit = true;
    bool crouchingHit = true;
    bool airHit = true;
    bool stunHit = true;
    Ref<PlayerConditions> opponentConditions = New<PlayerConditions>();
    bool downHit = false;
    bool resetPreviousHitStun = false;
    bool resetCrumples = false;
    bool customStunValues = false;
    bool overrideHitEffects = false;  // hitEffects instead of the effects of hitStrength
    Ref<HitTypeOptions> hitEffects = New<HitTypeOptions>();
    bool overrideEffectSpawnPoint = false;
    HitEffectSpawnPoint spawnPoint = HitEffectSpawnPoint::StrokeHitBox;
    bool overrideHitAnimationBlend = false;
    float newHitBlendingIn = 0;  // seconds
    bool overrideJuggleWeight = false;
    float newJuggleWeight = 0;
    bool overrideAirRecoveryType = false;
    AirRecoveryType newAirRecoveryType = AirRecoveryType::AllowMoves;
    bool instantAirRecovery = false;
    bool overrideHitAnimation = false;
    bool overrideHitAcceleration = true;
    float accelerationMagnitude = 0.2f;
    BasicMoveReference newHitAnimation = BasicMoveReference::HitKnockBack;
    HitStrength hitStrength = HitStrength::Weak;
    HitStunType hitStunType = HitStunType::Frames;
    float hitStunOnHit = 0;
    float hitStunOnBlock = 0;
    int frameAdvantageOnHit = 0;    // for FrameAdvantage
    int frameAdvantageOnBlock = 0;  // for FrameAdvantage
    bool damageScaling = false;
    DamageType damageType = DamageType::Percentage;
    float damageOnHit = 0;
    float damageOnBlock = 0;
    bool doesntKill = false;  // never takes the last life point
    HitType hitType = HitType::Mid;
    bool resetPreviousHorizontalPush = false;
    bool resetPreviousVerticalPush = false;
    bool applyDifferentAirForce = false;
    Vector2 pushForce;     // on the struck opponent
    Vector2 pushForceAir;  // on an airborne opponent, with applyDifferentAirForce
    bool resetPreviousHorizontal = false;
    bool resetPreviousVertical = false;
    Vector2 appliedForce;  // on the attacker
    bool cornerPush = true;
    bool groundBounce = true;
    bool overrideForcesOnGroundBounce = false;
    bool resetGroundBounceHorizontalPush = false;
    bool resetGroundBounceVerticalPush = false;
    Vector2 groundBouncePushForce;
    bool wallBounce = false;
    bool knockOutOnWallBounce = false;
    bool overrideForcesOnWallBounce = false;
    bool resetWallBounceHorizontalPush = false;
    bool resetWallBounceVerticalPush = false;
    Vector2 wallBouncePushForce;
    bool bounceOnCameraEdge = false;  // the camera's edge counts as a wall
    bool overrideCameraSpeed = false;
    float newMovementSpeed = 0;
    float newRotationSpeed = 0;
    float cameraSpeedDuration = 0;  // seconds
    std::vector<Ref<HurtBox>> hurtBoxes;
    Ref<PullIn> pullEnemyIn = New<PullIn>();  // the opponent towards the attacker
    Ref<PullIn> pullSelfIn = New<PullIn>();   // the attacker towards the opponent
    // Display state of the authoring tool.
    bool damageOptionsToggle = false;
    bool hitStunOptionsToggle = false;
    bool forceOptionsToggle = false;
    bool opponentForceToggle = false;
    bool selfForceToggle = false;
    bool stageReactionsToggle = false;
    bool overrideEventsToggle = false;
    bool hitConditionsToggle = false;
    bool pullInToggle = false;
    bool hurtBoxesToggle = false;
    bool wallBounceToggle = false;
    bool groundBounceToggle = false;

    bool disabled = false;  // spent for the rest of this execution of the move

    template <class V>
    static void Fields(V& v) {
        v("activeFramesBegin", &Hit::activeFramesBegin);
        v("activeFramesEnds", &Hit::activeFramesEnds);
        v("hitConfirmType", &Hit::hitConfirmType);
        v("throwMove", &Hit::throwMove);
        v("techMove", &Hit::techMove);
        v("techable", &Hit::techable);
        v("resetHitAnimations", &Hit::resetHitAnimations);
        v("forceStand", &Hit::forceStand);
        v("armorBreaker", &Hit::armorBreaker);
        v("continuousHit", &Hit::continuousHit);
        v("unblockable", &Hit::unblockable);
        v("spaceBetweenHits", &Hit::spaceBetweenHits);
        v("groundHit", &Hit::groundHit);
        v("crouchingHit", &Hit::crouchingHit);
        v("airHit", &Hit::airHit);
        v("stunHit", &Hit::stunHit);
        v("opponentConditions", &Hit::opponentConditions);
        v("downHit", &Hit::downHit);
        v("resetPreviousHitStun", &Hit::resetPreviousHitStun);
        v("resetCrumples", &Hit::resetCrumples);
        v("customStunValues", &Hit::customStunValues);
        v("overrideHitEffects", &Hit::overrideHitEffects);
        v("hitEffects", &Hit::hitEffects);
        v("overrideEffectSpawnPoint", &Hit::overrideEffectSpawnPoint);
        v("spawnPoint", &Hit::spawnPoint);
        v("overrideHitAnimationBlend", &Hit::overrideHitAnimationBlend);
        v("newHitBlendingIn", &Hit::newHitBlendingIn);
        v("overrideJuggleWeight", &Hit::overrideJuggleWeight);
        v("newJuggleWeight", &Hit::newJuggleWeight);
        v("overrideAirRecoveryType", &Hit::overrideAirRecoveryType);
        v("newAirRecoveryType", &Hit::newAirRecoveryType);
        v("instantAirRecovery", &Hit::instantAirRecovery);
        v("overrideHitAnimation", &Hit::overrideHitAnimation);
        v("overrideHitAcceleration", &Hit::overrideHitAcceleration);
        v("accelerationMagnitude", &Hit::accelerationMagnitude);
        v("newHitAnimation", &Hit::newHitAnimation);
        v("hitStrength", &Hit::hitStrength);
        v("hitStunType", &Hit::hitStunType);
        v("hitStunOnHit", &Hit::hitStunOnHit);
        v("hitStunOnBlock", &Hit::hitStunOnBlock);
        v("frameAdvantageOnHit", &Hit::frameAdvantageOnHit);
        v("frameAdvantageOnBlock", &Hit::frameAdvantageOnBlock);
        v("damageScaling", &Hit::damageScaling);
        v("damageType", &Hit::damageType);
        v("damageOnHit", &Hit::damageOnHit);
        v("damageOnBlock", &Hit::damageOnBlock);
        v("doesntKill", &Hit::doesntKill);
        v("hitType", &Hit::hitType);
        v("resetPreviousHorizontalPush", &Hit::resetPreviousHorizontalPush);
        v("resetPreviousVerticalPush", &Hit::resetPreviousVerticalPush);
        v("applyDifferentAirForce", &Hit::applyDifferentAirForce);
        v("pushForce", &Hit::pushForce);
        v("pushForceAir", &Hit::pushForceAir);
        v("resetPreviousHorizontal", &Hit::resetPreviousHorizontal);
        v("resetPreviousVertical", &Hit::resetPreviousVertical);
        v("appliedForce", &Hit::appliedForce);
        v("cornerPush", &Hit::cornerPush);
        v("groundBounce", &Hit::groundBounce);
        v("overrideForcesOnGroundBounce", &Hit::overrideForcesOnGroundBounce);
        v("resetGroundBounceHorizontalPush", &Hit::resetGroundBounceHorizontalPush);
        v("resetGroundBounceVerticalPush", &Hit::resetGroundBounceVerticalPush);
        v("groundBouncePushForce", &Hit::groundBouncePushForce);
        v("wallBounce", &Hit::wallBounce);
        v("knockOutOnWallBounce", &Hit::knockOutOnWallBounce);
        v("overrideForcesOnWallBounce", &Hit::overrideForcesOnWallBounce);
        v("resetWallBounceHorizontalPush", &Hit::resetWallBounceHorizontalPush);
        v("resetWallBounceVerticalPush", &Hit::resetWallBounceVerticalPush);
        v("wallBouncePushForce", &Hit::wallBouncePushForce);
        v("bounceOnCameraEdge", &Hit::bounceOnCameraEdge);
        v("overrideCameraSpeed", &Hit::overrideCameraSpeed);
        v("newMovementSpeed", &Hit::newMovementSpeed);
        v("newRotationSpeed", &Hit::newRotationSpeed);
        v("cameraSpeedDuration", &Hit::cameraSpeedDuration);
        v("hurtBoxes", &Hit::hurtBoxes);
        v("pullEnemyIn", &Hit::pullEnemyIn);
        v("pullSelfIn", &Hit::pullSelfIn);
        v("damageOptionsToggle", &Hit::damageOptionsToggle);
        v("hitStunOptionsToggle", &Hit::hitStunOptionsToggle);
        v("forceOptionsToggle", &Hit::forceOptionsToggle);
        v("opponentForceToggle", &Hit::opponentForceToggle);
        v("selfForceToggle", &Hit::selfForceToggle);
        v("stageReactionsToggle", &Hit::stageReactionsToggle);
        v("overrideEventsToggle", &Hit::overrideEventsToggle);
        v("hitConditionsToggle", &Hit::hitConditionsToggle);
        v("pullInToggle", &Hit::pullInToggle);
        v("hurtBoxesToggle", &Hit::hurtBoxesToggle);
        v("wallBounceToggle", &Hit::wallBounceToggle);
        v("groundBounceToggle", &Hit::groundBounceToggle);
        v("disabled", &Hit::disabled, platform::Runtime);
    }

    Ref<Hit> Clone() const;
};

// A box of a fighter's or a projectile's body.
struct HitBox {
    bool defaultVisibility = true;
    BodyPart bodyPart = BodyPart::none;  // the part the box follows
    HitBoxType type = HitBoxType::high;
    HitBoxShape shape = HitBoxShape::circle;
    Rect rect{0, 0, 4, 4};  // relative to the body part
    bool followXBounds = false;
    bool followYBounds = false;
    float radius = 0.5f;
    Vector2 offSet;  // from the body part
    CollisionType collisionType = CollisionType::bodyCollider;
    // The bone the box follows, found on the fighter's model at run time. Not stored; every copy of the box follows
    // the same bone, and the handle tests empty once the model is gone.
    platform::Handle<platform::GameObject> position;

    int state = 0;        // kept by the hit-box script
    Rect rendererBounds;  // min x, min y, max x, max y of the rendered model
    bool hide = false;
    bool visibility = false;

    template <class V>
    static void Fields(V& v) {
        v("defaultVisibility", &HitBox::defaultVisibility);
        v("bodyPart", &HitBox::bodyPart);
        v("type", &HitBox::type);
        v("shape", &HitBox::shape);
        v("rect", &HitBox::rect);
        v("followXBounds", &HitBox::followXBounds);
        v("followYBounds", &HitBox::followYBounds);
        v("radius", &HitBox::radius);
        v("offSet", &HitBox::offSet);
        v("collisionType", &HitBox::collisionType);
        v("state", &HitBox::state, platform::Runtime);
        v("rendererBounds", &HitBox::rendererBounds, platform::Runtime);
        v("hide", &HitBox::hide, platform::Runtime);
        v("visibility", &HitBox::visibility, platform::Runtime);
    }
    static void ShareEngineObjects(const HitBox& source, HitBox& copy) { copy.position = source.position; }

    Ref<HitBox> Clone() const { return CloneObject::Clone(*this); }
};

// The area in front of a move in which the opponent starts blocking.
struct BlockArea {
    int activeFramesBegin = 0;
    int activeFramesEnds = 0;  // inclusive
    BodyPart bodyPart = BodyPart::none;
    HitBoxShape shape = HitBoxShape::circle;
    Rect rect{0, 0, 4, 4};
    bool followXBounds = false;
    bool followYBounds = false;
    float radius = 0.5f;
    Vector2 offSet;

    Vector3 position;  // world position, set while the area is tested

    template <class V>
    static void Fields(V& v) {
        v("activeFramesBegin", &BlockArea::activeFramesBegin);
        v("activeFramesEnds", &BlockArea::activeFramesEnds);
        v("bodyPart", &BlockArea::bodyPart);
        v("shape", &BlockArea::shape);
        v("rect", &BlockArea::rect);
        v("followXBounds", &BlockArea::followXBounds);
        v("followYBounds", &BlockArea::followYBounds);
        v("radius", &BlockArea::radius);
        v("offSet", &BlockArea::offSet);
        v("position", &BlockArea::position, platform::Runtime);
    }
};

// A window of a move's frames in which other moves may follow.
struct FrameLink {
    LinkType linkType = LinkType::NoConditions;
    bool allowBuffer = true;  // an input shortly before the window counts
    bool onStrike = true;     // HitConfirm: opens once a hit of the move has struck
    bool onBlock = true;      // HitConfirm, CounterMove: opens once a hit of the move was blocked
    bool onParry = true;      // HitConfirm, CounterMove: opens once a hit of the move was parried
    int activeFramesBegins = 0;
    int activeFramesEnds = 0;  // inclusive
    CounterMoveType counterMoveType = CounterMoveType::MoveFilter;
    Ref<MoveInfo> counterMoveFilter;  // SpecificMove: applies while the fighter runs a move of this name
    bool disableHitImpact = true;     // CounterMove: the incoming hit has no effect
    bool anyHitStrength = true;
    HitStrength hitStrength = HitStrength::Weak;
    bool anyStrokeHitBox = true;
    HitBoxType hitBoxType = HitBoxType::high;
    bool anyHitType = true;
    HitType hitType = HitType::Mid;
    bool ignoreInputs = false;
    bool ignorePlayerConditions = false;  // the linked move's conditions are not tested
    int nextMoveStartupFrame = 1;         // the frame the linked move starts at
    std::vector<Ref<MoveInfo>> linkableMoves;
    // Display state of the authoring tool.
    bool linkableMovesToggle = false;
    bool hitConfirmToggle = false;
    bool counterMoveToggle = false;

    bool cancelable = false;         // the window is open now
    bool counterCancelable = false;  // a counter-move window was triggered

    template <class V>
    static void Fields(V& v) {
        v("linkType", &FrameLink::linkType);
        v("allowBuffer", &FrameLink::allowBuffer);
        v("onStrike", &FrameLink::onStrike);
        v("onBlock", &FrameLink::onBlock);
        v("onParry", &FrameLink::onParry);
        v("activeFramesBegins", &FrameLink::activeFramesBegins);
        v("activeFramesEnds", &FrameLink::activeFramesEnds);
        v("counterMoveType", &FrameLink::counterMoveType);
        v("counterMoveFilter", &FrameLink::counterMoveFilter);
        v("disableHitImpact", &FrameLink::disableHitImpact);
        v("anyHitStrength", &FrameLink::anyHitStrength);
        v("hitStrength", &FrameLink::hitStrength);
        v("anyStrokeHitBox", &FrameLink::anyStrokeHitBox);
        v("hitBoxType", &FrameLink::hitBoxType);
        v("anyHitType", &FrameLink::anyHitType);
        v("hitType", &FrameLink::hitType);
        v("ignoreInputs", &FrameLink::ignoreInputs);
        v("ignorePlayerConditions", &FrameLink::ignorePlayerConditions);
        v("nextMoveStartupFrame", &FrameLink::nextMoveStartupFrame);
        v("linkableMoves", &FrameLink::linkableMoves);
        v("linkableMovesToggle", &FrameLink::linkableMovesToggle);
        v("hitConfirmToggle", &FrameLink::hitConfirmToggle);
        v("counterMoveToggle", &FrameLink::counterMoveToggle);
        v("cancelable", &FrameLink::cancelable, platform::Runtime);
        v("counterCancelable", &FrameLink::counterCancelable, platform::Runtime);
    }

    Ref<FrameLink> Clone() const;
};

}  // namespace vorn
