/*
 * Fills the type registry with names: screen classes, each given with the name of its base, and
 * the methods that can be called on them. Operations shared by a family of screens are registered
 * under the base's name, those of a stock screen under its own. The Operation and SliderOperation
 * helpers wrap the registry's calls for methods without an argument, with one, and with a slider.
 * RegisterStoryAndOptionScreenTypes runs the three groups in turn.
 */
#include "screens/StoryScreenTypes.h"

#include "platform/types/TypeRegistry.h"
#include "platform/ui/Slider.h"
#include "screens/ScreenTypes.h"
#include "screens/Screens.h"

namespace vorn {
namespace {

using platform::Handle;
using platform::Slider;
using platform::TypeRegistry;

// T is deduced from the member pointer, and for an inherited method that is the class declaring
// it, even when the pointer is written through a derived class. The compiler does not compare T
// with the type string, so the two must be kept in step by hand.
template <class T>
void Operation(const char* type, const char* name, void (T::*method)()) {
    TypeRegistry::RegisterOperation<T>(type, name, method);
}

// Chosen when the method takes exactly one argument; Arg becomes that parameter's type, as float
// for SetMusicVolume.
template <class T, class Arg>
void Operation(const char* type, const char* name, void (T::*method)(Arg)) {
    TypeRegistry::RegisterOperation<T, Arg>(type, name, method);
}

// An operation of the stock options screen that takes the slider whose value changed.
template <void (DefaultOptionsScreen::*Method)(const Slider*)>
void SliderOperation(const char* name) {
    // The registry passes a Handle while the methods take a plain pointer, so the lambda converts
    // between them. Method is a template parameter, which lets the lambda reach it without a
    // capture.
    TypeRegistry::RegisterOperation<DefaultOptionsScreen, Handle<Slider>>(
        "DefaultOptionsScreen", name,
        [](DefaultOptionsScreen& screen, const Handle<Slider>& slider) { (screen.*Method)(slider.Get()); });
}

void RegisterIntroAndStory() {
    // Registered once under the base name that both intro screens below give as their parent.
    Operation("IntroScreen", "GoToMainMenu", &IntroScreen::GoToMainMenu);
    RegisterScreenClass<TextureIntroScreen>("TextureIntroScreen", "IntroScreen");
    RegisterScreenClass<VideoIntroScreen>("VideoIntroScreen", "IntroScreen");
    Operation("StoryModeScreen", "GoToNextScreen", &StoryModeScreen::GoToNextScreen);
    RegisterScreenClass<StoryModeTextureScreen>("StoryModeTextureScreen", "StoryModeScreen");
    RegisterScreenClass<StoryModeVideoScreen>("StoryModeVideoScreen", "StoryModeScreen");
    RegisterScreenClass<DefaultGameOverScreen>("DefaultGameOverScreen", "StoryModeScreen");
    RegisterScreenClass<DefaultCongratulationsScreen>("DefaultCongratulationsScreen", "StoryModeScreen");
    // The continue screen has a base of its own: StoryModeContinueScreen does not derive from
    // StoryModeScreen, so it has no GoToNextScreen and offers its two choices instead.
    const char* prompt = "StoryModeContinueScreen";
    Operation(prompt, "GoToGameOverScreen", &StoryModeContinueScreen::GoToGameOverScreen);
    Operation(prompt, "RepeatBattle", &StoryModeContinueScreen::RepeatBattle);
    RegisterScreenClass<DefaultContinueScreen>("DefaultContinueScreen", prompt);
}

void RegisterOptions() {
    using O = OptionsScreen;
    const char* options = "OptionsScreen";
    Operation(options, "GoToControlsScreen", &O::GoToControlsScreen);
    Operation(options, "GoToMainMenuScreen", &O::GoToMainMenuScreen);
    Operation(options, "ToggleAIEngine", &O::ToggleAIEngine);
    Operation(options, "ToggleMusic", &O::ToggleMusic);
    Operation(options, "ToggleSoundFX", &O::ToggleSoundFX);
    Operation(options, "ToggleDebugMode", &O::ToggleDebugMode);
    Operation(options, "SetMusic", &O::SetMusic);
    Operation(options, "SetSoundFX", &O::SetSoundFX);
    Operation(options, "SetDebugMode", &O::SetDebugMode);
    Operation(options, "MuteMusic", &O::MuteMusic);
    Operation(options, "MuteSoundFX", &O::MuteSoundFX);
    // The cast settles on the float form before Operation deduces its types from the pointer; an
    // overloaded name alone could leave that deduction ambiguous.
    Operation(options, "SetMusicVolume", static_cast<void (O::*)(float)>(&O::SetMusicVolume));
    Operation(options, "SetSoundFXVolume", static_cast<void (O::*)(float)>(&O::SetSoundFXVolume));
    RegisterScreenClass<DefaultOptionsScreen>("DefaultOptionsScreen", options);
    // The sliders' change events pass the slider itself ("arg": "self").
    SliderOperation<&DefaultOptionsScreen::SetMusicVolume>("SetMusicVolume");
    // The same operation name now stands under two types: on OptionsScreen it takes a float, on
    // DefaultOptionsScreen the slider. SetAIDifficulty is registered only in the slider form.
    SliderOperation<&DefaultOptionsScreen::SetSoundFXVolume>("SetSoundFXVolume");
    SliderOperation<&DefaultOptionsScreen::SetAIDifficulty>("SetAIDifficulty");
}

void RegisterPauseAndAfterBattle() {
    Operation("PauseScreen", "GoToMainMenu", &PauseScreen::GoToMainMenu);
    Operation("PauseScreen", "ResumeGame", &PauseScreen::ResumeGame);
    using P = DefaultPauseScreen;
    RegisterScreenClass<P>("DefaultPauseScreen", "PauseScreen");
    Operation("DefaultPauseScreen", "GoToScreen", &P::GoToScreen);
    Operation("DefaultPauseScreen", "ShowBackToMenuConfirmationDialog", &P::ShowBackToMenuConfirmationDialog);
    // The cast selects the form without arguments, the one a control can call with nothing to
    // pass.
    Operation("DefaultPauseScreen", "HideBackToMenuConfirmationDialog",
              static_cast<void (P::*)()>(&P::HideBackToMenuConfirmationDialog));
    using A = VersusModeAfterBattleScreen;
    const char* after = "VersusModeAfterBattleScreen";
    // These four methods are virtual, so calling them through the base's pointers still reaches an
    // override in a derived screen.
    Operation(after, "RepeatBattle", &A::RepeatBattle);
    Operation(after, "GoToCharacterSelectionScreen", &A::GoToCharacterSelectionScreen);
    Operation(after, "GoToStageSelectionScreen", &A::GoToStageSelectionScreen);
    Operation(after, "GoToMainMenu", &A::GoToMainMenu);
    RegisterScreenClass<DefaultVersusModeAfterBattleScreen>("DefaultVersusModeAfterBattleScreen", after);
}

}  // namespace

void RegisterStoryAndOptionScreenTypes() {
    RegisterIntroAndStory();
    RegisterOptions();
    RegisterPauseAndAfterBattle();
}

}  // namespace vorn
