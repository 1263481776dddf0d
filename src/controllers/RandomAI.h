#pragma once
// The simplest computer opponent: every few seconds of real time it gives each reference a random value, with the
// chances of the distance band the two fighters are in.
#include "controllers/AbstractInputController.h"

namespace vorn {

class RandomAI : public AbstractInputController {
public:
    using AbstractInputController::Initialize;

    // Still to come: the decision clock, the distance bands and the random values. Until then every reference
    // reads as the neutral value.
    Ref<const InputEvent> ReadInput(const Ref<InputReferences>& reference) override;
};

}  // namespace vorn
