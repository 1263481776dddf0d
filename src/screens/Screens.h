#pragma once
// The kinds of screen the configuration names as templates. The manager tells them apart by class: a story screen
// gets the action to run when the player leaves it, and a live main menu keeps the connection-lost screen away.
#include "platform/events/Delegate.h"
#include "screens/CharacterSelectionScreen.h"
#include "screens/CreditsScreen.h"
#include "screens/LoadingBattleScreen.h"
#include "screens/MainMenuScreen.h"
#include "screens/StageSelectionScreen.h"
#include "screens/VersusModeScreen.h"
#include "screens/IntroScreens.h"
#include "screens/OptionsScreen.h"
#include "screens/PauseScreens.h"
#include "screens/StoryModeScreens.h"
#include "screens/VersusModeAfterBattleScreen.h"
#include "screens/VornScreen.h"

namespace vorn {

class ConnectionLostScreen : public VornScreen {};
class HostGameScreen : public VornScreen {};
class JoinGameScreen : public VornScreen {};
class NetworkGameScreen : public VornScreen {};
class BluetoothGameScreen : public VornScreen {};

}  // namespace vorn
