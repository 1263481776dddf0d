#pragma once
// Removes its object a while after it is made (at once by default). The delay counts fixed-step time.
#include "platform/object/Component.h"
#include "platform/object/GameObject.h"
#include "platform/object/World.h"

namespace vorn {

class KillScript : public platform::Component {
public:
    float deadTime = 0;  // seconds after creation

    void Main() {}

protected:
    void Awake() override { platform::World::Destroy(gameObject().id(), deadTime); }
};

}  // namespace vorn
