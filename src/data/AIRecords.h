#pragma once
// The computer opponent's configuration records, its difficulty levels and the enumerations of its definitions.
// The enumeration names are also the labels of the fuzzy variables and of the rule text.
// A reaction may name a move asset, so loading or copying an AI definition needs the complete MoveInfo
// (data/MoveInfo.h) where it happens.
#include <string>
#include <vector>

#include "data/CloneObject.h"
#include "data/EnumNames.h"
#include "data/InputReferences.h"
#include "data/MoveEnums.h"
#include "platform/records/Record.h"

namespace vorn {

class MoveInfo;

enum class AIEngine : int { RandomAI = 0, FuzzyAI = 1 };
VORN_ENUM_RANGE(AIEngine, 0, 1)

enum class AIDifficultyLevel : int { VeryEasy = 0, Easy = 1, Normal = 2, Hard = 3, VeryHard = 4, Impossible = 5 };
VORN_ENUM_RANGE(AIDifficultyLevel, 0, 5)

enum class AIBehaviour : int {
    Any = 0,
    VeryDefensive = 1,
    Defensive = 2,
    Balanced = 3,
    Aggressive = 4,
    VeryAggressive = 5,
};
VORN_ENUM_RANGE(AIBehaviour, 0, 5)
VORN_ENUM_NAMES(AIBehaviour, "Any", "VeryDefensive", "Defensive", "Balanced", "Aggressive", "VeryAggressive")

enum class AIDesirability : int {
    TheWorstOption = 0,
    VeryUndesirable = 1,
    Undesirable = 2,
    NotBad = 3,
    Desirable = 4,
    VeryDesirable = 5,
    TheBestOption = 6,
};
VORN_ENUM_RANGE(AIDesirability, 0, 6)
VORN_ENUM_NAMES(AIDesirability, "TheWorstOption", "VeryUndesirable", "Undesirable", "NotBad", "Desirable",
                "VeryDesirable", "TheBestOption")

enum class AIDesirabilityCalculation : int { Average = 0, ClampedSum = 1, Max = 2, Min = 3 };
VORN_ENUM_RANGE(AIDesirabilityCalculation, 0, 3)

enum class AIConditionType : int {
    Idle = 0,
    HorizontalMovement = 1,
    VerticalMovement = 2,
    HealthStatus = 3,
    GaugeStatus = 4,
    Distance = 5,
    Attacking = 6,
    Blocking = 7,
    Stunned = 8,
    Down = 9,
};
VORN_ENUM_RANGE(AIConditionType, 0, 9)

enum class AIReactionType : int {
    Idle = 0,
    MoveForward = 1,
    MoveBack = 2,
    Crouch = 3,
    JumpStraight = 4,
    JumpForward = 5,
    JumpBack = 6,
    CrouchBlock = 7,
    StandBlock = 8,
    JumpBlock = 9,
    PlayMove = 10,
    ChangeBehavior = 11,
};
VORN_ENUM_RANGE(AIReactionType, 0, 11)

enum class AITarget : int { Self = 0, Opponent = 1 };
VORN_ENUM_RANGE(AITarget, 0, 1)

// TRUE is stored as 0.
enum class AIBoolean : int { TRUE = 0, FALSE = 1 };
VORN_ENUM_RANGE(AIBoolean, 0, 1)
VORN_ENUM_NAMES(AIBoolean, "TRUE", "FALSE")

enum class AIHealthStatus : int {
    Healthy = 0,
    Scratched = 1,
    LightlyWounded = 2,
    ModeratelyWounded = 3,
    SeriouslyWounded = 4,
    CriticallyWounded = 5,
    AlmostDead = 6,
    Dead = 7,
};
VORN_ENUM_RANGE(AIHealthStatus, 0, 7)
VORN_ENUM_NAMES(AIHealthStatus, "Healthy", "Scratched", "LightlyWounded", "ModeratelyWounded", "SeriouslyWounded",
                "CriticallyWounded", "AlmostDead", "Dead")

enum class AIDamage : int { Any = 0, VeryWeak = 1, Weak = 2, Medium = 3, Strong = 4, VeryStrong = 5 };
VORN_ENUM_RANGE(AIDamage, 0, 5)
VORN_ENUM_NAMES(AIDamage, "Any", "VeryWeak", "Weak", "Medium", "Strong", "VeryStrong")

enum class AIHorizontalMovement : int { MovingForward = 0, Still = 1, MovingBack = 2 };
VORN_ENUM_RANGE(AIHorizontalMovement, 0, 2)
VORN_ENUM_NAMES(AIHorizontalMovement, "MovingForward", "Still", "MovingBack")

enum class AIVerticalMovement : int { Crouching = 0, Standing = 1, Jumping = 2 };
VORN_ENUM_RANGE(AIVerticalMovement, 0, 2)
VORN_ENUM_NAMES(AIVerticalMovement, "Crouching", "Standing", "Jumping")

enum class AIMovementSpeed : int { Any = 0, VerySlow = 1, Slow = 2, Normal = 3, Fast = 4, VeryFast = 5 };
VORN_ENUM_RANGE(AIMovementSpeed, 0, 5)
VORN_ENUM_NAMES(AIMovementSpeed, "Any", "VerySlow", "Slow", "Normal", "Fast", "VeryFast")

enum class AIBlocking : int { Air = 0, High = 1, Low = 2 };
VORN_ENUM_RANGE(AIBlocking, 0, 2)
VORN_ENUM_NAMES(AIBlocking, "Air", "High", "Low")

// Break points of the fuzzy variables, each on the scale of its variable. Out-of-order values are used as they are.
struct DamageDefinitions {  // damage inputs, 0 to 1
    float veryWeak = 0.05f;
    float weak = 0.1f;
    float medium = 0.15f;
    float strong = 0.2f;
    float veryStrong = 0.25f;

