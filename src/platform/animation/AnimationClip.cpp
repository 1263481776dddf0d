/*
 * Reads baked clips from JSON and samples them at a point in time. WrapTime brings a running time
 * into the clip's length; Locate turns the wrapped time into two neighbouring samples and a
 * fraction, and the bone, root and bounds samplers blend between those two. Parse fills a Data
 * object and gives it to the clip only after every sample has passed its checks, so in a parsed
 * clip the per-sample arrays match in length. The samplers rely on that and index them without
 * further checks.
 */
#include "platform/animation/AnimationClip.h"

#include <fstream>

#include "platform/math/Mathf.h"
#include "platform/records/MathJson.h"
#include "platform/resources/Resources.h"

namespace vorn::platform {
namespace {

// A number that is finite as a float: empty when read, else what is wrong with it.
std::string ReadFloat(const Json& j, float& out) {
    if (!j.is_number()) return "expected a number";
    // Tested as a double, before the cast: 1e39 is a valid JSON number but lies beyond the largest
    // float.
    if (!detail::FitsFloat<float>(j.get<double>())) return "number " + j.dump() + " out of range";
    out = static_cast<float>(j.get<double>());
    return {};
}

}  // namespace

float AnimationClip::WrapTime(WrapMode mode, float time, float length) {
    // Keeps a zero or negative length out of Repeat and PingPong, which need a positive one.
    if (length <= 0) return 0;
    // With length 2 and time 3.5, Loop gives 1.5, PingPong gives 0.5 on its way back, and the
    // other modes hold at 2.
    switch (mode) {
        case WrapMode::Loop:
            return Mathf::Repeat(time, length);
        case WrapMode::PingPong:
            return Mathf::PingPong(time, length);
        default:
            return Mathf::Clamp(time, 0.0f, length);
    }
}

// Needs at least one sample, since `last` would otherwise be -1; the samplers return before
// calling it when there is none. At 30 samples per second, 0.25 s is position 7.5: samples 7 and 8
// with fraction 0.5.
void AnimationClip::Locate(float wrappedTime, int& first, int& second, float& fraction) const {
    const int last = data_->sampleCount - 1;
    const float position = wrappedTime * frameRate;
    // Clamped while still a float: a position beyond int's range (or not a number) must not reach the conversion.
    const float index = Mathf::Floor(position);
    first = index >= static_cast<float>(last) ? last : index > 0 ? static_cast<int>(index) : 0;
    // On the last sample both indices are equal, so the blend gives that sample whatever the
    // fraction. With 30 samples at 30 per second, a time of 1 s is position 30 and holds sample
    // 29.
    second = first < last ? first + 1 : last;
    fraction = Mathf::Clamp01(position - static_cast<float>(first));
}

void AnimationClip::SampleBones(float wrappedTime, std::span<Vector3> out) const {
    const Data& d = *data_;
    // With no samples `out` is left as the caller passed it, whereas the root and bounds samplers
    // give zero.
    if (d.sampleCount == 0) return;
    int a = 0, b = 0;
    float f = 0;
    Locate(wrappedTime, a, b, f);
    const size_t count = d.bones.size();
    // A shorter `out` receives only the leading bones; entries beyond the clip's bones keep their
    // values.
    for (size_t i = 0; i < count && i < out.size(); ++i) {
        // All bones of one sample lie together: with 20 bones, bone 3 of sample 7 is at 7 * 20 + 3
        // = 143.
        out[i] = Vector3::LerpUnclamped(d.positions[a * count + i], d.positions[b * count + i], f);
    }
}

Vector3 AnimationClip::SampleRoot(float wrappedTime) const {
    if (data_->sampleCount == 0) return Vector3::zero;
    int a = 0, b = 0;
    float f = 0;
    Locate(wrappedTime, a, b, f);
    return Vector3::LerpUnclamped(data_->root[a], data_->root[b], f);
}

void AnimationClip::SampleBounds(float wrappedTime, Vector3& min, Vector3& max) const {
    min = max = Vector3::zero;
    if (data_->sampleCount == 0) return;
    int a = 0, b = 0;
    float f = 0;
    Locate(wrappedTime, a, b, f);
    min = Vector3::LerpUnclamped(data_->boundsMin[a], data_->boundsMin[b], f);
    max = Vector3::LerpUnclamped(data_->boundsMax[a], data_->boundsMax[b], f);
}

// Stops at the first problem, reports it with the path of its field, such as samples[4].bones[2],
// and returns null, so no partly filled clip gets out.
Ref<AnimationClip> AnimationClip::Parse(const Json& json, const std::string& file, LoadReport& report) {
    auto fail = [&](const std::string& field, const std::string& what) -> Ref<AnimationClip> {
        report.Error(file, field, what);
        return nullptr;
    };
    if (!json.is_object()) return fail("", "a clip must be an object");
    auto data = std::make_shared<Data>();
    auto clip = std::make_shared<AnimationClip>();
    const auto name = json.find("name");
    if (name == json.end() || !name->is_string()) return fail("name", "expected a string");
    clip->name = name->get<std::string>();
    std::string problem;
    const auto length = json.find("length");
    if (length == json.end() || !length->is_number()) return fail("length", "expected a number of seconds, at least 0");
    if (problem = ReadFloat(*length, clip->length); !problem.empty()) return fail("length", problem);
    if (!(clip->length >= 0)) return fail("length", "expected a number of seconds, at least 0");
    const auto wrap = json.find("wrap");
    // The range is checked on the wide integer before the cast, so a huge number cannot be
    // narrowed into a valid mode. The gaps in the range, such as 3 or 5, are left to
    // EnumIsDefined.
    const bool wrapDefined = wrap != json.end() && wrap->is_number_integer() &&
                             wrap->get<long long>() >= 0 && wrap->get<long long>() <= 8 &&
                             EnumIsDefined(static_cast<WrapMode>(wrap->get<long long>()));
    if (!wrapDefined) return fail("wrap", "expected a wrap mode (0, 1, 2, 4 or 8)");
    clip->wrapMode = static_cast<WrapMode>(wrap->get<long long>());
    const auto rate = json.find("rate");
    if (rate == json.end() || !rate->is_number()) {
        return fail("rate", "expected a positive number of samples per second");
    }
    if (problem = ReadFloat(*rate, clip->frameRate); !problem.empty()) return fail("rate", problem);
    if (!(clip->frameRate > 0)) return fail("rate", "expected a positive number of samples per second");
    const auto bones = json.find("bones");
    if (bones == json.end() || !bones->is_array()) return fail("bones", "expected a list of bone names");
    for (const Json& bone : *bones) {
        if (!bone.is_string()) return fail("bones", "expected a list of bone names");
        data->bones.push_back(bone.get<std::string>());
    }
    const auto samples = json.find("samples");
    if (samples == json.end() || !samples->is_array()) return fail("samples", "expected a list of samples");
    for (size_t s = 0; s < samples->size(); ++s) {
        const Json& sample = (*samples)[s];
        const std::string at = "samples[" + std::to_string(s) + "]";
        Vector3 root, min, max;
        // The key is checked first because `sample` is const: operator[] cannot add a missing key
        // and requires it to exist.
        if (!sample.is_object() || !sample.contains("root")) return fail(at + ".root", "expected [x, y, z]");
        if (problem = ReadPointList(sample["root"], root); !problem.empty()) return fail(at + ".root", problem);
        const auto positions = sample.find("bones");
        // One position per bone in every sample is what keeps the index arithmetic in SampleBones
        // within the array.
        if (positions == sample.end() || !positions->is_array() || positions->size() != data->bones.size()) {
            return fail(at + ".bones", "expected one [x, y, z] per bone");
        }
        for (size_t b = 0; b < positions->size(); ++b) {
            Vector3 p;
            if (problem = ReadPointList((*positions)[b], p); !problem.empty()) {
                return fail(at + ".bones[" + std::to_string(b) + "]", problem);
            }
            data->positions.push_back(p);
        }
        const auto bounds = sample.find("bounds");
        constexpr const char* kBounds = "expected [[min x, y, z], [max x, y, z]]";
        if (bounds == sample.end() || !bounds->is_array() || bounds->size() != 2) return fail(at + ".bounds", kBounds);
        for (size_t b = 0; b < 2; ++b) {
            problem = ReadPointList((*bounds)[b], b == 0 ? min : max);
            // Recognises a malformed corner by the exact text ReadPointList returns, and then
            // reports the whole bounds field; other problems name the corner. The two texts must
            // stay the same for this to work.
            if (problem == "expected [x, y, z]") return fail(at + ".bounds", kBounds);
            if (!problem.empty()) return fail(at + ".bounds[" + std::to_string(b) + "]", problem);
        }
        data->root.push_back(root);
        data->boundsMin.push_back(min);
        data->boundsMax.push_back(max);
    }
    // An empty sample list is accepted: the count is 0 and the samplers take their early return.
    data->sampleCount = static_cast<int>(samples->size());
    clip->data_ = std::move(data);
    return clip;
}

void AnimationClip::RegisterLoader() {
    Resources::RegisterResourceLoader<AnimationClip>([](const std::filesystem::path& file, LoadReport& report) {
        // The path relative to the resource root, with forward slashes on every platform; it
        // serves both to read the file and to name it in reports.
        const std::string key = std::filesystem::relative(file, Resources::Root()).generic_string();
        auto json = Resources::ReadJson(key, report);
        return json ? Parse(*json, key, report) : nullptr;
    });
}

}  // namespace vorn::platform
