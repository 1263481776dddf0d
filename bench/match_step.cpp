// One frame (one fixed step) of the quick-start match of the two shipped fighters, CPU against CPU with the random
// opponent: the fighters' whole step with their drivers, physics, clips and AI, with the shipped battle HUD or
// without any, and the heap allocations per step (none are wanted). And the same live match with player 1 meeting
// the worst mash (MashFixture.h, Start left out: it would pause the fight) in every step.
//
// The match is kept going for as long as the benchmark runs: the round clock does not run out and a life that
// falls low is filled again, so that every step is a step of a fight rather than of a round's end or the menus.
#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include "MashFixture.h"
#include "core/GameLoop.h"
#include "core/QuickMatch.h"
#include "core/Vorn.h"
#include "core/VornState.h"
#include "data/Records.h"
#include "fighter/ControlsScript.h"
#include "platform/random/Random.h"
#include "platform/resources/Resources.h"

namespace {

using vorn::Vorn;

constexpr int kSeed = 7;

// The shipped configuration set up for the quick start, or null.
vorn::Ref<vorn::GlobalInfo> QuickMatchConfig(bool withHud) {
    vorn::bench::QuietLog();
    vorn::GameLoop::ResetEngine();
    vorn::platform::Resources::SetRoot(VORN_CONTENT);
    auto config = vorn::platform::Resources::Load<vorn::GlobalInfo>("config.json");
    if (!config || config->characters.size() < 2 || config->stages.empty()) return nullptr;
    vorn::PrepareQuickMatch(*config, true, false);
    if (!withHud) config->gameGUI->battleGUI = {};
    config->roundOptions->hasTimer = false;
    vorn::platform::Random::Engine().InitState(kSeed);
    return config;
}

// Until the fight has started, then a warm-up in which every clip and queue is used once.
bool WarmUp(vorn::GameLoop& loop, const vorn::GlobalInfo& config) {
    for (int i = 0; i < 2000 && (config.lockInputs || config.lockMovements || !Vorn::GetPlayer1ControlsScript()); ++i)
        loop.Frame();
    for (int i = 0; i < 600; ++i) loop.Frame();
    return Vorn::GetPlayer1ControlsScript() && Vorn::GetPlayer2ControlsScript();
}

// A life below a quarter is filled again: no round ends.
void KeepBothStanding() {
    for (int player : {1, 2}) {
        auto* fighter = Vorn::GetControlsScript(player).Get();
        if (!fighter || !fighter->myInfo) continue;
        auto& info = *fighter->myInfo;
        if (info.currentLifePoints < 0.25f * static_cast<float>(info.lifePoints))
            info.currentLifePoints = static_cast<float>(info.lifePoints);
    }
}

void ReportAllocations(benchmark::State& state, long long before) {
    state.counters["allocations/step"] = benchmark::Counter(
        static_cast<double>(vorn::bench::allocations.load() - before), benchmark::Counter::kAvgIterations);
}

// `withHud`: the shipped battle HUD shown and stepped with the fighters, or no HUD at all.
void BM_CpuVersusCpuStep(benchmark::State& state, bool withHud) {
    auto config = QuickMatchConfig(withHud);
    if (!config) return state.SkipWithError("the shipped content did not load");
    {
        vorn::GameLoop loop(config);
        if (!WarmUp(loop, *config)) return state.SkipWithError("the match did not start");
        const long long before = vorn::bench::allocations.load();
        for (auto _ : state) {
            KeepBothStanding();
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
    auto config = QuickMatchConfig(true);
    if (!config) return state.SkipWithError("the shipped content did not load");
    {
        vorn::GameLoop loop(config);
        if (!WarmUp(loop, *config)) return state.SkipWithError("the match did not start");
        auto* fighter = Vorn::GetPlayer1ControlsScript().Get();
        if (!fighter->MoveSet()) return state.SkipWithError("player 1 has no moves");
        vorn::bench::WorstMash mash(*fighter, vorn::bench::WorstMash::Start::Left);
        // Player 1's slot reads the mash in every step from now on.
        Vorn::state().p1Controller = vorn::platform::Handle<vorn::VornController>(&mash.controller());
        mash.Prepare();
        loop.Frame();
        const long long before = vorn::bench::allocations.load();
        for (auto _ : state) {
            KeepBothStanding();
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