    template <class V>
    static void Fields(V& v) {
        v("veryWeak", &DamageDefinitions::veryWeak);
        v("weak", &DamageDefinitions::weak);
        v("medium", &DamageDefinitions::medium);
        v("strong", &DamageDefinitions::strong);
        v("veryStrong", &DamageDefinitions::veryStrong);
    }
};

struct DistanceDefinitions {  // distance inputs, 0 to 1
    float veryClose = 0.05f;
    float close = 0.25f;
    float mid = 0.5f;
    float far = 0.75f;
    float veryFar = 0.95f;

    template <class V>
    static void Fields(V& v) {
        v("veryClose", &DistanceDefinitions::veryClose);
        v("close", &DistanceDefinitions::close);
        v("mid", &DistanceDefinitions::mid);
        v("far", &DistanceDefinitions::far);
        v("veryFar", &DistanceDefinitions::veryFar);
    }
};

// Also the numbers of the seven desirability levels.
struct DesirabilityDefinitions {  // every output, -1 to 2
    float theWorstOption = 0;
    float veryUndesirable = 0.15f;
    float undesirable = 0.3f;
    float notBad = 0.45f;
    float desirable = 0.6f;
    float veryDesirable = 0.8f;
    float theBestOption = 1.0f;

    template <class V>
    static void Fields(V& v) {
        v("theWorstOption", &DesirabilityDefinitions::theWorstOption);
        v("veryUndesirable", &DesirabilityDefinitions::veryUndesirable);
        v("undesirable", &DesirabilityDefinitions::undesirable);
        v("notBad", &DesirabilityDefinitions::notBad);
        v("desirable", &DesirabilityDefinitions::desirable);
        v("veryDesirable", &DesirabilityDefinitions::veryDesirable);
        v("theBestOption", &DesirabilityDefinitions::theBestOption);
    }
};

// Levels run downwards, from healthy to dead.
struct HealthDefinitions {  // health inputs, 0 to 1
    float healthy = 1.0f;
    float scratched = 0.9f;
    float lightlyWounded = 0.8f;
    float moderatelyWounded = 0.6f;
    float seriouslyWounded = 0.4f;
    float criticallyWounded = 0.2f;
    float almostDead = 0.1f;
    float dead = 0;

