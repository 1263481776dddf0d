#pragma once
// The option records of the configuration that shape the fight. One record per aspect; the fight reads them
// through the configuration and never writes them.
#include <vector>

#include "data/InputReferences.h"
#include "data/OptionEnums.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/records/Record.h"
#include "platform/resources/EngineResources.h"

namespace vorn {

// The key-remap package's menu skin. The game only hands it on to that package, so it holds nothing here: the
// resource handle's path is all that travels.
class GUISkin {};

struct CameraOptions {
    Vector3 initialDistance;  // from the fighters' centre at round start
    Vector3 initialRotation;  // Euler angles, degrees
    float initialFieldOfView = 0;  // degrees
    bool followJumpingCharacter = false;
    float movementSpeed = 15;
    float minZoom = 38;      // the camera's z never rises above -minZoom
    float maxZoom = 54;      // the camera's z never falls below -maxZoom
    float maxDistance = 22;  // width the fighters may occupy around the camera centre, half on each side
    bool enableLookAt = false;
    float rotationSpeed = 20;
    float heightOffSet = 4;  // kept with the data; the fight camera does not read it
    Vector3 rotationOffSet{0, 4, 0};  // added to the look-at target

    template <class V>
    static void Fields(V& v) {
        v("initialDistance", &CameraOptions::initialDistance);
        v("initialRotation", &CameraOptions::initialRotation);
        v("initialFieldOfView", &CameraOptions::initialFieldOfView);
        v("followJumpingCharacter", &CameraOptions::followJumpingCharacter);
        v("movementSpeed", &CameraOptions::movementSpeed);
        v("minZoom", &CameraOptions::minZoom);
        v("maxZoom", &CameraOptions::maxZoom);
        v("maxDistance", &CameraOptions::maxDistance);
        v("enableLookAt", &CameraOptions::enableLookAt);
        v("rotationSpeed", &CameraOptions::rotationSpeed);
        v("heightOffSet", &CameraOptions::heightOffSet);
        v("rotationOffSet", &CameraOptions::rotationOffSet);
    }
};

struct CharacterRotationOptions {
    bool autoMirror = true;  // a fighter on the mirrored side plays mirrored animations
    bool rotateWhileJumping = false;
    bool rotateOnMoveOnly = false;
    bool fixRotationWhenStunned = false;
    bool fixRotationWhenBlocking = true;
    bool fixRotationOnHit = true;
    float rotationSpeed = 10;
    float mirrorBlending = 0.1f;  // seconds

    template <class V>
    static void Fields(V& v) {
        v("autoMirror", &CharacterRotationOptions::autoMirror);
        v("rotateWhileJumping", &CharacterRotationOptions::rotateWhileJumping);
        v("rotateOnMoveOnly", &CharacterRotationOptions::rotateOnMoveOnly);
        v("fixRotationWhenStunned", &CharacterRotationOptions::fixRotationWhenStunned);
        v("fixRotationWhenBlocking", &CharacterRotationOptions::fixRotationWhenBlocking);
        v("fixRotationOnHit", &CharacterRotationOptions::fixRotationOnHit);
        v("rotationSpeed", &CharacterRotationOptions::rotationSpeed);
        v("mirrorBlending", &CharacterRotationOptions::mirrorBlending);
    }
};

struct RoundOptions {
    int totalRounds = 3;
    bool hasTimer = true;
    float timer = 99;  // seconds at round start; may be infinite
    float timerSpeed = 100;  // percent: each step the timer loses step length * timerSpeed / 100
    float p1XPosition = -5;
    float p2XPosition = 5;
    float endGameDelay = 4;   // seconds from the last K.O. to the end of the match
    float newRoundDelay = 1;  // seconds from a K.O. to the next round
    float slowMoTimer = 3;    // seconds of game time
    float slowMoSpeed = 0.2f;  // time-scale factor
    Resource<AudioClip> victoryMusic;
    bool resetLifePoints = true;
    bool resetPositions = true;
    bool allowMovementStart = false;
    bool allowMovementEnd = true;
    bool inhibitGaugeGain = true;  // once the round is decided
    bool rotateBodyKO = true;
    bool slowMotionKO = true;
    bool cameraZoomKO = true;
    bool freezeCamAfterOutro = true;

