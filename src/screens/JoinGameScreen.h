#pragma once
// The join screen: connects to the address typed into its field. The manager goes on to the game when the
// connection succeeds and to the connection-lost screen when it fails; back returns to the network game menu.
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiElement.h"
#include "screens/LobbyScreen.h"
#include "core/VornScreen.h"

namespace vorn {

class JoinGameScreen : public VornScreen {
public:
    virtual void GoToNetworkGameScreen();
    // Games are joined by address; there is no list to refresh.
    virtual void RefreshGameList();
    // Joins the field's text as it stands: no trimming and no check here, the transport refuses what it cannot
    // use and the manager shows the connection-lost screen.
    virtual void JoinGame(const platform::InputField* address);
    virtual void GoToConnectionLostScreen();
};

class DefaultJoinGameScreen : public LobbyScreen<JoinGameScreen> {
public:
    UiElement<platform::Text> connectionStatus;  // for the template; the screen never writes it

    template <class V>
    static void Fields(V& v) {
        LobbyScreen::Fields(v);
        v("connectionStatus", &DefaultJoinGameScreen::connectionStatus);
    }

protected:
    void Cancel() override { GoToNetworkGameScreen(); }
};

}  // namespace vorn
