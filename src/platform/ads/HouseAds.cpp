#include "platform/ads/HouseAds.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/log/Log.h"
#include "platform/object/MainThread.h"
#include "platform/time/Time.h"

namespace vorn::platform {

std::shared_ptr<HouseAds> HouseAds::Shared() {
    static auto house = std::make_shared<HouseAds>();
    return house;
}

std::string HouseAds::FindPicture() const {
    std::vector<std::string> found;
    std::error_code ec;
    for (auto it = std::filesystem::directory_iterator(pictureFolder_, ec); !ec && it != std::filesystem::end(it);
         it.increment(ec)) {
        if (it->is_regular_file(ec) && it->path().extension() == ".png") found.push_back(it->path().string());
    }
    if (found.empty()) return {};
    return *std::min_element(found.begin(), found.end());
}

bool HouseAds::Begin(HouseAdShowing::Kind kind, std::string picturePath, std::function<void(bool)> ended) {
    if (showing_) return false;
    showing_ = HouseAdShowing{kind, std::move(picturePath), Time::realtimeSinceStartup() + kShowSeconds};
    ended_ = std::move(ended);
    const unsigned generation = ++generation_;
    MainThread::Post([this, generation] { Tick(generation); });
    return true;
}

// Runs once per drain while something shows, posting itself for the next one.
void HouseAds::Tick(unsigned generation) {
    if (generation != generation_ || !showing_) return;
    const bool skipped = escapeDown_ && escapeDown_();
    if (!skipped && Time::realtimeSinceStartup() < showing_->endsAt) {
        MainThread::Post([this, generation] { Tick(generation); });
        return;
    }
    showing_.reset();
    auto ended = std::move(ended_);
    ended_ = nullptr;
    if (ended) ended(skipped);
}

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
        picture_ = house_->FindPicture();
        if (picture_.empty())
            DeliverFailedToLoad("no house ad picture (.png) found");
        else
            DeliverLoaded();
    }

    void Show() override {
        if (!IsLoaded()) return;
        std::weak_ptr<InterstitialAd> self = weak_from_this();
        house_->Begin(HouseAdShowing::Kind::Picture, picture_, [self](bool) {
            if (auto ad = std::static_pointer_cast<HouseInterstitial>(self.lock())) ad->DeliverClosed();
        });
    }

private:
    std::shared_ptr<HouseAds> house_;
    std::string picture_;
};

}  // namespace

std::shared_ptr<InterstitialAd> HouseAdNetwork::CreateInterstitial(const std::string& adUnitId) {
    return std::make_shared<HouseInterstitial>(adUnitId, house_);
}

void HouseVideoAds::Initialize(const std::string&) { initialized_ = true; }

bool HouseVideoAds::IsReady(const std::string&) const { return initialized_ && !house_->showing(); }

void HouseVideoAds::Show(const std::string&, ShowOptions options) {
    if (!IsReady()) {
        DeliverResult(std::move(options), ShowResult::Failed);
        return;
    }
    auto callback = options;
    house_->Begin(HouseAdShowing::Kind::Video, {}, [callback](bool skipped) {
        DeliverResult(callback, skipped ? ShowResult::Skipped : ShowResult::Finished);
    });
}

}  // namespace vorn::platform
