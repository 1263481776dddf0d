/*
 * Bends chains of joints toward a target and records the result as world placements for drawing.
 * Initialize takes the rest directions and rotations and lists the bones that may be written; Bend
 * does nothing before it has run. Each bend saves the animated rotations, turns the segments in
 * list order, corrects the joints that should not follow fully, records the pose and puts the
 * rotations back. The smoothed angles and up direction stay in each segment from one frame to the
 * next, which makes the motion gradual.
 */
#include "fighter/HeadLookScript.h"

#include "platform/math/Mathf.h"
#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"
#include "platform/time/Time.h"

namespace vorn {

using platform::Mathf;
using platform::Quaternion;
using platform::Transform;
using platform::Vector3;

namespace {

Quaternion ParentRotation(const Transform& transform) {
    return transform.parent() ? transform.parent()->rotation() : Quaternion::identity;
}

// Direction from a joint to its first child; zero without one.
Vector3 ChildDirection(const Transform& joint) {
    const Transform* child = joint.GetChild(0);
    return child ? child->position() - joint.position() : Vector3::zero;
}

// Counts the transform itself as well as everything below it, which matches the entries AddPoses
// makes.
void CountBones(const Transform& transform, std::size_t& count) {
    ++count;
    for (int i = 0; i < transform.childCount(); ++i) CountBones(*transform.GetChild(i), count);
}

// Where a transform's local space lies in the world: the images of its three axes and of its origin, and its world
// rotation. Made from the parent's, so that a pose is taken down in one walk of the bones.
struct Placement {
    // The defaults are the identity placement, which stands for the parent of a root object. The
    // axes carry scale, so the rotation is kept separately rather than worked out from them.
    Vector3 x{1, 0, 0}, y{0, 1, 0}, z{0, 0, 1}, origin;
    Quaternion rotation = Quaternion::identity;

    Vector3 Linear(const Vector3& v) const { return x * v.x + y * v.y + z * v.z; }
    Vector3 Apply(const Vector3& point) const { return Linear(point) + origin; }

