/*
 * Forwards the join screen's operations to Vorn, which switches screens and opens the connection.
 */
#include "screens/JoinGameScreen.h"

#include "platform/log/Log.h"

namespace vorn {

void JoinGameScreen::GoToNetworkGameScreen() { Vorn::StartNetworkGameScreen(); }

void JoinGameScreen::RefreshGameList() {}

void JoinGameScreen::JoinGame(const platform::InputField* address) {
    // The template's address field may not resolve; that is logged and no connection is tried.
    if (!address) {
        platform::Log::Error("Join Game Screen: the Join button names no address field; nothing is joined");
        return;
    }
    Vorn::JoinGame(address->text());
}

void JoinGameScreen::GoToConnectionLostScreen() { Vorn::StartConnectionLostScreen(); }

}  // namespace vorn
