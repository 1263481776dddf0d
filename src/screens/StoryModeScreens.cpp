/*
 * Starts the next step of story mode from the screens around its battles. A showing first runs the
 * base OnShow and then, except for the movie, queues its sounds; the still, video, game-over and
 * congratulations screens also arrange a later call of GoToNextScreen, by a routine, the end of
 * the movie or a delayed action. The continue screen arranges none, and its two methods go
 * straight to Vorn.
 */
#include "screens/StoryModeScreens.h"

#include "core/Vorn.h"
#include "platform/video/VideoPlayer.h"
#include "screens/ScreenNavigation.h"
#include "screens/ShowingSteps.h"

namespace vorn {

using platform::Handle;

namespace {

// The delayed step of the game-over and congratulations screens, on the synchronised list so that both devices
// lead on together and the wait stops while the game is paused.
void QueueGoToNextScreen(StoryModeScreen& screen, float delay) {
    Vorn::DelaySynchronizedAction(
        platform::Delegate<void()>::Of<&StoryModeScreen::GoToNextScreen>(Handle<StoryModeScreen>(&screen)), delay);
}

}  // namespace

void StoryModeScreen::GoToNextScreen() {
    if (nextScreenAction) nextScreenAction();
}

void StoryModeTextureScreen::OnShow() {
    StoryModeScreen::OnShow();
    QueueShowingSounds(*this, music, stopPreviousSoundEffectsOnLoad, onLoadSound, delayBeforePlayingMusic);
    platform::Routines::Start(*this, ShowScreen());
}

platform::Routines::Step StoryModeTextureScreen::ShowScreen() {
    // The routine outlives this call, so the step holds a handle and tests it; a captured this
    // could dangle once the screen is gone.
    const Handle<StoryModeTextureScreen> self(this);
    // With the defaults a key counts after more than 0.1 s, and without one the screen leads on
    // after 3 s.
    return TimedLeaveStep({delayBeforeGoingToNextScreen, skippable, minDelayBeforeSkipping}, [self] {
        if (self) self->GoToNextScreen();
    });
}

void StoryModeVideoScreen::OnShow() {
    StoryModeScreen::OnShow();
    const Handle<StoryModeVideoScreen> self(this);
    platform::VideoPlayer::Play(mobilePlatformsPath, [self] {
        if (self) self->GoToNextScreen();
    });
}

void StoryModeContinueScreen::GoToGameOverScreen() { Vorn::StartStoryModeGameOverScreen(); }
void StoryModeContinueScreen::RepeatBattle() { Vorn::StartStoryModeBattle(); }

void DefaultContinueScreen::OnShow() {
    StoryModeContinueScreen::OnShow();
    ScreenNavigation::HighlightOption(*this, ScreenNavigation::FindTopLeftSelectable(*this));
    // This screen has no setting for stopping earlier sound effects, hence the fixed false;
    // countdownSound takes the place of the load sound.
    QueueShowingSounds(*this, music, false, countdownSound, delayBeforePlayingMusic);
}

void DefaultContinueScreen::DoFixedUpdate() {
    StoryModeContinueScreen::DoFixedUpdate();
    ScreenNavigation::NavigateByInput(*this, moveCursorSound.asset, selectSound.asset, cancelSound.asset, {});
}

void DefaultGameOverScreen::OnShow() {
    StoryModeScreen::OnShow();
    QueueShowingSounds(*this, music, stopPreviousSoundEffectsOnLoad, onLoadSound, delayBeforePlayingMusic);
    QueueGoToNextScreen(*this, delayBeforeLoadingNextScreen);
}

void DefaultCongratulationsScreen::OnEnable() {
    StoryModeScreen::OnEnable();
    // Paid here and not in OnShow, so showing the same live screen again adds nothing.
    AddCoins(kRewardCoins);
}

void DefaultCongratulationsScreen::OnShow() {
    StoryModeScreen::OnShow();
    QueueShowingSounds(*this, music, false, sound, delayBeforePlayingMusic);
    QueueGoToNextScreen(*this, delayBeforeLoadingNextScreen);
}

}  // namespace vorn
