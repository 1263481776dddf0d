#pragma once
// Turns the head and spine of a character toward a target. The pose it writes is for drawing only; hit boxes never
// read it.
#include <vector>

#include "data/HeadLook.h"
#include "platform/object/Component.h"
#include "platform/math/Vector3.h"

namespace vorn {

class HeadLookScript : public platform::Component {
public:
    std::vector<Ref<BendingSegment>> segments;
    std::vector<Ref<NonAffectedJoints>> nonAffectedJoints;
    platform::Vector3 target;
    float effect = 1;
    bool overrideAnimation = false;
};

}  // namespace vorn