    template <class V>
    static void Fields(V& v) {
        v("totalRounds", &RoundOptions::totalRounds);
        v("hasTimer", &RoundOptions::hasTimer);
        v("timer", &RoundOptions::timer);
        v("timerSpeed", &RoundOptions::timerSpeed);
        v("p1XPosition", &RoundOptions::p1XPosition);
        v("p2XPosition", &RoundOptions::p2XPosition);
        v("endGameDelay", &RoundOptions::endGameDelay);
        v("newRoundDelay", &RoundOptions::newRoundDelay);
        v("slowMoTimer", &RoundOptions::slowMoTimer);
        v("slowMoSpeed", &RoundOptions::slowMoSpeed);
        v("victoryMusic", &RoundOptions::victoryMusic);
        v("resetLifePoints", &RoundOptions::resetLifePoints);
        v("resetPositions", &RoundOptions::resetPositions);
        v("allowMovementStart", &RoundOptions::allowMovementStart);
        v("allowMovementEnd", &RoundOptions::allowMovementEnd);
        v("inhibitGaugeGain", &RoundOptions::inhibitGaugeGain);
        v("rotateBodyKO", &RoundOptions::rotateBodyKO);
        v("slowMotionKO", &RoundOptions::slowMotionKO);
        v("cameraZoomKO", &RoundOptions::cameraZoomKO);
        v("freezeCamAfterOutro", &RoundOptions::freezeCamAfterOutro);
    }
};

// Bounces off the ground or off the stage walls (one record each).
struct BounceOptions {
    Sensitivity bounceForce = Sensitivity::None;
    Resource<Template> bouncePrefab;
    float bounceKillTime = 2;  // seconds before the bounce effect is destroyed
    float minimumBounceForce = 30;
    float maximumBounces = 2;  // a whole number, stored as float
    bool bounceHitBoxes = true;
    bool shakeCamOnBounce = true;
    float shakeDensity = 0.6f;
    Resource<AudioClip> bounceSound;

    template <class V>
    static void Fields(V& v) {
        v("bounceForce", &BounceOptions::bounceForce);
        v("bouncePrefab", &BounceOptions::bouncePrefab);
        v("bounceKillTime", &BounceOptions::bounceKillTime);
        v("minimumBounceForce", &BounceOptions::minimumBounceForce);
        v("maximumBounces", &BounceOptions::maximumBounces);
        v("bounceHitBoxes", &BounceOptions::bounceHitBoxes);
        v("shakeCamOnBounce", &BounceOptions::shakeCamOnBounce);
        v("shakeDensity", &BounceOptions::shakeDensity);
        v("bounceSound", &BounceOptions::bounceSound);
    }
};

// A hit is a counter hit when the struck fighter's move is in a phase whose flag is set.
struct CounterHitOptions {
    bool startUpFrames = true;
    bool activeFrames = false;
    bool recoveryFrames = false;
    float damageIncrease = 10;   // percent
    float hitStunIncrease = 50;  // percent
    Resource<AudioClip> sound;

    template <class V>
    static void Fields(V& v) {
        v("startUpFrames", &CounterHitOptions::startUpFrames);
        v("activeFrames", &CounterHitOptions::activeFrames);
        v("recoveryFrames", &CounterHitOptions::recoveryFrames);
        v("damageIncrease", &CounterHitOptions::damageIncrease);
        v("hitStunIncrease", &CounterHitOptions::hitStunIncrease);
        v("sound", &CounterHitOptions::sound);
    }
};

struct ComboOptions {
    ComboDisplayMode comboDisplayMode = ComboDisplayMode::ShowDuringComboExecution;
    Sensitivity hitStunDeterioration = Sensitivity::None;
    Sensitivity damageDeterioration = Sensitivity::None;
    Sensitivity airJuggleDeterioration = Sensitivity::None;
    float minHitStun = 1;
    float minDamage = 5;
    float minPushForce = 5;
    int maxConsecutiveCrumple = 1;
    AirJuggleDeteriorationType airJuggleDeteriorationType = AirJuggleDeteriorationType::ComboHits;
    bool neverAirRecover = false;
    AirRecoveryType airRecoveryType = AirRecoveryType::CantMove;
    bool resetFallingForceOnHit = true;
    int maxCombo = 99;
    float knockBackMinForce = 0;
    bool neverCornerPush = false;
    bool fixJuggleWeight = true;  // juggled fighters weigh juggleWeight instead of their own weight
    float juggleWeight = 200;

