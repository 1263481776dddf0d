#include "screens/HostGameScreen.h"

namespace vorn {

void HostGameScreen::GoToConnectionLostScreen() { Vorn::StartConnectionLostScreen(); }

// A server for one client, asking for NAT traversal (which the peer networking does not offer).
void HostGameScreen::StartHostGame() { Vorn::HostGame(); }

void HostGameScreen::GoToNetworkGameScreen() { Vorn::StartNetworkGameScreen(); }

void DefaultHostGameScreen::StartHostGame() {
    if (connectionStatus) connectionStatus->text = "Waiting for players...";
    HostGameScreen::StartHostGame();
}

}  // namespace vorn
