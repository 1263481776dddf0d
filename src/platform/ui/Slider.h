#pragma once
// A control for a number in [minValue, maxValue]. Whole-number sliders round to the nearest integer, halves to
// even. Listeners hear only real changes; the fill and the handle follow the value.
#include "platform/events/Event.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiElement.h"

namespace vorn::platform {

class Slider : public Selectable {
public:
    enum class Direction : int { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

    Direction direction = Direction::LeftToRight;
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    Event<void(float)> onValueChanged;
    // Stretched along the slider's axis from its start to the value, and placed at the value; each may be empty.
    UiElement<RectTransform> fillRect;
    UiElement<RectTransform> handleRect;

    template <class V>
    static void Events(V& v) {
        v("onValueChanged", &Slider::onValueChanged);
    }
    template <class V>
    static void Fields(V& v) {
        SelectableFields(v);
        v("direction", &Slider::direction);
        v("minValue", &Slider::minValue);
        v("maxValue", &Slider::maxValue);
        v("wholeNumbers", &Slider::wholeNumbers);
        v("value", &Slider::value_);
        v("fillRect", &Slider::fillRect);
        v("handleRect", &Slider::handleRect);
    }

    float value() const { return value_; }
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    // The value as a fraction of the range: 0 when the range is empty.
    float normalizedValue() const;
    void SetNormalizedValue(float normalized);

    bool horizontal() const { return direction == Direction::LeftToRight || direction == Direction::RightToLeft; }
    bool reversed() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }

    // Re-reads the range (after changing minValue, maxValue or wholeNumbers) and places the fill and handle.
    void Refresh() { Apply(value_, false); }
    // Sets the value from a point along the track: 0 at its start, 1 at its end (a pointer drag).
    void SetFromTrackFraction(float fraction);

private:
    float Clamp(float value) const;
    void Apply(float value, bool notify);
    void Place();
    float value_ = 0.0f;
};

VORN_ENUM_RANGE(Slider::Direction, 0, 3)

}  // namespace vorn::platform

namespace vorn {
using platform::Slider;
}  // namespace vorn
