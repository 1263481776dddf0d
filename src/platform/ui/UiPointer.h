#pragma once
// Mouse and touch as one pointer over the UI. Positions are window pixels from the lower-left corner; the canvas's
// scaler turns them into layout units, so what is clicked is what is drawn there. A press and a release on one
// control click it: a button runs its listeners, a toggle flips, a text field takes focus; pressing a slider and
// dragging sets its value from the pointer's place along it. Controls that are not interactable take the hit and do
// nothing. Nothing reaches the UI while its event system is missing or disabled (during screen fades).
#include <optional>

#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/object/GameObject.h"
#include "platform/ui/Selectable.h"

namespace vorn::platform {

class UiPointer {
public:
    // One frame, after the input layer's: reads the first touch, else the mouse's left button, over a window of
    // width × height pixels showing the tree under root.
    static void Update(const GameObject& root, int width, int height);
    // The same from a given pointer state, for callers with their own source.
    static void Apply(const GameObject& root, int width, int height, Vector2 pixels, bool down);

    // The topmost live control whose rectangle holds the point (window pixels); null when none.
    static Selectable* Hit(const GameObject& root, int width, int height, Vector2 pixels);
    // The object's layout rectangle in window pixels (y up), when it lies under root.
    static std::optional<Rect> PixelRect(const GameObject& root, const GameObject& object, int width, int height);
    // Pixels to layout units of the canvas under root.
    static Vector2 ToCanvas(const GameObject& root, Vector2 pixels, int width, int height);

    // Forgets a press in progress.
    static void Reset();
};

}  // namespace vorn::platform

namespace vorn {
using platform::UiPointer;
}  // namespace vorn
