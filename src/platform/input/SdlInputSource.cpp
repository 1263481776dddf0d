/*
 * Translates SDL2 events into the input layer's own device events and queues them until the next
 * Poll. HandleEvent is given SDL events one by one; it maps their codes through the tables below,
 * converts positions to y up, and drops controls that have no counterpart. Controllers are opened
 * and closed by the same stream of events and sit in slots, where the slot index plus 1 is the
 * number their events carry. Each event goes to the end of one queue, so the order across devices
 * is kept.
 */
#include "platform/input/SdlInputSource.h"

#include <algorithm>
#include <utility>

#include "platform/display/Screen.h"

namespace vorn::platform {
namespace {

using Kind = DeviceEvent::Kind;

// Scancodes name positions, not characters: on a French keyboard the key that types A sits where a
// US one has Q, and is reported as KeyCode::Q. A key without a row here becomes None and is
// dropped, so a new KeyCode needs a row as well.
constexpr std::pair<SDL_Scancode, KeyCode> kScancodes[] = {
    {SDL_SCANCODE_A, KeyCode::A},
    {SDL_SCANCODE_B, KeyCode::B},
    {SDL_SCANCODE_C, KeyCode::C},
    {SDL_SCANCODE_D, KeyCode::D},
    {SDL_SCANCODE_E, KeyCode::E},
    {SDL_SCANCODE_F, KeyCode::F},
    {SDL_SCANCODE_G, KeyCode::G},
    {SDL_SCANCODE_H, KeyCode::H},
    {SDL_SCANCODE_I, KeyCode::I},
    {SDL_SCANCODE_J, KeyCode::J},
    {SDL_SCANCODE_K, KeyCode::K},
    {SDL_SCANCODE_L, KeyCode::L},
    {SDL_SCANCODE_M, KeyCode::M},
    {SDL_SCANCODE_N, KeyCode::N},
    {SDL_SCANCODE_O, KeyCode::O},
    {SDL_SCANCODE_P, KeyCode::P},
    {SDL_SCANCODE_Q, KeyCode::Q},
    {SDL_SCANCODE_R, KeyCode::R},
    {SDL_SCANCODE_S, KeyCode::S},
    {SDL_SCANCODE_T, KeyCode::T},
    {SDL_SCANCODE_U, KeyCode::U},
    {SDL_SCANCODE_V, KeyCode::V},
    {SDL_SCANCODE_W, KeyCode::W},
    {SDL_SCANCODE_X, KeyCode::X},
    {SDL_SCANCODE_Y, KeyCode::Y},
    {SDL_SCANCODE_Z, KeyCode::Z},
    {SDL_SCANCODE_0, KeyCode::Alpha0},
    {SDL_SCANCODE_1, KeyCode::Alpha1},
    {SDL_SCANCODE_2, KeyCode::Alpha2},
    {SDL_SCANCODE_3, KeyCode::Alpha3},
    {SDL_SCANCODE_4, KeyCode::Alpha4},
    {SDL_SCANCODE_5, KeyCode::Alpha5},
    {SDL_SCANCODE_6, KeyCode::Alpha6},
    {SDL_SCANCODE_7, KeyCode::Alpha7},
    {SDL_SCANCODE_8, KeyCode::Alpha8},
    {SDL_SCANCODE_9, KeyCode::Alpha9},
    {SDL_SCANCODE_KP_0, KeyCode::Keypad0},
    {SDL_SCANCODE_KP_1, KeyCode::Keypad1},
    {SDL_SCANCODE_KP_2, KeyCode::Keypad2},
    {SDL_SCANCODE_KP_3, KeyCode::Keypad3},
    {SDL_SCANCODE_KP_4, KeyCode::Keypad4},
    {SDL_SCANCODE_KP_5, KeyCode::Keypad5},
    {SDL_SCANCODE_KP_6, KeyCode::Keypad6},
    {SDL_SCANCODE_KP_7, KeyCode::Keypad7},
    {SDL_SCANCODE_KP_8, KeyCode::Keypad8},
    {SDL_SCANCODE_KP_9, KeyCode::Keypad9},
    {SDL_SCANCODE_KP_PERIOD, KeyCode::KeypadPeriod},
    {SDL_SCANCODE_KP_DIVIDE, KeyCode::KeypadDivide},
    {SDL_SCANCODE_KP_MULTIPLY, KeyCode::KeypadMultiply},
    {SDL_SCANCODE_KP_MINUS, KeyCode::KeypadMinus},
    {SDL_SCANCODE_KP_PLUS, KeyCode::KeypadPlus},
    {SDL_SCANCODE_KP_ENTER, KeyCode::KeypadEnter},
    {SDL_SCANCODE_LEFT, KeyCode::LeftArrow},
    {SDL_SCANCODE_RIGHT, KeyCode::RightArrow},
    {SDL_SCANCODE_UP, KeyCode::UpArrow},
    {SDL_SCANCODE_DOWN, KeyCode::DownArrow},
    {SDL_SCANCODE_SPACE, KeyCode::Space},
    {SDL_SCANCODE_RETURN, KeyCode::Return},
    {SDL_SCANCODE_ESCAPE, KeyCode::Escape},
    {SDL_SCANCODE_BACKSPACE, KeyCode::Backspace},
    {SDL_SCANCODE_TAB, KeyCode::Tab},
    {SDL_SCANCODE_LSHIFT, KeyCode::LeftShift},
    {SDL_SCANCODE_RSHIFT, KeyCode::RightShift},
    {SDL_SCANCODE_LCTRL, KeyCode::LeftControl},
    {SDL_SCANCODE_RCTRL, KeyCode::RightControl},
    {SDL_SCANCODE_LALT, KeyCode::LeftAlt},
    {SDL_SCANCODE_RALT, KeyCode::RightAlt},
    {SDL_SCANCODE_F1, KeyCode::F1},
    {SDL_SCANCODE_F2, KeyCode::F2},
    {SDL_SCANCODE_F3, KeyCode::F3},
    {SDL_SCANCODE_F4, KeyCode::F4},
    {SDL_SCANCODE_F5, KeyCode::F5},
    {SDL_SCANCODE_F6, KeyCode::F6},
    {SDL_SCANCODE_F7, KeyCode::F7},
    {SDL_SCANCODE_F8, KeyCode::F8},
    {SDL_SCANCODE_F9, KeyCode::F9},
    {SDL_SCANCODE_F10, KeyCode::F10},
    {SDL_SCANCODE_F11, KeyCode::F11},
    {SDL_SCANCODE_F12, KeyCode::F12},
    {SDL_SCANCODE_COMMA, KeyCode::Comma},
    {SDL_SCANCODE_PERIOD, KeyCode::Period},
    {SDL_SCANCODE_SLASH, KeyCode::Slash},
    {SDL_SCANCODE_SEMICOLON, KeyCode::Semicolon},
    {SDL_SCANCODE_APOSTROPHE, KeyCode::Quote},
    {SDL_SCANCODE_LEFTBRACKET, KeyCode::LeftBracket},
    {SDL_SCANCODE_RIGHTBRACKET, KeyCode::RightBracket},
    {SDL_SCANCODE_MINUS, KeyCode::Minus},
    {SDL_SCANCODE_EQUALS, KeyCode::Equals},
    {SDL_SCANCODE_BACKSLASH, KeyCode::Backslash},
    {SDL_SCANCODE_GRAVE, KeyCode::BackQuote},
    {SDL_SCANCODE_INSERT, KeyCode::Insert},
    {SDL_SCANCODE_DELETE, KeyCode::Delete},
    {SDL_SCANCODE_HOME, KeyCode::Home},
    {SDL_SCANCODE_END, KeyCode::End},
    {SDL_SCANCODE_PAGEUP, KeyCode::PageUp},
    {SDL_SCANCODE_PAGEDOWN, KeyCode::PageDown},
};

// Translating by pairs leaves the numbering of our enum independent of SDL's. Buttons that SDL
// knows beyond these, such as paddles, find no match and are ignored.
constexpr std::pair<SDL_GameControllerButton, GamepadButton> kButtons[] = {
    {SDL_CONTROLLER_BUTTON_A, GamepadButton::A},
    {SDL_CONTROLLER_BUTTON_B, GamepadButton::B},
    {SDL_CONTROLLER_BUTTON_X, GamepadButton::X},
    {SDL_CONTROLLER_BUTTON_Y, GamepadButton::Y},
    {SDL_CONTROLLER_BUTTON_BACK, GamepadButton::Back},
    {SDL_CONTROLLER_BUTTON_GUIDE, GamepadButton::Guide},
    {SDL_CONTROLLER_BUTTON_START, GamepadButton::Start},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, GamepadButton::LeftStick},
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, GamepadButton::RightStick},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, GamepadButton::LeftShoulder},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, GamepadButton::RightShoulder},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, GamepadButton::DpadUp},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, GamepadButton::DpadDown},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, GamepadButton::DpadLeft},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, GamepadButton::DpadRight},
};

