#pragma once
// The host screen: starts a server on the configured port and waits for the other player. The manager leaves it
// when that player arrives; back returns to the network game menu, which closes the server.
#include "platform/ui/Text.h"
#include "platform/ui/UiElement.h"
#include "screens/LobbyScreen.h"
#include "core/VornScreen.h"

namespace vorn {

class HostGameScreen : public VornScreen {
public:
    virtual void GoToConnectionLostScreen();
    virtual void StartHostGame();
    virtual void GoToNetworkGameScreen();
};

class DefaultHostGameScreen : public LobbyScreen<HostGameScreen> {
public:
    UiElement<platform::Text> connectionStatus;

    template <class V>
    static void Fields(V& v) {
        LobbyScreen::Fields(v);
        v("connectionStatus", &DefaultHostGameScreen::connectionStatus);
    }

    // Shows "Waiting for players..." first; nothing changes that text afterwards, also when the server cannot start.
    void StartHostGame() override;

protected:
    void Cancel() override { GoToNetworkGameScreen(); }
};

}  // namespace vorn
