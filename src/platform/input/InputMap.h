#pragma once
// The named axes and buttons compiled from their definitions: names resolved to controls once, values advanced once
// per frame from the device state, reads by name answered from what that frame computed.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/DeviceState.h"
#include "platform/input/InputDefinitions.h"
#include "platform/records/LoadReport.h"

namespace vorn::platform {

class InputMap {
public:
    // Replaces every definition. A name the devices do not know is an error naming its field and leaves that control
    // out; an axis or button without a name, or with the name of an earlier one, is left out with an error.
    void Build(const InputDefinitions& definitions, const std::string& file, LoadReport& report);
    void Clear();

    // Advances the smoothed values by one frame of `seconds` and takes the buttons' states.
    void Update(const DeviceState& devices, float seconds);

    bool HasAxis(std::string_view name) const { return FindAxis(name) != nullptr; }
    bool HasButton(std::string_view name) const { return FindButton(name) != nullptr; }
    // Nothing for a name that is not defined.
    std::optional<float> Axis(std::string_view name) const;
    std::optional<float> AxisRaw(std::string_view name) const;
    std::optional<bool> Button(std::string_view name) const;

private:
    struct AxisEntry {
        std::vector<KeyCode> negativeKeys, positiveKeys;
        int gamepad = 0;
        std::vector<GamepadButton> negativeButtons, positiveButtons;
        std::optional<GamepadAxis> analog;
        bool mouseWheel = false;
        float gravity = 3, sensitivity = 3, deadZone = 0, invert = 1;
        bool snap = true;
        float smoothed = 0;  // of the digital controls
        float value = 0;
        float raw = 0;
    };
    struct ButtonEntry {
        std::vector<KeyCode> keys;
        int gamepad = 0;
        std::vector<GamepadButton> buttons;
        bool held = false;
    };

    const AxisEntry* FindAxis(std::string_view name) const;
    const ButtonEntry* FindButton(std::string_view name) const;
    static void UpdateAxis(AxisEntry& axis, const DeviceState& devices, float seconds);

    std::map<std::string, AxisEntry, std::less<>> axes_;
    std::map<std::string, ButtonEntry, std::less<>> buttons_;
};

}  // namespace vorn::platform
