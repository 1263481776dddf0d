#pragma once
// Turns the head and spine of a character toward a target, once per rendered frame after the animation. The bend
// is worked out on the bones and taken down as a pose for drawing only: the bones are given back their simulated
// rotations before the frame goes on, so hit boxes, physics and the state hash never see it and a match steps the
// same at any frame rate.
#include <vector>

#include "data/HeadLook.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/object/Component.h"
#include "platform/records/Ref.h"

namespace vorn {

namespace platform {
class Transform;
}

class HeadLookScript : public platform::Component {
public:
    // Where one bone is drawn this frame.
    struct BonePose {
        const platform::Transform* bone = nullptr;
        platform::Vector3 position;
        platform::Quaternion rotation;
    };

    platform::Transform* rootNode = nullptr;  // own transform at start when unset
    std::vector<Ref<BendingSegment>> segments;
    std::vector<Ref<NonAffectedJoints>> nonAffectedJoints;
    platform::Vector3 headLookVector{0, 0, 1};
    platform::Vector3 headUpVector{0, 1, 0};
    platform::Vector3 target;
    float effect = 1;
    bool overrideAnimation = false;

    HeadLookScript() { SetFrameUpdates(true); }

    // Angle in degrees from a to b seen along axis (their projections on it removed), negative when b lies
    // clockwise of a.
    static float AngleAroundAxis(const platform::Vector3& a, const platform::Vector3& b,
                                 const platform::Vector3& axis);
    // The bend a segment aims for when the target is `angle` degrees away: past the threshold, by the multiplier,
    // never lagging more than maxAngleDifference, within maxBendingAngle.
    static float BendAngle(float angle, const BendingSegment& segment);

    // Rest directions, chain lengths and rest rotations from the bones as they stand (done at start).
    void Initialize();
    // One rendered frame of the bend with this time step (nothing when it is 0); the bones keep their pose.
    void Bend(float deltaTime);

    // Every bone below this object as it is drawn: the last bend, or empty before any.
    const std::vector<BonePose>& renderPose() const { return renderPose_; }
    // The drawn place of a bone: from the pose when it holds the bone, else the bone's own.
    platform::Vector3 DrawnPosition(const platform::Transform& bone) const;

protected:
    void Start() override { Initialize(); }
    void FrameUpdate() override;

private:
    void BendSegment(BendingSegment& segment, float deltaTime);
    void SavePose();
    void RestorePose();
    void TakeDownPose();

    // The simulated local rotations of every bone the bend may write, set back after it.
    struct Saved {
        platform::Transform* bone;
        platform::Quaternion localRotation;
    };
    std::vector<Saved> saved_;
    std::vector<platform::Vector3> jointDirections_;
    std::vector<BonePose> renderPose_;
    bool initialized_ = false;
};

}  // namespace vorn
