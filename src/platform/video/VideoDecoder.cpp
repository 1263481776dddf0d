/*
 * Turns a video file into a sequence of RGBA pictures with times in seconds. Open builds the
 * FFmpeg objects step by step inside a Codec, and a failed step returns null with a message. Next
 * alternates between asking the decoder for a picture and feeding it packets, and Convert copies
 * each picture out. An empty error() after Next returns false means the clip simply ended.
 */
#include "platform/video/VideoDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

namespace vorn::platform {

namespace {

std::string AvError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

}  // namespace

// Owns the FFmpeg objects of one open file. The pointers start null so that a half-built Codec can
// be destroyed.
struct VideoDecoder::Codec {
    AVFormatContext* format = nullptr;
    AVCodecContext* context = nullptr;
    SwsContext* scaler = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* picture = nullptr;
    int stream = -1;
    double timeBase = 0;
    bool draining = false;

    // These FFmpeg calls accept null, so each early return in Open releases just what was made up
    // to then.
    ~Codec() {
        sws_freeContext(scaler);
        av_frame_free(&picture);
        av_packet_free(&packet);
        avcodec_free_context(&context);
        avformat_close_input(&format);
    }
};

std::unique_ptr<VideoDecoder> VideoDecoder::Open(const std::string& file, std::string& error) {
    // What goes wrong is told through `error`, as one line of our log.
    av_log_set_level(AV_LOG_QUIET);
    auto codec = std::make_unique<Codec>();
    int result = avformat_open_input(&codec->format, file.c_str(), nullptr, nullptr);
    if (result < 0) {
        error = "cannot open \"" + file + "\": " + AvError(result);
        return nullptr;
    }
    if ((result = avformat_find_stream_info(codec->format, nullptr)) < 0) {
        error = "cannot read \"" + file + "\": " + AvError(result);
        return nullptr;
    }
    const AVCodec* decoder = nullptr;
    // The two -1 values leave the choice of stream to FFmpeg, which also hands back a decoder for
    // it.
    codec->stream = av_find_best_stream(codec->format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (codec->stream < 0 || !decoder) {
        error = "\"" + file + "\" holds no video that can be decoded";
        return nullptr;
    }
    const AVStream* stream = codec->format->streams[codec->stream];
    // Seconds per time stamp tick: with a base of 1/12800, 512 ticks are 0.04 s.
    codec->timeBase = av_q2d(stream->time_base);
    codec->context = avcodec_alloc_context3(decoder);
    codec->packet = av_packet_alloc();
    codec->picture = av_frame_alloc();
    if (!codec->context || !codec->packet || !codec->picture) {
        error = "out of memory opening \"" + file + "\"";
        return nullptr;
    }
    codec->context->thread_count = 1;  // the same pictures in the same order on every machine
    // The stream's parameters have to be in the context before it is opened, since the decoder
    // sets itself up from them.
    if ((result = avcodec_parameters_to_context(codec->context, stream->codecpar)) < 0 ||
        (result = avcodec_open2(codec->context, decoder, nullptr)) < 0) {
        error = "cannot decode \"" + file + "\": " + AvError(result);
        return nullptr;
    }
    if (codec->context->width <= 0 || codec->context->height <= 0) {
        error = "\"" + file + "\" has no picture size";
        return nullptr;
    }
    // The constructor is private, which rules out make_unique here.
    return std::unique_ptr<VideoDecoder>(new VideoDecoder(std::move(codec)));
}

VideoDecoder::VideoDecoder(std::unique_ptr<Codec> codec) : codec_(std::move(codec)) {}
VideoDecoder::~VideoDecoder() = default;

int VideoDecoder::width() const { return codec_->context->width; }
int VideoDecoder::height() const { return codec_->context->height; }

// One packet may give no picture or several, so the decoder is emptied before it is fed again. The
// loop leaves with a picture, at the end, or with error_ set.
bool VideoDecoder::Next(VideoFrame& frame) {
    Codec& c = *codec_;
    for (;;) {
        const int received = avcodec_receive_frame(c.context, c.picture);
        if (received == 0) return Convert(frame);
        // The flushed decoder has given its last picture; error_ stays untouched.
        if (received == AVERROR_EOF) return false;
        if (received != AVERROR(EAGAIN)) {
            error_ = "decoding: " + AvError(received);
            return false;
        }
        // Once flushing has begun there is no more input to give, so a request for more also ends
        // the clip.
        if (c.draining) return false;
        // Feed the decoder the next packet of the video stream; at the end, flush what it holds.
        int read = 0;
        // Packets of other streams, such as sound, are dropped. Each one read holds a reference
        // that must be released before the next read.
        while ((read = av_read_frame(c.format, c.packet)) >= 0 && c.packet->stream_index != c.stream)
            av_packet_unref(c.packet);
        if (read < 0) {
            c.draining = true;
            // A null packet starts the flush: pictures the decoder held back for reordering come
            // out in the following rounds.
            avcodec_send_packet(c.context, nullptr);
            continue;
        }
        const int sent = avcodec_send_packet(c.context, c.packet);
        // The decoder keeps its own reference to what it needs, so ours is released whether or not
        // sending worked.
        av_packet_unref(c.packet);
        if (sent < 0 && sent != AVERROR(EAGAIN)) {
            error_ = "decoding: " + AvError(sent);
            return false;
        }
    }
}

bool VideoDecoder::Convert(VideoFrame& frame) {
    Codec& c = *codec_;
    AVFrame& picture = *c.picture;
    // The context is reused while size and format stay the same and rebuilt when a picture
    // differs. Source and target sizes are equal, so nothing is resized.
    c.scaler = sws_getCachedContext(c.scaler, picture.width, picture.height,
                                    static_cast<AVPixelFormat>(picture.format), picture.width, picture.height,
                                    AV_PIX_FMT_RGBA, SWS_POINT | SWS_BITEXACT, nullptr, nullptr, nullptr);
    if (!c.scaler) {
        error_ = "cannot convert the pictures to RGBA";
        av_frame_unref(&picture);
        return false;
    }
    frame.width = picture.width;
    frame.height = picture.height;
    // Sized before its address is taken below, as resizing can move the buffer. A 1920 × 1080
    // picture needs 8,294,400 bytes, with no padding between rows.
    frame.rgba.resize(static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height) * 4);
    std::uint8_t* planes[4] = {frame.rgba.data(), nullptr, nullptr, nullptr};
    int strides[4] = {picture.width * 4, 0, 0, 0};
    sws_scale(c.scaler, picture.data, picture.linesize, 0, picture.height, planes, strides);
    const std::int64_t pts = picture.best_effort_timestamp != AV_NOPTS_VALUE ? picture.best_effort_timestamp : 0;
    const std::int64_t start =
        c.format->streams[c.stream]->start_time != AV_NOPTS_VALUE ? c.format->streams[c.stream]->start_time : 0;
    // Streams need not start at zero: stamp 1536 with start 512 and a base of 1/12800 gives 1024
    // ticks, or 0.08 s.
    frame.time = static_cast<double>(pts - start) * c.timeBase;
    av_frame_unref(&picture);
    return true;
}

}  // namespace vorn::platform
