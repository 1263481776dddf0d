/*
 * Runs the credits: showing highlights the top left control and queues the sounds, and each fixed
 * step polls input, with cancel leading to the main menu.
 */
#include "screens/CreditsScreen.h"

#include "core/Vorn.h"
#include "screens/ScreenNavigation.h"
#include "screens/ScreenSounds.h"

namespace vorn {

void CreditsScreen::GoToMainMenuScreen() { Vorn::StartMainMenuScreen(); }

void DefaultCreditsScreen::OnShow() {
    CreditsScreen::OnShow();
    ScreenNavigation::HighlightOption(*this, ScreenNavigation::FindTopLeftSelectable(*this));
    QueueShowSounds(*this, music, stopPreviousSoundEffectsOnLoad, onLoadSound, delayBeforePlayingMusic);
}

void DefaultCreditsScreen::DoFixedUpdate() {
    CreditsScreen::DoFixedUpdate();
    const auto cancel = Vorn::Action::Of<&DefaultCreditsScreen::Cancel>(platform::Handle<DefaultCreditsScreen>(this));
    // The three empty values stand for the move, select and cancel sounds.
    ScreenNavigation::NavigateByInput(*this, {}, {}, {}, cancel);
}

}  // namespace vorn
