/*
 * Looks up the player's controller and calls the operation on it by name through the type
 * registry, so this code depends on no particular controller type; without a controller it logs a
 * warning and returns.
 */
#include "screens/NetworkChoice.h"

#include <any>
#include <string>

#include "input/VornController.h"
#include "core/Vorn.h"
#include "platform/log/Log.h"
#include "platform/types/TypeRegistry.h"

namespace vorn {

void RequestOptionSelection(int player, int option) {
    auto controller = Vorn::GetController(player);
    if (!controller) {
        platform::Log::Warning("Network game: no controller for player " + std::to_string(player) +
                               "; the choice is not sent");
        return;
    }
    // Invoke logs a controller whose type lacks the operation.
    platform::TypeRegistry::Invoke(*controller, "RequestOptionSelection", std::any(option));
}

}  // namespace vorn
