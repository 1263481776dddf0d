#pragma once
// What the game asks of the platform it runs on: opening a link with the system's handler and whether it runs on
// a phone or tablet. Tests put a recording opener in place and choose the platform.
#include <functional>
#include <string>
#include <vector>

#include "platform/system/UrlOpener.h"

namespace vorn::platform {

class Application {
public:
    // Returns false when the system could not open the link.
    using UrlOpener = std::function<bool(const std::string& url)>;

    // Hands the text unchanged to the opener (the system's by default); a failure is logged.
    static void OpenURL(const std::string& url);
    // Null puts the system's opener back.
    static void SetUrlOpener(UrlOpener opener);

    // False on the desktop builds.
    static bool isMobilePlatform();
    static void SetMobilePlatform(bool mobile);

    // The system's opener and the desktop platform again.
    static void Reset();
};

}  // namespace vorn::platform
