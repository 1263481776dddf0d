/*
 * Copies hits and frame links where MoveInfo is a complete type.
 */
#include "data/Hit.h"

#include "data/MoveInfo.h"

namespace vorn {

Ref<Hit> Hit::Clone() const { return CloneObject::Clone(*this); }

Ref<FrameLink> FrameLink::Clone() const { return CloneObject::Clone(*this); }

}  // namespace vorn
