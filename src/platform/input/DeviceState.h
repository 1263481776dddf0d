#pragma once
// What the devices hold in the current frame, built from the sources' events: keys, game controllers, touches and
// the wheel. Edges (went down, went up) and the wheel's scroll last one frame.
#include <array>
#include <bitset>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/Devices.h"

namespace vorn::platform {

struct GamepadState {
    bool connected = false;
    std::bitset<kGamepadButtonCount> buttons;
    std::bitset<kGamepadButtonCount> buttonsDown;  // went down this frame
    std::array<float, kGamepadAxisCount> axes{};
};

class DeviceState {
public:
    // Forgets the last frame's edges, scroll and finished touches; touches still down become stationary.
    void BeginFrame();
    void Apply(const DeviceEvent& event);

    bool Key(KeyCode key) const { return Valid(key) && keys_[Index(key)]; }
    bool KeyDown(KeyCode key) const { return Valid(key) && keysDown_[Index(key)]; }
    bool KeyUp(KeyCode key) const { return Valid(key) && keysUp_[Index(key)]; }
    // Held, or pressed at some moment of this frame: a tap shorter than a frame still counts for that frame.
    bool KeyActive(KeyCode key) const { return Key(key) || KeyDown(key); }
    // A key, a mouse button or a controller button went down this frame.
    bool AnyDown() const;
    // The text typed this frame, UTF-8.
    std::string_view typed() const { return typed_; }

    // The mouse: pixels from the lower-left corner; buttons 0 (left), 1 (right), 2 (middle).
    Vector2 mousePosition() const { return mouse_; }
    bool MouseButton(int button) const { return ValidMouse(button) && mouseHeld_[static_cast<std::size_t>(button)]; }
    bool MouseButtonDown(int button) const {
        return ValidMouse(button) && mouseDown_[static_cast<std::size_t>(button)];
    }
    bool MouseButtonUp(int button) const { return ValidMouse(button) && mouseUp_[static_cast<std::size_t>(button)]; }

    // gamepad 0: any connected controller; 1 to kMaxGamepads: that one. Absent controllers hold nothing.
    bool ButtonActive(int gamepad, GamepadButton button) const;
    // gamepad 0: the largest deflection among the connected controllers.
    float AxisValue(int gamepad, GamepadAxis axis) const;
    bool GamepadConnected(int gamepad) const;

    const std::vector<Touch>& touches() const { return touches_; }
    Vector2 wheel() const { return wheel_; }

private:
    static bool Valid(KeyCode key) { return static_cast<int>(key) > 0 && static_cast<int>(key) < kKeyCodeLimit; }
    static bool ValidMouse(int button) { return button >= 0 && button < kMouseButtons; }
    static constexpr int kMouseButtons = 3;
    static std::size_t Index(KeyCode key) { return static_cast<std::size_t>(key); }
    GamepadState* Pad(int gamepad);
    Touch* FindTouch(std::int64_t fingerId);

    std::bitset<kKeyCodeLimit> keys_;
    std::bitset<kKeyCodeLimit> keysDown_;
    std::bitset<kKeyCodeLimit> keysUp_;
    std::bitset<kMouseButtons> mouseHeld_;
    std::bitset<kMouseButtons> mouseDown_;
    std::bitset<kMouseButtons> mouseUp_;
    Vector2 mouse_;
    std::string typed_;
    std::array<GamepadState, kMaxGamepads> gamepads_{};
    std::vector<Touch> touches_;
    Vector2 wheel_;
};

}  // namespace vorn::platform
