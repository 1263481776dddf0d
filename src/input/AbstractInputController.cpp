/*
 * Turns per-frame samples into a two-step input history and answers queries from that history.
 * DoUpdate fills currentFrameInputs through the subclass's ReadInput; DoFixedUpdate then moves
 * each reference's current value to the previous step and the sample to the current one. Held
 * tests read the current step, while went-down and went-up tests compare the two. Initialize must
 * come first: until then both updates return at once and the buffer has nothing to query.
 */
#include "input/AbstractInputController.h"

#include <algorithm>
#include <utility>

namespace vorn {
namespace {

// Absence has two forms: null when the dictionary, reference or entry is missing, but a pointer to
// a null Ref when the source reported no value. The pointer leads into the dictionary, so use it
// before that changes.
const Ref<const InputEvent>* Lookup(const InputDictionary* values, const Ref<InputReferences>& reference) {
    return values && reference ? values->Find(reference) : nullptr;
}

}  // namespace

InputDictionary* AbstractInputController::inputs() { return inputBuffer.size() >= 2 ? &inputBuffer[1] : nullptr; }

InputDictionary* AbstractInputController::previousInputs() {
    return inputBuffer.size() >= 2 ? &inputBuffer[0] : nullptr;
}

// Before the first Initialize the buffer is empty and the values are dropped.
void AbstractInputController::SetInputs(InputDictionary values) {
    if (inputBuffer.size() >= 2) inputBuffer[1] = std::move(values);
}

void AbstractInputController::SetPreviousInputs(InputDictionary values) {
    if (inputBuffer.size() >= 2) inputBuffer[0] = std::move(values);
}

// Goes through the virtual overload, so a subclass's own set-up runs for this call too.
void AbstractInputController::Initialize(std::span<const Ref<InputReferences>> references) {
    Initialize(references, 2);
}

void AbstractInputController::Initialize(std::span<const Ref<InputReferences>> references, int bufferSize) {
    // Built aside first: the references may be this controller's own list.
    std::vector<Ref<InputReferences>> all;
    std::vector<Ref<InputReferences>> buttonList;
    std::vector<InputDictionary> buffer(static_cast<std::size_t>(std::max(bufferSize, 2)));
    for (const Ref<InputReferences>& reference : references) {
        if (!reference) continue;
        for (InputDictionary& step : buffer) step.Set(reference, InputEvent::Default());
        all.push_back(reference);
        switch (reference->inputType) {
            case InputReferenceType::VerticalAxis:
                verticalAxis_ = reference;
                break;
            case InputReferenceType::HorizontalAxis:
                horizontalAxis_ = reference;
                break;
            default:  // every other stored number counts as a button
                buttonList.push_back(reference);
                break;
        }
    }
    inputBuffer = std::move(buffer);
    inputReferences_ = std::move(all);
    buttons_ = std::move(buttonList);
    initialized_ = true;
}

void AbstractInputController::DoUpdate() {
    if (!initialized_) return;
    currentFrameInputs.Clear();
    for (const Ref<InputReferences>& reference : inputReferences_) currentFrameInputs.Set(reference, ReadInput(reference));
}

void AbstractInputController::DoFixedUpdate() {
    if (!initialized_) return;
    InputDictionary* current = inputs();
    InputDictionary* previous = previousInputs();
    if (!current || !previous) return;
    // Taken and cleared only after the early returns, so a request made before Initialize waits
    // for the first latch that can honour it.
    const bool drop = std::exchange(dropPressesUnderWay_, false);
    for (const Ref<InputReferences>& reference : inputReferences_) {
        // A sample stored as null is latched as it is; the queries read it as no value.
        const Ref<const InputEvent>* sampled = currentFrameInputs.Find(reference);
        const Ref<const InputEvent> latest = sampled ? *sampled : InputEvent::Default();
        const Ref<const InputEvent>* now = current->Find(reference);
        // previous is written first because now points into current, whose entry the next line
        // overwrites. Samples released, pressed, pressed leave (previous, current) as (released,
        // pressed) in the second step and (pressed, pressed) in the third, so went-down holds
        // once. With drop both sides get the same sample and no edge shows. Each reference must be
        // listed once: a second pass would copy the new sample into previous and lose the edge.
        previous->Set(reference, drop ? latest : (now ? *now : InputEvent::Default()));
        current->Set(reference, latest);
    }
}

Ref<const InputEvent> AbstractInputController::GetCurrentInput(const Ref<InputReferences>& reference) {
    const Ref<const InputEvent>* value = Lookup(inputs(), reference);
    return value ? *value : nullptr;
}

Ref<const InputEvent> AbstractInputController::GetPreviousInput(const Ref<InputReferences>& reference) {
    const Ref<const InputEvent>* value = Lookup(previousInputs(), reference);
    return value ? *value : nullptr;
}

// A borrowed pointer for the tests below: it avoids copying a Ref and holds only while the entry
// keeps that value.
const InputEvent* AbstractInputController::CurrentValue(const Ref<InputReferences>& reference) {
    const Ref<const InputEvent>* value = Lookup(inputs(), reference);
    return value ? value->get() : nullptr;
}

const InputEvent* AbstractInputController::PreviousValue(const Ref<InputReferences>& reference) {
    const Ref<const InputEvent>* value = Lookup(previousInputs(), reference);
    return value ? value->get() : nullptr;
}

float AbstractInputController::GetAxis(const Ref<InputReferences>& reference) {
    const InputEvent* value = CurrentValue(reference);
    return value ? value->axis() : 0.0f;
}

float AbstractInputController::GetAxisRaw(const Ref<InputReferences>& reference) {
    const InputEvent* value = CurrentValue(reference);
    return value ? value->axisRaw() : 0.0f;
}

bool AbstractInputController::GetButton(const Ref<InputReferences>& reference) {
    const InputEvent* value = CurrentValue(reference);
    return value && value->button();
}

bool AbstractInputController::GetButtonDown(const Ref<InputReferences>& reference) {
    const InputEvent* now = CurrentValue(reference);
    const InputEvent* before = PreviousValue(reference);
    // A missing value on either side gives no edge; it does not count as released.
    return now && before && now->button() && !before->button();
}

bool AbstractInputController::GetButtonUp(const Ref<InputReferences>& reference) {
    const InputEvent* now = CurrentValue(reference);
    const InputEvent* before = PreviousValue(reference);
    return now && before && !now->button() && before->button();
}

bool AbstractInputController::GetButton(ButtonPress button) {
    for (const Ref<InputReferences>& reference : buttons_) {
        if (reference->engineRelatedButton == button && GetButton(reference)) return true;
    }
    return false;
}

// Edges are judged per reference: with two references for one button, pressing the second while
// the first is held still reports a press.
bool AbstractInputController::GetButtonDown(ButtonPress button) {
    for (const Ref<InputReferences>& reference : buttons_) {
        if (reference->engineRelatedButton == button && GetButtonDown(reference)) return true;
    }
    return false;
}

// Likewise, a release is reported while another reference for the same button is still held, so
// GetButton can be true in the same step.
bool AbstractInputController::GetButtonUp(ButtonPress button) {
    for (const Ref<InputReferences>& reference : buttons_) {
        if (reference->engineRelatedButton == button && GetButtonUp(reference)) return true;
    }
    return false;
}

// The result can be an axis reference, which the ButtonPress tests above do not search.
Ref<InputReferences> AbstractInputController::GetInputReference(ButtonPress button) const {
    for (const Ref<InputReferences>& reference : inputReferences_) {
        if (reference->engineRelatedButton == button) return reference;
    }
    return nullptr;
}

}  // namespace vorn
