// The message codec on the input buffer a device sends every rendered frame (six frames at delay 3): messages per
// second each way, and the heap allocations per message (one is wanted each way: the array).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "netplay/NetworkMessages.h"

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

using vorn::FrameInput;
using vorn::InputBufferMessage;
using vorn::InputButtons;

InputBufferMessage SixFrames() {
    std::vector<FrameInput> frames;
    for (int i = 0; i < 6; ++i)
        frames.push_back({0.25f * static_cast<float>(i), 1, -1, 0, InputButtons::Forward | InputButtons::Button2, -2});
    return InputBufferMessage(1, 1234, std::move(frames));
}

void CountAllocations(benchmark::State& state, long long before) {
    state.counters["allocations/message"] =
        benchmark::Counter(static_cast<double>(allocations.load() - before), benchmark::Counter::kAvgIterations);
    state.counters["messages/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_SerializeSixFrameBuffer(benchmark::State& state) {
    const InputBufferMessage message = SixFrames();
    const long long before = allocations.load();
    for (auto _ : state) {
        auto bytes = message.Serialize();
        benchmark::DoNotOptimize(bytes.data());
    }
    CountAllocations(state, before);
}
BENCHMARK(BM_SerializeSixFrameBuffer);

void BM_FromBytesSixFrameBuffer(benchmark::State& state) {
    const std::vector<std::uint8_t> bytes = SixFrames().Serialize();
    const long long before = allocations.load();
    for (auto _ : state) {
        auto message = InputBufferMessage::FromBytes(bytes);
        benchmark::DoNotOptimize(message.data().data());
    }
    CountAllocations(state, before);
}
BENCHMARK(BM_FromBytesSixFrameBuffer);

}  // namespace
