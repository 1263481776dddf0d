// The stock HUD's fixed step (both alerts sliding, a life easing) and a timer tick, with heap allocations per call.
#include <benchmark/benchmark.h>

#include "HudBench.h"

namespace {

void BM_HudFixedStep(benchmark::State& state) {
    std::unique_ptr<vorn::GameLoop> loop;
    auto display = hudbench::StartShippedHud(loop);
    if (!display) return state.SkipWithError("no content");
    // The alerts' timers are renewed now and then, so that they keep sliding for the whole run.
    const long long before = allocations.load();
    long long i = 0;
    for (auto _ : state) {
        display->DoFixedUpdate();
        if (++i % 60 == 0) display->player1GUI->alert->text->gameObject().GetComponent<vorn::platform::RectTransform>()->anchoredPosition = {-400, 120};
    }
    state.counters["allocations/step"] =
        benchmark::Counter(static_cast<double>(allocations.load() - before), benchmark::Counter::kAvgIterations);
    vorn::GameLoop::ResetEngine();
}
BENCHMARK(BM_HudFixedStep);

void BM_HudTimerTick(benchmark::State& state) {
    std::unique_ptr<vorn::GameLoop> loop;
    auto display = hudbench::StartShippedHud(loop);
    if (!display) return state.SkipWithError("no content");
    vorn::Vorn::OnTimer().Raise(99.0f);
    const long long before = allocations.load();
    float t = 99;
    for (auto _ : state) {
        vorn::Vorn::OnTimer().Raise(t);
        t = t > 1 ? t - 1 : 99;
    }
    state.counters["allocations/tick"] =
        benchmark::Counter(static_cast<double>(allocations.load() - before), benchmark::Counter::kAvgIterations);
    vorn::GameLoop::ResetEngine();
}
BENCHMARK(BM_HudTimerTick);

}  // namespace
