// Video playback: paths, the headless backend's timing, refusals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TempDir.h"
#include "platform/log/Log.h"
#include "platform/object/MainThread.h"
#include "platform/object/Routines.h"
#include "platform/resources/Resources.h"
#include "platform/time/Time.h"
#include "platform/render/DrawSurface.h"
#include "platform/video/DecodedVideo.h"
#include "platform/video/VideoDecoder.h"
#include "platform/video/VideoPlayer.h"
#include "tools/StoryVideos.h"

namespace vorn::platform {
namespace {

// Base for the playback tests. The player, the clock and the frame services are static, so they
// are reset around each test.
class VideoTest : public ::testing::Test {
protected:
    void SetUp() override {
        VideoPlayer::Reset();
        Time::Reset();
    }
    // Completions capture locals of the test by reference, so one still pending must not run after
    // the test has returned.
    void TearDown() override {
        ResetFrameServices();
        VideoPlayer::Reset();
        Time::Reset();
    }
    // One frame of the game loop: the clock moves first, so the services already see the new
    // frame. Calling RunFrameServices alone stands for work within the same frame.
    static void Frame() {
        Time::AdvanceFrame(1.0f / 60);
        RunFrameServices();
    }
};

// An accepted clip completes once the frame count has moved on, not in the frame that asked. Two
// plays may be pending together and complete in the order they were asked for.
TEST_F(VideoTest, HeadlessPlaysFinishAtTheNextFrameRecordingThePathAsGiven) {
    std::vector<std::string> finished;
    VideoPlayer::Play("clips/intro.mp4", [&] { finished.push_back("intro"); });
    VideoPlayer::Play("%Data%/x.mp4", [&] { finished.push_back("x"); });
    EXPECT_TRUE(VideoPlayer::isPlaying());
    RunFrameServices();  // a drain within the frame that asked
    EXPECT_TRUE(finished.empty());
    Frame();
    EXPECT_EQ(finished, (std::vector<std::string>{"intro", "x"}));
    EXPECT_FALSE(VideoPlayer::isPlaying());
    // The recorder keeps the strings as passed in, so "%Data%" appears unexpanded.
    EXPECT_EQ(VideoPlayer::Recorder()->Played(), (std::vector<std::string>{"clips/intro.mp4", "%Data%/x.mp4"}));
    Frame();
    // A further frame must not run the completions a second time.
    EXPECT_EQ(finished.size(), 2u);
}

// A refused path does not reach the backend, but its completion still runs, so a caller waiting
// for the end of the video is not left hanging. Unlike an accepted clip, it needs no new frame.
TEST_F(VideoTest, AContentPathLeavingTheFolderIsRefusedWithOneLineAndFinishesAtOnce) {
    CapturedLog log;
    int finished = 0;
    VideoPlayer::Play("../outside.mp4", [&] { ++finished; });
    EXPECT_TRUE(VideoPlayer::Recorder()->Played().empty());
    RunFrameServices();
    EXPECT_EQ(finished, 1);
    const auto lines = log.Lines();
    ASSERT_EQ(lines.size(), 1u) << lines[0].text << " / " << lines.back().text;
    EXPECT_EQ(lines[0].level, LogLevel::Error);
    EXPECT_NE(lines[0].text.find("leaves the content folder"), std::string::npos) << lines[0].text;
}

// Reaching the end of the clip must not try to call the empty function.
TEST_F(VideoTest, AnEmptyCompletionIsAllowed) {
    VideoPlayer::Play("a.mp4", {});
    Frame();
    EXPECT_FALSE(VideoPlayer::isPlaying());
}

// Decoding, off screen.

const std::vector<tools::Rgb> kTwelveColours = {
    {255, 0, 0},   {0, 255, 0},   {0, 0, 255},     {255, 255, 0}, {0, 255, 255}, {255, 0, 255},
    {255, 255, 255}, {0, 0, 0},   {128, 0, 0},     {0, 128, 0},   {0, 0, 128},   {128, 128, 128},
};

// The index of the listed colour nearest to c.
int Nearest(const Color& c) {
    int best = -1;
    // Larger than the greatest possible distance, 3 * 255 * 255 = 195075, so the first colour is
    // taken as a candidate.
    float bestDistance = 1e9f;
    for (size_t i = 0; i < kTwelveColours.size(); ++i) {
        const auto& k = kTwelveColours[i];
        const float dr = c.r * 255 - k.r, dg = c.g * 255 - k.g, db = c.b * 255 - k.b;
        // The squared distance is enough for finding the nearest one. Decoded colours need not
        // match exactly, which is why the tests compare list indices.
        const float d = dr * dr + dg * dg + db * db;
        // The comma joins both assignments under the one condition. On a tie the earlier index
        // stays.
        if (d < bestDistance) bestDistance = d, best = static_cast<int>(i);
    }
    return best;
}

// Adds a real clip to the fixture: twelve single-colour pictures, twelve a second, 64 by 48
// pixels, so it lasts one second. Real time comes from a variable that the test moves by hand.
class DecodedVideoTest : public VideoTest {
protected:
    void SetUp() override {
        VideoTest::SetUp();
        now = 0;
        // The lambda needs no capture because now is static; for the same reason its value
        // outlives a test and is set back to 0 above.
        Time::SetRealtimeSource([] { return now; });
        std::string error;
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without
        // its clip.
        ASSERT_TRUE(tools::EncodeColourClip(dir.path() / "twelve.mp4", kTwelveColours, 12, 64, 48, error)) << error;
    }
    testing::TempDir dir;
    static inline double now = 0;
};

TEST_F(DecodedVideoTest, TheDecoderGivesEveryPictureInOrderAtItsTimeStamp) {
    std::string error;
    auto decoder = VideoDecoder::Open((dir.path() / "twelve.mp4").string(), error);
    ASSERT_TRUE(decoder) << error;
    EXPECT_EQ(decoder->width(), 64);
    EXPECT_EQ(decoder->height(), 48);
    VideoFrame frame;
    std::vector<int> colours;
    std::vector<double> times;
    while (decoder->Next(frame)) {
        // The centre pixel, row 24 and column 32, at four bytes a pixel: (24 * 64 + 32) * 4 =
        // 6272.
        const auto* p = &frame.rgba[(static_cast<size_t>(24) * 64 + 32) * 4];
        colours.push_back(Nearest(Color(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1)));
        times.push_back(frame.time);
    }
    // The loop stops when Next returns false; the error text tells whether that was a fault or the
    // end of the clip.
    EXPECT_TRUE(decoder->error().empty()) << decoder->error();
    EXPECT_EQ(colours, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    ASSERT_EQ(times.size(), 12u);
    for (size_t i = 0; i < times.size(); ++i) EXPECT_NEAR(times[i], static_cast<double>(i) / 12, 1e-6);
}

TEST_F(DecodedVideoTest, OffScreenTheClipShowsItsColoursInOrderAndFinishesOnceAtTheEnd) {
    auto video = std::make_shared<DecodedVideo>();
    // The backend has to be in place before Play, which hands the clip to it.
    VideoPlayer::SetBackend(video);
    Resources::SetRoot(dir.path());
    int finished = 0;
    VideoPlayer::Play("twelve.mp4", [&] { ++finished; });
    OffscreenSurface surface(160, 90);
    std::vector<int> shown;
    // Rendered frames at 60 a second: five per picture of the clip.
    for (int frame = 0; frame < 80 && !finished; ++frame) {
        // This grey is nearest to index 11, so a frame in which the clip draws nothing would show
        // up as a colour out of turn.
        surface.Clear(Color(0.5f, 0.5f, 0.5f, 1));
        video->Draw(surface);
        const int colour = Nearest(surface.PixelAt(80, 45));
        // Notes a colour just when it changes, so about five renders of a picture become one
        // entry, while a skipped or repeated picture still changes the list.
        if (shown.empty() || shown.back() != colour) shown.push_back(colour);
        // Real time moves after drawing and before the frame runs, so the first draw happens at
        // time 0 and the services see the advanced clock.
        now += 1.0 / 60;
        Frame();
    }
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    EXPECT_EQ(finished, 1);
    EXPECT_NEAR(now, 1.0, 0.02) << "finished when the last picture has had its twelfth of a second";
    EXPECT_FALSE(video->isPlaying());
}

TEST_F(DecodedVideoTest, AFileThatCannotBeOpenedFinishesAtOnceWithOneLogLine) {
    VideoPlayer::SetBackend(std::make_shared<DecodedVideo>());
    Resources::SetRoot(dir.path());
    dir.Write("broken.mp4", "not a video");
    // One file does not exist and the other exists without being a video; both must end the same
    // way, without waiting for a new frame.
    for (const char* path : {"missing.mp4", "broken.mp4"}) {
        SCOPED_TRACE(path);
        // The log and the counter are made anew for each path, so the counts of one do not mix
        // with the other.
        CapturedLog log;
        int finished = 0;
        VideoPlayer::Play(path, [&] { ++finished; });
        RunFrameServices();
        EXPECT_EQ(finished, 1);
        EXPECT_EQ(log.Lines().size(), 1u);
    }
}

// The larger of the two scales wins and the result is centred. For 64 by 48 on 160 by 90 the
// scales are 2.5 and 1.875, so the clip becomes 160 by 120 and starts at y = (90 - 120) / 2 = -15.
TEST(CoverRect, FillsTheSurfaceWithTheAspectKeptAndCutsTheOverflow) {
    struct Case {
        int w, h, sw, sh;
        Rect expected;
    };
    for (const Case& c : {Case{64, 48, 160, 90, {0, -15, 160, 120}}, Case{320, 180, 100, 100, {-38.888893f, 0, 177.77779f, 100}},
                          Case{10, 10, 50, 50, {0, 0, 50, 50}}}) {
        const Rect r = CoverRect(c.w, c.h, c.sw, c.sh);
        EXPECT_NEAR(r.x, c.expected.x, 1e-3);
        EXPECT_NEAR(r.y, c.expected.y, 1e-3);
        EXPECT_NEAR(r.width, c.expected.width, 1e-3);
        EXPECT_NEAR(r.height, c.expected.height, 1e-3);
    }
}

}  // namespace
}  // namespace vorn::platform
