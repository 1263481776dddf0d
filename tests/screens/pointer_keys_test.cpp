// Mouse and touch on the menus, the keyboard of a frame, and game controllers feeding the menus' navigation.
#include <gtest/gtest.h>

#include <cstdlib>

#include <SDL.h>

#include "Harness.h"
#include "data/MoveInfo.h"
#include "platform/display/Screen.h"
#include "platform/input/Input.h"
#include "platform/input/SdlInputSource.h"
#include "platform/object/World.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiPointer.h"
#include "screens/DefaultVornScreen.h"
#include "screens/ScreenNavigation.h"

namespace vorn::testing {
namespace {

using platform::GameObject;
using platform::Handle;
using platform::Input;
using platform::KeyCode;
using platform::ScriptedInputSource;
using platform::UiPointer;
using platform::World;

// Sends mouse, touch, key and controller events through Input and checks what the canvas controls
// and ScreenNavigation make of them. In PointerTest the events wait in a ScriptedInputSource until
// the loop runs a frame, so the order is always event, frame, check. Its Frame also steps the
// screen; tests that want the raw input state run the loop directly. ControllerTest swaps the
// script for the SDL source and a virtual joystick, so a button press travels through SDL's event
// queue before the menus read it.
class PointerTest : public ::testing::Test {
protected:
    void SetUp() override {
        h.config->fps = 60;
        h.Start();
        Input::SetSource(source);
        // The screen hangs under the game's canvas, so the controls created below it are found
        // when a pointer position is looked up.
        screen = World::CreateGameObject("Screen", Handle<GameObject>(&Vorn::canvas()->gameObject()))
                     ->AddComponent<DefaultVornScreen>();
    }

    // A control centred at (x, y) pixels from the canvas's centre.
    template <class T>
    Handle<T> Control(const std::string& name, float x, float y, platform::Vector2 size = {100, 40}) {
        auto object = World::CreateGameObject(name, Handle<GameObject>(&screen->gameObject()));
        auto rect = object->AddComponent<platform::RectTransform>();
        // The position counts from the centre. A control of the default size at (-200, 0) covers x
        // from 390 to 490 and y from 340 to 380 in the window.
        rect->anchoredPosition = {x, y};
        rect->sizeDelta = size;
        return object->AddComponent<T>();
    }
    // One frame of the game, then the screen's step reads the keyboard as the manager's step would.
    void Frame() {
        h.loop().Frame();
        screen->DoFixedUpdate();
    }
    // Window pixels from the lower-left corner of a 1280 × 720 window.
    void Press(platform::Vector2 at) {
        // The event is queued first and takes effect in the frame that follows, so a Click spans
        // two frames.
        source->MouseButton(0, true, at);
        Frame();
    }
    void Release(platform::Vector2 at) {
        source->MouseButton(0, false, at);
        Frame();
    }
    void Click(platform::Vector2 at) {
        Press(at);
        Release(at);
    }
    // Half of 1280 × 720 is (640, 360), so Centre(-200, 0) is the window point (440, 360).
    static platform::Vector2 Centre(float x, float y) { return {640 + x, 360 + y}; }

