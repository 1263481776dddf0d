#pragma once
// The computer opponent's configuration records, its difficulty levels and the enumerations of its definitions.
// The enumeration names are also the labels of the fuzzy variables and of the rule text.
#include <vector>

#include "data/CloneObject.h"
#include "data/MoveEnums.h"
#include "platform/records/Record.h"

namespace vorn {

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

enum class AIDamage : int { Any = 0, VeryWeak = 1, Weak = 2, Medium = 3, Strong = 4, VeryStrong = 5 };
VORN_ENUM_RANGE(AIDamage, 0, 5)

enum class AIHorizontalMovement : int { MovingForward = 0, Still = 1, MovingBack = 2 };
VORN_ENUM_RANGE(AIHorizontalMovement, 0, 2)

enum class AIVerticalMovement : int { Crouching = 0, Standing = 1, Jumping = 2 };
VORN_ENUM_RANGE(AIVerticalMovement, 0, 2)

enum class AIMovementSpeed : int { Any = 0, VerySlow = 1, Slow = 2, Normal = 3, Fast = 4, VeryFast = 5 };
VORN_ENUM_RANGE(AIMovementSpeed, 0, 5)

enum class AIBlocking : int { Air = 0, High = 1, Low = 2 };
VORN_ENUM_RANGE(AIBlocking, 0, 2)

// The AI definition asset of the rule-based opponent. Its contents come with that opponent; until then it is an
// asset that characters refer to by path.
class AIInfo : public DataAsset {
public:
    template <class V>
    static void Fields(V&) {}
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
