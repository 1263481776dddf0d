#include "controllers/RandomAI.h"

namespace vorn {

Ref<const InputEvent> RandomAI::ReadInput(const Ref<InputReferences>&) { return InputEvent::Default(); }

}  // namespace vorn
