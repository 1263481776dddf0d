#pragma once
// The window's video backend: clips decoded by FFmpeg, shown on the real-time clock. Each rendered frame shows the
// last picture whose time stamp has been reached; the clip finishes once its last picture has had its time. A file
// that cannot be opened finishes at once, with one log line. Draw puts the picture over a whole surface, black
// behind it, scaled to fill it with the aspect kept and what overflows cut off.
#include <functional>
#include <memory>
#include <string>

#include "platform/math/Rect.h"
#include "platform/records/Ref.h"
#include "platform/render/Texture2D.h"
#include "platform/video/VideoDecoder.h"
#include "platform/video/VideoPlayer.h"

namespace vorn::platform {

class DrawSurface;

class DecodedVideo : public VideoBackend {
public:
    ~DecodedVideo() override { *alive_ = false; }
    void Play(const std::string& requested, const std::string& file, std::function<void()> finished) override;
    bool isPlaying() const override { return static_cast<bool>(clip_); }

    // The picture to show now; null while nothing plays.
    const Ref<Texture2D>& picture() const { return picture_; }
    // Draws the picture shown now, when a clip plays.
    void Draw(DrawSurface& surface) const;

private:
    struct Clip {
        std::unique_ptr<VideoDecoder> decoder;
        std::function<void()> finished;
        double start = 0;
        VideoFrame next;         // decoded, not shown yet
        bool hasNext = false;
        double lastTime = 0;     // time stamp of the picture shown
        double lastLength = 0;   // how long it is shown: the gap to the picture before it
    };
    // Once per rendered frame while a clip plays.
    void Advance();
    void Finish();
    void ScheduleAdvance();

    std::unique_ptr<Clip> clip_;
    unsigned clipNumber_ = 0;  // which clip a scheduled advance belongs to
    Ref<Texture2D> picture_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// Where a picture of w × h goes on a surface of sw × sh so that it covers it with its aspect kept.
Rect CoverRect(int w, int h, int sw, int sh);

}  // namespace vorn::platform
