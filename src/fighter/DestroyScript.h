#pragma once
// Removes its object (an effect, a spark) a while after it starts. The delay counts fixed-step time, so a paused
// game keeps the object.
#include "platform/object/Component.h"
#include "platform/object/GameObject.h"
#include "platform/object/World.h"

namespace vorn {

class DestroyScript : public platform::Component {
public:
    float destroyTime = 0.5f;  // seconds after start

protected:
    void Start() override { platform::World::Destroy(gameObject().id(), destroyTime); }
};

}  // namespace vorn
