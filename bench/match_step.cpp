// One frame of a match of the two shipped fighters (one fixed step each), both walking and jumping in a scripted
// 90-step cycle: the cost of the fighters' whole step with their drivers, physics and clips, and the heap
// allocations it makes per step (none are wanted).
#include <benchmark/benchmark.h>

#include <initializer_list>

#include "BenchSupport.h"
#include "core/GameLoop.h"
#include "core/Vorn.h"
#include "core/VornState.h"
#include "data/Records.h"
#include "fighter/ControlsScript.h"
#include "fighter/PhysicsScript.h"
#include "platform/object/World.h"
#include "platform/resources/Resources.h"

namespace {

using vorn::ControlsScript;
using vorn::Vorn;

// Walk in, jump, rest, walk out, jump; player 2 mirrors player 1. Driven through the physics, as the input step
// drives a fighter.
void WalkAndJump(long long step) {
    const long long t = step % 90;
    const float walk = t < 30 ? 1.0f : (t >= 45 && t < 80 ? -1.0f : 0.0f);
    for (const auto& fighter : {Vorn::GetPlayer1ControlsScript(), Vorn::GetPlayer2ControlsScript()}) {
        if (!fighter || !fighter->Physics()) continue;
        auto* physics = fighter->Physics();
        const float axis = fighter->playerNum == 1 ? walk : -walk;
        if (axis != 0) physics->Move(axis * static_cast<float>(-fighter->mirror) > 0 ? 1 : -1, axis);
        if (t == 30 || t == 80) physics->Jump();
    }
}

// `withHud`: the shipped battle HUD shown and stepped with the fighters, or no HUD at all.
void BM_MatchStepWalkingAndJumping(benchmark::State& state, bool withHud) {
    vorn::bench::QuietLog();
    vorn::GameLoop::ResetEngine();
    vorn::platform::Resources::SetRoot(VORN_CONTENT);
    auto config = vorn::platform::Resources::Load<vorn::GlobalInfo>("config.json");
    if (!config || config->characters.size() < 2 || config->stages.empty()) {
        state.SkipWithError("the shipped content did not load");
        return;
    }
    config->debugOptions->startGameImmediately = false;
    config->p1CPUControl = false;
    config->p2CPUControl = false;
    if (!withHud) config->gameGUI->battleGUI = {};
    for (const auto& character : config->characters)
        for (const auto& set : character->moves)
            if (set) set->cinematicIntro = nullptr;  // the round starts at once
    vorn::GameLoop loop(config);
    Vorn::SetPlayer1(config->characters[0]);
    Vorn::SetPlayer2(config->characters[1]);
    Vorn::SetStage(config->stages[0]);
    Vorn::LaunchGame(0);
    long long step = 0;
    // Until the fight has started, then two cycles, so that every clip and queue has been used once.
    while ((config->lockInputs || config->lockMovements) && step < 2000) loop.Frame(), ++step;
    for (long long i = 0; i < 180; ++i) WalkAndJump(step++), loop.Frame();

    const long long before = vorn::bench::allocations.load();
    for (auto _ : state) {
        WalkAndJump(step++);
        loop.Frame();
    }
    state.counters["allocations/step"] =
        benchmark::Counter(static_cast<double>(vorn::bench::allocations.load() - before),
                           benchmark::Counter::kAvgIterations);
    if (withHud && !Vorn::battleGUIPresent()) state.SkipWithError("the shipped HUD was not shown");
    vorn::GameLoop::ResetEngine();
}
BENCHMARK_CAPTURE(BM_MatchStepWalkingAndJumping, withHud, true)->Repetitions(10)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_MatchStepWalkingAndJumping, withoutHud, false)->Repetitions(10)->ReportAggregatesOnly(true);

}  // namespace
