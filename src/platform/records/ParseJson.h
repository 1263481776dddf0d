#pragma once
// Parses a whole JSON text without letting the library's exceptions out: designer data and the settings file are
// untrusted, and a number the library cannot hold (1e400) is as much a bad file as a missing brace.
#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace vorn::platform {

struct JsonSyntaxError {
    size_t line = 0;   // 1-based line of the text where parsing stopped
    std::string what;  // "malformed JSON" or "number 1e400 out of range"
};

std::optional<nlohmann::json> ParseJson(std::string_view text, JsonSyntaxError& error);

}  // namespace vorn::platform
