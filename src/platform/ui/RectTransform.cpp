/*
 * Resolves anchors, pivot and offsets into a low corner and a size.
 */
#include "platform/ui/RectTransform.h"

namespace vorn::platform {

Rect RectTransform::GetWorldRect(const Rect& parentRect) const {
    Vector2 anchorLow = parentRect.min() + Vector2::Scale(anchorMin, parentRect.size());
    Vector2 anchorHigh = parentRect.min() + Vector2::Scale(anchorMax, parentRect.size());
    // Anchors 0..1 across an 800-wide parent with sizeDelta.x -20 give 780; a centred pivot then
    // puts low.x at 10.
    Vector2 size = anchorHigh - anchorLow + sizeDelta;
    Vector2 pivotPoint = anchorLow + Vector2::Scale(pivot, anchorHigh - anchorLow) + anchoredPosition;
    Vector2 low = pivotPoint - Vector2::Scale(pivot, size);
    return {low.x, low.y, size.x, size.y};
}

}  // namespace vorn::platform
