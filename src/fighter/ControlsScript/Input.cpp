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
    if (axis > 0) return mirror == 1 ? ButtonPress::Back : ButtonPress::Forward;
    return mirror == 1 ? ButtonPress::Forward : ButtonPress::Back;
}

ButtonPress Opposite(ButtonPress direction) {
    return direction == ButtonPress::Forward ? ButtonPress::Back : ButtonPress::Forward;
}

}  // namespace

void ControlsScript::ProcessInput(VornController* controller) {
    const auto& config = Vorn::config();
    MoveSetScript* moveSet = myMoveSetScript.Get();
    PhysicsScript* physics = myPhysicsScript.Get();
    if (!controller || !config || !moveSet || !physics || !myInfo || !opControlsScript) return;
    if (!introPlayed() || !opControlsScript->introPlayed()) return;
    if (config->lockMovements) return;
    if (config->lockInputs && !config->roundOptions->allowMovementStart) return;

    const BlockOptions& blockOptions = *config->blockOptions;
    const PhysicsData& myPhysics = *myInfo->physics;
    const BasicMoves* basicMoves = moveSet->basicMoves.get();
    const bool moveEnabled = basicMoves && basicMoves->moveEnabled;
    const bool jumpEnabled = basicMoves && basicMoves->jumpEnabled;
    const bool crouchEnabled = basicMoves && basicMoves->crouchEnabled;
    const bool blockEnabled = basicMoves && basicMoves->blockEnabled;
    const bool parryEnabled = basicMoves && basicMoves->parryEnabled;
    const float step = platform::Time::fixedDeltaTime();
    const float fps = static_cast<float>(config->fps);
    const std::vector<Ref<InputReferences>>& references = controller->inputReferences();

    auto tryStore = [&](const Ref<MoveInfo>& move) {
        if (!move) return false;
        StoreMove(move);
        return true;
    };

    for (const Ref<InputReferences>& r : references) {
        if (!r) continue;
        const bool isAxis = r->inputType != InputReferenceType::Button;
        const float axis = controller->GetAxisRaw(r);
        ButtonPress b = r->engineRelatedButton;

        // Back to standing when the vertical direction is let go.
        if ((b == ButtonPress::Down && axis >= 0) || (b == ButtonPress::Up && axis <= 0)) {
            if (physics->IsGrounded() && !(myHitBoxesScript && myHitBoxesScript->isHit) &&
                currentSubState != SubStates::Stunned) {
                currentState = PossibleStates::Stand;
            }
        }

        // The release of a held direction, with its held time as charge.
        if (isAxis && inputHeldDown[b] > 0 && axis == 0) {
            if (b == ButtonPress::Back && blockOptions.blockType == BlockType::HoldBack) potentialBlock = false;
            std::array<ButtonPress, 1> buttons{b};
            Ref<MoveInfo> move = moveSet->GetMove(buttons, inputHeldDown[b], currentMove, true);
            inputHeldDown[b] = 0;
            if (tryStore(move)) return;
        }

        if (isAxis && inputHeldDown[b] == 0) r->activeIcon = axis > 0 ? r->inputViewerIcon1 : r->inputViewerIcon2;

        if (!isAxis) {
            if (config->lockInputs) continue;
            if (controller->GetButton(r)) {
                if (moveSet->CompareBlockButtons(b) && currentSubState != SubStates::Stunned &&
                    !physics->isTakingOff && !blockStunned && blockEnabled) {
                    potentialBlock = true;
                    CheckBlocking(true);
                }
                if (moveSet->CompareParryButtons(b) && inputHeldDown[b] == 0 && potentialParry == 0 && !currentMove &&
                    !isBlocking && currentSubState != SubStates::Stunned && !physics->isTakingOff && !blockStunned &&
                    parryEnabled) {
                    potentialParry = blockOptions.parryTiming;
                }
                inputHeldDown[b] += step;

                // Plinking: a second button pressed while this one is fresh tries the two-button move first.
                if (inputHeldDown[b] <= static_cast<float>(config->plinkingDelay) / fps) {
                    for (const Ref<InputReferences>& c : references) {
                        if (!c || c == r || c->inputType != InputReferenceType::Button) continue;
                        if (!controller->GetButtonDown(c)) continue;
                        inputHeldDown[c->engineRelatedButton] += step;
                        std::array<ButtonPress, 2> pair{b, c->engineRelatedButton};
                        Ref<MoveInfo> move = moveSet->GetMove(pair, 0, currentMove, false, true);
                        if (move) {
                            if (currentMove && currentMove->currentFrame <= config->plinkingDelay) KillCurrentMove();
                            StoreMove(move);
                            return;
                        }
                    }
                }
            }
            if (controller->GetButtonDown(r)) {
                std::array<ButtonPress, 1> buttons{b};
                if (tryStore(moveSet->GetMove(buttons, 0, currentMove, false))) return;
            }
            if (controller->GetButtonUp(r)) {
                std::array<ButtonPress, 1> buttons{b};
                Ref<MoveInfo> move = moveSet->GetMove(buttons, inputHeldDown[b], currentMove, true);
                inputHeldDown[b] = 0;
                if (tryStore(move)) return;
                if (moveSet->CompareBlockButtons(b) && !physics->isTakingOff) {
                    potentialBlock = false;
                    CheckBlocking(false);
                }
            }
            continue;
        }

        if (axis == 0) continue;

        if (r->inputType == InputReferenceType::VerticalAxis && axis > 0) {
            r->engineRelatedButton = b = ButtonPress::Up;
            if (!physics->isTakingOff && !physics->isLanding) {
                if (inputHeldDown[ButtonPress::Up] == 0) {
                    if (!physics->IsGrounded() && myPhysics.canJump && myPhysics.multiJumps >= 2) physics->Jump();
                    if (TryStoreMove(ButtonPress::Up)) return;
                }
                if (!physics->freeze && !physics->IsJumping() && !storedMove && !currentMove &&
                    currentState == PossibleStates::Stand && currentSubState != SubStates::Stunned && !isBlocking &&
                    myPhysics.canJump && !blockStunned && jumpEnabled) {
                    physics->isTakingOff = true;
                    potentialBlock = false;
                    potentialParry = 0;
                    // A zero delay jumps in this step's pass of the delayed actions; the take-off clip's fitted speed
                    // is then infinite and the clip ends at once.
                    const float delay = static_cast<float>(myPhysics.jumpDelay) / fps;
                    Vorn::DelaySynchronizedAction(Vorn::Action::Of<&PhysicsScript::Jump>(myPhysicsScript), delay);
                    const Ref<BasicMoveInfo>& takeOff = basicMoves->takeOff;
                    if (takeOff && moveSet->AnimationExists(takeOff->name)) {
                        moveSet->PlayBasicMove(takeOff);
                        if (takeOff->autoSpeed) {
                            moveSet->SetAnimationSpeed(takeOff->name, moveSet->GetAnimationLength(takeOff->name) / delay);
                        }
                    }
                }
            }
            inputHeldDown[ButtonPress::Up] += step;
        } else if (r->inputType == InputReferenceType::VerticalAxis) {
            r->engineRelatedButton = b = ButtonPress::Down;
            const bool firstStep = inputHeldDown[ButtonPress::Down] == 0;
            inputHeldDown[ButtonPress::Down] += step;
            if (firstStep && TryStoreMove(ButtonPress::Down)) return;
            if (!physics->freeze && physics->IsGrounded() && !currentMove && currentSubState != SubStates::Stunned &&
                !physics->isTakingOff && !blockStunned && crouchEnabled) {
                currentState = PossibleStates::Crouch;
                moveSet->PlayBasicMove(isBlocking ? basicMoves->blockingCrouchingPose : basicMoves->crouching, false);
            }
        } else {
            r->engineRelatedButton = b = HorizontalDirection(axis, mirror);
            inputHeldDown[Opposite(b)] = 0;
            const bool firstStep = inputHeldDown[b] == 0;
            inputHeldDown[b] += step;
            if (firstStep && TryStoreMove(b)) return;
            if (currentState == PossibleStates::Stand && !isBlocking && !physics->isTakingOff && !physics->isLanding &&
                currentSubState != SubStates::Stunned && !blockStunned && !currentMove && moveEnabled) {
                physics->Move(b == ButtonPress::Forward ? 1 : -1, axis);
            }
            if (b == ButtonPress::Back && blockOptions.blockType == BlockType::HoldBack && !physics->isTakingOff &&
                blockEnabled) {
                potentialBlock = true;
            }
            const bool tapParry = (b == ButtonPress::Back && blockOptions.parryType == ParryType::TapBack) ||
                                  (b == ButtonPress::Forward && blockOptions.parryType == ParryType::TapForward);
            if (tapParry && (potentialParry == 0 || blockOptions.easyParry) && firstStep && !currentMove &&
                !isBlocking && !physics->isTakingOff && currentSubState != SubStates::Stunned && !blockStunned &&
                parryEnabled) {
                potentialParry = blockOptions.parryTiming;
            }
        }

        // A direction held together with a freshly pressed button.
        for (const Ref<InputReferences>& c : references) {
            if (!c || c->inputType != InputReferenceType::Button || !controller->GetButtonDown(c)) continue;
            std::array<ButtonPress, 2> buttons{b, c->engineRelatedButton};
            if (tryStore(moveSet->GetMove(buttons, 0, currentMove, false, false))) return;
        }
    }
}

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

