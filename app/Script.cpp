/*
 * Turns a script's text into commands and plays them against the running game. ParseScript reads
 * the text line by line and stops at the first bad one; Run then carries out the commands in
 * order. Whenever a command lets the game advance, it does so through ScriptRunner::Frame, which
 * applies pending knock-outs, calls the frame hook, keeps the pace and reports a changed screen.
 * Input leaves through ScriptInput and pictures, printing and step counts through the hooks, so
 * the runner works the same with or without a window.
 */
#include "Script.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <sstream>
#include <thread>

#include "core/Vorn.h"
#include "data/CharacterInfo.h"
#include "fighter/ControlsScript/ControlsScript.h"
#include "core/VornScreen.h"
#include "platform/display/Screen.h"
#include "platform/input/Devices.h"
#include "platform/input/Input.h"
#include "platform/object/GameObject.h"
#include "platform/types/TypeRegistry.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiPointer.h"
#include "platform/ui/UiTemplate.h"

namespace vorn {
namespace {

constexpr int kDefaultWaitFrames = 600;
constexpr int kMostHeldFrames = 1000000;

// Digits only, at most what an int holds.
bool Count(const std::string& word, int& count) {
    // Nine digits reach 999999999, which a 32-bit int holds, so the sum below cannot overflow. The
    // length counts leading zeros too: 0000000001 is refused.
    if (word.empty() || word.size() > 9) return false;
    count = 0;
    for (char c : word) {
        if (c < '0' || c > '9') return false;
        // The result is built in place, so "12x" returns false with 12 left in count; callers must
        // look at the return value first.
        count = count * 10 + (c - '0');
    }
    return true;
}

// The registered name of a screen's class.
std::string ClassOf(const VornScreen& screen) { return platform::UiComponentTypes::NameOf(typeid(screen)); }

// The type's own description answers when there is one. Otherwise the registry entry does, by its
// name and the bases it lists; the entries of those bases are not followed.
bool IsA(const VornScreen& screen, const std::string& name) {
    if (const auto* type = platform::TypeRegistry::TypeOf(screen)) return type->IsA(name);
    if (const auto* entry = platform::UiComponentTypes::Find(ClassOf(screen))) {
        if (entry->name == name) return true;
        for (const auto& base : entry->bases)
            if (base == name) return true;
    }
    return false;
}

// Through the fighter's damage path when it has one; else its life is set to nothing and the manager told.
template <class Fighter>
void KnockOut(Fighter& fighter) {
    // Frame calls this on every frame for each listed player, so a fighter already down must be
    // passed over. It acts again once the fighter is alive with life left, as in a new round.
    if (!fighter.myInfo || fighter.isDead || fighter.myInfo->currentLifePoints <= 0) return;
    // The test is made at compile time inside a template, so a fighter type without ApplyDamage
    // still compiles: the branch not chosen is dropped.
    if constexpr (requires(Fighter& f) { f.ApplyDamage(1.0f); }) {
        fighter.ApplyDamage(fighter.myInfo->currentLifePoints);
    } else {
        fighter.myInfo->currentLifePoints = 0;
        Vorn::SetLifePoints(0, fighter.myInfo);
    }
}

// What the player sees: the current screen, or the battle HUD once a match has replaced it.
platform::Handle<VornScreen> ShownScreen() {
    // A screen being destroyed gives way to the HUD, but is still returned when there is no HUD.
    // The result can also be null, which callers check.
    auto screen = Vorn::currentScreen();
    if (screen && !screen->destroying()) return screen;
    if (auto hud = Vorn::battleGUI()) return hud;
    return screen;
}

}  // namespace

// Commands are appended as their lines pass, so after a failure the vector still holds those
// before the bad line. A text without commands succeeds and adds nothing.
bool ParseScript(std::istream& in, std::vector<ScriptCommand>& commands, std::string& error) {
    using Kind = ScriptCommand::Kind;
    std::string raw;
    for (int line = 1; std::getline(in, raw); ++line) {
        // getline removes only the newline. With Windows line endings the carriage return would
        // otherwise be typed as part of a text command.
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        std::istringstream words(raw);
        std::string name;
        // The first word decides, so an indented # also starts a comment. After a command it does
        // not: "frames 5 # note" has three arguments and is refused.
        if (!(words >> name) || name[0] == '#') continue;
        std::vector<std::string> args;
        for (std::string word; words >> word;) args.push_back(word);
        ScriptCommand c;
        c.line = line;
        auto fail = [&](const std::string& what) {
            error = "line " + std::to_string(line) + ": " + what + ": " + raw;
            return false;
        };
        // Besides checking the range from 1 to most, this leaves the number in c.count, where Run
        // expects the controller or the player.
        auto player = [&](const std::string& word, int most) { return Count(word, c.count) && c.count >= 1 && c.count <= most; };
        if (name == "frames") {
            c.kind = Kind::Frames;
            if (args.size() != 1 || !Count(args[0], c.count)) return fail("frames takes a count");
        } else if (name == "steps") {
            c.kind = Kind::Steps;
            if (args.empty() || args.size() > 2 || !Count(args[0], c.count) ||
                (args.size() == 2 && !Count(args[1], c.code)))
                return fail("steps takes a count and an optional frame bound");
            // Without a bound, each step is allowed 100 frames: "steps 5" gets 500. The largest
            // count multiplied is 9999999, giving 999999900; anything above takes the fixed cap,
            // so the product stays within an int.
            if (args.size() == 1) c.code = c.count > 9999999 ? 999999999 : c.count * 100;
        } else if (name == "wait") {
            c.kind = Kind::Wait;
            // Set before the check below, because Count overwrites it when a second argument is
            // given.
            c.count = kDefaultWaitFrames;
            if (args.empty() || args.size() > 2 || (args.size() == 2 && !Count(args[1], c.count)))
                return fail("wait takes a screen class and an optional count");
            c.text = args[0];
            // Both registries are asked because IsA uses both. A misspelt class is thus refused at
            // once instead of waiting out its bound, but the types must be registered before
            // parsing.
            if (!platform::TypeRegistry::SearchClass(c.text) && !platform::UiComponentTypes::Find(c.text))
                return fail("no screen class \"" + c.text + "\"");
        } else if (name == "key") {
            c.kind = Kind::Key;
            auto key = args.size() == 1 ? platform::KeyFromName(args[0]) : std::nullopt;
            if (!key || *key == platform::KeyCode::None) return fail("key takes a key name");
            c.code = static_cast<int>(*key);
        } else if (name == "pad") {
            c.kind = Kind::Pad;
            auto button = args.size() == 2 ? platform::GamepadButtonFromName(args[1]) : std::nullopt;
            // The button is tested first: it is empty unless there are two arguments, so args[0]
            // is not read when it does not exist.
            if (!button || !player(args[0], platform::kMaxGamepads))
                return fail("pad takes a controller from 1 to " + std::to_string(platform::kMaxGamepads) +
                            " and a button name");
            c.code = static_cast<int>(*button);
        } else if (name == "text") {
            c.kind = Kind::Text;
            // Taken from the raw line, since splitting into words would lose the spacing. Only one
            // separator is dropped: "text a  b" types "a  b" with both spaces, and two spaces
            // after the command type one in front.
            const auto start = raw.find("text") + 4;
            c.text = start < raw.size() ? raw.substr(start + 1) : std::string();
            if (c.text.empty()) return fail("text takes the text to type");
        } else if (name == "click") {
            c.kind = Kind::Click;
            // Arguments are split at white space, so a path containing a space counts as several
            // and is refused.
            if (args.size() != 1) return fail("click takes the path of an object");
            c.text = args[0];
        } else if (name == "ko") {
            c.kind = Kind::Ko;
            if (args.size() != 1 || !player(args[0], 2)) return fail("ko takes a player, 1 or 2");
        } else if (name == "shot") {
            c.kind = Kind::Shot;
            if (args.size() != 1) return fail("shot takes a file name");
            c.text = args[0];
        } else if (name == "pace") {
            c.kind = Kind::Pace;
            if (args.size() != 1 || !Count(args[0], c.count) || c.count > 10000)
                return fail("pace takes milliseconds, at most 10000");
        } else if (name == "quit") {
            c.kind = Kind::Quit;
            if (!args.empty()) return fail("quit takes nothing");
        } else {
            return fail("unknown command \"" + name + "\"");
        }
        commands.push_back(std::move(c));
    }
    return true;
}

void ScriptedSourceInput::Key(platform::KeyCode key, bool down) {
    if (down) source_->PressKey(key);
    else source_->ReleaseKey(key);
}

void ScriptedSourceInput::Pad(int pad, platform::GamepadButton button, bool down) {
    if (!platform::Input::IsGamepadConnected(pad)) source_->ConnectGamepad(pad);
    source_->SetButton(pad, button, down);
}

void ScriptedSourceInput::Mouse(bool down, platform::Vector2 at) { source_->MouseButton(0, down, at); }

void ScriptedSourceInput::Type(const std::string& text) { source_->Type(text); }

// The frame, shot and print hooks are called without a check and must be set. Only fixedSteps may
// be empty; Steps then reports that and fails.
ScriptRunner::ScriptRunner(std::shared_ptr<ScriptInput> input, Hooks hooks)
    : input_(std::move(input)), hooks_(std::move(hooks)) {}

void ScriptRunner::Frame() {
    // Done before the frame is played, and repeated in each one so that later rounds are covered.
    // A player without a fighter yet is skipped, which lets a ko be given ahead of the match.
    for (int player : knockedOut_)
        if (auto fighter = Vorn::GetControlsScript(player)) KnockOut(*fighter);
    const auto started = std::chrono::steady_clock::now();
    hooks_.frame();
    // The wait is measured from the frame's start, so its own work counts: at pace 50, a frame
    // that took 20 ms sleeps about 30 ms, and one that took 60 ms does not sleep.
    if (paceMilliseconds_ > 0) std::this_thread::sleep_until(started + std::chrono::milliseconds(paceMilliseconds_));
    // A knock-out holds to the end of its match: once the battle HUD has gone, the next match is fought out.
    const bool inMatch = Vorn::battleGUIPresent();
    // Only the change from HUD to no HUD clears the list. A ko given in the menus, where neither
    // value is true, is kept for the match to come.
    if (inMatch_ && !inMatch) knockedOut_.clear();
    inMatch_ = inMatch;
    auto screen = ShownScreen();
    // The address serves only for comparison and is not followed later, so the earlier screen may
    // be gone by then. A new object of the same class at another address is reported again.
    const void* shown = screen.Get();
    if (shown != shownScreen_ && screen) hooks_.print("screen: " + ClassOf(*screen));
    shownScreen_ = shown;
}

bool ScriptRunner::Wait(const ScriptCommand& command) {
    for (int frame = 0;; ++frame) {
        // Tested before any frame and before the bound. A screen already shown costs no frames,
        // and "wait X 2" looks three times around two frames.
        if (auto screen = ShownScreen(); screen && IsA(*screen, command.text)) return true;
        if (Vorn::quitRequested()) return true;  // the run ends here (the window was closed)
        if (frame == command.count) break;
        Frame();
    }
    hooks_.print("script: line " + std::to_string(command.line) + ": no " + command.text + " screen after " +
                 std::to_string(command.count) + " frames");
    return false;
}

// A network game reads the device only in some frames of those whose fixed step ran, and none while the step is
// held back for the other device: there a key or button stays down until two network frames have been played
// (bounded, so a lost peer cannot hang the run).
void ScriptRunner::HeldFrames() {
    // Read before the first frame, so that frame counts towards the two: pressed at network frame
    // 100, the key is held until 102. Outside a network game the loop ends at once and the press
    // lasts one frame.
    const std::int64_t networkFrame = Vorn::currentNetworkFrame();
    Frame();
    for (int i = 0; i < kMostHeldFrames && Vorn::isConnected() && Vorn::currentNetworkFrame() < networkFrame + 2 &&
                    !Vorn::quitRequested();
         ++i)
        Frame();
}

// Frames in which the game holds back (a network game waiting for the other device) run no fixed step.
bool ScriptRunner::Steps(const ScriptCommand& command) {
    if (!hooks_.fixedSteps) {
        hooks_.print("script: line " + std::to_string(command.line) + ": this run counts no fixed steps");
        return false;
    }
    // The game's counter is a running total, so the goal is relative to it: at 1200, "steps 50"
    // runs until 1250. The loop tests the goal before the bound, so reaching it in the last
    // allowed frame still succeeds.
    const long long target = hooks_.fixedSteps() + command.count;
    for (int frame = 0; hooks_.fixedSteps() < target; ++frame) {
        if (Vorn::quitRequested()) return true;  // the run ends as at any command when the game quits
        if (frame == command.code) {
            hooks_.print("script: line " + std::to_string(command.line) + ": " + std::to_string(command.count) +
                         " fixed steps did not run in " + std::to_string(command.code) + " frames");
            return false;
        }
        Frame();
    }
    return true;
}

bool ScriptRunner::Click(const ScriptCommand& command) {
    auto screen = Vorn::currentScreen();
    auto canvas = Vorn::canvas();
    platform::Transform* found = screen ? screen->transform().Find(command.text) : nullptr;
    const platform::Transform* top = canvas ? canvas->transform().parent() : nullptr;
    std::optional<platform::Rect> rect;
    if (found && top)
        rect = platform::UiPointer::PixelRect(top->gameObject(), found->gameObject(), platform::Screen::width(),
                                              platform::Screen::height());
    // One message covers each way to fail: no screen, no object at the path, no canvas or parent
    // above it, or no rectangle for the object.
    if (!rect) {
        hooks_.print("script: line " + std::to_string(command.line) + ": no \"" + command.text +
                     "\" on the current screen");
        return false;
    }
    // Worked out once, before the first frame. The press may move or destroy the object, so the
    // release uses this copied point and does not touch found again.
    const platform::Vector2 at = rect->center();
    input_->Mouse(true, at);
    Frame();
    input_->Mouse(false, at);
    Frame();
    return true;
}

int ScriptRunner::Run(const std::vector<ScriptCommand>& commands) {
    using Kind = ScriptCommand::Kind;
    for (const ScriptCommand& c : commands) {
        switch (c.kind) {
            case Kind::Frames:
                // Quitting is checked before each frame, so a long count stops early and the check
                // after the switch ends the run.
                for (int i = 0; i < c.count && !Vorn::quitRequested(); ++i) Frame();
                break;
            case Kind::Steps:
                if (!Steps(c)) return 1;
                break;
            case Kind::Wait:
                if (!Wait(c)) return 1;
                break;
            case Kind::Key:
                input_->Key(static_cast<platform::KeyCode>(c.code), true);
                HeldFrames();
                input_->Key(static_cast<platform::KeyCode>(c.code), false);
                // The release needs a frame of its own; otherwise a following command for the same
                // key could press it again before the game had seen it up.
                Frame();
                break;
            case Kind::Pad:
                input_->Pad(c.count, static_cast<platform::GamepadButton>(c.code), true);
                HeldFrames();
                input_->Pad(c.count, static_cast<platform::GamepadButton>(c.code), false);
                Frame();
                break;
            case Kind::Text:
                input_->Type(c.text);
                Frame();
                break;
            case Kind::Click:
                if (!Click(c)) return 1;
                break;
            case Kind::Ko:
                // Only noted here; Frame does the work, so a ko with no later command that plays
                // frames changes nothing.
                knockedOut_.push_back(c.count);
                break;
            case Kind::Shot:
                if (!hooks_.shot(c.text)) {
                    hooks_.print("script: line " + std::to_string(c.line) + ": the picture was not saved");
                    return 1;
                }
                break;
            case Kind::Pace:
                paceMilliseconds_ = c.count;
                break;
            case Kind::Quit: return 0;
        }
        // The game's own Quit (the main menu's button) ends the run as the script's quit does.
        if (Vorn::quitRequested()) {
            hooks_.print("script: the game quit at line " + std::to_string(c.line));
            return 0;
        }
    }
    return 0;
}

}  // namespace vorn
