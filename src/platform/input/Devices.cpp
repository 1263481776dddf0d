#include "platform/input/Devices.h"

#include <array>

namespace vorn::platform {
namespace {

constexpr std::array<std::string_view, kKeyCount> kKeyNames = {
#define VORN_KEY_NAME(name) #name,
    VORN_KEY_CODES(VORN_KEY_NAME)
#undef VORN_KEY_NAME
};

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

template <std::size_t N>
std::string_view NameOf(const std::array<std::string_view, N>& names, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < N ? names[static_cast<std::size_t>(index)] : "";
}

}  // namespace

std::string_view KeyName(KeyCode key) { return NameOf(kKeyNames, static_cast<int>(key)); }
std::optional<KeyCode> KeyFromName(std::string_view name) { return FromName<KeyCode>(kKeyNames, name); }
std::string_view GamepadButtonName(GamepadButton button) { return NameOf(kButtonNames, static_cast<int>(button)); }
std::optional<GamepadButton> GamepadButtonFromName(std::string_view name) {
    return FromName<GamepadButton>(kButtonNames, name);
}
std::string_view GamepadAxisName(GamepadAxis axis) { return NameOf(kAxisNames, static_cast<int>(axis)); }
std::optional<GamepadAxis> GamepadAxisFromName(std::string_view name) {
    return FromName<GamepadAxis>(kAxisNames, name);
}

}  // namespace vorn::platform
