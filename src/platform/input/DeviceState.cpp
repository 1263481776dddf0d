/*
 * Folds a stream of device events into the state one frame reads. A frame starts with BeginFrame,
 * which clears what lasts one frame; Apply then takes each event in order, and the const queries
 * read the result. Held state and edges are kept apart, so a key pressed and released between two
 * BeginFrame calls ends up not held but with both edges set.
 */
#include "platform/input/DeviceState.h"

#include <algorithm>
#include <cmath>

namespace vorn::platform {
namespace {

// Code points that are not characters (controls, surrogates, beyond Unicode) are dropped.
void AppendUtf8(std::string& text, int c) {
    // Negative values fall under the first test, so the cast below loses nothing. Tab and newline
    // are dropped too.
    if (c < 0x20 || c == 0x7f || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) return;
    const auto u = static_cast<unsigned>(c);
    if (u < 0x80) {
        text += static_cast<char>(u);
    } else if (u < 0x800) {
        // 0xE9 gives 0xC3 0xA9: the top bits, 3, join the 0xC0 mark and the low six, 0x29, join
        // 0x80.
        text += static_cast<char>(0xC0 | (u >> 6));
        text += static_cast<char>(0x80 | (u & 0x3F));
    } else if (u < 0x10000) {
        text += static_cast<char>(0xE0 | (u >> 12));
        text += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (u & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | (u >> 18));
        text += static_cast<char>(0x80 | ((u >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (u & 0x3F));
    }
}

}  // namespace

void DeviceState::BeginFrame() {
    keysDown_.reset();
    keysUp_.reset();
    mouseDown_.reset();
    mouseUp_.reset();
    typed_.clear();  // keeps its capacity: typing allocates nothing after the first frames
    for (GamepadState& pad : gamepads_) pad.buttonsDown.reset();
    wheel_ = {};
    // Finished touches must go before the loop, which would otherwise turn them stationary and
    // keep them in the list.
    std::erase_if(touches_,
                  [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (Touch& touch : touches_) {
        touch.phase = TouchPhase::Stationary;
        touch.deltaPosition = {};
    }
}

// Controllers count from 1, slots from 0. The result is null for 0 or a number past kMaxGamepads,
// so callers check it.
GamepadState* DeviceState::Pad(int gamepad) {
    return gamepad >= 1 && gamepad <= kMaxGamepads ? &gamepads_[static_cast<std::size_t>(gamepad - 1)] : nullptr;
}

// Skips finished touches, so a finger id used again in the same frame gets an entry of its own
// beside the ended one. The pointer holds until touches_ next gains or loses an entry.
Touch* DeviceState::FindTouch(std::int64_t fingerId) {
    for (Touch& touch : touches_) {
        if (touch.fingerId == fingerId && touch.phase != TouchPhase::Ended && touch.phase != TouchPhase::Canceled)
            return &touch;
    }
    return nullptr;
}

void DeviceState::Apply(const DeviceEvent& e) {
    using Kind = DeviceEvent::Kind;
    const auto key = static_cast<KeyCode>(e.code);
    const bool buttonInRange = e.code >= 0 && e.code < kGamepadButtonCount;
    GamepadState* pad = Pad(e.gamepad);
    switch (e.kind) {
        case Kind::KeyDown:
            if (!Valid(key) || keys_[Index(key)]) return;  // a held key repeating is not a new press
            keys_[Index(key)] = true;
            keysDown_[Index(key)] = true;
            return;
        case Kind::KeyUp:
            // A release of a key that is not held sets no edge, for example after AllKeysUp has
            // already let it go.
            if (!Valid(key) || !keys_[Index(key)]) return;
            keys_[Index(key)] = false;
            keysUp_[Index(key)] = true;
            return;
        case Kind::AllKeysUp:  // the window lost the keyboard: nothing stays held
            // Read before the reset; or-ing keeps the releases already seen this frame.
            keysUp_ |= keys_;
            keys_.reset();
            return;
        case Kind::GamepadAdded:
            // Starts from a blank state, so nothing held in the slot before carries over.
            if (pad) {
                *pad = GamepadState{};
                pad->connected = true;
            }
            return;
        case Kind::GamepadRemoved:  // its buttons and sticks let go with it
            if (pad) *pad = GamepadState{};
            return;
        case Kind::GamepadButtonDown:
            if (!pad || !pad->connected || !buttonInRange) return;
            if (!pad->buttons[static_cast<std::size_t>(e.code)])
                pad->buttonsDown[static_cast<std::size_t>(e.code)] = true;
            pad->buttons[static_cast<std::size_t>(e.code)] = true;
            return;
        case Kind::GamepadButtonUp:
            if (pad && pad->connected && buttonInRange) pad->buttons[static_cast<std::size_t>(e.code)] = false;
            return;
        case Kind::GamepadAxisMoved:
            // NaN would pass through clamp unchanged; a non-finite value is dropped and the axis
            // keeps its last one.
            if (pad && pad->connected && e.code >= 0 && e.code < kGamepadAxisCount && std::isfinite(e.value))
                pad->axes[static_cast<std::size_t>(e.code)] = std::clamp(e.value, -1.0f, 1.0f);
            return;
        case Kind::TouchDown:
            if (Touch* touch = FindTouch(e.fingerId)) {
                touch->position = e.position;
                return;
            }
            touches_.push_back(Touch{e.fingerId, e.position, {}, TouchPhase::Began});
            return;
        case Kind::TouchMoved:
            if (Touch* touch = FindTouch(e.fingerId)) {
                // Adds up over the frame: moves from x 10 to 13 and then to 18 give a delta of 8,
                // not 5.
                touch->deltaPosition = touch->deltaPosition + (e.position - touch->position);
                touch->position = e.position;
                // A touch that moves in its first frame stays Began, so its start is not lost to
                // readers.
                if (touch->phase != TouchPhase::Began) touch->phase = TouchPhase::Moved;
            }
            return;
        case Kind::TouchUp:
        case Kind::TouchCanceled:
            if (Touch* touch = FindTouch(e.fingerId)) {
                touch->position = e.position;
                // The entry stays in touches_ with this phase until the next BeginFrame.
                touch->phase = e.kind == Kind::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled;
            }
            return;
        case Kind::Wheel:
            // position carries the scroll amount here; several events in a frame add up.
            wheel_ = wheel_ + e.position;
            return;
        case Kind::MouseMoved:
            mouse_ = e.position;
            return;
        case Kind::MouseDown:
        case Kind::MouseUp: {
            mouse_ = e.position;
            // The position above counts even when the button is not one of the three tracked.
            if (!ValidMouse(e.code)) return;
            const auto button = static_cast<std::size_t>(e.code);
            const bool down = e.kind == Kind::MouseDown;
            if (mouseHeld_[button] == down) return;
            mouseHeld_[button] = down;
            (down ? mouseDown_ : mouseUp_)[button] = true;
            return;
        }
        case Kind::Text:
            AppendUtf8(typed_, e.code);
            return;
    }
}

bool DeviceState::AnyDown() const {
    if (keysDown_.any() || mouseDown_.any()) return true;
    return std::any_of(gamepads_.begin(), gamepads_.end(),
                       [](const GamepadState& pad) { return pad.connected && pad.buttonsDown.any(); });
}

bool DeviceState::ButtonActive(int gamepad, GamepadButton button) const {
    const auto index = static_cast<std::size_t>(button);
    // A negative value becomes a huge index in the cast, so one comparison covers both ends.
    if (index >= static_cast<std::size_t>(kGamepadButtonCount)) return false;
    auto active = [index](const GamepadState& pad) {
        return pad.connected && (pad.buttons[index] || pad.buttonsDown[index]);
    };
    if (gamepad == 0) return std::any_of(gamepads_.begin(), gamepads_.end(), active);
    return gamepad >= 1 && gamepad <= kMaxGamepads && active(gamepads_[static_cast<std::size_t>(gamepad - 1)]);
}

float DeviceState::AxisValue(int gamepad, GamepadAxis axis) const {
    const auto index = static_cast<std::size_t>(axis);
    if (index >= static_cast<std::size_t>(kGamepadAxisCount)) return 0.0f;
    if (gamepad != 0) {
        if (gamepad < 1 || gamepad > kMaxGamepads) return 0.0f;
        const GamepadState& pad = gamepads_[static_cast<std::size_t>(gamepad - 1)];
        return pad.connected ? pad.axes[index] : 0.0f;
    }
    float value = 0.0f;
    for (const GamepadState& pad : gamepads_) {
        // Compares size but keeps the sign: 0.3 and -0.8 give -0.8. On a tie the lower-numbered
        // controller wins.
        if (pad.connected && std::fabs(pad.axes[index]) > std::fabs(value)) value = pad.axes[index];
    }
    return value;
}

// Unlike in the two queries above, 0 does not mean any controller here; it gives false.
bool DeviceState::GamepadConnected(int gamepad) const {
    return gamepad >= 1 && gamepad <= kMaxGamepads && gamepads_[static_cast<std::size_t>(gamepad - 1)].connected;
}

}  // namespace vorn::platform