    template <class V>
    static void Fields(V& v) {
        v("healthy", &HealthDefinitions::healthy);
        v("scratched", &HealthDefinitions::scratched);
        v("lightlyWounded", &HealthDefinitions::lightlyWounded);
        v("moderatelyWounded", &HealthDefinitions::moderatelyWounded);
        v("seriouslyWounded", &HealthDefinitions::seriouslyWounded);
        v("criticallyWounded", &HealthDefinitions::criticallyWounded);
        v("almostDead", &HealthDefinitions::almostDead);
        v("dead", &HealthDefinitions::dead);
    }
};

struct SpeedDefinitions {  // horizontal movement speed inputs, 0 to 100
    float verySlow = 0.5f;
    float slow = 1;
    float normal = 3;
    float fast = 5;
    float veryFast = 7;

    template <class V>
    static void Fields(V& v) {
        v("verySlow", &SpeedDefinitions::verySlow);
        v("slow", &SpeedDefinitions::slow);
        v("normal", &SpeedDefinitions::normal);
        v("fast", &SpeedDefinitions::fast);
        v("veryFast", &SpeedDefinitions::veryFast);
    }
};

struct AIDefinitions {
    Ref<DamageDefinitions> damage = New<DamageDefinitions>();
    Ref<DistanceDefinitions> distance = New<DistanceDefinitions>();
    Ref<DesirabilityDefinitions> desirability = New<DesirabilityDefinitions>();
    Ref<HealthDefinitions> health = New<HealthDefinitions>();
    Ref<SpeedDefinitions> speed = New<SpeedDefinitions>();

    template <class V>
    static void Fields(V& v) {
        v("damage", &AIDefinitions::damage);
        v("distance", &AIDefinitions::distance);
        v("desirability", &AIDefinitions::desirability);
        v("health", &AIDefinitions::health);
        v("speed", &AIDefinitions::speed);
    }
};

// Gates of the rule-based opponent and the filters its candidate moves are weighed by.
struct AIReactionParameters {
    bool attackWhenEnemyIsDown = false;
    bool attackWhenEnemyIsBlocking = true;
    bool stopBlockingWhenEnemyIsStunned = true;
    bool inputWhenDown = false;
    bool inputWhenBlocking = true;
    bool inputWhenStunned = true;
    bool enableAttackTypeFilter = true;
    bool enableGaugeFilter = true;
    bool enableDistanceFilter = true;
    bool enableDamageFilter = true;
    bool enableHitConfirmTypeFilter = true;
    bool enableAttackSpeedFilter = false;
    bool enableHitTypeFilter = true;

    template <class V>
    static void Fields(V& v) {
        v("attackWhenEnemyIsDown", &AIReactionParameters::attackWhenEnemyIsDown);
        v("attackWhenEnemyIsBlocking", &AIReactionParameters::attackWhenEnemyIsBlocking);
        v("stopBlockingWhenEnemyIsStunned", &AIReactionParameters::stopBlockingWhenEnemyIsStunned);
        v("inputWhenDown", &AIReactionParameters::inputWhenDown);
        v("inputWhenBlocking", &AIReactionParameters::inputWhenBlocking);
        v("inputWhenStunned", &AIReactionParameters::inputWhenStunned);
        v("enableAttackTypeFilter", &AIReactionParameters::enableAttackTypeFilter);
        v("enableGaugeFilter", &AIReactionParameters::enableGaugeFilter);
        v("enableDistanceFilter", &AIReactionParameters::enableDistanceFilter);
        v("enableDamageFilter", &AIReactionParameters::enableDamageFilter);
        v("enableHitConfirmTypeFilter", &AIReactionParameters::enableHitConfirmTypeFilter);
        v("enableAttackSpeedFilter", &AIReactionParameters::enableAttackSpeedFilter);
        v("enableHitTypeFilter", &AIReactionParameters::enableHitTypeFilter);
    }
};

// Timing and weighting of the rule-based opponent; a difficulty record can override the first five.
struct AIAdvancedOptions {
    float timeBetweenDecisions = 0;  // real-time seconds between two fuzzy decisions
    float timeBetweenActions = 0.05f;  // seconds
    float aggressiveness = 0.5f;
    float ruleCompliance = 0.9f;
    float comboEfficiency = 1.0f;
    float movementDuration = 0.1f;  // seconds of one synthesised movement
    int buttonSequenceInterval = 1;
    AIDesirabilityCalculation attackDesirabilityCalculation = AIDesirabilityCalculation::Max;
    AIDesirability defaultDesirability = AIDesirability::TheWorstOption;  // of every output no rule fired on
    bool playRandomMoves = false;
    Ref<AIReactionParameters> reactionParameters = New<AIReactionParameters>();

