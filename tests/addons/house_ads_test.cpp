// The house ad backend behind the ads controller: the picture drawn over the whole surface off screen, closed by Esc
// or after 5 s, and replaced by a fresh load.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AddonsFixture.h"
#include "TempDir.h"
#include "addons/AdsController.h"
#include "platform/ads/HouseAds.h"
#include "platform/render/DrawSurface.h"
#include "platform/render/Texture2D.h"

namespace vorn {
namespace {

using platform::Color;
using platform::Handle;
using platform::HouseAds;
using platform::World;

// Ties an ads controller to the shared house backend with a scripted Esc key. Tests move the clock
// with Frame, flip escape between frames, and watch house->showing() and house->Draw for the
// result.
class HouseAdsTest : public testing::AddonsFixture {
protected:
    HouseAdsTest() {
        platform::Ads::SetNetwork(nullptr);  // the house backend
        platform::Ads::SetVideo(nullptr);
        house->SetPictureFolder(std::string(VORN_CONTENT) + "/ads");
        // The query reads the member when it is asked, so setting escape between two frames acts
        // as pressing or releasing the key.
        house->SetEscapeQuery([this] { return escape; });
    }

    // Leaves an ad on screen for the caller. The two frames come first because the load starts in
    // one and is complete after the next. The checks are EXPECTs because gtest's ASSERT macros
    // cannot be used in a function that returns a value.
    Handle<AdsController> ShowingController() {
        AdsController::Settings s;
        s.b4showFullAds = 1;
        s.useAdmob = true;
        s.interstitialAdUnitId = "house";
        auto controller = World::CreateGameObject("Ads")->AddComponent<AdsController>(s);
        Frame();  // started: loading
        Frame();  // loaded
        EXPECT_TRUE(controller->interstitial && controller->interstitial->IsLoaded());
        AdsController::ShowAds();  // useAdmob: every draw picks the interstitial
        EXPECT_TRUE(house->showing());
        return controller;
    }

    std::shared_ptr<HouseAds> house = HouseAds::Shared();
    bool escape = false;
};

TEST_F(HouseAdsTest, ThePictureCoversTheSurfaceUntilEscThenANewOneLoads) {
    auto controller = ShowingController();
    // A second handle to the ad on screen, kept because the controller's own field points at the
    // replacement later on.
    const auto shown = controller->interstitial;

    platform::OffscreenSurface surface(64, 36);
    // A marker colour: a pixel the ad leaves undrawn stays magenta and fails the loop below with
    // its position.
    const Color magenta(1, 0, 1, 1);
    surface.Clear(magenta);
    house->Draw(surface);
    testing::TempDir dir;
    std::string error;
    ASSERT_TRUE(surface.SavePng(dir.path() / "frame.png", error)) << error;
    auto frame = platform::Texture2D::Load(dir.path() / "frame.png", error);
    ASSERT_TRUE(frame) << error;
    std::string pictureError;
    auto picture = house->FindPicture(pictureError);
    ASSERT_TRUE(picture) << pictureError;
    for (int y = 0; y < frame->height(); ++y)
        for (int x = 0; x < frame->width(); ++x) ASSERT_NE(frame->PixelAt(x, y), magenta) << x << ", " << y;
    // Ties the drawing to the picture itself; a plain fill would also have passed the magenta
    // check.
    EXPECT_EQ(frame->PixelAt(0, 0), picture->PixelAt(0, 0));

    // A frame without Esc keeps the ad up, so the closing that follows is due to the key.
    Frame();
    EXPECT_TRUE(house->showing());
    escape = true;
    Frame();  // Esc seen: closed
    EXPECT_FALSE(house->showing());
    Frame();  // the closed event: destroyed and replaced at once
    EXPECT_TRUE(shown->destroyed());
    ASSERT_TRUE(controller->interstitial);
    EXPECT_NE(controller->interstitial, shown);
    Frame();
    EXPECT_TRUE(controller->interstitial->IsLoaded());
}

TEST_F(HouseAdsTest, AnAdClosesAfterFiveSecondsAndAVideoCountsDown) {
    ShowingController();
    // Four frames of 1 s leave the ad at 4 s; the 1.01 s frame brings it to 5.01 s, just past the
    // limit.
    for (int i = 0; i < 4; ++i) Frame(1);
    EXPECT_TRUE(house->showing());
    Frame(1.01);
    EXPECT_FALSE(house->showing());

    auto& video = platform::Ads::Video();
    video.Initialize("house");
    ASSERT_TRUE(video.IsReady(AdsController::kRewardedPlacement));
    std::vector<platform::ShowResult> results;
    // What the video draws: its seconds left, in white on black.
    const auto drawn = [this] {
        platform::OffscreenSurface surface(160, 90);
        house->Draw(surface);
        std::vector<Color> pixels;
        for (int y = 0; y < 90; ++y)
            for (int x = 0; x < 160; ++x) pixels.push_back(surface.PixelAt(x, y));
        return pixels;
    };
    // The first pass lets the video run out and the second presses Esc. Both append to results, so
    // the final check reads Finished, then Skipped.
    for (bool skip : {false, true}) {
        escape = false;
        video.Show(AdsController::kRewardedPlacement, {[&](platform::ShowResult r) { results.push_back(r); }});
        Frame(1);
        if (!skip) {
            const auto four = drawn();  // 4 s left
            EXPECT_TRUE(std::count(four.begin(), four.end(), Color{1, 1, 1, 1}) > 0) << "no count drawn";
            // The count is rounded up: 4 s and 3.6 s left both show the same number, and 0.6 s
            // later, at 3 s, the drawing has to differ.
            Frame(0.4);
            EXPECT_EQ(drawn(), four) << "the count changed within its second";
            Frame(0.6);
            EXPECT_NE(drawn(), four) << "the count stood still";
        }
        // Without the skip, 2 s have passed here and six more frames run well beyond the 5 s. With
        // it, the key is down from the first of them.
        escape = skip;
        for (int i = 0; i < 6; ++i) Frame(1);
    }
    EXPECT_EQ(results, (std::vector<platform::ShowResult>{platform::ShowResult::Finished,
                                                            platform::ShowResult::Skipped}));
}

}  // namespace
}  // namespace vorn
