// One frame (one fixed step) of the quick-start match of the two shipped fighters, CPU against CPU with the random
// opponent: the fighters' whole step with their drivers, physics, clips and AI, with the shipped battle HUD or
// without any, and the heap allocations per step (none are wanted). And the same live match with player 1 meeting
// the worst mash (MashFixture.h, Start left out: it would pause the fight) in every step.
// The match is kept going (QuickMatchBench.h). And the one step in which a scripted jab lands, timed alone.
#include <benchmark/benchmark.h>

#include <chrono>

#include "BenchSupport.h"
#include "MashFixture.h"
#include "QuickMatchBench.h"
#include "controllers/RandomAI.h"
#include "fighter/ControlsScript/ControlsScript.h"
#include "fighter/MoveSetScript/MoveSetScript.h"
#include "fighter/PhysicsScript.h"
#include "input/VornController.h"
#include "support/ManagerState.h"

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
        vorn::ManagerState::p1Controller() = vorn::platform::Handle<vorn::VornController>(&mash.controller());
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

// Two human players without the HUD, so that only the scripted jab acts; the round starts at once. Null when the
// content did not load.
vorn::Ref<vorn::GlobalInfo> JabConfig() {
    auto config = vorn::bench::ShippedConfig();
    if (!config) return nullptr;
    config->debugOptions->startGameImmediately = false;
    config->p1CPUControl = false;
    config->p2CPUControl = false;
    config->gameGUI->battleGUI = {};
    for (const auto& character : config->characters)
        for (const auto& set : character->moves)
            if (set) set->cinematicIntro = nullptr;
    return config;
}

// Launches the shipped pair on the first stage and steps until the fight has started.
void LaunchToTheFight(const vorn::Ref<vorn::GlobalInfo>& config, vorn::GameLoop& loop) {
    Vorn::SetPlayer1(config->characters[0]);
    Vorn::SetPlayer2(config->characters[1]);
    Vorn::SetStage(config->stages[0]);
    Vorn::LaunchGame(0);
    for (int step = 0; (config->lockInputs || config->lockMovements) && step < 2000; ++step) loop.Frame();
}

// The one fixed step in which player 1's jab lands on an idle player 2, timed alone: the hit test, the hit's
// resolution (damage, stun, reaction clip, push, freeze) and the rest of the step, and its heap allocations (none
// are wanted). Between two jabs, untimed, the fighters recover and are put back in place at full life.
void BM_MatchStepResolvingAJab(benchmark::State& state) {
    auto config = JabConfig();
    if (!config) {
        state.SkipWithError("the shipped content did not load");
        return;
    }
    config->roundOptions->p1XPosition = -0.7f;  // close enough for the jab to reach
    config->roundOptions->p2XPosition = 0.7f;
    vorn::GameLoop loop(config);
    LaunchToTheFight(config, loop);
    auto attacker = Vorn::GetPlayer1ControlsScript();
    auto defender = Vorn::GetPlayer2ControlsScript();
    vorn::Ref<vorn::MoveInfo> jab;
    if (attacker && attacker->MoveSet())
        for (const auto& move : attacker->MoveSet()->moves)
            if (move && move->moveName == "Jab") jab = move;
    if (!jab || !defender) {
        state.SkipWithError("the shipped jab or fighters are missing");
        return;
    }

    auto cast = [&] {
        defender->myInfo->currentLifePoints = static_cast<float>(defender->myInfo->lifePoints);
        attacker->CastMove(jab, true);
    };
    auto recover = [&] {
        for (int i = 0; i < 120 && (defender->currentSubState != vorn::SubStates::Resting || attacker->currentMove ||
                                    defender->Physics()->freeze || attacker->Physics()->freeze);
             ++i)
            loop.Frame();
        loop.Frame();
        attacker->ResetData(false);
        defender->ResetData(true);
        loop.Frame();
    };
    // Finds the step of the hit, and runs every path once.
    int stepsToHit = 0;
    for (int cycle = 0; cycle < 3; ++cycle) {
        cast();
        int steps = 0;
        while (defender->comboHits == 0 && steps < 60) loop.Frame(), ++steps;
        if (defender->comboHits == 0) {
            state.SkipWithError("the jab did not land");
            return;
        }
        stepsToHit = steps;
        recover();
    }

    long long allocations = 0;
    for (auto _ : state) {
        // Up to the step before the hit; then the timed step resolves it.
        cast();
        for (int i = 1; i < stepsToHit; ++i) loop.Frame();
        if (defender->comboHits != 0) {
            state.SkipWithError("the jab landed early");
            break;
        }
        const long long before = vorn::bench::allocations.load();
        const auto start = std::chrono::steady_clock::now();
        loop.Frame();
        const auto end = std::chrono::steady_clock::now();
        allocations += vorn::bench::allocations.load() - before;
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        if (defender->comboHits != 1) {
            state.SkipWithError("the timed step resolved no hit");
            break;
        }
        recover();
    }
    state.counters["allocations/step"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    vorn::GameLoop::ResetEngine();
}
BENCHMARK(BM_MatchStepResolvingAJab)->UseManualTime()->Iterations(200)->Repetitions(10)->ReportAggregatesOnly(true);

}  // namespace
