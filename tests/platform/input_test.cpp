/*
 * Drives the input layer frame by frame and checks what game code would read from it. Device
 * events come from a source, scripted in most tests and SDL in the last two; Input::Update takes
 * them in, and the getters then describe that one frame. Named axes and buttons come from JSON
 * definitions, which must be loaded before their names mean anything. Input and Resources keep
 * static state, so the fixture resets both between tests. An event pushed after an update becomes
 * visible with the next one.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <SDL.h>

#include "TempDir.h"
#include "platform/display/Screen.h"
#include "platform/input/Input.h"
#include "platform/input/InputMap.h"
#include "platform/input/SdlInputSource.h"
#include "platform/log/Log.h"
#include "platform/resources/Resources.h"

namespace vorn::platform {
namespace {

using Kind = DeviceEvent::Kind;

// Input is static, so it is reset before each test and again after it. The scripted source then
// stands in for real devices.
class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        Input::Reset();
        Input::SetSource(source);
    }
    void TearDown() override {
        Input::Reset();
        Resources::Reset();
    }

    // Definitions for Configure, from text as input.json would hold it.
    void Define(const std::string& json) {
        // The folder lives only as long as this call, so the definitions must be fully loaded
        // before it returns. Resources is reset first because a test may call Define again with a
        // new folder under the same file name.
        vorn::testing::TempDir dir;
        dir.Write("input.json", json);
        Resources::Reset();
        Resources::SetRoot(dir.path());
        Input::LoadDefinitions("input.json");
    }

    // Shared with Input, which reads from it, while the test keeps its own pointer to push events.
    std::shared_ptr<ScriptedInputSource> source = std::make_shared<ScriptedInputSource>();
    CapturedLog log;
};

// Sensitivity and gravity are speeds in units per second: 4 moves an axis by 0.4 in a 0.1 second
// frame, and 2 brings it back by 0.2. Zero for both makes the axis jump straight to its target.
TEST_F(InputTest, ADigitalAxisMovesAtItsSensitivityAndReturnsAtItsGravity) {
    Define(R"({"axes": [
        {"name": "Snap", "negativeKeys": ["A"], "positiveKeys": ["D"], "gravity": 2, "sensitivity": 4, "deadZone": 0.15},
        {"name": "Drift", "negativeKeys": ["A"], "positiveKeys": ["D"], "gravity": 2, "sensitivity": 4,
         "snap": false},
        {"name": "Instant", "negativeKeys": ["A"], "positiveKeys": ["D"], "gravity": 0, "sensitivity": 0}]})");
    struct Frame {
        const char* name;
        std::vector<DeviceEvent> events;
        float snap, drift, instant, raw;
        // Comes last and has a default, so that only the row with a shorter frame needs to name
        // it.
        float seconds = 0.1f;
    };
    const DeviceEvent pressD(Kind::KeyDown, static_cast<int>(KeyCode::D));
    const DeviceEvent releaseD(Kind::KeyUp, static_cast<int>(KeyCode::D));
    const DeviceEvent pressA(Kind::KeyDown, static_cast<int>(KeyCode::A));
    const DeviceEvent releaseA(Kind::KeyUp, static_cast<int>(KeyCode::A));
    // On reversal Snap drops from 0.8 to 0 and then moves to -0.4, while Drift goes from 0.8 to
    // 0.4. Both keys together give a target of 0, so gravity applies: Snap goes to -0.2 and Drift
    // to 0.2. In the last frame 0.05 seconds moves each by 0.1; Snap is then at -0.1, inside its
    // dead zone of 0.15, and reads 0.
    const std::vector<Frame> frames = {
        {"held 0.1 s", {pressD}, 0.4f, 0.4f, 1, 1},
        {"held 0.2 s", {}, 0.8f, 0.8f, 1, 1},
        {"held 0.3 s: full", {}, 1, 1, 1, 1},
        {"released", {releaseD}, 0.8f, 0.8f, 0, 0},
        {"reversed: snap starts again from 0", {pressA}, -0.4f, 0.4f, -1, -1},
        {"both directions held cancel", {pressD}, -0.2f, 0.2f, 0, 0},
        {"released: below the dead zone reads 0", {releaseA, releaseD}, 0, 0.1f, 0, 0, 0.05f},
    };
    for (const Frame& f : frames) {
        SCOPED_TRACE(f.name);
        // All events of a row go in before the single update, so they count as having happened
        // within one frame.
        for (const DeviceEvent& e : f.events) source->Push(e);
        Input::Update(f.seconds);
        EXPECT_NEAR(Input::GetAxis("Snap"), f.snap, 1e-6f);
        EXPECT_NEAR(Input::GetAxis("Drift"), f.drift, 1e-6f);
        EXPECT_EQ(Input::GetAxis("Instant"), f.instant);
        EXPECT_EQ(Input::GetAxisRaw("Snap"), f.raw);
    }
}

TEST_F(InputTest, GameControllerAxesAndButtonsByControllerNumber) {
    Define(R"({"axes": [
        {"name": "Stick", "gamepad": 1, "gamepadAxis": "leftx", "deadZone": 0.2, "positiveButtons": ["dpright"]},
        {"name": "Any Stick", "gamepadAxis": "leftx", "deadZone": 0},
        {"name": "Climb", "gamepad": 2, "gamepadAxis": "lefty", "invert": true, "deadZone": 0}],
      "buttons": [{"name": "Punch", "keys": ["J"], "gamepad": 2, "gamepadButtons": ["x"]}]})");
    source->ConnectGamepad(1);
    source->ConnectGamepad(2);
    struct Case {
        const char* name;
        int pad;
        float x;
        float stick, anyStick;
    };
    // Beyond the dead zone the rest of the travel is stretched to the full range, so there is no
    // jump at its edge: (0.6 - 0.2) / (1 - 0.2) = 0.5. In the last row controller 1 still rests at
    // -1, and Any Stick stays there despite the 0.5 from controller 2.
    const std::vector<Case> cases = {
        {"inside the dead zone", 1, 0.1f, 0, 0.1f},
        {"beyond it, rescaled", 1, 0.6f, 0.5f, 0.6f},
        {"full", 1, -1, -1, -1},
        {"another controller moves only the any-controller axis", 2, 0.5f, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        source->MoveAxis(c.pad, GamepadAxis::LeftX, c.x);
        Input::Update(0.016f);
        EXPECT_NEAR(Input::GetAxis("Stick"), c.stick, 1e-6f);
        EXPECT_EQ(Input::GetAxisRaw("Stick"), Input::GetAxis("Stick")) << "analog values are not smoothed";
        EXPECT_NEAR(Input::GetAxis("Any Stick"), c.anyStick, 1e-6f);
    }

    // Rescaled, 0.3 is (0.3 - 0.2) / 0.8 = 0.125, so the 1 from the direction pad wins.
    source->MoveAxis(1, GamepadAxis::LeftX, 0.3f);
    source->SetButton(1, GamepadButton::DpadRight, true);
    source->MoveAxis(2, GamepadAxis::LeftY, 0.75f);
    source->SetButton(2, GamepadButton::X, true);
    Input::Update(0.5f);
    EXPECT_EQ(Input::GetAxisRaw("Stick"), 1.0f) << "the larger of the stick and the digital controls";
    // The definition inverts this axis, so 0.75 reads as -0.75; with no dead zone there is no
    // rescaling.
    EXPECT_EQ(Input::GetAxis("Climb"), -0.75f);
    EXPECT_TRUE(Input::GetButton("Punch"));

    // A controller that goes lets go of everything it held.
    source->DisconnectGamepad(2);
    // The disconnection takes effect with this update, like any other device event.
    Input::Update(0.016f);
    EXPECT_FALSE(Input::IsGamepadConnected(2));
    EXPECT_FALSE(Input::GetButton("Punch"));
    EXPECT_EQ(Input::GetAxis("Climb"), 0.0f);
    source->SetButton(2, GamepadButton::X, true);
    Input::Update(0.016f);
    EXPECT_FALSE(Input::GetButton("Punch")) << "an absent controller reports nothing";
}

TEST_F(InputTest, KeysByCodeAndATapShorterThanAFrame) {
    Define(R"({"buttons": [{"name": "Punch", "keys": ["J", "Space"]}]})");
    struct Frame {
        const char* name;
        std::vector<DeviceEvent> events;
        bool key, down, up, button;
    };
    const DeviceEvent press(Kind::KeyDown, static_cast<int>(KeyCode::J));
    const DeviceEvent release(Kind::KeyUp, static_cast<int>(KeyCode::J));
    // Down and up mark the frame of a change, while the key state is what holds at the frame's
    // end. A tap inside one frame thus reports down and up together with the key not held, and the
    // button still counts as pressed for that frame so that the tap is not lost. A repeated
    // KeyDown for a held key gives no second down, and AllKeysUp acts as a release of J.
    const std::vector<Frame> frames = {
        {"pressed", {press}, true, true, false, true},
        {"held, the key repeating", {press}, true, false, false, true},
        {"released", {release}, false, false, true, false},
        {"tapped within the frame", {press, release}, false, true, true, true},
        {"the frame after the tap", {}, false, false, false, false},
        {"the window lost the keyboard", {press, DeviceEvent(Kind::AllKeysUp)}, false, true, true, true},
    };
    for (const Frame& f : frames) {
        SCOPED_TRACE(f.name);
        for (const DeviceEvent& e : f.events) source->Push(e);
        Input::Update(0.016f);
        EXPECT_EQ(Input::GetKey(KeyCode::J), f.key);
        EXPECT_EQ(Input::GetKeyDown(KeyCode::J), f.down);
        EXPECT_EQ(Input::GetKeyUp(KeyCode::J), f.up);
        EXPECT_EQ(Input::GetButton("Punch"), f.button);
    }
}

TEST_F(InputTest, TouchesAndTheWheelLastTheirFrame) {
    Define(R"({"axes": [{"name": "Mouse Wheel", "mouseWheel": true}]})");
    // 7 is the finger's id, not its index. GetTouch takes an index into the current touches, so
    // this finger is found at 0.
    source->Finger(Kind::TouchDown, 7, {10, 20});
    source->Scroll({0, 2});
    source->Scroll({0, 1});
    Input::Update(0.016f);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    // Scrolls within one frame add up: 2 + 1 = 3. Without new wheel events the value falls back to
    // 0 in the next frame.
    EXPECT_EQ(Input::mouseScrollDelta().y, 3.0f);
    EXPECT_EQ(Input::GetAxis("Mouse Wheel"), 3.0f);

    source->Finger(Kind::TouchMoved, 7, {15, 25});
    source->Finger(Kind::TouchDown, 8, {100, 100});
    Input::Update(0.016f);
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // The delta is the movement since the previous frame: 15 - 10 = 5.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition.x, 5.0f);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 8);
    EXPECT_EQ(Input::mouseScrollDelta().y, 0.0f);
    EXPECT_EQ(Input::GetAxis("Mouse Wheel"), 0.0f);

    source->Finger(Kind::TouchUp, 7, {15, 25});
    Input::Update(0.016f);
    // A lifted finger stays listed for one frame so that its end can be seen. The next update
    // removes it, and finger 8 moves from index 1 to index 0.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);
    Input::Update(0.016f);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 8);
    EXPECT_EQ(Input::GetTouch(5).fingerId, 0) << "an index past the end is no touch";
}

TEST_F(InputTest, BadDefinitionsNameTheirFieldAndTheRestStillWorks) {
    InputDefinitions definitions;
    auto axis = [](std::string name) {
        auto a = New<InputAxisDefinition>();
        a->name = std::move(name);
        return a;
    };
    auto good = axis("Move");
    // An unknown key beside a known one: the bad entry is reported and must not take the good one
    // down with it.
    good->positiveKeys = {"Nope", "D"};
    good->negativeButtons = {"trigger"};
    auto badPad = axis("Stick");
    badPad->gamepad = 9;
    badPad->gamepadAxis = "sideways";
    auto button = New<InputButtonDefinition>();
    // The order matters, as the expected messages name their entries by index: 1 has no name, 2
    // repeats the name of 0, and 3 has a controller number and an axis that are both bad.
    definitions.axes = {good, axis(""), axis("Move"), badPad};
    definitions.buttons = {button};
    LoadReport report;
    Input::Configure(definitions, "input.json", report);

    std::vector<std::string> texts;
    for (const auto& issue : report.Issues()) texts.push_back(issue.Text());
    // The reports may come in any order, but there must be exactly these seven; an extra one fails
    // the test as well.
    EXPECT_THAT(texts, ::testing::UnorderedElementsAre(
                           ::testing::HasSubstr("axes[0].positiveKeys[0]: unknown key \"Nope\""),
                           ::testing::HasSubstr("axes[0].negativeButtons[0]: unknown game-controller button"),
                           ::testing::HasSubstr("axes[1].name: every axis needs a name"),
                           ::testing::HasSubstr("axes[2].name: axis \"Move\" is defined twice"),
                           ::testing::HasSubstr("axes[3].gamepad: game controller 9 out of range"),
                           ::testing::HasSubstr("axes[3].gamepadAxis: unknown game-controller axis \"sideways\""),
                           ::testing::HasSubstr("buttons[0].name: every button needs a name")));
    for (const auto& t : texts) EXPECT_THAT(t, ::testing::StartsWith("input.json"));

    // A whole second gives the axis time to reach its full deflection.
    source->PressKey(KeyCode::D);
    Input::Update(1.0f);
    EXPECT_EQ(Input::GetAxis("Move"), 1.0f) << "the known key still drives the axis";
}

TEST_F(InputTest, AMissingOrBrokenFileLeavesNoNamedInputsAndUnknownNamesWarnOnce) {
    Define(R"({"axes": [{"name": "Move", "positiveKeys": ["D"]}]})");
    ASSERT_TRUE(Input::HasAxis("Move"));
    // The text breaks off in the middle of an entry. Loading it must drop the earlier Move axis
    // instead of keeping the old definitions.
    Define(R"({"axes": [ {"name": )");
    EXPECT_FALSE(Input::HasAxis("Move"));
    EXPECT_TRUE(log.Contains("input.json"));

    // Forgets the load error, so that the log below holds just what the lookups write.
    log.Clear();
    EXPECT_EQ(Input::GetAxis("Move"), 0.0f);
    EXPECT_EQ(Input::GetAxisRaw("Move"), 0.0f);
    EXPECT_FALSE(Input::GetButton("Punch"));
    EXPECT_FALSE(Input::GetButton("Punch"));
    // Four lookups give two warnings: GetAxis and GetAxisRaw share the one for "Move", and the
    // second GetButton adds nothing. Game code asks every frame, so repeated warnings would flood
    // the log.
    EXPECT_THAT(log.Texts(LogLevel::Warning),
                ::testing::ElementsAre("Input: no axis named \"Move\"", "Input: no button named \"Punch\""));
}

// The SDL source turns SDL's events into device events; the window's event pump hands them over.
TEST_F(InputTest, TheSdlSourceTranslatesKeyboardTouchAndWheelEvents) {
    // SDL gives finger positions as fractions of the window, so the size is needed to turn them
    // into pixels.
    Screen::SetSize(1000, 500);
    SdlInputSource sdl;
    // Returns whether the source took the event, so a caller can tell which ones are left for
    // others, such as SDL_QUIT below.
    auto send = [&](SDL_Event e) { return sdl.HandleEvent(e); };
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.scancode = SDL_SCANCODE_LEFT;
    EXPECT_TRUE(send(key));
    // SDL sends key repeats as further SDL_KEYDOWN events, told apart by this field alone.
    key.key.repeat = 1;
    send(key);
    key.type = SDL_KEYUP;
    key.key.repeat = 0;
    // This key was never pressed here: the source translates each event by itself and does not
    // match releases with presses.
    key.key.keysym.scancode = SDL_SCANCODE_KP_ENTER;
    send(key);
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 3;
    finger.tfinger.x = 0.25f;
    finger.tfinger.y = 0.2f;
    send(finger);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 2;
    // A flipped wheel reports its values with the sign reversed, so 2 has to arrive as -2.
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    send(wheel);
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    // Keys let go while another window has the keyboard send no release to this one, so losing the
    // focus has to release them all.
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    send(focus);
    SDL_Event other{};
    other.type = SDL_QUIT;
    EXPECT_FALSE(send(other));

    std::vector<DeviceEvent> events;
    sdl.Poll(events);
    ASSERT_EQ(events.size(), 5u) << "the repeat is not a new press";
    EXPECT_EQ(events[0].kind, Kind::KeyDown);
    EXPECT_EQ(events[0].code, static_cast<int>(KeyCode::LeftArrow));
    EXPECT_EQ(events[1].kind, Kind::KeyUp);
    EXPECT_EQ(events[1].code, static_cast<int>(KeyCode::KeypadEnter));
    EXPECT_EQ(events[2].kind, Kind::TouchDown);
    EXPECT_EQ(events[2].position.x, 250.0f);
    // SDL counts y from the top: 0.2 down a height of 500 is (1 - 0.2) * 500 = 400 from the
    // bottom.
    EXPECT_EQ(events[2].position.y, 400.0f) << "from the lower-left corner";
    EXPECT_EQ(events[3].position.y, -2.0f);
    EXPECT_EQ(events[4].kind, Kind::AllKeysUp);
    // Emptied first, so that anything found afterwards can only have come from the second Poll.
    events.clear();
    sdl.Poll(events);
    EXPECT_TRUE(events.empty()) << "each event is handed over once";
    Screen::Reset();
}

// A virtual controller stands in for a real one: SDL opens it through its game-controller mapping when it is plugged
// in, reports its buttons and sticks, and closes it when it goes.
TEST_F(InputTest, GameControllersArePluggedInAndOutThroughSdl) {
    Define(R"({"axes": [{"name": "Stick", "gamepad": 1, "gamepadAxis": "lefty", "deadZone": 0}],
               "buttons": [{"name": "Punch", "gamepad": 1, "gamepadButtons": ["a"]}]})");
    auto sdl = std::make_shared<SdlInputSource>();
    Input::SetSource(sdl);
    // Plays one frame of the real event loop. SDL first reads the joystick state and queues the
    // changes, the source then gets each queued event, and Input::Update comes last so that it
    // sees them all in the same frame.
    auto pump = [&] {
        SDL_JoystickUpdate();
        SDL_PumpEvents();
        SDL_Event e;
        while (SDL_PollEvent(&e)) sdl->HandleEvent(e);
        Input::Update(0.016f);
    };
    // Handles whatever SDL queued at start-up before the virtual controller appears.
    pump();
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(index, 0) << SDL_GetError();
    // Plugging in is itself an event: until it has been pumped, the source does not know the
    // controller and could not report its buttons.
    pump();
    ASSERT_TRUE(Input::IsGamepadConnected(1));
    // The test needs a handle of its own to set the virtual buttons and sticks, apart from the one
    // the source uses.
    SDL_Joystick* joystick = SDL_JoystickOpen(index);
    ASSERT_NE(joystick, nullptr);
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, 1);
    // -32768 is the lowest value of SDL's axis range, the stick pushed fully up.
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, -32768);
    pump();
    EXPECT_TRUE(Input::GetButton("Punch"));
    EXPECT_EQ(Input::GetAxis("Stick"), 1.0f) << "SDL's y runs down, ours up";

    // The test gives up its own handle before the device is detached. The removal then reaches the
    // source with the next pump, and the button held until now must read as released.
    SDL_JoystickClose(joystick);
    SDL_JoystickDetachVirtual(index);
    pump();
    EXPECT_FALSE(Input::IsGamepadConnected(1));
    EXPECT_FALSE(Input::GetButton("Punch"));
}

}  // namespace
}  // namespace vorn::platform
