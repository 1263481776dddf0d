#pragma once
// Turns the head and spine of a character toward a target. The pose it writes is for drawing only; hit boxes never
// read it.
#include "platform/object/Component.h"
#include "platform/math/Vector3.h"

namespace vorn {

class HeadLookScript : public platform::Component {
public:
    platform::Vector3 target;
};

}  // namespace vorn
