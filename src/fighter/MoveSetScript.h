#pragma once
// A fighter's move set, on the character model: move lookup, basic moves and the animation facade.
#include <vector>

#include "data/MoveInfo.h"
#include "fighter/AnimationDrivers.h"
#include "platform/object/Handle.h"

namespace vorn {

class MoveSetScript : public platform::Component {
public:
    // The active animation driver; one of the two is set by the character's animation type.
    platform::Handle<MecanimControl> mecanimControl;
    platform::Handle<LegacyControl> legacyControl;
    std::vector<Ref<MoveInfo>> moves;  // the moves of the stance in use
};

}  // namespace vorn
