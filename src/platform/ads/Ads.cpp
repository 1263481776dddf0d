/*
 * Carries ad events and results from a backend's thread to the main thread, and holds the two ad
 * services in use. Each Deliver function posts a closure; when it runs, an ad's loaded state is
 * changed first and its event raised after, so listeners see the new state. Both services sit in
 * one function-local static, and an empty slot is filled with the house backend on the next
 * request.
 */
#include "platform/ads/Ads.h"

#include <utility>

#include "platform/ads/HouseAds.h"
#include "platform/object/MainThread.h"

namespace vorn::platform {

void InterstitialAd::Destroy() {
    if (destroyed_) return;
    // Set before OnDestroyed runs, so a nested or repeated Destroy returns above and the backend
    // lets go only once.
    destroyed_ = true;
    loaded_ = false;
    OnDestroyed();
}

void InterstitialAd::Deliver(std::function<void(InterstitialAd&)> change) {
    // The weak reference means a queued event does not keep its ad alive: if the last owner is
    // gone by the time this runs, the event is dropped.
    MainThread::Post([ad = weak_from_this(), change = std::move(change)] {
        auto live = ad.lock();
        if (live && !live->destroyed_) change(*live);
    });
}

void InterstitialAd::DeliverLoaded() {
    Deliver([](InterstitialAd& ad) {
        ad.loaded_ = true;
        ad.OnAdLoaded.Raise(&ad, AdEventArgs{});
    });
}

void InterstitialAd::DeliverFailedToLoad(std::string message) {
    Deliver([message = std::move(message)](InterstitialAd& ad) {
        ad.loaded_ = false;
        ad.OnAdFailedToLoad.Raise(&ad, AdEventArgs{message});
    });
}

void InterstitialAd::DeliverClosed() {
    Deliver([](InterstitialAd& ad) {
        ad.loaded_ = false;
        ad.OnAdClosed.Raise(&ad, AdEventArgs{});
    });
}

void VideoAds::DeliverResult(ShowOptions options, ShowResult result) {
    MainThread::Post([options = std::move(options), result] {
        if (options.resultCallback) options.resultCallback(result);
    });
}

namespace {

struct Services {
    std::shared_ptr<AdNetwork> network;
    std::shared_ptr<VideoAds> video;
};

Services& TheServices() {
    static Services services;
    return services;
}

}  // namespace

AdNetwork& Ads::Network() {
    auto& s = TheServices();
    if (!s.network) s.network = std::make_shared<HouseAdNetwork>(HouseAds::Shared());
    return *s.network;
}

VideoAds& Ads::Video() {
    auto& s = TheServices();
    if (!s.video) s.video = std::make_shared<HouseVideoAds>(HouseAds::Shared());
    return *s.video;
}

void Ads::SetNetwork(std::shared_ptr<AdNetwork> network) { TheServices().network = std::move(network); }
void Ads::SetVideo(std::shared_ptr<VideoAds> video) { TheServices().video = std::move(video); }

void Ads::Reset() {
    // The next request builds a new house service, and a new video service needs Initialize again
    // before it is ready.
    TheServices() = {};
    HouseAds::Shared()->Reset();
}

}  // namespace vorn::platform
