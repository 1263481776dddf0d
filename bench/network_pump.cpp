// The peer-to-peer networking on loopback: the cost and the heap allocations of a pump with nothing to deliver,
// and the round trip that the ping reports when both sides are pumped at a steady interval.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <thread>

#include "../tests/AllocationCounter.h"
#include "platform/log/Log.h"
#include "platform/network/EnetPeerNetwork.h"

namespace {

using vorn::platform::EnetPeerNetwork;

// A host and a client joined over 127.0.0.1.
struct Pair {
    EnetPeerNetwork host;
    EnetPeerNetwork client;
    bool joined = false;

    explicit Pair(int port) {
        client.SetNotifications({{}, [this] { joined = true; }, {}, {}, {}, {}});
        for (auto* side : {&host, &client}) side->RegisterCall("Legacy", [](auto, const auto&) {});
        if (host.InitializeServer(1, port, false) != 0 || client.Connect("127.0.0.1", port) != 0) return;
        for (int i = 0; i < 1000 && !joined; ++i) Pump(std::chrono::milliseconds(1));
    }
    void Pump(std::chrono::milliseconds wait) {
        host.Pump();
        client.Pump();
        host.Flush();
        client.Flush();
        std::this_thread::sleep_for(wait);
    }
};

void BM_IdlePump(benchmark::State& state) {
    Pair pair(47001);
    if (!pair.joined) return state.SkipWithError("the client did not join");
    vorn::testing::AllocationWindow window;
    for (auto _ : state) {
        pair.host.Pump();
        pair.client.Pump();
    }
    state.counters["allocations/pump"] = static_cast<double>(window.Count()) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_IdlePump);

// The ping after two seconds of both sides pumped every `interval` ms, as the automatic frame delay would read it.
void BM_PingAtPumpInterval(benchmark::State& state) {
    const auto interval = std::chrono::milliseconds(state.range(0));
    Pair pair(47002 + static_cast<int>(state.range(0)));
    if (!pair.joined) return state.SkipWithError("the client did not join");
    int ping = 0;
    for (auto _ : state) {
        const std::uint8_t bytes[41] = {};
        for (int i = 0; i < 2000 / static_cast<int>(state.range(0)); ++i) {
            pair.client.SendCall("Legacy", bytes);
            pair.host.SendCall("Legacy", bytes);
            pair.Pump(interval);
        }
        ping = pair.client.lastPing();
    }
    state.counters["ping_ms"] = ping;
}
BENCHMARK(BM_PingAtPumpInterval)->Arg(16)->Arg(5)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
