#pragma once
// The size of what the game draws into, in pixels. Headless it is a fixed 1280×720; the window backend sets the
// real size when the window opens or changes.
namespace vorn::platform {

class Screen {
public:
    static int width();
    static int height();
    // A size with a side of 0 or less (a minimised window) is refused with a warning: layouts divide by it.
    static void SetSize(int width, int height);
    // Back to 1280×720.
    static void Reset();
};

}  // namespace vorn::platform

namespace vorn {
using platform::Screen;
}  // namespace vorn
