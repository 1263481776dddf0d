/*
 * Shows house ads one at a time and reports how each ended through the ad interfaces. Begin fills
 * the single showing slot that pictures and videos share; Tick then reposts itself on the
 * main-thread queue until Esc or the deadline empties the slot and runs the end callback. Draw
 * only reads the slot. The interstitial and the video service turn that callback into a closed
 * event or a show result, which is itself posted and so arrives after the slot is free.
 */
#include "platform/ads/HouseAds.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/log/Log.h"
#include "platform/render/DrawSurface.h"
#include "platform/render/Texture2D.h"
#include "platform/object/MainThread.h"
#include "platform/time/Time.h"

namespace vorn::platform {

std::shared_ptr<HouseAds> HouseAds::Shared() {
    static auto house = std::make_shared<HouseAds>();
    return house;
}

Ref<Texture2D> HouseAds::FindPicture(std::string& error) const {
    std::vector<std::string> found;
    std::error_code ec;
    // The error_code overloads report a missing folder through `ec` instead of throwing; the loop
    // then finds nothing and the error below is returned.
    for (auto it = std::filesystem::directory_iterator(pictureFolder_, ec); !ec && it != std::filesystem::end(it);
         it.increment(ec)) {
        if (it->is_regular_file(ec) && it->path().extension() == ".png") found.push_back(it->path().string());
    }
    if (found.empty()) {
        error = "no house ad picture (.png) in " + pictureFolder_;
        return nullptr;
    }
    // Directory order is unspecified, so the smallest path is taken: of b.png and a.png it is
    // a.png, whichever is listed first.
    const std::string file = *std::min_element(found.begin(), found.end());
    auto picture = Texture2D::Load(file, error);
    if (!picture) error = file + ": " + error;
    return picture;
}

bool HouseAds::Begin(HouseAdShowing::Kind kind, Ref<Texture2D> picture, std::function<void(bool)> ended) {
    if (showing_) return false;
    showing_ = HouseAdShowing{kind, std::move(picture), Time::realtimeSinceStartup() + kShowSeconds};
    ended_ = std::move(ended);
    // Each showing has its own number. A tick still queued from before a Reset no longer matches
    // and stops without touching a newer showing.
    const unsigned generation = ++generation_;
    MainThread::Post([this, generation] { Tick(generation); });
    return true;
}

// Runs once per drain while something shows, posting itself for the next one.
void HouseAds::Tick(unsigned generation) {
    if (generation != generation_ || !showing_) return;
    // Esc is asked before the clock, so a showing whose time runs out while Esc is down still
    // counts as skipped.
    const bool skipped = escapeDown_ && escapeDown_();
    if (!skipped && Time::realtimeSinceStartup() < showing_->endsAt) {
        MainThread::Post([this, generation] { Tick(generation); });
        return;
    }
    // The slot is emptied and the callback moved out before the call, so the callback can Begin
    // another showing without losing it here.
    showing_.reset();
    auto ended = std::move(ended_);
    ended_ = nullptr;
    if (ended) ended(skipped);
}

void HouseAds::Draw(DrawSurface& surface) const {
    if (!showing_) return;
    const Rect whole{0, 0, static_cast<float>(surface.width()), static_cast<float>(surface.height())};
    if (showing_->kind == HouseAdShowing::Kind::Picture && showing_->picture) {
        const auto& p = *showing_->picture;
        surface.DrawTexture(showing_->picture, Rect{0, 0, static_cast<float>(p.width()), static_cast<float>(p.height())},
                            whole, Color{1, 1, 1, 1});
        return;
    }
    surface.FillRect(whole, Color{0, 0, 0, 1});
    // Rounded up below: 4.2 s left reads 5. The lower bound of 0 covers a draw that falls between
    // the deadline and the next tick.
    const double left = std::max(0.0, showing_->endsAt - Time::realtimeSinceStartup());
    surface.DrawText("Ad - " + std::to_string(static_cast<int>(std::ceil(left))), "", surface.height() / 10, whole,
                     TextAnchor::MiddleCenter, Color{1, 1, 1, 1});
}

// The end callback is discarded without being called, so a showing cut off here gives neither a
// closed event nor a video result.
void HouseAds::Reset() {
    ++generation_;
    showing_.reset();
    ended_ = nullptr;
    escapeDown_ = nullptr;
    pictureFolder_ = "content/ads";
}

namespace {

class HouseInterstitial final : public InterstitialAd {
public:
    HouseInterstitial(std::string adUnitId, std::shared_ptr<HouseAds> house)
        : InterstitialAd(std::move(adUnitId)), house_(std::move(house)) {}

    void LoadAd(const AdRequest&) override {
        std::string error;
        picture_ = house_->FindPicture(error);
        if (picture_)
            DeliverLoaded();
        else
            DeliverFailedToLoad(error);
    }

    void Show() override {
        if (!IsLoaded()) return;
        // Held weakly so that a showing does not keep its ad alive; the picture has its own
        // reference in the slot and stays drawable.
        std::weak_ptr<InterstitialAd> self = weak_from_this();
        house_->Begin(HouseAdShowing::Kind::Picture, picture_, [self](bool) {
            if (auto ad = std::static_pointer_cast<HouseInterstitial>(self.lock())) ad->DeliverClosed();
        });
    }

private:
    std::shared_ptr<HouseAds> house_;
    Ref<Texture2D> picture_;
};

}  // namespace

std::shared_ptr<InterstitialAd> HouseAdNetwork::CreateInterstitial(const std::string& adUnitId) {
    return std::make_shared<HouseInterstitial>(adUnitId, house_);
}

void HouseVideoAds::Initialize(const std::string&) { initialized_ = true; }

bool HouseVideoAds::IsReady(const std::string&) const { return initialized_ && !house_->showing(); }

void HouseVideoAds::Show(const std::string&, ShowOptions options) {
    if (!IsReady()) {
        // A refusal goes through the queue like any other result, so the caller's callback does
        // not run inside Show.
        DeliverResult(std::move(options), ShowResult::Failed);
        return;
    }
    auto callback = options;
    house_->Begin(HouseAdShowing::Kind::Video, {}, [callback](bool skipped) {
        DeliverResult(callback, skipped ? ShowResult::Skipped : ShowResult::Finished);
    });
}

}  // namespace vorn::platform
