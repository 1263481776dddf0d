// The manager's fixed step with a match built: the per-step cost of the loop around the fighters, and the heap
// allocations it makes per step (none are wanted in the steady state).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "core/GameLoop.h"
#include "core/Vorn.h"
#include "core/VornState.h"
#include "data/Records.h"
#include "platform/log/Log.h"

// GCC takes the free() of a replaced operator delete for a mismatch with the new-expressions it inlines into.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {
std::atomic<long long> allocations{0};
}  // namespace

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

struct QuietSink final : vorn::platform::LogSink {
    void Write(vorn::platform::LogLevel, std::string_view) override {}
};

void BM_FixedStepOfABuiltMatch(benchmark::State& state) {
    vorn::platform::Log::SetSink(std::make_shared<QuietSink>());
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

    const long long before = allocations.load();
    for (auto _ : state) loop.Frame();
    state.counters["allocations/step"] =
        benchmark::Counter(static_cast<double>(allocations.load() - before), benchmark::Counter::kAvgIterations);
    vorn::GameLoop::ResetEngine();
}
BENCHMARK(BM_FixedStepOfABuiltMatch);

}  // namespace
