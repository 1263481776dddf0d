// The ads controller on scripted ad services: when a request shows what, the rewarded coins, the interstitial's
// cycle with its back-off, the duplicate controller, and deliveries from another thread.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "AddonsFixture.h"
#include "addons/AdsController.h"

namespace vorn {
namespace {

using platform::Handle;
using platform::LogLevel;
using platform::ShowResult;
using platform::World;
using testing::ScriptedAdNetwork;

// The presentation seed whose first draw of Range(0, 2) is r.
int SeedDrawing(int r) {
    // The search has no upper bound, so r has to be a value that Range(0, 2) can return. The cases
    // ask only for 0 and 1.
    for (int seed = 0;; ++seed) {
        platform::RandomGenerator g(seed);
        if (g.Range(0, 2) == r) return seed;
    }
}

// Builds controllers inside the fresh engine of the fixture. The scripted services and the
// settings store outlive Fresh(), so a test that loops over cases has to clear their records
// itself before building the next controller.
class AdsControllerTest : public testing::AddonsFixture {
protected:
    // The start pass runs here and not in the first Frame(), so a controller with an ad unit has
    // already asked for its first interstitial when this returns, at an unchanged clock. The
    // back-off test counts on that when it takes the current time as its first request.
    Handle<AdsController> Make(AdsController::Settings settings, const char* name = "Ads") {
        auto controller = World::CreateGameObject(name)->AddComponent<AdsController>(settings);
        World::StartPass();  // as the next frame begins
        return controller;
    }
    // Both values are needed for a request to go out: the default settings ask the network for
    // nothing, and useAdmob with an empty unit id ends in a warning.
    static AdsController::Settings Admob() {
        AdsController::Settings s;
        s.useAdmob = true;
        s.interstitialAdUnitId = "unit-1";
        return s;
    }
};

// The default settings make every third request due. A due request puts the counter back, so the
// fourth call logs 1 again and not 4.
TEST_F(AdsControllerTest, EveryThirdRequestAttemptsAnAd) {
    Make({});
    for (int i = 0; i < 4; ++i) AdsController::ShowAds();
    EXPECT_EQ(log.Texts(LogLevel::Info), (std::vector<std::string>{
                                             "SHOW FULL ADS CALLER; Counter Value is : 1",
                                             "SHOW FULL ADS CALLER; Counter Value is : 2",
                                             "SHOW FULL ADS CALLER; Counter Value is : 3",
                                             "COUNTER IS SUPERIOR TO SEUIL! GONNA SHOW ADS NOw!",
                                             "SHOW FULL ADS CALLER; Counter Value is : 1",
                                         }));
    // A threshold of 1 or less makes every request due. Three calls then log the counter as 1
    // three times, since it is put back after each of them; 0 and -5 must behave just like 1.
    for (int threshold : {1, 0, -5}) {
        Fresh();
        log.Clear();
        AdsController::Settings s;
        s.b4showFullAds = threshold;
        Make(s);
        for (int i = 0; i < 3; ++i) AdsController::ShowAds();
        EXPECT_EQ(log.Count("COUNTER IS SUPERIOR TO SEUIL! GONNA SHOW ADS NOw!"), 3u) << threshold;
        EXPECT_EQ(log.Count("SHOW FULL ADS CALLER; Counter Value is : 1"), 3u) << threshold;
    }
    Fresh();
    // ShowAds is static and finds the controller through shared state, so it can be called after
    // Fresh() has emptied the world. There is nothing to compare here: the call only has to
    // return.
    AdsController::ShowAds();  // no controller: nothing
}

// Checks the choice behind a due request. A draw of 0 tries the video first and falls back to the
// interstitial; a draw of 1 goes to the interstitial when AdMob is in use, and to the video when
// it is not. An interstitial that is still loading shows nothing, even with a video ready, as in
// the case {1, true, true, Loading}.
TEST_F(AdsControllerTest, ADueRequestShowsWhatTheDrawAndTheServicesAllow) {
    enum class Ad { None, Loaded, Loading };
    enum class Shown { Nothing, Video, Interstitial };
    struct Case {
        int r;
        bool useAdmob;
        bool videoReady;  // useVideoAds and a video ready
        Ad interstitial;
        Shown shown;
    };
    const std::vector<Case> cases = {
        {0, false, true, Ad::None, Shown::Video},       {0, true, true, Ad::Loaded, Shown::Video},
        {0, true, false, Ad::Loaded, Shown::Interstitial}, {0, true, false, Ad::Loading, Shown::Nothing},
        {1, true, true, Ad::Loading, Shown::Nothing},   {1, true, true, Ad::Loaded, Shown::Interstitial},
        {1, false, true, Ad::None, Shown::Video},       {0, false, false, Ad::None, Shown::Nothing},
        {1, false, false, Ad::None, Shown::Nothing},
    };
    for (const auto& c : cases) {
        const std::string label = "r " + std::to_string(c.r) + " admob " + std::to_string(c.useAdmob) + " video " +
                                  std::to_string(c.videoReady) + " ad " +
                                  std::to_string(static_cast<int>(c.interstitial));
        Fresh();
        // The network and the video service are kept across Fresh(), so what the previous case
        // loaded or showed would otherwise be counted in this one.
        network->ads.clear();
        video->shown.clear();
        video->ready.clear();
        // The answer has to be set before Make(), because the first interstitial is requested in
        // there.
        network->answer =
            c.interstitial == Ad::Loaded ? ScriptedAdNetwork::Answer::Load : ScriptedAdNetwork::Answer::Nothing;
        // A ready video that useVideoAds does not allow must not show either.
        video->ready.insert("");
        AdsController::Settings s;
        s.b4showFullAds = 1;
        s.useVideoAds = c.videoReady;
        if (c.useAdmob) {
            s.useAdmob = true;
            s.interstitialAdUnitId = "unit-1";
        }
        Make(s);
        // Gives the answer to the load a frame to arrive, so that a Loaded case really has a
        // loaded ad when the request comes.
        Frame();
        // Seeded right before the request, so that the draw made by ShowAds is the first one from
        // this seed. Seeding before Fresh() would be undone by its reset of the generators.
        platform::Random::Presentation().InitState(SeedDrawing(c.r));
        AdsController::ShowAds();
        // Without AdMob no ad was ever created, and last() has nothing to return.
        const int interstitialShows = network->ads.empty() ? 0 : network->last().shows;
        EXPECT_EQ(interstitialShows, c.shown == Shown::Interstitial ? 1 : 0) << label;
        ASSERT_EQ(video->shown.size(), c.shown == Shown::Video ? 1u : 0u) << label;
        if (c.shown == Shown::Video) {
            EXPECT_EQ(video->shown[0].placement, "") << label;
            // This video pays nothing, so it is shown without a callback for its result, unlike
            // the rewarded one.
            EXPECT_FALSE(video->shown[0].options.resultCallback) << label;
        }
    }
}

// A threshold of 1 makes each of the 100 requests due, so each reaches the draw. The changed
// presentation state proves that draws took place; without that check, the unchanged engine state
// would also hold if nothing had been drawn at all.
TEST_F(AdsControllerTest, RequestsNeverMoveTheEngineGenerator) {
    AdsController::Settings s;
    s.b4showFullAds = 1;
    Make(s);
    platform::Random::Engine().InitState(7);
    const auto before = platform::Random::Engine().state();
    const auto presentation = platform::Random::Presentation().state();
    for (int i = 0; i < 100; ++i) AdsController::ShowAds();
    EXPECT_EQ(platform::Random::Engine().state(), before);
    EXPECT_NE(platform::Random::Presentation().state(), presentation);
}

// A finished video pays 30 coins. The sum stops at INT_MAX: starting from INT_MAX - 10, adding 30
// gives INT_MAX and does not wrap to a negative balance. A skipped or failed video leaves the
// balance as it was, and an absent key stays absent instead of becoming 0.
TEST_F(AdsControllerTest, ARewardedVideoPaysOnlyWhenWatchedToTheEnd) {
    struct Case {
        std::vector<ShowResult> results;
        bool ready;
        int startCoins;  // -1: no stored coins
        int coins;       // -1: still absent
        std::vector<std::string> info;
        std::vector<std::string> errors;
    };
    const std::string give = "OK.. GIVING HIM THE REWARD!";
    // The first line is logged at the request, before the outcome is known, so it appears in every
    // case, also when no video is ready.
    const std::vector<Case> cases = {
        {{ShowResult::Finished}, true, -1, 30, {give, "The ad was successfully shown.", "Watched"}, {}},
        {{ShowResult::Finished, ShowResult::Finished}, true, -1, 60,
         {give, "The ad was successfully shown.", "Watched", give, "The ad was successfully shown.", "Watched"}, {}},
        {{ShowResult::Finished}, true, INT_MAX - 10, INT_MAX, {give, "The ad was successfully shown.", "Watched"}, {}},
        {{ShowResult::Skipped}, true, -1, -1, {give, "The ad was skipped before reaching the end."}, {}},
        {{ShowResult::Failed}, true, 5, 5, {give}, {"The ad failed to be shown."}},
        {{}, false, -1, -1, {give}, {}},
    };
    for (const auto& c : cases) {
        Fresh();
        log.Clear();
        // Wipes the coins of the previous case, since the store is the same object throughout;
        // otherwise a start of -1 would not mean an absent key.
        store->DeleteAll();
        video->shown.clear();
        video->ready.clear();
        if (c.startCoins >= 0) store->SetInt("coins", c.startCoins);
        if (c.ready) video->ready.insert("rewardedVideo");
        auto controller = Make({});  // useVideoAds is not consulted
        // With no video ready there is no result to deliver, so the request is made once and
        // nothing is ended.
        if (c.results.empty()) controller->RewardCoins();
        for (ShowResult result : c.results) {
            controller->RewardCoins();
            ASSERT_FALSE(video->shown.empty());
            EXPECT_EQ(video->shown.back().placement, "rewardedVideo");
            video->End(result);
            // The result is handed over during a frame. Running one after each video pays it
            // before the next request, which is why two finished videos log their lines in turn
            // and add up to 60.
            Frame();
        }
        EXPECT_EQ(log.Texts(LogLevel::Info), c.info);
        EXPECT_EQ(log.Texts(LogLevel::Error), c.errors);
        EXPECT_EQ(store->HasKey("coins") ? store->GetInt("coins") : -1, c.coins);
        // A changed balance has to be followed by a save, so the save marker must be the last
        // entry among the writes.
        if (c.coins != c.startCoins) {
            EXPECT_EQ(store->writes().back(), "<save>");
        }
    }
}

// Follows one controller through three interstitials: the first is closed, the second fails after
// loading, and the third fails as soon as it is asked for.
TEST_F(AdsControllerTest, AClosedInterstitialIsReplacedAtOnceAndAFailedOneAfterItsWait) {
    auto controller = Make(Admob());
    Frame();
    ASSERT_EQ(network->ads.size(), 1u);
    auto first = network->ads[0];
    EXPECT_EQ(first->adUnitId(), "unit-1");
    EXPECT_TRUE(first->IsLoaded());

    first->Close();
    Frame();
    EXPECT_TRUE(first->destroyed());
    // With its listeners removed, a late event from the old ad can no longer reach the controller
    // and start a second cycle.
    EXPECT_FALSE(first->OnAdClosed.HasListeners());
    EXPECT_FALSE(first->OnAdFailedToLoad.HasListeners());
    ASSERT_EQ(network->ads.size(), 2u);  // loading again in the same frame
    EXPECT_EQ(controller->interstitial, network->ads[1]);

    // Set before the failure, so that the retry fails as well and leaves no live ad behind.
    network->answer = ScriptedAdNetwork::Answer::Fail;
    network->ads[1]->Fail("no fill");
    Frame();
    EXPECT_TRUE(network->ads[1]->destroyed());
    EXPECT_EQ(network->ads.size(), 2u);  // waits before asking again
    EXPECT_EQ(network->live(), 0);
    // 70 frames of 1/60 s are about 1.17 s: past the first wait of 1 s, but well short of the 2 s
    // that follow the next failure, so exactly one more ad is asked for.
    for (int i = 0; i < 70; ++i) Frame();
    EXPECT_EQ(network->ads.size(), 3u);
    EXPECT_EQ(network->live(), 0);
}

// The waits of 1, 2 and 4 s put the requests at 0, 1, 3 and 7 s. The next is due at 15 s, so
// stopping at 10 s leaves exactly four.
TEST_F(AdsControllerTest, ANetworkFailingEveryLoadIsAskedAtGrowingIntervals) {
    network->answer = ScriptedAdNetwork::Answer::Fail;
    auto controller = Make(Admob());
    std::vector<double> asked = {now};
    size_t seen = network->ads.size();
    while (now < 10) {
        Frame(0.01);
        if (network->ads.size() != seen) {
            asked.push_back(now);
            seen = network->ads.size();
        }
    }
    ASSERT_EQ(asked.size(), 4u);
    const double expected[] = {0, 1, 3, 7};
    // A retry can only happen on a frame, so each request may come a few hundredths late and the
    // delay adds up over the requests.
    for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(asked[i], expected[i], 0.05) << i;
    EXPECT_EQ(network->live(), 0);  // every failed one destroyed

    // The wait doubles up to 64 s and stays there: 8, 16, 32, then 64 s between requests, each measured to the
    // quarter-second frame that made it.
    std::vector<double> late = {asked.back()};
    // Starting from the request at 7 s, the next ones fall near 15, 31, 63, 127, 191 and 255 s.
    // The loop ends at 260 s, long before the one after that, which gives seven times and six
    // waits between them.
    while (now < 260) {
        Frame(0.25);
        if (network->ads.size() != seen) {
            late.push_back(now);
            seen = network->ads.size();
        }
    }
    const double waits[] = {8, 16, 32, 64, 64, 64};
    ASSERT_EQ(late.size(), 7u);
    for (size_t i = 0; i < 6; ++i) EXPECT_NEAR(late[i + 1] - late[i], waits[i], 0.3) << i;
    EXPECT_EQ(controller->retryDelay(), AdsController::kLastRetrySeconds);

    // A load puts the wait back to its first length; destroying the ads ends the cycle, a waiting retry too.
    network->answer = ScriptedAdNetwork::Answer::Load;
    while (network->ads.size() == seen) Frame(0.1);
    // The load is reported in a frame after the request, and only then does the wait go back to
    // its first length.
    Frame();
    EXPECT_EQ(controller->retryDelay(), AdsController::kFirstRetrySeconds);
    network->answer = ScriptedAdNetwork::Answer::Fail;
    controller->interstitial->Destroy();  // as if the network dropped it, then it fails anew
    static_cast<testing::ScriptedInterstitial&>(*network->ads.back()).Fail("x");
    Frame();
    AdsController::DestroyAds();
    EXPECT_FALSE(controller->retryPending());
    const size_t afterDestroy = network->ads.size();
    // Ten seconds are far more than the first wait of 1 s that the failure started, so a retry
    // that survived DestroyAds would show up as another ad.
    for (int i = 0; i < 100; ++i) Frame(0.1);
    EXPECT_EQ(network->ads.size(), afterDestroy);
}

// AdMob stays switched on, so the empty unit id alone is what stops the request. It is reported
// once, as a warning.
TEST_F(AdsControllerTest, WithoutAUnitIdNothingIsRequested) {
    AdsController::Settings s = Admob();
    s.interstitialAdUnitId = "";
    Make(s);
    Frame();
    EXPECT_TRUE(network->ads.empty());
    EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 1u);
}

TEST_F(AdsControllerTest, ASecondControllerRemovesItsOwnObjectAndKeepsTheFirst) {
    auto first = Make(Admob(), "First");
    Frame();
    // Brings the counter to 1, below the default threshold, so nothing is shown. The duplicates
    // below must leave this count alone.
    AdsController::ShowAds();
    const auto firstAd = first->interstitial;

    struct Case {
        bool useVideoAds;
        bool alreadyInitialized;
        std::vector<std::string> initializations;
    };
    // A duplicate still starts the video service with its own game id before it goes, but only if
    // it uses video ads and the service has not been started: game-2 is added in the first case,
    // game-1 stays alone in the second.
    for (const Case& c : std::vector<Case>{{true, false, {"game-2"}}, {true, true, {"game-1"}}, {false, false, {}}}) {
        video->initializedWith = c.alreadyInitialized ? std::vector<std::string>{"game-1"} : std::vector<std::string>{};
        AdsController::Settings s = Admob();
        s.useVideoAds = c.useVideoAds;
        s.videoAdsGameId = "game-2";
        auto second = Make(s, "Second");
        Frame();
        EXPECT_FALSE(second) << "the duplicate's object is gone";
        EXPECT_FALSE(World::Find("Second"));
        EXPECT_EQ(video->initializedWith, c.initializations);
        EXPECT_EQ(AdsController::instance, first);
        EXPECT_EQ(first->fullAdsCounter, 1);
        EXPECT_EQ(first->interstitial, firstAd);
        // The duplicate has AdMob switched on too, yet it must not ask for an interstitial of its
        // own.
        EXPECT_EQ(network->ads.size(), 1u);
    }
    EXPECT_TRUE(platform::Scene::SurvivesLoad(first->gameObject()));
}

TEST_F(AdsControllerTest, BannerCallsDoNothingAndDestroyAdsEndsTheInterstitial) {
    auto controller = Make(Admob());
    Frame();
    controller->ShowBanner();
    controller->HideBanner();
    EXPECT_FALSE(controller->bannerView);
    EXPECT_TRUE(controller->AdmobState());
    AdsController::DestroyAds();
    EXPECT_TRUE(network->ads[0]->destroyed());
    EXPECT_FALSE(controller->interstitial);
    // Ten seconds leave ample time for a replacement or a retry, so a count still at 1 means the
    // cycle has ended.
    for (int i = 0; i < 10; ++i) Frame(1);
    EXPECT_EQ(network->ads.size(), 1u);

    Fresh();
    network->ads.clear();
    auto withoutAdmob = Make({});
    AdsController::DestroyAds();
    EXPECT_FALSE(withoutAdmob->AdmobState());
    EXPECT_TRUE(network->ads.empty());
}

using AdsThreads = AdsControllerTest;

TEST_F(AdsThreads, DeliveriesFromAnotherThreadTakeEffectOnlyInTheDrain) {
    network->fromAnotherThread = true;
    video->fromAnotherThread = true;
    video->ready.insert("rewardedVideo");
    auto controller = Make(Admob());
    // Waits until the other thread has delivered its answer. The ad still not being loaded is then
    // due to the queue and not to a slow thread.
    network->threads.Join();
    EXPECT_FALSE(network->last().IsLoaded());
    Frame();
    EXPECT_TRUE(network->last().IsLoaded());

    // Three results pile up without a frame in between. The one frame below pays them all, 3 times
    // 30, and also handles the close by asking for a second ad.
    for (int i = 0; i < 3; ++i) {
        controller->RewardCoins();
        video->End(ShowResult::Finished);
    }
    network->last().Close();
    video->threads.Join();
    network->threads.Join();
    EXPECT_FALSE(store->HasKey("coins"));
    EXPECT_EQ(network->ads.size(), 1u);
    Frame();
    EXPECT_EQ(store->GetInt("coins"), 90);
    EXPECT_EQ(network->ads.size(), 2u);
}

}  // namespace
}  // namespace vorn
