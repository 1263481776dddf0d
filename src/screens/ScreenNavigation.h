#pragma once
// Drives a screen's controls with the players' controllers: moving the highlight, stepping sliders, pressing the
// highlighted button or flipping the highlighted toggle, and cancelling. A focused text field takes the keyboard
// instead. The highlight is the UI event system's selected object; nothing happens while that system is
// disabled (during screen fades).
#include <string_view>

#include "platform/audio/AudioClip.h"
#include "platform/events/Delegate.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/object/GameObject.h"
#include "platform/object/Handle.h"
#include "platform/records/Ref.h"
#include "platform/ui/Selectable.h"
#include "core/VornScreen.h"

namespace vorn {

using MoveCursorHandler = platform::Delegate<void(float horizontalAxis, float verticalAxis, bool horizontalAxisDown,
                                                  bool verticalAxisDown, bool confirmButtonDown,
                                                  bool cancelButtonDown, const Ref<AudioClip>& sound)>;
using ActionHandler = platform::Delegate<void(const Ref<AudioClip>& sound)>;

struct MoveCursorCallback {
    MoveCursorHandler handler;
    Ref<AudioClip> sound;
    MoveCursorCallback() = default;
    MoveCursorCallback(MoveCursorHandler h, Ref<AudioClip> s) : handler(std::move(h)), sound(std::move(s)) {}
};

struct ActionCallback {
    ActionHandler handler;
    Ref<AudioClip> sound;
    ActionCallback() = default;
    ActionCallback(ActionHandler h, Ref<AudioClip> s) : handler(std::move(h)), sound(std::move(s)) {}
};

class ScreenNavigation {
public:
    using Object = platform::Handle<platform::GameObject>;
    using Control = platform::Selectable*;
    using Action = platform::Delegate<void()>;

    // One player's menu input of a step: raw axes in [-1, 1], whether each became non-zero in this step, and the
    // configured confirm and cancel buttons going down.
    struct PlayerInput {
        float horizontal = 0.0f;
        float vertical = 0.0f;
        bool horizontalDown = false;
        bool verticalDown = false;
        bool confirm = false;
        bool cancel = false;
    };
    // The keyboard of the current frame, as a focused text field reads it.
    struct KeyboardFrame {
        bool up = false, down = false, tab = false, returnKey = false, keypadEnter = false;
        std::string_view typed;
        int backspaces = 0;
    };

    // Change of a slider's normalized value per push when it does not use whole numbers.
    static inline float sliderStep = 0.1f;

    // Where the input comes from. The defaults read the players' controllers (false when a player has none) and
    // the input layer's keyboard; set by the input layer and by tests.
    // The keyboard's Escape goes back like player 1's cancel button.
    static bool ReadControllerInput(int player, PlayerInput& input);
    static void ReadInputKeyboard(KeyboardFrame& keys);
    static inline bool (*readPlayerInput)(int player, PlayerInput& input) = &ReadControllerInput;
    static inline void (*readKeyboard)(KeyboardFrame& keys) = &ReadInputKeyboard;

    static bool NavigateByInput(VornScreen& screen, const Ref<AudioClip>& moveSound, const Ref<AudioClip>& selectSound,
                                const Ref<AudioClip>& cancelSound, const Action& cancelAction);
    static bool NavigateByInput(VornScreen& screen, int player, const Ref<AudioClip>& moveSound,
                                const Ref<AudioClip>& selectSound, const Ref<AudioClip>& cancelSound,
                                const Action& cancelAction);
    static bool SpecialNavigation(VornScreen& screen, const MoveCursorCallback& move, const ActionCallback& confirm,
                                  const ActionCallback& cancel);
    static bool SpecialNavigation(VornScreen& screen, int player, const MoveCursorCallback& move,
                                  const ActionCallback& confirm, const ActionCallback& cancel);

    static Control FindTopLeftSelectable(const VornScreen& screen);
    static Object FindFirstSelectable(const VornScreen& screen);
    static Control FindSelectable(const VornScreen& screen, const Vector3& direction);
    // allowed may be null or empty: every control.
    static Control FindSelectable(const Object& from, const Vector3& direction, bool wrap,
                                  const std::vector<Control>* allowed);
    static Object FindSelectableInDirection(const VornScreen& screen, const Vector3& direction);
    static Object FindSelectableInDirection(const Object& from, const Vector3& direction, bool wrap,
                                            const std::vector<Control>* allowed);

    static void HighlightOption(VornScreen& screen, Control option);
    static void HighlightOption(VornScreen& screen, const Object& option);
    static void MoveCursorInDirection(VornScreen& screen, const Vector3& direction, const Ref<AudioClip>& sound);

    static bool IsSelectableOfScreen(const VornScreen& screen, const platform::Selectable& control);
    // The nearest interactable, navigable control ahead of from in direction, or none.
    static Control FindNearest(const platform::Selectable& from, const Vector3& direction,
                               const std::vector<Control>* allowed);
    static Vector2 GetPointOnRectEdge(const Rect& rect, Vector2 direction);

private:
    static bool EventSystemLive();
    static bool NavigateTextField(VornScreen& screen, const Object& selected);
    static void DefaultMoveCursorAction(VornScreen& screen, const PlayerInput& in, const Ref<AudioClip>& sound);
    static void DefaultConfirmAction(const Object& object, const Ref<AudioClip>& sound);
    static void DefaultCancelAction(const Action& action, const Ref<AudioClip>& sound);
};

}  // namespace vorn