    template <class V>
    static void Fields(V& v) {
        v("comboDisplayMode", &ComboOptions::comboDisplayMode);
        v("hitStunDeterioration", &ComboOptions::hitStunDeterioration);
        v("damageDeterioration", &ComboOptions::damageDeterioration);
        v("airJuggleDeterioration", &ComboOptions::airJuggleDeterioration);
        v("minHitStun", &ComboOptions::minHitStun);
        v("minDamage", &ComboOptions::minDamage);
        v("minPushForce", &ComboOptions::minPushForce);
        v("maxConsecutiveCrumple", &ComboOptions::maxConsecutiveCrumple);
        v("airJuggleDeteriorationType", &ComboOptions::airJuggleDeteriorationType);
        v("neverAirRecover", &ComboOptions::neverAirRecover);
        v("airRecoveryType", &ComboOptions::airRecoveryType);
        v("resetFallingForceOnHit", &ComboOptions::resetFallingForceOnHit);
        v("maxCombo", &ComboOptions::maxCombo);
        v("knockBackMinForce", &ComboOptions::knockBackMinForce);
        v("neverCornerPush", &ComboOptions::neverCornerPush);
        v("fixJuggleWeight", &ComboOptions::fixJuggleWeight);
        v("juggleWeight", &ComboOptions::juggleWeight);
    }
};

// The effects of one kind of hit (also of blocks, parries, armour and single hits).
struct HitTypeOptions {
    Resource<Template> hitParticle;
    float killTime = 0;  // seconds before the effect is destroyed
    Resource<AudioClip> hitSound;
    HitEffectSpawnPoint spawnPoint = HitEffectSpawnPoint::StrokeHitBox;
    float freezingTime = 0;       // hit freeze, seconds
    float animationSpeed = 0.1f;  // during the hit freeze, percent of normal speed
    bool autoHitStop = true;
    float hitStop = 0.1f;  // seconds
    bool shakeCharacterOnHit = true;
    bool shakeCameraOnHit = true;
    float shakeDensity = 0.8f;
    bool editorToggle = false;  // display state of the authoring tool

    template <class V>
    static void Fields(V& v) {
        v("hitParticle", &HitTypeOptions::hitParticle);
        v("killTime", &HitTypeOptions::killTime);
        v("hitSound", &HitTypeOptions::hitSound);
        v("spawnPoint", &HitTypeOptions::spawnPoint);
        v("freezingTime", &HitTypeOptions::freezingTime);
        v("animationSpeed", &HitTypeOptions::animationSpeed);
        v("autoHitStop", &HitTypeOptions::autoHitStop);
        v("hitStop", &HitTypeOptions::hitStop);
        v("shakeCharacterOnHit", &HitTypeOptions::shakeCharacterOnHit);
        v("shakeCameraOnHit", &HitTypeOptions::shakeCameraOnHit);
        v("shakeDensity", &HitTypeOptions::shakeDensity);
        v("editorToggle", &HitTypeOptions::editorToggle);
    }
};

struct BlockOptions {
    BlockType blockType = BlockType::None;
    bool allowAirBlock = false;
    bool ignoreAppliedForceBlock = false;
    Resource<Template> blockPrefab;
    float blockKillTime = 0;  // seconds before the block effect is destroyed
    Resource<AudioClip> blockSound;
    bool overrideBlockHitEffects = false;  // blockHitEffects replace the hit's own effects
    Ref<HitTypeOptions> blockHitEffects = New<HitTypeOptions>();
    ParryType parryType = ParryType::None;
    float parryTiming = 0;  // the window a parry input opens
    ParryStunType parryStunType = ParryStunType::Fixed;
    int parryStunFrames = 10;  // frames (Fixed) or percent of the block stun (BlockStunPercentage)
    Resource<Template> parryPrefab;
    float parryKillTime = 0;
    Resource<AudioClip> parrySound;
    bool overrideParryHitEffects = false;
    Ref<HitTypeOptions> parryHitEffects = New<HitTypeOptions>();
    Color parryColor{0, 0, 0, 0};  // tint of a parrying fighter
    bool allowAirParry = false;
    bool highlightWhenParry = false;
    bool resetButtonSequence = false;
    bool easyParry = false;
    bool ignoreAppliedForceParry = false;
    Sensitivity blockPushForce = Sensitivity::None;
    std::vector<ButtonPress> pushBlockButtons;

