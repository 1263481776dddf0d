/*
 * Holds the one shared input state and answers every static call of Input from it. Update carries
 * the source's events into the device state and then lets the map work out the named values; the
 * getters read what that left behind. Reads by name go to the map, reads by key, mouse, touch or
 * controller number go to the device state.
 */
#include "platform/input/Input.h"

#include <set>

#include "platform/input/InputMap.h"
#include "platform/log/Log.h"
#include "platform/resources/Resources.h"

namespace vorn::platform {
namespace {

struct InputState {
    std::shared_ptr<InputSource> source;
    InputMap map;
    DeviceState devices;
    std::vector<DeviceEvent> events;  // kept between frames, so a frame allocates nothing
    // Axis and button names share this set. The transparent comparator lets a string_view be
    // looked up without building a string.
    std::set<std::string, std::less<>> warned;
};

// Built on first use, so a call made during static initialisation already finds it ready.
InputState& S() {
    static InputState state;
    return state;
}

// Unwraps a lookup by name: a missing name becomes T{}, which is 0 for an axis and false for a
// button.
template <class T>
T Named(std::optional<T> value, std::string_view name, const char* kind) {
    if (value) return *value;
    auto& warned = S().warned;
    if (warned.find(name) == warned.end()) {
        warned.emplace(name);
        Log::Warning(std::string("Input: no ") + kind + " named \"" + std::string(name) + "\"");
    }
    return T{};
}

}  // namespace

void ScriptedInputSource::Poll(std::vector<DeviceEvent>& events) {
    events.insert(events.end(), queue_.begin(), queue_.end());
    // Without this the same events would be delivered again next frame.
    queue_.clear();
}

void ScriptedInputSource::Type(std::string_view text) { AppendTextEvents(text, queue_); }

void ScriptedInputSource::SetButton(int gamepad, GamepadButton button, bool down) {
    Push(DeviceEvent(down ? DeviceEvent::Kind::GamepadButtonDown : DeviceEvent::Kind::GamepadButtonUp,
                     static_cast<int>(button), gamepad));
}

void ScriptedInputSource::MoveAxis(int gamepad, GamepadAxis axis, float value) {
    Push(DeviceEvent(DeviceEvent::Kind::GamepadAxisMoved, static_cast<int>(axis), gamepad, value));
}

void Input::SetSource(std::shared_ptr<InputSource> source) { S().source = std::move(source); }

void Input::Configure(const InputDefinitions& definitions, const std::string& file, LoadReport& report) {
    // Entries are built afresh, so smoothed values start again from 0 and buttons read released
    // until the next Update.
    S().map.Build(definitions, file, report);
    // A name that is still missing from the new definitions warns once more.
    S().warned.clear();
}

bool Input::LoadDefinitions(const std::string& path) {
    LoadReport report;
    auto definitions = Resources::Load<InputDefinitions>(path, report);
    if (!definitions) {
        // Definitions from an earlier load must not outlive a failed one.
        S().map.Clear();
        return false;
    }
    Configure(*definitions, definitions->assetPath, report);
    // Even when this is false, the entries that Configure could resolve are in place and work.
    return !report.HasErrors();
}

void Input::Update(float unscaledSeconds) {
    auto& s = S();
    // The frame is opened before its events are applied, and the map runs last, so named values
    // come from a state that already holds this batch.
    s.devices.BeginFrame();
    s.events.clear();
    if (s.source) s.source->Poll(s.events);
    for (const DeviceEvent& event : s.events) s.devices.Apply(event);
    s.map.Update(s.devices, unscaledSeconds);
}

float Input::GetAxis(std::string_view name) { return Named(S().map.Axis(name), name, "axis"); }
float Input::GetAxisRaw(std::string_view name) { return Named(S().map.AxisRaw(name), name, "axis"); }
bool Input::GetButton(std::string_view name) { return Named(S().map.Button(name), name, "button"); }
bool Input::HasAxis(std::string_view name) { return S().map.HasAxis(name); }
bool Input::HasButton(std::string_view name) { return S().map.HasButton(name); }

bool Input::GetKey(KeyCode key) { return S().devices.Key(key); }
bool Input::GetKeyDown(KeyCode key) { return S().devices.KeyDown(key); }
bool Input::GetKeyUp(KeyCode key) { return S().devices.KeyUp(key); }
bool Input::anyKeyDown() { return S().devices.AnyDown(); }
std::string_view Input::inputString() { return S().devices.typed(); }
Vector2 Input::mousePosition() { return S().devices.mousePosition(); }
bool Input::GetMouseButton(int button) { return S().devices.MouseButton(button); }
bool Input::GetMouseButtonDown(int button) { return S().devices.MouseButtonDown(button); }
bool Input::GetMouseButtonUp(int button) { return S().devices.MouseButtonUp(button); }
bool Input::IsGamepadConnected(int gamepad) { return S().devices.GamepadConnected(gamepad); }

int Input::touchCount() { return static_cast<int>(S().devices.touches().size()); }

const Touch& Input::GetTouch(int index) {
    // An index out of range gets this shared touch, finger 0 in phase Began, so its phase does not
    // tell it from a real one; check touchCount first. Being static, it can be returned by
    // reference.
    static const Touch none{};
    const auto& touches = S().devices.touches();
    return index >= 0 && static_cast<std::size_t>(index) < touches.size() ? touches[static_cast<std::size_t>(index)]
                                                                          : none;
}

Vector2 Input::mouseScrollDelta() { return S().devices.wheel(); }

// This also lets go of the source, which is destroyed here if nobody else holds it.
void Input::Reset() { S() = InputState{}; }

}  // namespace vorn::platform
