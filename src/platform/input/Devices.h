#pragma once
// The physical controls the input layer knows: keyboard keys by code, game-controller buttons and axes, touches.
// Names are how input.json and the key-remap settings spell them.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/math/Vector2.h"

namespace vorn::platform {

// Keys by position on the keyboard (a US layout names them), so a binding stays where it is whatever the layout.
// Each has the system's own key number (Up arrow 273, Return 13 ...), which the game's code compares with.
#define VORN_KEY_CODES(KEY)                                                                                           \
    KEY(None, 0) KEY(Backspace, 8) KEY(Tab, 9) KEY(Return, 13) KEY(Escape, 27) KEY(Space, 32) KEY(Quote, 39)          \
    KEY(Comma, 44) KEY(Minus, 45) KEY(Period, 46) KEY(Slash, 47) KEY(Alpha0, 48) KEY(Alpha1, 49) KEY(Alpha2, 50)      \
    KEY(Alpha3, 51) KEY(Alpha4, 52) KEY(Alpha5, 53) KEY(Alpha6, 54) KEY(Alpha7, 55) KEY(Alpha8, 56) KEY(Alpha9, 57)   \
    KEY(Semicolon, 59) KEY(Equals, 61) KEY(LeftBracket, 91) KEY(Backslash, 92) KEY(RightBracket, 93)                 \
    KEY(BackQuote, 96) KEY(A, 97) KEY(B, 98) KEY(C, 99) KEY(D, 100) KEY(E, 101) KEY(F, 102) KEY(G, 103) KEY(H, 104)   \
    KEY(I, 105) KEY(J, 106) KEY(K, 107) KEY(L, 108) KEY(M, 109) KEY(N, 110) KEY(O, 111) KEY(P, 112) KEY(Q, 113)       \
    KEY(R, 114) KEY(S, 115) KEY(T, 116) KEY(U, 117) KEY(V, 118) KEY(W, 119) KEY(X, 120) KEY(Y, 121) KEY(Z, 122)       \
    KEY(Delete, 127) KEY(Keypad0, 256) KEY(Keypad1, 257) KEY(Keypad2, 258) KEY(Keypad3, 259) KEY(Keypad4, 260)       \
    KEY(Keypad5, 261) KEY(Keypad6, 262) KEY(Keypad7, 263) KEY(Keypad8, 264) KEY(Keypad9, 265) KEY(KeypadPeriod, 266) \
    KEY(KeypadDivide, 267) KEY(KeypadMultiply, 268) KEY(KeypadMinus, 269) KEY(KeypadPlus, 270) KEY(KeypadEnter, 271) \
    KEY(UpArrow, 273) KEY(DownArrow, 274) KEY(RightArrow, 275) KEY(LeftArrow, 276) KEY(Insert, 277) KEY(Home, 278)   \
    KEY(End, 279) KEY(PageUp, 280) KEY(PageDown, 281) KEY(F1, 282) KEY(F2, 283) KEY(F3, 284) KEY(F4, 285)            \
    KEY(F5, 286) KEY(F6, 287) KEY(F7, 288) KEY(F8, 289) KEY(F9, 290) KEY(F10, 291) KEY(F11, 292) KEY(F12, 293)        \
    KEY(RightShift, 303) KEY(LeftShift, 304) KEY(RightControl, 305) KEY(LeftControl, 306) KEY(RightAlt, 307)         \
    KEY(LeftAlt, 308)

enum class KeyCode : int {
#define VORN_KEY_ENUM(name, number) name = number,
    VORN_KEY_CODES(VORN_KEY_ENUM)
#undef VORN_KEY_ENUM
};

// Named as SDL's game-controller mapping names them; a mapped controller has all of them.
#define VORN_GAMEPAD_BUTTONS(PAD)                                                                                     \
    PAD(A, "a") PAD(B, "b") PAD(X, "x") PAD(Y, "y") PAD(Back, "back") PAD(Guide, "guide") PAD(Start, "start")         \
    PAD(LeftStick, "leftstick") PAD(RightStick, "rightstick") PAD(LeftShoulder, "leftshoulder")                       \
    PAD(RightShoulder, "rightshoulder") PAD(DpadUp, "dpup") PAD(DpadDown, "dpdown") PAD(DpadLeft, "dpleft")           \
    PAD(DpadRight, "dpright")

enum class GamepadButton : int {
#define VORN_PAD_ENUM(name, text) name,
    VORN_GAMEPAD_BUTTONS(VORN_PAD_ENUM)
#undef VORN_PAD_ENUM
        Count
};

// Sticks run from -1 to 1 with y up and x right; triggers from 0 (released) to 1.
#define VORN_GAMEPAD_AXES(PAD)                                                                                        \
    PAD(LeftX, "leftx") PAD(LeftY, "lefty") PAD(RightX, "rightx") PAD(RightY, "righty")                               \
    PAD(LeftTrigger, "lefttrigger") PAD(RightTrigger, "righttrigger")

enum class GamepadAxis : int {
#define VORN_PAD_ENUM(name, text) name,
    VORN_GAMEPAD_AXES(VORN_PAD_ENUM)
#undef VORN_PAD_ENUM
        Count
};

// Key numbers are below this.
constexpr int kKeyCodeLimit = 512;
constexpr int kGamepadButtonCount = static_cast<int>(GamepadButton::Count);
constexpr int kGamepadAxisCount = static_cast<int>(GamepadAxis::Count);
// Game controllers are numbered 1 to kMaxGamepads in the order they were connected; a controller that goes keeps
// its number free for the next one.
constexpr int kMaxGamepads = 4;

std::string_view KeyName(KeyCode key);
std::optional<KeyCode> KeyFromName(std::string_view name);
std::string_view GamepadButtonName(GamepadButton button);
std::optional<GamepadButton> GamepadButtonFromName(std::string_view name);
std::string_view GamepadAxisName(GamepadAxis axis);
std::optional<GamepadAxis> GamepadAxisFromName(std::string_view name);

enum class TouchPhase : int { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

// One finger on the screen; positions in pixels from the lower-left corner.
struct Touch {
    std::int64_t fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;  // moved since the last frame
    TouchPhase phase = TouchPhase::Began;
};

// What a source reports happened on a device since the last frame, in order.
struct DeviceEvent {
    enum class Kind { KeyDown, KeyUp, AllKeysUp, GamepadAdded, GamepadRemoved, GamepadButtonDown, GamepadButtonUp,
                      GamepadAxisMoved, TouchDown, TouchMoved, TouchUp, TouchCanceled, Wheel, MouseDown, MouseUp,
                      MouseMoved, Text };
    Kind kind = Kind::KeyDown;
    // KeyCode, GamepadButton or GamepadAxis; the mouse button (0 left, 1 right, 2 middle); a typed character's
    // Unicode code point.
    int code = 0;
    int gamepad = 0;  // 1 to kMaxGamepads
    float value = 0;  // an axis position
    std::int64_t fingerId = 0;
    Vector2 position;  // a touch or mouse position, or the wheel's scroll (x, y)

    DeviceEvent() = default;
    explicit DeviceEvent(Kind kind, int code = 0, int gamepad = 0, float value = 0)
        : kind(kind), code(code), gamepad(gamepad), value(value) {}
    static DeviceEvent Finger(Kind kind, std::int64_t fingerId, Vector2 position) {
        DeviceEvent event(kind);
        event.fingerId = fingerId;
        event.position = position;
        return event;
    }
    static DeviceEvent Mouse(Kind kind, int button, Vector2 position) {
        DeviceEvent event(kind, button);
        event.position = position;
        return event;
    }
    static DeviceEvent Scroll(Vector2 delta) {
        DeviceEvent event(Kind::Wheel);
        event.position = delta;
        return event;
    }
};

// UTF-8 text as one Text event per character; a broken sequence ends it.
void AppendTextEvents(std::string_view text, std::vector<DeviceEvent>& events);

}  // namespace vorn::platform
