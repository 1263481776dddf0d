/*
 * Turns a sound file into an AudioClip that holds only its figures: rate, channels, frames per
 * channel and length. LoadAudioClip picks the route by extension: a .wav goes through
 * ReadWavHeader, which walks the RIFF chunks and stops at "data", and everything else goes to the
 * current backend's Describe. Problems travel up as a text from ReadWavHeader and end in the
 * LoadReport under the key from ContentKey.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <fstream>

#include "platform/audio/AudioBackend.h"
#include "platform/resources/Resources.h"

namespace vorn::platform {
namespace fs = std::filesystem;

namespace {

// Sizes in a RIFF file are little-endian whatever the machine.
std::uint32_t U32(const unsigned char* p) {
    // Each byte is widened before its shift, so a top byte of 0x80 or more never shifts into the
    // sign bit of an int. The bytes 0x44 0xAC 0 0 give 0xAC44, which is 44100.
    return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 24;
}
std::uint16_t U16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

// The array reference of five takes only a four-letter literal with its terminator; the terminator
// is not compared.
bool Id(const unsigned char* p, const char (&id)[5]) { return std::equal(p, p + 4, id); }

constexpr std::uint16_t kPcm = 1;
constexpr std::uint16_t kFloat = 3;
// Accepted by its tag alone; the sub-format in the rest of the chunk is not read.
constexpr std::uint16_t kExtensible = 0xFFFE;

// The name used for a file in reports. With the root /game/res, /game/res/sfx/hit.ogg becomes
// sfx/hit.ogg, while /game/music/a.ogg would start with ".." and keeps its full path. An empty
// relative path means that none could be formed.
std::string ContentKey(const fs::path& file) {
    auto relative = file.lexically_relative(Resources::Root());
    bool inside = !relative.empty() && *relative.begin() != "..";
    return (inside ? relative : file).generic_string();
}

}  // namespace

std::optional<WavInfo> ReadWavHeader(const fs::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    std::error_code ec;
    auto fileSize = fs::file_size(file, ec);
    if (!in || ec) {
        error = "cannot be read";
        return std::nullopt;
    }
    std::array<unsigned char, 12> riff{};
    // The RIFF size in bytes 4 to 7 is ignored; the limit used below is the real size of the file.
    if (!in.read(reinterpret_cast<char*>(riff.data()), riff.size()) || !Id(&riff[0], "RIFF") ||
        !Id(&riff[8], "WAVE")) {
        error = "not a RIFF/WAVE file";
        return std::nullopt;
    }

    std::optional<WavInfo> format;
    std::uint64_t frameSize = 0;  // bytes of one sample of every channel
    // Kept in step with the stream position through every read and seek, so that `left` is exact.
    std::uint64_t offset = riff.size();
    // Chunks other than "fmt " and "data" (lists, cues, facts) are skipped by their size, which is checked against
    // what is left of the file before anything is read or skipped.
    while (offset + 8 <= fileSize) {
        std::array<unsigned char, 8> header{};
        if (!in.read(reinterpret_cast<char*>(header.data()), header.size())) break;
        offset += header.size();
        std::uint64_t size = U32(&header[4]);
        // Cannot wrap below zero: the loop condition left room for the eight header bytes.
        std::uint64_t left = fileSize - offset;

        if (Id(&header[0], "fmt ")) {
            std::array<unsigned char, 16> fmt{};
            if (size < fmt.size() || size > left || !in.read(reinterpret_cast<char*>(fmt.data()), fmt.size())) {
                error = "the format chunk is cut short";
                return std::nullopt;
            }
            std::uint16_t encoding = U16(&fmt[0]);
            std::uint16_t channels = U16(&fmt[2]);
            std::uint32_t frequency = U32(&fmt[4]);
            std::uint16_t blockAlign = U16(&fmt[12]);
            if (encoding != kPcm && encoding != kFloat && encoding != kExtensible) {
                error = "unsupported encoding " + std::to_string(encoding);
                return std::nullopt;
            }
            // Block size and rate are divisors further down, so zero must not pass. The upper
            // limit also keeps the rate within an int.
            if (channels == 0 || frequency == 0 || blockAlign == 0 || frequency > 1'000'000) {
                error = "the format chunk has no channels, no sample rate or no block size";
                return std::nullopt;
            }
            format = WavInfo{channels, static_cast<int>(frequency), 0, 0.0f};
            frameSize = blockAlign;
            // Longer format chunks carry extra fields: with a size of 18, the 2 bytes after the
            // first 16 are skipped.
            in.seekg(static_cast<std::streamoff>(size - fmt.size()), std::ios::cur);
        } else if (Id(&header[0], "data")) {
            if (!format) {
                error = "the data chunk comes before the format chunk";
                return std::nullopt;
            }
            if (size > left) {
                error = "the data chunk is cut short (" + std::to_string(size) + " bytes declared, " +
                        std::to_string(left) + " present)";
                return std::nullopt;
            }
            // A trailing partial frame is dropped. With 176400 bytes, 4 bytes a frame and 44100
            // Hz, this gives 44100 frames and a length of 1 second. The length uses the full count
            // even where `samples` is capped to fit an int.
            std::uint64_t frames = size / frameSize;
            format->samples = static_cast<int>(std::min<std::uint64_t>(frames, INT32_MAX));
            format->length = static_cast<float>(static_cast<double>(frames) / format->frequency);
            return format;
        } else {
            // Leaves the loop for the error below, which names the chunk that was still wanted.
            if (size > left) break;
            in.seekg(static_cast<std::streamoff>(size), std::ios::cur);
        }
        offset += size + (size & 1);  // chunks are padded to an even size
        if (size & 1) in.seekg(1, std::ios::cur);
    }
    error = format ? "no data chunk" : "no format chunk";
    return std::nullopt;
}

Ref<AudioClip> LoadAudioClip(const fs::path& file, LoadReport& report) {
    auto clip = New<AudioClip>();
    clip->name = file.stem().string();
    clip->file = file;
    std::string key = ContentKey(file);
    std::string extension = file.extension().string();
    // Makes HIT.WAV take the WAV route too. The unsigned char matters, as std::tolower is
    // undefined for negative values.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });

    if (extension != ".wav") {
        if (!Audio::backend().Describe(*clip, key, report)) return nullptr;
        return clip;
    }
    std::string error;
    auto wav = ReadWavHeader(file, error);
    if (!wav) {
        report.Error(key, "", "bad WAV file: " + error);
        return nullptr;
    }
    clip->channels = wav->channels;
    clip->frequency = wav->frequency;
    clip->samples = wav->samples;
    clip->length = wav->length;
    return clip;
}

}  // namespace vorn::platform