void ControlsScript::StoreMove(const Ref<MoveInfo>& move) {
    storedMove = move;
    const auto& config = Vorn::config();
    storedMoveTime = config && config->fps > 0 ? static_cast<float>(config->executionBufferTime) / config->fps : 0;
}

void ControlsScript::ProcessStoredMove() {
    const auto& config = Vorn::config();
    MoveSetScript* moveSet = myMoveSetScript.Get();
    if (!config || !moveSet || !myPhysicsScript || myPhysicsScript->freeze) return;
    const float fps = static_cast<float>(config->fps);

    if (storedMoveTime > 0) storedMoveTime -= platform::Time::fixedDeltaTime();
    if (storedMoveTime <= 0 && storedMove) {
        storedMoveTime = 0;
        if (config->executionBufferType != ExecutionBufferType::NoBuffer) storedMove = nullptr;
    }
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
                    storedMove->overrideStartupFrame = link->nextMoveStartupFrame - 1;
                }
            }
        }
        if (!cancelAllowed) return;
        start = skipConditions || moveSet->ValidateMoveStances(*storedMove->selfConditions, *this);
    } else if (config->executionBufferType == ExecutionBufferType::AnyMove) {
        start = moveSet->ValidateMoveStances(*storedMove->selfConditions, *this);
    } else {
        // NoBuffer, or no move to link from: only an input at most two frames old starts.
        start = !currentMove && storedMoveTime >= static_cast<float>(config->executionBufferTime - 2) / fps &&
                moveSet->ValidateMoveStances(*storedMove->selfConditions, *this);
    }
    if (!start) return;

    KillCurrentMove();
    SetMove(storedMove);
    storedMove = nullptr;
    storedMoveTime = 0;
}

