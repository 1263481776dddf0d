/*
 * Binds the three reads getAxis, getAxisRaw and getButton to a touch back end and filters what
 * they deliver. SelectInputType takes the first back end it finds and returns, so the base class
 * makes its own choice only when both searches fail. ReadInput leaves sampling to the base class
 * and at most swaps the result. The bridge's frame check runs apart from this and keeps its own
 * record of the HUD and pause state.
 */
#include "input/InputTouchController.h"

#include <cmath>

#include "core/Vorn.h"
#include "data/GlobalInfo.h"
#include "platform/object/World.h"
#include "platform/types/TypeRegistry.h"

namespace vorn {
namespace {

using platform::Component;
using platform::Handle;
using platform::TypeInfo;
using platform::TypeRegistry;

// A read bound to an object: the object's handle and the function of its type. A destroyed object reads 0 or
// released.
template <class R>
std::function<R(const std::string&)> BindTo(Handle<Component> object,
                                            const std::function<R(Component&, const std::string&)>& function) {
    // The handle is tested at each call, as the object can go away between two reads; the closure
    // owns its copy of the function.
    return [object, function](const std::string& name) { return object ? function(*object, name) : R{}; };
}

}  // namespace

void InputTouchControllerBridge::OnEnable() {
    lastBattleGUIPresent = false;
    lastPaused = false;
    Init();
}

void InputTouchControllerBridge::CheckBattleControls() {
    if (!isActiveAndEnabled()) return;
    const bool present = Vorn::battleGUIPresent();
    const bool paused = Vorn::isPaused();
    // At most one call per check. A HUD that appears while paused gives (false, true), and
    // resuming later gives (true, true); a pause change without a HUD is only remembered.
    if (present != lastBattleGUIPresent)
        ShowBattleControls(present && !paused, present);
    else if (present && paused != lastPaused)
        ShowBattleControls(!paused, true);
    lastBattleGUIPresent = present;
    lastPaused = paused;
}

void InputTouchController::SelectInputType() {
    if (auto bridge = platform::World::FindObjectOfType<InputTouchControllerBridge>()) {
        InitializeTouchControllerBridge(bridge);
        return;
    }
    if (const TypeInfo* type = Vorn::SearchClass(kTouchPackageControllerType)) {
        auto isPackageController = [type](const Component& component) {
            // A component without a type record is passed over, not dereferenced.
            const TypeInfo* own = TypeRegistry::TypeOf(component);
            return own && own->IsA(type->name());
        };
        if (auto controller = platform::World::FindObjectOfType(isPackageController)) {
            InitializeTouchPackageController(controller);
            return;
        }
    }
    InputController::SelectInputType();
}

void InputTouchController::InitializeTouchControllerBridge(Handle<InputTouchControllerBridge> bridge) {
    touchControllerBridge = bridge;
    bridge->Init();
    bridge->ShowBattleControls(false, false);
    getAxis = [bridge](const std::string& name) { return bridge ? bridge->GetAxis(name) : 0.0f; };
    getAxisRaw = [bridge](const std::string& name) { return bridge ? bridge->GetAxisRaw(name) : 0.0f; };
    getButton = [bridge](const std::string& name) { return bridge && bridge->GetButton(name); };
}

void InputTouchController::InitializeTouchPackageController(Handle<Component> touchController) {
    if (!touchController) return;
    // Without a config the dead zone keeps its earlier value.
    if (const auto& config = Vorn::config()) deadZone = config->inputOptions->touchControlsDeadZone;
    useTouchPackage = true;
    const TypeInfo* type = TypeRegistry::TypeOf(*touchController);
    if (!type) return;
    if (auto* read = type->Function<float(Component&, const std::string&)>("GetAxis"))
        getAxis = BindTo(touchController, *read);
    if (auto* read = type->Function<float(Component&, const std::string&)>("GetAxisRaw"))
        getAxisRaw = BindTo(touchController, *read);
    if (auto* read = type->Function<bool(Component&, const std::string&)>("GetButton"))
        getButton = BindTo(touchController, *read);
}

Ref<const InputEvent> InputTouchController::ReadInput(const Ref<InputReferences>& reference) {
    if (!reference) return InputEvent::Default();
    Ref<const InputEvent> value = InputController::ReadInput(reference);
    // With a dead zone of 0.2, an axis of -0.15 reads neutral, its raw value and pressed state
    // replaced with it, while 0.2 itself passes.
    if (useTouchPackage && reference->inputType != InputReferenceType::Button && value &&
        std::fabs(value->axis()) < deadZone)
        return Neutral();
    return value;
}

}  // namespace vorn
