#pragma once
// The game's type registration list: every optional part that start-up finds by name, entered explicitly.

namespace vorn {

// Enters the game's optional parts into the type registry; again after each registry reset.
void RegisterGameTypes();

}  // namespace vorn
