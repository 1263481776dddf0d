/*
 * Registers the menu screens, and the methods that template controls can call on them, by name.
 * RegisterMenuScreenTypes runs one helper per group of screens. Methods shared by the versions of
 * a screen go under the general name, such as StageSelectionScreen, which is also passed when a
 * concrete class is registered; methods of one version go under that version's own name. Templates
 * use these strings, so they must stay the same when the C++ names change.
 */
#include "screens/MenuScreenTypes.h"

#include <string>

#include "platform/types/TypeRegistry.h"
#include "platform/ui/UiAnimator.h"
#include "platform/ui/UiTemplate.h"
#include "screens/ScreenTypes.h"
#include "screens/Screens.h"

namespace vorn {
namespace {

using platform::TypeRegistry;

// Takes methods without arguments; the overload below takes one argument, and the compiler picks
// between them by the pointer's type.
template <class T>
void Operation(const char* type, const char* name, void (T::*method)()) {
    TypeRegistry::RegisterOperation<T>(type, name, method);
}

// Arg is deduced exactly as the method declares it, so an int parameter registers as int and a
// const reference would register as a reference.
template <class T, class Arg>
void Operation(const char* type, const char* name, void (T::*method)(Arg)) {
    TypeRegistry::RegisterOperation<T, Arg>(type, name, method);
}

void RegisterMainMenu() {
    const char* menu = "MainMenuScreen";
    Operation(menu, "GoToNetworkPlayScreen", &MainMenuScreen::GoToNetworkPlayScreen);
    Operation(menu, "GoToBluetoothPlayScreen", &MainMenuScreen::GoToBluetoothPlayScreen);
    Operation(menu, "GoToTrainingModeScreen", &MainMenuScreen::GoToTrainingModeScreen);
    Operation(menu, "GoToOptionsScreen", &MainMenuScreen::GoToOptionsScreen);
    Operation(menu, "GoToCreditsScreen", &MainMenuScreen::GoToCreditsScreen);
    Operation(menu, "GoToVersusModeScreen", &MainMenuScreen::GoToVersusModeScreen);
    Operation(menu, "GoToStoryModeScreen", &MainMenuScreen::GoToStoryModeScreen);
    Operation(menu, "Quit", &MainMenuScreen::Quit);
    RegisterScreenClass<DefaultMainMenuScreen>("DefaultMainMenuScreen", menu);
    // Registered directly and not through Operation, which would deduce const std::string& as the
    // argument type; here the registry is told plain std::string.
    TypeRegistry::RegisterOperation<DefaultMainMenuScreen, std::string>(
        "DefaultMainMenuScreen", "OpenRatingLink", &DefaultMainMenuScreen::OpenRatingLink);
    TypeRegistry::RegisterOperation<DefaultMainMenuScreen>("DefaultMainMenuScreen", "MoreGameButtonOnClick",
                                                           &DefaultMainMenuScreen::MoreGameButtonOnClick);
}

void RegisterVersusAndCredits() {
    const char* versus = "VersusModeScreen";
    Operation(versus, "SelectPlayerVersusPlayer", &VersusModeScreen::SelectPlayerVersusPlayer);
    Operation(versus, "SelectCpuVersusCpu", &VersusModeScreen::SelectCpuVersusCpu);
    Operation(versus, "GoToMainMenu", &VersusModeScreen::GoToMainMenu);
    Operation(versus, "SelectPlayerVersusCpu", &VersusModeScreen::SelectPlayerVersusCpu);
    RegisterScreenClass<DefaultVersusModeScreen>("DefaultVersusModeScreen", versus);
    // CreditsScreen is spelled out in both calls; keep the two alike.
    Operation("CreditsScreen", "GoToMainMenuScreen", &CreditsScreen::GoToMainMenuScreen);
    RegisterScreenClass<DefaultCreditsScreen>("DefaultCreditsScreen", "CreditsScreen");
}

void RegisterCharacterSelection() {
    using S = CharacterSelectionScreen;
    const char* selection = "CharacterSelectionScreen";
    // The casts choose an overload by its parameter list. Without one, &S::TryDeselectCharacter
    // could mean the int form or the empty form and would fit both Operation templates, so the
    // call would not compile.
    Operation(selection, "TrySelectCharacter", static_cast<void (S::*)(int)>(&S::TrySelectCharacter));
    Operation(selection, "TryDeselectCharacter", static_cast<void (S::*)(int)>(&S::TryDeselectCharacter));
    // The back control: undoes the last choice, or leaves when nobody has chosen, as the cancel button does.
    Operation(selection, "TryDeselectCharacter", static_cast<void (S::*)()>(&S::TryDeselectCharacter));
    Operation(selection, "StartStoryMode", &S::StartStoryMode);
    Operation(selection, "GoToStageSelectionScreen", &S::GoToStageSelectionScreen);
    Operation(selection, "GoToVersusModeScreen", &S::GoToVersusModeScreen);
    Operation(selection, "GoToNetworkGameScreen", &S::GoToNetworkGameScreen);
    Operation(selection, "GoToMainMenuScreen", &S::GoToMainMenuScreen);
    Operation(selection, "GoToPreviousScreen", &S::GoToPreviousScreen);
    RegisterScreenClass<DefaultCharacterSelectionScreen>("DefaultCharacterSelectionScreen", selection);
}

void RegisterStageSelection() {
    using S = StageSelectionScreen;
    const char* selection = "StageSelectionScreen";
    Operation(selection, "TrySelectStage", static_cast<void (S::*)(int)>(&S::TrySelectStage));
    // The confirm control: the stage under the cursor.
    Operation(selection, "TrySelectStage", static_cast<void (S::*)()>(&S::TrySelectStage));
    // Only the form without arguments is registered here, while for characters a control can also
    // pass an int.
    Operation(selection, "TryDeselectStage", static_cast<void (S::*)()>(&S::TryDeselectStage));
    Operation(selection, "GoToCharacterSelectionScreen", &S::GoToCharacterSelectionScreen);
    Operation(selection, "GoToLoadingBattleScreen", &S::GoToLoadingBattleScreen);
    RegisterScreenClass<DefaultStageSelectionScreen>("DefaultStageSelectionScreen", selection);
    // Filed under the default version's name, because the grid version shares the general name and
    // is given the four cursor methods below instead.
    Operation("DefaultStageSelectionScreen", "NextStage", &DefaultStageSelectionScreen::NextStage);
    Operation("DefaultStageSelectionScreen", "PreviousStage", &DefaultStageSelectionScreen::PreviousStage);
    RegisterScreenClass<GridStageSelectionScreen>("GridStageSelectionScreen", selection);
    const char* grid = "GridStageSelectionScreen";
    Operation(grid, "MoveCursorUp", &GridStageSelectionScreen::MoveCursorUp);
    Operation(grid, "MoveCursorRight", &GridStageSelectionScreen::MoveCursorRight);
    Operation(grid, "MoveCursorLeft", &GridStageSelectionScreen::MoveCursorLeft);
    Operation(grid, "MoveCursorDown", &GridStageSelectionScreen::MoveCursorDown);
}

}  // namespace

void RegisterMenuScreenTypes() {
    RegisterMainMenu();
    RegisterVersusAndCredits();
    RegisterCharacterSelection();
    RegisterStageSelection();
    // StartBattle is not registered as an operation: the screen's own timer calls it.
    RegisterScreenClass<DefaultLoadingBattleScreen>("DefaultLoadingBattleScreen", "LoadingBattleScreen");
    // DefaultLoadingBattleScreen looks for this component on its stage picture, so templates need
    // a name for it.
    platform::UiComponentTypes::Register<platform::UiAnimator>("UiAnimator");
}

}  // namespace vorn
