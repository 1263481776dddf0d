#pragma once
// What the devices hold in the current frame, built from the sources' events: keys, game controllers, touches and
// the wheel. Edges (went down, went up) and the wheel's scroll last one frame.
#include <array>
#include <bitset>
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
    // A key or a controller button went down in this frame.
    bool AnyDown() const;

    // gamepad 0: any connected controller; 1 to kMaxGamepads: that one. Absent controllers hold nothing.
    bool ButtonActive(int gamepad, GamepadButton button) const;
    // gamepad 0: the largest deflection among the connected controllers.
    float AxisValue(int gamepad, GamepadAxis axis) const;
    bool GamepadConnected(int gamepad) const;

    const std::vector<Touch>& touches() const { return touches_; }
    Vector2 wheel() const { return wheel_; }

private:
    static bool Valid(KeyCode key) { return static_cast<int>(key) > 0 && static_cast<int>(key) < kKeyCount; }
    static std::size_t Index(KeyCode key) { return static_cast<std::size_t>(key); }
    GamepadState* Pad(int gamepad);
    Touch* FindTouch(std::int64_t fingerId);

    std::bitset<kKeyCount> keys_;
    std::bitset<kKeyCount> keysDown_;
    std::bitset<kKeyCount> keysUp_;
    std::array<GamepadState, kMaxGamepads> gamepads_{};
    std::vector<Touch> touches_;
    Vector2 wheel_;
};

}  // namespace vorn::platform
