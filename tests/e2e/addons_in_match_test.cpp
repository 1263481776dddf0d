// The ads and the cross-promotion download running through a whole headless match: neither touches what the fight
// steps, so a seed hashes the same with them as without.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ShippedGame.h"
#include "TempDir.h"
#include "addons/AdsController.h"
#include "addons/MoreGamesData.h"
#include "game/StateHash.h"
#include "platform/http/Http.h"
#include "platform/object/World.h"
#include "platform/render/Texture2D.h"
#include "platform/settings/DataFolder.h"
#include "support/LoopbackHttpServer.h"
#include "support/ScriptedAds.h"

namespace vorn {
namespace {

using testing::HttpReply;

std::string Png(int width, int height) {
    platform::Texture2D picture(width, height);
    const auto bytes = picture.EncodePng();
    return std::string(bytes.begin(), bytes.end());
}

// Deliveries come from other threads and the pictures from the loopback server on curl's worker, so the suite runs
// under ThreadSanitizer too.
class MatchWithAddonsThreads : public testing::ShippedGame {
protected:
    ~MatchWithAddonsThreads() override {
        network->threads.Join();
        video->threads.Join();
        platform::Http::SetCurrent(nullptr);
        platform::SetDataFolder("");
    }

    HeadlessMatchResult Play(bool withAddons, std::vector<std::string>& lines) {
        auto config = Fresh();
        HeadlessMatchOptions options;
        options.seed = 7;
        options.maxSteps = 10000;
        options.hashEvery = 1000;
        HeadlessMatchHooks hooks;
        if (withAddons) {
            hooks.started = [this] { StartAddons(); };
            hooks.afterFrame = [this](GameLoop& loop) { Drive(loop.frames()); };
        }
        return RunHeadlessMatch(config, options, [&](const std::string& line) { lines.push_back(line); }, hooks);
    }

    void StartAddons() {
        platform::Ads::SetNetwork(network);
        platform::Ads::SetVideo(video);
        platform::Http::SetCurrent(http);
        platform::SetDataFolder(dir.path().string());
        network->fromAnotherThread = true;
        video->fromAnotherThread = true;
        video->ready = {"", AdsController::kRewardedPlacement};
        AdsController::Settings ads;
        ads.b4showFullAds = 1;
        ads.useAdmob = true;
        ads.useVideoAds = true;
        ads.interstitialAdUnitId = "unit-1";
        ads.videoAdsGameId = "game-1";
        platform::World::CreateGameObject("Ads")->AddComponent<AdsController>(ads);
        server.Script("/version.txt", HttpReply(200, "text/plain", "true;1"));
        server.Script("/links.txt", HttpReply(200, "text/plain",
                                             server.Url("/a.png") + ";" + server.Url("/b.png") + ";L1;L2"));
        server.Script("/a.png", HttpReply(200, "image/png", Png(16, 8)));
        server.Script("/b.png", HttpReply(200, "image/png", Png(8, 16)).Stalling(0.1));
        MoreGamesData::Settings download{false, server.Url("/version.txt"), server.Url("/links.txt")};
        platform::World::CreateGameObject("MoreGames")->AddComponent<MoreGamesData>(download);
    }

    // Ad requests, rewarded videos watched or skipped, and interstitials closed, all through the fight. Frames come
    // a little apart in real time, so that the downloads end while the fight goes on.
    void Drive(long long frame) {
        std::this_thread::sleep_for(std::chrono::microseconds(300));
        if (frame % 240 == 0) AdsController::ShowAds();
        if (frame % 600 == 100 && AdsController::instance) AdsController::instance->RewardCoins();
        if (frame % 600 == 130 && !video->shown.empty())
            video->End(frame % 1200 < 600 ? platform::ShowResult::Finished : platform::ShowResult::Skipped);
        if (frame % 500 == 250 && !network->ads.empty() && !network->last().destroyed()) network->last().Close();
    }

    std::shared_ptr<testing::ScriptedAdNetwork> network = std::make_shared<testing::ScriptedAdNetwork>();
    std::shared_ptr<testing::ScriptedVideoAds> video = std::make_shared<testing::ScriptedVideoAds>();
    testing::TempDir dir;
    testing::LoopbackHttpServer server;
    std::shared_ptr<platform::Http> http = std::make_shared<platform::Http>();
};

TEST_F(MatchWithAddonsThreads, ASeedHashesTheSameWithAdsAndDownloadsRunning) {
    std::vector<std::string> plain, withAddons;
    const HeadlessMatchResult without = Play(false, plain);
    const HeadlessMatchResult with = Play(true, withAddons);
    // The add-ons really ran: ads were loaded and shown, videos paid, both pictures fetched and stored.
    EXPECT_GT(network->loads, 1);
    EXPECT_FALSE(video->shown.empty());
    EXPECT_EQ(server.Hits("/a.png"), 1);
    EXPECT_EQ(server.Hits("/b.png"), 1);
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "ImagesLinking.txt"));
    EXPECT_EQ(with.steps, without.steps);
    EXPECT_EQ(with.finalHash, without.finalHash);
    EXPECT_EQ(withAddons, plain);
}

}  // namespace
}  // namespace vorn
