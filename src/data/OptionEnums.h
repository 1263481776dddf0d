#pragma once
// Enumerations of the configuration and its fight option records. The numbers are the stored format.
#include "platform/records/Record.h"

namespace vorn {

// Where a stage's template or music comes from.
enum class StorageMode : int {
    Legacy = 0,           // the resource is referenced directly by the record
    ResourcesFolder = 1,  // the resource is loaded by path from the resources folder
};
VORN_ENUM_RANGE(StorageMode, 0, 1)

enum class ExecutionBufferType : int { OnlyMoveLinks = 0, AnyMove = 1, NoBuffer = 2 };
VORN_ENUM_RANGE(ExecutionBufferType, 0, 2)

enum class Sensitivity : int { None = 0, Small = 1, Medium = 2, High = 3 };
VORN_ENUM_RANGE(Sensitivity, 0, 3)

enum class ComboDisplayMode : int { ShowDuringComboExecution = 0, ShowAfterComboExecution = 1 };
VORN_ENUM_RANGE(ComboDisplayMode, 0, 1)

enum class AirJuggleDeteriorationType : int { ComboHits = 0, AirHits = 1 };
VORN_ENUM_RANGE(AirJuggleDeteriorationType, 0, 1)

enum class AirRecoveryType : int { AllowMoves = 0, CantMove = 1, DontRecover = 2 };
VORN_ENUM_RANGE(AirRecoveryType, 0, 2)

enum class BlockType : int {
    None = 0,
    HoldBack = 1,
    AutoBlock = 2,
    HoldButton1 = 3,
    HoldButton2 = 4,
    HoldButton3 = 5,
    HoldButton4 = 6,
    HoldButton5 = 7,
    HoldButton6 = 8,
    HoldButton7 = 9,
    HoldButton8 = 10,
    HoldButton9 = 11,
    HoldButton10 = 12,
    HoldButton11 = 13,
    HoldButton12 = 14,
};
VORN_ENUM_RANGE(BlockType, 0, 14)

enum class ParryType : int {
    None = 0,
    TapBack = 1,
    TapForward = 2,
    TapButton1 = 3,
    TapButton2 = 4,
    TapButton3 = 5,
    TapButton4 = 6,
    TapButton5 = 7,
    TapButton6 = 8,
    TapButton7 = 9,
    TapButton8 = 10,
    TapButton9 = 11,
    TapButton10 = 12,
    TapButton11 = 13,
    TapButton12 = 14,
};
VORN_ENUM_RANGE(ParryType, 0, 14)

enum class ParryStunType : int { Fixed = 0, BlockStunPercentage = 1 };
VORN_ENUM_RANGE(ParryStunType, 0, 1)

enum class HitEffectSpawnPoint : int { StrikingHurtBox = 0, StrokeHitBox = 1, InBetween = 2 };
VORN_ENUM_RANGE(HitEffectSpawnPoint, 0, 2)

enum class InputManagerType : int {
    EngineInputManager = 0,    // the engine's own input axes and buttons
    KeyRemapPackage = 1,       // a key-remapping input package
    TouchControlsPackage = 2,  // a touch-controls package
};
VORN_ENUM_RANGE(InputManagerType, 0, 2)

enum class LifeBarTrainingMode : int { Refill = 0, Infinite = 1, Normal = 2 };
VORN_ENUM_RANGE(LifeBarTrainingMode, 0, 2)

}  // namespace vorn
