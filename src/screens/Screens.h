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
#include "screens/VornScreen.h"

namespace vorn {

class IntroScreen : public VornScreen {};
class OptionsScreen : public VornScreen {};
class PauseScreen : public VornScreen {};
class StoryModeContinueScreen : public VornScreen {};

// Story openings, endings, conversations, the game-over and congratulations screens.
class StoryModeScreen : public VornScreen {
public:
    // Set when the screen is shown; may be empty. The screen runs it when the player leaves.
    platform::Delegate<void()> nextScreenAction;
};

class VersusModeAfterBattleScreen : public VornScreen {};
class ConnectionLostScreen : public VornScreen {};
class HostGameScreen : public VornScreen {};
class JoinGameScreen : public VornScreen {};
class NetworkGameScreen : public VornScreen {};
class BluetoothGameScreen : public VornScreen {};

}  // namespace vorn
