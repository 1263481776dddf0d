/*
 * Passes what a game object wants to hear to the current backend, with id() as the key to its
 * voices. CanPlay guards both ways of starting a sound, whereas stopping, queries and setting
 * changes go straight to the backend. The source keeps no playing state of its own.
 */
#include "platform/audio/AudioSource.h"

#include "platform/log/Log.h"
#include "platform/object/GameObject.h"

namespace vorn::platform {

// A source that is not live stays silent, as its object would be in the scene.
bool AudioSource::CanPlay(const Ref<AudioClip>& what) const {
    // A missing clip is refused without a warning, unlike a source that is not live.
    if (!what) return false;
    if (!isActiveAndEnabled()) {
        Log::Warning("AudioSource on \"" + gameObject().name + "\": cannot play \"" + what->name +
                     "\" while the source is disabled or its object inactive");
        return false;
    }
    return true;
}

void AudioSource::Play() {
    if (!CanPlay(clip)) return;
    Audio::backend().Play({id(), clip, volume, loop, false});
}

void AudioSource::Stop() { Audio::backend().Stop(id()); }

void AudioSource::PlayOneShot(const Ref<AudioClip>& oneShot, float volumeScale) {
    if (!CanPlay(oneShot)) return;
    // Never loops, whatever `loop` says. The volume is worked out once, at the start: 0.5 with a
    // scale of 0.5 plays at 0.25.
    Audio::backend().Play({id(), oneShot, volume * volumeScale, false, true});
}

bool AudioSource::isPlaying() const { return Audio::backend().IsPlaying(id()); }

float AudioSource::time() const { return Audio::backend().PlaybackTime(id()); }

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

// Runs after Setting has stored the new value, so `loop` is already the new one here.
void AudioSource::LoopChanged() { Audio::backend().SetLoop(id(), loop); }

void AudioSource::VolumeChanged() { Audio::backend().SetVolume(id(), volume); }

}  // namespace vorn::platform
