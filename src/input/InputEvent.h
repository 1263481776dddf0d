#pragma once
// One sampled value of one configured input. Values are immutable and shared: the same instance may sit in any
// number of controllers' dictionaries at once, so identity, not content, is what a comparison of two values tests.
#include <concepts>

#include "platform/records/Ref.h"

namespace vorn {

class InputEvent {
public:
    // Neutral: axis 0, raw 0, not pressed.
    InputEvent() = default;
    // A button value: both axes 0. Only an actual bool chooses this form, so that InputEvent(1) is an axis value.
    template <std::same_as<bool> Pressed>
    explicit InputEvent(Pressed pressed) : button_(pressed) {}
    // An axis whose smoothed and raw values agree.
    explicit InputEvent(float value) : axis_(value), axisRaw_(value), button_(value != 0.0f) {}
    // An axis counts as pressed exactly while its raw value is off zero, whatever the sign and whatever the smoothed
    // value is still doing; the fighter reads the sign later.
    InputEvent(float axis, float axisRaw) : axis_(axis), axisRaw_(axisRaw), button_(axisRaw != 0.0f) {}
    InputEvent(const InputEvent& other) = default;
    InputEvent& operator=(const InputEvent&) = delete;

    float axis() const { return axis_; }
    float axisRaw() const { return axisRaw_; }
    bool button() const { return button_; }

    // The one shared neutral value, made when first asked for and never replaced. Buffers are preset with it and the
    // latch falls back on it, so neither allocates.
    static const Ref<const InputEvent>& Default();

protected:
    InputEvent(float axis, float axisRaw, bool button) : axis_(axis), axisRaw_(axisRaw), button_(button) {}

private:
    float axis_ = 0.0f;
    float axisRaw_ = 0.0f;
    bool button_ = false;
};

}  // namespace vorn
