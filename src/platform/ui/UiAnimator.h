#pragma once
// The animator of a UI element: bool parameters, each value of which applies the property set that the template
// gives for it (the object's active flag, its image's colour or sprite). A disabled animator keeps the values it
// is given and applies nothing.
//
//     {"type": "UiAnimator", "states": [
//         {"parameter": "IsHidden", "value": true, "changesActive": true, "active": false},
//         {"parameter": "IsSelected", "value": true, "changesColor": true, "color": [1, 0.8, 0.1, 1]}]}
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Color.h"
#include "platform/object/Component.h"
#include "platform/records/Record.h"
#include "platform/render/Sprite.h"

namespace vorn::platform {

struct UiAnimatorState {
    std::string parameter;
    bool value = true;
    bool changesActive = false;
    bool active = true;
    bool changesColor = false;
    Color color = Color::white;
    Resource<Sprite> sprite;  // empty keeps the image's sprite

    template <class V>
    static void Fields(V& v) {
        v("parameter", &UiAnimatorState::parameter);
        v("value", &UiAnimatorState::value);
        v("changesActive", &UiAnimatorState::changesActive);
        v("active", &UiAnimatorState::active);
        v("changesColor", &UiAnimatorState::changesColor);
        v("color", &UiAnimatorState::color);
        v("sprite", &UiAnimatorState::sprite);
    }
};

class UiAnimator : public Component {
public:
    std::vector<Ref<UiAnimatorState>> states;  // applied in this order

    template <class V>
    static void Fields(V& v) {
        v("states", &UiAnimator::states);
    }

    // False for a parameter never set.
    bool GetBool(std::string_view name) const;
    // Stores the value; when enabled, applies every state of that parameter and value, in order.
    void SetBool(std::string_view name, bool value);

private:
    std::map<std::string, bool, std::less<>> bools_;
};

}  // namespace vorn::platform

namespace vorn {
using platform::UiAnimator;
}  // namespace vorn
