// Input to moves: held buttons, the basic actions of the controller, the move buffer, casting and ending moves.
#include <array>

#include "input/VornController.h"
#include "core/Vorn.h"
#include "data/GlobalInfo.h"
#include "fighter/CameraScript.h"
#include "fighter/ControlsScript/ControlsScript.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/object/World.h"
#include "platform/render/Camera.h"
#include "platform/time/Time.h"

namespace vorn {

namespace {

// The horizontal axis as a direction relative to the fighter: toward the opponent is Forward.
ButtonPress HorizontalDirection(float axis, int mirror) {
    // With mirror 1 a positive axis points away from the opponent: axis 0.7 gives Back, while any
    // other mirror value gives Forward. An axis of exactly 0 would fall through to the negative
    // case, so the caller filters it out first.
    if (axis > 0) return mirror == 1 ? ButtonPress::Back : ButtonPress::Forward;
    return mirror == 1 ? ButtonPress::Forward : ButtonPress::Back;
}

ButtonPress Opposite(ButtonPress direction) {
    return direction == ButtonPress::Forward ? ButtonPress::Back : ButtonPress::Forward;
}

}  // namespace

// Reads the controller's inputs in list order, so that order is also their priority: the first
// entry that stores a move wins the step.
void ControlsScript::ProcessInput(VornController* controller) {
    const auto& config = Vorn::config();
    // The Read methods and their helpers dereference the move set, physics and info without checks
    // of their own, so they rely on this guard having passed.
    if (!controller || !config || !myMoveSetScript || !myPhysicsScript || !myInfo || !opControlsScript) return;
    if (!introPlayed() || !opControlsScript->introPlayed()) return;
    if (config->lockMovements) return;
    // With inputs locked, allowMovementStart still lets the reading begin. ReadInputReference then
    // turns the buttons away and keeps only the axes.
    if (config->lockInputs && !config->roundOptions->allowMovementStart) return;

    // A stored move ends the reading: the rest of the step's input is not read.
    for (const Ref<InputReferences>& r : controller->inputReferences()) {
        if (r && ReadInputReference(*controller, r)) return;
    }
}

// Returns true only when a move was stored, which makes ProcessInput stop. For an axis,
// engineRelatedButton is rewritten by ReadUp, ReadDown or ReadHorizontal, so on entry it still
// names the direction last held.
bool ControlsScript::ReadInputReference(VornController& controller, const Ref<InputReferences>& r) {
    const bool isAxis = r->inputType != InputReferenceType::Button;
    const float axis = controller.GetAxisRaw(r);
    // Taken before the direction is rewritten: once the axis is back at 0, this is the only record
    // of which direction was let go.
    const ButtonPress b = r->engineRelatedButton;

    StandOnVerticalRelease(b, axis);
    // A zero axis with held time left marks the step of the release. ReleaseDirection sets that
    // time to 0, so one release is handled once.
    if (isAxis && inputHeldDown[b] > 0 && axis == 0 && ReleaseDirection(b)) return true;
    if (isAxis && inputHeldDown[b] == 0) r->activeIcon = axis > 0 ? r->inputViewerIcon1 : r->inputViewerIcon2;
    if (!isAxis) return !Vorn::config()->lockInputs && ReadButton(controller, r);
    if (axis == 0) return false;

    bool stored;
    if (r->inputType == InputReferenceType::VerticalAxis && axis > 0) {
        stored = ReadUp(r);
    } else if (r->inputType == InputReferenceType::VerticalAxis) {
        stored = ReadDown(r);
    } else {
        stored = ReadHorizontal(r, axis);
    }
    // Reads engineRelatedButton again instead of using b, because the branches above have just set
    // it to this step's direction. The pair is tried only when the direction alone stored nothing.
    return stored || StoreDirectionWithButton(controller, r->engineRelatedButton);
}

// Back to standing when the vertical direction is let go.
void ControlsScript::StandOnVerticalRelease(ButtonPress b, float axis) {
    // An axis pushed straight from one vertical side to the other counts as a release too, not
    // only a return to 0.
    if ((b == ButtonPress::Down && axis >= 0) || (b == ButtonPress::Up && axis <= 0)) {
        // In the air, while hit or while stunned, the current state is left alone, since letting
        // go of a direction must not stand the fighter up there.
        if (myPhysicsScript->IsGrounded() && !(myHitBoxesScript && myHitBoxesScript->isHit) &&
            currentSubState != SubStates::Stunned) {
            currentState = PossibleStates::Stand;
        }
    }
}

// The release of a held direction, with its held time as charge.
bool ControlsScript::ReleaseDirection(ButtonPress b) {
    if (b == ButtonPress::Back && Vorn::config()->blockOptions->blockType == BlockType::HoldBack) potentialBlock = false;
    std::array<ButtonPress, 1> buttons{b};
    // The lookup has to come before the reset below, as it needs the full held time to find a
    // charged move. The last argument marks a release; the press lookups pass false.
    Ref<MoveInfo> move = myMoveSetScript->GetMove(buttons, inputHeldDown[b], currentMove, true);
    inputHeldDown[b] = 0;
    return StoreIfFound(move);
}

// A button held, pressed or released: blocking and parrying, plinking, and the moves of a press and a release.
bool ControlsScript::ReadButton(VornController& controller, const Ref<InputReferences>& r) {
    MoveSetScript& moveSet = *myMoveSetScript;
    const ButtonPress b = r->engineRelatedButton;
    if (controller.GetButton(r)) {
        // Runs before Plink so that the held time already includes this step: on the first step of
        // a press Plink sees one fixed step, not 0.
        HoldButton(b);
        if (Plink(controller, r)) return true;
    }
    // The single-button move is looked up only after Plink found no pair, so a two-button move
    // takes precedence over the move of either button.
    if (controller.GetButtonDown(r)) {
        std::array<ButtonPress, 1> buttons{b};
        if (StoreIfFound(moveSet.GetMove(buttons, 0, currentMove, false))) return true;
    }
    if (controller.GetButtonUp(r)) {
        std::array<ButtonPress, 1> buttons{b};
        // Passes the held time as charge, then clears it, which makes the next press count as
        // fresh in HoldButton.
        Ref<MoveInfo> move = moveSet.GetMove(buttons, inputHeldDown[b], currentMove, true);
        inputHeldDown[b] = 0;
        if (StoreIfFound(move)) return true;
        if (moveSet.CompareBlockButtons(b) && !myPhysicsScript->isTakingOff) {
            potentialBlock = false;
            CheckBlocking(false);
        }
    }
    return false;
}

// A held block button blocks, a fresh parry button opens the parry window; the button's held time grows.
void ControlsScript::HoldButton(ButtonPress b) {
    const auto& config = *Vorn::config();
    MoveSetScript& moveSet = *myMoveSetScript;
    const PhysicsScript& physics = *myPhysicsScript;
    const BasicMoves* basicMoves = moveSet.basicMoves.get();
    const bool blockEnabled = basicMoves && basicMoves->blockEnabled;
    const bool parryEnabled = basicMoves && basicMoves->parryEnabled;
    // Checked on each step of the hold, not just the first, so a button kept down through a stun
    // or a take-off starts blocking once that has ended.
    if (moveSet.CompareBlockButtons(b) && currentSubState != SubStates::Stunned && !physics.isTakingOff &&
        !blockStunned && blockEnabled) {
        potentialBlock = true;
        CheckBlocking(true);
    }
    // Zero held time identifies the first step of the press, so holding the button cannot reopen
    // the window. This is why the held time is increased only at the end of the method.
    if (moveSet.CompareParryButtons(b) && inputHeldDown[b] == 0 && potentialParry == 0 && !currentMove &&
        !isBlocking && currentSubState != SubStates::Stunned && !physics.isTakingOff && !blockStunned &&
        parryEnabled) {
        potentialParry = config.blockOptions->parryTiming;
    }
    inputHeldDown[b] += platform::Time::fixedDeltaTime();
}

// Plinking: a second button pressed while this one is fresh tries the two-button move first.
bool ControlsScript::Plink(VornController& controller, const Ref<InputReferences>& r) {
    const auto& config = *Vorn::config();
    const ButtonPress b = r->engineRelatedButton;
    // The delay is in frames and the held time in seconds. A plinkingDelay of 6 at 60 fps allows
    // 0.1 s: a button held for 0.05 s can still pair, one held for 0.2 s cannot.
    if (!(inputHeldDown[b] <= static_cast<float>(config.plinkingDelay) / static_cast<float>(config.fps))) return false;
    for (const Ref<InputReferences>& c : controller.inputReferences()) {
        if (!c || c == r || c->inputType != InputReferenceType::Button) continue;
        if (!controller.GetButtonDown(c)) continue;
        // Counts this step for the partner here, since storing the pair ends the reading and a
        // partner later in the list would not be reached.
        inputHeldDown[c->engineRelatedButton] += platform::Time::fixedDeltaTime();
        std::array<ButtonPress, 2> pair{b, c->engineRelatedButton};
        Ref<MoveInfo> move = myMoveSetScript->GetMove(pair, 0, currentMove, false, true);
        if (move) {
            // The first button may already have started its own move. It is cut only within its
            // first plinkingDelay frames; beyond them the pair is stored and waits in the buffer
            // like any other move.
            if (currentMove && currentMove->currentFrame <= config.plinkingDelay) KillCurrentMove();
            StoreMove(move);
            return true;
        }
    }
    return false;
}

// Up: a jump in the air for a fighter with more than one, the move of a fresh press, or a take-off from standing.
bool ControlsScript::ReadUp(const Ref<InputReferences>& r) {
    const auto& config = *Vorn::config();
    MoveSetScript& moveSet = *myMoveSetScript;
    PhysicsScript& physics = *myPhysicsScript;
    const PhysicsData& myPhysics = *myInfo->physics;
    const BasicMoves* basicMoves = moveSet.basicMoves.get();
    const bool jumpEnabled = basicMoves && basicMoves->jumpEnabled;
    r->engineRelatedButton = ButtonPress::Up;
    // During take-off and landing Up starts nothing; only its held time grows.
    if (!physics.isTakingOff && !physics.isLanding) {
        if (inputHeldDown[ButtonPress::Up] == 0) {
            // An air jump needs a fresh press, so holding Up after leaving the ground does not use
            // up the extra jumps.
            if (!physics.IsGrounded() && myPhysics.canJump && myPhysics.multiJumps >= 2) physics.Jump();
            if (TryStoreMove(ButtonPress::Up)) return true;
        }
        // Not tied to a fresh press: with Up still held, the fighter takes off again as soon as it
        // stands and these conditions hold. A stored or running move has precedence over the jump.
        if (!physics.freeze && !physics.IsJumping() && !storedMove && !currentMove &&
            currentState == PossibleStates::Stand && currentSubState != SubStates::Stunned && !isBlocking &&
            myPhysics.canJump && !blockStunned && jumpEnabled) {
            // Set at once although the jump itself comes later, so that walking, crouching,
            // blocking and parrying are refused during the delay.
            physics.isTakingOff = true;
            potentialBlock = false;
            potentialParry = 0;
            // A zero delay jumps in this step's pass of the delayed actions; the take-off clip's fitted speed
            // is then infinite and the clip ends at once.
            const float delay = static_cast<float>(myPhysics.jumpDelay) / static_cast<float>(config.fps);
            Vorn::DelaySynchronizedAction(Vorn::Action::Of<&PhysicsScript::Jump>(myPhysicsScript), delay);
            const Ref<BasicMoveInfo>& takeOff = basicMoves->takeOff;
            if (takeOff && moveSet.AnimationExists(takeOff->name)) {
                moveSet.PlayBasicMove(takeOff);
                if (takeOff->autoSpeed) {
                    // Fits the clip to the delay: with a jumpDelay of 6 at 60 fps the delay is 0.1
                    // s, so a clip of 0.3 s plays at speed 3 and ends as the jump begins.
                    moveSet.SetAnimationSpeed(takeOff->name, moveSet.GetAnimationLength(takeOff->name) / delay);
                }
            }
        }
    }
    // Added last so that the test for a fresh press above still finds 0 on the first step.
    inputHeldDown[ButtonPress::Up] += platform::Time::fixedDeltaTime();
    return false;
}

// Down: the move of a fresh press, or a crouch on the ground.
bool ControlsScript::ReadDown(const Ref<InputReferences>& r) {
    MoveSetScript& moveSet = *myMoveSetScript;
    PhysicsScript& physics = *myPhysicsScript;
    const BasicMoves* basicMoves = moveSet.basicMoves.get();
    const bool crouchEnabled = basicMoves && basicMoves->crouchEnabled;
    r->engineRelatedButton = ButtonPress::Down;
    // Remembered before the time is added, because afterwards a fresh press can no longer be told
    // from a held one.
    const bool firstStep = inputHeldDown[ButtonPress::Down] == 0;
    inputHeldDown[ButtonPress::Down] += platform::Time::fixedDeltaTime();
    if (firstStep && TryStoreMove(ButtonPress::Down)) return true;
    // Applied on each step while Down is held, so the crouch resumes when a move or stun ends.
    // Unlike walking, it is allowed while blocking, with the blocking pose instead.
    if (!physics.freeze && physics.IsGrounded() && !currentMove && currentSubState != SubStates::Stunned &&
        !physics.isTakingOff && !blockStunned && crouchEnabled) {
        currentState = PossibleStates::Crouch;
        moveSet.PlayBasicMove(isBlocking ? basicMoves->blockingCrouchingPose : basicMoves->crouching, false);
    }
    return false;
}

// Forward or back: the move of a fresh press, a walk, holding back to block and tapping to parry.
bool ControlsScript::ReadHorizontal(const Ref<InputReferences>& r, float axis) {
    const BlockOptions& blockOptions = *Vorn::config()->blockOptions;
    PhysicsScript& physics = *myPhysicsScript;
    const BasicMoves* basicMoves = myMoveSetScript->basicMoves.get();
    const bool moveEnabled = basicMoves && basicMoves->moveEnabled;
    const bool blockEnabled = basicMoves && basicMoves->blockEnabled;
    const bool parryEnabled = basicMoves && basicMoves->parryEnabled;
    // Worked out anew each step because mirror can change under a held stick. If the fighters swap
    // sides while the stick stays right, Forward becomes Back.
    const ButtonPress b = r->engineRelatedButton = HorizontalDirection(axis, mirror);
    // Keeping the other direction at 0 makes a switch count as a fresh press, even when the stick
    // never passed through the centre or only the sides changed.
    inputHeldDown[Opposite(b)] = 0;
    const bool firstStep = inputHeldDown[b] == 0;
    inputHeldDown[b] += platform::Time::fixedDeltaTime();
    if (firstStep && TryStoreMove(b)) return true;
    if (currentState == PossibleStates::Stand && !isBlocking && !physics.isTakingOff && !physics.isLanding &&
        currentSubState != SubStates::Stunned && !blockStunned && !currentMove && moveEnabled) {
        // Gets both the direction relative to the opponent, 1 or -1, and the raw axis with its own
        // sign and strength.
        physics.Move(b == ButtonPress::Forward ? 1 : -1, axis);
    }
    if (b == ButtonPress::Back && blockOptions.blockType == BlockType::HoldBack && !physics.isTakingOff &&
        blockEnabled) {
        potentialBlock = true;
    }
    const bool tapParry = (b == ButtonPress::Back && blockOptions.parryType == ParryType::TapBack) ||
                          (b == ButtonPress::Forward && blockOptions.parryType == ParryType::TapForward);
    // The window opens on the first step of a tap, not while the direction is held. Without
    // easyParry a tap during an open window changes nothing; with it, the tap sets the window back
    // to its full length.
    if (tapParry && (potentialParry == 0 || blockOptions.easyParry) && firstStep && !currentMove && !isBlocking &&
        !physics.isTakingOff && currentSubState != SubStates::Stunned && !blockStunned && parryEnabled) {
        potentialParry = blockOptions.parryTiming;
    }
    return false;
}

// A direction held together with a freshly pressed button.
bool ControlsScript::StoreDirectionWithButton(VornController& controller, ButtonPress direction) {
    // Tried on each step the direction is held, not only the first. If the button's entry precedes
    // the axis in the list and stores its own move, the reading ends before this pair is tried.
    for (const Ref<InputReferences>& c : controller.inputReferences()) {
        if (!c || c->inputType != InputReferenceType::Button || !controller.GetButtonDown(c)) continue;
        std::array<ButtonPress, 2> buttons{direction, c->engineRelatedButton};
        if (StoreIfFound(myMoveSetScript->GetMove(buttons, 0, currentMove, false, false))) return true;
    }
    return false;
}

bool ControlsScript::StoreIfFound(const Ref<MoveInfo>& move) {
    if (!move) return false;
    StoreMove(move);
    return true;
}

// Looks up the move of a press, with no charge, and checks the move set itself so that it does not
// depend on the guard in ProcessInput.
bool ControlsScript::TryStoreMove(std::span<ButtonPress> buttons) {
    if (!myMoveSetScript) return false;
    Ref<MoveInfo> move = myMoveSetScript->GetMove(buttons, 0, currentMove, false);
    if (!move) return false;
    StoreMove(move);
    return true;
}

bool ControlsScript::TryStoreMove(ButtonPress button) {
    std::array<ButtonPress, 1> buttons{button};
    return TryStoreMove(buttons);
}

// There is one slot: a newer move replaces the stored one and restarts its time.
void ControlsScript::StoreMove(const Ref<MoveInfo>& move) {
    storedMove = move;
    const auto& config = Vorn::config();
    // Converts frames to seconds: an executionBufferTime of 12 at 60 fps keeps the move for 0.2 s.
    // Without a config or with fps 0 the time is 0, which also avoids the division.
    storedMoveTime = config && config->fps > 0 ? static_cast<float>(config->executionBufferTime) / config->fps : 0;
}

// Ages the stored move, falls back to a follow-up of the current move, then decides by buffer type
// whether it may start. A move that may not start yet stays stored for a later step.
void ControlsScript::ProcessStoredMove() {
    const auto& config = Vorn::config();
    MoveSetScript* moveSet = myMoveSetScript.Get();
    // Returning before the countdown means a freeze also stops the buffer time, so an input made
    // just before it is not lost.
    if (!config || !moveSet || !myPhysicsScript || myPhysicsScript->freeze) return;
    const float fps = static_cast<float>(config->fps);

    if (storedMoveTime > 0) storedMoveTime -= platform::Time::fixedDeltaTime();
    if (storedMoveTime <= 0 && storedMove) {
        storedMoveTime = 0;
        if (config->executionBufferType != ExecutionBufferType::NoBuffer) storedMove = nullptr;
    }
    // A player's stored input comes first; the current move's own follow-up is fetched only when
    // the slot is empty and the opponent is alive.
    if (currentMove && !storedMove && opControlsScript && !opControlsScript->isDead) {
        storedMove = moveSet->GetNextMove(currentMove);
    }
    if ((currentMove && !currentMove->cancelable) || !storedMove) return;

    bool start = false;
    if (config->executionBufferType == ExecutionBufferType::OnlyMoveLinks && currentMove) {
        bool cancelAllowed = false;
        bool skipConditions = false;
        for (const Ref<FrameLink>& link : currentMove->frameLinks) {
            if (!link) continue;
            if (link->cancelable || link->counterCancelable) cancelAllowed = true;
            if (link->ignorePlayerConditions) skipConditions = true;
            if (!cancelAllowed) continue;
            for (const Ref<MoveInfo>& linked : link->linkableMoves) {
                if (linked && linked->name == storedMove->name) {
                    // The stored move is matched to the link by name and takes its start frame
                    // from it: a nextMoveStartupFrame of 5 gives an override of 4.
                    storedMove->overrideStartupFrame = link->nextMoveStartupFrame - 1;
                }
            }
        }
        if (!cancelAllowed) return;
        // A link with ignorePlayerConditions lets the move start without the stance check.
        start = skipConditions || moveSet->ValidateMoveStances(*storedMove->selfConditions, *this);
    } else if (config->executionBufferType == ExecutionBufferType::AnyMove) {
        start = moveSet->ValidateMoveStances(*storedMove->selfConditions, *this);
    } else {
        // NoBuffer, or no move to link from: only an input at most two frames old starts.
        start = !currentMove && storedMoveTime >= static_cast<float>(config->executionBufferTime - 2) / fps &&
                moveSet->ValidateMoveStances(*storedMove->selfConditions, *this);
    }
    if (!start) return;

    // The old move must end before the new one is set, since KillCurrentMove finishes with
    // SetMove(nullptr) and would otherwise clear the new move.
    KillCurrentMove();
    SetMove(storedMove);
    storedMove = nullptr;
    storedMoveTime = 0;
}

void ControlsScript::CastMove(const Ref<MoveInfo>& move, bool overrideCurrentMove, bool forceGrounded,
                              bool castWarning) {
    if (!move) return;
    // The warning only logs; the move is cast even if the move set does not have it.
    if (castWarning && !(myMoveSetScript && myMoveSetScript->HasMove(move->moveName))) {
        platform::Log::Error("Move '" + move->name + "' could not be found under this character's move set.");
    }
    // Works on an instance, so that resetting the frame counters below does not touch the move
    // passed in.
    Ref<MoveInfo> copy = myMoveSetScript ? myMoveSetScript->InstantiateMove(move) : InstantiateMove(move);
    if (overrideCurrentMove) {
        KillCurrentMove();
        SetMove(copy);
        copy->currentFrame = 0;
        copy->currentTick = 0;
    } else {
        storedMove = copy;
    }
    if (forceGrounded && myPhysicsScript) myPhysicsScript->ForceGrounded();
}

// Also called with null to end a move: the body parts then return to their default visibility and
// the move event fires with no move.
void ControlsScript::SetMove(const Ref<MoveInfo>& move) {
    currentMove = move;
    if (myHitBoxesScript) {
        for (const Ref<HitBox>& box : myHitBoxesScript->hitBoxes) {
            if (!box || box->bodyPart == BodyPart::none || !box->position) continue;
            bool visible = box->defaultVisibility;
            if (move) {
                for (const Ref<BodyPartVisibilityChange>& change : move->bodyPartVisibilityChanges) {
                    // Only changes due on frame 0 are applied here, and they are marked as casted.
                    // If several name the same body part, the last one in the list decides.
                    if (!change || change->castingFrame != 0 || change->bodyPart != box->bodyPart) continue;
                    visible = change->visible;
                    change->casted = true;
                }
            }
            box->position->SetActive(visible);
        }
    }
    Vorn::FireMove(currentMove, myInfo);
}

// Ends the current move and undoes what it left on both fighters and the camera. Without a current
// move it does nothing, so callers need not check first.
void ControlsScript::KillCurrentMove() {
    if (!currentMove) return;
    const Ref<MoveInfo> move = currentMove;
    const auto& config = Vorn::config();

    move->currentFrame = 0;
    move->currentTick = 0;
    if (myHitBoxesScript) {
        myHitBoxesScript->activeHurtBoxes.clear();
        myHitBoxesScript->blockableArea = nullptr;
    }
    // Under these two block types the opponent's block is a reaction to the attack, so it is
    // dropped together with the move.
    if (config && opControlsScript &&
        (config->blockOptions->blockType == BlockType::HoldBack ||
         config->blockOptions->blockType == BlockType::AutoBlock)) {
        opControlsScript->CheckBlocking(false);
    }
    if (move->disableHeadLook) ToggleHeadLook(true);

    // Each pair of flags applies to one facing only, so a turn or mirroring is reversed just for
    // the side the fighter is on now.
    if (move->invertRotationLeft && mirror == -1) InvertRotation();
    if (move->forceMirrorLeft && mirror == -1) ForceMirror(false);
    if (move->invertRotationRight && mirror == 1) InvertRotation();
    if (move->forceMirrorRight && mirror == 1) {
        ForceMirror(config && config->characterRotationOptions->autoMirror);
    }
    FaceOpponent(100, false);

    // Ending during a stun means the move was interrupted. Its stand-up option is kept for the
    // recovery, and any option but None puts the fighter in the Down state.
    if (stunTime > 0) {
        standUpOverride = move->standUpOptions;
        if (standUpOverride != StandUpOptions::None) currentState = PossibleStates::Down;
    }
    ignoreBodyColliders = false;
    SetMove(nullptr);
    ReleaseCamera();
}

void ControlsScript::ReleaseCamera() {
    // Only the fighter that owns the camera may release it; otherwise ending a move would cut off
    // the opponent's camera sequence.
    if (!cameraScript || cameraScript->GetCameraOwner() != gameObject().name) return;
    const auto& config = Vorn::config();
    if (outroPlayed && config && config->roundOptions->freezeCamAfterOutro) return;

    // Detached before cameraParent is destroyed, because destroying a parent would take a camera
    // still attached to it along.
    if (auto camera = platform::Camera::main()) camera->gameObject().transform().SetParent(nullptr, true);
    if (cameraParent) platform::World::Destroy(cameraParent);
    cameraParent = {};

    // The freeze and the speed override affect both fighters, so both are restored here, whichever
    // of them owned the camera.
    if (opControlsScript) opControlsScript->OverrideAnimationSpeed(false, 0);
    OverrideAnimationSpeed(false, 0);

    cameraScript->ReleaseCam();
    Vorn::SetFreezePhysics(false);
    if (myPhysicsScript) myPhysicsScript->freeze = false;
    if (opPhysicsScript) opPhysicsScript->freeze = false;
}

// When disabling, the speed is ignored and the move set restores its own, which is why
// ReleaseCamera can pass 0. When enabling, a negative speed such as -0.5 becomes 0, a standstill.
void ControlsScript::OverrideAnimationSpeed(bool enabled, float speed) {
    if (!myMoveSetScript) return;
    if (speed < 0) speed = 0;
    if (enabled) {
        myMoveSetScript->SetAnimationSpeed(speed);
    } else {
        myMoveSetScript->RestoreAnimationSpeed();
    }
}

}  // namespace vorn
