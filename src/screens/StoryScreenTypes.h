#pragma once
// Makes the intro, story, options, pause and after-battle screens known to UI templates.
namespace vorn {

// The intro, story, options, pause and after-battle screens and their operations for the templates' calls.
void RegisterStoryAndOptionScreenTypes();

}  // namespace vorn
