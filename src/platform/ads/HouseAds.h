#pragma once
// The local ad backend: house ads. An interstitial is a picture from the house-ad folder (content/ads/), loaded at
// the next frame and shown over everything until Esc or 5 s have passed; a video is a 5 s countdown that Esc skips.
// One shows at a time; what shows is left in `showing()` for the drawing pass.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ads/Ads.h"
#include "platform/records/Ref.h"

namespace vorn::platform {
class DrawSurface;
class Texture2D;
}  // namespace vorn::platform

namespace vorn::platform {

struct HouseAdShowing {
    enum class Kind { Picture, Video };
    Kind kind = Kind::Picture;
    Ref<Texture2D> picture;  // Picture: what is shown
    double endsAt = 0;        // real time
};

class HouseAds {
public:
    static constexpr double kShowSeconds = 5.0;

    static std::shared_ptr<HouseAds> Shared();

    // Default "content/ads".
    void SetPictureFolder(std::string folder) { pictureFolder_ = std::move(folder); }
    // Asked each frame while an ad shows; none means Esc is never down.
    void SetEscapeQuery(std::function<bool()> escapeDown) { escapeDown_ = std::move(escapeDown); }

    // The first .png of the folder by name, decoded; null, with `error` set, when there is none that decodes.
    Ref<Texture2D> FindPicture(std::string& error) const;
    const std::optional<HouseAdShowing>& showing() const { return showing_; }
    // Starts showing unless something already shows; `ended` runs on the main thread with whether Esc ended it.
    bool Begin(HouseAdShowing::Kind kind, Ref<Texture2D> picture, std::function<void(bool skipped)> ended);
    // Over everything else of the frame: the picture stretched over the whole surface, or the video's dark screen
    // with its seconds left. Nothing when nothing shows.
    void Draw(DrawSurface& surface) const;
    void Reset();

private:
    void Tick(unsigned generation);

    std::string pictureFolder_ = "content/ads";
    std::function<bool()> escapeDown_;
    std::optional<HouseAdShowing> showing_;
    std::function<void(bool)> ended_;
    unsigned generation_ = 0;
};

class HouseAdNetwork final : public AdNetwork {
public:
    explicit HouseAdNetwork(std::shared_ptr<HouseAds> house) : house_(std::move(house)) {}
    std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnitId) override;

private:
    std::shared_ptr<HouseAds> house_;
};

class HouseVideoAds final : public VideoAds {
public:
    explicit HouseVideoAds(std::shared_ptr<HouseAds> house) : house_(std::move(house)) {}
    void Initialize(const std::string& gameId) override;
    bool isInitialized() const override { return initialized_; }
    bool IsReady(const std::string& placement = {}) const override;
    void Show(const std::string& placement = {}, ShowOptions options = {}) override;

private:
    std::shared_ptr<HouseAds> house_;
    bool initialized_ = false;
};

}  // namespace vorn::platform
