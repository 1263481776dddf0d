#pragma once
// The network game menu: this device's address and port, and the ways to host or join a game on the local
// network. Back leads to the main menu, after an ad request.
#include <string>

#include "platform/ui/Text.h"
#include "platform/ui/UiElement.h"
#include "screens/LobbyScreen.h"
#include "core/VornScreen.h"

namespace vorn {

class NetworkGameScreen : public VornScreen {
public:
    virtual void GoToMainMenu();
    // The last address the device's host name resolves to; empty when it resolves to none.
    virtual std::string GetIPv6();
    virtual void GoToJoinGameScreen();
    virtual void GoToHostGameScreen();
    // The address the other device joins: the first one of this machine that is not a loopback one.
    virtual std::string GetIP();
};

class DefaultNetworkScreen : public LobbyScreen<NetworkGameScreen> {
public:
    UiElement<platform::Text> myInfoText;  // optional: "IP: …\nPort: …"

    template <class V>
    static void Fields(V& v) {
        LobbyScreen::Fields(v);
        v("myInfoText", &DefaultNetworkScreen::myInfoText);
    }

    void OnShow() override;

protected:
    void Cancel() override { GoToMainMenu(); }
};

}  // namespace vorn
