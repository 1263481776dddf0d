#pragma once
// The human input source of a player slot. It does not talk to devices itself: when it is first initialised it binds
// three reads by name (axis, raw axis, button) to a back end, the engine's input manager or the optional key-remap
// package, and keeps that binding for its life. Reading a reference then calls the bound reads with its names.
#include <functional>
#include <string>

#include "input/AbstractInputController.h"

namespace vorn {

// The optional key-remap package is found by this type name. It offers, as static functions of string arguments:
// "GetAxis" and "GetAxisRaw" (axis name → float), "GetKey" (key name → bool), "DefineAxis" (axis, negative key,
// positive key), "DefineKey" (key, primary, secondary), "IsAxisDefined" and "IsKeyDefined" (name → bool); and the
// static settings "allowDuplicates" (bool), "gravity", "sensitivity" and "deadZone" (float).
inline constexpr const char* kKeyRemapPackageType = "KeyRemapInput";

class InputController : public AbstractInputController {
public:
    using AbstractInputController::Initialize;
    using AxisRead = std::function<float(const std::string& name)>;
    using ButtonRead = std::function<bool(const std::string& name)>;

    // Key name handed to the key-remap package in place of an empty binding.
    std::string None = "None";
    // The bound reads; an unbound one reads 0 or released.
    AxisRead getAxis;
    AxisRead getAxisRaw;
    ButtonRead getButton;
    // The engine's input manager is the bound back end: only then is a reference's joystick axis added.
    bool inputManager = false;

    // The base's Initialize, then SelectInputType.
    void Initialize(std::span<const Ref<InputReferences>> references, int bufferSize) override;

    // Once getAxis is bound the choice stands, whatever the configuration says later. Otherwise the key-remap
    // package when it is installed and the input options ask for it, else the engine's input manager.
    virtual void SelectInputType();
    // Binds the reads that are still unbound to the engine's input manager.
    virtual void InitializeInput();
    // Binds the package's reads that it has, writes its four settings and defines a default binding for every
    // reference it does not hold yet; what it holds is never redefined. Without the package nothing is bound.
    virtual void InitializeKeyRemapInput();

    // A null reference: InputEvent::Default() itself. An axis: the axis and raw reads of its name, plus those of its
    // joystick axis on the engine back end (unclamped, so two full pushes make 2 and opposite ones cancel). A button:
    // the button read. Values are shared where they recur (at rest, full deflection, a button), so steady frames
    // allocate nothing; none of them is InputEvent::Default().
    Ref<const InputEvent> ReadInput(const Ref<InputReferences>& reference) override;

protected:
    // axis 0, raw 0, not pressed: the shared neutral value that is not InputEvent::Default().
    static const Ref<const InputEvent>& Neutral();
};

}  // namespace vorn
