/*
 * Sends the player to the main menu from one of two callbacks: the end of a timed routine, or the
 * end of the video.
 */
#include "screens/IntroScreens.h"

#include "core/Vorn.h"
#include "platform/video/VideoPlayer.h"
#include "screens/ShowingSteps.h"

namespace vorn {

using platform::Handle;

void IntroScreen::GoToMainMenu() { Vorn::StartMainMenuScreen(0); }

void TextureIntroScreen::OnShow() {
    IntroScreen::OnShow();
    QueueShowingSounds(*this, music, stopPreviousSoundEffectsOnLoad, onLoadSound, delayBeforePlayingMusic);
    platform::Routines::Start(*this, ShowScreen());
}

platform::Routines::Step TextureIntroScreen::ShowScreen() {
    // The callback holds a handle, not a bare this, so it leaves for the menu only while the
    // screen still exists.
    const Handle<TextureIntroScreen> self(this);
    return TimedLeaveStep({delayBeforeGoingToMenu, skippable, minDelayBeforeSkipping}, [self] {
        if (self) self->GoToMainMenu();
    });
}

void VideoIntroScreen::OnShow() {
    const Handle<VideoIntroScreen> self(this);
    platform::VideoPlayer::Play(mobilePlatformsPath, [self] {
        if (self) self->GoToMainMenu();
    });
}

}  // namespace vorn
