#pragma once
// The bones of a model: every transform under the model object, by name, with the local positions they had when
// the skeleton was made (the bind pose). A pose is a weighted mix of clips sampled at their times; it is written
// into the bones only when the animation code evaluates one, never in between.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/object/GameObject.h"

namespace vorn::platform {

class Skeleton {
public:
    Skeleton() = default;
    // The model's descendants in hierarchy order become its bones; a later bone of a name already taken is left out.
    explicit Skeleton(GameObject& model);

    int boneCount() const { return static_cast<int>(bones_.size()); }
    Transform* Find(std::string_view name) const;

    // One evaluation: Begin, one Add per clip with its weight, End writes the bones. Bones no clip moves take the
    // bind pose, so an evaluation without clips (or with clips that have no samples) restores it. A mirrored clip
    // is reflected across the model's y–z plane (its lateral axis is local x), with its left and right bones
    // exchanged ("Left…" for "Right…").
    void Begin();
    // wrappedTime is already within the clip (AnimationClip::WrapTime).
    void Add(const AnimationClip& clip, float wrappedTime, bool mirror, float weight);
    void End();
    // Bind pose at once.
    void Reset();
    // Binds a clip, plain and mirrored, ahead of its first evaluation, so that playing it later allocates nothing.
    void Prepare(const AnimationClip& clip) {
        Bind(clip, false);
        Bind(clip, true);
    }

    // The exchange of a mirrored bone name: "LeftHand" for "RightHand" and back; other names stay.
    static std::string MirrorName(std::string_view name);

private:
    // Which bone each clip bone drives, per clip and mirror; made once per clip, the first time it is evaluated.
    struct Binding {
        const AnimationClip::Data* data;
        bool mirror;
        std::vector<int> bone;  // -1: not in this skeleton
    };
    const Binding& Bind(const AnimationClip& clip, bool mirror);

    std::vector<Transform*> bones_;
    std::vector<Vector3> bind_;
    std::unordered_map<std::string, int> byName_;
    std::vector<Binding> bindings_;
    // Scratch of one evaluation, sized with the skeleton.
    std::vector<Vector3> sum_;
    std::vector<float> weight_;
    std::vector<Vector3> sample_;
};

}  // namespace vorn::platform