    template <class V>
    static void Fields(V& v) {
        v("timeBetweenDecisions", &AIAdvancedOptions::timeBetweenDecisions);
        v("timeBetweenActions", &AIAdvancedOptions::timeBetweenActions);
        v("aggressiveness", &AIAdvancedOptions::aggressiveness);
        v("ruleCompliance", &AIAdvancedOptions::ruleCompliance);
        v("comboEfficiency", &AIAdvancedOptions::comboEfficiency);
        v("movementDuration", &AIAdvancedOptions::movementDuration);
        v("buttonSequenceInterval", &AIAdvancedOptions::buttonSequenceInterval);
        v("attackDesirabilityCalculation", &AIAdvancedOptions::attackDesirabilityCalculation);
        v("defaultDesirability", &AIAdvancedOptions::defaultDesirability);
        v("playRandomMoves", &AIAdvancedOptions::playRandomMoves);
        v("reactionParameters", &AIAdvancedOptions::reactionParameters);
    }
};

// The switches and levels that stand for the standard rules (keep a distance, approach and retreat, jump, attack,
// block). attacksAtPreferableDistance and jumpBlockAccuracy are kept in the asset; no rule reads them.
struct AIRulesGenerator {
    CharacterDistance preferableCombatDistance = CharacterDistance::Any;
    AIDesirability attacksAtPreferableDistance = AIDesirability::VeryDesirable;
    bool autoMove = false;
    bool restOnLocation = true;
    int moveFrequency = 4;
    bool autoJump = false;
    int jumpBackFrequency = 1;
    int jumpStraightFrequency = 2;
    int jumpForwardFrequency = 3;
    bool autoBlock = false;
    bool obeyHitType = true;
    int standBlockAccuracy = 6;
    int crouchBlockAccuracy = 6;
    int jumpBlockAccuracy = 0;
    bool autoAttack = false;
    bool obeyPreferableDistances = false;
    int attackFrequency = 5;
    bool debugToggle = false;  // editor fold-out

