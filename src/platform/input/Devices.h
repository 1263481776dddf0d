#pragma once
// The physical controls the input layer knows: keyboard keys by code, game-controller buttons and axes, touches.
// Names are how input.json and the key-remap settings spell them.
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/math/Vector2.h"

namespace vorn::platform {

// Keys by position on the keyboard (a US layout names them), so a binding stays where it is whatever the layout.
#define VORN_KEY_CODES(KEY)                                                                                           \
    KEY(None) KEY(A) KEY(B) KEY(C) KEY(D) KEY(E) KEY(F) KEY(G) KEY(H) KEY(I) KEY(J) KEY(K) KEY(L) KEY(M) KEY(N)       \
    KEY(O) KEY(P) KEY(Q) KEY(R) KEY(S) KEY(T) KEY(U) KEY(V) KEY(W) KEY(X) KEY(Y) KEY(Z) KEY(Alpha0) KEY(Alpha1)       \
    KEY(Alpha2) KEY(Alpha3) KEY(Alpha4) KEY(Alpha5) KEY(Alpha6) KEY(Alpha7) KEY(Alpha8) KEY(Alpha9) KEY(Keypad0)      \
    KEY(Keypad1) KEY(Keypad2) KEY(Keypad3) KEY(Keypad4) KEY(Keypad5) KEY(Keypad6) KEY(Keypad7) KEY(Keypad8)           \
    KEY(Keypad9) KEY(KeypadPeriod) KEY(KeypadDivide) KEY(KeypadMultiply) KEY(KeypadMinus) KEY(KeypadPlus)             \
    KEY(KeypadEnter) KEY(LeftArrow) KEY(RightArrow) KEY(UpArrow) KEY(DownArrow) KEY(Space) KEY(Return)                \
    KEY(Escape) KEY(Backspace) KEY(Tab) KEY(LeftShift) KEY(RightShift) KEY(LeftControl) KEY(RightControl)             \
    KEY(LeftAlt) KEY(RightAlt) KEY(F1) KEY(F2) KEY(F3) KEY(F4) KEY(F5) KEY(F6) KEY(F7) KEY(F8) KEY(F9) KEY(F10)       \
    KEY(F11) KEY(F12) KEY(Comma) KEY(Period) KEY(Slash) KEY(Semicolon) KEY(Quote) KEY(LeftBracket)                    \
    KEY(RightBracket) KEY(Minus) KEY(Equals) KEY(Backslash) KEY(BackQuote) KEY(Insert) KEY(Delete) KEY(Home)          \
    KEY(End) KEY(PageUp) KEY(PageDown)

enum class KeyCode : int {
#define VORN_KEY_ENUM(name) name,
    VORN_KEY_CODES(VORN_KEY_ENUM)
#undef VORN_KEY_ENUM
        Count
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

constexpr int kKeyCount = static_cast<int>(KeyCode::Count);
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
                      GamepadAxisMoved, TouchDown, TouchMoved, TouchUp, TouchCanceled, Wheel };
    Kind kind = Kind::KeyDown;
    int code = 0;     // KeyCode, GamepadButton or GamepadAxis
    int gamepad = 0;  // 1 to kMaxGamepads
    float value = 0;  // an axis position
    std::int64_t fingerId = 0;
    Vector2 position;  // a touch position, or the wheel's scroll (x, y)

    DeviceEvent() = default;
    explicit DeviceEvent(Kind kind, int code = 0, int gamepad = 0, float value = 0)
        : kind(kind), code(code), gamepad(gamepad), value(value) {}
    static DeviceEvent Finger(Kind kind, std::int64_t fingerId, Vector2 position) {
        DeviceEvent event(kind);
        event.fingerId = fingerId;
        event.position = position;
        return event;
    }
    static DeviceEvent Scroll(Vector2 delta) {
        DeviceEvent event(Kind::Wheel);
        event.position = delta;
        return event;
    }
};

}  // namespace vorn::platform
