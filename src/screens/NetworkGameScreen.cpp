/*
 * Passes the network menu's choices on to the manager's screen starters, and fills the stock
 * screen's text with address and port each time it is shown.
 */
#include "screens/NetworkGameScreen.h"

#include "addons/AdsController.h"
#include "data/GlobalInfo.h"
#include "platform/network/HostAddresses.h"

namespace vorn {

void NetworkGameScreen::GoToMainMenu() {
    AdsController::ShowAds();
    Vorn::StartMainMenuScreen();
}

std::string NetworkGameScreen::GetIPv6() { return platform::HostAddresses::GetIPv6(); }

void NetworkGameScreen::GoToJoinGameScreen() { Vorn::StartJoinGameScreen(); }

void NetworkGameScreen::GoToHostGameScreen() { Vorn::StartHostGameScreen(); }

std::string NetworkGameScreen::GetIP() { return platform::HostAddresses::GetIP(); }

// The port shown is the configured one, whether a server runs or not.
void DefaultNetworkScreen::OnShow() {
    LobbyScreen::OnShow();
    if (!myInfoText) return;
    const auto& config = Vorn::config();
    // A default-constructed NetworkOptions supplies the port when there is no configuration or it
    // holds no network options.
    const int port = config && config->networkOptions ? config->networkOptions->port : NetworkOptions{}.port;
    myInfoText->text = "IP: " + GetIP() + "\nPort: " + std::to_string(port);
}

}  // namespace vorn
