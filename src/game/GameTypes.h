#pragma once
// The game's type registration list: every optional part that start-up finds by name, entered explicitly.

namespace vorn {

// Enters the game's optional parts into the type registry; again after each registry reset.
void RegisterGameTypes();

// Enters the loaders of the engine resources (sound clips, animation clips, models, pictures, UI templates) and the
// component types that content names (fighter parts, the battle HUD, screens); again after each reset of the
// resources or the type registry.
void RegisterContentTypes();

}  // namespace vorn
