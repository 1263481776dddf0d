#pragma once
// The layout rectangle of a UI object, relative to its parent's rectangle. Anchors are fractions of the parent
// (0 = left or bottom edge, 1 = right or top); the pivot is a fraction of the object's own rectangle. In pixels,
// y up.
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/object/Component.h"

namespace vorn::platform {

class RectTransform : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    // From the pivot's point between the anchors to the pivot.
    Vector2 anchoredPosition;
    // Size beyond the span of the anchors: the whole size when both anchors coincide, a margin when they stretch.
    Vector2 sizeDelta;

    // This rectangle in the space of parentRect.
    Rect GetWorldRect(const Rect& parentRect) const;
};

}  // namespace vorn::platform

namespace vorn {
using platform::RectTransform;
}  // namespace vorn
