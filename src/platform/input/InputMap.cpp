/*
 * Compiles axis and button definitions into entries of resolved controls and computes their values
 * once a frame. Build drops a bad control with an error but keeps the rest of its entry; only a
 * nameless or repeated definition is left out whole. Update smooths the digital controls of each
 * axis over time and sets them against the analog ones, the larger deflection winning. Lookups by
 * name return the stored results, so they cost no device reads.
 */
#include "platform/input/InputMap.h"

#include <algorithm>
#include <cmath>

namespace vorn::platform {
namespace {

// Gives the place of an element for error messages: "axes" and 2 make "axes[2]", and a key list
// inside it can become "axes[2].negativeKeys[0]".
std::string Index(const std::string& path, std::size_t i) { return path + "[" + std::to_string(i) + "]"; }

// Resolves each name of a list; unknown names are reported and skipped.
template <class Code>
std::vector<Code> Resolve(const std::vector<std::string>& names, std::optional<Code> (*lookup)(std::string_view),
                          const char* what, const std::string& file, const std::string& path, LoadReport& report) {
    // May end up shorter than the names or empty; an empty list simply never counts as pressed.
    std::vector<Code> codes;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (auto code = lookup(names[i]))
            codes.push_back(*code);
        else
            report.Error(file, Index(path, i), std::string("unknown ") + what + " \"" + names[i] + "\"");
    }
    return codes;
}

// A number out of range, such as 5, is reported and becomes 0, so the entry then listens to every
// controller.
int CheckedGamepad(int gamepad, const std::string& file, const std::string& path, LoadReport& report) {
    if (gamepad >= 0 && gamepad <= kMaxGamepads) return gamepad;
    report.Error(file, path,
                 "game controller " + std::to_string(gamepad) + " out of range (0 for any, 1 to " +
                     std::to_string(kMaxGamepads) + ")");
    return 0;
}

float MoveTowards(float current, float target, float maxDelta) {
    // A frame of 0 seconds leaves the value where it is; a negative step would move it away from
    // the target.
    if (maxDelta <= 0) return current;
    // Lands exactly on the target instead of overshooting: from 0.9 toward 1 by 0.3 gives 1, not
    // 1.2.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

// Beyond the dead zone the position is rescaled, so that a stick still reaches 1 and moves off 0 smoothly.
float ApplyDeadZone(float value, float deadZone) {
    const float size = std::fabs(value);
    if (size < deadZone) return 0.0f;
    // A zone of 0 needs no rescaling, and one of 1 or more would make the divisor below 0 or
    // negative.
    if (deadZone <= 0.0f || deadZone >= 1.0f) return value;
    // With a zone of 0.2, a position of 0.6 becomes 0.4 / 0.8 = 0.5 and a full 1 stays 1. The sign
    // was taken off above and is put back below.
    const float scaled = std::min(1.0f, (size - deadZone) / (1.0f - deadZone));
    return value < 0 ? -scaled : scaled;
}

bool AnyKey(const std::vector<KeyCode>& keys, const DeviceState& devices) {
    return std::any_of(keys.begin(), keys.end(), [&](KeyCode key) { return devices.KeyActive(key); });
}

bool AnyButton(const std::vector<GamepadButton>& buttons, int gamepad, const DeviceState& devices) {
    return std::any_of(buttons.begin(), buttons.end(),
                       [&](GamepadButton button) { return devices.ButtonActive(gamepad, button); });
}

// A definition needs a name of its own.
template <class Definition, class Entries>
bool Admitted(const Ref<Definition>& d, const Entries& entries, const std::string& kind, const std::string& file,
              const std::string& path, LoadReport& report) {
    // A null entry is reported like a nameless one, and testing it first keeps the name from being
    // read through it.
    if (!d || d->name.empty()) {
        report.Error(file, path + ".name", "every " + kind + " needs a name");
        return false;
    }
    // The entries hold what was admitted so far, which is why the first definition wins. Axes and
    // buttons are checked against separate maps, so an axis and a button may share a name.
    if (entries.count(d->name)) {
        report.Error(file, path + ".name", kind + " \"" + d->name + "\" is defined twice; the first one is used");
        return false;
    }
    return true;
}

// Compares by size but keeps the sign: 0.4 and -0.7 give -0.7. At equal size the second argument
// wins.
float Larger(float a, float b) { return std::fabs(a) > std::fabs(b) ? a : b; }

}  // namespace

void InputMap::Clear() {
    axes_.clear();
    buttons_.clear();
}

void InputMap::Build(const InputDefinitions& definitions, const std::string& file, LoadReport& report) {
    // Names left from the previous definitions would otherwise be taken for duplicates.
    Clear();
    for (std::size_t i = 0; i < definitions.axes.size(); ++i) {
        const std::string path = Index("axes", i);
        const auto& d = definitions.axes[i];
        if (!Admitted(d, axes_, "axis", file, path, report)) continue;
        AxisEntry axis;
        axis.negativeKeys = Resolve<KeyCode>(d->negativeKeys, KeyFromName, "key", file, path + ".negativeKeys", report);
        axis.positiveKeys = Resolve<KeyCode>(d->positiveKeys, KeyFromName, "key", file, path + ".positiveKeys", report);
        axis.gamepad = CheckedGamepad(d->gamepad, file, path + ".gamepad", report);
        axis.negativeButtons =
            Resolve<GamepadButton>(d->negativeButtons, GamepadButtonFromName, "game-controller button", file,
                                   path + ".negativeButtons", report);
        axis.positiveButtons =
            Resolve<GamepadButton>(d->positiveButtons, GamepadButtonFromName, "game-controller button", file,
                                   path + ".positiveButtons", report);
        if (!d->gamepadAxis.empty()) {
            // An unknown name leaves this empty, and the axis still works through its keys,
            // buttons or wheel.
            axis.analog = GamepadAxisFromName(d->gamepadAxis);
            if (!axis.analog)
                report.Error(file, path + ".gamepadAxis", "unknown game-controller axis \"" + d->gamepadAxis + "\"");
        }
        axis.mouseWheel = d->mouseWheel;
        axis.gravity = d->gravity;
        axis.sensitivity = d->sensitivity;
        axis.deadZone = std::max(0.0f, d->deadZone);
        axis.snap = d->snap;
        // Kept as a factor, so the update can multiply instead of branching.
        axis.invert = d->invert ? -1.0f : 1.0f;
        axes_.emplace(d->name, std::move(axis));
    }
    for (std::size_t i = 0; i < definitions.buttons.size(); ++i) {
        const std::string path = Index("buttons", i);
        const auto& d = definitions.buttons[i];
        if (!Admitted(d, buttons_, "button", file, path, report)) continue;
        ButtonEntry button;
        button.keys = Resolve<KeyCode>(d->keys, KeyFromName, "key", file, path + ".keys", report);
        button.gamepad = CheckedGamepad(d->gamepad, file, path + ".gamepad", report);
        button.buttons = Resolve<GamepadButton>(d->gamepadButtons, GamepadButtonFromName, "game-controller button",
                                                file, path + ".gamepadButtons", report);
        buttons_.emplace(d->name, std::move(button));
    }
}

void InputMap::UpdateAxis(AxisEntry& axis, const DeviceState& devices, float seconds) {
    // Holding both directions cancels to 0, which is then treated like a release.
    float target = 0.0f;
    if (AnyKey(axis.positiveKeys, devices) || AnyButton(axis.positiveButtons, axis.gamepad, devices)) target += 1.0f;
    if (AnyKey(axis.negativeKeys, devices) || AnyButton(axis.negativeButtons, axis.gamepad, devices)) target -= 1.0f;

    // Gravity or sensitivity at or below 0: the value follows at once.
    if (target != 0.0f) {
        // The product is negative only when the value lies on the other side of 0 from the target.
        // At 0.8 with -1 held, sensitivity 3 and a frame of 0.1 s, the value goes to 0 and then to
        // -0.3; without snap it would only fall to 0.5.
        if (axis.snap && axis.smoothed * target < 0.0f) axis.smoothed = 0.0f;
        axis.smoothed = axis.sensitivity > 0 ? MoveTowards(axis.smoothed, target, axis.sensitivity * seconds) : target;
    } else {
        // With gravity 3, a fully held axis takes a third of a second to come to rest.
        axis.smoothed = axis.gravity > 0 ? MoveTowards(axis.smoothed, 0.0f, axis.gravity * seconds) : 0.0f;
    }
    // The dead zone is applied to a copy. Zeroing the smoothed value itself would trap an axis
    // whose step per frame is smaller than the zone, as it would start from 0 each time.
    const float digital = std::fabs(axis.smoothed) < axis.deadZone ? 0.0f : axis.smoothed;

    float analog = 0.0f;
    if (axis.analog) analog = ApplyDeadZone(devices.AxisValue(axis.gamepad, *axis.analog), axis.deadZone);
    // The wheel bypasses the dead zone and is not limited to 1: a scroll of 3 in one frame reads
    // as 3.
    if (axis.mouseWheel) analog = Larger(analog, devices.wheel().y);

    axis.value = Larger(analog, digital) * axis.invert;
    // The raw value takes the digital target directly, so a key gives -1 or 1 in the frame it is
    // pressed. The analog part is the same in both values.
    axis.raw = Larger(analog, target) * axis.invert;
}

void InputMap::Update(const DeviceState& devices, float seconds) {
    for (auto& [name, axis] : axes_) UpdateAxis(axis, devices, seconds);
    for (auto& [name, button] : buttons_)
        button.held = AnyKey(button.keys, devices) || AnyButton(button.buttons, button.gamepad, devices);
}

const InputMap::AxisEntry* InputMap::FindAxis(std::string_view name) const {
    auto found = axes_.find(name);
    return found == axes_.end() ? nullptr : &found->second;
}

const InputMap::ButtonEntry* InputMap::FindButton(std::string_view name) const {
    auto found = buttons_.find(name);
    return found == buttons_.end() ? nullptr : &found->second;
}

// An empty result keeps an undefined name apart from an axis at rest, which is how Input knows
// when to warn.
std::optional<float> InputMap::Axis(std::string_view name) const {
    const AxisEntry* axis = FindAxis(name);
    return axis ? std::optional<float>(axis->value) : std::nullopt;
}

std::optional<float> InputMap::AxisRaw(std::string_view name) const {
    const AxisEntry* axis = FindAxis(name);
    return axis ? std::optional<float>(axis->raw) : std::nullopt;
}

std::optional<bool> InputMap::Button(std::string_view name) const {
    const ButtonEntry* button = FindButton(name);
    return button ? std::optional<bool>(button->held) : std::nullopt;
}

}  // namespace vorn::platform