    template <class V>
    static void Fields(V& v) {
        v("preferableCombatDistance", &AIRulesGenerator::preferableCombatDistance);
        v("attacksAtPreferableDistance", &AIRulesGenerator::attacksAtPreferableDistance);
        v("autoMove", &AIRulesGenerator::autoMove);
        v("restOnLocation", &AIRulesGenerator::restOnLocation);
        v("moveFrequency", &AIRulesGenerator::moveFrequency);
        v("autoJump", &AIRulesGenerator::autoJump);
        v("jumpBackFrequency", &AIRulesGenerator::jumpBackFrequency);
        v("jumpStraightFrequency", &AIRulesGenerator::jumpStraightFrequency);
        v("jumpForwardFrequency", &AIRulesGenerator::jumpForwardFrequency);
        v("autoBlock", &AIRulesGenerator::autoBlock);
        v("obeyHitType", &AIRulesGenerator::obeyHitType);
        v("standBlockAccuracy", &AIRulesGenerator::standBlockAccuracy);
        v("crouchBlockAccuracy", &AIRulesGenerator::crouchBlockAccuracy);
        v("jumpBlockAccuracy", &AIRulesGenerator::jumpBlockAccuracy);
        v("autoAttack", &AIRulesGenerator::autoAttack);
        v("obeyPreferableDistances", &AIRulesGenerator::obeyPreferableDistances);
        v("attackFrequency", &AIRulesGenerator::attackFrequency);
        v("debugToggle", &AIRulesGenerator::debugToggle);
    }
};

// One condition of a rule event; conditionType selects which of the fields after it matter.
struct AICondition {
    bool enabled = true;
    AIBoolean boolean = AIBoolean::TRUE;  // FALSE negates; for Stunned and Down it is the tested value
    AITarget targetCharacter = AITarget::Self;
    AIConditionType conditionType = AIConditionType::Idle;
    AIHorizontalMovement horizontalMovement = AIHorizontalMovement::Still;
    AIVerticalMovement verticalMovement = AIVerticalMovement::Standing;
    AIMovementSpeed movementSpeed = AIMovementSpeed::Any;
    AIHealthStatus healthStatus = AIHealthStatus::Healthy;
    GaugeUsage gaugeStatus = GaugeUsage::Any;
    CharacterDistance playerDistance = CharacterDistance::Mid;
    JumpArc jumping = JumpArc::Any;
    AIBlocking blocking = AIBlocking::High;
    Ref<MoveClassification> moveClassification = New<MoveClassification>();  // of the attacking move
    CurrentFrameData moveFrameData = CurrentFrameData::Any;
    AIDamage moveDamage = AIDamage::Any;

    template <class V>
    static void Fields(V& v) {
        v("enabled", &AICondition::enabled);
        v("boolean", &AICondition::boolean);
        v("targetCharacter", &AICondition::targetCharacter);
        v("conditionType", &AICondition::conditionType);
        v("horizontalMovement", &AICondition::horizontalMovement);
        v("verticalMovement", &AICondition::verticalMovement);
        v("movementSpeed", &AICondition::movementSpeed);
        v("healthStatus", &AICondition::healthStatus);
        v("gaugeStatus", &AICondition::gaugeStatus);
        v("playerDistance", &AICondition::playerDistance);
        v("jumping", &AICondition::jumping);
        v("blocking", &AICondition::blocking);
        v("moveClassification", &AICondition::moveClassification);
        v("moveFrameData", &AICondition::moveFrameData);
        v("moveDamage", &AICondition::moveDamage);
    }

    Ref<AICondition> Clone() const { return CloneObject::Clone(*this, true); }
};

// One reaction of a rule: what the opponent should do, and how desirable it is when the rule holds.
struct AIReaction {
    AIReactionType reactionType = AIReactionType::Idle;
    Ref<MoveClassification> moveClassification = New<MoveClassification>();  // of the wanted move
    AIDamage moveDamage = AIDamage::Any;
    Ref<MoveInfo> specificMove;  // no rule text reads it
    ButtonPress buttonPress = ButtonPress::Button1;  // no rule text reads it
    AIBehaviour behavior = AIBehaviour::Any;  // for ChangeBehavior
    AIDesirability desirability = AIDesirability::NotBad;

    template <class V>
    static void Fields(V& v) {
        v("reactionType", &AIReaction::reactionType);
        v("moveClassification", &AIReaction::moveClassification);
        v("moveDamage", &AIReaction::moveDamage);
        v("specificMove", &AIReaction::specificMove);
        v("buttonPress", &AIReaction::buttonPress);
        v("behavior", &AIReaction::behavior);
        v("desirability", &AIReaction::desirability);
    }

    // Defined where MoveInfo is complete (data/AIRecords.cpp).
    Ref<AIReaction> Clone() const;
};

// One alternative of a rule: all its conditions hold.
struct AIEvent {
    bool enabled = true;
    AIBoolean boolean = AIBoolean::TRUE;  // FALSE negates the whole event
    std::vector<Ref<AICondition>> conditions;
    bool conditionsToggle = false;  // editor fold-out

    template <class V>
    static void Fields(V& v) {
        v("enabled", &AIEvent::enabled);
        v("boolean", &AIEvent::boolean);
        v("conditions", &AIEvent::conditions);
        v("conditionsToggle", &AIEvent::conditionsToggle);
    }

