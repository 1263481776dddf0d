#pragma once
// Declared names of enumeration values, for the enumerations whose names are also text of the system (the labels
// of the computer opponent's fuzzy variables and rules):
//     VORN_ENUM_NAMES(HitConfirmType, "Hit", "Throw")
// declares EnumName(HitConfirmType) by argument-dependent lookup; the names are listed in value order from 0, and
// a value without a name gives the empty string.
#include <string_view>

namespace vorn {

template <size_t N>
constexpr std::string_view NameAt(const std::string_view (&names)[N], int value) {
    return value >= 0 && static_cast<size_t>(value) < N ? names[value] : std::string_view{};
}

#define VORN_ENUM_NAMES(Enum, ...)                                                   \
    inline constexpr std::string_view Enum##Names[] = {__VA_ARGS__};                \
    constexpr std::string_view EnumName(Enum value) { return NameAt(Enum##Names, static_cast<int>(value)); }

}  // namespace vorn
