/*
 * Runs the advertising cycle around one shared controller: an interstitial is requested, its
 * events come back to the handlers, and a close or a failed load replaces it with a new one. Menu
 * requests go through a static entry point to that controller, which counts them and shows a
 * full-screen ad when enough have come. Rewarded videos take a separate path that ends in the
 * saved coin balance. The interstitial and the id of the waiting retry are shared by these paths,
 * so both are cleared whenever the cycle is replaced or ended.
 */
#include "addons/AdsController.h"

#include <algorithm>
#include <climits>
#include <string>

#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/object/Scene.h"
#include "platform/object/World.h"
#include "platform/random/Random.h"
#include "platform/settings/SettingsStore.h"
#include "platform/time/Time.h"

namespace vorn {

using platform::Ads;
using platform::Log;

namespace {

using AdEvent = platform::InterstitialAd::AdEvent;
using AdHandler = AdEvent::Handler;

// The controller's three handlers with the events they belong to.
template <class Edit>
void EachHandler(platform::InterstitialAd& ad, const platform::Handle<AdsController>& self, Edit edit) {
    // Subscribing and unsubscribing both walk this list, so an event added here is also removed
    // before the ad is destroyed.
    edit(ad.OnAdFailedToLoad, AdHandler::Of<&AdsController::HandleOnAdFailedToLoad>(self));
    edit(ad.OnAdClosed, AdHandler::Of<&AdsController::HandleOnAdClosed>(self));
    edit(ad.OnAdLoaded, AdHandler::Of<&AdsController::HandleOnAdLoaded>(self));
}

}  // namespace

AdsController::AdsController(const Settings& settings)
    : b4showFullAds(settings.b4showFullAds),
      useVideoAds(settings.useVideoAds),
      useAdmob(settings.useAdmob),
      interstitialAdUnitId(settings.interstitialAdUnitId),
      videoAdsGameId(settings.videoAdsGameId) {}

void AdsController::Start() {
    SetUpSingleton();
    // The duplicate initialises the service too, when the first did not.
    if (useVideoAds && !Ads::Video().isInitialized()) Ads::Video().Initialize(videoAdsGameId);
    // A duplicate has only been handed to World::Destroy and still runs to this point; the check
    // keeps it from requesting an interstitial of its own.
    if (instance.Get() == this && useAdmob) RequestInterstitial();
}

void AdsController::SetUpSingleton() {
    if (instance && instance.Get() != this) {
        platform::World::Destroy(platform::Handle<platform::GameObject>(&gameObject()));
        return;
    }
    instance = platform::Handle<AdsController>(this);
    platform::Scene::DontDestroyOnLoad(gameObject());
}

void AdsController::RequestInterstitial() {
    if (!useAdmob) return;
    if (interstitialAdUnitId.empty()) {
        Log::Warning("Ads: no interstitial ad unit id is set; no interstitial is requested");
        return;
    }
    DestroyInterstitial();
    interstitial = Ads::Network().CreateInterstitial(interstitialAdUnitId);
    // The handlers are attached before LoadAd, so a result reported during that call is not
    // missed.
    SubscribeInterstitialEvents();
    adRequest = platform::AdRequest{};
    interstitial->LoadAd(*adRequest);
}

void AdsController::SubscribeInterstitialEvents() {
    EachHandler(*interstitial, platform::Handle<AdsController>(this),
                [](AdEvent& event, const AdHandler& handler) { event.Add(handler); });
}

void AdsController::UnsubscribeInterstitialEvents() {
    if (!interstitial) return;
    EachHandler(*interstitial, platform::Handle<AdsController>(this),
                [](AdEvent& event, const AdHandler& handler) { event.Remove(handler); });
}

void AdsController::DestroyInterstitial() {
    if (!interstitial) return;
    // Handlers come off while the ad still exists, so nothing it raises during or after Destroy
    // reaches the controller and starts another replacement.
    UnsubscribeInterstitialEvents();
    interstitial->Destroy();
    interstitial.reset();
}

void AdsController::HandleOnAdFailedToLoad(platform::InterstitialAd*, const platform::AdEventArgs&) {
    ReplaceInterstitial(true);
}

void AdsController::HandleOnAdClosed(platform::InterstitialAd*, const platform::AdEventArgs&) {
    ReplaceInterstitial(false);
}

void AdsController::HandleOnAdLoaded(platform::InterstitialAd*, const platform::AdEventArgs&) {
    retryDelay_ = kFirstRetrySeconds;
}

void AdsController::ReplaceInterstitial(bool afterFailure) {
    DestroyInterstitial();
    // Stopping the earlier routine keeps at most one retry waiting.
    platform::Routines::Stop(retry_);
    retry_ = 0;
    if (!afterFailure) {
        RequestInterstitial();
        return;
    }
    // Without a wait, a network that fails at once would be asked again in every frame for ever.
    const double due = platform::Time::realtimeSinceStartup() + retryDelay_;
    // The due time above already used the old delay, so the doubling applies to the next failure:
    // the first waits 1 s and stores 2, and after 64 the minimum of 128 and 64 stays 64.
    retryDelay_ = std::min(retryDelay_ * 2, kLastRetrySeconds);
    // The routine returns true to keep waiting and false once it has made its request.
    retry_ = platform::Routines::Start(*this, [this, due] {
        if (platform::Time::realtimeSinceStartup() < due) return true;
        // Cleared before the request, not after: a load that fails within the call starts a new
        // retry and stores its id here, which a later reset would lose.
        retry_ = 0;
        RequestInterstitial();
        return false;
    });
}

void AdsController::ShowAds() {
    if (AdsController* controller = instance.Get()) controller->ShowFullScreenAdIfDue();
}

// With b4showFullAds at 3, the first two calls only count and the third resets the counter and
// tries an ad. The reset comes before the choice, so a turn with no ad ready is still used up.
void AdsController::ShowFullScreenAdIfDue() {
    ++fullAdsCounter;
    Log::Info("SHOW FULL ADS CALLER; Counter Value is : " + std::to_string(fullAdsCounter));
    if (fullAdsCounter < b4showFullAds) return;
    Log::Info("COUNTER IS SUPERIOR TO SEUIL! GONNA SHOW ADS NOw!");
    fullAdsCounter = 0;
    const int r = platform::Random::Presentation().Range(0, 2);
    auto showInterstitial = [this] {
        if (interstitial && interstitial->IsLoaded()) interstitial->Show();
    };
    // Without the ad network the video is preferred whatever was drawn. A preferred video that is
    // not ready falls through to the interstitial, but a draw for the interstitial does not try
    // the video.
    const bool preferVideo = r == 0 || !useAdmob;
    if (preferVideo && useVideoAds && Ads::Video().IsReady()) {
        Ads::Video().Show();
        return;
    }
    if (useAdmob) showInterstitial();
}

void AdsController::RewardCoins() {
    Log::Info("OK.. GIVING HIM THE REWARD!");
    if (!Ads::Video().IsReady(kRewardedPlacement)) return;
    platform::ShowOptions options;
    // The result arrives later, when the controller may be gone; the callback therefore holds a
    // handle and looks it up again instead of keeping a raw pointer.
    options.resultCallback = [self = platform::Handle<AdsController>(this)](platform::ShowResult result) {
        if (AdsController* controller = self.Get()) controller->HandleRewardedVideoResult(result);
    };
    Ads::Video().Show(kRewardedPlacement, std::move(options));
}

void AdsController::HandleRewardedVideoResult(platform::ShowResult result) {
    switch (result) {
        case platform::ShowResult::Failed:
            Log::Error("The ad failed to be shown.");
            return;
        case platform::ShowResult::Skipped:
            Log::Info("The ad was skipped before reaching the end.");
            return;
        case platform::ShowResult::Finished: {
            Log::Info("The ad was successfully shown.");
            Log::Info("Watched");
            auto store = platform::SettingsStore::Current();
            const int coins = store->GetInt(kCoinsKey, 0);
            // The test subtracts from INT_MAX instead of adding to coins, so it cannot overflow
            // itself. A balance of 2147483617 still gains its full 30 and lands on INT_MAX;
            // anything higher is capped there.
            store->SetInt(kCoinsKey, coins > INT_MAX - kRewardCoins ? INT_MAX : coins + kRewardCoins);
            store->Save();
            return;
        }
    }
}

void AdsController::ShowBanner() {
    if (useAdmob && bannerView) bannerView->Show();
}

void AdsController::HideBanner() {
    if (useAdmob && bannerView) bannerView->Hide();
}

void AdsController::DestroyAds() {
    if (AdsController* controller = instance.Get()) controller->DestroyAdObjects();
}

void AdsController::DestroyAdObjects() {
    if (!useAdmob) return;
    if (bannerView) {
        bannerView->Destroy();
        bannerView.reset();
    }
    // This also removes the close and failure handlers, so the ad being destroyed cannot request a
    // successor.
    DestroyInterstitial();
    // The cycle ends here: a retry still waiting would start it again.
    platform::Routines::Stop(retry_);
    retry_ = 0;
}

}  // namespace vorn
