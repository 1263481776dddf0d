/*
 * Merges a human and a CPU source into one pair of dictionaries, current and previous. Each fixed
 * step first lets the sources latch, then asks UseHumanController about each reference and copies
 * the chosen source's two values. Set-up calls fan out to whichever sources are present, so a
 * source may be attached before or after Initialize. CPUGateOpen decides whether the CPU source
 * advances at all; the human source advances regardless of it.
 */
#include "input/VornController.h"

#include "core/Vorn.h"

#include "platform/time/Time.h"

namespace vorn {
namespace {

bool MatchRunning() { return Vorn::gameRunning(); }

// Time at zero counts as paused; slow motion, say a scale of 0.2, does not.
bool Paused() { return platform::Time::timeScale() <= 0.0f; }

}  // namespace

void VornController::SetHumanController(platform::Handle<AbstractInputController> controller) {
    _humanController = controller;
    // A source attached before Initialize is set up later, by Initialize itself.
    if (controller && isInitialized()) controller->Initialize(inputReferences());
}

void VornController::SetCPUController(platform::Handle<AbstractInputController> controller) {
    _cpuController = controller;
    if (controller && isInitialized()) controller->Initialize(inputReferences());
}

void VornController::SetPlayer(int player) {
    AbstractInputController::SetPlayer(player);
    if (_cpuController) _cpuController->SetPlayer(player);
    if (_humanController) _humanController->SetPlayer(player);
}

void VornController::Initialize(std::span<const Ref<InputReferences>> references, int bufferSize) {
    AbstractInputController::Initialize(references, bufferSize);
    if (_cpuController) _cpuController->Initialize(references);
    if (_humanController) _humanController->Initialize(references);
}

Ref<const InputEvent> VornController::ReadInput(const Ref<InputReferences>&) { return InputEvent::Default(); }

bool VornController::UseHumanController(const Ref<InputReferences>& reference) const {
    // Without a human source the caller turns to the CPU source in every state.
    if (!_humanController) return false;
    if (!isCPU || !MatchRunning() || Paused()) return true;
    // Only a button reference counts: an axis whose direction the fighter has set to Start is not the pause.
    return reference->inputType == InputReferenceType::Button && reference->engineRelatedButton == ButtonPress::Start;
}

bool VornController::CPUGateOpen() const { return _cpuController && isCPU && MatchRunning() && !Paused(); }

void VornController::DoUpdate() {
    // While the gate is closed the CPU source is neither sampled nor latched, so its history
    // stands still.
    if (CPUGateOpen()) _cpuController->DoUpdate();
    if (_humanController) _humanController->DoUpdate();
}

void VornController::DropPressesUnderWay() {
    if (_cpuController) _cpuController->DropPressesUnderWay();
    if (_humanController) _humanController->DropPressesUnderWay();
}

void VornController::DoFixedUpdate() {
    if (!isInitialized()) return;
    if (CPUGateOpen()) _cpuController->DoFixedUpdate();
    if (_humanController) _humanController->DoFixedUpdate();

    InputDictionary* current = inputs();
    InputDictionary* previous = previousInputs();
    if (!current || !previous) return;
    for (const Ref<InputReferences>& reference : inputReferences()) {
        AbstractInputController* source = UseHumanController(reference) ? _humanController.Get() : _cpuController.Get();
        if (source) {
            previous->Set(reference, source->GetPreviousInput(reference));
            current->Set(reference, source->GetCurrentInput(reference));
        } else {
            // Neither source: decay to neutral through one step that repeats the last value as the previous one.
            const Ref<const InputEvent>* now = current->Find(reference);
            // A held value v first gives previous v and current neutral, then neutral for both, so
            // readers see one release. previous is written first because now points into current.
            previous->Set(reference, now ? *now : Ref<const InputEvent>());
            current->Set(reference, InputEvent::Default());
        }
    }
}

}  // namespace vorn