    Ref<AIEvent> Clone() const { return CloneObject::Clone(*this, true); }
};

// A designer-written rule: if any of its events holds, each of its reactions gets its desirability.
struct AIRule {
    std::string ruleName;  // a rule without a name is not used
    std::vector<Ref<AIEvent>> events;
    std::vector<Ref<AIReaction>> reactions;
    bool debugToggle = false;  // editor fold-outs
    bool eventsToggle = false;
    bool reactionsToggle = false;

    template <class V>
    static void Fields(V& v) {
        v("ruleName", &AIRule::ruleName);
        v("events", &AIRule::events);
        v("reactions", &AIRule::reactions);
        v("debugToggle", &AIRule::debugToggle);
        v("eventsToggle", &AIRule::eventsToggle);
        v("reactionsToggle", &AIRule::reactionsToggle);
    }

    // Defined where MoveInfo is complete (data/AIRecords.cpp).
    Ref<AIRule> Clone() const;
};

// The AI definition asset of the rule-based opponent: its options, the generated and the designer-written rules,
// and the break points of its fuzzy variables. Shared by every character that lists it; play never writes it.
class AIInfo : public DataAsset {
public:
    std::string instructionsName;
    bool debugMode = false;
    bool debug_ReactionWeight = false;
    Ref<AIAdvancedOptions> advancedOptions = New<AIAdvancedOptions>();
    Ref<AIRulesGenerator> rulesGenerator = New<AIRulesGenerator>();
    std::vector<Ref<AIRule>> aiRules;
    Ref<AIDefinitions> aiDefinitions = New<AIDefinitions>();

    template <class V>
    static void Fields(V& v) {
        v("instructionsName", &AIInfo::instructionsName);
        v("debugMode", &AIInfo::debugMode);
        v("debug_ReactionWeight", &AIInfo::debug_ReactionWeight);
        v("advancedOptions", &AIInfo::advancedOptions);
        v("rulesGenerator", &AIInfo::rulesGenerator);
        v("aiRules", &AIInfo::aiRules);
        v("aiDefinitions", &AIInfo::aiDefinitions);
    }
};

// One distance band of the random opponent. Probabilities fire when a draw in [0, 1] is below them.
struct AIDistanceBehaviour {
    CharacterDistance characterDistance = CharacterDistance::Any;  // a label only; the band search ignores it
    int proximityRangeBegins = 0;  // distance percentage, inclusive
    int proximityRangeEnds = 100;  // distance percentage, inclusive
    float movingForwardProbability = 0.5f;
    float movingBackProbability = 0.5f;
    float jumpingProbability = 0.5f;
    float crouchProbability = 0.5f;
    float attackProbability = 0.5f;  // drawn separately for every action button

    template <class V>
    static void Fields(V& v) {
        v("characterDistance", &AIDistanceBehaviour::characterDistance);
        v("proximityRangeBegins", &AIDistanceBehaviour::proximityRangeBegins);
        v("proximityRangeEnds", &AIDistanceBehaviour::proximityRangeEnds);
        v("movingForwardProbability", &AIDistanceBehaviour::movingForwardProbability);
        v("movingBackProbability", &AIDistanceBehaviour::movingBackProbability);
        v("jumpingProbability", &AIDistanceBehaviour::jumpingProbability);
        v("crouchProbability", &AIDistanceBehaviour::crouchProbability);
        v("attackProbability", &AIDistanceBehaviour::attackProbability);
    }

    Ref<AIDistanceBehaviour> Clone() const { return CloneObject::Clone(*this); }
};

// One difficulty level. Its overrides replace the AI definition's values only while it is the selected one.
struct AIDifficultySettings {
    AIDifficultyLevel difficultyLevel = AIDifficultyLevel::VeryEasy;
    bool overrideTimeBetweenDecisions = false;
    float timeBetweenDecisions = 0;  // seconds between two fuzzy evaluations
    bool overrideTimeBetweenActions = false;
    float timeBetweenActions = 0.05f;  // seconds
    bool overrideAggressiveness = false;
    float aggressiveness = 0.5f;
    bool overrideRuleCompliance = false;
    float ruleCompliance = 0.9f;
    bool overrideComboEfficiency = false;
    float comboEfficiency = 1.0f;
    // The character's instruction set to start a match with; Any, or no matching set, means the first one.
    AIBehaviour startupBehavior = AIBehaviour::Any;

