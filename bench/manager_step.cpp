// The manager's fixed step with a match built: the per-step cost of the loop around the fighters, and the heap
// allocations it makes per step (none are wanted in the steady state).
#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include "core/Vorn.h"
#include "data/Records.h"
#include "game/GameLoop.h"
#include "platform/log/Log.h"
#include "support/ManagerState.h"

namespace {

void BM_FixedStepOfABuiltMatch(benchmark::State& state) {
    vorn::bench::QuietLog();
    vorn::GameLoop::ResetEngine();
    auto config = vorn::New<vorn::GlobalInfo>();
    auto fighter = [](const char* name) {
        auto c = vorn::New<vorn::CharacterInfo>();
        c->name = name;
        return c;
    };
    config->player1Character = fighter("a");
    config->player2Character = fighter("b");
    config->stages = {vorn::New<vorn::StageOptions>()};
    config->selectedStage = config->stages[0];
    vorn::GameLoop loop(config);
    vorn::Vorn::LaunchGame(0);
    vorn::Vorn::FireGameBegins();
    loop.Frames(10);

    const long long before = vorn::bench::allocations.load();
    for (auto _ : state) loop.Frame();
    state.counters["allocations/step"] =
        benchmark::Counter(static_cast<double>(vorn::bench::allocations.load() - before),
                           benchmark::Counter::kAvgIterations);
    vorn::GameLoop::ResetEngine();
}
BENCHMARK(BM_FixedStepOfABuiltMatch);

}  // namespace
