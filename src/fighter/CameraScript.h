#pragma once
// The fight camera on the object "Game": follows both fighters and lends itself to a move's cinematic.
#include "platform/object/Component.h"

namespace vorn {

class CameraScript : public platform::Component {
public:
    virtual void DoFixedUpdate() {}
};

}  // namespace vorn
