/*
 * Fills in the loading screen and puts the whole sequence on timers when it is shown. OnShow
 * queues the sounds, the preload and the start of the battle; the last two go through Vorn's
 * synchronized delays.
 */
#include "screens/LoadingBattleScreen.h"

#include "core/Vorn.h"
#include "data/GlobalInfo.h"
#include "platform/ui/UiAnimator.h"
#include "screens/ScreenPictures.h"
#include "screens/ScreenSounds.h"

namespace vorn {

using platform::Handle;

void LoadingBattleScreen::StartBattle() { Vorn::StartGame(Vorn::config()->gameGUI->gameFadeDuration); }

void DefaultLoadingBattleScreen::OnShow() {
    LoadingBattleScreen::OnShow();
    QueueShowSounds(*this, music, stopPreviousSoundEffectsOnLoad, onLoadSound, delayBeforeMusic);
    const GlobalInfo& config = *Vorn::config();
    ShowFighter(config.player1Character, namePlayer1, portraitPlayer1);
    ShowFighter(config.player2Character, namePlayer2, portraitPlayer2);
    if (config.selectedStage && screenshotStage) {
        ShowPicture(screenshotStage, config.selectedStage->screenshot);
        // The animator is optional; story mode switches it off.
        if (auto animator = screenshotStage->gameObject().GetComponent<platform::UiAnimator>())
            animator->SetEnabled(Vorn::gameMode() != GameMode::StoryMode);
    }
    const Handle<DefaultLoadingBattleScreen> self(this);
    Vorn::DelaySynchronizedAction(Vorn::Action::Of<&DefaultLoadingBattleScreen::Preload>(self), delayBeforePreload);
    // Counted from OnShow, not from the end of Preload: with preloadingTime 1 and the default
    // delays the battle starts at 0.5 + 1 + 0.5 = 2 seconds.
    Vorn::DelaySynchronizedAction(Vorn::Action::Of<&DefaultLoadingBattleScreen::BeginBattle>(self),
                                  delayBeforePreload + config.preloadingTime + delayAfterPreload);
}

void DefaultLoadingBattleScreen::Preload() { Vorn::PreloadBattle(); }

}  // namespace vorn
