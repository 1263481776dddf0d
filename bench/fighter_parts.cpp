// The fighter parts' shares of a match step: one animation driver step with the pose it writes (shipped model and
// walk clip), and a hit test of 20 body boxes against 3 striking boxes; each with its heap allocations per run.
#include <benchmark/benchmark.h>

#include <vector>

#include "BenchSupport.h"
#include "game/GameLoop.h"
#include "fighter/AnimationDrivers.h"
#include "fighter/HitBoxesScript.h"
#include "platform/log/Log.h"
#include "platform/object/World.h"
#include "platform/resources/Resources.h"
#include "platform/time/Time.h"

namespace {

using vorn::platform::World;

// Both benchmarks call this before they build anything and again at the end. The return on missing
// content skips the closing call, which the opening call of the next benchmark makes up for.
void Reset() {
    vorn::bench::QuietLog();
    vorn::GameLoop::ResetEngine();
    vorn::platform::Resources::SetRoot(VORN_CONTENT);
}

void BM_DriverStepWithPose(benchmark::State& state) {
    Reset();
    vorn::platform::LoadReport report;
    auto model = vorn::platform::Resources::LoadResource<vorn::Template>("models/kira.model.json", report);
    auto walk = vorn::platform::Resources::LoadResource<vorn::AnimationClip>("clips/kira/walk.clip.json", report);
    if (!model || !walk) {
        state.SkipWithError("content missing");
        return;
    }
    auto kira = vorn::platform::Instantiate(*model.asset);
    auto driver = kira->GetComponent<vorn::MecanimControl>();
    driver->overrideAnimatorUpdate = true;
    driver->AddClip(walk.asset, "walk");
    World::StartPass();
    driver->Play("walk");
    // 120 steps run before the counter is read, so what the driver allocates while it starts the
    // clip stays out of the result and the loop below measures a clip already under way.
    for (int i = 0; i < 120; ++i) driver->DoFixedUpdate();
    // Read after the setup, so the figure is the difference from here on, divided by the
    // iterations: 500 allocations in 1000 steps would show as 0.5.
    const long long before = vorn::bench::allocations.load();
    for (auto _ : state) driver->DoFixedUpdate();
    state.counters["allocs/step"] = benchmark::Counter(static_cast<double>(vorn::bench::allocations.load() - before),
                                                       benchmark::Counter::kAvgIterations);
    Reset();
}
BENCHMARK(BM_DriverStepWithPose);

void BM_TwentyBoxesAgainstThree(benchmark::State& state) {
    Reset();
    auto model = World::CreateGameObject("Model");
    auto script = model->AddComponent<vorn::HitBoxesScript>();
    for (int i = 0; i < 20; ++i) {
        auto box = vorn::New<vorn::HitBox>();
        // Odd boxes are rectangles and even ones circles, ten of each, so both shapes have a part
        // in the measured time.
        box->shape = i % 2 ? vorn::HitBoxShape::rectangle : vorn::HitBoxShape::circle;
        box->position = World::CreateGameObject("bone", model);
        box->position->transform().localPosition = {0.1f * static_cast<float>(i), 1, 0};
        script->hitBoxes.push_back(box);
    }
    std::vector<vorn::Ref<vorn::HurtBox>> hurts;
    // The body boxes' local x runs from 0 to 1.9 and these sit at -5 to -7, so with the model at
    // the origin the nearest centres are 5 apart.
    for (float x : {-5.0f, -6.0f, -7.0f}) {
        hurts.push_back(vorn::New<vorn::HurtBox>());
        hurts.back()->position = {x, 1, 0};
    }
    const long long before = vorn::bench::allocations.load();
    for (auto _ : state) benchmark::DoNotOptimize(script->TestCollision(hurts, vorn::HitConfirmType::Hit));
    state.counters["allocs/test"] = benchmark::Counter(static_cast<double>(vorn::bench::allocations.load() - before),
                                                       benchmark::Counter::kAvgIterations);
    Reset();
}
BENCHMARK(BM_TwentyBoxesAgainstThree);

}  // namespace
