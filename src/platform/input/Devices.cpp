/*
 * Translates between key, button and axis values and their names through constant tables built
 * from macro lists. It also decodes typed UTF-8 into Text events, one per code point, the form
 * DeviceState::Apply takes.
 */
#include "platform/input/Devices.h"

#include <array>
#include <vector>

namespace vorn::platform {
namespace {

struct KeyEntry {
    KeyCode key;
    std::string_view name;
};

// Each list entry gives its enumerator and, by stringizing, the same word as its name; number is
// not used here.
constexpr KeyEntry kKeys[] = {
#define VORN_KEY_NAME(name, number) {KeyCode::name, #name},
    VORN_KEY_CODES(VORN_KEY_NAME)
#undef VORN_KEY_NAME
};

// The place in the array is the enum value: FromName and NameOf convert between the two, so the
// list order must match the enumerators.
constexpr std::array<std::string_view, kGamepadButtonCount> kButtonNames = {
#define VORN_PAD_NAME(name, text) text,
    VORN_GAMEPAD_BUTTONS(VORN_PAD_NAME)
#undef VORN_PAD_NAME
};

constexpr std::array<std::string_view, kGamepadAxisCount> kAxisNames = {
#define VORN_PAD_NAME(name, text) text,
    VORN_GAMEPAD_AXES(VORN_PAD_NAME)
#undef VORN_PAD_NAME
};

template <class E, std::size_t N>
std::optional<E> FromName(const std::array<std::string_view, N>& names, std::string_view name) {
    for (std::size_t i = 0; i < N; ++i) {
        if (names[i] == name) return static_cast<E>(i);
    }
    return std::nullopt;
}

// An index outside the table gives an empty name instead of a read past its end.
template <std::size_t N>
std::string_view NameOf(const std::array<std::string_view, N>& names, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < N ? names[static_cast<std::size_t>(index)] : "";
}

}  // namespace

std::string_view KeyName(KeyCode key) {
    for (const KeyEntry& entry : kKeys)
        if (entry.key == key) return entry.name;
    return "";
}

std::optional<KeyCode> KeyFromName(std::string_view name) {
    for (const KeyEntry& entry : kKeys)
        if (entry.name == name) return entry.key;
    return std::nullopt;
}
// Stops at the first malformed or cut-off sequence; the events made before it stay in events.
void AppendTextEvents(std::string_view text, std::vector<DeviceEvent>& events) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits give the length; 0 marks a continuation byte or an invalid
        // lead.
        const std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        if (!length || i + length > text.size()) return;
        // The mask strips the length mark: 0x1F for two bytes, 0x0F for three, 0x07 for four. So
        // 0xC3 0xA9 starts as 3 and becomes (3 << 6) | 0x29 = 0xE9.
        int c = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return;
            c = (c << 6) | (next & 0x3F);
        }
        events.emplace_back(DeviceEvent::Kind::Text, c);
        i += length;
    }
}

std::string_view GamepadButtonName(GamepadButton button) { return NameOf(kButtonNames, static_cast<int>(button)); }
std::optional<GamepadButton> GamepadButtonFromName(std::string_view name) {
    return FromName<GamepadButton>(kButtonNames, name);
}
std::string_view GamepadAxisName(GamepadAxis axis) { return NameOf(kAxisNames, static_cast<int>(axis)); }
std::optional<GamepadAxis> GamepadAxisFromName(std::string_view name) {
    return FromName<GamepadAxis>(kAxisNames, name);
}

}  // namespace vorn::platform
