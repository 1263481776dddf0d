#pragma once
// Enumerations of the move data (their numbers are the stored format of the move assets), and the records built
// from them alone: PossibleMoveStates, which the hit records' player conditions hold too, and MoveClassification,
// which the computer opponent's rules hold; both include this header rather than the whole move record.
// The names of the enumerations that label fuzzy variables are spelled as declared.
#include "data/CloneObject.h"
#include "data/EnumNames.h"
#include "data/HitEnums.h"
#include "platform/records/Record.h"

namespace vorn {

// Also the fighter's own state.
enum class PossibleStates : int { Stand = 0, Crouch = 1, StraightJump = 2, ForwardJump = 3, BackJump = 4, Down = 5 };
VORN_ENUM_RANGE(PossibleStates, 0, 5)

enum class JumpArc : int { Any = 0, TakeOff = 1, Jumping = 2, Top = 3, Falling = 4, Landing = 5, Other = 6 };
VORN_ENUM_RANGE(JumpArc, 0, 6)
VORN_ENUM_NAMES(JumpArc, "Any", "TakeOff", "Jumping", "Top", "Falling", "Landing", "Other")

enum class CharacterDistance : int { Any = 0, VeryClose = 1, Close = 2, Mid = 3, Far = 4, VeryFar = 5, Other = 6 };
VORN_ENUM_RANGE(CharacterDistance, 0, 6)
VORN_ENUM_NAMES(CharacterDistance, "Any", "VeryClose", "Close", "Mid", "Far", "VeryFar", "Other")

enum class CurrentFrameData : int { Any = 0, StartupFrames = 1, ActiveFrames = 2, RecoveryFrames = 3 };
VORN_ENUM_RANGE(CurrentFrameData, 0, 3)
VORN_ENUM_NAMES(CurrentFrameData, "Any", "StartupFrames", "ActiveFrames", "RecoveryFrames")

enum class StandUpOptions : int {
    None = 0,
    DefaultClip = 1,
    HighKnockdownClip = 2,
    LowKnockdownClip = 3,
    SweepClip = 4,
    AirJuggleClip = 5,
    KnockBackClip = 6,
    CrumpleClip = 7,
    StandingWallBounceClip = 8,
    AirWallBounceClip = 9,
    GroundBounceClip = 10,
};
VORN_ENUM_RANGE(StandUpOptions, 0, 10)

enum class AttackType : int {
    Neutral = 0,
    NormalAttack = 1,
    ForwardLauncher = 2,
    BackLauncher = 3,
    Dive = 4,
    AntiAir = 5,
    Projectile = 6,
};
VORN_ENUM_RANGE(AttackType, 0, 6)
VORN_ENUM_NAMES(AttackType, "Neutral", "NormalAttack", "ForwardLauncher", "BackLauncher", "Dive", "AntiAir",
                "Projectile")

enum class FrameSpeed : int { Any = 0, VerySlow = 1, Slow = 2, Normal = 3, Fast = 4, VeryFast = 5 };
VORN_ENUM_RANGE(FrameSpeed, 0, 5)
VORN_ENUM_NAMES(FrameSpeed, "Any", "VerySlow", "Slow", "Normal", "Fast", "VeryFast")

enum class GaugeUsage : int { Any = 0, None = 1, Quarter = 2, Half = 3, ThreeQuarters = 4, All = 5 };
VORN_ENUM_RANGE(GaugeUsage, 0, 5)
VORN_ENUM_NAMES(GaugeUsage, "Any", "None", "Quarter", "Half", "ThreeQuarters", "All")

// How a move's cinematic drives the camera.
enum class CinematicType : int { CameraEditor = 0, AnimationFile = 1, Prefab = 2 };
VORN_ENUM_RANGE(CinematicType, 0, 2)

// What the computer opponent and the frame-link filters know of a move. Each `any…` switch ignores its field.
struct MoveClassification {
    AttackType attackType = AttackType::Neutral;
    HitType hitType = HitType::Mid;
    FrameSpeed startupSpeed = FrameSpeed::Any;
    FrameSpeed recoverySpeed = FrameSpeed::Any;
    HitConfirmType hitConfirmType = HitConfirmType::Hit;
    CharacterDistance preferableDistance = CharacterDistance::Any;
    GaugeUsage gaugeUsage = GaugeUsage::Any;
    bool anyAttackType = true;
    bool anyHitType = true;
    bool anyHitConfirmType = true;

    template <class V>
    static void Fields(V& v) {
        v("attackType", &MoveClassification::attackType);
        v("hitType", &MoveClassification::hitType);
        v("startupSpeed", &MoveClassification::startupSpeed);
        v("recoverySpeed", &MoveClassification::recoverySpeed);
        v("hitConfirmType", &MoveClassification::hitConfirmType);
        v("preferableDistance", &MoveClassification::preferableDistance);
        v("gaugeUsage", &MoveClassification::gaugeUsage);
        v("anyAttackType", &MoveClassification::anyAttackType);
        v("anyHitType", &MoveClassification::anyHitType);
        v("anyHitConfirmType", &MoveClassification::anyHitConfirmType);
    }
};

// One fighter state in which a move may start (or a player condition holds), with its finer limits.
struct PossibleMoveStates {
    PossibleStates possibleState = PossibleStates::Stand;
    JumpArc jumpArc = JumpArc::Any;  // for the jump states
    int jumpArcBegins = 0;           // percent of the jump arc
    int jumpArcEnds = 100;
    CharacterDistance opponentDistance = CharacterDistance::Any;
    int proximityRangeBegins = 0;  // percent
    int proximityRangeEnds = 100;
    bool movingForward = true;
    bool movingBack = true;
    bool standBy = true;
    bool blocking = false;
    bool stunned = false;

    template <class V>
    static void Fields(V& v) {
        v("possibleState", &PossibleMoveStates::possibleState);
        v("jumpArc", &PossibleMoveStates::jumpArc);
        v("jumpArcBegins", &PossibleMoveStates::jumpArcBegins);
        v("jumpArcEnds", &PossibleMoveStates::jumpArcEnds);
        v("opponentDistance", &PossibleMoveStates::opponentDistance);
        v("proximityRangeBegins", &PossibleMoveStates::proximityRangeBegins);
        v("proximityRangeEnds", &PossibleMoveStates::proximityRangeEnds);
        v("movingForward", &PossibleMoveStates::movingForward);
        v("movingBack", &PossibleMoveStates::movingBack);
        v("standBy", &PossibleMoveStates::standBy);
        v("blocking", &PossibleMoveStates::blocking);
        v("stunned", &PossibleMoveStates::stunned);
    }

    Ref<PossibleMoveStates> Clone() const { return CloneObject::Clone(*this); }
};

}  // namespace vorn