    Harness h;
    // Shared with Input, which reads from it while the test goes on adding events.
    std::shared_ptr<ScriptedInputSource> source = std::make_shared<ScriptedInputSource>();
    Handle<DefaultVornScreen> screen;
};

TEST_F(PointerTest, APressAndReleaseOnOneControlClicksItOnce) {
    auto a = Control<platform::Button>("A", -200, 0);
    auto b = Control<platform::Button>("B", 200, 0);
    auto off = Control<platform::Button>("Off", 0, 200);
    auto toggle = Control<platform::Toggle>("T", 0, -200);
    off->SetInteractable(false);
    int clicksA = 0, clicksB = 0, clicksOff = 0;
    a->onClick.Add([&] { ++clicksA; });
    b->onClick.Add([&] { ++clicksB; });
    off->onClick.Add([&] { ++clicksOff; });

    Click(Centre(-200, 0));
    // A further frame without new events shows that the click is not repeated.
    Frame();
    EXPECT_EQ(clicksA, 1);
    // A click also selects the control, so the keyboard's navigation goes on from where the
    // pointer was.
    EXPECT_EQ(EventSystem::current()->currentSelectedGameObject().Get(), &a->gameObject());

    Press(Centre(-200, 0));
    Release(Centre(200, 0));
    EXPECT_EQ(clicksA, 1) << "pressed on A, released on B";
    EXPECT_EQ(clicksB, 0);

    Click(Centre(0, 200));
    EXPECT_EQ(clicksOff, 0) << "not interactable";

    Click(Centre(0, -200));
    EXPECT_TRUE(toggle->isOn());

    // A finger is the same pointer; a tap within one frame still clicks.
    source->Finger(platform::DeviceEvent::Kind::TouchDown, 7, Centre(200, 0));
    source->Finger(platform::DeviceEvent::Kind::TouchUp, 7, Centre(200, 0));
    // Touch down and touch up are both queued before this frame. The count is taken after a second
    // one, so a late or doubled click would show as well.
    Frame();
    Frame();
    EXPECT_EQ(clicksB, 1);

    // While the event system is off (a screen fade) nothing reaches the controls.
    auto events = EventSystem::current();
    events->SetEnabled(false);
    Click(Centre(-200, 0));
    events->SetEnabled(true);
    // Runs a frame with the event system on again, to show that the click made meanwhile was
    // dropped and not kept for later.
    Frame();
    EXPECT_EQ(clicksA, 1);
}

TEST_F(PointerTest, DraggingASliderSetsItFromThePointer) {
    auto slider = Control<platform::Slider>("Volume", 0, 0, {400, 20});
    slider->maxValue = 100;
    // The slider is 400 wide around the centre, so x = -200 is its left end and gives the minimum.
    Press(Centre(-200, 0));
    EXPECT_EQ(slider->value(), 0.0f);
    source->MoveMouse(Centre(100, 5));
    Frame();
    // The pointer is 100 + 200 = 300 units from the left end, and 300 / 400 of 100 is 75.
    EXPECT_EQ(slider->value(), 75.0f);
    Release(Centre(100, 5));
    // At x = -100 a drag still going on would give 25, so a value of 75 shows that it ended with
    // the release.
    source->MoveMouse(Centre(-100, 0));
    Frame();
    EXPECT_EQ(slider->value(), 75.0f) << "released: the pointer no longer drags it";
}

TEST_F(PointerTest, AClickedFieldTakesTheFramesTypingAndBackspace) {
    auto field = Control<platform::InputField>("Address", 0, 0, {300, 40});
    Click(Centre(0, 0));
    // Typing goes to the focused field, so without focus the checks below would say nothing about
    // the text handling.
    ASSERT_TRUE(field->isFocused());
    source->Type("127.0.0.1");
    Frame();
    EXPECT_EQ(field->text(), "127.0.0.1");
    source->PressKey(KeyCode::Backspace);
    Frame();
    EXPECT_EQ(field->text(), "127.0.0.");
}

TEST_F(PointerTest, TheScalerMapsWindowPixelsToLayoutUnits) {
    // The scaler has to be configured before Start, and the fixture has already started its own
    // harness, so this test starts a second one.
    Harness scaled;
    scaled.config->fps = 60;
    scaled.config->gameGUI->useCanvasScaler = true;
    scaled.config->gameGUI->canvasScaler->scaleMode = platform::ScaleMode::ScaleWithScreenSize;
    scaled.config->gameGUI->canvasScaler->referenceResolution = {1920, 1080};
    scaled.Start();
    platform::Screen::SetSize(1280, 720);
    const GameObject& root = Vorn::canvas()->gameObject().transform().parent()->gameObject();
    const platform::Vector2 at = UiPointer::ToCanvas(root, {640, 360}, 1280, 720);
    // The layout is 1920 / 1280 = 1.5 times the window, so pixel 640 becomes 960 and pixel 360
    // becomes 540.
    EXPECT_NEAR(at.x, 960.0f, 1e-3f);
    EXPECT_NEAR(at.y, 540.0f, 1e-3f);
    auto object = World::CreateGameObject("Centre", Handle<GameObject>(&Vorn::canvas()->gameObject()));
    object->AddComponent<platform::RectTransform>()->sizeDelta = {6, 6};  // 4 × 4 pixels
    auto centre = object->AddComponent<platform::Button>();
    EXPECT_EQ(UiPointer::Hit(root, 1280, 720, {640, 360}), centre.Get());
    // Six layout units are 6 / 1.5 = 4 pixels, so the button reaches from 638 to 642 and 643 lies
    // just outside. Without the scaling it would reach to 643.
    EXPECT_EQ(UiPointer::Hit(root, 1280, 720, {643, 360}), nullptr);
}

TEST_F(PointerTest, AKeyIsDownOnlyInItsFrame) {
    // Keys also arrive as plain numbers. 273 must be the same key as KeyCode::UpArrow, which is
    // why the numbers of further keys are pinned down below.
    source->PressKey(static_cast<KeyCode>(273));
    h.loop().Frame();
    EXPECT_TRUE(Input::GetKeyDown(static_cast<KeyCode>(273)));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::UpArrow));
    EXPECT_TRUE(Input::anyKeyDown());
    h.loop().Frame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::UpArrow));
    // The key was never released, so it still counts as held while GetKeyDown has already gone
    // back to false.
    EXPECT_TRUE(Input::GetKey(KeyCode::UpArrow));
    EXPECT_FALSE(Input::anyKeyDown());
    for (auto [key, number] : {std::pair{KeyCode::DownArrow, 274}, {KeyCode::Tab, 9}, {KeyCode::Return, 13},
                               {KeyCode::KeypadEnter, 271}, {KeyCode::Escape, 27}})
        EXPECT_EQ(static_cast<int>(key), number);
    // The up arrow is still held at this point, so anyKeyDown can turn true only through the new
    // mouse press.
    source->MouseButton(1, true, {5, 5});
    h.loop().Frame();
    EXPECT_TRUE(Input::anyKeyDown()) << "a mouse button counts";
    h.loop().Frame();
    EXPECT_FALSE(Input::anyKeyDown()) << "a held button is down in its first frame only";
    source->ConnectGamepad(2);
    h.loop().Frame();
    EXPECT_FALSE(Input::anyKeyDown()) << "plugging a controller in is no press";
    source->SetButton(2, platform::GamepadButton::Start, true);
    h.loop().Frame();
    EXPECT_TRUE(Input::anyKeyDown()) << "a controller's button counts";
    h.loop().Frame();
    EXPECT_FALSE(Input::anyKeyDown());
}