    template <class V>
    static void Fields(V& v) {
        v("blockType", &BlockOptions::blockType);
        v("allowAirBlock", &BlockOptions::allowAirBlock);
        v("ignoreAppliedForceBlock", &BlockOptions::ignoreAppliedForceBlock);
        v("blockPrefab", &BlockOptions::blockPrefab);
        v("blockKillTime", &BlockOptions::blockKillTime);
        v("blockSound", &BlockOptions::blockSound);
        v("overrideBlockHitEffects", &BlockOptions::overrideBlockHitEffects);
        v("blockHitEffects", &BlockOptions::blockHitEffects);
        v("parryType", &BlockOptions::parryType);
        v("parryTiming", &BlockOptions::parryTiming);
        v("parryStunType", &BlockOptions::parryStunType);
        v("parryStunFrames", &BlockOptions::parryStunFrames);
        v("parryPrefab", &BlockOptions::parryPrefab);
        v("parryKillTime", &BlockOptions::parryKillTime);
        v("parrySound", &BlockOptions::parrySound);
        v("overrideParryHitEffects", &BlockOptions::overrideParryHitEffects);
        v("parryHitEffects", &BlockOptions::parryHitEffects);
        v("parryColor", &BlockOptions::parryColor);
        v("allowAirParry", &BlockOptions::allowAirParry);
        v("highlightWhenParry", &BlockOptions::highlightWhenParry);
        v("resetButtonSequence", &BlockOptions::resetButtonSequence);
        v("easyParry", &BlockOptions::easyParry);
        v("ignoreAppliedForceParry", &BlockOptions::ignoreAppliedForceParry);
        v("blockPushForce", &BlockOptions::blockPushForce);
        v("pushBlockButtons", &BlockOptions::pushBlockButtons);
    }
};

// One kind of knock-down.
struct SubKnockdownOptions {
    float knockedOutTime = 2;  // seconds lying down
    float standUpTime = 0.6f;
    int hideHitBoxesOnFrame = 10;  // frame of the fall from which the hit boxes are hidden
    bool hideHitBoxes = false;
    bool editorToggle = false;  // display state of the authoring tool
    bool hasQuickStand = false;
    Vector2 predefinedPushForce;
    std::vector<ButtonPress> quickStandButtons;
    float minQuickStandTime = 0;  // seconds down before a quick stand is possible
    bool hasDelayedStand = false;
    std::vector<ButtonPress> delayedStandButtons;
    float maxDelayedStandTime = 0;

    template <class V>
    static void Fields(V& v) {
        v("knockedOutTime", &SubKnockdownOptions::knockedOutTime);
        v("standUpTime", &SubKnockdownOptions::standUpTime);
        v("hideHitBoxesOnFrame", &SubKnockdownOptions::hideHitBoxesOnFrame);
        v("hideHitBoxes", &SubKnockdownOptions::hideHitBoxes);
        v("editorToggle", &SubKnockdownOptions::editorToggle);
        v("hasQuickStand", &SubKnockdownOptions::hasQuickStand);
        v("predefinedPushForce", &SubKnockdownOptions::predefinedPushForce);
        v("quickStandButtons", &SubKnockdownOptions::quickStandButtons);
        v("minQuickStandTime", &SubKnockdownOptions::minQuickStandTime);
        v("hasDelayedStand", &SubKnockdownOptions::hasDelayedStand);
        v("delayedStandButtons", &SubKnockdownOptions::delayedStandButtons);
        v("maxDelayedStandTime", &SubKnockdownOptions::maxDelayedStandTime);
    }
};

struct KnockDownOptions {
    Ref<SubKnockdownOptions> air = New<SubKnockdownOptions>();      // after an air juggle
    Ref<SubKnockdownOptions> high = New<SubKnockdownOptions>();
    Ref<SubKnockdownOptions> highLow = New<SubKnockdownOptions>();  // mid knock-down
    Ref<SubKnockdownOptions> sweep = New<SubKnockdownOptions>();
    Ref<SubKnockdownOptions> crumple = New<SubKnockdownOptions>();
    Ref<SubKnockdownOptions> wallbounce = New<SubKnockdownOptions>();

