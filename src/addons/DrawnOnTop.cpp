#include "addons/DrawnOnTop.h"

#include "platform/object/Transform.h"

namespace vorn {

void DrawnOnTop::Start() {
    SetFrameUpdates(true);
    FrameUpdate();
}

void DrawnOnTop::FrameUpdate() {
    platform::Transform* parent = transform().parent();
    if (!parent || parent->GetChild(parent->childCount() - 1) == &transform()) return;
    // Taken off and put back: a child joins its parent's children at the end.
    transform().SetParent(nullptr);
    transform().SetParent(parent);
}

}  // namespace vorn
