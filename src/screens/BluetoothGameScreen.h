#pragma once
// The Bluetooth lobby: hosts a game, or joins one through the system's device list. Back leads to the main menu,
// after an ad request.
#include "screens/LobbyScreen.h"
#include "core/VornScreen.h"

namespace vorn {

class BluetoothGameScreen : public VornScreen {
public:
    virtual void GoToMainMenu();
    virtual void JoinGame();
    virtual void HostGame();
};

class DefaultBluetoothGameScreen : public LobbyScreen<BluetoothGameScreen> {
protected:
    void Cancel() override { GoToMainMenu(); }
};

}  // namespace vorn
