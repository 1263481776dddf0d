/*
 * Gives simple menu screens their common behaviour and registers the screen and control types by
 * name. On show the screen highlights its top left control and queues music and load sound; each
 * fixed step it feeds input to ScreenNavigation, where cancel ends in a press of the cancel
 * button. RegisterScreenTypes names the base screens here and leaves further types to three more
 * functions.
 */
#include "screens/DefaultVornScreen.h"

#include "core/Vorn.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiTemplate.h"
#include "screens/Gradient.h"
#include "screens/LobbyScreenTypes.h"
#include "screens/MenuScreenTypes.h"
#include "screens/ScreenNavigation.h"
#include "screens/ScreenTypes.h"
#include "screens/Screens.h"
#include "screens/StoryScreenTypes.h"

namespace vorn {

using platform::Delegate;
using platform::Handle;

void DefaultVornScreen::OnShow() {
    VornScreen::OnShow();
    ScreenNavigation::HighlightOption(*this, ScreenNavigation::FindTopLeftSelectable(*this));
    const Handle<DefaultVornScreen> self(this);
    // Queued with the screen's handle, and only when there is a clip to play.
    if (music.asset) Vorn::DelayLocalAction(Delegate<void()>::Of<&DefaultVornScreen::PlayMusic>(self),
                                            delayBeforePlayingMusic);
    // Takes effect at once, while the load sound is still waiting in the queue, so it is aimed at
    // sounds from before this screen.
    if (stopPreviousSoundEffectsOnLoad) Vorn::StopSounds();
    if (onLoadSound.asset)
        Vorn::DelayLocalAction(Delegate<void()>::Of<&DefaultVornScreen::PlayLoadSound>(self), delayBeforePlayingMusic);
}

void DefaultVornScreen::DoFixedUpdate() {
    VornScreen::DoFixedUpdate();
    // Bound to this screen's handle: no allocation, and the override of CancelAction is the one called.
    const auto cancel = Delegate<void()>::Of<&DefaultVornScreen::Cancel>(Handle<DefaultVornScreen>(this));
    ScreenNavigation::NavigateByInput(*this, moveCursorSound.asset, selectSound.asset, cancelSound.asset, cancel);
}

// Cancel acts as a click on the screen's own cancel button, so whatever is wired to that button
// also answers the controller. Without a button, cancel does nothing.
void DefaultVornScreen::CancelAction() {
    if (cancelButton) cancelButton->onClick.Invoke();
}

// Both read their clip when the delay is over, so a clip changed in the meantime is the one
// played.
void DefaultVornScreen::PlayMusic() { Vorn::PlayMusic(music); }
void DefaultVornScreen::PlayLoadSound() { Vorn::PlaySound(onLoadSound); }

void RegisterScreenTypes() {
    using platform::TypeRegistry;
    using platform::UiComponentTypes;
    RegisterScreenClass<VornScreen>("VornScreen", "");
    // These are pointers to virtual methods, so calling one by name on a derived screen runs that
    // screen's override. That is why the three are registered on the base class and not again for
    // each screen below.
    TypeRegistry::RegisterOperation<VornScreen>("VornScreen", "OnShow", &VornScreen::OnShow);
    TypeRegistry::RegisterOperation<VornScreen>("VornScreen", "OnHide", &VornScreen::OnHide);
    TypeRegistry::RegisterOperation<VornScreen>("VornScreen", "DoFixedUpdate", &VornScreen::DoFixedUpdate);
    RegisterScreenClass<IntroScreen>("IntroScreen", "VornScreen");
    RegisterScreenClass<MainMenuScreen>("MainMenuScreen", "VornScreen");
    RegisterScreenClass<OptionsScreen>("OptionsScreen", "VornScreen");
    RegisterScreenClass<CreditsScreen>("CreditsScreen", "VornScreen");
    RegisterScreenClass<PauseScreen>("PauseScreen", "VornScreen");
    RegisterScreenClass<CharacterSelectionScreen>("CharacterSelectionScreen", "VornScreen");
    RegisterScreenClass<StageSelectionScreen>("StageSelectionScreen", "VornScreen");
    RegisterScreenClass<LoadingBattleScreen>("LoadingBattleScreen", "VornScreen");
    RegisterScreenClass<StoryModeContinueScreen>("StoryModeContinueScreen", "VornScreen");
    RegisterScreenClass<StoryModeScreen>("StoryModeScreen", "VornScreen");
    RegisterScreenClass<VersusModeScreen>("VersusModeScreen", "VornScreen");
    RegisterScreenClass<VersusModeAfterBattleScreen>("VersusModeAfterBattleScreen", "VornScreen");
    RegisterScreenClass<ConnectionLostScreen>("ConnectionLostScreen", "VornScreen");
    RegisterScreenClass<HostGameScreen>("HostGameScreen", "VornScreen");
    RegisterScreenClass<JoinGameScreen>("JoinGameScreen", "VornScreen");
    RegisterScreenClass<NetworkGameScreen>("NetworkGameScreen", "VornScreen");
    RegisterScreenClass<BluetoothGameScreen>("BluetoothGameScreen", "VornScreen");
    RegisterScreenClass<DefaultVornScreen>("DefaultVornScreen", "VornScreen");
    TypeRegistry::RegisterOperation<DefaultVornScreen>("DefaultVornScreen", "CancelAction",
                                                       &DefaultVornScreen::CancelAction);
    // Each of these four controls is listed with Selectable as its second name; Gradient goes with
    // BaseMeshEffect instead.
    UiComponentTypes::Register<platform::Button>("Button", {"Selectable"});
    UiComponentTypes::Register<platform::Toggle>("Toggle", {"Selectable"});
    UiComponentTypes::Register<platform::Slider>("Slider", {"Selectable"});
    UiComponentTypes::Register<platform::InputField>("InputField", {"Selectable"});
    UiComponentTypes::Register<Gradient>("Gradient", {"BaseMeshEffect"});
    RegisterMenuScreenTypes();
    RegisterLobbyScreenTypes();
    RegisterStoryAndOptionScreenTypes();
}

}  // namespace vorn
