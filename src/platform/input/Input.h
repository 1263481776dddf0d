#pragma once
// The engine's input manager: named axes and buttons (with gravity, sensitivity and dead zone) over keys and game
// controllers, key states by code, touches and the mouse wheel. One source feeds it; Update, once per rendered
// frame before anything reads it, takes the source's events and advances the named values by the frame's unscaled
// length, so input keeps moving while the game is paused. Without a source every control rests.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/DeviceState.h"
#include "platform/input/InputDefinitions.h"
#include "platform/input/InputSource.h"
#include "platform/records/LoadReport.h"

namespace vorn::platform {

class Input {
public:
    static void SetSource(std::shared_ptr<InputSource> source);

    // Replaces the named axes and buttons; problems are reported against `file`.
    static void Configure(const InputDefinitions& definitions, const std::string& file, LoadReport& report);
    // Loads the definitions from a content file (input.json). A missing or broken file is logged and leaves no
    // named inputs; false then.
    static bool LoadDefinitions(const std::string& path);

    static void Update(float unscaledSeconds);

    // The smoothed and the unsmoothed value of a named axis, and whether a named button is held. A name that is not
    // defined reads as 0 or released, with one warning per name.
    static float GetAxis(std::string_view name);
    static float GetAxisRaw(std::string_view name);
    static bool GetButton(std::string_view name);
    static bool HasAxis(std::string_view name);
    static bool HasButton(std::string_view name);

    // By the system's key numbers (KeyCode's values): GetKeyDown(KeyCode(273)) is the Up arrow going down.
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // A key, a mouse button or a controller button went down this frame.
    static bool anyKeyDown();
    // The text typed this frame (UTF-8; empty when none).
    static std::string_view inputString();
    // Pixels from the lower-left corner of the window; buttons 0 (left), 1 (right), 2 (middle).
    static Vector2 mousePosition();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static bool IsGamepadConnected(int gamepad);

    static int touchCount();
    // Index from 0 to touchCount() - 1, in the order the fingers went down.
    static const Touch& GetTouch(int index);
    // The wheel's scroll in this frame (y up, away from the user).
    static Vector2 mouseScrollDelta();

    // No source, no definitions, nothing held.
    static void Reset();
};

}  // namespace vorn::platform
