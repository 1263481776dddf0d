#pragma once
// What plays the sources' clips. One backend is installed at start-up: headless by default (tests, CI, the
// headless demo), SDL2_mixer when the game has a window. Sources reach it only through the calls below, keyed by
// the source's object id, so a backend never holds a pointer into the scene.
#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/object/Handle.h"
#include "platform/records/LoadReport.h"

namespace vorn::platform {

class HeadlessAudio;

struct AudioVoice {
    ObjectId source;
    Ref<AudioClip> clip;
    // As the game set it (times the one-shot's scale); the backend clamps what it outputs to 0..1.
    float volume = 1.0f;
    bool loop = false;
    bool oneShot = false;
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // A voice that is not a one-shot replaces the source's own clip and starts from the beginning; one-shots play
    // over whatever plays.
    virtual void Play(const AudioVoice& voice) = 0;
    // The source's own clip and every one-shot of it.
    virtual void Stop(ObjectId source) = 0;
    // The source's own clip only: one-shots never count.
    virtual bool IsPlaying(ObjectId source) const = 0;
    // Seconds into the current pass of the source's own clip; 0 when it is not playing.
    virtual float PlaybackTime(ObjectId source) const = 0;
    // Changes to the source's own clip while it plays.
    virtual void SetVolume(ObjectId source, float volume) = 0;
    virtual void SetLoop(ObjectId source, bool loop) = 0;

    // Fills in what the clip loader cannot read itself (formats other than WAV). False, with the reason reported
    // against `key` (the clip's content path), when the file is no sound this backend knows.
    virtual bool Describe(AudioClip& clip, const std::string& key, LoadReport& report) = 0;

    // The record of what played, for tests; every backend of ours keeps one.
    virtual HeadlessAudio* recorder() { return nullptr; }
};

class Audio {
public:
    static AudioBackend& backend();
    // Null installs a fresh headless backend. Voices of the previous backend end with it.
    static void SetBackend(std::unique_ptr<AudioBackend> backend);
    // The installed backend's record of what played, or null when it keeps none.
    static HeadlessAudio* Recorder();
    // A fresh headless backend.
    static void Reset();

    // Makes Resources::LoadResource<AudioClip> build clips through LoadAudioClip. Resources::Reset forgets
    // loaders, so start-up (and a test that resets the resources) calls this again.
    static void RegisterClipLoader();
};

}  // namespace vorn::platform

namespace vorn {
using platform::Audio;
}  // namespace vorn
