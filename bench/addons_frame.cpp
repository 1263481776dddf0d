// The main thread's share of a rendered frame while the add-ons work: four version downloads in flight (to a loopback
// listener that never answers), their routines waiting, and the ads controller. The transfers themselves run on the
// download worker and are not counted.
#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "addons/AdsController.h"
#include "addons/MoreGamesData.h"
#include "platform/http/Http.h"
#include "platform/log/Log.h"
#include "platform/object/Routines.h"
#include "platform/object/World.h"
#include "platform/settings/MemorySettingsStore.h"

namespace {

struct QuietSink final : vorn::platform::LogSink {
    void Write(vorn::platform::LogLevel, std::string_view) override {}
};

// Accepts connections into its backlog and never answers them.
struct SilentListener {
    SilentListener() {
        fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(fd, 16);
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
    }
    ~SilentListener() { close(fd); }
    int fd = -1;
    int port = 0;
};

void BM_FrameWithFourDownloadsInFlight(benchmark::State& state) {
    using namespace vorn;
    platform::Log::SetSink(std::make_shared<QuietSink>());
    platform::World::Reset();
    platform::SettingsStore::SetCurrent(std::make_shared<platform::MemorySettingsStore>());
    platform::Http::SetCurrent(std::make_shared<platform::Http>(platform::HttpOptions{.totalTimeoutMs = 3600000}));
    SilentListener listener;
    const std::string url = "http://127.0.0.1:" + std::to_string(listener.port) + "/version.txt";
    platform::World::CreateGameObject("Ads")->AddComponent<AdsController>();
    for (int i = 0; i < 4; ++i)
        platform::World::CreateGameObject("MoreGames")->AddComponent<MoreGamesData>(
            MoreGamesData::Settings{false, url, url});
    platform::World::StartPass();
    for (auto _ : state) {
        platform::World::StartPass();
        platform::RunFrameServices();
        platform::World::FramePass();
        platform::World::EndOfFrame();
    }
    state.counters["in_flight"] = static_cast<double>(platform::Http::Current().pending());
    platform::World::Reset();
    platform::ResetFrameServices();
    platform::Http::SetCurrent(nullptr);
    platform::Log::SetSink(nullptr);
}
BENCHMARK(BM_FrameWithFourDownloadsInFlight);

}  // namespace
