#pragma once
// Keyboard, game controllers, touches and the wheel from SDL2 events. The window's event pump hands every event to
// HandleEvent; the input layer takes what was gathered once per frame. Game controllers go through SDL's
// game-controller mapping (its built-in list, plus SDL_GAMECONTROLLERCONFIG), are opened when they are plugged in and
// closed when they go; each gets the lowest free number from 1.
#include <array>
#include <vector>

#include <SDL.h>

#include "platform/input/InputSource.h"

namespace vorn::platform {

class SdlInputSource final : public InputSource {
public:
    // Starts SDL's game-controller subsystem (which also reports the controllers already plugged in).
    SdlInputSource();
    ~SdlInputSource() override;
    SdlInputSource(const SdlInputSource&) = delete;
    SdlInputSource& operator=(const SdlInputSource&) = delete;

    // False for events that are not input.
    bool HandleEvent(const SDL_Event& event);
    void Poll(std::vector<DeviceEvent>& events) override;

    // Translations, exposed for the tests.
    static KeyCode KeyFromScancode(SDL_Scancode scancode);

private:
    int NumberOf(SDL_JoystickID instance) const;
    void Open(int deviceIndex);
    void Close(SDL_JoystickID instance);

    bool started_ = false;
    std::array<SDL_GameController*, kMaxGamepads> controllers_{};
    std::array<SDL_JoystickID, kMaxGamepads> instances_{};
    std::vector<DeviceEvent> queue_;
};

}  // namespace vorn::platform