TEST_F(PointerTest, EscapeGoesBackLikeTheCancelButton) {
    ScreenNavigation::PlayerInput in;
    source->PressKey(KeyCode::Escape);
    // Runs the loop alone and not the fixture's Frame, so the screen does not act on Escape before
    // the input is read here.
    h.loop().Frame();
    ASSERT_TRUE(ScreenNavigation::ReadControllerInput(1, in));
    EXPECT_TRUE(in.cancel);
    // The same struct is used again with cancel still set from player 1, so the read has to
    // overwrite it. Escape belongs to player 1 alone.
    ASSERT_TRUE(ScreenNavigation::ReadControllerInput(2, in));
    EXPECT_FALSE(in.cancel);
}

// A virtual controller through SDL, the shipped input definitions and configuration: the menus read it as player
// 1's controller.
class ControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The last argument of 0 keeps a value that is already in the environment. This comes
        // before the SDL source is created, so SDL finds the driver when it starts.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        platform::Resources::SetRoot(VORN_CONTENT);
        h.config = platform::Resources::Load<GlobalInfo>("config.json");
        // Everything after this uses the config, so a file that fails to load has to end the setup
        // here.
        ASSERT_TRUE(h.config);
        h.config->p1CPUControl = false;
        // Straight to the main menu: the intro would take the first press as its skip.
        h.config->gameGUI->introScreen = {};
        h.Start();
        sdl = std::make_shared<platform::SdlInputSource>();
        Input::SetSource(sdl);
    }
    // One frame with the events SDL has, then what the menus read.
    ScreenNavigation::PlayerInput Frame() {
        // The order matters: SDL turns the joystick's state into events, the loop hands them to
        // the source, and only then does the game's frame run. With the frame first, each press
        // would be seen one frame late.
        SDL_JoystickUpdate();
        SDL_PumpEvents();
        SDL_Event e;
        while (SDL_PollEvent(&e)) sdl->HandleEvent(e);
        h.loop().Frame();
        ScreenNavigation::PlayerInput in;
        EXPECT_TRUE(ScreenNavigation::ReadControllerInput(1, in));
        return in;
    }
    Harness h;
    std::shared_ptr<platform::SdlInputSource> sdl;
};

TEST_F(ControllerTest, ADpadAndButtonsOfAVirtualControllerDriveTheMenus) {
    // Gives the device the full set of controller axes and buttons and no hats, so the D-pad works
    // through buttons. The result is a device index, or negative on failure.
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(index, 0) << SDL_GetError();
    // The first frame carries SDL's event for the new device to the source. Until then no
    // controller counts as connected.
    Frame();
    ASSERT_TRUE(Input::IsGamepadConnected(1));
    // The test opens the joystick for itself, to set its buttons, and closes it again before
    // detaching the device.
    SDL_Joystick* joystick = SDL_JoystickOpen(index);
    ASSERT_NE(joystick, nullptr);

    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 1);
    int downs = 0;
    float horizontal = 0;
    for (int i = 0; i < 5; ++i) {
        auto in = Frame();
        // A true flag adds 1. The direction is held through all five frames, so horizontal stays
        // at 1 while the "down" flag comes up once.
        downs += in.horizontalDown;
        horizontal = in.horizontal;
    }
    EXPECT_EQ(horizontal, 1.0f);
    EXPECT_EQ(downs, 1);
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 0);

    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, 1);
    int confirms = 0;
    // The button stays pressed for five frames, yet confirm is reported once, so holding it can't
    // run through several menus.
    for (int i = 0; i < 5; ++i) confirms += Frame().confirm;
    EXPECT_EQ(confirms, 1);

    // Pressed again and held on purpose: the device goes away with the direction still down, so
    // the zero at the end has to come from the disconnection and not from a release.
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 1);
    Frame();
    SDL_JoystickClose(joystick);
    SDL_JoystickDetachVirtual(index);
    ScreenNavigation::PlayerInput in;
    // Several frames give the removal time to pass through SDL's queue, and the last reading is
    // the one that is checked.
    for (int i = 0; i < 3; ++i) in = Frame();
    EXPECT_FALSE(Input::IsGamepadConnected(1));
    EXPECT_EQ(in.horizontal, 0.0f);
    EXPECT_EQ(in.vertical, 0.0f);
}

}  // namespace
}  // namespace vorn::testing
