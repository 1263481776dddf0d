/*
 * Advances the display by one fixed step while a match runs. Each step moves the alerts and counts
 * their timers down, eases the shown life toward the fighters' current life in the config, handles
 * the Start button, and then fills the bars from the eased values. The pause screen is stepped
 * last, and only from here, so it stands still once isRunning is false. The event hooks set the
 * texts and timers that this step consumes.
 */
#include "hud/DefaultBattleGUI/DefaultBattleGUI.h"

#include "input/VornController.h"
#include "core/Vorn.h"
#include "data/GlobalInfo.h"
#include "platform/time/Time.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTemplate.h"

namespace vorn {

using platform::Handle;
using platform::RectTransform;
using platform::Vector2;
using platform::Vector3;

using detail::Fraction;

namespace {

// Moves at a fixed rate and stops at the real value. With down 500 and dt 0.02 a step is 10
// points: from 1000 toward 985 it shows 990, then 980 clamped to 985. The clamp also keeps the
// second branch from pushing the life back up.
void EaseLife(BattleGUI::PlayerInfo& player, const Ref<CharacterInfo>& character, float dt, float down, float up) {
    if (!character) return;
    const float real = character->currentLifePoints;
    if (player.targetLife > real) {
        player.targetLife -= dt * down;
        if (player.targetLife < real) player.targetLife = real;
    }
    if (player.targetLife < real) {
        player.targetLife += dt * up;
        if (player.targetLife > real) player.targetLife = real;
    }
}

void FillBar(const Ref<PlayerGUI>& gui, float fraction, UiElement<platform::Image> PlayerGUI::*bar) {
    if (gui && (*gui).*bar) ((*gui).*bar)->fillAmount = fraction;
}

}  // namespace

// The input history keeps 10 rows and holds 11 for a moment before trimming, so room for 12 spares
// the outer vectors from growing during a fight.
DefaultBattleGUI::DefaultBattleGUI() {
    player1ButtonPresses.reserve(12);
    player2ButtonPresses.reserve(12);
}

void DefaultBattleGUI::StepAlert(const Ref<PlayerGUI>& gui, float& alertTimer, float dt) {
    if (!gui || !gui->alert || !gui->alert->text) return;
    const AlertGUI& alert = *gui->alert;
    auto rect = alert.text->gameObject().GetComponent<RectTransform>();
    if (rect) {
        // A factor of 1 or more lands exactly on the final position.
        const float t = dt * alert.movementSpeed;
        const Vector3 p{rect->anchoredPosition.x, rect->anchoredPosition.y, 0};
        const Vector3 q = t >= 1 ? alert.finalPosition : Vector3::Lerp(p, alert.finalPosition, t);
        rect->anchoredPosition = Vector2{q.x, q.y};
    }
    if (alertTimer > 0) alertTimer -= dt;
    else if (!alert.text->text.empty()) alert.text->text.clear();
}

void DefaultBattleGUI::DoFixedUpdate() {
    BattleGUI::DoFixedUpdate();
    if (!isRunning) return;
    const auto c1 = Vorn::GetPlayer1Controller();
    const auto c2 = Vorn::GetPlayer2Controller();
    const float dt = platform::Time::fixedDeltaTime();
    const GlobalInfo& config = *Vorn::config();

    StepAlert(player1GUI, player1AlertTimer, dt);
    StepAlert(player2GUI, player2AlertTimer, dt);
    if (mainAlert && mainAlert->text) {
        if (mainAlertTimer > 0) mainAlertTimer -= dt;
        else if (!mainAlert->text->text.empty()) mainAlert->text->text.clear();
    }

    EaseLife(player1, config.player1Character, dt, lifeDownSpeed, lifeUpSpeed);
    EaseLife(player2, config.player2Character, dt, lifeDownSpeed, lifeUpSpeed);

    const bool bothAlive = config.player1Character && config.player2Character &&
                           config.player1Character->currentLifePoints > 0 &&
                           config.player2Character->currentLifePoints > 0;
    // The same press pauses and resumes, since it inverts the current state. Network games and
    // matches with a fallen fighter ignore it.
    if (bothAlive && Vorn::gameMode() != GameMode::NetworkGame &&
        ((c1 && c1->GetButtonDown(ButtonPress::Start)) || (c2 && c2->GetButtonDown(ButtonPress::Start))))
        Vorn::PauseGame(!Vorn::isPaused());

    FillBar(player1GUI, Fraction(player1.targetLife, player1.totalLife), &PlayerGUI::lifeBar);
    FillBar(player2GUI, Fraction(player2.targetLife, player2.totalLife), &PlayerGUI::lifeBar);
    if (config.gameGUI->hasGauge) {
        // A missing fighter or a maximum of 0 shows an empty gauge; 50 of 200 points fill 0.25.
        auto gauge = [](const Ref<CharacterInfo>& c) {
            return c ? Fraction(c->currentGaugePoints, static_cast<float>(c->maxGaugePoints)) : 0.0f;
        };
        FillBar(player1GUI, gauge(config.player1Character), &PlayerGUI::gaugeMeter);
        FillBar(player2GUI, gauge(config.player2Character), &PlayerGUI::gaugeMeter);
    }

    if (pause) pause->DoFixedUpdate();
}

void RegisterHudTypes() { platform::UiComponentTypes::Register<DefaultBattleGUI>("DefaultBattleGUI", {"BattleGUI", "VornScreen"}); }

}  // namespace vorn
