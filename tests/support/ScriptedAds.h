/*
 * Replaces the ad backends with objects a test steers. The network creates interstitials and keeps
 * them; each load is counted there and answered by the network's current setting, so choose the
 * answer before the game loads. Results go through DeliveryThreads, which calls the base class's
 * Deliver functions either at once or on a new thread. The video service works on its own: Show
 * only records the request, and the test ends it later with a result.
 */
#pragma once
// Scripted ad services for tests: they record what the game asked and answer as scripted, on the main thread's
// next drain like any backend, or from a thread of their own.
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/ads/Ads.h"

namespace vorn::testing {

// Runs deliveries on threads of their own; joins them when destroyed or asked.
class DeliveryThreads {
public:
    // Destroying a std::thread that is still joinable terminates the program, so the join has to
    // come first.
    ~DeliveryThreads() { Join(); }
    template <class F>
    void Run(bool onAnotherThread, F&& deliver) {
        // Without a thread of its own the delivery has been made by the time Run returns; with
        // one, call Join before relying on it.
        if (onAnotherThread)
            threads_.emplace_back(std::forward<F>(deliver));
        else
            deliver();
    }
    void Join() {
        for (auto& t : threads_) t.join();
        // Emptying the list lets Join be called again, as the destructor does after an explicit
        // call; joining the same thread twice throws.
        threads_.clear();
    }

private:
    std::vector<std::thread> threads_;
};

class ScriptedAdNetwork;

class ScriptedInterstitial final : public platform::InterstitialAd {
public:
    // Keeps a plain reference, so the network must outlive its ads' use of it.
    ScriptedInterstitial(std::string adUnitId, ScriptedAdNetwork& network)
        : InterstitialAd(std::move(adUnitId)), network_(network) {}
    void LoadAd(const platform::AdRequest& request) override;
    void Show() override;
    // The player closes the ad.
    void Close();
    void Load();
    void Fail(std::string message);
    int shows = 0;

private:
    void OnDestroyed() override;
    ScriptedAdNetwork& network_;
};

class ScriptedAdNetwork final : public platform::AdNetwork {
public:
    enum class Answer { Load, Fail, Nothing };

    std::shared_ptr<platform::InterstitialAd> CreateInterstitial(const std::string& adUnitId) override {
        auto ad = std::make_shared<ScriptedInterstitial>(adUnitId, *this);
        // The shared pointer kept here lets a test still look at an ad after the game has let go
        // of it.
        ads.push_back(ad);
        return ad;
    }
    // Needs at least one ad created before; back() on an empty vector is undefined.
    ScriptedInterstitial& last() { return *ads.back(); }
    int live() const {
        int n = 0;
        // The negated flag adds 1 or 0: three ads with one destroyed give 2.
        for (const auto& ad : ads) n += !ad->destroyed();
        return n;
    }

    Answer answer = Answer::Load;  // what each load answers
    bool fromAnotherThread = false;
    int loads = 0;
    int destroys = 0;
    std::vector<std::shared_ptr<ScriptedInterstitial>> ads;
    // Declared last and so destroyed first: running deliveries are joined while the ads and
    // counters still exist.
    DeliveryThreads threads;
};

inline void ScriptedInterstitial::LoadAd(const platform::AdRequest&) {
    // Counted before the answer, so loads that fail or get no answer count too. After Nothing, the
    // test can call Load or Fail itself.
    ++network_.loads;
    if (network_.answer == ScriptedAdNetwork::Answer::Load) Load();
    if (network_.answer == ScriptedAdNetwork::Answer::Fail) Fail("no fill");
}

inline void ScriptedInterstitial::Show() {
    // A show before the ad has loaded leaves the count unchanged.
    if (IsLoaded()) ++shows;
}

inline void ScriptedInterstitial::Close() {
    // The captured shared pointer keeps the ad alive until a delivery on another thread is over.
    // It requires an ad owned by a shared_ptr, as CreateInterstitial makes it.
    auto self = std::static_pointer_cast<ScriptedInterstitial>(shared_from_this());
    network_.threads.Run(network_.fromAnotherThread, [self] { self->DeliverClosed(); });
}

inline void ScriptedInterstitial::Load() {
    auto self = std::static_pointer_cast<ScriptedInterstitial>(shared_from_this());
    network_.threads.Run(network_.fromAnotherThread, [self] { self->DeliverLoaded(); });
}

inline void ScriptedInterstitial::Fail(std::string message) {
    auto self = std::static_pointer_cast<ScriptedInterstitial>(shared_from_this());
    network_.threads.Run(network_.fromAnotherThread, [self, message] { self->DeliverFailedToLoad(message); });
}

inline void ScriptedInterstitial::OnDestroyed() { ++network_.destroys; }

class ScriptedVideoAds final : public platform::VideoAds {
public:
    struct Shown {
        std::string placement;
        platform::ShowOptions options;
    };

    void Initialize(const std::string& gameId) override { initializedWith.push_back(gameId); }
    bool isInitialized() const override { return !initializedWith.empty(); }
    bool IsReady(const std::string& placement = {}) const override { return ready.count(placement) > 0; }
    void Show(const std::string& placement = {}, platform::ShowOptions options = {}) override {
        shown.push_back({placement, std::move(options)});
    }
    // The last video shown ends with this result.
    void End(platform::ShowResult result) {
        // A copy, because another Show may move the vector's elements while a thread still
        // delivers. Needs a video shown before; the entry stays in the list.
        auto options = shown.back().options;
        threads.Run(fromAnotherThread, [options, result] { DeliverResult(options, result); });
    }

    std::set<std::string> ready;  // placements ready ("" is the default one)
    bool fromAnotherThread = false;
    std::vector<std::string> initializedWith;
    std::vector<Shown> shown;
    DeliveryThreads threads;
};

}  // namespace vorn::testing
