#pragma once
// The game's one advertising component. It keeps an interstitial of the ad network loading, turns every
// `b4showFullAds`-th ad request of the menus into a full-screen ad (an interstitial or a video, chosen at random) and
// pays 30 coins for each rewarded video watched to the end. It lives for the whole run and draws nothing itself.
//
// Ad events and video results reach it on the main thread (the ad services hand them over there). The random choice
// draws from the presentation generator: one device shows ads alone, so the fight's sequence must not move.
#include <memory>
#include <optional>
#include <string>

#include "platform/ads/Ads.h"
#include "platform/object/Component.h"
#include "platform/object/Routines.h"

namespace vorn {

class AdsController : public platform::Component {
public:
    // The designer and deployment settings, as the scene data gives them.
    struct Settings {
        int b4showFullAds = 3;
        bool useVideoAds = false;
        bool useAdmob = false;
        std::string interstitialAdUnitId;
        std::string videoAdsGameId;
    };

    static constexpr const char* kRewardedPlacement = "rewardedVideo";
    static constexpr const char* kCoinsKey = "coins";
    static constexpr int kRewardCoins = 30;
    // A failed load is asked again after 1 s, then 2, 4 ... up to 64 s; a load puts the wait back to 1 s.
    static constexpr double kFirstRetrySeconds = 1;
    static constexpr double kLastRetrySeconds = 64;

    AdsController() = default;
    explicit AdsController(const Settings& settings);

    // The settings that scene data gives.
    template <class V>
    static void Fields(V& v) {
        v("b4showFullAds", &AdsController::b4showFullAds);
        v("useVideoAds", &AdsController::useVideoAds);
        v("useAdmob", &AdsController::useAdmob);
        v("interstitialAdUnitId", &AdsController::interstitialAdUnitId);
        v("videoAdsGameId", &AdsController::videoAdsGameId);
    }

    int b4showFullAds = 3;
    bool useVideoAds = false;
    static inline platform::Handle<AdsController> instance;
    int fullAdsCounter = 0;
    std::shared_ptr<platform::BannerView> bannerView;
    std::shared_ptr<platform::InterstitialAd> interstitial;
    std::optional<platform::AdRequest> adRequest;
    bool useAdmob = false;
    std::string interstitialAdUnitId;
    std::string videoAdsGameId;

    // Counts one ad request of a menu; nothing when no controller exists. Nothing waits for the ad.
    static void ShowAds();
    // Asks for a rewarded video; the coins come with its result.
    void RewardCoins();
    void ShowBanner();
    void HideBanner();
    static void DestroyAds();
    bool AdmobState() const { return useAdmob; }

    void HandleOnAdFailedToLoad(platform::InterstitialAd* sender, const platform::AdEventArgs& args);
    void HandleOnAdClosed(platform::InterstitialAd* sender, const platform::AdEventArgs& args);
    void HandleOnAdLoaded(platform::InterstitialAd* sender, const platform::AdEventArgs& args);

    // Seconds the next retry after a failed load waits.
    double retryDelay() const { return retryDelay_; }
    bool retryPending() const { return platform::Routines::IsRunning(retry_); }

protected:
    // The work of its creation runs in the start pass, once scene data has set the fields: the singleton check and
    // the video service, then the first interstitial.
    void Start() override;

private:
    void SetUpSingleton();
    void RequestInterstitial();
    void SubscribeInterstitialEvents();
    void UnsubscribeInterstitialEvents();
    void ShowFullScreenAdIfDue();
    void HandleRewardedVideoResult(platform::ShowResult result);
    void DestroyAdObjects();
    // Destroys the interstitial and requests the next: at once after a close, after the back-off after a failure.
    void ReplaceInterstitial(bool afterFailure);
    void DestroyInterstitial();

    double retryDelay_ = kFirstRetrySeconds;
    platform::Routines::Id retry_ = 0;
};

}  // namespace vorn
