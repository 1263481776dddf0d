/*
 * Turns a choice made after a versus battle into the next screen. A control's method requests an
 * ad and hands its option to TrySelectOption, which calls SelectOption at once or, when connected,
 * sends a request instead. SelectOption sets closing_ and lets Choose start the screen; closing_
 * is not reset, so one instance acts on one choice.
 */
#include "screens/VersusModeAfterBattleScreen.h"

#include "addons/AdsController.h"
#include "core/Vorn.h"
#include "screens/NetworkChoice.h"
#include "screens/ScreenNavigation.h"
#include "screens/ShowingSteps.h"

namespace vorn {

using platform::Handle;

void VersusModeAfterBattleScreen::SelectOption(int option, int) {
    // The range is tested before the cast to Option. A number such as -1 or 4 leaves closing_
    // false, so a valid choice can still follow.
    if (closing_ || option < 0 || option > 3) return;
    closing_ = true;
    Choose(static_cast<Option>(option));
}

void VersusModeAfterBattleScreen::Choose(Option option) {
    // There is no default because SelectOption admits only 0 to 3; a new option needs a case here
    // and a higher bound there.
    switch (option) {
        case Option::RepeatBattle: return Vorn::StartLoadingBattleScreen();
        case Option::CharacterSelectionScreen: return Vorn::StartCharacterSelectionScreen();
        case Option::StageSelectionScreen: return Vorn::StartStageSelectionScreen();
        case Option::MainMenu: return Vorn::StartMainMenuScreen();
    }
}

void VersusModeAfterBattleScreen::TrySelectOption(int option, int player) {
    if (!Vorn::isConnected()) return SelectOption(option, player);
    // In a network game nothing happens to the screen yet: closing_ stays false until the choice
    // arrives through SelectOption.
    if (player != Vorn::GetLocalPlayer()) return;
    RequestOptionSelection(player, option);
}

void VersusModeAfterBattleScreen::RepeatBattle() {
    AdsController::ShowAds();
    TrySelectOption(static_cast<int>(Option::RepeatBattle), Vorn::GetLocalPlayer());
}

void VersusModeAfterBattleScreen::GoToCharacterSelectionScreen() {
    AdsController::ShowAds();
    TrySelectOption(static_cast<int>(Option::CharacterSelectionScreen), Vorn::GetLocalPlayer());
}

void VersusModeAfterBattleScreen::GoToStageSelectionScreen() {
    AdsController::ShowAds();
    TrySelectOption(static_cast<int>(Option::StageSelectionScreen), Vorn::GetLocalPlayer());
}

void VersusModeAfterBattleScreen::GoToMainMenu() {
    AdsController::ShowAds();
    TrySelectOption(static_cast<int>(Option::MainMenu), Vorn::GetLocalPlayer());
}

void DefaultVersusModeAfterBattleScreen::OnEnable() {
    VersusModeAfterBattleScreen::OnEnable();
    AddCoins(kRewardCoins);
}

void DefaultVersusModeAfterBattleScreen::OnShow() {
    VersusModeAfterBattleScreen::OnShow();
    QueueShowingSounds(*this, music, stopPreviousSoundEffectsOnLoad, onLoadSound, delayBeforePlayingMusic);
}

void DefaultVersusModeAfterBattleScreen::DoFixedUpdate() {
    VersusModeAfterBattleScreen::DoFixedUpdate();
    // Bound to the base's method but to this object's handle; as GoToMainMenu is virtual, an
    // override is the one called.
    const auto cancel = platform::Delegate<void()>::Of<&VersusModeAfterBattleScreen::GoToMainMenu>(
        Handle<DefaultVersusModeAfterBattleScreen>(this));
    ScreenNavigation::NavigateByInput(*this, moveCursorSound.asset, selectSound.asset, cancelSound.asset, cancel);
}

}  // namespace vorn
