/*
 * Answers every read with the neutral event, never examining the reference.
 */
#include "controllers/InputController.h"

namespace vorn {

Ref<const InputEvent> InputController::ReadInput(const Ref<InputReferences>&) { return InputEvent::Default(); }

}  // namespace vorn
