// The loopback Bluetooth relay: the time one datagram of the legacy networking takes from the joining side's UDP
// socket, over the link, to the host's legacy server, with both packages updated as often as they can be.
#include <benchmark/benchmark.h>

#include <vector>

#include "../tests/netplay/BluetoothLoopbackLink.h"

namespace {

void BM_RelayCrossing(benchmark::State& state) {
    vorn::testing::BluetoothLoopbackLink link;
    link.Link();
    if (!link.host->linked()) return state.SkipWithError("the packages did not link");
    const std::vector<std::uint8_t> datagram(static_cast<std::size_t>(state.range(0)), 0x5a);
    for (auto _ : state) {
        link.client.SendTo(link.clientPort, datagram);
        bool arrived = false;
        for (int i = 0; i < 100000 && !arrived; ++i) {
            link.Update();
            arrived = link.server.Receive().has_value();
        }
        if (!arrived) return state.SkipWithError("a datagram was lost");
    }
}
BENCHMARK(BM_RelayCrossing)->Arg(161)->Arg(1400)->Repetitions(5)->ReportAggregatesOnly(true)->UseRealTime();

}  // namespace
