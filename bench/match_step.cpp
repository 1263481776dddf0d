// One frame (one fixed step) of the quick-start match of the two shipped fighters, CPU against CPU with the random
// opponent: the fighters' whole step with their drivers, physics, clips and AI, with the shipped battle HUD or
// without any, and the heap allocations per step (none are wanted). And the same live match with player 1 meeting
// the worst mash (MashFixture.h, Start left out: it would pause the fight) in every step.
// The match is kept going (QuickMatchBench.h).
#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include "MashFixture.h"
#include "QuickMatchBench.h"
#include "core/VornState.h"

namespace {

using vorn::Vorn;

constexpr int kSeed = 7;

void ReportAllocations(benchmark::State& state, long long before) {
    state.counters["allocations/step"] = benchmark::Counter(
        static_cast<double>(vorn::bench::allocations.load() - before), benchmark::Counter::kAvgIterations);
}

// `withHud`: the shipped battle HUD shown and stepped with the fighters, or no HUD at all.
void BM_CpuVersusCpuStep(benchmark::State& state, bool withHud) {
    auto config = vorn::bench::QuickMatchConfig(withHud, vorn::AIEngine::RandomAI, kSeed);
    if (!config) return state.SkipWithError("the shipped content did not load");
    {
        vorn::GameLoop loop(config);
        if (!vorn::bench::WarmUp(loop, *config)) return state.SkipWithError("the match did not start");
        const long long before = vorn::bench::allocations.load();
        for (auto _ : state) {
            vorn::bench::KeepBothStanding();
            loop.Frame();
        }
        ReportAllocations(state, before);
        if (withHud && !Vorn::battleGUIPresent()) state.SkipWithError("the shipped HUD was not shown");
        if (!Vorn::GetPlayer1ControlsScript()) state.SkipWithError("the match ended while measured");
    }
    vorn::GameLoop::ResetEngine();
}
BENCHMARK_CAPTURE(BM_CpuVersusCpuStep, withHud, true)->Repetitions(10)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_CpuVersusCpuStep, withoutHud, false)->Repetitions(10)->ReportAggregatesOnly(true);

void BM_CpuVersusCpuStepWithTheWorstMash(benchmark::State& state) {
    auto config = vorn::bench::QuickMatchConfig(true, vorn::AIEngine::RandomAI, kSeed);
    if (!config) return state.SkipWithError("the shipped content did not load");
    {
        vorn::GameLoop loop(config);
        if (!vorn::bench::WarmUp(loop, *config)) return state.SkipWithError("the match did not start");
        auto* fighter = Vorn::GetPlayer1ControlsScript().Get();
        if (!fighter->MoveSet()) return state.SkipWithError("player 1 has no moves");
        vorn::bench::WorstMash mash(*fighter, vorn::bench::WorstMash::Start::Left);
        // Player 1's slot reads the mash in every step from now on.
        Vorn::state().p1Controller = vorn::platform::Handle<vorn::VornController>(&mash.controller());
        mash.Prepare();
        loop.Frame();
        const long long before = vorn::bench::allocations.load();
        for (auto _ : state) {
            vorn::bench::KeepBothStanding();
            mash.Prepare();
            loop.Frame();
        }
        ReportAllocations(state, before);
    }
    vorn::GameLoop::ResetEngine();
}
BENCHMARK(BM_CpuVersusCpuStepWithTheWorstMash)->Unit(benchmark::kMicrosecond)->Repetitions(10)
    ->ReportAggregatesOnly(true);

}  // namespace