void ControlsScript::CastMove(const Ref<MoveInfo>& move, bool overrideCurrentMove, bool forceGrounded,
                              bool castWarning) {
    if (!move) return;
    if (castWarning && !(myMoveSetScript && myMoveSetScript->HasMove(move->moveName))) {
        platform::Log::Error("Move '" + move->name + "' could not be found under this character's move set.");
    }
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

void ControlsScript::SetMove(const Ref<MoveInfo>& move) {
    currentMove = move;
    if (myHitBoxesScript) {
        for (const Ref<HitBox>& box : myHitBoxesScript->hitBoxes) {
            if (!box || box->bodyPart == BodyPart::none || !box->position) continue;
            bool visible = box->defaultVisibility;
            if (move) {
                for (const Ref<BodyPartVisibilityChange>& change : move->bodyPartVisibilityChanges) {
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
    if (config && opControlsScript &&
        (config->blockOptions->blockType == BlockType::HoldBack ||
         config->blockOptions->blockType == BlockType::AutoBlock)) {
        opControlsScript->CheckBlocking(false);
    }
    if (move->disableHeadLook) ToggleHeadLook(true);

    if (move->invertRotationLeft && mirror == -1) InvertRotation();
    if (move->forceMirrorLeft && mirror == -1) ForceMirror(false);
    if (move->invertRotationRight && mirror == 1) InvertRotation();
    if (move->forceMirrorRight && mirror == 1) {
        ForceMirror(config && config->characterRotationOptions->autoMirror);
    }
    FaceOpponent(100, false);

    if (stunTime > 0) {
        standUpOverride = move->standUpOptions;
        if (standUpOverride != StandUpOptions::None) currentState = PossibleStates::Down;
    }
    ignoreBodyColliders = false;
    SetMove(nullptr);
    ReleaseCamera();
}

void ControlsScript::ReleaseCamera() {
    if (!cameraScript || cameraScript->GetCameraOwner() != gameObject().name) return;
    const auto& config = Vorn::config();
    if (outroPlayed && config && config->roundOptions->freezeCamAfterOutro) return;

    if (auto camera = platform::Camera::main()) camera->gameObject().transform().SetParent(nullptr, true);
    if (cameraParent) platform::World::Destroy(cameraParent);
    cameraParent = {};

    if (opControlsScript) opControlsScript->OverrideAnimationSpeed(false, 0);
    OverrideAnimationSpeed(false, 0);

    cameraScript->ReleaseCam();
    Vorn::SetFreezePhysics(false);
    if (myPhysicsScript) myPhysicsScript->freeze = false;
    if (opPhysicsScript) opPhysicsScript->freeze = false;
}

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
