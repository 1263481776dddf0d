#pragma once
// The fighter: one per player, on the objects "Player1" and "Player2". It has no step of its own; the manager
// calls DoFixedUpdate once per fixed step, player 1 first.
//
// The bodies are split by concern: set-up, the step and its small services in Step.cpp; input to moves in
// Input.cpp; move execution in Move.cpp; hits in Hit.cpp; stun in Stun.cpp; round flow in Round.cpp.
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/Forward.h"
#include "data/CharacterEnums.h"
#include "data/CharacterInfo.h"
#include "data/FightOptions.h"
#include "data/Hit.h"
#include "data/InputReferences.h"
#include "data/MoveEnums.h"
#include "data/MoveInfo.h"
#include "data/OptionEnums.h"
#include "fighter/HitBoxesScript.h"
#include "fighter/MoveSetScript/MoveSetScript.h"
#include "fighter/PhysicsScript.h"
#include "fighter/ProjectileMoveScript.h"
#include "platform/events/Delegate.h"
#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/object/Handle.h"

namespace vorn {

class HeadLookScript;
namespace platform {
class Shader;
}

// What the fighter is doing within its stance.
enum class SubStates : int { Resting = 0, MovingForward = 1, MovingBack = 2, Blocking = 3, Stunned = 4 };

class ControlsScript : public platform::Component {
public:
    ControlsScript();

    // ---- Set-up, the step and its services (Step.cpp) ----
    platform::Handle<platform::GameObject> character;  // the model, a child of the fighter object
    platform::Handle<platform::GameObject> opponent;
    Ref<CharacterInfo> myInfo;
    Ref<CharacterInfo> opInfo;
    int mirror = -1;  // -1: left of the opponent, 1: right of it
    PossibleStates currentState = PossibleStates::Stand;
    SubStates currentSubState = SubStates::Resting;
    bool isBlocking = false;
    bool blockStunned = false;
    float stunTime = 0;
    // The distance between the two fighters over the camera's maximum distance, clamped to 0..1.
    float normalizedDistance = 0;
    float normalizedJumpArc = 0;
    platform::Handle<platform::TextLabel> debugger;
    float potentialParry = 0;
    bool potentialBlock = false;
    bool firstHit = false;
    int roundsWon = 0;  // counts the round just won before the round end is raised
    bool isDead = false;
    Ref<MoveInfo> currentMove;  // this fighter's own copy
    Ref<MoveInfo> storedMove;
    float shakeDensity = 0;
    Ref<PullIn> activePullIn;
    platform::Handle<ControlsScript> opControlsScript;
    BasicMoveReference currentBasicMove{};
    float horizontalForce = 0;
    bool isAirRecovering = false;
    AirRecoveryType airRecoveryType{};
    std::map<ButtonPress, float> inputHeldDown;  // seconds each button has been held; 0 = not held
    std::vector<platform::Handle<ProjectileMoveScript>> projectiles;
    int comboHits = 0;  // hits of the combo the opponent is landing on this fighter
    float comboDamage = 0;
    float comboHitDamage = 0;
    std::string aiDebugger;  // written by the rule-based opponent for the overlay
    CharacterDebugInfo debugInfo;
    int playerNum = 0;
    std::string currentHitAnimation;
    Ref<Hit> currentHit;
    bool applyRootMotion = false;
    platform::Handle<PhysicsScript> myPhysicsScript;
    platform::Handle<MoveSetScript> myMoveSetScript;
    platform::Handle<HitBoxesScript> myHitBoxesScript;
    platform::Handle<PhysicsScript> opPhysicsScript;
    platform::Handle<HitBoxesScript> opHitBoxesScript;
    platform::Handle<HeadLookScript> headLookScript;
    platform::Handle<CameraScript> cameraScript;
    platform::Handle<platform::GameObject> cameraParent;
    float targetYRotation = 0;  // degrees about the vertical axis
    float activeGaugeDPS = 0;
    float activeTotalDrain = 0;
    float totalDrained = 0;
    Ref<MoveInfo> drainCancelMove;
    CombatStance drainCancelStance{};
    bool inhibitGainWhileDraining = false;
    bool shakeCharacterOnHit = false;
    bool shakeCameraOnHit = false;
    StandUpOptions standUpOverride = StandUpOptions::None;
    // The model's renderers at the first step, with their own shader and colour, for the parry highlight.
    std::vector<platform::Handle<platform::Renderer>> defaultRenderers;
    std::vector<const platform::Shader*> defaultShaders;
    std::vector<platform::Color> defaultColors;
    bool outroPlayed = false;
    float idleTimer = 0;
    float storedMoveTime = 0;

