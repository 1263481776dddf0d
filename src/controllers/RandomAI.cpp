#include "controllers/RandomAI.h"

#include <memory>

#include "core/Vorn.h"
#include "data/GlobalInfo.h"
#include "fighter/ControlsScript/ControlsScript.h"
#include "platform/math/Mathf.h"
#include "platform/object/Transform.h"
#include "platform/random/Random.h"
#include "platform/time/Time.h"

namespace vorn {
namespace {

using platform::Time;

// A decision gives every reference one of four values, so they are made once and shared: values are immutable, and
// a decision then allocates nothing. Zero and not pressed are the neutral value itself.
const Ref<const InputEvent>& AxisValue(float value) {
    static const Ref<const InputEvent> positive = std::make_shared<const InputEvent>(1.0f);
    static const Ref<const InputEvent> negative = std::make_shared<const InputEvent>(-1.0f);
    if (value > 0.0f) return positive;
    if (value < 0.0f) return negative;
    return InputEvent::Default();
}

const Ref<const InputEvent>& ButtonValue(bool pressed) {
    static const Ref<const InputEvent> down = std::make_shared<const InputEvent>(true);
    return pressed ? down : InputEvent::Default();
}

// Fires when a draw in [0, 1] is below the probability: 0 or less never fires, above 1 always does.
bool Fires(float probability) { return Random::Engine().value() < probability; }
float Unit(bool fired) { return fired ? 1.0f : 0.0f; }

const AIOptions* Options() {
    const Ref<GlobalInfo>& config = Vorn::config();
    return config ? config->aiOptions.get() : nullptr;
}

const ControlsScript* Present(const platform::Handle<ControlsScript>& fighter) {
    const ControlsScript* script = fighter.Get();
    return script && !script->destroying() ? script : nullptr;
}

// The first band that contains the percentage; else the one that ends last, the later one on a tie; null when there
// is no band at all.
const AIDistanceBehaviour* FindBand(const std::vector<Ref<AIDistanceBehaviour>>& bands, int percentage) {
    const AIDistanceBehaviour* farthest = nullptr;
    for (const Ref<AIDistanceBehaviour>& band : bands) {
        if (!band) continue;
        if (band->proximityRangeBegins <= percentage && percentage <= band->proximityRangeEnds) return band.get();
        if (!farthest || static_cast<float>(band->proximityRangeEnds) >= static_cast<float>(farthest->proximityRangeEnds))
            farthest = band.get();
    }
    return farthest;
}

bool IsActionButton(ButtonPress button) {
    const int value = static_cast<int>(button);
    return value >= static_cast<int>(ButtonPress::Button1) && value <= static_cast<int>(ButtonPress::Button12);
}

}  // namespace

void RandomAI::Initialize(std::span<const Ref<InputReferences>> references, int bufferSize) {
    timeLastDecision = -std::numeric_limits<float>::infinity();
    AbstractInputController::Initialize(references, bufferSize);
}

void RandomAI::DoUpdate() {
    if (!isInitialized()) return;
    const float now = static_cast<float>(Time::realtimeSinceStartup());
    if (timeLastDecision < 0.0f) timeLastDecision = now;
    currentFrameInputs.Clear();
    const AIOptions* options = Options();
    const bool decide = options && now - timeLastDecision >= options->inputFrequency;
    if (decide) timeLastDecision = now;
    for (const Ref<InputReferences>& reference : inputReferences())
        currentFrameInputs.Set(reference, decide ? ReadInput(reference) : InputEvent::Default());
}

Ref<const InputEvent> RandomAI::ReadInput(const Ref<InputReferences>& reference) {
    const AIOptions* options = Options();
    if (!reference || !options) return InputEvent::Default();
    const ControlsScript* self = Present(Vorn::GetControlsScript(player()));
    if (!self) return InputEvent::Default();
    const ControlsScript* opponent = Present(self->opControlsScript);
    if (!opponent) return InputEvent::Default();

    const int percentage = Mathf::RoundToInt(Mathf::Clamp01(self->normalizedDistance) * 100.0f);
    const AIDistanceBehaviour* band = FindBand(options->distanceBehaviour, percentage);
    if (!band) return InputEvent::Default();

    const bool opponentDown = opponent->currentState == PossibleStates::Down;
    switch (reference->inputType) {
        case InputReferenceType::HorizontalAxis: {
            if (opponentDown && !options->moveWhenEnemyIsDown) return InputEvent::Default();
            // Screen terms: +1 is toward larger x, so toward the opponent when it stands there (or at the same x).
            const float toward = opponent->transform().position().x >= self->transform().position().x ? 1.0f : -1.0f;
            const float forward = Unit(Fires(band->movingForwardProbability));
            const float back = Unit(Fires(band->movingBackProbability));
            return AxisValue(toward * (forward - back));
        }
        case InputReferenceType::VerticalAxis: {
            if (opponentDown && !options->moveWhenEnemyIsDown) return InputEvent::Default();
            const float up = Unit(Fires(band->jumpingProbability));
            const float down = Unit(Fires(band->crouchProbability));
            return AxisValue(up - down);
        }
        default:
            if (opponentDown && !options->attackWhenEnemyIsDown) return InputEvent::Default();
            if (!IsActionButton(reference->engineRelatedButton)) return InputEvent::Default();
            return ButtonValue(Fires(band->attackProbability));
    }
}

}  // namespace vorn
