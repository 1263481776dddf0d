#pragma once
// The backend that is heard: SDL2_mixer, one mixer channel per voice. The device is opened at the first clip that
// needs it; without one (no sound card, no audio driver) the backend says so once and goes on recording only.
// Playing state comes from the same record as the headless backend, so the game behaves alike with either.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/HeadlessAudio.h"

struct Mix_Chunk;

namespace vorn::platform {

class SdlAudio : public AudioBackend {
public:
    SdlAudio() = default;
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // Opens the device when that has not been tried yet; false when there is none.
    bool Open();

    void Play(const AudioVoice& voice) override;
    void Stop(ObjectId source) override;
    bool IsPlaying(ObjectId source) const override { return ledger_.IsPlaying(source); }
    float PlaybackTime(ObjectId source) const override { return ledger_.PlaybackTime(source); }
    void SetVolume(ObjectId source, float volume) override;
    void SetLoop(ObjectId source, bool loop) override;
    bool Describe(AudioClip& clip, const std::string& key, LoadReport& report) override;
    HeadlessAudio* recorder() override { return &ledger_; }

private:
    enum class Device { Untried, Open, Missing };
    struct Channel {
        ObjectId source;
        bool oneShot = false;
        float length = 0.0f;
    };

    // `error` is set only when this call tried the file and failed.
    Mix_Chunk* Decode(const std::filesystem::path& file, std::string& error);
    int FreeChannel();
    // Channels still playing for the source, its own clip only or every voice.
    std::vector<int> ChannelsOf(ObjectId source, bool ownClipOnly) const;

    Device device_ = Device::Untried;
    HeadlessAudio ledger_;
    std::vector<Channel> channels_;  // by mixer channel number
    // Decoded once per file into the device's format; freed before the device closes.
    std::map<std::filesystem::path, Mix_Chunk*> chunks_;
};

}  // namespace vorn::platform