    MoveSetScript* MoveSet() const { return myMoveSetScript.Get(); }
    PhysicsScript* Physics() const { return myPhysicsScript.Get(); }
    bool introPlayed() const { return introPlayed_; }
    void SetIntroPlayed(bool played) { introPlayed_ = played; }

    virtual void DoFixedUpdate();
    void ToggleHeadLook(bool enabled);
    void FaceOpponent(float rotationSpeed, bool instant);
    void UpdateFacing();
    void SnapRotation();
    void InvertRotation();
    void ForceMirror(bool mirrored);
    void ShakeCharacter();
    void ShakeCamera();
    void RefillLife();
    void RefillGauge();

    // ---- Input to moves (Input.cpp) and move execution (Move.cpp) ----
    // An invincibility window of the current move asks to ignore body colliders: no body push while it is set.
    bool ignoreBodyColliders = false;

    // Keeps the held times, walks, crouches, jumps, readies blocks and parries, and stores a move the input completes.
    void ProcessInput(VornController* controller);
    // Starts the stored move when the current move allows it; drops it when its buffer time has run out.
    void ProcessStoredMove();
    bool IsAxisRested(VornController* controller);
    // A fresh copy of `move` becomes the current move (overrideCurrentMove) or the stored one.
    void CastMove(const Ref<MoveInfo>& move, bool overrideCurrentMove = false, bool forceGrounded = false,
                  bool castWarning = false);
    void SetMove(const Ref<MoveInfo>& move);
    void KillCurrentMove();
    // One step of the move's timeline: its frame, every sub-record that falls due, its hits and its end.
    void ReadMove(const Ref<MoveInfo>& move);

    // ---- Hits (Hit.cpp), stun (Stun.cpp) and round flow (Round.cpp) ----
    // The speed at which the current hit or block clip lasts the stun (clip length / stunTime), and the offset a
    // grounded hit stun adds to it while it slows down; -9999 is off.
    float stunAnimationSpeed = 0;
    float stunAnimationAcceleration = 0;
    int airJuggleHits = 0;        // hits taken in the current air juggle
    int consecutiveCrumples = 0;  // crumple hits taken in a row
    bool isHighlighted = false;   // the parry highlight is on

    // Hits. Everything runs on the struck fighter; the attacker is opControlsScript. remainingFrames is the
    // attacker's move totalFrames minus its currentFrame.
    bool ValidateHit(const Ref<Hit>& hit);
    bool TestParryStances(HitType type);
    bool TestBlockStances(HitType type);
    void CheckBlocking(bool flag);
    void GetHit(const Ref<Hit>& hit, int remainingFrames, const CollisionPoints& contacts);
    void GetHitBlocking(const Ref<Hit>& hit, int remainingFrames, const CollisionPoints& contacts);
    void GetHitParry(const Ref<Hit>& hit, int remainingFrames, const CollisionPoints& contacts);
    // True when the fighter is (or the round is) finished.
    bool ApplyDamage(float damage);
    // With doesntKill, a damage that would take the last life point leaves 1.
    bool ApplyDamage(float damage, bool doesntKill);
    void AddGauge(float percent);  // percent of maxGaugePoints
    void RemoveGauge(float percent);
    // The hit freeze: physics frozen, animation slowed to animationSpeed (a factor, 1 = normal).
    void StartHitPause(float animationSpeed);
    void EndHitPause();  // held off while the camera's cinematic freeze is on
    const std::string& GetHitAnimationName(const Ref<BasicMoveInfo>& info, const Ref<Hit>& hit) const;
    Vector3 GetHitEffectPosition(HitEffectSpawnPoint spawnPoint, const CollisionPoints& contacts) const;
    void HighlightCharacter(const platform::Handle<platform::GameObject>& target, bool on);
    void RemoveParryHighlight();

