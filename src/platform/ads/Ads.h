#pragma once
// The advertising services the game talks to: an ad network with full-screen interstitials (and a banner view), and
// a video-ads service that plays a video by placement and reports how it ended. Their backends may deliver events
// and results on any thread; the game sees them only on the main thread, at the drain of the main-thread queue.
#include <functional>
#include <memory>
#include <string>

#include "platform/events/Event.h"

namespace vorn::platform {

// An ad request with the ad network's default options: no keywords, targeting or test devices.
struct AdRequest {};

struct AdEventArgs {
    std::string message;
};

// One full-screen ad of the ad network. Its owner destroys it; after Destroy no event of it is raised.
class InterstitialAd : public std::enable_shared_from_this<InterstitialAd> {
public:
    using AdEvent = Event<void(InterstitialAd* sender, const AdEventArgs& args)>;

    explicit InterstitialAd(std::string adUnitId) : adUnitId_(std::move(adUnitId)) {}
    virtual ~InterstitialAd() = default;
    InterstitialAd(const InterstitialAd&) = delete;
    InterstitialAd& operator=(const InterstitialAd&) = delete;

    const std::string& adUnitId() const { return adUnitId_; }
    // Main thread. The answer comes later as loaded or OnAdFailedToLoad.
    virtual void LoadAd(const AdRequest& request) = 0;
    bool IsLoaded() const { return loaded_ && !destroyed_; }
    // Main thread; shows it when it has loaded. OnAdClosed follows when the player closes it.
    virtual void Show() = 0;
    void Destroy();
    bool destroyed() const { return destroyed_; }

    AdEvent OnAdLoaded;
    AdEvent OnAdFailedToLoad;
    AdEvent OnAdClosed;

protected:
    // Backends call these from any thread; the change and its event reach the main thread at the next drain, and
    // are dropped when the ad has been destroyed meanwhile.
    void DeliverLoaded();
    void DeliverFailedToLoad(std::string message);
    void DeliverClosed();
    // Main thread, from Destroy: what the backend must let go.
    virtual void OnDestroyed() {}

private:
    void Deliver(std::function<void(InterstitialAd&)> change);

    const std::string adUnitId_;
    bool loaded_ = false;
    bool destroyed_ = false;
};

// The banner of the ad network. Nothing in the game creates one.
class BannerView {
public:
    virtual ~BannerView() = default;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void Destroy() = 0;
};

class AdNetwork {
public:
    virtual ~AdNetwork() = default;
    virtual std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnitId) = 0;
};

enum class ShowResult { Failed, Skipped, Finished };

struct ShowOptions {
    // Main thread, once, when the video ends.
    std::function<void(ShowResult)> resultCallback;
};

class VideoAds {
public:
    virtual ~VideoAds() = default;
    virtual void Initialize(const std::string& gameId) = 0;
    virtual bool isInitialized() const = 0;
    // The empty placement is the service's default one.
    virtual bool IsReady(const std::string& placement = {}) const = 0;
    virtual void Show(const std::string& placement = {}, ShowOptions options = {}) = 0;

protected:
    // Backends call this from any thread; the callback runs on the main thread at the next drain.
    static void DeliverResult(ShowOptions options, ShowResult result);
};

// The services the game uses. Until a backend is installed both are the house backend.
class Ads {
public:
    static AdNetwork& Network();
    static VideoAds& Video();
    static void SetNetwork(std::shared_ptr<AdNetwork> network);
    static void SetVideo(std::shared_ptr<VideoAds> video);
    // Both back to the house backend.
    static void Reset();
};

}  // namespace vorn::platform