    static Placement Of(const Transform* transform) {
        Placement placement;
        if (!transform) return placement;
        placement.origin = transform->position();
        // TransformPoint includes the origin, so subtracting it leaves the pure image of the axis,
        // with the scale of all ancestors in it.
        placement.x = transform->TransformPoint({1, 0, 0}) - placement.origin;
        placement.y = transform->TransformPoint({0, 1, 0}) - placement.origin;
        placement.z = transform->TransformPoint({0, 0, 1}) - placement.origin;
        placement.rotation = transform->rotation();
        return placement;
    }
    Placement Child(const Transform& child) const {
        // Each local axis is scaled, turned by the local rotation, then mapped through the
        // parent's axes. With a parent scale of 2 and a child scale of 3 along x, both unrotated,
        // the child's x image is 6 long.
        const Quaternion& q = child.localRotation;
        const Vector3& k = child.localScale;
        return {Linear(q * Vector3{k.x, 0, 0}), Linear(q * Vector3{0, k.y, 0}), Linear(q * Vector3{0, 0, k.z}),
                Apply(child.localPosition), rotation * q};
    }
};

// Parents come before their children, since a child's placement is built from its parent's. The
// entries point at the transforms, so they hold good just while those bones exist.
void AddPoses(const Transform& transform, const Placement& parent, std::vector<HeadLookScript::BonePose>& pose) {
    const Placement own = parent.Child(transform);
    pose.push_back({&transform, own.origin, own.rotation});
    for (int i = 0; i < transform.childCount(); ++i) AddPoses(*transform.GetChild(i), own, pose);
}

}  // namespace

float HeadLookScript::AngleAroundAxis(const Vector3& a, const Vector3& b, const Vector3& axis) {
    const Vector3 flatA = a - Vector3::Project(a, axis);
    const Vector3 flatB = b - Vector3::Project(b, axis);
    const float angle = Vector3::Angle(flatA, flatB);
    // The cross product of the flattened vectors points along the axis for a positive turn and
    // against it for a negative one; that gives the unsigned angle its sign.
    return Vector3::Dot(axis, Vector3::Cross(flatA, flatB)) < 0 ? -angle : angle;
}

// Worked case with threshold 10, multiplier 0.6, maxAngleDifference 30 and maxBendingAngle 80: at
// 50 degrees the choice is between 40 * 0.6 = 24 and 50 - 30 = 20, so 24. At 100 it is 54 against
// 70, so 70. At 5 both terms are at most 0 and the bend is 0. A negative multiplier bends away
// from the target.
float HeadLookScript::BendAngle(float angle, const BendingSegment& segment) {
    const float sign = Mathf::Sign(angle);
    const float past = Mathf::Max(0.0f, Mathf::Abs(angle) - segment.thresholdAngleDifference);
    const float bend = Mathf::Max(past * Mathf::Abs(segment.bendingMultiplier),
                                  Mathf::Abs(angle) - segment.maxAngleDifference) *
                       sign * Mathf::Sign(segment.bendingMultiplier);
    return Mathf::Clamp(bend, -segment.maxBendingAngle, segment.maxBendingAngle);
}

void HeadLookScript::Initialize() {
    if (!rootNode) rootNode = &transform();
    // Emptied first, so running Initialize again does not list the bones twice.
    saved_.clear();
    for (const auto& segment : segments) {
        if (!segment || !segment->firstTransform || !segment->lastTransform) continue;
        BendingSegment& s = *segment;
        // The rest directions are stored in the space of the first joint's parent, so they stay
        // valid when the body turns.
        const Quaternion toParent = Quaternion::Inverse(ParentRotation(*s.firstTransform));
        s.referenceLookDir = toParent * rootNode->rotation() * Vector3::Normalize(headLookVector);
        s.referenceUpDir = toParent * rootNode->rotation() * Vector3::Normalize(headUpVector);
        s.angleH = s.angleV = 0;
        s.dirUp = s.referenceUpDir;
        s.chainLength = 1;
        // Counts the joints from last up to first, both included: spine, neck and head give 3. The
        // walk stops at the root if firstTransform is not an ancestor.
        for (Transform* t = s.lastTransform; t != s.firstTransform && t->parent(); t = t->parent()) ++s.chainLength;
        s.origRotations.assign(static_cast<std::size_t>(s.chainLength), Quaternion::identity);
        Transform* t = s.lastTransform;
        // Filled from the end, so index 0 belongs to the topmost joint; BendSegment walks the
        // chain in the same way.
        for (int i = s.chainLength - 1; i >= 0; --i, t = t->parent()) {
            s.origRotations[static_cast<std::size_t>(i)] = t->localRotation;
            saved_.push_back({t, t->localRotation});
        }
    }
    for (const auto& joint : nonAffectedJoints)
        if (joint && joint->joint) saved_.push_back({joint->joint, joint->joint->localRotation});
    // Bend indexes this list by joint position, so nonAffectedJoints must not grow without another
    // Initialize.
    jointDirections_.assign(nonAffectedJoints.size(), Vector3::zero);
    std::size_t bones = 0;
    CountBones(transform(), bones);
    renderPose_.clear();
    // With the room made for the present bones, taking down a pose allocates nothing unless bones
    // are added later.
    renderPose_.reserve(bones);
    initialized_ = true;
}

void HeadLookScript::FrameUpdate() { Bend(platform::Time::deltaTime()); }

// A zero step returns before the pose is cleared, so the last drawn pose stays in place during a
// pause.
void HeadLookScript::Bend(float deltaTime) {
    if (deltaTime == 0 || !initialized_) return;
    SavePose();
    // These directions must be taken before any segment turns; they are what the correction below
    // blends back to.
    for (std::size_t i = 0; i < nonAffectedJoints.size(); ++i) {
        const auto& joint = nonAffectedJoints[i];
        jointDirections_[i] = joint && joint->joint ? ChildDirection(*joint->joint) : Vector3::zero;
    }
    for (const auto& segment : segments)
        if (segment) BendSegment(*segment, deltaTime);
    for (std::size_t i = 0; i < nonAffectedJoints.size(); ++i) {
        const auto& joint = nonAffectedJoints[i];
        if (!joint || !joint->joint) continue;
        const Vector3 newDir = ChildDirection(*joint->joint);
        // An effect of 0 brings back the direction the joint had before the bend, and 1 leaves it
        // as the bend made it.
        const Vector3 combined = Vector3::Slerp(jointDirections_[i], newDir, joint->effect);
        joint->joint->SetRotation(Quaternion::FromToRotation(newDir, combined) * joint->joint->rotation());
    }
    // The pose has to be taken between the bend and the restore; the other way round it would
    // record the unbent bones.
    TakeDownPose();
    RestorePose();
}

void HeadLookScript::BendSegment(BendingSegment& s, float deltaTime) {
    // Segments that Initialize passed over, or whose stored rotations do not match the chain
    // length, are left unbent.
    if (!s.firstTransform || !s.lastTransform || s.chainLength < 1 ||
        s.origRotations.size() != static_cast<std::size_t>(s.chainLength))
        return;
    // The chain is set to its rest rotations first, so the bend replaces the animation on these
    // joints instead of adding to it.
    if (overrideAnimation) {
        Transform* t = s.lastTransform;
        for (int i = s.chainLength - 1; i >= 0 && t; --i, t = t->parent())
            t->localRotation = s.origRotations[static_cast<std::size_t>(i)];
    }
    const Quaternion parentRot = ParentRotation(*s.firstTransform);
    const Vector3 lookDirWorld = Vector3::Normalize(target - s.lastTransform->position());
    const Vector3 lookDirGoal = Quaternion::Inverse(parentRot) * lookDirWorld;

    // The aim is split in two: the turn around the reference up direction, then the tilt out of
    // the plane square to it. With up on y and forward on z, a goal 30 degrees above forward gives
    // 0 for the turn and -30 for the tilt.
    const float hAngle = AngleAroundAxis(s.referenceLookDir, lookDirGoal, s.referenceUpDir);
    const Vector3 rightOfTarget = Vector3::Cross(s.referenceUpDir, lookDirGoal);
    const Vector3 goalInPlane = lookDirGoal - Vector3::Project(lookDirGoal, s.referenceUpDir);
    const float vAngle = AngleAroundAxis(goalInPlane, lookDirGoal, rightOfTarget);

    // Each angle closes a share of its gap per frame: with responsiveness 5 and a step of 0.02 s,
    // a tenth of what remains.
    s.angleH = Mathf::Lerp(s.angleH, BendAngle(hAngle, s), deltaTime * s.responsiveness);
    s.angleV = Mathf::Lerp(s.angleV, BendAngle(vAngle, s), deltaTime * s.responsiveness);

    const Vector3 referenceRightDir = Vector3::Cross(s.referenceUpDir, s.referenceLookDir);
    Vector3 lookDir = Quaternion::AngleAxis(s.angleH, s.referenceUpDir) *
                      (Quaternion::AngleAxis(s.angleV, referenceRightDir) * s.referenceLookDir);
    Vector3 upDir = s.referenceUpDir;
    Vector3::OrthoNormalize(lookDir, upDir);
    // The up direction follows at its own rate, which keeps roll from jumping. Blending can leave
    // it off square to the look direction, so it is made orthonormal again.
    s.dirUp = Vector3::Slerp(s.dirUp, upDir, deltaTime * 5);
    Vector3::OrthoNormalize(lookDir, s.dirUp);

    // The world rotation that carries the reference facing to the wanted one: undo the reference
    // frame, then apply the new frame, both seen through the parent's rotation.
    const Quaternion lookRot = (parentRot * Quaternion::LookRotation(lookDir, s.dirUp)) *
                               Quaternion::Inverse(parentRot *
                                                   Quaternion::LookRotation(s.referenceLookDir, s.referenceUpDir));
    // The turn is shared equally by the chain. With 3 joints and effect 1 each adds a third, and
    // the last joint, carried by the two above it, ends with the whole turn.
    const Quaternion step =
        Quaternion::Slerp(Quaternion::identity, lookRot, effect / static_cast<float>(s.chainLength));
    Transform* t = s.lastTransform;
    for (int i = 0; i < s.chainLength && t; ++i, t = t->parent()) t->SetRotation(step * t->rotation());
}

// Read anew on every bend, because the animation has moved the bones since the last one. Rotations
// are enough, as the bend writes nothing else.
void HeadLookScript::SavePose() {
    for (Saved& saved : saved_) saved.localRotation = saved.bone->localRotation;
}

void HeadLookScript::RestorePose() {
    for (const Saved& saved : saved_) saved.bone->localRotation = saved.localRotation;
}

void HeadLookScript::TakeDownPose() {
    renderPose_.clear();
    // Starting from the parent's placement puts the transforms above this object into every
    // recorded position.
    AddPoses(transform(), Placement::Of(transform().parent()), renderPose_);
}

Vector3 HeadLookScript::DrawnPosition(const Transform& bone) const {
    // A disabled component no longer bends, so its last pose is passed over in favour of the
    // bone's present place.
    if (isActiveAndEnabled())
        for (const BonePose& pose : renderPose_)
            if (pose.bone == &bone) return pose.position;
    return bone.position();
}

}  // namespace vorn