    template <class V>
    static void Fields(V& v) {
        v("air", &KnockDownOptions::air);
        v("high", &KnockDownOptions::high);
        v("highLow", &KnockDownOptions::highLow);
        v("sweep", &KnockDownOptions::sweep);
        v("crumple", &KnockDownOptions::crumple);
        v("wallbounce", &KnockDownOptions::wallbounce);
    }
};

// Hit effects by hit strength, in the order of the strengths.
struct HitOptions {
    bool resetAnimationOnHit = true;  // each hit restarts the hit animation
    Ref<HitTypeOptions> weakHit = New<HitTypeOptions>();
    Ref<HitTypeOptions> mediumHit = New<HitTypeOptions>();
    Ref<HitTypeOptions> heavyHit = New<HitTypeOptions>();
    Ref<HitTypeOptions> crumpleHit = New<HitTypeOptions>();
    Ref<HitTypeOptions> customHit1 = New<HitTypeOptions>();
    Ref<HitTypeOptions> customHit2 = New<HitTypeOptions>();
    Ref<HitTypeOptions> customHit3 = New<HitTypeOptions>();

    template <class V>
    static void Fields(V& v) {
        v("resetAnimationOnHit", &HitOptions::resetAnimationOnHit);
        v("weakHit", &HitOptions::weakHit);
        v("mediumHit", &HitOptions::mediumHit);
        v("heavyHit", &HitOptions::heavyHit);
        v("crumpleHit", &HitOptions::crumpleHit);
        v("customHit1", &HitOptions::customHit1);
        v("customHit2", &HitOptions::customHit2);
        v("customHit3", &HitOptions::customHit3);
    }
};

// The input back end and its settings.
struct InputOptions {
    InputManagerType inputManagerType = InputManagerType::EngineInputManager;
    // Key-remap package settings.
    bool remapAllowDuplicates = false;  // one key may serve several inputs
    float remapGravity = 3;             // axis return speed
    float remapSensitivity = 3;         // axis speed
    float remapDeadZone = 0.001f;
    Resource<GUISkin> remapSkin;  // handed to the package's own menu at start-up
    Resource<Template> touchControlsPrefab;        // controls of the first touch-controls package
    Resource<Template> touchControlsBridgePrefab;  // holds an InputTouchControllerBridge
    float touchControlsDeadZone = 0.5f;
    bool forceDigitalInput = true;  // axes read as full deflection or none
    ButtonPress confirmButton = ButtonPress::Forward;
    ButtonPress cancelButton = ButtonPress::Forward;

    template <class V>
    static void Fields(V& v) {
        v("inputManagerType", &InputOptions::inputManagerType);
        v("remapAllowDuplicates", &InputOptions::remapAllowDuplicates);
        v("remapGravity", &InputOptions::remapGravity);
        v("remapSensitivity", &InputOptions::remapSensitivity);
        v("remapDeadZone", &InputOptions::remapDeadZone);
        v("remapSkin", &InputOptions::remapSkin);
        v("touchControlsPrefab", &InputOptions::touchControlsPrefab);
        v("touchControlsBridgePrefab", &InputOptions::touchControlsBridgePrefab);
        v("touchControlsDeadZone", &InputOptions::touchControlsDeadZone);
        v("forceDigitalInput", &InputOptions::forceDigitalInput);
        v("confirmButton", &InputOptions::confirmButton);
        v("cancelButton", &InputOptions::cancelButton);
    }
};

// What the debug display shows of one fighter.
struct CharacterDebugInfo {
    bool toggle = false;  // display state of the authoring tool
    bool currentMove = true;
    bool position = true;
    bool lifePoints = true;
    bool currentState = false;
    bool currentSubState = false;
    bool stunTime = true;
    bool comboHits = true;
    bool comboDamage = true;
    bool inputs = true;
    bool buttonSequence = false;
    bool aiWeightList = false;  // the computer opponent's weighted choices

