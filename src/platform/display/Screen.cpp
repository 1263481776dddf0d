/*
 * Keeps the drawing size in one unlocked static that starts at the headless size; the setters
 * replace both sides together.
 */
#include "platform/display/Screen.h"

#include <string>

#include "platform/log/Log.h"

namespace vorn::platform {
namespace {
constexpr int kHeadlessWidth = 1280;
constexpr int kHeadlessHeight = 720;

struct Size {
    int width = kHeadlessWidth;
    int height = kHeadlessHeight;
};

Size& Current() {
    static Size size;
    return size;
}
}  // namespace

int Screen::width() { return Current().width; }
int Screen::height() { return Current().height; }

void Screen::SetSize(int width, int height) {
    // One bad side refuses the pair: 800x0 keeps the old width too.
    if (width <= 0 || height <= 0) {
        Log::Warning("Screen: size " + std::to_string(width) + "x" + std::to_string(height) +
                     " refused; it stays " + std::to_string(Current().width) + "x" +
                     std::to_string(Current().height));
        return;
    }
    Current() = {width, height};
}

// Empty braces take Size's member defaults, the headless constants.
void Screen::Reset() { Current() = {}; }

}  // namespace vorn::platform
