#include "screens/VersusModeScreen.h"

#include "addons/AdsController.h"
#include "core/Vorn.h"
#include "screens/ScreenNavigation.h"
#include "screens/ScreenSounds.h"

namespace vorn {

// Two players on one device never count an ad request.
void VersusModeScreen::SelectPlayerVersusPlayer() { Vorn::StartPlayerVersusPlayer(); }

void VersusModeScreen::SelectCpuVersusCpu() {
    AdsController::ShowAds();
    Vorn::StartCpuVersusCpu();
}

void VersusModeScreen::GoToMainMenu() {
    AdsController::ShowAds();
    Vorn::StartMainMenuScreen();
}

void VersusModeScreen::SelectPlayerVersusCpu() {
    AdsController::ShowAds();
    Vorn::StartPlayerVersusCpu();
}

void DefaultVersusModeScreen::OnShow() {
    VersusModeScreen::OnShow();
    ScreenNavigation::HighlightOption(*this, ScreenNavigation::FindTopLeftSelectable(*this));
    QueueShowSounds(*this, music, stopPreviousSoundEffectsOnLoad, onLoadSound, delayBeforePlayingMusic);
}

void DefaultVersusModeScreen::DoFixedUpdate() {
    VersusModeScreen::DoFixedUpdate();
    // Bound to this screen's handle, so the override of GoToMainMenu is the one called.
    const auto cancel = Vorn::Action::Of<&DefaultVersusModeScreen::Cancel>(platform::Handle<DefaultVersusModeScreen>(this));
    ScreenNavigation::NavigateByInput(*this, moveCursorSound.asset, selectSound.asset, cancelSound.asset, cancel);
}

}  // namespace vorn
