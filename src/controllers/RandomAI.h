#pragma once
// The simplest computer opponent: every inputFrequency seconds of real time it gives each reference a random value,
// with the chances of the distance band the two fighters are in, and between two decisions it reports every
// reference neutral. A decision lasts one rendered frame; the base latch keeps it only when no other frame follows
// before the next step.
#include <limits>

#include "input/AbstractInputController.h"

namespace vorn {

class RandomAI : public AbstractInputController {
public:
    using AbstractInputController::Initialize;

    // Starts the decision clock afresh: the first DoUpdate after this only sets it.
    void Initialize(std::span<const Ref<InputReferences>> references, int bufferSize) override;
    // A fresh random value of the reference now, drawn from Random::Engine(); never reads the clock. Neutral
    // without both fighters or without a distance band.
    Ref<const InputEvent> ReadInput(const Ref<InputReferences>& reference) override;
    // Once per rendered frame while the CPU source is active: decides when inputFrequency seconds of unscaled real
    // time have passed since the last decision, else samples every reference neutral.
    void DoUpdate() override;

protected:
    // Real time in seconds since start-up of the last decision; any negative value means unset.
    float timeLastDecision = -std::numeric_limits<float>::infinity();
};

}  // namespace vorn
