/*
 * Mixes weighted clip samples into local bone positions. Bones, bind positions and the running
 * sums share one index, set in the constructor; a binding maps each bone of a clip to that index,
 * and Add gathers through it between Begin and End.
 */
#include "platform/animation/Skeleton.h"

#include <algorithm>

namespace vorn::platform {
namespace {

void Collect(Transform& t, std::vector<Transform*>& out) {
    for (int i = 0; i < t.childCount(); ++i) {
        Transform* child = t.GetChild(i);
        out.push_back(child);
        Collect(*child, out);
    }
}

}  // namespace

Skeleton::Skeleton(GameObject& model) {
    std::vector<Transform*> all;
    Collect(model.transform(), all);
    for (Transform* t : all) {
        // The index is the list's size before the push, so a skipped duplicate must add to neither
        // list, or the positions would drift from the map.
        if (!byName_.emplace(t->gameObject().name, static_cast<int>(bones_.size())).second) continue;
        bones_.push_back(t);
        bind_.push_back(t->localPosition);
    }
    sum_.resize(bones_.size());
    weight_.resize(bones_.size());
}

Transform* Skeleton::Find(std::string_view name) const {
    auto found = byName_.find(std::string(name));
    return found == byName_.end() ? nullptr : bones_[found->second];
}

std::string Skeleton::MirrorName(std::string_view name) {
    std::string result(name);
    if (name.starts_with("Left")) return "Right" + result.substr(4);
    if (name.starts_with("Right")) return "Left" + result.substr(5);
    return result;
}

const Skeleton::Binding& Skeleton::Bind(const AnimationClip& clip, bool mirror) {
    const AnimationClip::Data* data = &clip.data();
    // Clips that share the same data share a binding. The returned reference holds only until
    // another binding is added, which may move the list.
    for (const Binding& binding : bindings_) {
        if (binding.data == data && binding.mirror == mirror) return binding;
    }
    Binding binding{data, mirror, {}};
    for (const std::string& name : data->bones) {
        auto found = byName_.find(mirror ? MirrorName(name) : name);
        binding.bone.push_back(found == byName_.end() ? -1 : found->second);
    }
    if (sample_.size() < data->bones.size()) sample_.resize(data->bones.size());
    bindings_.push_back(std::move(binding));
    return bindings_.back();
}

void Skeleton::Begin() {
    std::fill(sum_.begin(), sum_.end(), Vector3::zero);
    std::fill(weight_.begin(), weight_.end(), 0.0f);
}

void Skeleton::Add(const AnimationClip& clip, float wrappedTime, bool mirror, float weight) {
    if (weight <= 0 || clip.data().sampleCount == 0) return;
    const Binding& binding = Bind(clip, mirror);
    const size_t count = binding.bone.size();
    clip.SampleBones(wrappedTime, std::span<Vector3>(sample_.data(), count));
    for (size_t i = 0; i < count; ++i) {
        const int bone = binding.bone[i];
        if (bone < 0) continue;
        Vector3 p = sample_[i];
        if (mirror) p.x = -p.x;
        sum_[bone] += p * weight;
        weight_[bone] += weight;
    }
}

void Skeleton::End() {
    // Dividing by the weight gathered means a bone moved by one clip alone takes that clip's full
    // sample even at weight 0.25. Samples 2 and 4 at weights 0.5 and 0.25 give 2 / 0.75, about
    // 2.67.
    for (size_t i = 0; i < bones_.size(); ++i) {
        // A single clip at weight 1 writes its sample exactly.
        bones_[i]->localPosition = weight_[i] > 0 ? (weight_[i] == 1.0f ? sum_[i] : sum_[i] / weight_[i]) : bind_[i];
    }
}

void Skeleton::Reset() {
    Begin();
    End();
}

}  // namespace vorn::platform
