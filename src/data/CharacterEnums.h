/*
 * Gives the character records their choices as int-backed enums, each followed by a range line
 * that repeats its lowest and highest number. Numbering runs from 0 without gaps, and the records
 * start out with the zero value. Inserting or reordering enumerators would change what existing
 * assets mean.
 */
#pragma once
// The enumerations of character data. Their numbers are the stored format of character assets.
#include "platform/records/Record.h"

namespace vorn {

enum class CharacterGender : int { Unknown = 0, Male = 1, Female = 2 };
VORN_ENUM_RANGE(CharacterGender, 0, 2)

enum class AnimationType : int {
    Legacy = 0,   // legacy animation player
    Mecanim = 1,  // state-machine animator
};
VORN_ENUM_RANGE(AnimationType, 0, 1)

enum class AnimationFlow : int {
    VornEngine = 0,  // the fighter steps its animation controller itself once per fixed step
    HostEngine = 1,  // the platform's animation system advances the animation on its own
};
VORN_ENUM_RANGE(AnimationFlow, 0, 1)

enum class CombatStance : int {
    // The number is one less than the name says: Stance1 is stored as 0, Stance10 as 9.
    Stance1 = 0,
    Stance2 = 1,
    Stance3 = 2,
    Stance4 = 3,
    Stance5 = 4,
    Stance6 = 5,
    Stance7 = 6,
    Stance8 = 7,
    Stance9 = 8,
    Stance10 = 9,
};
VORN_ENUM_RANGE(CombatStance, 0, 9)

enum class BasicMoveReference : int {
    // Also the default of BasicMoveInfo::reference, so a record not yet registered reads as Idle
    // too.
    Idle = 0,
    MoveForward = 1,
    MoveBack = 2,
    // Value 3 here, but twelfth in VORN_BASIC_MOVES: the two orders differ, so match them by name,
    // not by position.
    Crouching = 3,
    TakeOff = 4,
    JumpStraight = 5,
    JumpBack = 6,
    JumpForward = 7,
    FallStraight = 8,
    FallBack = 9,
    FallForward = 10,
    Landing = 11,
    BlockingHighPose = 12,
    BlockingHighHit = 13,
    BlockingLowHit = 14,
    BlockingCrouchingPose = 15,
    BlockingCrouchingHit = 16,
    BlockingAirPose = 17,
    BlockingAirHit = 18,
    ParryHigh = 19,
    ParryLow = 20,
    ParryCrouching = 21,
    ParryAir = 22,
    HitStandingHigh = 23,
    HitStandingLow = 24,
    HitStandingCrouching = 25,
    HitAirJuggle = 26,
    HitKnockBack = 27,
    HitStandingHighKnockdown = 28,
    HitStandingMidKnockdown = 29,
    HitSweep = 30,
    HitCrumple = 31,
    StageGroundBounce = 32,
    StageStandingWallBounce = 33,
    StageStandingWallBounceKnockdown = 34,
    StageAirWallBounce = 35,
    FallDownDefault = 36,
    FallDownFromAirJuggle = 37,
    FallDownFromGroundBounce = 38,
    AirRecovery = 39,
    StandUpDefault = 40,
    StandUpFromAirJuggle = 41,
    StandUpFromKnockBack = 42,
    StandUpFromStandingHighHit = 43,
    StandUpFromStandingMidHit = 44,
    StandUpFromSweep = 45,
    StandUpFromCrumple = 46,
    StandUpFromStandingWallBounce = 47,
    StandUpFromAirWallBounce = 48,
    StandUpFromGroundBounce = 49,
};
// The upper bound is the last enumerator and the count below is one more; an added value 50 needs
// 50 here, 51 there and an entry in VORN_BASIC_MOVES.
VORN_ENUM_RANGE(BasicMoveReference, 0, 49)

inline constexpr int BasicMoveReferenceCount = 50;

}  // namespace vorn
