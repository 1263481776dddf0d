/*
 * Plays a clip against the real-time clock and runs a completion when it ends. Play opens the file
 * and decodes one picture ahead; a job on the MainThread queue then calls Advance and posts itself
 * again until Finish drops the clip. Draw only reads picture_, which is null between clips.
 */
#include "platform/video/DecodedVideo.h"

#include <algorithm>
#include <utility>

#include "platform/log/Log.h"
#include "platform/object/MainThread.h"
#include "platform/render/DrawSurface.h"
#include "platform/time/Time.h"

namespace vorn::platform {

namespace {
// A clip with a single picture shows it this long.
constexpr double kDefaultPictureLength = 1.0 / 25;
}  // namespace

// The larger of the two ratios fills both sides. 1920 × 1080 on 1024 × 768 gives 0.533 and 0.711,
// so the picture becomes about 1365 × 768 at x = -171. An empty picture size would divide by zero
// and gets the whole surface instead.
Rect CoverRect(int w, int h, int sw, int sh) {
    if (w <= 0 || h <= 0) return {0, 0, static_cast<float>(sw), static_cast<float>(sh)};
    const float scale = std::max(static_cast<float>(sw) / static_cast<float>(w),
                                 static_cast<float>(sh) / static_cast<float>(h));
    const float dw = static_cast<float>(w) * scale;
    const float dh = static_cast<float>(h) * scale;
    return {(static_cast<float>(sw) - dw) * 0.5f, (static_cast<float>(sh) - dh) * 0.5f, dw, dh};
}

void DecodedVideo::Play(const std::string& requested, const std::string& file, std::function<void()> finished) {
    // A clip still playing makes way for the new one: its completion runs now.
    if (clip_) Finish();
    std::string error;
    auto decoder = VideoDecoder::Open(file, error);
    if (!decoder) {
        Log::Error("Video \"" + requested + "\": " + error);
        MainThread::Post(std::move(finished));
        return;
    }
    clip_ = std::make_unique<Clip>();
    // A job still queued for an earlier clip sees another number and stops, so one chain of
    // advances runs.
    ++clipNumber_;
    clip_->decoder = std::move(decoder);
    clip_->finished = std::move(finished);
    clip_->start = Time::realtimeSinceStartup();
    clip_->hasNext = clip_->decoder->Next(clip_->next);
    Advance();
    // Advance may already have finished the clip, for instance when the file yields no picture.
    if (clip_) ScheduleAdvance();
}

void DecodedVideo::ScheduleAdvance() {
    // Work posted while the queue drains runs at the next drain: once per rendered frame.
    MainThread::Post([this, alive = alive_, number = clipNumber_] {
        // alive is the job's own share of the flag, so it is tested before any member is touched.
        if (!*alive || !clip_ || clipNumber_ != number) return;
        Advance();
        if (clip_) ScheduleAdvance();
    });
}

void DecodedVideo::Advance() {
    Clip& c = *clip_;
    const double elapsed = Time::realtimeSinceStartup() - c.start;
    // After a slow frame several pictures can be due: with stamps 0, 0.04 and 0.08 at 0.09 s, the
    // loop ends on the third.
    while (c.hasNext && c.next.time <= elapsed) {
        c.lastLength = picture_ ? c.next.time - c.lastTime : kDefaultPictureLength;
        c.lastTime = c.next.time;
        picture_ = New<Texture2D>(c.next.width, c.next.height, std::move(c.next.rgba));
        c.next = {};
        c.hasNext = c.decoder->Next(c.next);
    }
    if (c.hasNext) return;
    if (!c.decoder->error().empty()) {
        Log::Error("Video: " + c.decoder->error());
        return Finish();
    }
    // The last picture has no successor to time it, so it stays for the gap before it: 1.96 then
    // 2.00 ends at 2.04. A backward stamp counts as no gap.
    if (elapsed >= c.lastTime + std::max(c.lastLength, 0.0)) Finish();
}

// The completion is moved out and the clip cleared first, so a completion that calls Play finds no
// clip playing. Clip references held by Advance are dead afterwards.
void DecodedVideo::Finish() {
    std::function<void()> finished = std::move(clip_->finished);
    clip_.reset();
    picture_ = nullptr;
    if (finished) finished();
}

void DecodedVideo::Draw(DrawSurface& surface) const {
    if (!picture_) return;
    surface.FillRect({0, 0, static_cast<float>(surface.width()), static_cast<float>(surface.height())},
                     Color::black);
    const Rect source{0, 0, static_cast<float>(picture_->width()), static_cast<float>(picture_->height())};
    surface.DrawTexture(picture_, source, CoverRect(picture_->width(), picture_->height(), surface.width(),
                                                     surface.height()),
                        Color::white);
}

}  // namespace vorn::platform
