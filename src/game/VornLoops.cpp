// The manager's fixed step and per-frame step: the one clock of the game.
#include "core/CameraFade.h"
#include "core/Vorn.h"
#include "core/VornState.h"
#include "data/GlobalInfo.h"
#include "fighter/AnimationDrivers.h"
#include "fighter/CameraScript.h"
#include "fighter/ControlsScript/ControlsScript.h"
#include "input/VornController.h"
#include "platform/time/Time.h"

namespace vorn {
namespace {

using platform::Handle;

bool Ready(const Handle<VornController>& controller) {
    // A slot without a controller (before start-up) holds nothing back.
    return !controller || controller->isReady();
}

void StepRoundTimer() {
    auto& s = Vorn::state();
    auto& config = *s.config;
    const auto& round = *config.roundOptions;
    if (round.hasTimer && s.timer > 0 && !s.timerPaused) {
        const bool frozen = s.gameMode == GameMode::TrainingRoom && config.trainingModeOptions->freezeTime;
        if (!frozen) {
            s.timer = s.timer + platform::Time::fixedDeltaTime() * (round.timerSpeed * -0.01f);
            if (s.timer < static_cast<float>(s.timerSeconds)) {
                s.timerSeconds -= 1;
                Vorn::OnTimer().Raise(s.timer);
            }
        }
    }
    if (s.timer < 0) s.timer = 0;
    if (s.timerSeconds < 0) s.timerSeconds = 0;

    // Locking movements is what keeps the time over from firing again on the next step.
    if (s.timer == 0 && s.p1ControlsScript && !config.lockMovements) {
        auto fraction = [](const Handle<ControlsScript>& fighter) {
            const auto& info = fighter ? fighter->myInfo : nullptr;
            if (!info || info->lifePoints == 0) return 0.0f;
            return info->currentLifePoints / static_cast<float>(info->lifePoints);
        };
        const float p1 = fraction(s.p1ControlsScript);
        const float p2 = fraction(s.p2ControlsScript);
        Vorn::PauseTimer();
        config.lockMovements = true;
        config.lockInputs = true;
        Vorn::FireTimeOver();
        Vorn::Action decision;
        if (p1 > p2)
            decision = Vorn::Action::Of<&ControlsScript::EndRound>(s.p2ControlsScript);
        else if (p1 == p2)
            decision = Vorn::Action::Of<&ControlsScript::NewRound>(s.p1ControlsScript);
        else
            decision = Vorn::Action::Of<&ControlsScript::EndRound>(s.p1ControlsScript);
        Vorn::DelaySynchronizedAction(decision, 3.0f);
    }
}

void StepFighter(const Handle<ControlsScript>& fighter) {
    if (!fighter) return;
    if (auto* moveSet = fighter->MoveSet()) {
        if (moveSet->mecanimControl) moveSet->mecanimControl->DoFixedUpdate();
        if (moveSet->legacyControl) moveSet->legacyControl->DoFixedUpdate();
    }
    auto& projectiles = fighter->projectiles;
    if (!projectiles.empty()) {
        std::erase_if(projectiles, [](const Handle<ProjectileMoveScript>& p) { return !p || p->IsDestroyed(); });
        for (size_t i = 0; i < projectiles.size(); ++i)
            if (projectiles[i]) projectiles[i]->DoFixedUpdate();
    }
    fighter->DoFixedUpdate();
}

void StepScreens() {
    auto& s = Vorn::state();
    if (s.battleGUI) s.battleGUI->DoFixedUpdate();
    if (s.currentScreen) s.currentScreen->DoFixedUpdate();
}

void StepControllers(const Handle<VornController>& p1, const Handle<VornController>& p2) {
    if (p1) p1->DoFixedUpdate();
    if (p2) p2->DoFixedUpdate();
}

void StepNetworkFrame() {
    auto& s = Vorn::state();
    s.currentNetworkFrame = Vorn::isConnected() ? s.currentNetworkFrame + 1 : 0;
}

}  // namespace

bool Vorn::FixedUpdate() {
    auto& s = state();
    const auto p1 = GetPlayer1Controller();
    const auto p2 = GetPlayer2Controller();
    // A peer whose input has not arrived holds back the whole step, camera and screens included. Once the
    // connection is gone that input never comes: this device's fade, screens and own actions (the wait before the
    // connection-lost screen among them) still run, or the game would stand still for ever.
    if (!Ready(p1) || !Ready(p2)) {
        if (s.networkConnectionClosed) {
            if (auto* fade = CameraFade::Existing(); fade && fade->enabled()) fade->DoFixedUpdate();
            StepScreens();
            RunLocalDelayedActions();
        }
        return false;
    }

    if (s.cameraScript) s.cameraScript->DoFixedUpdate();
    if (auto* fade = CameraFade::Existing(); fade && fade->enabled()) fade->DoFixedUpdate();
    StepScreens();
    if (s.canvasGroup && s.canvasGroup->alpha == 0) s.canvasGroup->alpha = 1;
    if (s.config && s.gameRunning) StepRoundTimer();
    StepFighter(s.p1ControlsScript);
    StepFighter(s.p2ControlsScript);
    if (s.touchControllerObject) {
        const bool show = static_cast<bool>(s.battleGUI);
        if (s.touchControllerObject->activeSelf() != show) s.touchControllerObject->SetActive(show);
    }
    // Entries queued by the fighters above are counted by these same passes.
    RunLocalDelayedActions();
    RunSynchronizedDelayedActions();
    // The input the next step's fighters read.
    StepControllers(p1, p2);
    StepNetworkFrame();
    return true;
}

void Vorn::Update() {
    const auto p1 = GetPlayer1Controller();
    const auto p2 = GetPlayer2Controller();
    const bool ready = Ready(p1) && Ready(p2);
    if (p1) p1->DoUpdate();
    if (p2) p2->DoUpdate();

    // No fixed steps run while paused: menus, the pause screen, their local actions and the input latch are kept
    // going here, counted in frames. The synchronized queue stands still with the fight.
    if (ready && platform::Time::timeScale() <= 0.0f) {
        StepScreens();
        RunLocalDelayedActions();
        StepControllers(p1, p2);
        StepNetworkFrame();
    }
}

}  // namespace vorn
