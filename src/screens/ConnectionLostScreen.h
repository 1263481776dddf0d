#pragma once
// Shown when a connection fails or breaks: back to the main menu (without an ad request), or to the lobby of the
// mode that was played, Bluetooth or the local network.
#include "screens/LobbyScreen.h"
#include "core/VornScreen.h"

namespace vorn {

class ConnectionLostScreen : public VornScreen {
public:
    virtual void GoToMainMenu();
    virtual void GoToNetworkGameScreen();
};

class DefaultConnectionLostScreen : public LobbyScreen<ConnectionLostScreen> {
protected:
    void Cancel() override { GoToMainMenu(); }
};

}  // namespace vorn
