#pragma once
// The named axes and buttons of the game, as designers write them in input.json:
//
//     {"axes": [{"name": "P1 Horizontal", "negativeKeys": ["A"], "positiveKeys": ["D"], "gamepad": 1,
//                "negativeButtons": ["dpleft"], "positiveButtons": ["dpright"]},
//               {"name": "P1 Stick Horizontal", "gamepad": 1, "gamepadAxis": "leftx", "deadZone": 0.2},
//               {"name": "Mouse Wheel", "mouseWheel": true}],
//      "buttons": [{"name": "P1 Punch", "keys": ["J"], "gamepad": 1, "gamepadButtons": ["x"]}]}
//
// Key names are those of KeyCode, game-controller names those of SDL's mapping ("a", "dpleft", "leftx" ...).
// `gamepad` 0 reads every connected controller, 1 to 4 one of them by its number.
#include <string>
#include <vector>

#include "platform/records/Record.h"

namespace vorn::platform {

struct InputAxisDefinition {
    std::string name;
    // Digital controls: keys and controller buttons push the axis to -1 or 1.
    std::vector<std::string> negativeKeys;
    std::vector<std::string> positiveKeys;
    int gamepad = 0;
    std::vector<std::string> negativeButtons;
    std::vector<std::string> positiveButtons;
    // An analog controller axis; where both move the axis the larger deflection counts.
    std::string gamepadAxis;
    // The axis follows the wheel's vertical scroll of the frame, in notches; nothing smooths it.
    bool mouseWheel = false;
    // Units per second at which the smoothed value of a digital axis returns to 0 when released (gravity) and
    // moves toward -1 or 1 while held (sensitivity).
    float gravity = 3;
    float sensitivity = 3;
    // Smaller values read as 0: analog positions (rescaled so that the range beyond it still spans 0 to 1) and the
    // smoothed value of a digital axis.
    float deadZone = 0.001f;
    // A digital axis reversed while off centre starts again from 0.
    bool snap = true;
    bool invert = false;

    template <class V>
    static void Fields(V& v) {
        v("name", &InputAxisDefinition::name);
        v("negativeKeys", &InputAxisDefinition::negativeKeys);
        v("positiveKeys", &InputAxisDefinition::positiveKeys);
        v("gamepad", &InputAxisDefinition::gamepad);
        v("negativeButtons", &InputAxisDefinition::negativeButtons);
        v("positiveButtons", &InputAxisDefinition::positiveButtons);
        v("gamepadAxis", &InputAxisDefinition::gamepadAxis);
        v("mouseWheel", &InputAxisDefinition::mouseWheel);
        v("gravity", &InputAxisDefinition::gravity);
        v("sensitivity", &InputAxisDefinition::sensitivity);
        v("deadZone", &InputAxisDefinition::deadZone);
        v("snap", &InputAxisDefinition::snap);
        v("invert", &InputAxisDefinition::invert);
    }
};

struct InputButtonDefinition {
    std::string name;
    std::vector<std::string> keys;
    int gamepad = 0;
    std::vector<std::string> gamepadButtons;

    template <class V>
    static void Fields(V& v) {
        v("name", &InputButtonDefinition::name);
        v("keys", &InputButtonDefinition::keys);
        v("gamepad", &InputButtonDefinition::gamepad);
        v("gamepadButtons", &InputButtonDefinition::gamepadButtons);
    }
};

class InputDefinitions : public DataAsset {
public:
    std::vector<Ref<InputAxisDefinition>> axes;
    std::vector<Ref<InputButtonDefinition>> buttons;

    template <class V>
    static void Fields(V& v) {
        v("axes", &InputDefinitions::axes);
        v("buttons", &InputDefinitions::buttons);
    }
};

}  // namespace vorn::platform
