#pragma once
// The backend without a sound card: nothing is heard, everything is written down. Playing state follows
// Time::realtimeSinceStartup(), so a test that drives that clock sees clips end exactly at their length.
#include <limits>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace vorn::platform {

struct PlayedClip {
    ObjectId source;
    std::string clip;
    float volume = 1.0f;  // at the start, as asked (not clamped)
    bool oneShot = false;
    bool loop = false;
    double startTime = 0.0;
    // Real time at which it stopped or will stop by itself; infinity while a looping clip plays on.
    double stopTime = std::numeric_limits<double>::infinity();
};

class HeadlessAudio : public AudioBackend {
public:
    // Room for a match's worth of clips, so that playing one in the fight allocates nothing.
    HeadlessAudio();

    // In the order the clips started.
    const std::vector<PlayedClip>& Played() const { return played_; }
    // Forgets the record; what plays goes on playing.
    void Clear();

    void Play(const AudioVoice& voice) override;
    void Stop(ObjectId source) override;
    bool IsPlaying(ObjectId source) const override;
    float PlaybackTime(ObjectId source) const override;
    void SetVolume(ObjectId, float) override {}
    void SetLoop(ObjectId source, bool loop) override;
    bool Describe(AudioClip& clip, const std::string& key, LoadReport& report) override;
    HeadlessAudio* recorder() override { return this; }

private:
    struct Voice {
        ObjectId source;
        bool oneShot = false;
        bool loop = false;
        float length = 0.0f;
        double start = 0.0;
        double stop = 0.0;
        std::size_t entry = kNoEntry;  // index in played_, or kNoEntry once the record was cleared
    };
    static constexpr std::size_t kNoEntry = std::numeric_limits<std::size_t>::max();
    static constexpr std::size_t kRoomForRecords = 2048;
    static constexpr std::size_t kRoomForVoices = 64;

    const Voice* MainVoice(ObjectId source) const;
    void SetStop(Voice& voice, double stop);
    void DropFinished(double now);

    std::vector<Voice> voices_;
    std::vector<PlayedClip> played_;
};

}  // namespace vorn::platform
