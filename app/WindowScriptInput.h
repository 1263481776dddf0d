#pragma once
// A script's input in the window: each key, button, click and text becomes the SDL event a player's device would
// send, queued on the window's own event queue, so it takes the window's whole input path. Game controllers are
// SDL virtual controllers, plugged in on first use (controller P is the P-th one plugged in).
#include <memory>
#include <vector>

#include <SDL.h>

#include "Script.h"
#include "platform/input/SdlInputSource.h"

namespace vorn {

class WindowScriptInput final : public ScriptInput {
public:
    explicit WindowScriptInput(std::shared_ptr<platform::SdlInputSource> source) : source_(std::move(source)) {}
    ~WindowScriptInput() override;
    WindowScriptInput(const WindowScriptInput&) = delete;
    WindowScriptInput& operator=(const WindowScriptInput&) = delete;

    void Key(platform::KeyCode key, bool down) override;
    void Pad(int pad, platform::GamepadButton button, bool down) override;
    void Mouse(bool down, platform::Vector2 at) override;
    void Type(const std::string& text) override;

private:
    // The virtual controller with this number, plugged in (with those before it) when it is not yet; null when SDL
    // cannot make one (logged).
    SDL_Joystick* Controller(int pad);

    std::shared_ptr<platform::SdlInputSource> source_;
    struct Virtual {
        int index = -1;
        SDL_Joystick* joystick = nullptr;
    };
    std::vector<Virtual> pads_;
};

}  // namespace vorn