    // Stun: once per fixed step while stunned (or block-stunned), not frozen and not dead.
    void ApplyStun();
    void EndStun();
    // Per hit strength: the hit freeze in seconds and the animation speed during it in percent; 0 for others.
    float GetHitFreezingTime(HitStrength strength) const;
    float GetHitAnimationSpeed(HitStrength strength) const;

    // Round flow: the loser's EndRound reports the round's end; NewRound resets both fighters for the next one.
    // StartNextRound, FinishGame and EndKOSlowMotion run as delayed actions.
    virtual void EndRound();
    virtual void NewRound();
    void StartNextRound();
    void ResetData(bool resetLife);
    void SetMoveToOutro();
    void FinishGame();
    void EndKOSlowMotion();
    void ResetDrainStatus(bool emptyGauge);

protected:
    // The fighters start before everything of the match that reads them.
    int StartRank() const override { return -100; }
    void Start() override;
    void OnDestroy() override;

private:
    // No stun left and the combo taken against this fighter counted from nothing: what a stun's end and a new
    // round both clear.
    void ClearStunAndCombo();
    bool introPlayed_ = false;

    // ---- Input to moves and move execution, private ----
    // Looks up the move the buttons press starts and stores it; true when one was stored.
    bool TryStoreMove(std::span<ButtonPress> buttons);
    bool TryStoreMove(ButtonPress button);
    void StoreMove(const Ref<MoveInfo>& move);
    // Stores the move when there is one; true when it did.
    bool StoreIfFound(const Ref<MoveInfo>& move);
    // The steps of ProcessInput, each true when it stored a move.
    bool ReadInputReference(VornController& controller, const Ref<InputReferences>& r);
    void StandOnVerticalRelease(ButtonPress b, float axis);
    bool ReleaseDirection(ButtonPress b);
    bool ReadButton(VornController& controller, const Ref<InputReferences>& r);
    void HoldButton(ButtonPress b);
    bool Plink(VornController& controller, const Ref<InputReferences>& r);
    bool ReadUp(const Ref<InputReferences>& r);
    bool ReadDown(const Ref<InputReferences>& r);
    bool ReadHorizontal(const Ref<InputReferences>& r, float axis);
    bool StoreDirectionWithButton(VornController& controller, ButtonPress direction);
    // Gives the main camera back to the fight camera when this fighter's move holds it.
    void ReleaseCamera();
    void OverrideAnimationSpeed(bool enabled, float speed);
    // The delayed end of a move's slow motion.
    void RestoreTimeScale();

    // ---- Hits, stun and round flow: the steps of the operations above ----
    struct HitReaction {
        Ref<BasicMoveInfo> move;
        std::string_view name;  // the move's own name or its move set's name of a variation
        bool air = false;        // the reaction throws the fighter in the air
        bool knockDown = false;  // the reaction knocks the fighter down
    };
    // The clips of a block or a parry by stance, with the errors for missing ones.
    struct GuardClips {
        Ref<BasicMoveInfo> BasicMoves::*high;
        Ref<BasicMoveInfo> BasicMoves::*low;
        Ref<BasicMoveInfo> BasicMoves::*crouching;
        Ref<BasicMoveInfo> BasicMoves::*air;
        const char* highMissing;
        const char* crouchingMissing;
        const char* airMissing;
    };
    // What armour or a counter hit makes of a hit: its effects and its factors of damage and stun.
    struct HitTaken {
        const HitTypeOptions* effects = nullptr;
        float damageFactor = 1;
        float stunFactor = 1;
        bool armoured = false;  // the move's armour absorbed the hit
    };
    static const HitTypeOptions* HitOptionsOf(HitStrength strength);
    static const HitTypeOptions& StrengthEffects(const Ref<Hit>& hit);
    void TakeHit(const Ref<Hit>& hit);
    HitReaction ChooseOverriddenHitReaction(const Ref<Hit>& hit);
    HitTaken AbsorbOrCounterHit(const Ref<Hit>& hit, const HitTypeOptions& effects);
    void AnnounceHit(const Ref<Hit>& hit, const HitTypeOptions& effects, const CollisionPoints& contacts);
    void DamageByHit(const Ref<Hit>& hit, float damageFactor);
    void HoldStruckBoxes(const Ref<Hit>& hit, const HitTypeOptions& effects);
    void FreezeOnHit(const Ref<Hit>& hit, const HitTypeOptions& effects);
    bool TestGuardStances(bool enabled, bool allowAir, HitType type);
    void PlayHitEffects(const HitTypeOptions& effects, const Ref<Hit>& hit, const CollisionPoints& contacts,
                        bool faceAttacker);
    void EndGuardedHit(const Ref<Hit>& hit, const HitTypeOptions& effects, bool ignorePush);
    Ref<BasicMoveInfo> PlayGuardReaction(const Ref<Hit>& hit, const GuardClips& clips);
    void QueueResetHit(float seconds);
    int AttackerMirror() const;
    Ref<MoveInfo> AttackerMove() const;
    HitReaction ChooseHitReaction(const Ref<Hit>& hit);
    bool CounterMoveTakesHit(const Ref<Hit>& hit);
    void PullInByAttacker(const Ref<Hit>& hit);
    void ApplyHitStun(const Ref<Hit>& hit, int remainingFrames, float stunFactor);
    void ApplyHitForces(const Ref<Hit>& hit, HitReaction& reaction, const BasicMoves& basic);
    void PlayHitReaction(const Ref<Hit>& hit, const Ref<BasicMoveInfo>& move);
    bool GaugeMayChange() const;
    void PlayStandUp();

