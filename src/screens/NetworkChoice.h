#pragma once
// A choice of a network game travels through the local player's network controller, which hands it back to the
// current screen on both devices in the same network frame.
namespace vorn {

// Asks the controller of `player` to carry `option`; a controller without the operation is logged and nothing
// is sent.
void RequestOptionSelection(int player, int option);

}  // namespace vorn
