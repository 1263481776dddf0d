#pragma once
// The head-look set-up of a character: the chains of bones that bend towards the opponent and the joints that
// partly keep their own direction. The transforms and the easing state are run-time: the fighter resolves the
// transforms from the body parts at start-up and the head-look component owns the easing. The transforms point
// into the scene and stay out of the field list, so no load or copy ever sees them: a copy starts without them.
#include <vector>

#include "data/CloneObject.h"
#include "data/HitEnums.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/records/Record.h"

namespace vorn::platform {
class Transform;
}

namespace vorn {

struct BendingSegment {
    platform::Transform* firstTransform = nullptr;  // top of the chain: the parent of lastTransform
    platform::Transform* lastTransform = nullptr;   // the bone that points at the target
    BodyPart bodyPart = BodyPart::head;             // body part whose transform is lastTransform
    float thresholdAngleDifference = 0;             // degrees the target may stray before the chain follows
    float bendingMultiplier = 0.7f;                 // share of the target angle that the chain turns
    float maxAngleDifference = 30;                  // degrees the look may lag behind the target
    float maxBendingAngle = 80;                     // largest bend either way, degrees
    float responsiveness = 4;                       // easing speed, per second
    float angleH = 0;
    float angleV = 0;
    Vector3 dirUp;
    Vector3 referenceLookDir;  // rest-pose look direction in the parent's space
    Vector3 referenceUpDir;
    int chainLength = 0;  // transforms from lastTransform up to firstTransform
    // Rest local rotations: chainLength - 1 for lastTransform down to 0 for the top of the chain.
    std::vector<Quaternion> origRotations;

    template <class V>
    static void Fields(V& v) {
        v("bodyPart", &BendingSegment::bodyPart);
        v("thresholdAngleDifference", &BendingSegment::thresholdAngleDifference);
        v("bendingMultiplier", &BendingSegment::bendingMultiplier);
        v("maxAngleDifference", &BendingSegment::maxAngleDifference);
        v("maxBendingAngle", &BendingSegment::maxBendingAngle);
        v("responsiveness", &BendingSegment::responsiveness);
        v("angleH", &BendingSegment::angleH, platform::Runtime);
        v("angleV", &BendingSegment::angleV, platform::Runtime);
        v("dirUp", &BendingSegment::dirUp, platform::Runtime);
        v("referenceLookDir", &BendingSegment::referenceLookDir, platform::Runtime);
        v("referenceUpDir", &BendingSegment::referenceUpDir, platform::Runtime);
        v("chainLength", &BendingSegment::chainLength, platform::Runtime);
        v("origRotations", &BendingSegment::origRotations, platform::Runtime);
    }

    Ref<BendingSegment> Clone() const { return CloneObject::Clone(*this); }
};

struct NonAffectedJoints {
    platform::Transform* joint = nullptr;  // resolved from bodyPart at start-up
    BodyPart bodyPart = BodyPart::none;
    float effect = 0;  // share of the joint's own child direction that the joint holds on to

    template <class V>
    static void Fields(V& v) {
        v("bodyPart", &NonAffectedJoints::bodyPart);
        v("effect", &NonAffectedJoints::effect);
    }

    Ref<NonAffectedJoints> Clone() const { return CloneObject::Clone(*this); }
};

// Not cloneable: a deep clone of its holder shares it, the per-match character copy makes it the copy's own.
struct HeadLook {
    bool enabled = false;
    std::vector<Ref<BendingSegment>> segments;
    std::vector<Ref<NonAffectedJoints>> nonAffectedJoints;
    BodyPart target = BodyPart::head;  // body part of the opponent that is looked at
    float effect = 1;                  // weight of the effect, 0..1
    bool overrideAnimation = true;
    bool disableOnHit = true;

    template <class V>
    static void Fields(V& v) {
        v("enabled", &HeadLook::enabled);
        v("segments", &HeadLook::segments);
        v("nonAffectedJoints", &HeadLook::nonAffectedJoints);
        v("target", &HeadLook::target);
        v("effect", &HeadLook::effect);
        v("overrideAnimation", &HeadLook::overrideAnimation);
        v("disableOnHit", &HeadLook::disableOnHit);
    }
};

}  // namespace vorn
