#pragma once
// A fighter's movement, jumps, gravity and pushes.
#include "platform/object/Component.h"

namespace vorn {

class PhysicsScript : public platform::Component {
public:
    bool freeze = false;
};

}  // namespace vorn
