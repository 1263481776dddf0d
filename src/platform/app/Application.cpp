#include "platform/app/Application.h"

#include "platform/log/Log.h"
#include "platform/system/UrlOpener.h"

namespace vorn::platform {
namespace {

// The system's opener, with the link as its one argument and no shell; it logs its own failures.
bool SystemOpen(const std::string& url) { return UrlOpener::Current().Open(url); }

struct ApplicationState {
    Application::UrlOpener opener;
    bool mobile = false;
};

ApplicationState& State() {
    static ApplicationState state;
    return state;
}

}  // namespace

void Application::OpenURL(const std::string& url) {
    auto& opener = State().opener;
    if (!opener) {
        SystemOpen(url);
        return;
    }
    if (!opener(url)) Log::Warning("Cannot open the link \"" + url + "\"");
}

void Application::SetUrlOpener(UrlOpener opener) { State().opener = std::move(opener); }

bool Application::isMobilePlatform() { return State().mobile; }
void Application::SetMobilePlatform(bool mobile) { State().mobile = mobile; }

void Application::Reset() { State() = {}; }

}  // namespace vorn::platform
