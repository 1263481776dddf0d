#include "screens/DefaultVornScreen.h"

#include "core/Vorn.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiTemplate.h"
#include "screens/Screens.h"
#include "screens/ScreenNavigation.h"

namespace vorn {

using platform::Delegate;
using platform::Handle;

void DefaultVornScreen::OnShow() {
    VornScreen::OnShow();
    ScreenNavigation::HighlightOption(*this, ScreenNavigation::FindTopLeftSelectable(*this));
    const Handle<DefaultVornScreen> self(this);
    if (music.asset) Vorn::DelayLocalAction(Delegate<void()>::Of<&DefaultVornScreen::PlayMusic>(self),
                                            delayBeforePlayingMusic);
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

void DefaultVornScreen::CancelAction() {
    if (cancelButton) cancelButton->onClick.Invoke();
}

void DefaultVornScreen::PlayMusic() { Vorn::PlayMusic(music); }
void DefaultVornScreen::PlayLoadSound() { Vorn::PlaySound(onLoadSound); }

namespace {

// The intro, options, pause, story and after-battle screens. A plain VornScreen is a page that only shows.
void RegisterIntroStoryOptionsAndPauseScreenTypes() {
    using platform::UiComponentTypes;
    UiComponentTypes::Register<VornScreen>("VornScreen");
    UiComponentTypes::Register<TextureIntroScreen>("TextureIntroScreen", {"IntroScreen", "VornScreen"});
    UiComponentTypes::Register<VideoIntroScreen>("VideoIntroScreen", {"IntroScreen", "VornScreen"});
    UiComponentTypes::Register<DefaultOptionsScreen>("DefaultOptionsScreen", {"OptionsScreen", "VornScreen"});
    UiComponentTypes::Register<DefaultPauseScreen>("DefaultPauseScreen", {"PauseScreen", "VornScreen"});
    UiComponentTypes::Register<StoryModeTextureScreen>("StoryModeTextureScreen", {"StoryModeScreen", "VornScreen"});
    UiComponentTypes::Register<StoryModeVideoScreen>("StoryModeVideoScreen", {"StoryModeScreen", "VornScreen"});
    UiComponentTypes::Register<DefaultContinueScreen>("DefaultContinueScreen", {"StoryModeContinueScreen", "VornScreen"});
    UiComponentTypes::Register<DefaultGameOverScreen>("DefaultGameOverScreen", {"StoryModeScreen", "VornScreen"});
    UiComponentTypes::Register<DefaultCongratulationsScreen>("DefaultCongratulationsScreen",
                                                             {"StoryModeScreen", "VornScreen"});
    UiComponentTypes::Register<DefaultVersusModeAfterBattleScreen>("DefaultVersusModeAfterBattleScreen",
                                                                   {"VersusModeAfterBattleScreen", "VornScreen"});
}

}  // namespace

void RegisterScreenTypes() {
    using platform::UiComponentTypes;
    UiComponentTypes::Register<DefaultVornScreen>("DefaultVornScreen", {"VornScreen"});
    RegisterIntroStoryOptionsAndPauseScreenTypes();
    UiComponentTypes::Register<platform::Button>("Button", {"Selectable"});
    UiComponentTypes::Register<platform::Toggle>("Toggle", {"Selectable"});
    UiComponentTypes::Register<platform::Slider>("Slider", {"Selectable"});
    UiComponentTypes::Register<platform::InputField>("InputField", {"Selectable"});
}

}  // namespace vorn
