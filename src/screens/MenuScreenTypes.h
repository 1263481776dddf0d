#pragma once
// Makes the menu screens from the main menu to the loading screen, and the UI animator, known to UI templates.
namespace vorn {

void RegisterMenuScreenTypes();

}  // namespace vorn
