/*
 * Names records, enums and engine classes without defining them, so headers can refer to one
 * another's types without including each other.
 */
#pragma once
// Forward declarations of the game's records, for headers that only pass them around.
#include "platform/records/Ref.h"

namespace vorn {

class GlobalInfo;
class CharacterInfo;
struct MoveSetData;
struct BasicMoves;
struct BasicMoveInfo;
struct ParticleInfo;
class MoveInfo;
struct Hit;
struct HitBox;
struct HurtBox;
struct StageOptions;
struct HitOptions;
struct InputReferences;
struct AIOptions;
class AIInfo;
struct MoveParticleEffect;
struct BodyPartVisibilityChange;
struct Projectile;
struct CameraMovement;
struct CharacterStory;
struct AIDifficultySettings;
struct StoryModeProgress;

// The fixed underlying type gives these enums a known size here, so they can be held by value; a
// definition with another type would not compile.
enum class ButtonPress : int;
enum class BasicMoveReference : int;
enum class CombatStance : int;
enum class GameMode : int;
enum class PossibleStates : int;
enum class InputReferenceType : int;
enum class AIEngine : int;
enum class AIDifficultyLevel : int;

namespace platform {
class GameObject;
class Transform;
class TypeInfo;
class AudioSource;
}  // namespace platform

}  // namespace vorn
