/*
 * Keeps a slider's value within its range and the fill and handle anchors in step with it; every
 * setter ends in Apply, which clamps, stores and places before it notifies, so a listener reads
 * the new value.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace vorn::platform {

float Slider::Clamp(float value) const {
    const float lo = std::min(minValue, maxValue);
    const float hi = std::max(minValue, maxValue);
    float v = std::clamp(value, lo, hi);
    if (wholeNumbers) v = std::nearbyint(v);  // the default rounding mode: halves to even
    return v;
}

void Slider::SetValue(float value) { Apply(value, true); }
void Slider::SetValueWithoutNotify(float value) { Apply(value, false); }

float Slider::normalizedValue() const {
    if (minValue == maxValue) return 0.0f;
    // Holds for a descending range too: from 10 to 0, a value of 2.5 gives 0.75.
    return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float normalized) {
    SetValue(minValue + (maxValue - minValue) * std::clamp(normalized, 0.0f, 1.0f));
}

void Slider::SetFromTrackFraction(float fraction) {
    const float f = std::clamp(fraction, 0.0f, 1.0f);
    SetNormalizedValue(reversed() ? 1.0f - f : f);
}

void Slider::Apply(float value, bool notify) {
    const float next = Clamp(value);
    const bool changed = next != value_;
    value_ = next;
    // Needed even when the value is unchanged, because a new range moves the same value elsewhere
    // on the track.
    Place();
    if (changed && notify) onValueChanged.Raise(value_);
}

void Slider::Place() {
    const float n = normalizedValue();
    const int axis = horizontal() ? 0 : 1;
    auto set = [axis](Vector2& v, float f) { (axis == 0 ? v.x : v.y) = f; };
    // Reversed with n at 0.25, the fill spans 0.75 to 1 and the handle sits at 0.75.
    if (fillRect) {
        set(fillRect->anchorMin, reversed() ? 1.0f - n : 0.0f);
        set(fillRect->anchorMax, reversed() ? 1.0f : n);
    }
    if (handleRect) {
        const float at = reversed() ? 1.0f - n : n;
        set(handleRect->anchorMin, at);
        set(handleRect->anchorMax, at);
    }
}

}  // namespace vorn::platform
