#pragma once
// The human input source of a player slot: the engine's named axes and buttons, or the key-remap package.
#include "controllers/AbstractInputController.h"

namespace vorn {

class InputController : public AbstractInputController {
public:
    using AbstractInputController::Initialize;

    // Still to come: binding a back end when initialised and reading the device through it. Until then every
    // reference reads as the neutral value.
    Ref<const InputEvent> ReadInput(const Ref<InputReferences>& reference) override;
};

}  // namespace vorn
