// The stock HUD drawn into a 1280 × 720 off-screen surface, an unchanged frame, with heap allocations per frame.
#include <benchmark/benchmark.h>

#include "HudBench.h"
#include "platform/render/DrawSurface.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiDraw.h"
#include "support/ManagerState.h"

namespace {

void BM_DrawShippedHud(benchmark::State& state) {
    std::unique_ptr<vorn::GameLoop> loop;
    auto display = hudbench::StartShippedHud(loop);
    if (!display) return state.SkipWithError("no content");
    vorn::platform::OffscreenSurface surface(1280, 720);
    const auto& root = vorn::ManagerState::canvasGroup()->gameObject();
    vorn::platform::UiDraw::Draw(surface, root);  // the first frame renders and caches the texts
    const long long before = allocations.load();
    // The scene would be drawn below; the HUD alone is measured, over what the frame before left.
    for (auto _ : state) vorn::platform::UiDraw::Draw(surface, root);
    state.counters["allocations/frame"] =
        benchmark::Counter(static_cast<double>(allocations.load() - before), benchmark::Counter::kAvgIterations);
    vorn::GameLoop::ResetEngine();
}
BENCHMARK(BM_DrawShippedHud)->Unit(benchmark::kMicrosecond);

}  // namespace
