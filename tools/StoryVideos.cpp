/*
 * Builds the ending's colours in whole-number steps and encodes them as an MP4 through the FFmpeg
 * libraries. EncodeColourClip opens the muxer and encoder, writes the header, sends the pictures
 * one by one through Fill and Encode, drains the encoder and writes the trailer; that order is
 * required. An Encoding object owns the library objects, so each early return releases what exists
 * by then. Single-threaded, bit-exact settings keep the output repeatable.
 */
#include "tools/StoryVideos.h"

#include <memory>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
}

namespace vorn::tools {

namespace {

std::string AvError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

// Members start as null, which the FFmpeg free functions accept, so it can be destroyed at any
// stage of the setup.
struct Encoding {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVFrame* picture = nullptr;
    AVPacket* packet = nullptr;
    bool opened = false;
    ~Encoding() {
        av_packet_free(&packet);
        av_frame_free(&picture);
        avcodec_free_context(&codec);
        // The file is reached through the format context, so it must be closed before that context
        // is freed.
        if (format && opened) avio_closep(&format->pb);
        avformat_free_context(format);
    }
};

// Sends one picture (null: the end) and writes every packet the encoder gives back.
int Encode(Encoding& e, AVStream* stream, AVFrame* picture) {
    int result = avcodec_send_frame(e.codec, picture);
    while (result >= 0) {
        result = avcodec_receive_packet(e.codec, e.packet);
        // Both are normal ends: EAGAIN means the encoder wants another picture first, EOF that it
        // is fully drained.
        if (result == AVERROR(EAGAIN) || result == AVERROR_EOF) return 0;
        if (result < 0) return result;
        // Each picture lasts one tick of the codec's clock; without it the muxer gives the last one no time and
        // players cut it.
        e.packet->duration = 1;
        // The muxer may choose its own stream clock when the header is written. With 1/25 for the
        // codec and 1/12800 for the stream, time 10 becomes 5120.
        av_packet_rescale_ts(e.packet, e.codec->time_base, stream->time_base);
        e.packet->stream_index = stream->index;
        // Takes over the packet's data and leaves the packet blank, ready for the next receive.
        result = av_interleaved_write_frame(e.format, e.packet);
    }
    return result;
}

// Solid colour in YUV 4:2:0 (BT.601, limited range), in whole numbers so that every machine fills alike.
void Fill(AVFrame& picture, Rgb c) {
    // Black gives 16 and white 56228 / 256 + 16 = 235, the ends of the limited range. For greys
    // the weights of u and v cancel out, which leaves 128.
    const int y = (66 * c.r + 129 * c.g + 25 * c.b + 128) / 256 + 16;
    const int u = (-38 * c.r - 74 * c.g + 112 * c.b + 128) / 256 + 128;
    const int v = (112 * c.r - 94 * c.g - 18 * c.b + 128) / 256 + 128;
    // Rows are linesize bytes apart, which can be more than the width because of padding.
    for (int row = 0; row < picture.height; ++row)
        for (int x = 0; x < picture.width; ++x) picture.data[0][row * picture.linesize[0] + x] = static_cast<uint8_t>(y);
    // The colour planes have half the width and height, which is why the clip's size must be even.
    for (int row = 0; row < picture.height / 2; ++row)
        for (int x = 0; x < picture.width / 2; ++x) {
            picture.data[1][row * picture.linesize[1] + x] = static_cast<uint8_t>(u);
            picture.data[2][row * picture.linesize[2] + x] = static_cast<uint8_t>(v);
        }
}

}  // namespace

bool EncodeColourClip(const std::filesystem::path& file, const std::vector<Rgb>& pictures, int fps, int width,
                      int height, std::string& error) {
    const std::string name = file.string();
    auto fail = [&](const std::string& what, int code) {
        error = name + ": " + what + (code < 0 ? ": " + AvError(code) : std::string());
        return false;
    };
    // Code 0 leaves FFmpeg's error text out of the message.
    if (fps <= 0 || width <= 0 || height <= 0 || width % 2 || height % 2) return fail("bad clip size or rate", 0);
    std::error_code ec;
    // The error code isn't looked at here: if the folder is missing, opening the file below fails
    // and reports it.
    std::filesystem::create_directories(file.parent_path(), ec);

    Encoding e;
    int result = avformat_alloc_output_context2(&e.format, nullptr, "mp4", name.c_str());
    if (result < 0 || !e.format) return fail("no MP4 muxer", result);
    e.format->flags |= AVFMT_FLAG_BITEXACT;
    const AVCodec* encoder = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    if (!encoder) return fail("no MPEG-4 encoder", 0);
    AVStream* stream = avformat_new_stream(e.format, nullptr);
    e.codec = avcodec_alloc_context3(encoder);
    e.picture = av_frame_alloc();
    e.packet = av_packet_alloc();
    if (!stream || !e.codec || !e.picture || !e.packet) return fail("out of memory", 0);

    e.codec->width = width;
    e.codec->height = height;
    // One tick per picture, so a picture's index serves as its timestamp.
    e.codec->time_base = AVRational{1, fps};
    e.codec->framerate = AVRational{fps, 1};
    e.codec->pix_fmt = AV_PIX_FMT_YUV420P;
    e.codec->gop_size = fps;
    e.codec->max_b_frames = 0;
    e.codec->bit_rate = 400000;
    // One thread, so the result doesn't depend on how many cores the machine has.
    e.codec->thread_count = 1;
    e.codec->flags |= AV_CODEC_FLAG_BITEXACT;
    // MP4 keeps the codec's headers in the file's header; the encoder must know this before it is
    // opened.
    if (e.format->oformat->flags & AVFMT_GLOBALHEADER) e.codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if ((result = avcodec_open2(e.codec, encoder, nullptr)) < 0) return fail("cannot open the encoder", result);
    // Copied after opening, when the encoder has filled in those headers.
    if ((result = avcodec_parameters_from_context(stream->codecpar, e.codec)) < 0)
        return fail("cannot describe the stream", result);
    stream->time_base = e.codec->time_base;

    if ((result = avio_open(&e.format->pb, name.c_str(), AVIO_FLAG_WRITE)) < 0) return fail("cannot write", result);
    // Set only once the file is open, so the destructor closes nothing that was never opened.
    e.opened = true;
    if ((result = avformat_write_header(e.format, nullptr)) < 0) return fail("cannot write the header", result);

    e.picture->format = AV_PIX_FMT_YUV420P;
    e.picture->width = width;
    e.picture->height = height;
    // The buffer's size follows from the format, width and height, so those are set first.
    if ((result = av_frame_get_buffer(e.picture, 0)) < 0) return fail("out of memory", result);
    for (size_t i = 0; i < pictures.size(); ++i) {
        // The encoder may still hold the last picture's buffer; this makes a private copy when it
        // does, so Fill cannot change a picture already sent.
        if ((result = av_frame_make_writable(e.picture)) < 0) return fail("out of memory", result);
        Fill(*e.picture, pictures[i]);
        e.picture->pts = static_cast<int64_t>(i);
        if ((result = Encode(e, stream, e.picture)) < 0) return fail("cannot encode", result);
    }
    // Draining must come before the trailer, or packets still inside the encoder would be missing
    // from the file.
    if ((result = Encode(e, stream, nullptr)) < 0) return fail("cannot encode", result);
    if ((result = av_write_trailer(e.format)) < 0) return fail("cannot finish the file", result);
    return true;
}

std::vector<Rgb> EndingPictures() {
    constexpr int kPictures = 2 * kEndingFps;
    std::vector<Rgb> ending;
    for (int i = 0; i < kPictures; ++i) {
        // Dividing by the last index makes t run from 0 to exactly 255. Picture 24 has t = 6120 /
        // 49 = 124 and the colour (124, 102, 61); the ends are (20, 30, 90) and (235, 180, 30).
        const int t = i * 255 / (kPictures - 1);
        ending.push_back({static_cast<uint8_t>(20 + t * 215 / 255), static_cast<uint8_t>(30 + t * 150 / 255),
                          static_cast<uint8_t>(90 - t * 60 / 255)});
    }
    return ending;
}

bool WriteStoryVideos(const std::filesystem::path& outDir, std::string& error) {
    return EncodeColourClip(outDir / "story" / "ending.mp4", EndingPictures(), kEndingFps, 320, 180, error);
}

}  // namespace vorn::tools