    // Set-up, the step and its services: made once, so that the step allocates nothing.
    platform::Delegate<void()> refillLifeAction_;
    platform::Delegate<void()> refillGaugeAction_;
    std::vector<Ref<InputReferences>> pressedReferences_;
    std::vector<platform::Handle<ProjectileMoveScript>> madeProjectiles_;  // in flight or put away for reuse
    void DebugOverlay();
    void BodyPush();
    void ReturnToIdle(VornController* controller);
    // The steps of DoFixedUpdate.
    void FindOpponentParts();
    void RefillForTraining();
    void DrainGauge();
    void RaiseButtonEvents(VornController* controller);
    void ApplyRootMotion();
    void PlayIdleVariations(float dt);
    void Shake(float dt);
    void CountDownParryWindow(float dt);
    void StartIntroOrRound();

    // The parts of ReadMove.
    void StartMove(const Ref<MoveInfo>& move);
    void AdvanceMoveFrame(MoveInfo& move);
    void ApplyAnimationSpeedKeys(MoveInfo& move);
    void ApplyMoveForces(MoveInfo& move);
    void ChangeBodyPartVisibility(MoveInfo& move);
    void StartSlowMotions(MoveInfo& move);
    void PlayMoveSounds(MoveInfo& move);
    void RaiseMoveAlerts(MoveInfo& move);
    void ApplyStanceChanges(MoveInfo& move);
    void OverrideOpponents(MoveInfo& move);
    void UpdateInvincibleBodyParts(MoveInfo& move);
    void EndMove(MoveInfo& move);
    void CastProjectiles(MoveInfo& move);
    // A put-away projectile of the template at the given place, or a new one; empty when none can be made.
    platform::Handle<ProjectileMoveScript> TakeProjectile(const platform::Template& made, const Vector3& position,
                                                          const Quaternion& rotation);
    platform::Handle<ProjectileMoveScript> MakeProjectile(const platform::Template& made, const Vector3& position,
                                                          const Quaternion& rotation);
    // A few put-away projectiles of each template the fighter's moves cast, made while the match is built.
    void MakeSpareProjectiles();
    void CastParticleEffects(MoveInfo& move);
    void OverrideOpponent(const OpponentOverride& control);
    void RunCameraMovements(MoveInfo& move);
    void UpdateBlockArea(MoveInfo& move);
    void UpdateCancelWindows(MoveInfo& move);
    // False when a throw connected: the rest of the step's move is skipped.
    bool TestHits(const Ref<MoveInfo>& move);
    void StrikeOpponent(MoveInfo& move, const Ref<Hit>& hit, const CollisionPoints& contacts);
    void PullSelfIn(const PullIn& pull);
    // The fighter's one pull-in record, reset to its defaults for each new pull.
    Ref<PullIn> FreshPullIn();
    Ref<PullIn> ownPullIn_;
};

}  // namespace vorn
