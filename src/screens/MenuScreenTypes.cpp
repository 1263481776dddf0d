#include "screens/MenuScreenTypes.h"

#include "platform/ui/UiAnimator.h"
#include "platform/ui/UiTemplate.h"
#include "screens/Screens.h"

namespace vorn {

void RegisterMenuScreenTypes() {
    using platform::UiComponentTypes;
    UiComponentTypes::Register<DefaultMainMenuScreen>("DefaultMainMenuScreen", {"MainMenuScreen", "VornScreen"});
    UiComponentTypes::Register<DefaultVersusModeScreen>("DefaultVersusModeScreen",
                                                        {"VersusModeScreen", "VornScreen"});
    UiComponentTypes::Register<DefaultCreditsScreen>("DefaultCreditsScreen", {"CreditsScreen", "VornScreen"});
    UiComponentTypes::Register<DefaultCharacterSelectionScreen>("DefaultCharacterSelectionScreen",
                                                                {"CharacterSelectionScreen", "VornScreen"});
    UiComponentTypes::Register<DefaultStageSelectionScreen>("DefaultStageSelectionScreen",
                                                            {"StageSelectionScreen", "VornScreen"});
    UiComponentTypes::Register<GridStageSelectionScreen>("GridStageSelectionScreen",
                                                         {"StageSelectionScreen", "VornScreen"});
    UiComponentTypes::Register<DefaultLoadingBattleScreen>("DefaultLoadingBattleScreen",
                                                           {"LoadingBattleScreen", "VornScreen"});
    UiComponentTypes::Register<platform::UiAnimator>("UiAnimator");
}

}  // namespace vorn
