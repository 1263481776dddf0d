#include "platform/video/VideoPlayer.h"

#include <filesystem>
#include <utility>

#include "platform/records/LoadReport.h"
#include "platform/object/MainThread.h"
#include "platform/resources/Resources.h"
#include "platform/time/Time.h"

namespace vorn::platform {

namespace {

std::shared_ptr<VideoBackend>& Current() {
    static std::shared_ptr<VideoBackend> backend = std::make_shared<HeadlessVideo>();
    return backend;
}

// Runs `work` at the first drain of a frame later than the one in which this was called.
void AtNextFrame(long long frame, std::function<void()> work) {
    MainThread::Post([frame, work = std::move(work)]() mutable {
        if (Time::frameCount() > frame) return work();
        AtNextFrame(frame, std::move(work));
    });
}

}  // namespace

void HeadlessVideo::Play(const std::string& requested, const std::string&, std::function<void()> finished) {
    played_.push_back(requested);
    ++*pending_;
    // The count is shared: a backend replaced meanwhile is not touched.
    AtNextFrame(Time::frameCount(), [pending = pending_, finished = std::move(finished)] {
        --*pending;
        finished();
    });
}

void VideoPlayer::Play(const std::string& path, std::function<void()> onFinished) {
    std::function<void()> finished = [onFinished = std::move(onFinished)] {
        if (onFinished) onFinished();
    };
    std::string file = path;
    if (!std::filesystem::path(path).is_absolute()) {
        // A refused path is reported, and so logged, by the report: one line.
        LoadReport report;
        const auto key = Resources::Resolve(path, report, "video", {});
        if (!key) {
            // Finished at once, on the main thread like any completion.
            MainThread::Post(std::move(finished));
            return;
        }
        file = (Resources::Root() / *key).string();
    }
    Current()->Play(path, file, std::move(finished));
}

bool VideoPlayer::isPlaying() { return Current()->isPlaying(); }

void VideoPlayer::SetBackend(std::shared_ptr<VideoBackend> backend) {
    Current() = backend ? std::move(backend) : std::make_shared<HeadlessVideo>();
}

VideoBackend* VideoPlayer::Backend() { return Current().get(); }

HeadlessVideo* VideoPlayer::Recorder() { return dynamic_cast<HeadlessVideo*>(Current().get()); }

void VideoPlayer::Reset() { Current() = std::make_shared<HeadlessVideo>(); }

}  // namespace vorn::platform
