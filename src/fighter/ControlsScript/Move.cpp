// Move execution: one step of the current move's timeline, its sub-records, its hits and its end.
#include "core/Vorn.h"
#include "data/GlobalInfo.h"
#include "data/ScreenRecords.h"
#include "fighter/CameraScript.h"
#include "fighter/ControlsScript/ControlsScript.h"
#include "platform/animation/LegacyAnimation.h"
#include "platform/log/Log.h"
#include "platform/math/Quaternion.h"
#include "platform/object/GameObject.h"
#include "platform/object/Template.h"
#include "platform/object/World.h"
#include "platform/render/Camera.h"
#include "platform/time/Time.h"
#include "platform/types/TypeRegistry.h"

namespace vorn {

namespace {

// Advances a fighter's move by one fixed step per ReadMove call: first the clock and phase, then
// the timed records that have come due, then the invincibility, block and cancel windows, and last
// the hit test. The steps share one MoveInfo whose records carry their own progress in flags such
// as casted, cancelable, over and disabled, so the order of the calls decides what a later step
// sees. Confirm flags raised by StrikeOpponent are therefore read by UpdateCancelWindows on a
// following step. Pull-ins for either fighter go through one reusable record per fighter, handed
// over as activePullIn.
bool IsJumpState(PossibleStates state) {
    return state == PossibleStates::StraightJump || state == PossibleStates::ForwardJump ||
           state == PossibleStates::BackJump;
}

// Not yet fired and its casting frame reached.
template <class R>
bool Due(const Ref<R>& record, int frame) {
    // The test is "reached", not "equal", so a record whose frame was jumped over still fires: a
    // move that starts at frame 5 casts a record set for frame 3 on its first step. The caller
    // sets casted, otherwise the record would fire again on the next step.
    return record && !record->casted && record->castingFrame <= frame;
}

}  // namespace

// One record per fighter is created on first use and then overwritten in place. Whoever still
// holds the Ref from an earlier pull sees it reset and refilled, so a caller must fill in every
// value it needs after this call.
Ref<PullIn> ControlsScript::FreshPullIn() {
    if (!ownPullIn_) ownPullIn_ = New<PullIn>();
    *ownPullIn_ = PullIn{};
    return ownPullIn_;
}

void ControlsScript::ReadMove(const Ref<MoveInfo>& move) {
    if (!move) return;
    // The helpers below use these objects without testing them again, so this line is their
    // precondition. The opponent's objects are not covered here; they are tested nearer to their
    // use.
    if (!Vorn::config() || !myMoveSetScript || !myPhysicsScript || !myHitBoxesScript || !myInfo) return;
    potentialParry = 0;
    potentialBlock = false;

    // A zero tick marks a move that has not begun. StartMove must come before the clock advances,
    // because it sets tick and frame to the starting frame; a non-zero advance then takes the tick
    // off zero, so the start is not repeated.
    if (move->currentTick == 0) StartMove(move);
    AdvanceMoveFrame(*move);
    ApplyAnimationSpeedKeys(*move);
    CastProjectiles(*move);
    CastParticleEffects(*move);
    ApplyMoveForces(*move);
    ChangeBodyPartVisibility(*move);
    StartSlowMotions(*move);
    PlayMoveSounds(*move);
    RaiseMoveAlerts(*move);
    ApplyStanceChanges(*move);
    OverrideOpponents(*move);
    RunCameraMovements(*move);
    UpdateInvincibleBodyParts(*move);
    UpdateBlockArea(*move);
    UpdateCancelWindows(*move);
    // False means a throw has already cast another move. Going on to EndMove would call
    // KillCurrentMove on that new move, judged by the old one's frame count.
    if (!TestHits(move)) return;
    if (move->currentFrame >= move->totalFrames) EndMove(*move);
}

// The move's clock advances by one fixed step (slowed with a paused animation), its frame with it, and the frame
// tells the phase: start-up, active or recovery.
void ControlsScript::AdvanceMoveFrame(MoveInfo& move) {
    // The advance is counted in frames: with a fixed step of 1/60 s and 60 fps it is 1. With the
    // animation paused at speed 0.5 it is 0.5, and the move needs two steps for each frame.
    float advance = platform::Time::fixedDeltaTime() * static_cast<float>(Vorn::config()->fps);
    if (myMoveSetScript->animationPaused) advance *= myMoveSetScript->GetAnimationSpeed();
    move.currentTick += advance;
    // The frame rises by at most one per call, even if the tick has run further ahead, so no frame
    // number is skipped while the move plays. With an advance of 0.5 the ticks 0.5, 1.0 and 1.5
    // give frames 1, 1 and 2.
    if (move.currentTick > static_cast<float>(move.currentFrame)) move.currentFrame += 1;

    // Both limits are inclusive: with 5 start-up and 3 active frames, frames up to 5 are start-up,
    // 6 to 8 are active, and 9 onwards are recovery.
    if (move.currentFrame <= move.startUpFrames) {
        move.currentFrameData = CurrentFrameData::StartupFrames;
    } else if (move.currentFrame <= move.startUpFrames + move.activeFrames) {
        move.currentFrameData = CurrentFrameData::ActiveFrames;
    } else {
        move.currentFrameData = CurrentFrameData::RecoveryFrames;
    }
}

void ControlsScript::ApplyAnimationSpeedKeys(MoveInfo& move) {
    if (move.fixedSpeed) return;
    for (const Ref<AnimSpeedKeyFrame>& key : move.animSpeedKeyFrame) {
        // Keys have no casted flag: each one reached is applied again on every step, and the last
        // in list order wins. With keys at frame 5 (speed 0.5) and frame 10 (speed 2) listed in
        // that order, frame 12 ends at twice the move's speed. While physics is frozen nothing is
        // set, so the speed in force during the freeze is left alone.
        if (key && key->castingFrame <= move.currentFrame && !myPhysicsScript->freeze) {
            myMoveSetScript->SetAnimationSpeed(move.name, move.animationSpeed * key->speed);
        }
    }
}

void ControlsScript::ApplyMoveForces(MoveInfo& move) {
    for (const Ref<AppliedForce>& force : move.appliedForces) {
        if (!Due(force, move.currentFrame)) continue;
        // The reset has to precede AddForce, or it would wipe out the force just added.
        myPhysicsScript->ResetForces(force->resetPreviousHorizontal, force->resetPreviousVertical);
        myPhysicsScript->AddForce(force->force, -mirror);
        force->casted = true;
    }
}

// A change whose switch for the fighter's side is off stays due: it fires once the fighter changes sides.
void ControlsScript::ChangeBodyPartVisibility(MoveInfo& move) {
    for (const Ref<BodyPartVisibilityChange>& change : move.bodyPartVisibilityChanges) {
        // Due is tested once per change, outside the box loop, so all boxes of the body part are
        // switched even though the first match already sets casted. A change that matches no box
        // stays due.
        if (!Due(change, move.currentFrame)) continue;
        for (const Ref<HitBox>& box : myHitBoxesScript->hitBoxes) {
            if (!box || box->bodyPart != change->bodyPart) continue;
            bool on;
            if (mirror == 1) {
                on = change->right;
            } else if (mirror == -1) {
                on = change->left;
            } else {
                // A mirror value other than 1 or -1 selects neither side, so the change is left
                // for a later step.
                continue;
            }
            if (!on) continue;
            Vorn::FireBodyVisibilityChange(currentMove, myInfo, change, box);
            if (box->position) box->position->SetActive(change->visible);
            change->casted = true;
        }
    }
}

// Every queued restore gives back the normal game speed, even while a later slow motion still runs.
void ControlsScript::StartSlowMotions(MoveInfo& move) {
    for (const Ref<SlowMoEffect>& slowMo : move.slowMoEffects) {
        if (!Due(slowMo, move.currentFrame)) continue;
        platform::Time::SetTimeScale(Vorn::config()->gameSpeed * (slowMo->percentage / 100));
        // The restore is bound to a handle to this fighter, not to the slow-motion record, and it
        // reads the game speed when it runs.
        Vorn::DelaySynchronizedAction(Vorn::Action::Of<&ControlsScript::RestoreTimeScale>(platform::Handle(this)),
                                      slowMo->duration);
        slowMo->casted = true;
    }
}

void ControlsScript::PlayMoveSounds(MoveInfo& move) {
    for (const Ref<SoundEffect>& sound : move.soundEffects) {
        if (!Due(sound, move.currentFrame)) continue;
        Vorn::PlaySound(sound->sounds);
        sound->casted = true;
    }
}

void ControlsScript::RaiseMoveAlerts(MoveInfo& move) {
    for (const Ref<InGameAlert>& alert : move.inGameAlert) {
        if (!Due(alert, move.currentFrame)) continue;
        Vorn::FireAlert(alert->alert, myInfo);
        alert->casted = true;
    }
}

void ControlsScript::ApplyStanceChanges(MoveInfo& move) {
    for (const Ref<StanceChange>& change : move.stanceChanges) {
        if (!Due(change, move.currentFrame)) continue;
        myMoveSetScript->ChangeMoveStances(change->newStance);
        change->casted = true;
    }
}

void ControlsScript::OverrideOpponents(MoveInfo& move) {
    for (const Ref<OpponentOverride>& control : move.opponentOverride) {
        if (!Due(control, move.currentFrame)) continue;
        OverrideOpponent(*control);
        control->casted = true;
    }
}

// Inside a window the listed boxes (or all of them) are hidden; once past it they show again. A window's own
// `hitBoxes`, as a move file may list them, are not this fighter's: the boxes resolved from its body parts at the
// move's start stand in their place.
void ControlsScript::UpdateInvincibleBodyParts(MoveInfo& move) {
    for (size_t i = 0; i < move.invincibleBodyParts.size(); ++i) {
        const Ref<InvincibleBodyParts>& window = move.invincibleBodyParts[i];
        if (!window) continue;
        const int frame = move.currentFrame;
        // The end frame is exclusive: a window from 5 to 10 hides its boxes on frames 5 to 9 and
        // shows them again from frame 10.
        const bool inside = window->activeFramesBegin <= frame && frame < window->activeFramesEnds;
        // A window that has not begun must be left out altogether; otherwise it would show boxes
        // that another window is hiding at that moment.
        if (!inside && frame < window->activeFramesEnds) continue;
        if (window->completelyInvincible) {
            myHitBoxesScript->HideHitBoxes(inside);
        } else {
            // The resolved boxes are looked up by the window's place in the list, which is why the
            // loop counts by index and a null window still uses up its number.
            HitBoxesScript::HideHitBoxes(myHitBoxesScript->InvincibleBoxes(i), inside);
        }
        // Each window that has begun writes this flag, so the last such window in list order
        // decides it for the step.
        ignoreBodyColliders = inside && window->ignoreBodyColliders;
    }
}

// The last frame: an intro starts the round, a move whose armour took hits ends the combo against the fighter.
void ControlsScript::EndMove(MoveInfo& move) {
    if (move.name == "Intro") {
        SetIntroPlayed(true);
        Vorn::CastNewRound();
    }
    // A single absorbed hit is enough to reset the count; without armour options it stays as it
    // was.
    if (move.armorOptions && move.armorOptions->hitsTaken >= 1) comboHits = 0;
    KillCurrentMove();
}

void ControlsScript::StartMove(const Ref<MoveInfo>& move) {
    const auto& config = Vorn::config();
    MoveSetScript& moveSet = *myMoveSetScript;
    PhysicsScript& physics = *myPhysicsScript;
    const std::string& name = move->name;

    // A missing animation is only logged; the start carries on and the move still runs on its own
    // clock.
    if (!moveSet.AnimationExists(name)) platform::Log::Error("Animation for move '" + name + "' not found!");
    if (move->disableHeadLook) ToggleHeadLook(false);
    if (physics.IsGrounded()) {
        physics.isTakingOff = false;
        physics.isLanding = false;
    }
    if (IsJumpState(currentState)) moveSet.totalAirMoves += 1;
    // UpdateInvincibleBodyParts reads these boxes later in the same step, so they must be resolved
    // at the start.
    if (myHitBoxesScript) myHitBoxesScript->ResolveInvincibleBoxes(*move);

    // The animation is entered at the point that matches overrideStartupFrame, the same frame the
    // clock is set to below. Changing one without the other would put the picture and the timed
    // records out of step.
    const float normalizedTime = moveSet.GetAnimationNormalizedTime(move->overrideStartupFrame, move);
    moveSet.PlayAnimation(name, move->overrideBlendingIn ? move->blendingIn : myInfo->blendingTime, normalizedTime);

    if (move->invertRotationLeft && mirror == -1) InvertRotation();
    if (move->forceMirrorLeft && mirror == -1) ForceMirror(true);
    if (move->invertRotationRight && mirror == 1) InvertRotation();
    // On this side the forced mirror depends on the configuration: it is passed as true only when
    // autoMirror is off, while the other side always passes true.
    if (move->forceMirrorRight && mirror == 1) ForceMirror(!config->characterRotationOptions->autoMirror);

    move->currentTick = static_cast<float>(move->overrideStartupFrame);
    move->currentFrame = move->overrideStartupFrame;
    move->animationSpeedTemp = move->animationSpeed;
    moveSet.SetAnimationSpeed(name, move->animationSpeed);
    if (move->overrideBlendingOut) moveSet.overrideNextBlendingValue = move->blendingOut;

    // This gain is paid at the start, before any hit test, so what a hit, block or parry earns
    // later in StrikeOpponent comes on top of it.
    AddGauge(move->gaugeGainOnMiss);
    RemoveGauge(move->gaugeUsage);

    if (move->startDrainingGauge) {
        activeGaugeDPS = move->gaugeDPS;
        activeTotalDrain = move->totalDrain;
        drainCancelMove = move->DCMove;
        drainCancelStance = move->DCStance;
        inhibitGainWhileDraining = move->inhibitGainWhileDraining;
    }
    // Stopping is handled after starting, so a move with both switches set ends with a rate of
    // zero.
    if (move->stopDrainingGauge) {
        activeGaugeDPS = 0;
        inhibitGainWhileDraining = false;
    }
}

void ControlsScript::CastParticleEffects(MoveInfo& move) {
    const platform::Handle<platform::GameObject> game = Vorn::gameEngine();
    for (const Ref<MoveParticleEffect>& effect : move.particleEffects) {
        // An effect without its template stays uncast.
        if (!Due(effect, move.currentFrame) || !effect->particleEffect || !effect->particleEffect->prefab) continue;
        const ParticleInfo& particle = *effect->particleEffect;
        // The mark is set before the spawn, so an effect whose instance could not be created is
        // not tried again on the next step.
        effect->casted = true;
        Vorn::FireParticleEffects(currentMove, myInfo, effect);

        platform::Handle<platform::GameObject> spawned =
            particle.initialRotation == Vector3::zero
                ? platform::Instantiate(*particle.prefab.asset)
                : platform::Instantiate(*particle.prefab.asset, Vector3::zero, Quaternion::Euler(particle.initialRotation));
        if (!spawned) continue;
        platform::Transform& transform = spawned->transform();
        if (!particle.stick) {
            if (game) transform.SetParent(&game->transform(), true);
            transform.SetPosition(myHitBoxesScript->GetPosition(particle.bodyPart));
        } else {
            if (platform::Transform* bone = myHitBoxesScript->GetTransform(particle.bodyPart)) {
                transform.SetParent(bone, true);
            }
            transform.SetPosition(Vector3::zero);
            if (particle.followRotation) {
                // The component is found by its class name at run time; if no such class is
                // registered, the effect simply goes without it.
                if (const platform::TypeInfo* sticky = platform::TypeRegistry::SearchClass("StickyGameObject")) {
                    sticky->AddTo(*spawned);
                }
            }
        }
        // This must come before the offset is added below, or the offset would be lost.
        if (particle.lockLocalPosition) transform.localPosition = Vector3::zero;
        if (particle.mirrorOn2PSide && mirror > 0) {
            const Vector3 angles = transform.localRotation.eulerAngles();
            transform.localRotation = Quaternion::Euler(angles.x, angles.y + 180, angles.z);
        }
        // The x offset follows the fighter's side: 0.5 becomes -0.5 with mirror 1 and stays 0.5
        // with mirror -1. It is added to the local position, so it is measured along the parent's
        // axes.
        transform.localPosition = transform.localPosition + Vector3{particle.positionOffSet.x * -mirror,
                                                                    particle.positionOffSet.y,
                                                                    particle.positionOffSet.z};
        platform::World::Destroy(spawned, particle.duration);
    }
}

// The throw mechanism: the opponent is stunned, loses its move, plays the move the override names for it and is
// pulled to the given place.
void ControlsScript::OverrideOpponent(const OpponentOverride& control) {
    ControlsScript* op = opControlsScript.Get();
    const auto& config = Vorn::config();
    if (!op) return;
    if (control.stun) {
        // The override gives the stun in frames: 30 frames at 60 fps become 0.5 seconds.
        op->stunTime = control.stunTime / static_cast<float>(config->fps);
        if (control.stunTime > 0) op->currentSubState = SubStates::Stunned;
    }
    // The old move has to go before the casts, because the test for a current move further down is
    // how the general move learns whether a character-specific one took hold.
    op->KillCurrentMove();

    auto castOnOpponent = [&](const Ref<MoveInfo>& cast) {
        op->CastMove(cast, true, false, false);
        if (!op->currentMove) return;
        if (control.stun) op->currentMove->standUpOptions = control.standUpOptions;
        op->currentMove->hitAnimationOverride = control.overrideHitAnimations;
    };
    for (const Ref<CharacterSpecificMoves>& entry : control.characterSpecificMoves) {
        if (entry && opInfo && opInfo->characterName == entry->characterName) castOnOpponent(entry->move);
    }
    if (!op->currentMove && control.move) castOnOpponent(control.move);

    Ref<PullIn> pullIn = op->FreshPullIn();
    // With the fighter at x 3 and an offset of 1, the opponent is drawn to x 2 with mirror 1 and
    // to x 4 with mirror -1.
    pullIn->position = transform().position() +
                       Vector3{control.position.x * -mirror, control.position.y, control.position.z};
    pullIn->speed = control.blendSpeed;
    op->activePullIn = pullIn;

    if (control.resetAppliedForces) {
        if (opPhysicsScript) opPhysicsScript->ResetForces(true, true);
        myPhysicsScript->ResetForces(true, true);
    }
}

// Cinematics wait for their casting frame, then run for their duration, then give the camera back.
void ControlsScript::RunCameraMovements(MoveInfo& move) {
    const std::string& owner = gameObject().name;
    for (const Ref<CameraMovement>& cinematic : move.cameraMovements) {
        if (!cinematic || cinematic->over) continue;
        CameraMovement& c = *cinematic;
        // The duration is tested before this step's time is added, and a cinematic is closed only
        // when freeCamera is also true; until then it is tested again on each step.
        if (c.casted && c.time >= c.duration && Vorn::freeCamera()) {
            c.over = true;
            ReleaseCamera();
        }
        if (move.currentFrame < c.castingFrame) continue;
        c.time += platform::Time::fixedDeltaTime();
        if (c.casted) continue;

        c.casted = true;
        // The record holds speeds as percentages, so 50 is passed on as 0.5.
        OverrideAnimationSpeed(true, c.myAnimationSpeed * 0.01f);
        if (opControlsScript) opControlsScript->OverrideAnimationSpeed(true, c.opAnimationSpeed * 0.01f);
        // The freeze goes to four holders: the global state, both fighters' physics and the camera
        // script. They need to agree, so a change to one belongs in all of them.
        Vorn::SetFreezePhysics(c.freezePhysics);
        myPhysicsScript->freeze = c.freezePhysics;
        if (opPhysicsScript) opPhysicsScript->freeze = c.freezePhysics;
        if (cameraScript) cameraScript->cinematicFreeze = c.freezePhysics;

        switch (c.cinematicType) {
            case CinematicType::Prefab:
                if (cameraScript) cameraScript->SetCameraOwner(owner);
                if (c.prefab) {
                    cameraParent = platform::Instantiate(*c.prefab.asset, transform().position(), Quaternion::identity);
                }
                break;
            case CinematicType::AnimationFile: {
                cameraParent = platform::World::CreateGameObject("Camera Parent", platform::Handle(&gameObject()));
                cameraParent->transform().localPosition = c.gameObjectPosition;
                platform::Handle<platform::LegacyAnimation> player =
                    cameraParent->AddComponent<platform::LegacyAnimation>();
                float length = 0;
                if (c.animationClip) {
                    platform::AnimationState* state = player->AddClip(c.animationClip.asset, "cam");
                    state->speed = c.camAnimationSpeed;
                    player->Play("cam");
                    length = state->length();
                }
                // The clip sets the duration here in place of the record's value: a clip of 2
                // seconds played at speed 0.5 lasts 4. The speed is a divisor and must not be
                // zero.
                c.duration = length / c.camAnimationSpeed;
                if (auto camera = platform::Camera::main()) {
                    camera->gameObject().transform().SetParent(&cameraParent->transform(), true);
                }
                if (cameraScript) {
                    cameraScript->MoveCameraToLocation(c.position, c.rotation, c.fieldOfView, c.blendSpeed, owner);
                }
                break;
            }
            case CinematicType::CameraEditor: {
                c.position.x *= static_cast<float>(-mirror);
                // The x position is mirrored first, while it is still relative to the fighter, and
                // only then turned into a world position. The rotation is mirrored to match: y and
                // z change sign with the side, x does not.
                const Vector3 world = transform().TransformPoint(c.position);
                const Vector3 rotation{c.rotation.x, c.rotation.y * -mirror, c.rotation.z * -mirror};
                if (cameraScript) cameraScript->MoveCameraToLocation(world, rotation, c.fieldOfView, c.camSpeed, owner);
                break;
            }
        }
    }
}

void ControlsScript::UpdateBlockArea(MoveInfo& move) {
    const Ref<BlockArea>& area = move.blockableArea;
    if (!area || area->bodyPart == BodyPart::none) return;
    const auto& config = Vorn::config();
    const int cf = move.currentFrame;
    ControlsScript* op = opControlsScript.Get();
    // The end frame is exclusive, so a window from 3 to 6 covers frames 3, 4 and 5. The area's
    // position is refreshed on each of them before the collision test, since the body part moves
    // with the animation.
    if (area->activeFramesBegin <= cf && cf < area->activeFramesEnds) {
        myHitBoxesScript->blockableArea = area;
        area->position = myHitBoxesScript->GetPosition(area->bodyPart);
        if (op && opHitBoxesScript && !op->isBlocking && !op->blockStunned &&
            op->currentSubState != SubStates::Stunned && !opHitBoxesScript->TestCollision(*area).empty()) {
            op->CheckBlocking(true);
        }
    }
    // From the end frame on, the release is repeated on every step of the move, but only for the
    // two block types that depend on holding back or on automatic blocking.
    if (cf >= area->activeFramesEnds && op &&
        (config->blockOptions->blockType == BlockType::HoldBack ||
         config->blockOptions->blockType == BlockType::AutoBlock)) {
        op->CheckBlocking(false);
    }
}

// Inside its window a link only ever opens: a cancel flag is not reset before the window closes.
void ControlsScript::UpdateCancelWindows(MoveInfo& move) {
    const int cf = move.currentFrame;
    for (const Ref<FrameLink>& link : move.frameLinks) {
        if (!link) continue;
        // Unlike the block and invincibility windows, this one includes its end frame.
        if (cf < link->activeFramesBegins || cf > link->activeFramesEnds) {
            link->cancelable = false;
            continue;
        }
        // HitConfirm links accept strike, block or parry, each with its own switch; CounterMove
        // links accept only block and parry. The move's confirm flags do not say which hit raised
        // them, so any hit of the move can open the link.
        const bool opens =
            link->linkType == LinkType::NoConditions ||
            (link->linkType == LinkType::HitConfirm && move.hitConfirmOnStrike && link->onStrike) ||
            ((link->linkType == LinkType::HitConfirm || link->linkType == LinkType::CounterMove) &&
             ((move.hitConfirmOnBlock && link->onBlock) || (move.hitConfirmOnParry && link->onParry)));
        if (opens) {
            link->cancelable = true;
            // The move's own flag is only raised here; closing a link does not lower it.
            move.cancelable = true;
        }
    }
}

bool ControlsScript::TestHits(const Ref<MoveInfo>& move) {
    ControlsScript* op = opControlsScript.Get();
    HitBoxesScript& hitBoxes = *myHitBoxesScript;
    const int cf = move->currentFrame;
    const std::vector<Ref<HurtBox>>* lastHurtBoxes = nullptr;
    auto showHurtBoxes = [&](const std::vector<Ref<HurtBox>>* boxes) {
        if (boxes) {
            hitBoxes.activeHurtBoxes = *boxes;
        } else {
            hitBoxes.activeHurtBoxes.clear();
        }
    };

    for (const Ref<Hit>& hit : move->hits) {
        if (!hit) continue;
        if (cf < hit->activeFramesBegin || cf > hit->activeFramesEnds || hit->hurtBoxes.empty()) {
            // An inactive hit puts back the boxes of the last active hit before it, so it does not
            // clear them. With hits on frames 2 to 4 and 8 to 10, frame 3 keeps showing the first
            // hit's boxes, and frame 6 shows none.
            showHurtBoxes(lastHurtBoxes);
            continue;
        }
        lastHurtBoxes = &hit->hurtBoxes;
        if (hit->disabled || !op || !opHitBoxesScript || !op->ValidateHit(hit)) continue;

        for (const Ref<HurtBox>& box : hit->hurtBoxes) {
            if (!box) continue;
            // Position and bounds are brought up to date before the collision test, which would
            // otherwise work with where the body part was on an earlier step.
            box->position = hitBoxes.GetPosition(box->bodyPart);
            box->rendererBounds = hitBoxes.GetBounds();
        }
        const CollisionPoints contacts = opHitBoxesScript->TestCollision(hit->hurtBoxes, hit->hitConfirmType);
        if (contacts.empty()) {
            showHurtBoxes(&hit->hurtBoxes);
            continue;
        }

        if (hit->hitConfirmType == HitConfirmType::Throw) {
            // Two techable throws meeting: both fighters break.
            if (hit->techable && op->currentMove && op->currentMove->HasThrowHit(true)) {
                // The opponent's tech move is fetched before either cast, while its current move
                // is still the throw that was tested.
                const Ref<MoveInfo> opTech = op->currentMove->GetTechMove();
                CastMove(hit->techMove, true, false, false);
                op->CastMove(opTech, true, false, false);
            } else {
                CastMove(hit->throwMove, true, false, false);
            }
            return false;
        }

        StrikeOpponent(*move, hit, contacts);
        showHurtBoxes(&hit->hurtBoxes);
    }
    return true;
}

void ControlsScript::StrikeOpponent(MoveInfo& move, const Ref<Hit>& hit, const CollisionPoints& contacts) {
    ControlsScript& op = *opControlsScript;
    const auto& config = Vorn::config();
    PhysicsScript& physics = *myPhysicsScript;
    // The reaction methods get the frames the attacker still has to play: a move of 30 frames that
    // connects on frame 12 passes 18.
    const int remaining = move.totalFrames - move.currentFrame;
    const bool opFree = op.currentSubState != SubStates::Stunned && !op.currentMove;

    // The order sets the priority: block first, then parry, then a full hit. A block needs an
    // opponent that is neither stunned nor in a move; a parry only rules out a current move, and
    // it does not look at unblockable.
    if (opFree && op.isBlocking && op.TestBlockStances(hit->hitType) && !hit->unblockable) {
        op.GetHitBlocking(hit, remaining, contacts);
        AddGauge(move.gaugeGainOnBlock);
        op.AddGauge(move.opGaugeGainOnBlock);
        move.hitConfirmOnBlock = true;
    } else if (op.potentialParry > 0 && !op.currentMove && op.TestParryStances(hit->hitType)) {
        op.GetHitParry(hit, remaining, contacts);
        op.AddGauge(move.opGaugeGainOnParry);
        move.hitConfirmOnParry = true;
    } else {
        op.GetHit(hit, remaining, contacts);
        AddGauge(move.gaugeGainOnHit);
        op.AddGauge(move.opGaugeGainOnHit);
        // The record is dereferenced without a test, so a hit that lands must have one; a body
        // part of none in it means no pull.
        PullSelfIn(*hit->pullSelfIn);
        move.hitConfirmOnStrike = true;
    }

    physics.ResetForces(hit->resetPreviousHorizontal, hit->resetPreviousVertical);
    physics.AddForce(hit->appliedForce, -mirror);

    const Ref<StageOptions>& stage = config->selectedStage;
    const float opX = op.transform().position().x;
    // The corner reaches 2 units in from each boundary: with the right one at 15, an opponent at x
    // 13 or beyond counts as cornered.
    if (stage && (opX >= stage->rightBoundary - 2 || opX <= stage->leftBoundary + 2) && physics.IsGrounded() &&
        !config->comboOptions->neverCornerPush && hit->cornerPush) {
        physics.ResetForces(hit->resetPreviousHorizontalPush, false);
        const float friction = opInfo ? opInfo->physics->friction : 0;
        const float airTime = opPhysicsScript ? opPhysicsScript->airTime : 0;
        // The direction is the reverse of the applied force above, so the attacker is moved back
        // instead of the cornered opponent. The opponent's air time adds to the push: a push of 5
        // with 0.5 air time and friction 10 gives 10.
        physics.AddForce(Vector2{hit->pushForce.x + airTime * friction, 0}, mirror);
    }

    // The freeze flag is read after the reaction methods have run, so it reflects any freeze they
    // have set. Speed and time are taken from the same source, either the hit's own effects or the
    // defaults for its strength.
    if (opPhysicsScript && opPhysicsScript->freeze) {
        const bool own = hit->overrideHitEffects && hit->hitEffects;
        const float speed = own ? hit->hitEffects->animationSpeed : GetHitAnimationSpeed(hit->hitStrength);
        const float time = own ? hit->hitEffects->freezingTime : GetHitFreezingTime(hit->hitStrength);
        StartHitPause(speed * 0.01f);
        Vorn::DelaySynchronizedAction(Vorn::Action::Of<&ControlsScript::EndHitPause>(platform::Handle(this)), time);
    }

    // TestHits skips a disabled hit, so an ordinary hit connects once, while a continuous one may
    // connect again on each step of its window.
    if (!hit->continuousHit) hit->disabled = true;
}

void ControlsScript::PullSelfIn(const PullIn& pull) {
    if (pull.enemyBodyPart == BodyPart::none || pull.characterBodyPart == BodyPart::none || !opHitBoxesScript) return;
    const Vector3 enemy = opHitBoxesScript->GetPosition(pull.enemyBodyPart);
    // A zero vector is taken as "no position". Leaving before FreshPullIn keeps a pull already
    // under way untouched.
    if (enemy == Vector3::zero) return;
    Ref<PullIn> pullIn = FreshPullIn();
    // The fighter moves by the gap between the two body parts, so that its own part ends up on the
    // enemy's: standing at x 0 with its part at 0.5 and the enemy's at 2, it is drawn to x 1.5.
    Vector3 position = transform().position() + (enemy - myHitBoxesScript->GetPosition(pull.characterBodyPart));
    position.z = 0;
    pullIn->speed = pull.speed;
    pullIn->forceStand = pull.forceStand;
    if (pullIn->forceStand) {
        position.y = 0;
        myPhysicsScript->ForceGrounded();
    }
    pullIn->position = position;
    activePullIn = pullIn;
}

void ControlsScript::RestoreTimeScale() {
    // This runs later as a delayed action, outside the checks in ReadMove, so it tests the
    // configuration itself.
    if (const auto& config = Vorn::config()) platform::Time::SetTimeScale(config->gameSpeed);
}

}  // namespace vorn
