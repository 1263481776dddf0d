#pragma once
// Reads a video file's pictures in order (FFmpeg's libavformat and libavcodec), each converted to RGBA
// (libswscale) with its time stamp in seconds from the start of the clip.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vorn::platform {

struct VideoFrame {
    double time = 0;  // seconds from the clip's start
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // rows from the top, 4 bytes a pixel
};

class VideoDecoder {
public:
    // Null, with `error` set, for a file that cannot be opened or holds no video it can decode.
    static std::unique_ptr<VideoDecoder> Open(const std::string& file, std::string& error);
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    int width() const;
    int height() const;
    // The next picture; false at the end of the clip or at a decoding error (then `error()` says which).
    bool Next(VideoFrame& frame);
    const std::string& error() const { return error_; }

private:
    struct Codec;
    explicit VideoDecoder(std::unique_ptr<Codec> codec);
    bool Convert(VideoFrame& frame);
    std::unique_ptr<Codec> codec_;
    std::string error_;
};

}  // namespace vorn::platform
