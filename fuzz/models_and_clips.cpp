// Every input is a file as a designer might leave it, read both as a model template (`*.model.json`) and as a clip
// bake (`*.clip.json`). Each reader may refuse it only through its report; what it accepts must be usable: a
// model builds with every hit box on a bone of the instance, and a clip samples at any time without undefined
// behaviour (the sanitizers watch the float-to-int conversions).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string_view>
#include <vector>

#include "game/GameLoop.h"
#include "game/GameTypes.h"
#include "fighter/HitBoxesScript.h"
#include "platform/animation/AnimationClip.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/object/ModelTemplate.h"
#include "platform/object/Template.h"
#include "platform/object/World.h"
#include "platform/records/ParseJson.h"

namespace vorn {
namespace {

struct QuietSink final : platform::LogSink {
    void Write(platform::LogLevel, std::string_view) override {}
};

struct Engine {
    Engine() {
        platform::Log::SetSink(std::make_shared<QuietSink>());
        GameLoop::ResetEngine();
        RegisterGameTypes();
    }
};

void ReadClip(const platform::Json& json) {
    platform::LoadReport report;
    auto clip = platform::AnimationClip::Parse(json, "clips/fuzz.clip.json", report);
    if (!clip) {
        if (!report.HasErrors()) std::abort();
        return;
    }
    std::vector<platform::Vector3> bones(clip->data().bones.size());
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Times the drivers may hand over: in the clip, past its end, wrapped from far away, and not numbers at all.
    for (float time : {0.0f, clip->length / 2, clip->length, clip->length * 4 + 0.3f, 1e30f, -1e30f, inf, nan}) {
        const float wrapped = clip->WrapTime(time);
        clip->SampleBones(wrapped, bones);
        (void)clip->SampleRoot(wrapped);
        platform::Vector3 min, max;
        clip->SampleBounds(wrapped, min, max);
        clip->SampleBones(time, bones);
        (void)clip->SampleRoot(time);
    }
}

void ReadModel(const platform::Json& json) {
    platform::LoadReport report;
    auto model = platform::ModelTemplates::Parse(json, "models/fuzz.model.json", report);
    if (!model) {
        if (!report.HasErrors()) std::abort();
        return;
    }
    auto instance = platform::Instantiate(*model);
    if (!instance) std::abort();
    // The check at load stands for the instance: every box follows a bone of it.
    if (auto boxes = instance->GetComponent<HitBoxesScript>()) {
        for (const auto& box : boxes->hitBoxes) {
            if (!box || !box->position) std::abort();
        }
    }
    platform::World::Destroy(instance);
    platform::World::EndOfFrame();
}

}  // namespace
}  // namespace vorn

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vorn;
    static Engine engine;
    platform::JsonSyntaxError error;
    const auto json = platform::ParseJson(std::string_view(reinterpret_cast<const char*>(data), size), error);
    if (!json) return 0;
    ReadClip(*json);
    ReadModel(*json);
    return 0;
}
