#pragma once
// Keeps its object the last child of its parent, so that what its parent gains later (the menus' screens under the
// canvas) is drawn below it and clicked after it: the add-ons' panels and the store's button stay over the menus.
#include "platform/object/Component.h"

namespace vorn {

class DrawnOnTop : public platform::Component {
public:
    void Start() override;
    void FrameUpdate() override;
    // No settings.
    template <class V>
    static void Fields(V&) {}
};

}  // namespace vorn
