#include "platform/app/Application.h"

#include <SDL.h>

#include "platform/log/Log.h"

namespace vorn::platform {
namespace {

bool SystemOpen(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    Log::Warning("Cannot open the link \"" + url + "\": " + SDL_GetError());
    return false;
}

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
