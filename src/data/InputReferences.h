#pragma once
// The input vocabulary shared by every input source: the fighter buttons and the configured input bindings.
#include <string>

#include "data/CloneObject.h"
#include "platform/records/Record.h"
#include "platform/resources/EngineResources.h"

namespace vorn {

// A logical input of a fighter. Directions are relative to the fighter, not to the screen. Move data sorts
// button arrays by these numbers.
enum class ButtonPress : int {
    Forward = 0,  // toward the side the fighter faces
    Back = 1,
    Up = 2,
    Down = 3,
    Button1 = 4,
    Button2 = 5,
    Button3 = 6,
    Button4 = 7,
    Button5 = 8,
    Button6 = 9,
    Button7 = 10,
    Button8 = 11,
    Button9 = 12,
    Button10 = 13,
    Button11 = 14,
    Button12 = 15,
    Start = 16,  // the pause button; always read from the human device
};
VORN_ENUM_RANGE(ButtonPress, 0, 16)

enum class InputReferenceType : int { HorizontalAxis = 0, VerticalAxis = 1, Button = 2 };
VORN_ENUM_RANGE(InputReferenceType, 0, 2)

// One configured input of a player. Identity, not content, tells two references apart: the controllers, the
// fighter and the HUD hold the very records of the configuration, so a run-time change made by the fighter
// (engineRelatedButton, activeIcon) is seen by all of them.
struct InputReferences {
    InputReferenceType inputType = InputReferenceType::HorizontalAxis;
    std::string inputButtonName;  // engine axis (axis references) or button that the human controller reads
    // For axis references the fighter overwrites this every step with the direction being held.
    ButtonPress engineRelatedButton = ButtonPress::Forward;
    std::string joystickAxisName;  // second engine axis added to the axis when a joystick is in use
    // Key-remap package settings; the key-remap back end fills in the ones left empty.
    std::string remapPositiveKeyName;
    std::string remapPositiveDefaultKey;
    std::string remapPositiveAlternativeKey;
    std::string remapNegativeKeyName;
    std::string remapNegativeDefaultKey;
    std::string remapNegativeAlternativeKey;
    Resource<Texture2D> inputViewerIcon1;  // the button, or the positive direction of an axis
    Resource<Texture2D> inputViewerIcon2;  // the negative direction of an axis
    Resource<Texture2D> activeIcon;        // what the input history shows for the latest input

    template <class V>
    static void Fields(V& v) {
        v("inputType", &InputReferences::inputType);
        v("inputButtonName", &InputReferences::inputButtonName);
        v("engineRelatedButton", &InputReferences::engineRelatedButton);
        v("joystickAxisName", &InputReferences::joystickAxisName);
        v("remapPositiveKeyName", &InputReferences::remapPositiveKeyName);
        v("remapPositiveDefaultKey", &InputReferences::remapPositiveDefaultKey);
        v("remapPositiveAlternativeKey", &InputReferences::remapPositiveAlternativeKey);
        v("remapNegativeKeyName", &InputReferences::remapNegativeKeyName);
        v("remapNegativeDefaultKey", &InputReferences::remapNegativeDefaultKey);
        v("remapNegativeAlternativeKey", &InputReferences::remapNegativeAlternativeKey);
        v("inputViewerIcon1", &InputReferences::inputViewerIcon1);
        v("inputViewerIcon2", &InputReferences::inputViewerIcon2);
        v("activeIcon", &InputReferences::activeIcon);
    }

    // A different input for every controller dictionary, with the same settings.
    Ref<InputReferences> Clone() const { return CloneObject::Clone(*this); }
};

// One entry of the fighter's recent-input buffer.
struct ButtonPressRecord {
    ButtonPress button;
    float chargeTime;  // seconds the button had been held when the entry was made; 0 for a fresh press

    ButtonPressRecord(ButtonPress button, float chargeTime) : button(button), chargeTime(chargeTime) {}
};

}  // namespace vorn
