// Set-up, the fighter step and the step's small services.
#include <algorithm>
#include <sstream>

#include "input/VornController.h"
#include "core/Vorn.h"
#include "data/GlobalInfo.h"
#include "data/ScreenRecords.h"
#include "fighter/CameraScript.h"
#include "fighter/ControlsScript/ControlsScript.h"
#include "fighter/HeadLookScript.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/object/Template.h"
#include "platform/object/World.h"
#include "platform/random/Random.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/time/Time.h"
#include "platform/ui/TextLabel.h"

namespace vorn {

using platform::Log;
using platform::Mathf;
using platform::Time;

namespace {

// Read-only here, unlike the accessor in the round flow; Start goes through Vorn::config() for the
// one lock it writes.
const GlobalInfo& Config() { return *Vorn::config(); }

// NameOf indexes these tables by enumerator value, so their order must follow the enums; a new
// enumerator needs its name at the same place.
constexpr std::string_view kStateNames[] = {"Stand", "Crouch", "StraightJump", "ForwardJump", "BackJump", "Down"};
constexpr std::string_view kSubStateNames[] = {"Resting", "MovingForward", "MovingBack", "Blocking", "Stunned"};

template <size_t N, class E>
std::string_view NameOf(const std::string_view (&names)[N], E value) {
    const auto i = static_cast<size_t>(value);
    // A value past the table gives "?" instead of reading outside it: for the sub states 3 gives
    // "Blocking" and 5 gives "?".
    return i < N ? names[i] : std::string_view("?");
}

// The overlay's text form of a value: numbers as the shortest usual decimal, booleans as "True" / "False".
template <class T>
std::string Text(const T& value) {
    // Booleans are caught first because a stream would print them as 1 and 0.
    if constexpr (std::is_same_v<T, bool>) {
        return value ? "True" : "False";
    } else if constexpr (std::is_same_v<T, Vector3>) {
        return "(" + Text(value.x) + ", " + Text(value.y) + ", " + Text(value.z) + ")";
    } else {
        // A default stream keeps six significant digits, so a sixtieth of a second reads
        // 0.0166667.
        std::ostringstream out;
        out << value;
        return out.str();
    }
}

// Names of idle's variations 2 to 5, made once.
const std::string& IdleVariation(int n) {
    static const std::string names[] = {"idle_2", "idle_3", "idle_4", "idle_5"};
    // The clamp keeps the index within the four names: 2 gives the first, 5 the last, and a 6
    // would give the last too.
    return names[Mathf::Clamp(n, 2, 5) - 2];
}

void MoveX(platform::Transform& t, float dx) { t.localPosition.x += dx; }

}  // namespace

// Room for any clip name a reaction gives, so that taking one in the fight allocates nothing.
ControlsScript::ControlsScript() { currentHitAnimation.reserve(64); }

// Sets up one fighter in an order the later steps rely on: side and opponent, then points, then
// the pools, then the model and its components. An early return leaves myMoveSetScript unset, and
// DoFixedUpdate takes that as the sign to do nothing.
void ControlsScript::Start() {
    // Gives each button value from 0 to Start an entry at zero hold time.
    for (int b = 0; b <= static_cast<int>(ButtonPress::Start); ++b) inputHeldDown[static_cast<ButtonPress>(b)] = 0;
    const auto& config = Config();
    const auto& rounds = *config.roundOptions;
    const auto& training = *config.trainingModeOptions;
    // The object's name decides the side; any name other than Player1 is set up as the second
    // player.
    const bool first = gameObject().name == "Player1";
    transform().localPosition = {first ? rounds.p1XPosition : rounds.p2XPosition, 0.009f, 0};
    // Just the opponent's object is looked up here. Its components wait for FindOpponentParts,
    // since the opponent's own Start may still be to come.
    opponent = platform::World::Find(first ? "Player2" : "Player1");
    if (!myInfo) {
        Log::Error(first ? "Player 1 character not found! Make sure you have set the characters correctly in the "
                           "Global Editor"
                         : "Player 2 character not found! Make sure you have set the characters correctly in the "
                           "Global Editor");
        return;
    }
    opInfo = first ? config.player2Character : config.player1Character;
    debugger = first ? Vorn::debugger1() : Vorn::debugger2();
    // The sign follows FaceOpponent: -1 while the opponent stands at the greater x, 1 while it
    // stands at the smaller.
    mirror = first ? -1 : 1;
    playerNum = first ? 1 : 2;
    debugInfo = *(first ? config.debugOptions->p1DebugInfo : config.debugOptions->p2DebugInfo);
    if (Vorn::gameMode() == GameMode::TrainingRoom) {
        // Both starting values are percentages: 800 life points at 25 give 200. Outside the
        // training room the gauge is left as it is here.
        myInfo->currentLifePoints =
            static_cast<float>(myInfo->lifePoints) * (first ? training.p1StartingLife : training.p2StartingLife) / 100;
        myInfo->currentGaugePoints = static_cast<float>(myInfo->maxGaugePoints) *
                                     (first ? training.p1StartingGauge : training.p2StartingGauge) / 100;
    } else {
        myInfo->currentLifePoints = static_cast<float>(myInfo->lifePoints);
    }

    // Without a model there is nothing to fight with: the set-up stops here and the fighter's steps do nothing.
    if (!myInfo->characterPrefab) {
        Log::Error("Character prefab for " + gameObject().name +
                   " not found. Make sure you have selected a prefab character in the Character Editor");
        return;
    }
    // The cast copies of every move this fighter can play, as many as it can hold at once, made while the match
    // is built.
    const float fps = static_cast<float>(config.fps);
    for (const auto& set : myInfo->moves) {
        if (!set) continue;
        for (const auto& move : set->attackMoves)
            if (move) CastPool::Warm(move, CastPool::CopiesHeld(*move, fps));
        CastPool::Warm(set->cinematicOutro, 2);
    }
    MakeSpareProjectiles();
    // RaiseButtonEvents clears and refills this list on each step. Clearing a vector keeps its
    // capacity, so the room reserved here serves the whole match.
    pressedReferences_.reserve(config.player1_Inputs.size() + config.player2_Inputs.size());
    // Room for either icon a direction shows in the input history, so that the first press of each copies into it.
    for (const auto* inputs : {&config.player1_Inputs, &config.player2_Inputs})
        for (const auto& r : *inputs)
            if (r)
                r->activeIcon.path.reserve(
                    std::max(r->inputViewerIcon1.path.size(), r->inputViewerIcon2.path.size()));
    // The two refill actions are made once and kept, because RefillForTraining looks them up in
    // the queue to see whether one is already waiting.
    refillLifeAction_ = Vorn::Action::Of<&ControlsScript::RefillLife>(platform::Handle(this));
    refillGaugeAction_ = Vorn::Action::Of<&ControlsScript::RefillGauge>(platform::Handle(this));

    character = platform::Instantiate(*myInfo->characterPrefab.asset, platform::Handle(&gameObject()));
    // Physics sits on the fighter's own object, while the hit boxes and the move set belong to the
    // model. Physics and hit boxes are fetched before the move set is added, as its creation
    // already plays a move through this fighter.
    myPhysicsScript = gameObject().GetComponent<PhysicsScript>();
    myHitBoxesScript = character->GetComponent<HitBoxesScript>();
    if (myHitBoxesScript) {
        myHitBoxesScript->controlsScript = platform::Handle(this);
        // Room for the most hurt boxes any hit shows, so that showing them in the fight allocates nothing.
        std::size_t most = 0;
        for (const auto& set : myInfo->moves) {
            if (!set) continue;
            for (const auto& move : set->attackMoves) {
                if (!move) continue;
                for (const auto& hit : move->hits)
                    if (hit) most = std::max(most, hit->hurtBoxes.size());
            }
        }
        myHitBoxesScript->activeHurtBoxes.reserve(most);
    }
    if (auto* parent = transform().parent()) cameraScript = parent->gameObject().GetComponent<CameraScript>();
    // The move set's creation switches to the first stance, which plays idle through this fighter.
    myMoveSetScript = character->AddComponent<MoveSetScript>();
    // The model's own yaw becomes the heading that InvertRotation flips: a model that starts at 90
    // turns between 90 and -90.
    targetYRotation = character->transform().localRotation.eulerAngles().y;

    const auto& headLook = *myInfo->headLook;
    if (headLook.enabled && myHitBoxesScript) {
        headLookScript = character->AddComponent<HeadLookScript>();
        headLookScript->segments = headLook.segments;
        headLookScript->nonAffectedJoints = headLook.nonAffectedJoints;
        headLookScript->effect = headLook.effect;
        headLookScript->overrideAnimation = !headLook.overrideAnimation;
        for (const auto& segment : headLookScript->segments) {
            if (!segment) continue;
            // Each segment spans one joint, from the body part's parent to the body part. If the
            // body part has no transform, both ends stay null.
            segment->lastTransform = myHitBoxesScript->GetTransform(segment->bodyPart);
            segment->firstTransform = segment->lastTransform ? segment->lastTransform->parent() : nullptr;
        }
        for (const auto& joint : headLookScript->nonAffectedJoints)
            if (joint) joint->joint = myHitBoxesScript->GetTransform(joint->bodyPart);
    }

    // Both fighters write the same value, so the order of their starts does not matter for it.
    Vorn::config()->lockMovements = !rounds.allowMovementStart;
    // Player 2 starts last: the match has begun once both fighters are set up.
    if (playerNum == 2) Vorn::FireGameBegins();
}

void ControlsScript::OnDestroy() {
    // The match is over: the pool lets go of its copies (those still held elsewhere live on with their holders).
    if (playerNum == 1) CastPool::Clear();
}

// One fixed step of the fighter. Guards and look-ups come first, then input and facing, then
// placement and pushing, and last the move, the stun and the forces. Several of the calls depend
// on this order, for instance the shake on the model's reset in ApplyRootMotion and the overlay on
// being cleared before the inputs are added.
void ControlsScript::DoFixedUpdate() {
    const auto p1 = Vorn::GetPlayer1Controller();
    const auto p2 = Vorn::GetPlayer2Controller();
    // Until both controllers are ready and the opponent exists, the whole step is skipped, so
    // neither fighter gets ahead of the other through input.
    if (!p1 || !p2 || !p1->isReady() || !p2->isReady() || !opponent) return;
    if (!myMoveSetScript || !myPhysicsScript) return;  // the set-up did not complete
    const auto& config = Config();
    const float dt = Time::fixedDeltaTime();

    // Retried on each step until all three parts are known, as the opponent may be set up later
    // than this fighter.
    if (!opControlsScript || !opPhysicsScript || !opHitBoxesScript) FindOpponentParts();
    // Refilled before the overlay is written, so the overlay shows the points after an immediate
    // refill.
    if (Vorn::gameMode() == GameMode::TrainingRoom) RefillForTraining();
    if (debugger && config.debugOptions->debugMode) DebugOverlay();

    ProcessStoredMove();
    const auto controller = Vorn::GetController(playerNum);
    ProcessInput(controller.Get());
    UpdateFacing();
    if (activeGaugeDPS > 0) DrainGauge();
    RaiseButtonEvents(controller.Get());
    ApplyRootMotion();
    ReturnToIdle(controller.Get());
    PlayIdleVariations(dt);
    // A share of the largest camera distance: 3 of 12 gives 0.25, and 15 is held at 1.
    normalizedDistance = Mathf::Clamp01(Vector3::Distance(opponent->transform().position(), transform().position()) /
                                        config.cameraOptions->maxDistance);
    BodyPush();
    Shake(dt);
    CountDownParryWindow(dt);
    if (headLookScript && opHitBoxesScript) headLookScript->target = opHitBoxesScript->GetPosition(myInfo->headLook->target);

    if (currentMove) ReadMove(currentMove);
    // Not guarded by stunTime > 0: a stun that came out at 0 or below must still end.
    if ((currentSubState == SubStates::Stunned || blockStunned) && !myPhysicsScript->freeze && !isDead) ApplyStun();
    myPhysicsScript->ApplyForces(currentMove);
    StartIntroOrRound();
}

// The first steps' set-up: whenever one of the opponent's parts is still unknown.
void ControlsScript::FindOpponentParts() {
    opControlsScript = opponent->GetComponent<ControlsScript>();
    opPhysicsScript = opponent->GetComponent<PhysicsScript>();
    opHitBoxesScript = opponent->GetComponentInChildren<HitBoxesScript>();
    const auto renderers = character->GetComponentsInChildren<platform::Renderer>();
    // The costume index is checked at both ends; one outside the list leaves the model's colors
    // alone.
    if (myInfo->isAlt && myInfo->selectedCostume >= 0 &&
        static_cast<size_t>(myInfo->selectedCostume) < myInfo->alternativeCostumes.size()) {
        const auto& costume = myInfo->alternativeCostumes[static_cast<size_t>(myInfo->selectedCostume)];
        if (costume && costume->enableColorMask)
            for (const auto& r : renderers) r->material.color = costume->colorMask;
    }
    // Recorded after the costume's color mask is applied, so the default colors include it. The
    // shader and color lists run parallel to defaultRenderers by index; they are cleared first
    // because this method can run more than once.
    defaultRenderers = renderers;
    defaultShaders.clear();
    defaultColors.clear();
    for (const auto& r : renderers) {
        defaultShaders.push_back(r->material.shader);
        defaultColors.push_back(r->material.color);
    }
    // The instant turn makes player 2 take its side even though mirror already has the matching
    // value from Start. A speed of 100 completes the turn in this one call for any step of 0.01
    // seconds or longer.
    if (playerNum == 2) FaceOpponent(100, true);
}

// The training room's life and gauge bars: refilled after a while, or kept full.
void ControlsScript::RefillForTraining() {
    const auto& training = *Config().trainingModeOptions;
    const auto lifeMode = playerNum == 1 ? training.p1Life : training.p2Life;
    const auto gaugeMode = playerNum == 1 ? training.p1Gauge : training.p2Gauge;
    // The queue is searched first; otherwise each step of the waiting time would add another
    // refill.
    if (lifeMode == LifeBarTrainingMode::Refill && !Vorn::FindDelaySynchronizedAction(refillLifeAction_))
        Vorn::DelaySynchronizedAction(refillLifeAction_, training.refillTime);
    if (gaugeMode == LifeBarTrainingMode::Refill && !Vorn::FindDelaySynchronizedAction(refillGaugeAction_))
        Vorn::DelaySynchronizedAction(refillGaugeAction_, training.refillTime);
    // An infinite bar is topped up as soon as it is below its maximum, and a full one causes no
    // call.
    if (myInfo->currentGaugePoints < static_cast<float>(myInfo->maxGaugePoints) &&
        gaugeMode == LifeBarTrainingMode::Infinite)
        RefillGauge();
    if (myInfo->currentLifePoints < static_cast<float>(myInfo->lifePoints) && lifeMode == LifeBarTrainingMode::Infinite)
        RefillLife();
}

// A draining move takes its share of the gauge each step until the gauge or the move's total runs out.
void ControlsScript::DrainGauge() {
    const float fps = static_cast<float>(Config().fps);
    // activeGaugeDPS is a percentage of the full gauge per second. With a maximum of 1000, a rate
    // of 50 and 60 steps a second, each step takes about 8.33 points.
    myInfo->currentGaugePoints += static_cast<float>(myInfo->maxGaugePoints) * (-activeGaugeDPS / 100) / fps;
    // The total is counted in percent, not in points: at a rate of 50 and 60 steps a second it
    // grows by about 0.83 a step, so an activeTotalDrain of 25 is reached after about 30 steps.
    totalDrained += activeGaugeDPS / fps;
    // Passing false keeps whatever gauge is left when the total ends the drain; an overshoot below
    // zero is raised to zero.
    if (myInfo->currentGaugePoints <= 0 || totalDrained >= activeTotalDrain) ResetDrainStatus(false);
}

// Button events: a held button raises them only while it has been held for at most two steps. The buttons raised
// are cast as this step's input either way.
void ControlsScript::RaiseButtonEvents(VornController* controller) {
    const auto& config = Config();
    pressedReferences_.clear();
    if (controller) {
        const bool showInputs = debugger && config.debugOptions->debugMode && debugInfo.inputs;
        // At 60 steps a second the window is about 0.033 seconds, so a button held for 0.05 raises
        // nothing more.
        const float window = 2.0f / static_cast<float>(config.fps);
        for (const auto& r : controller->inputReferences()) {
            if (!r) continue;
            auto held = inputHeldDown.find(r->engineRelatedButton);
            // A button without an entry counts as not held, and the t > 0 test below then passes
            // it over.
            const float t = held == inputHeldDown.end() ? 0 : held->second;
            if (showInputs) debugger->text += r->inputButtonName + " (" + Text(t) + ")\n";
            if (t > 0 && t <= window) {
                pressedReferences_.push_back(r);
                Vorn::FireButton(r->engineRelatedButton, myInfo);
            }
        }
    }
    // Without a controller, or with nothing pressed, an empty list is cast, so each step that gets
    // here has its input entry.
    Vorn::CastInput(pressedReferences_, playerNum);
}

// A move with root motion (or the fighter's own switch) moves the fighter by the clip; otherwise the model stays
// on the fighter's origin.
void ControlsScript::ApplyRootMotion() {
    if ((currentMove && currentMove->applyRootMotion) || applyRootMotion) {
        // The clip moves the fighter's own transform in x and y; its depth is left alone.
        const Vector2 d = myMoveSetScript->GetDeltaPosition();
        transform().localPosition += Vector3{d.x, d.y, 0};
    } else {
        // This also removes the offset ShakeCharacter gave the model in the last step. Shake runs
        // later in the step, so a new offset lasts until the next one.
        character->transform().localPosition = {};
    }
}

// A fighter resting in idle plays one of idle's variations every resting interval.
void ControlsScript::PlayIdleVariations(float dt) {
    const auto& config = Config();
    const auto& idle = myMoveSetScript->basicMoves->idle;
    if (myMoveSetScript->IsAnimationPlaying("idle") && !config.lockInputs && !config.lockMovements &&
        !myPhysicsScript->freeze) {
        idleTimer += dt;
        if (idleTimer >= idle->restingClipInterval) {
            // The timer restarts before the clip is looked up. If the move set lacks the chosen
            // variation, nothing plays and the next try comes a full interval later.
            idleTimer = 0;
            const auto& variation = IdleVariation(platform::Random::Engine().Range(2, 6));
            if (myMoveSetScript->AnimationExists(variation)) myMoveSetScript->PlayBasicMove(idle, variation, false);
        }
    } else {
        // Any interruption starts the wait anew, so the interval counts unbroken idle time.
        idleTimer = 0;
    }
}

// While the shake lasts: the fighter and the camera shake on a frozen hit, the camera on a bounce.
void ControlsScript::Shake(float dt) {
    const auto& config = Config();
    if (shakeDensity > 0) {
        // shakeDensity is both the time left and the strength: it falls by the step's length, and
        // the shake's range narrows with it.
        shakeDensity -= dt;
        if (myHitBoxesScript && myHitBoxesScript->isHit && myPhysicsScript->freeze) {
            if (shakeCharacterOnHit) ShakeCharacter();
            if (shakeCameraOnHit) ShakeCamera();
        } else {
            if (config.groundBounceOptions->shakeCamOnBounce && myPhysicsScript->isGroundBouncing) ShakeCamera();
            if (config.wallBounceOptions->shakeCamOnBounce && myPhysicsScript->isWallBouncing) ShakeCamera();
        }
    } else if (shakeDensity < 0) {
        // Reached in the step after the value fell below zero. The two flags are dropped here so
        // that they do not carry over to a later shake.
        shakeDensity = 0;
        shakeCharacterOnHit = false;
        shakeCameraOnHit = false;
    }
}

void ControlsScript::CountDownParryWindow(float dt) {
    if (potentialParry > 0) {
        potentialParry -= dt;
        // An overshoot is cut to zero, so the window does not stay negative.
        if (potentialParry <= 0) potentialParry = 0;
    }
}

// Intro and round start: a fighter without an intro starts the round at once; player 2's intro waits for player 1's.
void ControlsScript::StartIntroOrRound() {
    if (!myMoveSetScript->intro && !introPlayed()) {
        // Marked as played before the round is cast, so this branch is not taken again on the next
        // step.
        SetIntroPlayed(true);
        Vorn::CastNewRound();
    } else if (!introPlayed() && !currentMove &&
               (playerNum == 1 || (playerNum == 2 && opControlsScript && opControlsScript->introPlayed()))) {
        KillCurrentMove();
        CastMove(myMoveSetScript->intro, true, true, false);
    }
}

// Brings a fighter with nothing else to do back to idle. The returns go from the general to the
// particular: first whether it can act at all, then whether it stands free, then whether idle or a
// landing fall already plays, and last whether the player or a stance holds it elsewhere.
void ControlsScript::ReturnToIdle(VornController* controller) {
    auto& physics = *myPhysicsScript;
    auto& moveSet = *myMoveSetScript;
    const auto& basic = *moveSet.basicMoves;
    if (physics.freeze || isDead || currentSubState == SubStates::Stunned || !introPlayed()) return;
    if (!physics.IsGrounded() || physics.IsMoving() || currentMove) return;
    if (moveSet.IsBasicMovePlaying(basic.idle) || moveSet.IsAnimationPlaying("fallStraight")) return;
    if (!IsAxisRested(controller) || physics.isTakingOff || physics.isLanding || blockStunned) return;
    if (currentState == PossibleStates::Crouch || isBlocking) return;
    moveSet.PlayBasicMove(basic.idle);
    currentState = PossibleStates::Stand;
    currentSubState = SubStates::Resting;
    // FaceOpponent and NewRound can clear potentialBlock; with automatic blocking, the return to
    // idle sets it again.
    if (Config().blockOptions->blockType == BlockType::AutoBlock && basic.blockEnabled) potentialBlock = true;
}

void ControlsScript::BodyPush() {
    // Either fighter's flag switches the push off for both, since each of them runs this test in
    // its own step.
    if (ignoreBodyColliders || (opControlsScript && opControlsScript->ignoreBodyColliders)) return;
    auto& own = transform();
    auto& other = opponent->transform();
    const float rightBoundary = Config().selectedStage->rightBoundary;
    // Each stage moves this fighter away from the opponent, and an opponent pinned on the right edge back.
    auto push = [&](float amount, float share) {
        // The opponent's side decides the direction, and at equal x the push goes toward the
        // greater x. An amount of 0.5 with a share of 0.1 moves the fighter by 0.05.
        MoveX(own, own.localPosition.x < other.localPosition.x ? -share * amount : share * amount);
        // The comparison is exact, so it applies to an opponent placed right on the edge and not
        // to one close to it. An amount of 0.4 moves that opponent back by 0.08.
        if (other.localPosition.x == rightBoundary) MoveX(other, -0.2f * amount);
    };
    if (myHitBoxesScript && opHitBoxesScript) {
        const float overlap = myHitBoxesScript->TestCollision(std::span<const Ref<HitBox>>(opHitBoxesScript->hitBoxes));
        if (overlap > 0) push(overlap, 0.1f);
    }
    // groundCollisionMass serves as the least distance between the two fighters: 2 against a
    // distance of 1.6 leaves a gap of 0.4, of which this fighter takes 0.2. The positions are read
    // after the first push, so what that push has already opened is not counted again.
    const float gap = myInfo->physics->groundCollisionMass - Vector3::Distance(own.position(), other.position());
    if (gap > 0) push(gap, 0.5f);
}

void ControlsScript::DebugOverlay() {
    const auto& config = Config();
    auto& text = debugger->text;
    // The text is rebuilt on each step. RaiseButtonEvents appends the inputs later in the same
    // step, so clearing must stay ahead of it.
    text.clear();
    // With this option set, a fight outside the training room shows the AI weights at most.
    if (config.debugOptions->trainingModeDebugger && Vorn::gameMode() != GameMode::TrainingRoom) {
        if (!aiDebugger.empty() && debugInfo.aiWeightList) text += aiDebugger;
        return;
    }
    // This is the rate of the fixed step, not of drawing: a step of 0.02 seconds reads as 50.
    text += "FPS: " + Text(1 / Time::fixedDeltaTime()) + "\n";
    text += "-----Character Info-----\n";
    if (debugInfo.lifePoints) text += "Life Points: " + Text(myInfo->currentLifePoints) + "\n";
    if (debugInfo.position) text += "Position: " + Text(transform().position()) + "\n";
    if (debugInfo.currentState) text += "State: " + std::string(NameOf(kStateNames, currentState)) + "\n";
    if (debugInfo.currentSubState) text += "Sub State: " + std::string(NameOf(kSubStateNames, currentSubState)) + "\n";
    if (debugInfo.currentState) {
        text += "Potential Block: " + Text(potentialBlock) + "\n";
        text += "Is Blocking: " + Text(isBlocking) + "\n";
    }
    if (debugInfo.stunTime && stunTime > 0) text += "Stun Time: " + Text(stunTime) + "\n";
    // The combo figures are read from the opponent's script, while the stun time above is this
    // fighter's own.
    if (opControlsScript && opControlsScript->comboHits >= 1) {
        text += "Current Combo\n";
        if (debugInfo.comboHits) text += "- Total Hits: " + Text(opControlsScript->comboHits) + "\n";
        if (debugInfo.comboDamage) {
            text += "- Total Damage: " + Text(opControlsScript->comboDamage) + "\n";
            text += "- Hit Damage: " + Text(opControlsScript->comboHitDamage) + "\n";
        }
    }
    if (debugInfo.currentMove && currentMove) {
        text += "-----Move Info-----\n";
        text += "Move: " + currentMove->name + "\n";
        text += "Frames: " + Text(currentMove->currentFrame) + "/" + Text(currentMove->totalFrames) + "\n";
        text += "Animation Speed: " + Text(myMoveSetScript->GetAnimationSpeed()) + "\n";
    }
    if (!aiDebugger.empty() && debugInfo.aiWeightList) text += aiDebugger;
}

void ControlsScript::ToggleHeadLook(bool enabled) {
    // Does nothing without the component, which Start adds only when head look is enabled, so
    // ResetData can call this for any fighter.
    if (headLookScript && myInfo && myInfo->headLook->enabled) headLookScript->SetEnabled(enabled);
}

void ControlsScript::UpdateFacing() {
    const auto& options = *Config().characterRotationOptions;
    auto& physics = *myPhysicsScript;
    // In the air, frozen or during a move, a turn still under way is finished at once. A free
    // fighter on the ground is left to turn gradually in FaceOpponent. This runs ahead of the
    // returns below, so it also applies where they stop a new turn.
    if (!(physics.IsGrounded() && !physics.freeze && !currentMove)) SnapRotation();
    if (physics.freeze || currentState == PossibleStates::Down) return;
    // A move holds its facing unless it corrects its rotation, and then until its window opens:
    // with frameWindowRotation 10, frames 0 to 9 keep the heading and frame 10 may turn.
    if (currentMove && !(currentMove->autoCorrectRotation && currentMove->frameWindowRotation <= currentMove->currentFrame))
        return;
    if (physics.IsJumping() && !options.rotateWhileJumping) return;
    if (currentSubState == SubStates::Stunned && !options.fixRotationWhenStunned) return;
    if (isBlocking && !options.fixRotationWhenBlocking) return;
    if (options.rotateOnMoveOnly && myMoveSetScript->IsAnimationPlaying("idle")) return;
    FaceOpponent(options.rotationSpeed, false);
}

void ControlsScript::FaceOpponent(float rotationSpeed, bool instant) {
    const auto& options = *Config().characterRotationOptions;
    const float ownX = transform().position().x;
    const float opponentX = opponent->transform().position().x;
    // The side changes just when the fighters have passed each other, as mirror remembers the last
    // one. With instant set the change is made whatever mirror says. At equal x neither branch
    // runs and the old side stays.
    if ((mirror == -1 || instant) && ownX > opponentX) {
        mirror = 1;
        InvertRotation();
        if (options.autoMirror) ForceMirror(true);
    } else if ((mirror == 1 || instant) && ownX < opponentX) {
        mirror = -1;
        potentialBlock = false;
        InvertRotation();
        if (options.autoMirror) ForceMirror(false);
    }
    auto& model = character->transform();
    // Each step covers a fraction of the angle still left: at 60 steps a second a speed of 10
    // covers about a sixth, so the turn slows toward its end. The cap at 1 stops a high speed from
    // turning past the target.
    model.localRotation = Quaternion::Slerp(model.localRotation, Quaternion::Euler(0, targetYRotation, 0),
                                            Mathf::Min(1.0f, Time::fixedDeltaTime() * rotationSpeed));
}

void ControlsScript::SnapRotation() {
    // A fighter lying down keeps the heading it fell with.
    if (currentState == PossibleStates::Down) return;
    auto& model = character->transform();
    const Quaternion target = Quaternion::Euler(0, targetYRotation, 0);
    if (!(model.localRotation == target)) model.localRotation = target;
}

void ControlsScript::InvertRotation() {
    if (isDead && Config().roundOptions->rotateBodyKO) return;
    // Each call toggles the heading, so it must be called once per change of side; a second call
    // would turn the fighter back.
    targetYRotation = -targetYRotation;
}

void ControlsScript::ForceMirror(bool mirrored) {
    if (myInfo->animationType == AnimationType::Mecanim) {
        // Hit boxes and animation take the same flag so that they stay on the same side. Both are
        // given the wanted state, so this branch does not depend on the number of calls.
        if (myHitBoxesScript) myHitBoxesScript->InvertHitBoxes(mirrored);
        myMoveSetScript->SetMecanimMirror(mirrored);
    } else {
        // The legacy model is mirrored by its scale, flipped on every call.
        auto& scale = character->transform().localScale;
        scale.x = -scale.x;
    }
}

void ControlsScript::ShakeCharacter() {
    const float x = platform::Random::Engine().Range(-0.1f * shakeDensity, 0.2f * shakeDensity);
    // The offset replaces the last one instead of adding to it, so the model does not drift away
    // from the fighter. A density of 0.5 gives an x between -0.05 and 0.1.
    character->transform().localPosition = {x, 0, 0};
}

void ControlsScript::ShakeCamera() {
    const float r = platform::Random::Engine().Range(-0.2f * shakeDensity, 0.2f * shakeDensity);
    // One random value serves both axes, so the camera moves along a diagonal: a density of 0.5
    // gives up to 0.1 either way. Here the offset is added to the camera's position, not set in
    // its place.
    if (auto camera = platform::Camera::main()) camera->transform().localPosition += Vector3{r, r, 0};
}

void ControlsScript::RefillLife() {
    // Called directly for an infinite bar and as a queued action for one that refills after a
    // while.
    myInfo->currentLifePoints = static_cast<float>(myInfo->lifePoints);
    Vorn::SetLifePoints(static_cast<float>(myInfo->lifePoints), myInfo);
}

void ControlsScript::RefillGauge() { AddGauge(static_cast<float>(myInfo->maxGaugePoints)); }

bool ControlsScript::IsAxisRested(VornController* controller) {
    // A fighter who is down, locked movement or a missing controller all count as rested, so none
    // of them keeps ReturnToIdle waiting for the stick.
    if (currentState == PossibleStates::Down || Config().lockMovements || !controller) return true;
    for (const auto& r : controller->inputReferences()) {
        // Buttons are left out, and any reading other than exactly 0 on an axis counts as
        // movement.
        if (r && r->inputType != InputReferenceType::Button && controller->GetAxisRaw(r) != 0) return false;
    }
    return true;
}

}  // namespace vorn
