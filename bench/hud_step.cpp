// The stock HUD's fixed step (both alerts sliding, both lives easing) and a timer tick, with heap allocations per call.
#include <benchmark/benchmark.h>

#include "HudBench.h"

namespace {

void BM_HudFixedStep(benchmark::State& state) {
    std::unique_ptr<vorn::GameLoop> loop;
    auto display = hudbench::StartShippedHud(loop);
    if (!display) return state.SkipWithError("no content");
    // Every 30 steps both players' alerts go back to where they start and both real lives jump between empty and
    // full, so that for the whole run both alerts slide and both shown lives ease.
    auto place = [](const vorn::AlertGUI& alert) {
        return alert.text->gameObject().GetComponent<vorn::platform::RectTransform>();
    };
    auto p1 = place(*display->player1GUI->alert), p2 = place(*display->player2GUI->alert);
    const vorn::platform::Vector2 p1Start = p1->anchoredPosition, p2Start = p2->anchoredPosition;
    const auto& config = *vorn::Vorn::config();
    config.player2Character->currentLifePoints = 0;
    const long long before = allocations.load();
    long long i = 0;
    for (auto _ : state) {
        display->DoFixedUpdate();
        if (++i % 30 == 0) {
            p1->anchoredPosition = p1Start;
            p2->anchoredPosition = p2Start;
            for (const auto& c : {config.player1Character, config.player2Character})
                c->currentLifePoints = c->currentLifePoints > 0 ? 0.0f : static_cast<float>(c->lifePoints);
        }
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