// Only the identity of the axis is mapped here; range and direction are converted by AxisPosition.
constexpr std::pair<SDL_GameControllerAxis, GamepadAxis> kAxes[] = {
    {SDL_CONTROLLER_AXIS_LEFTX, GamepadAxis::LeftX},
    {SDL_CONTROLLER_AXIS_LEFTY, GamepadAxis::LeftY},
    {SDL_CONTROLLER_AXIS_RIGHTX, GamepadAxis::RightX},
    {SDL_CONTROLLER_AXIS_RIGHTY, GamepadAxis::RightY},
    {SDL_CONTROLLER_AXIS_TRIGGERLEFT, GamepadAxis::LeftTrigger},
    {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, GamepadAxis::RightTrigger},
};

// Walks the table and returns the first match. The array is taken by reference so that its length
// is deduced and a longer table needs no other change.
template <class From, class To, std::size_t N>
std::optional<To> Translate(const std::pair<From, To> (&table)[N], From from) {
    for (const auto& [sdl, ours] : table) {
        if (sdl == from) return ours;
    }
    return std::nullopt;
}

// SDL reports sticks with y down and -32768 to 32767; ours run -1 to 1 with y up.
float AxisPosition(GamepadAxis axis, Sint16 value) {
    // 32767 gives exactly 1, while -32768 would give slightly less than -1 and is held at -1.
    const float position = std::max(-1.0f, static_cast<float>(value) / 32767.0f);
    // A stick pushed fully up arrives as -32768 and leaves as 1. Triggers run from 0 to 32767 in
    // SDL, so the division alone brings them to 0 to 1.
    return axis == GamepadAxis::LeftY || axis == GamepadAxis::RightY ? -position : position;
}

