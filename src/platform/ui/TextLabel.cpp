#include "platform/ui/TextLabel.h"

#include <algorithm>

namespace vorn::platform {
namespace {
// Every live label gets OnDisable before it is freed, so the list never holds a freed one.
std::vector<Handle<TextLabel>>& Labels() {
    static std::vector<Handle<TextLabel>> labels;
    return labels;
}
}  // namespace

const std::vector<Handle<TextLabel>>& TextLabel::Live() { return Labels(); }

void TextLabel::OnEnable() { Labels().push_back(Handle<TextLabel>(this)); }

void TextLabel::OnDisable() { std::erase(Labels(), Handle<TextLabel>(this)); }

}  // namespace vorn::platform
