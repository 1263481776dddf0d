#pragma once
// Where device events come from: the SDL2 event pump in a window, a script in tests. The input layer takes what a
// source has gathered once per frame, in the order it happened.
#include <string_view>
#include <vector>

#include "platform/input/Devices.h"

namespace vorn::platform {

class InputSource {
public:
    virtual ~InputSource() = default;
    // Appends the events since the last call to `events`.
    virtual void Poll(std::vector<DeviceEvent>& events) = 0;
};

// Events a test queues; they reach the devices at the next frame, in queue order.
class ScriptedInputSource final : public InputSource {
public:
    void Poll(std::vector<DeviceEvent>& events) override;

    void Push(const DeviceEvent& event) { queue_.push_back(event); }
    void PressKey(KeyCode key) { Push(DeviceEvent(DeviceEvent::Kind::KeyDown, static_cast<int>(key))); }
    void ReleaseKey(KeyCode key) { Push(DeviceEvent(DeviceEvent::Kind::KeyUp, static_cast<int>(key))); }
    void ConnectGamepad(int gamepad) { Push(DeviceEvent(DeviceEvent::Kind::GamepadAdded, 0, gamepad)); }
    void DisconnectGamepad(int gamepad) { Push(DeviceEvent(DeviceEvent::Kind::GamepadRemoved, 0, gamepad)); }
    void SetButton(int gamepad, GamepadButton button, bool down);
    void MoveAxis(int gamepad, GamepadAxis axis, float value);
    void Finger(DeviceEvent::Kind kind, std::int64_t fingerId, Vector2 position) {
        Push(DeviceEvent::Finger(kind, fingerId, position));
    }
    void Scroll(Vector2 delta) { Push(DeviceEvent::Scroll(delta)); }
    // Pixels from the lower-left corner.
    void MouseButton(int button, bool down, Vector2 position) {
        Push(DeviceEvent::Mouse(down ? DeviceEvent::Kind::MouseDown : DeviceEvent::Kind::MouseUp, button, position));
    }
    void MoveMouse(Vector2 position) { Push(DeviceEvent::Mouse(DeviceEvent::Kind::MouseMoved, 0, position)); }
    // UTF-8 text, one character event each.
    void Type(std::string_view text);

private:
    std::vector<DeviceEvent> queue_;
};

}  // namespace vorn::platform
