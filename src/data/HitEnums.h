#pragma once
// Enumerations of hits and body boxes. The numbers are the stored format of the move and character assets.
#include "data/EnumNames.h"
#include "platform/records/Record.h"

namespace vorn {

// The custom parts are for bones a model has beyond the humanoid set.
enum class BodyPart : int {
    none = 0,
    head = 1,
    upperTorso = 2,
    lowerTorso = 3,
    leftUpperArm = 4,
    rightUpperArm = 5,
    leftForearm = 6,
    rightForearm = 7,
    leftHand = 8,
    rightHand = 9,
    leftThigh = 10,
    rightThigh = 11,
    leftCalf = 12,
    rightCalf = 13,
    leftFoot = 14,
    rightFoot = 15,
    root = 16,
    custom1 = 17,
    custom2 = 18,
    custom3 = 19,
    custom4 = 20,
    custom5 = 21,
    custom6 = 22,
    custom7 = 23,
    custom8 = 24,
    custom9 = 25,
};
VORN_ENUM_RANGE(BodyPart, 0, 25)

enum class HitBoxType : int { high = 0, low = 1 };
VORN_ENUM_RANGE(HitBoxType, 0, 1)

enum class HitBoxShape : int { circle = 0, rectangle = 1 };
VORN_ENUM_RANGE(HitBoxShape, 0, 1)

enum class CollisionType : int { bodyCollider = 0, hitCollider = 1, noCollider = 2, throwCollider = 3 };
VORN_ENUM_RANGE(CollisionType, 0, 3)

enum class HitConfirmType : int { Hit = 0, Throw = 1 };
VORN_ENUM_RANGE(HitConfirmType, 0, 1)
VORN_ENUM_NAMES(HitConfirmType, "Hit", "Throw")

enum class HitType : int {
    Mid = 0,
    Low = 1,
    Overhead = 2,
    Launcher = 3,
    HighKnockdown = 4,
    MidKnockdown = 5,
    KnockBack = 6,
    Sweep = 7,
};
VORN_ENUM_RANGE(HitType, 0, 7)
VORN_ENUM_NAMES(HitType, "Mid", "Low", "Overhead", "Launcher", "HighKnockdown", "MidKnockdown", "KnockBack", "Sweep")

// Each strength selects the matching effects record of the configuration's hit options.
enum class HitStrength : int { Weak = 0, Medium = 1, Heavy = 2, Crumple = 3, Custom1 = 4, Custom2 = 5, Custom3 = 6 };
VORN_ENUM_RANGE(HitStrength, 0, 6)

enum class HitStunType : int { FrameAdvantage = 0, Frames = 1, Seconds = 2 };
VORN_ENUM_RANGE(HitStunType, 0, 2)

enum class DamageType : int { Percentage = 0, Points = 1 };
VORN_ENUM_RANGE(DamageType, 0, 1)

enum class LinkType : int { HitConfirm = 0, CounterMove = 1, NoConditions = 2 };
VORN_ENUM_RANGE(LinkType, 0, 2)

enum class CounterMoveType : int { MoveFilter = 0, SpecificMove = 1 };
VORN_ENUM_RANGE(CounterMoveType, 0, 1)

}  // namespace vorn
