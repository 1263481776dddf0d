#pragma once
// The fighter: one per player, on the objects "Player1" and "Player2". It has no step of its own; the manager
// calls DoFixedUpdate once per fixed step, player 1 first.
//
// The bodies are split by concern: set-up, the step and its small services in ControlsStep.cpp; input to moves in
// ControlsInput.cpp; move execution in ControlsMove.cpp; hits in ControlsHit.cpp; stun in ControlsStun.cpp; round
// flow in ControlsRound.cpp.
#include <map>
#include <string>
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
#include "fighter/MoveSetScript.h"
#include "fighter/PhysicsScript.h"
#include "fighter/ProjectileMoveScript.h"
#include "platform/events/Delegate.h"
#include "platform/math/Color.h"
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

    // ---- Set-up, the step and its services (ControlsStep.cpp) ----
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
    std::vector<const platform::Shader*> defaultShaders;
    std::vector<platform::Color> defaultColors;
    bool parryHighlighted = false;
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

    // ---- Input to moves (ControlsInput.cpp) and move execution (ControlsMove.cpp) ----
    void ProcessInput(VornController* controller);
    void ProcessStoredMove();
    bool IsAxisRested(VornController* controller);
    void CastMove(const Ref<MoveInfo>& move, bool overrideCurrentMove = false, bool forceGrounded = false,
                  bool castWarning = false);
    void SetMove(const Ref<MoveInfo>& move);
    void KillCurrentMove();
    void ReadMove(const Ref<MoveInfo>& move);
    bool ignoreBodyColliders = false;  // an invincibility window of the current move skips the body push

    // ---- Hits (ControlsHit.cpp), stun (ControlsStun.cpp) and round flow (ControlsRound.cpp) ----
    void AddGauge(float percent);
    void RemoveGauge(float percent);
    void ApplyStun();
    void ResetDrainStatus(bool emptyGauge);
    // Round flow: the loser's EndRound reports the round's end; NewRound resets both fighters for the next one.
    virtual void EndRound();
    virtual void NewRound();

protected:
    // The fighters start before everything of the match that reads them.
    int StartRank() const override { return -100; }
    void Start() override;
    void OnDestroy() override;

private:
    bool introPlayed_ = false;
    // Set-up, the step and its services: made once, so that the step allocates nothing.
    platform::Delegate<void()> refillLifeAction_;
    platform::Delegate<void()> refillGaugeAction_;
    std::vector<Ref<InputReferences>> pressedReferences_;
    void DebugOverlay();
    void BodyPush();
    void ReturnToIdle(VornController* controller);
};

}  // namespace vorn
