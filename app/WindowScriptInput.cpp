/*
 * Feeds a script's input to SDL as if devices had produced it. Keys, clicks and text are built as
 * events and pushed on SDL's queue, to be read when the window next polls it. Controllers work
 * differently: a virtual joystick is attached on first use, its arrival is handed to the window's
 * input source at once, and its button states are then set directly. The joysticks stay in pads_
 * in controller order until the destructor gives them back, so this object must go while SDL is
 * still running.
 */
#include "WindowScriptInput.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/display/Screen.h"
#include "platform/log/Log.h"

namespace vorn {
namespace {

// The key's scancode, the one the window's input reads back as this key.
SDL_Scancode ScancodeOf(platform::KeyCode key) {
    // Searches the input source's own mapping backwards, so no second table has to be kept in step
    // with it. If several scancodes give the same key, the lowest wins.
    for (int code = 0; code < SDL_NUM_SCANCODES; ++code) {
        const auto scancode = static_cast<SDL_Scancode>(code);
        if (platform::SdlInputSource::KeyFromScancode(scancode) == key) return scancode;
    }
    return SDL_SCANCODE_UNKNOWN;
}

void Push(SDL_Event& event) {
    // SDL copies the event, so callers may pass a local one. Only a negative result is an error;
    // zero means an event filter dropped it, which is not logged.
    if (SDL_PushEvent(&event) < 0) platform::Log::Error(std::string("Script: an event was not queued: ") + SDL_GetError());
}

// The length of the UTF-8 character that starts with this byte.
std::size_t CharacterLength(unsigned char lead) {
    // Tested from the highest range down: 0xE2 gives 3 and 0xC3 gives 2. Any other byte counts as
    // 1, so Type always moves forward.
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

}  // namespace

WindowScriptInput::~WindowScriptInput() {
    for (const Virtual& pad : pads_) {
        if (pad.joystick) SDL_JoystickClose(pad.joystick);
        if (pad.index >= 0) SDL_JoystickDetachVirtual(pad.index);
    }
}

void WindowScriptInput::Key(platform::KeyCode key, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.scancode = ScancodeOf(key);
    event.key.keysym.sym = SDL_GetKeyFromScancode(event.key.keysym.scancode);
    Push(event);
}

SDL_Joystick* WindowScriptInput::Controller(int pad) {
    // Fills the gap in order: asking for controller 3 when one exists attaches 2 and then 3. The
    // number must be at least 1, which ParseScript ensures, because it indexes pads_ from 1.
    while (static_cast<int>(pads_.size()) < pad) {
        Virtual added;
        // Declares SDL's full set of axes and buttons, so that Pad can use an
        // SDL_GameControllerButton value directly as the button's index.
        added.index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                SDL_CONTROLLER_BUTTON_MAX, 0);
        added.joystick = added.index >= 0 ? SDL_JoystickOpen(added.index) : nullptr;
        if (!added.joystick) {
            platform::Log::Error(std::string("Script: no virtual game controller: ") + SDL_GetError());
            // A device that was attached but not opened is taken back, and pads_ stays as it was,
            // so a later call can try again.
            if (added.index >= 0) SDL_JoystickDetachVirtual(added.index);
            return nullptr;
        }
        pads_.push_back(added);
        // The window's input opens the controller now, so that a button set before the next frame is seen in it,
        // as a controller plugged in and pressed at once.
        SDL_PumpEvents();
        SDL_Event event;
        // Takes only the device-added events out of the queue; others keep their place for the
        // window's own polling.
        while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_CONTROLLERDEVICEADDED, SDL_CONTROLLERDEVICEADDED) == 1)
            source_->HandleEvent(event);
    }
    return pads_[static_cast<std::size_t>(pad - 1)].joystick;
}

void WindowScriptInput::Pad(int pad, platform::GamepadButton button, bool down) {
    SDL_Joystick* joystick = Controller(pad);
    if (!joystick) return;
    // The button's name is the bridge between the platform's enum and SDL's. One that SDL does not
    // know sends nothing.
    const std::string name(platform::GamepadButtonName(button));
    const SDL_GameControllerButton sdl = SDL_GameControllerGetButtonFromString(name.c_str());
    if (sdl == SDL_CONTROLLER_BUTTON_INVALID) return;
    SDL_JoystickSetVirtualButton(joystick, sdl, down ? SDL_PRESSED : SDL_RELEASED);
}

void WindowScriptInput::Mouse(bool down, platform::Vector2 at) {
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    // SDL counts window pixels from the top-left corner.
    event.button.x = static_cast<int>(at.x);
    // The script's y grows upwards, so it is turned over: with a height of 720, y 100 becomes 620.
    event.button.y = platform::Screen::height() - static_cast<int>(at.y);
    Push(event);
}

void WindowScriptInput::Type(const std::string& text) {
    // One event holds at most 31 bytes; the text is cut between characters.
    constexpr std::size_t kMost = sizeof(SDL_TextInputEvent::text) - 1;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = start;
        while (end < text.size()) {
            const std::size_t next = end + CharacterLength(static_cast<unsigned char>(text[end]));
            // A character that would not fit whole starts the next event: after 30 plain bytes, a
            // three-byte one would reach 33. One character has at most 4 bytes, so each event
            // carries at least one.
            if (next - start > kMost) break;
            end = next;
        }
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        // If the text breaks off inside a character, the length taken from its first byte points
        // past the end; this keeps the copy within the text.
        end = std::min(end, text.size());
        std::memcpy(event.text.text, text.data() + start, end - start);
        Push(event);
        start = end;
    }
}

}  // namespace vorn
