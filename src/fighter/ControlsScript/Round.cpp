// Round flow of a fighter: the round's end, the reset for the next one, the outro and the match's end, and the
// small operations the fight queues as delayed actions.
#include "core/Vorn.h"
#include "data/GlobalInfo.h"
#include "data/ScreenRecords.h"
#include "core/CameraFade.h"
#include "fighter/CameraScript.h"
#include "fighter/ControlsScript/ControlsScript.h"

namespace vorn {
namespace {

using platform::Handle;

// Gives a mutable reference, since the round flow writes the locks and the round number. The
// configuration must exist by then.
GlobalInfo& Config() { return *Vorn::config(); }

// The operation is a template argument and the fighter travels as a handle. The round flow is a
// chain of such actions: EndKOSlowMotion queues EndRound, which queues NewRound or FinishGame, and
// NewRound queues StartNextRound.
template <void (ControlsScript::*Operation)()>
void QueueOn(ControlsScript* fighter, float seconds) {
    Vorn::DelaySynchronizedAction(Vorn::Action::Of<Operation>(Handle<ControlsScript>(fighter)), seconds);
}

// A null fighter, or one without physics, counts as not grounded, so EndRound goes on waiting.
bool Grounded(ControlsScript* fighter) { return fighter && fighter->Physics() && fighter->Physics()->IsGrounded(); }

void DestroyProjectiles(ControlsScript& fighter) {
    // This raises a flag and leaves the list as it is; the objects are not destroyed here.
    for (const auto& projectile : fighter.projectiles)
        if (projectile) projectile->destroyMe = true;
}

}  // namespace

// Runs on the fighter who lost; the opponent is the winner. The locks are set before the ground
// check, so they hold during the wait too. Everything that counts comes after that check, so the
// retries every half second cannot add a win twice.
void ControlsScript::EndRound() {
    auto& config = Config();
    config.lockMovements = true;
    config.lockInputs = true;
    ControlsScript* winner = opControlsScript.Get();
    // The round ends only once both fighters stand on the ground.
    if (!Grounded(this) || !Grounded(winner)) return QueueOn<&ControlsScript::EndRound>(this, 0.5f);

    // Moves are ended before the drain is reset, because ResetDrainStatus may cast the drain's
    // cancel move, which a later kill would end again.
    KillCurrentMove();
    if (winner) winner->KillCurrentMove();
    ResetDrainStatus(true);
    if (winner) winner->ResetDrainStatus(true);
    DestroyProjectiles(*this);
    if (winner) DestroyProjectiles(*winner);

    if (winner) winner->roundsWon += 1;
    Vorn::FireRoundEnds(opInfo, myInfo);

    const auto& round = *config.roundOptions;
    // A majority wins the match: with totalRounds 3 the second win is enough, with 1 the first.
    if (winner && winner->roundsWon > round.totalRounds / 2) {
        winner->SetMoveToOutro();
        QueueOn<&ControlsScript::FinishGame>(this, round.endGameDelay);
    } else {
        QueueOn<&ControlsScript::NewRound>(this, round.newRoundDelay);
    }
}

void ControlsScript::NewRound() {
    potentialBlock = false;
    if (opControlsScript) opControlsScript->potentialBlock = false;
    const auto& config = Config();
    if (config.roundOptions->resetPositions) {
        // The fade is split in two: this half runs before StartNextRound, which moves the fighters
        // and starts the other half. A roundFadeDuration of 1 gives 0.5 seconds each way.
        const float half = config.gameGUI->roundFadeDuration / 2;
        CameraFade::StartAlphaFade(config.gameGUI->roundFadeColor, false, half, 0);
        QueueOn<&ControlsScript::StartNextRound>(this, half);
    } else {
        QueueOn<&ControlsScript::StartNextRound>(this, 2);
    }
}

void ControlsScript::StartNextRound() {
    auto& config = Config();
    config.currentRound += 1;
    Vorn::ResetTimer();
    // The chain runs on the loser, so the loser's life is restored in any case, while the winner
    // keeps what is left unless resetLifePoints is set.
    ResetData(true);
    if (opControlsScript) opControlsScript->ResetData(false);
    if (config.roundOptions->resetPositions) {
        CameraFade::StartAlphaFade(config.gameGUI->roundFadeColor, true, config.gameGUI->roundFadeDuration / 2, 0);
        if (cameraScript) cameraScript->ResetCam();
    }
    // Input is still locked when this returns, whatever allowMovementStart says; that option frees
    // movement alone.
    config.lockInputs = true;
    Vorn::ResetRoundCast();
    Vorn::CastNewRound();
    config.lockMovements = !config.roundOptions->allowMovementStart;
}

void ControlsScript::ResetData(bool resetLife) {
    const auto& config = Config();
    const auto& round = *config.roundOptions;
    auto* physics = Physics();
    auto* moveSet = MoveSet();
    if (round.resetPositions) {
        const float x = playerNum == 1 ? round.p1XPosition : round.p2XPosition;
        // The same height and x as in Start, so a later round opens from the places of the first.
        transform().SetPosition(Vector3{x, 0.009f, 0});
        if (moveSet && moveSet->basicMoves) moveSet->PlayBasicMove(moveSet->basicMoves->idle, moveSet->basicMoves->idle->name, 0.0f);
        if (physics) physics->ForceGrounded();
    } else if (currentState == PossibleStates::Down && physics && physics->IsGrounded() && moveSet) {
        moveSet->PlayAnimation("standUp", 0);
    }

    if (myInfo && (resetLife || round.resetLifePoints)) {
        if (Vorn::gameMode() == GameMode::TrainingRoom) {
            const auto& training = *config.trainingModeOptions;
            const float percent = playerNum == 1 ? training.p1StartingLife : training.p2StartingLife;
            // The starting life is a percentage: 1000 life points at 50 give 500.
            myInfo->currentLifePoints = static_cast<float>(myInfo->lifePoints) * percent / 100;
        } else {
            myInfo->currentLifePoints = static_cast<float>(myInfo->lifePoints);
        }
    }

    ClearStunAndCombo();
    CheckBlocking(false);
    isDead = false;
    if (physics) {
        physics->isTakingOff = false;
        physics->isLanding = false;
        physics->ResetWeight();
    }
    ToggleHeadLook(true);
    currentState = PossibleStates::Stand;
    currentSubState = SubStates::Resting;
}

void ControlsScript::SetMoveToOutro() {
    if (auto* moveSet = MoveSet()) SetMove(moveSet->GetOutro());
    if (currentMove) {
        // The outro plays from its beginning, whatever frame the move copy stood at. SetMove may
        // leave no move, hence the test.
        currentMove->currentFrame = 0;
        currentMove->currentTick = 0;
    }
    outroPlayed = true;
}

void ControlsScript::FinishGame() {
    Vorn::FireGameEnds(opInfo, myInfo);
    if (cameraScript) cameraScript->killCamMove = true;
}

void ControlsScript::EndKOSlowMotion() {
    // The time scale is restored first; the round's end is then first tried 2 seconds later.
    RestoreTimeScale();
    QueueOn<&ControlsScript::EndRound>(this, 2);
}

// Every round end returns the fighter to its drain-cancel stance, whether a drain ran or not.
void ControlsScript::ResetDrainStatus(bool emptyGauge) {
    if (auto* moveSet = MoveSet()) moveSet->ChangeMoveStances(drainCancelStance);
    // Cast before the field is cleared at the end of this method.
    if (drainCancelMove) CastMove(drainCancelMove, true, false, false);
    inhibitGainWhileDraining = false;
    // Must precede the clearing of activeGaugeDPS, which tells whether a drain ran. With
    // emptyGauge false, an overshoot of -0.4 becomes 0 but 12 left over stays 12; with true, the
    // 12 is lost as well.
    if (myInfo && activeGaugeDPS > 0 && (myInfo->currentGaugePoints < 0 || emptyGauge)) myInfo->currentGaugePoints = 0;
    activeGaugeDPS = 0;
    activeTotalDrain = 0;
    totalDrained = 0;
    drainCancelMove = nullptr;
}

}  // namespace vorn
