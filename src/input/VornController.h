#pragma once
// The one controller of a player slot that the rest of the game reads. Behind it sit a human source and a CPU
// source; per reference and step it copies the chosen source's latched values. In a running, unpaused match a
// CPU-driven slot takes everything from the CPU source except the Start button, which stays human so that a person
// can always pause a fight between computer fighters; in menus and while paused everything comes from the human
// device. The network controllers derive from it and replace its latch.
#include "input/AbstractInputController.h"
#include "platform/object/Handle.h"

namespace vorn {

class VornController : public AbstractInputController {
public:
    using AbstractInputController::Initialize;

    // The slot is driven by the CPU source while a match runs.
    bool isCPU = false;

    // The sources are separate components of the manager's object: the composite does not own them, and one may be
    // handed on to another composite. A destroyed source counts as absent.
    const platform::Handle<AbstractInputController>& humanController() const { return _humanController; }
    const platform::Handle<AbstractInputController>& cpuController() const { return _cpuController; }
    // Both setters initialise the new source with the composite's references, once the composite has them, so the
    // source starts neutral; neither touches the source's player number.
    void SetHumanController(platform::Handle<AbstractInputController> controller);
    void SetCPUController(platform::Handle<AbstractInputController> controller);

    // Also numbers the present sources.
    void SetPlayer(int player) override;

    // bufferSize goes to this composite's own history only (a subclass may give it a meaning of its own); the
    // sources always get the two-deep default, with the very same reference records.
    void Initialize(std::span<const Ref<InputReferences>> references, int bufferSize) override;

    // The composite samples no device itself.
    Ref<const InputEvent> ReadInput(const Ref<InputReferences>& reference) override;

    // Advances the sources' sampling: the CPU source only while it drives the slot.
    void DoUpdate() override;
    // Latches the sources first, then copies, so the composite adds no delay. Previous and current values come
    // from the same source, so an edge shows only where that source's own history has one.
    void DoFixedUpdate() override;
    // Passed on to both sources: their next latch is the one that counts.
    void DropPressesUnderWay() override;

protected:
    bool UseHumanController(const Ref<InputReferences>& reference) const;
    // A CPU source is present, the slot is CPU-driven, a match runs and it is not paused.
    bool CPUGateOpen() const;

    platform::Handle<AbstractInputController> _humanController;
    platform::Handle<AbstractInputController> _cpuController;
};

}  // namespace vorn
