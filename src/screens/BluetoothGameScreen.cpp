/*
 * Passes each lobby choice straight on to Vorn; the ad request precedes the main menu's start.
 */
#include "screens/BluetoothGameScreen.h"

#include "addons/AdsController.h"

namespace vorn {

void BluetoothGameScreen::GoToMainMenu() {
    AdsController::ShowAds();
    Vorn::StartMainMenuScreen();
}

void BluetoothGameScreen::JoinGame() { Vorn::JoinBluetoothGame(); }

void BluetoothGameScreen::HostGame() { Vorn::HostBluetoothGame(); }

}  // namespace vorn
