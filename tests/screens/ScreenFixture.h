/*
 * Starts a game through the Harness and points ScreenNavigation's two reader hooks at static
 * arrays of the fixture. A test fills input, present or keys, makes controls on the screen and
 * then navigates. It reads the outcome from the event system's selection, the recorded clicks and
 * the clips noted by the headless audio. SetUp puts the shared arrays back to their defaults, and
 * TearDown returns the hooks to the real readers.
 */
#pragma once
// A started manager with one screen under test: controls are made as children of the screen's object, and the
// players' menu input of each step is set by the test rather than read from controllers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Harness.h"
#include "platform/audio/AudioBackend.h"
#include "platform/audio/HeadlessAudio.h"
#include "platform/object/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "screens/DefaultVornScreen.h"
#include "screens/ScreenNavigation.h"

namespace vorn::testing {

using platform::GameObject;
using platform::Handle;
using platform::World;
using Input = ScreenNavigation::PlayerInput;

// The clip carries no samples; its name is what Played() later reports.
inline Resource<AudioClip> Clip(const std::string& name) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->length = 0.5f;
    return {name, clip};
}

// Read and ReadKeys are static and have no fixture instance at hand, so the state they hand out
// has to be static as well.
class ScreenTest : public ::testing::Test {
public:
    // Per player: whether it has a controller, and its input this step.
    static inline bool present[2] = {true, true};
    static inline Input input[2];
    static inline int reads[2];
    static inline ScreenNavigation::KeyboardFrame keys;

    // Players count from 1, the arrays from 0. The read is counted even when the controller is
    // absent; in that case the input is left untouched.
    static bool Read(int player, Input& in) {
        ++reads[player - 1];
        if (!present[player - 1]) return false;
        in = input[player - 1];
        return true;
    }
    static void ReadKeys(ScreenNavigation::KeyboardFrame& k) { k = keys; }

    // Starts the manager from h.config, so a derived fixture has to make its changes to the
    // configuration before calling this.
    void SetUp() override {
        h.config->fps = 60;
        h.Start();
        present[0] = present[1] = true;
        input[0] = input[1] = {};
        reads[0] = reads[1] = 0;
        keys = {};
        ScreenNavigation::readPlayerInput = &Read;
        ScreenNavigation::readKeyboard = &ReadKeys;
        screen = World::CreateGameObject("Screen")->AddComponent<DefaultVornScreen>();
        screen->moveCursorSound = Clip("move");
        screen->selectSound = Clip("select");
        screen->cancelSound = Clip("cancel");
        // Comes last to drop what was played during the start, so Played() lists just the sounds
        // of the test.
        Audio()->Clear();
    }
    // The hooks are static and would otherwise go on handing out the fixture's arrays after the
    // test.
    void TearDown() override {
        ScreenNavigation::readPlayerInput = &ScreenNavigation::ReadControllerInput;
        ScreenNavigation::readKeyboard = &ScreenNavigation::ReadInputKeyboard;
    }

    static platform::HeadlessAudio* Audio() { return platform::Audio::Recorder(); }
    static std::vector<std::string> Played() {
        std::vector<std::string> names;
        for (const auto& p : Audio()->Played()) names.push_back(p.clip);
        return names;
    }
    // Dereferences the current event system without a check, so one must be live when this is
    // called.
    static EventSystem& Events() { return *EventSystem::current(); }
    static GameObject* SelectedObject() { return Events().currentSelectedGameObject().Get(); }

    // Without a parent the control goes on the screen's own object. At 80 units wide, the buttons
    // of Row, 100 apart, keep a gap of 20.
    template <class T>
    Handle<T> Control(const std::string& name, float x, float y, Handle<GameObject> parent = {}) {
        auto object = World::CreateGameObject(name, parent ? parent : Handle<GameObject>(&screen->gameObject()));
        object->transform().localPosition = {x, y, 0.0f};
        auto rect = object->AddComponent<platform::RectTransform>();
        rect->sizeDelta = {80.0f, 20.0f};
        return object->AddComponent<T>();
    }
    // Buttons at x = 0, 100, 200 on an automatic row, each counting its clicks.
    void Row() {
        for (int i = 0; i < 3; ++i) {
            buttons.push_back(Control<Button>("B" + std::to_string(i), 100.0f * i, 0.0f));
            // Stores the index by value, so clicks holds the order in which the buttons were
            // pressed.
            buttons.back()->onClick.Add([this, i] { clicks.push_back(i); });
        }
    }
    void Select(const Handle<GameObject>& object) { Events().SetSelectedGameObject(object); }
    template <class T>
    void Select(const Handle<T>& control) { Select(Handle<GameObject>(&control->gameObject())); }
    template <class T>
    bool IsSelected(const Handle<T>& control) const { return SelectedObject() == &control->gameObject(); }

    // Runs a single navigation step directly, without the game loop, using the sounds set on the
    // screen.
    bool Navigate() {
        return ScreenNavigation::NavigateByInput(*screen, screen->moveCursorSound.asset, screen->selectSound.asset,
                                                 screen->cancelSound.asset, {});
    }
    // The values are positional: two axes, then the flags. Reordering the members of PlayerInput
    // would change the meaning of these three helpers without a compile error.
    static Input Right() { return {1.0f, 0.0f, true, false, false, false}; }
    static Input Up() { return {0.0f, 1.0f, false, true, false, false}; }
    static Input Confirm() { return {0.0f, 0.0f, false, false, true, false}; }

    // Declared first, so it is destroyed after the handles below.
    Harness h;
    Handle<DefaultVornScreen> screen;
    std::vector<Handle<Button>> buttons;
    std::vector<int> clicks;
};

}  // namespace vorn::testing