// SDL gives touch positions from 0 to 1 from the top-left corner; ours are pixels from the lower left.
Vector2 TouchPosition(float x, float y) {
    // On a screen of 1920 by 1080, a touch at (0.25, 0.25) becomes (480, 810). The size is read as
    // the event is handled, so positions already queued do not follow a later resize.
    return {x * static_cast<float>(Screen::width()), (1.0f - y) * static_cast<float>(Screen::height())};
}

// SDL gives mouse positions in pixels from the top-left corner; ours are from the lower left.
Vector2 MousePosition(int x, int y) {
    // With a height of 720, a y of 700 from the top becomes 20 from the bottom.
    return {static_cast<float>(x), static_cast<float>(Screen::height() - y)};
}

}  // namespace

// SDL returns 0 on success. If it fails, no controllers are read, but keyboard, mouse and touch
// events are still translated.
SdlInputSource::SdlInputSource() { started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0; }

SdlInputSource::~SdlInputSource() {
    // Controllers have to be closed while the subsystem that owns them is still running.
    for (SDL_GameController* controller : controllers_) {
        if (controller) SDL_GameControllerClose(controller);
    }
    // SDL counts the initialisations of a subsystem, so only a successful one may be matched by a
    // quit; an extra quit could end it for another user.
    if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// None stands for a key the table does not have, and HandleEvent queues nothing for it.
KeyCode SdlInputSource::KeyFromScancode(SDL_Scancode scancode) {
    return Translate(kScancodes, scancode).value_or(KeyCode::None);
}

// Finds the controller's number, from 1, by SDL's instance id, which stays with a controller as
// long as it is connected. 0 means it is not open here, and callers rely on that to ignore its
// events.
int SdlInputSource::NumberOf(SDL_JoystickID instance) const {
    for (int i = 0; i < kMaxGamepads; ++i) {
        // The pointer has to be tested too: Close empties the slot but leaves the old instance id
        // behind.
        if (controllers_[static_cast<std::size_t>(i)] && instances_[static_cast<std::size_t>(i)] == instance)
            return i + 1;
    }
    return 0;
}

void SdlInputSource::Open(int deviceIndex) {
    // Joysticks for which SDL has no controller mapping are passed over.
    if (!SDL_IsGameController(deviceIndex)) return;
    // The id can be asked for before opening, which allows the check for a controller that is
    // already open.
    const SDL_JoystickID instance = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    if (NumberOf(instance)) return;  // already open: SDL reports present controllers once more at start
    // Takes the lowest empty slot. If controllers 1 and 2 are connected and 1 goes, the next one
    // becomes 1 while 2 keeps its number.
    auto free = std::find(controllers_.begin(), controllers_.end(), nullptr);
    if (free == controllers_.end()) return;  // more controllers than players: the extra ones are not read
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    // Nothing has been stored yet, so a failed open leaves the slot free and announces no
    // controller.
    if (!controller) return;
    const auto slot = static_cast<std::size_t>(free - controllers_.begin());
    controllers_[slot] = controller;
    instances_[slot] = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    queue_.emplace_back(Kind::GamepadAdded, 0, static_cast<int>(slot) + 1);
}

void SdlInputSource::Close(SDL_JoystickID instance) {
    // The number is taken before the slot is emptied, because NumberOf could not find the
    // controller afterwards and the event below needs it.
    const int number = NumberOf(instance);
    // The removal of a controller that was never opened, such as a fifth one, ends here.
    if (!number) return;
    // A reference to the slot itself, so that setting it to null below frees it for the next
    // controller.
    auto& controller = controllers_[static_cast<std::size_t>(number - 1)];
    SDL_GameControllerClose(controller);
    controller = nullptr;
    queue_.emplace_back(Kind::GamepadRemoved, 0, number);
}

// Returns true for each kind of event handled here, even if nothing was queued for it, as with an
// unmapped key. False means the event was left for others.
bool SdlInputSource::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const KeyCode key = KeyFromScancode(e.key.keysym.scancode);
            // While a key is held the system keeps sending key-down events marked as repeats;
            // passing them on would look like new presses.
            if (key != KeyCode::None && !e.key.repeat)
                queue_.emplace_back(e.type == SDL_KEYDOWN ? Kind::KeyDown : Kind::KeyUp, static_cast<int>(key));
            return true;
        }
        // Losing the focus is the only window event taken; the others return false and stay
        // available to the caller.
        case SDL_WINDOWEVENT:
            // Key releases that happen in another window never arrive.
            if (e.window.event != SDL_WINDOWEVENT_FOCUS_LOST) return false;
            // One event stands for the release of every key, so a key held while switching windows
            // does not stay down.
            queue_.emplace_back(Kind::AllKeysUp);
            return true;
        case SDL_CONTROLLERDEVICEADDED:
            // For an added controller SDL passes a device index, not an instance id, and the index
            // can change as devices come and go.
            Open(e.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            // Here the same field holds the instance id, since the device has already left the
            // list.
            Close(e.cdevice.which);
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const int number = NumberOf(e.cbutton.which);
            auto button = Translate(kButtons, static_cast<SDL_GameControllerButton>(e.cbutton.button));
            // The test on the optional asks whether a match was found, not for its value, so
            // GamepadButton::A passes although it is 0.
            if (number && button)
                queue_.emplace_back(
                    e.type == SDL_CONTROLLERBUTTONDOWN ? Kind::GamepadButtonDown : Kind::GamepadButtonUp,
                    static_cast<int>(*button), number);
            return true;
        }
        case SDL_CONTROLLERAXISMOTION: {
            const int number = NumberOf(e.caxis.which);
            // SDL stores the axis as a plain byte, and the cast gives it the type the table is
            // searched by.
            auto axis = Translate(kAxes, static_cast<SDL_GameControllerAxis>(e.caxis.axis));
            if (number && axis)
                queue_.emplace_back(Kind::GamepadAxisMoved, static_cast<int>(*axis), number,
                                    AxisPosition(*axis, e.caxis.value));
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const Kind kind = e.type == SDL_FINGERDOWN ? Kind::TouchDown
                              : e.type == SDL_FINGERUP ? Kind::TouchUp
                                                       : Kind::TouchMoved;
            // The finger id ties the down, moves and up of one touch together when several fingers
            // are on the screen.
            queue_.push_back(DeviceEvent::Finger(kind, static_cast<std::int64_t>(e.tfinger.fingerId),
                                                 TouchPosition(e.tfinger.x, e.tfinger.y)));
            return true;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // A touch also arrives as a touch; the pointer takes it from there.
            if (e.button.which == SDL_TOUCH_MOUSEID) return true;
            // Side buttons become -1 and are dropped, though the event still counts as handled.
            const int button = e.button.button == SDL_BUTTON_LEFT    ? 0
                               : e.button.button == SDL_BUTTON_RIGHT ? 1
                               : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                      : -1;
            // The position travels with the click, so its place is known without an earlier motion
            // event.
            if (button >= 0)
                queue_.push_back(DeviceEvent::Mouse(e.type == SDL_MOUSEBUTTONDOWN ? Kind::MouseDown : Kind::MouseUp,
                                                    button, MousePosition(e.button.x, e.button.y)));
            return true;
        }
        case SDL_MOUSEMOTION:
            // The same rule as for the buttons: motion that SDL derives from a touch is left out,
            // because the finger events already carry it.
            if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
            // The 0 only fills the button field and does not mean that the left button is
            // involved.
            queue_.push_back(DeviceEvent::Mouse(Kind::MouseMoved, 0, MousePosition(e.motion.x, e.motion.y)));
            return true;
        case SDL_TEXTINPUT:
            // Text comes apart from the key events because it depends on the layout and on input
            // methods. One SDL event can hold several characters, and each becomes an event of its
            // own.
            AppendTextEvents(e.text.text, queue_);
            return true;
        case SDL_MOUSEWHEEL: {
            // With natural scrolling SDL may mark the direction as flipped; multiplying by -1
            // turns it back, so a y of 1 becomes -1.
            const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            queue_.push_back(
                DeviceEvent::Scroll({static_cast<float>(e.wheel.x) * flip, static_cast<float>(e.wheel.y) * flip}));
            return true;
        }
        default:
            return false;
    }
}

// Hands over what has gathered and starts anew. SDL events handled after this call wait for the
// next frame, so they must be pumped before Input::Update to count in the same one.
void SdlInputSource::Poll(std::vector<DeviceEvent>& events) {
    events.insert(events.end(), queue_.begin(), queue_.end());
    // Clearing keeps the capacity, so the queue stops allocating once it has grown to the busiest
    // frame.
    queue_.clear();
}

}  // namespace vorn::platform
