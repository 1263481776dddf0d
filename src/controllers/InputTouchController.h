#pragma once
// On-screen touch controls, which drive player 1 only: the touch controller reads the same references as the device
// controller, through a touch-controls bridge or the touch package's own controller when one is in the scene.
#include <string>

#include "controllers/InputController.h"
#include "platform/object/Component.h"

namespace vorn {

class InputTouchController : public InputController {
public:
    using InputController::Initialize;

    // Still to come: finding and binding the bridge or the package's controller, and the dead zone. Until then
    // every reference reads as the neutral value.
    Ref<const InputEvent> ReadInput(const Ref<InputReferences>& reference) override;
};

// The adapter between the game and an on-screen touch-controls implementation, which supplies the concrete bridge.
// The manager makes it from a template at start-up and calls Init then. Still to come: the per-frame check that
// shows and hides the battle controls.
class InputTouchControllerBridge : public platform::Component {
public:
    // The implementation's set-up; it may be called more than once (every controller that binds to it calls it).
    virtual void Init() {}

    virtual float GetAxis(const std::string& name) = 0;
    virtual float GetAxisRaw(const std::string& name) = 0;
    virtual bool GetButton(const std::string& name) = 0;
    // inBattle: a battle HUD exists.
    virtual void ShowBattleControls(bool visible, bool inBattle) = 0;

protected:
    InputTouchControllerBridge() = default;
};

}  // namespace vorn
