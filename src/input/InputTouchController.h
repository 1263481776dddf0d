#pragma once
// On-screen touch controls, which drive player 1 only. The touch controller reads the same references through the
// same three bound reads as the device controller, but at every initialisation it first looks for a touch back end:
// a touch-controls bridge in the scene, else the touch package's own controller object; only when neither is there
// does the device controller's choice apply. With the package's controller small axis values are filtered out.
#include <string>

#include "input/InputController.h"
#include "platform/object/Component.h"
#include "platform/object/Handle.h"

namespace vorn {

// The touch package's controller is found by this type name. Its object offers, as functions of the object taking a
// name: "GetAxis" and "GetAxisRaw" (float) and "GetButton" (bool).
inline constexpr const char* kTouchPackageControllerType = "TouchControlsController";
// The type name by which start-up finds a touch-controls implementation that provides a bridge.
inline constexpr const char* kTouchBridgeType = "TouchControlsBridge";

// The adapter between the game and an on-screen touch-controls implementation, which supplies the concrete bridge.
// Once per rendered frame while it is live it shows its battle controls while a battle HUD runs unpaused, and hides
// them otherwise; it reacts to no game event directly.
class InputTouchControllerBridge : public platform::Component {
public:
    // The implementation's set-up. It runs whenever the bridge is enabled, again when the manager makes it and
    // whenever a controller binds to it, so an implementation sees repeated calls.
    virtual void Init() {}

    virtual float GetAxis(const std::string& name) = 0;
    virtual float GetAxisRaw(const std::string& name) = 0;
    virtual bool GetButton(const std::string& name) = 0;
    // visible: show (true) or hide the battle controls; inBattle: a battle HUD exists.
    virtual void ShowBattleControls(bool visible, bool inBattle) = 0;

    // The per-frame check, which the engine runs once per rendered frame while the bridge is live: calls
    // ShowBattleControls when the HUD came or went, or, during a battle, when the game was paused or resumed since
    // the last check. Does nothing while the bridge is not live.
    void CheckBattleControls();

protected:
    InputTouchControllerBridge() { SetFrameUpdates(true); }

    void FrameUpdate() override { CheckBattleControls(); }

    // Forgets what the last check saw (so a bridge enabled mid-battle shows its controls at its first check) and
    // runs Init.
    void OnEnable() override;

private:
    bool lastBattleGUIPresent = false;
    bool lastPaused = false;
};

class InputTouchController : public InputController {
public:
    using InputController::Initialize;

    // With useTouchPackage, axis values whose |axis| is below this read as the neutral value.
    float deadZone = 0;
    // The reads are bound to the touch package's controller.
    bool useTouchPackage = false;
    // The bridge the reads are bound to, once they are.
    platform::Handle<InputTouchControllerBridge> touchControllerBridge;

    // The first live bridge in the scene; else a live object of the touch package's controller type; else the
    // device controller's choice. The search runs at every initialisation, so a later one re-binds to what it
    // finds then.
    void SelectInputType() override;
    // Takes the dead zone from the input options and sets useTouchPackage, then binds each read the object's type
    // has; a read it lacks stays as it was. An absent or destroyed object changes nothing.
    virtual void InitializeTouchPackageController(platform::Handle<platform::Component> touchController);

    // The device controller's value, except that with useTouchPackage an axis reference whose |axis| is strictly
    // below deadZone reads as the shared neutral value (not InputEvent::Default(): the null reference's). Only the
    // smoothed axis is tested; values at or above the dead zone pass unscaled.
    Ref<const InputEvent> ReadInput(const Ref<InputReferences>& reference) override;

protected:
    // Stores the bridge, runs its Init, hides its controls and binds the three reads to it, replacing any earlier
    // binding. deadZone and useTouchPackage are left as they are: a controller bound to the package before keeps
    // filtering the bridge's reads.
    void InitializeTouchControllerBridge(platform::Handle<InputTouchControllerBridge> bridge);
};

}  // namespace vorn
