// The worst mash a fighter's input step can meet (MashFixture.h), in one fixed step's input reading alone; none of it
// may allocate. bench_match_step measures the same mash in a whole match step.
#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include "MashFixture.h"
#include "core/Vorn.h"
#include "data/Records.h"
#include "fighter/ControlsScript/ControlsScript.h"
#include "game/GameLoop.h"
#include "platform/object/World.h"
#include "platform/resources/Resources.h"
#include "support/ManagerState.h"

namespace {

// Times only ProcessInput fed by the prepared mash. The match is stepped until movement unlocks
// and then stands still, because the measured loop never calls loop.Frame(), so physics, drivers
// and AI stay out of the result.
void BM_WorstMash(benchmark::State& state) {
    vorn::bench::QuietLog();
    vorn::GameLoop::ResetEngine();
    vorn::platform::Resources::SetRoot(VORN_CONTENT);
    auto config = vorn::platform::Resources::Load<vorn::GlobalInfo>("config.json");
    if (!config || config->characters.size() < 2) {
        state.SkipWithError("the shipped configuration is missing");
        return;
    }
    for (const auto& character : config->characters)
        for (const auto& set : character->moves) set->cinematicIntro = nullptr;
    config->debugOptions->startGameImmediately = false;
    vorn::GameLoop loop(config);
    vorn::Vorn::SetPlayer1(config->characters[0]);
    vorn::Vorn::SetPlayer2(config->characters[1]);
    if (!config->stages.empty()) vorn::Vorn::SetStage(config->stages.front());
    vorn::Vorn::LaunchGame(0);
    vorn::platform::World::StartPass();
    // The condition is tested before each frame, so stepping stops as soon as movement unlocks;
    // the bound of 600 keeps a round that stays locked from hanging the benchmark.
    for (int i = 0; i < 600 && config->lockMovements; ++i) loop.Frame();

    vorn::ControlsScript* fighter = vorn::Vorn::GetPlayer1ControlsScript().Get();
    if (!fighter || !fighter->MoveSet()) {
        state.SkipWithError("no fighter");
        return;
    }
    vorn::bench::WorstMash mash(*fighter, vorn::bench::WorstMash::Start::Pressed);
    // One untimed pass comes before the counter is read, so memory allocated only by the first
    // call is not charged to the steps.
    mash.Prepare();
    fighter->ProcessInput(&mash.controller());

    const long long before = vorn::bench::allocations.load();
    for (auto _ : state) {
        // Prepare runs inside the timed loop, so its time and any allocation of its own count
        // towards the step.
        mash.Prepare();
        fighter->ProcessInput(&mash.controller());
    }
    // The counter is divided by the iterations: 500 allocations over 1000 iterations would report
    // 0.5.
    state.counters["allocations/step"] =
        benchmark::Counter(static_cast<double>(vorn::bench::allocations.load() - before),
                           benchmark::Counter::kAvgIterations);
    state.counters["stored"] = fighter->storedMove ? 1 : 0;
    vorn::GameLoop::ResetEngine();
}
BENCHMARK(BM_WorstMash)->Unit(benchmark::kMicrosecond);

}  // namespace
