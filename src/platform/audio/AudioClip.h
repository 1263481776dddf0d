#pragma once
// A sound or music clip: an engine resource loaded once by path and shared by every source that plays it. Only
// what the game reads is decoded here; the samples themselves are the backend's business.
#include <filesystem>
#include <optional>
#include <string>

#include "platform/records/LoadReport.h"
#include "platform/records/Ref.h"
#include "platform/resources/EngineResources.h"

namespace vorn::platform {

class AudioClip {
public:
    std::string name;
    float length = 0.0f;  // seconds
    int samples = 0;      // per channel
    int frequency = 0;    // samples per second
    int channels = 0;
    // Where the sound data lives, for a backend that decodes it; empty for a clip made in code.
    std::filesystem::path file;
};

// The header of a RIFF/WAVE file, read without its samples.
struct WavInfo {
    int channels = 0;
    int frequency = 0;
    int samples = 0;
    float length = 0.0f;
};

// Nothing, with `error` set, when the header is malformed or the data chunk is cut short.
std::optional<WavInfo> ReadWavHeader(const std::filesystem::path& file, std::string& error);

// Builds a clip from a file: WAV headers are read here, other formats are described by the current audio
// backend. Null, with the problem in the report, when the file cannot be used.
Ref<AudioClip> LoadAudioClip(const std::filesystem::path& file, LoadReport& report);

}  // namespace vorn::platform
