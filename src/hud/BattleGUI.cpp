/*
 * Ties a screen to one match: between OnShow and OnHide the events of Vorn reach the virtual
 * hooks, and both go through Subscriptions, so the added and removed lists cannot drift apart.
 * OnGameBegin fills both PlayerInfo records and raises isRunning. OnGameEnd lowers it and chooses
 * the next screen from the game mode, leaving the records as they were.
 */
#include "hud/BattleGUI.h"

#include "core/Vorn.h"
#include "data/GlobalInfo.h"
#include "platform/audio/AudioClip.h"
#include "platform/resources/Resources.h"

namespace vorn {

using platform::Handle;

// The 18 subscriptions in their fixed order: OnShow adds them, OnHide removes them in the same order.
template <class Subscribe>
void BattleGUI::Subscriptions(Subscribe&& each) {
    // Each call builds its handlers anew from this handle and a method, so Remove has to match on
    // these two, not on the handler object.
    const Handle<BattleGUI> self(this);
    each(Vorn::OnGameBegin(), Vorn::GameBeginHandler::Of<&BattleGUI::OnGameBegin>(self));
    each(Vorn::OnGameEnds(), Vorn::GameEndsHandler::Of<&BattleGUI::OnGameEnd>(self));
    each(Vorn::OnGamePaused(), Vorn::GamePausedHandler::Of<&BattleGUI::OnGamePaused>(self));
    each(Vorn::OnRoundBegins(), Vorn::RoundBeginsHandler::Of<&BattleGUI::OnRoundBegin>(self));
    each(Vorn::OnRoundEnds(), Vorn::GameEndsHandler::Of<&BattleGUI::OnRoundEnd>(self));
    each(Vorn::OnLifePointsChange(), Vorn::LifePointsChangeHandler::Of<&BattleGUI::OnLifePointsChange>(self));
    each(Vorn::OnNewAlert(), Vorn::NewAlertHandler::Of<&BattleGUI::OnNewAlert>(self));
    each(Vorn::OnHit(), Vorn::HitHandler::Of<&BattleGUI::OnHit>(self));
    each(Vorn::OnBlock(), Vorn::HitHandler::Of<&BattleGUI::OnBlock>(self));
    each(Vorn::OnParry(), Vorn::HitHandler::Of<&BattleGUI::OnParry>(self));
    each(Vorn::OnMove(), Vorn::MoveHandler::Of<&BattleGUI::OnMove>(self));
    each(Vorn::OnBasicMove(), Vorn::BasicMoveHandler::Of<&BattleGUI::OnBasicMove>(self));
    each(Vorn::OnButton(), Vorn::ButtonHandler::Of<&BattleGUI::OnButtonPress>(self));
    each(Vorn::OnTimer(), Vorn::TimerHandler::Of<&BattleGUI::OnTimer>(self));
    each(Vorn::OnTimeOver(), Vorn::TimeOverHandler::Of<&BattleGUI::OnTimeOver>(self));
    each(Vorn::OnInput(), Vorn::InputHandler::Of<&BattleGUI::OnInput>(self));
    each(Vorn::OnBodyVisibilityChange(),
         Vorn::BodyVisibilityChangeHandler::Of<&BattleGUI::OnBodyVisibilityChange>(self));
    each(Vorn::OnParticleEffects(), Vorn::ParticleEffectsHandler::Of<&BattleGUI::OnParticleEffects>(self));
}

void BattleGUI::OnShow() {
    VornScreen::OnShow();
    Subscriptions([](auto& event, const auto& handler) { event.Add(handler); });
}

void BattleGUI::OnHide() {
    // Unsubscribes before the base hides, the reverse of OnShow, so events stop first.
    Subscriptions([](auto& event, const auto& handler) { event.Remove(handler); });
    VornScreen::OnHide();
}

void BattleGUI::DoFixedUpdate() { VornScreen::DoFixedUpdate(); }

void BattleGUI::OnGameBegin(Ref<CharacterInfo> player1Character, Ref<CharacterInfo> player2Character,
                            Ref<StageOptions> stage) {
    // Shown life starts at the total: 1000 life points give 1000 / 1000, a full bar. A missing
    // character leaves both at 0.
    auto fill = [](PlayerInfo& info, const Ref<CharacterInfo>& character) {
        info.character = character;
        info.totalLife = character ? static_cast<float>(character->lifePoints) : 0;
        info.targetLife = info.totalLife;
        info.wonRounds = 0;
    };
    fill(player1, player1Character);
    fill(player2, player2Character);
    if (auto clip = GetStageMusic(stage)) Vorn::PlayMusic(clip);
    isRunning = true;
}

void BattleGUI::OnGameEnd(Ref<CharacterInfo> winner, Ref<CharacterInfo>) {
    // Lowered first, so whatever the calls below reach already sees the match as over.
    isRunning = false;
    switch (Vorn::gameMode()) {
        case GameMode::VersusMode:
        case GameMode::NetworkGame:
            Vorn::StartVersusModeAfterBattleScreen();
            break;
        case GameMode::StoryMode:
            // The winner has to be the very CharacterInfo that OnGameBegin stored for player 1.
            // Another one, or null while player 1 has a character, leads to the continue screen.
            if (winner == player1.character)
                Vorn::WonStoryModeBattle();
            else
                Vorn::StartStoryModeContinueScreen();
            break;
        default:
            Vorn::StartMainMenuScreen();
            break;
    }
}

Ref<AudioClip> BattleGUI::GetStageMusic(const Ref<StageOptions>& stage) {
    if (!stage) return nullptr;
    const auto config = Vorn::config();
    // Without a config the clip is loaded by path, as in the modes other than Legacy. Null means
    // no music, and callers test for it.
    if (config && config->stageMusicStorage == StorageMode::Legacy) return stage->music.asset;
    if (stage->musicResourcePath.empty()) return nullptr;
    platform::LoadReport report;
    return platform::Resources::LoadResource<AudioClip>(stage->musicResourcePath, report).asset;
}

}  // namespace vorn