    template <class V>
    static void Fields(V& v) {
        v("toggle", &CharacterDebugInfo::toggle);
        v("currentMove", &CharacterDebugInfo::currentMove);
        v("position", &CharacterDebugInfo::position);
        v("lifePoints", &CharacterDebugInfo::lifePoints);
        v("currentState", &CharacterDebugInfo::currentState);
        v("currentSubState", &CharacterDebugInfo::currentSubState);
        v("stunTime", &CharacterDebugInfo::stunTime);
        v("comboHits", &CharacterDebugInfo::comboHits);
        v("comboDamage", &CharacterDebugInfo::comboDamage);
        v("inputs", &CharacterDebugInfo::inputs);
        v("buttonSequence", &CharacterDebugInfo::buttonSequence);
        v("aiWeightList", &CharacterDebugInfo::aiWeightList);
    }
};

struct DebugOptions {
    bool startGameImmediately = false;  // skip the menus and fight with the stored characters
    bool skipLoadingScreen = false;     // with startGameImmediately
    bool trainingMode = false;          // with startGameImmediately: the training room instead of versus
    bool debugMode = false;
    bool trainingModeDebugger = false;
    bool preloadedObjects = false;  // log the name of each object the preload creates
    bool networkToggle = false;     // network debug display; the five switches below choose what it shows
    bool connectionLog = true;
    bool ping = true;
    bool frameDelay = true;
    bool currentLocalFrame = true;
    bool currentNetworkFrame = true;
    Ref<CharacterDebugInfo> p1DebugInfo = New<CharacterDebugInfo>();
    Ref<CharacterDebugInfo> p2DebugInfo = New<CharacterDebugInfo>();

    template <class V>
    static void Fields(V& v) {
        v("startGameImmediately", &DebugOptions::startGameImmediately);
        v("skipLoadingScreen", &DebugOptions::skipLoadingScreen);
        v("trainingMode", &DebugOptions::trainingMode);
        v("debugMode", &DebugOptions::debugMode);
        v("trainingModeDebugger", &DebugOptions::trainingModeDebugger);
        v("preloadedObjects", &DebugOptions::preloadedObjects);
        v("networkToggle", &DebugOptions::networkToggle);
        v("connectionLog", &DebugOptions::connectionLog);
        v("ping", &DebugOptions::ping);
        v("frameDelay", &DebugOptions::frameDelay);
        v("currentLocalFrame", &DebugOptions::currentLocalFrame);
        v("currentNetworkFrame", &DebugOptions::currentNetworkFrame);
        v("p1DebugInfo", &DebugOptions::p1DebugInfo);
        v("p2DebugInfo", &DebugOptions::p2DebugInfo);
    }
};

struct TrainingModeOptions {
    bool inputInfo = false;   // the HUD shows the players' inputs
    bool freezeTime = false;  // the round timer stands still
    float p1StartingLife = 100;  // percent of the character's lifePoints
    float p2StartingLife = 100;
    float p1StartingGauge = 0;  // percent of maxGaugePoints
    float p2StartingGauge = 0;
    LifeBarTrainingMode p1Life = LifeBarTrainingMode::Refill;
    LifeBarTrainingMode p1Gauge = LifeBarTrainingMode::Refill;
    LifeBarTrainingMode p2Life = LifeBarTrainingMode::Refill;
    LifeBarTrainingMode p2Gauge = LifeBarTrainingMode::Refill;
    float refillTime = 3;  // seconds after which a Refill bar is refilled

    template <class V>
    static void Fields(V& v) {
        v("inputInfo", &TrainingModeOptions::inputInfo);
        v("freezeTime", &TrainingModeOptions::freezeTime);
        v("p1StartingLife", &TrainingModeOptions::p1StartingLife);
        v("p2StartingLife", &TrainingModeOptions::p2StartingLife);
        v("p1StartingGauge", &TrainingModeOptions::p1StartingGauge);
        v("p2StartingGauge", &TrainingModeOptions::p2StartingGauge);
        v("p1Life", &TrainingModeOptions::p1Life);
        v("p1Gauge", &TrainingModeOptions::p1Gauge);
        v("p2Life", &TrainingModeOptions::p2Life);
        v("p2Gauge", &TrainingModeOptions::p2Gauge);
        v("refillTime", &TrainingModeOptions::refillTime);
    }
};

}  // namespace vorn
