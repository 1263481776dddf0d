#pragma once
// Full-screen video playback: a clip fills the screen with its aspect kept (what overflows is cut), over black, with
// no controls and no cancelling by input. Play returns at once and the loop runs on; the completion runs on the main
// thread, once, when the clip has ended. A relative path is a content path and is refused when it leaves the content
// folder; an absolute path is used as it stands.
//
// Backends: headless (finishes at the next frame, recording what it was asked to play) and the window's decoder.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vorn::platform {

class VideoBackend {
public:
    virtual ~VideoBackend() = default;
    // `file` has been resolved; `requested` is the path as the caller gave it. The backend calls finished once, on
    // the main thread.
    virtual void Play(const std::string& requested, const std::string& file, std::function<void()> finished) = 0;
    virtual bool isPlaying() const = 0;
};

// Records each clip and finishes it at the next rendered frame.
class HeadlessVideo : public VideoBackend {
public:
    void Play(const std::string& requested, const std::string& file, std::function<void()> finished) override;
    bool isPlaying() const override { return *pending_ > 0; }
    // The paths as the callers gave them, in order.
    const std::vector<std::string>& Played() const { return played_; }
    void Clear() { played_.clear(); }

private:
    std::vector<std::string> played_;
    std::shared_ptr<int> pending_ = std::make_shared<int>(0);
};

class VideoPlayer {
public:
    static void Play(const std::string& path, std::function<void()> onFinished);
    static bool isPlaying();

    static void SetBackend(std::shared_ptr<VideoBackend> backend);
    static VideoBackend* Backend();
    // The headless backend in use, or null.
    static HeadlessVideo* Recorder();
    // Back to a fresh headless backend.
    static void Reset();
};

}  // namespace vorn::platform