    template <class V>
    static void Fields(V& v) {
        v("difficultyLevel", &AIDifficultySettings::difficultyLevel);
        v("overrideTimeBetweenDecisions", &AIDifficultySettings::overrideTimeBetweenDecisions);
        v("timeBetweenDecisions", &AIDifficultySettings::timeBetweenDecisions);
        v("overrideTimeBetweenActions", &AIDifficultySettings::overrideTimeBetweenActions);
        v("timeBetweenActions", &AIDifficultySettings::timeBetweenActions);
        v("overrideAggressiveness", &AIDifficultySettings::overrideAggressiveness);
        v("aggressiveness", &AIDifficultySettings::aggressiveness);
        v("overrideRuleCompliance", &AIDifficultySettings::overrideRuleCompliance);
        v("ruleCompliance", &AIDifficultySettings::ruleCompliance);
        v("overrideComboEfficiency", &AIDifficultySettings::overrideComboEfficiency);
        v("comboEfficiency", &AIDifficultySettings::comboEfficiency);
        v("startupBehavior", &AIDifficultySettings::startupBehavior);
    }

    Ref<AIDifficultySettings> Clone() const { return CloneObject::Clone(*this); }
};

// The computer opponent's section of the configuration. Read afresh at every decision, never copied.
struct AIOptions {
    AIEngine engine = AIEngine::RandomAI;
    bool attackWhenEnemyIsDown = false;
    bool moveWhenEnemyIsDown = false;
    float inputFrequency = 0.3f;  // real-time seconds between two decisions of the random opponent
    bool behaviourToggle = false;
    std::vector<Ref<AIDistanceBehaviour>> distanceBehaviour;  // searched in order
    bool multiCoreSupport = true;  // each fuzzy evaluation runs on a worker thread
    bool persistentBehavior = false;
    bool difficultyToggle = false;
    std::vector<Ref<AIDifficultySettings>> difficultySettings;
    AIDifficultyLevel selectedDifficultyLevel = AIDifficultyLevel::Normal;
    // The difficulty in force: start-up replaces it with the first element of difficultySettings of the selected
    // level, or null when none has that level.
    Ref<AIDifficultySettings> selectedDifficulty;

    template <class V>
    static void Fields(V& v) {
        v("engine", &AIOptions::engine);
        v("attackWhenEnemyIsDown", &AIOptions::attackWhenEnemyIsDown);
        v("moveWhenEnemyIsDown", &AIOptions::moveWhenEnemyIsDown);
        v("inputFrequency", &AIOptions::inputFrequency);
        v("behaviourToggle", &AIOptions::behaviourToggle);
        v("distanceBehaviour", &AIOptions::distanceBehaviour);
        v("multiCoreSupport", &AIOptions::multiCoreSupport);
        v("persistentBehavior", &AIOptions::persistentBehavior);
        v("difficultyToggle", &AIOptions::difficultyToggle);
        v("difficultySettings", &AIOptions::difficultySettings);
        v("selectedDifficultyLevel", &AIOptions::selectedDifficultyLevel);
        v("selectedDifficulty", &AIOptions::selectedDifficulty);
    }
};

// One AI definition of a character, paired with the behaviour it stands for.
struct AIInstructionsSet {
    Ref<AIInfo> aiInfo;
    AIBehaviour behavior = AIBehaviour::Any;

    template <class V>
    static void Fields(V& v) {
        v("aiInfo", &AIInstructionsSet::aiInfo);
        v("behavior", &AIInstructionsSet::behavior);
    }

    Ref<AIInstructionsSet> Clone() const { return CloneObject::Clone(*this); }
};

}  // namespace vorn
