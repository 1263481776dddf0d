/*
 * Turns the main menu's buttons into calls on Vorn, and readies the stock menu when it is shown.
 * Handlers that lead to another screen or mode ask AdsController for an ad before the switch;
 * quitting, the rating link and the more-games button do not. OnShow sets up the buttons, the
 * highlight and the sounds, and DoFixedUpdate then reads the controllers on each fixed step.
 */
#include "screens/MainMenuScreen.h"

#include "addons/AdsController.h"
#include "addons/MoreGamesController.h"
#include "core/Vorn.h"
#include "platform/app/Application.h"
#include "screens/ScreenNavigation.h"
#include "screens/ScreenSounds.h"

namespace vorn {

void MainMenuScreen::GoToNetworkPlayScreen() {
    AdsController::ShowAds();
    Vorn::StartNetworkGameScreen();
}

void MainMenuScreen::GoToBluetoothPlayScreen() {
    AdsController::ShowAds();
    Vorn::StartBluetoothGameScreen();
}

void MainMenuScreen::GoToTrainingModeScreen() {
    AdsController::ShowAds();
    Vorn::StartTrainingMode();
}

void MainMenuScreen::GoToOptionsScreen() {
    AdsController::ShowAds();
    Vorn::StartOptionsScreen();
}

void MainMenuScreen::GoToCreditsScreen() {
    AdsController::ShowAds();
    Vorn::StartCreditsScreen();
}

void MainMenuScreen::GoToVersusModeScreen() {
    AdsController::ShowAds();
    Vorn::StartVersusModeScreen();
}

void MainMenuScreen::GoToStoryModeScreen() {
    AdsController::ShowAds();
    Vorn::StartStoryMode();
}

void MainMenuScreen::Quit() { Vorn::Quit(); }

void DefaultMainMenuScreen::OnShow() {
    MainMenuScreen::OnShow();
    // The network buttons are set before the first highlight is chosen, so that it never lands on one that is off.
    if (buttonNetwork) buttonNetwork->SetInteractable(Vorn::isNetworkAddonInstalled());
    // Needs both: with the add-on on a desktop the button stays off, and without the add-on it is
    // off everywhere.
    if (buttonBluetooth)
        buttonBluetooth->SetInteractable(Vorn::isNetworkAddonInstalled() && platform::Application::isMobilePlatform());
    ScreenNavigation::HighlightOption(*this, ScreenNavigation::FindTopLeftSelectable(*this));
    QueueShowSounds(*this, music, stopPreviousSoundEffectsOnLoad, onLoadSound, delayBeforePlayingMusic);
}

void DefaultMainMenuScreen::DoFixedUpdate() {
    MainMenuScreen::DoFixedUpdate();
    // The last argument, the cancel callback, is empty: unlike the lobby screens, this one names
    // no back operation.
    ScreenNavigation::NavigateByInput(*this, moveCursorSound.asset, selectSound.asset, cancelSound.asset, {});
}

void DefaultMainMenuScreen::OpenRatingLink(const std::string& link) { platform::Application::OpenURL(link); }

void DefaultMainMenuScreen::MoreGameButtonOnClick() { MoreGamesController::OpenFromMenu(); }

}  // namespace vorn
