/*
 * Overrides the inherited read; the reference is ignored, even when null.
 */
#include "controllers/InputTouchController.h"

namespace vorn {

Ref<const InputEvent> InputTouchController::ReadInput(const Ref<InputReferences>&) { return InputEvent::Default(); }

}  // namespace vorn
