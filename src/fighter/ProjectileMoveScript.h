#pragma once
// A live projectile of a fighter. The manager steps it after the fighter's animation driver.
#include "platform/object/Component.h"

namespace vorn {

class ProjectileMoveScript : public platform::Component {
public:
    // The projectile has ended (hit, left the stage or timed out) and waits to be removed from its fighter's list.
    virtual bool IsDestroyed() const { return destroyed; }
    virtual void DoFixedUpdate() {}

    bool destroyed = false;
};

}  // namespace vorn
