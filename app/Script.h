#pragma once
// `vorn --script FILE`: drives the game from a file of commands, one a line, each run once the one before is done.
//
//     frames N            run N frames
//     steps N [F]         run frames until the game has run N more fixed steps (at most F frames, 100 N by default)
//     wait CLASS [N]      run frames until the current screen is a CLASS (at most N, 600 by default)
//     key NAME            press and release a key (KeyCode names: Return, Escape, UpArrow ...)
//     pad P BUTTON        press and release a button of game controller P (SDL names: a, b, dpright ...)
//                         (in a network game the key or button is held until the game has read it)
//     text STRING         type the rest of the line
//     click PATH          click the object at PATH under the current screen, with the pointer
//     ko P                player P's fighter is knocked out in every round of this or the next match, to its end
//     shot FILE           save a PNG of the frame
//     pace MS             from here on each frame lasts at least MS milliseconds of real time, as on a slow
//                         device (pace 0: frames run as fast as they go again)
//     quit                stop here
//
// Blank lines and lines starting with # are skipped. Each screen change prints `screen: CLASS`. Every frame is one
// fixed step of game time, headless and in the window alike, so a script takes the same path in both; only a clip,
// which the window plays on the real-time clock and headless ends at the next frame, holds its screen for a number
// of frames of its own.
#include <functional>
#include <istream>
#include <memory>
#include <string>
#include <vector>

#include "platform/input/InputSource.h"

namespace vorn {

// Where a script's keys, buttons, pointer and text enter the game: the scripted source headless, the window's own
// event queue in the window.
class ScriptInput {
public:
    virtual ~ScriptInput() = default;
    virtual void Key(platform::KeyCode key, bool down) = 0;
    // Game controller `pad` (from 1) is plugged in first when it is not yet.
    virtual void Pad(int pad, platform::GamepadButton button, bool down) = 0;
    // The left mouse button at a point in pixels from the lower-left corner.
    virtual void Mouse(bool down, platform::Vector2 at) = 0;
    virtual void Type(const std::string& text) = 0;
};

// Headless: the events go to a scripted source that the input layer reads.
class ScriptedSourceInput final : public ScriptInput {
public:
    explicit ScriptedSourceInput(std::shared_ptr<platform::ScriptedInputSource> source) : source_(std::move(source)) {}
    void Key(platform::KeyCode key, bool down) override;
    void Pad(int pad, platform::GamepadButton button, bool down) override;
    void Mouse(bool down, platform::Vector2 at) override;
    void Type(const std::string& text) override;

private:
    std::shared_ptr<platform::ScriptedInputSource> source_;
};

struct ScriptCommand {
    enum class Kind { Frames, Steps, Wait, Key, Pad, Text, Click, Ko, Shot, Pace, Quit };
    Kind kind = Kind::Frames;
    int line = 0;
    int count = 0;     // frames, the wait's bound, the pad, the player or the pace
    int code = 0;      // KeyCode or GamepadButton, or the frame bound of steps
    std::string text;  // the class, the text, the path or the file
};

// The commands of a script; false with `error` naming the line when a line is not a command.
bool ParseScript(std::istream& in, std::vector<ScriptCommand>& commands, std::string& error);

class ScriptRunner {
public:
    struct Hooks {
        std::function<void()> frame;                                 // one rendered frame of the game
        std::function<bool(const std::string& file)> shot;           // false when the picture was not saved
        std::function<void(const std::string& text)> print;          // one line of the run's record
        std::function<long long()> fixedSteps;                       // the fixed steps the game has run
    };
    ScriptRunner(std::shared_ptr<ScriptInput> input, Hooks hooks);

    // 0 when the script ran to its end or to quit; 1 when a command could not be done (a wait past its bound, a
    // click on nothing, a picture not saved), with a line saying which.
    int Run(const std::vector<ScriptCommand>& commands);

private:
    void Frame();
    bool Wait(const ScriptCommand& command);
    bool Steps(const ScriptCommand& command);
    void HeldFrames();
    bool Click(const ScriptCommand& command);

    std::shared_ptr<ScriptInput> input_;
    Hooks hooks_;
    std::vector<int> knockedOut_;
    int paceMilliseconds_ = 0;
    bool inMatch_ = false;
    const void* shownScreen_ = nullptr;
};

}  // namespace vorn
