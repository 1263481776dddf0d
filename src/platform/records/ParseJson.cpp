#include "platform/records/ParseJson.h"

#include <algorithm>

namespace vorn::platform {
namespace {

using Json = nlohmann::json;

// The library's own tree builder, told where and why parsing stopped instead of throwing.
class Builder : public nlohmann::detail::json_sax_dom_parser<Json> {
public:
    explicit Builder(Json& root) : json_sax_dom_parser(root, false) {}

    template <class Exception>
    bool parse_error(std::size_t position, const std::string& lastToken, const Exception& e) {
        json_sax_dom_parser::parse_error(position, lastToken, e);
        stoppedAt = position;
        // 406: a number beyond a double. Its token is the number as written.
        if (e.id == 406) {
            constexpr size_t kLimit = 40;
            const std::string number = lastToken.size() <= kLimit ? lastToken : lastToken.substr(0, kLimit) + "...";
            what = "number " + number + " out of range";
        } else {
            what = "malformed JSON";
        }
        return false;
    }

    size_t stoppedAt = 0;
    std::string what;
};

}  // namespace

std::optional<Json> ParseJson(std::string_view text, JsonSyntaxError& error) {
    Json root;
    Builder builder(root);
    try {
        if (Json::sax_parse(text, &builder) && !builder.is_errored()) return root;
    } catch (const Json::exception&) {
        // The builder throws nothing itself; anything the library raises regardless is a bad text.
        builder.what = "malformed JSON";
    }
    // The position counts characters read; the failing one is the last of them.
    const size_t end = std::min(builder.stoppedAt, text.size());
    error.line = 1 + static_cast<size_t>(std::count(text.begin(), text.begin() + (end > 0 ? end - 1 : 0), '\n'));
    error.what = builder.what.empty() ? "malformed JSON" : builder.what;
    return std::nullopt;
}

}  // namespace vorn::platform
