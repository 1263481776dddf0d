/*
 * Hands both ways out of the lost-connection screen straight to Vorn.
 */
#include "screens/ConnectionLostScreen.h"

namespace vorn {

void ConnectionLostScreen::GoToMainMenu() { Vorn::StartMainMenuScreen(); }

void ConnectionLostScreen::GoToNetworkGameScreen() { Vorn::GoToNetworkGameScreen(); }

}  // namespace vorn
