#pragma once
// A baked clip (`*.clip.json`): its length, wrap mode and sample rate, the bones it moves and, per sample, the root's
// displacement from the start, each bone's position relative to its parent and the model's bounds. Samples are
// evenly spaced at `frameRate` per second from time 0; sampling between two of them is a float32 lerp.
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/math/Vector3.h"
#include "platform/records/JsonReader.h"
#include "platform/records/LoadReport.h"
#include "platform/records/Record.h"
#include "platform/resources/EngineResources.h"

namespace vorn::platform {

class AnimationClip {
public:
    // The baked data, shared between a clip and its copies.
    struct Data {
        std::vector<std::string> bones;
        int sampleCount = 0;
        std::vector<Vector3> root;       // per sample
        std::vector<Vector3> positions;  // per sample, per bone (sample-major)
        std::vector<Vector3> boundsMin;  // per sample
        std::vector<Vector3> boundsMax;  // per sample
    };

    std::string name;
    float length = 0;  // seconds
    WrapMode wrapMode = WrapMode::Default;
    float frameRate = 30;  // samples per second

    AnimationClip() : data_(std::make_shared<Data>()) {}
    AnimationClip(std::string clipName, float clipLength, WrapMode mode, float rate, std::shared_ptr<const Data> data)
        : name(std::move(clipName)), length(clipLength), wrapMode(mode), frameRate(rate), data_(std::move(data)) {}

    // A new clip with the same samples: the drivers keep their own copy with its own name and wrap mode.
    Ref<AnimationClip> Copy() const { return std::make_shared<AnimationClip>(*this); }
    const Data& data() const { return *data_; }
    // The same baked samples (a copy, or the clip itself).
    bool SharesDataWith(const AnimationClip& other) const { return data_ == other.data_; }

    // Time within [0, length] by the wrap mode: loop repeats, ping-pong goes back and forth, the others clamp.
    float WrapTime(float time) const { return WrapTime(wrapMode, time, length); }
    static float WrapTime(WrapMode mode, float time, float length);
    // Bone positions (one per clip bone) at a wrapped time.
    void SampleBones(float wrappedTime, std::span<Vector3> out) const;
    Vector3 SampleRoot(float wrappedTime) const;
    void SampleBounds(float wrappedTime, Vector3& min, Vector3& max) const;

    // From the JSON form; null, with the problem reported against `file`, when it is malformed.
    static Ref<AnimationClip> Parse(const Json& json, const std::string& file, LoadReport& report);
    // The loader of `*.clip.json` resources.
    static void RegisterLoader();

private:
    // The two samples around a wrapped time and the fraction between them.
    void Locate(float wrappedTime, int& first, int& second, float& fraction) const;

    std::shared_ptr<const Data> data_;
};

}  // namespace vorn::platform
