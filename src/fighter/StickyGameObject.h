#pragma once
// Holds an object's world rotation to that of its anchor, once per physics step. The anchor is the first transform
// found from the object itself upward, which is the object's own: the rotation it holds is the one it already has,
// so the step changes nothing. rotationOffSet is kept for authoring and never read.
#include "platform/math/Quaternion.h"
#include "platform/object/Component.h"
#include "platform/object/Transform.h"

namespace vorn {

class StickyGameObject : public platform::Component {
public:
    platform::Quaternion rotationOffSet = platform::Quaternion::identity;
    platform::Transform* anchorTransform = nullptr;  // run-time

protected:
    void Start() override {
        anchorTransform = &transform();
        SetPhysicsSteps(true);
    }
    void PhysicsStep() override {
        if (anchorTransform) transform().SetRotation(anchorTransform->rotation());
    }
};

}  // namespace vorn
