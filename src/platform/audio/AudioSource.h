#pragma once
// A player of clips on a game object: its own clip (music, a looping ambience) and any number of one-shots over it
// (sound effects, each at its own volume). What is heard is the installed backend's business; the source only
// says what to play.
#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/object/Component.h"

namespace vorn::platform {

class AudioSource : public Component {
public:
    // A field the game assigns like a plain value; while the source plays, a new value reaches the backend at once.
    template <class T>
    class Setting {
    public:
        Setting(AudioSource& owner, T value, void (AudioSource::*changed)()) :
            owner_(&owner), changed_(changed), value_(value) {}
        Setting(const Setting&) = delete;
        Setting& operator=(const Setting& other) { return *this = other.value_; }
        Setting& operator=(T value) {
            value_ = value;
            (owner_->*changed_)();
            return *this;
        }
        operator T() const { return value_; }

    private:
        AudioSource* owner_;
        void (AudioSource::*changed_)();
        T value_;
    };

    Ref<AudioClip> clip;
    Setting<bool> loop{*this, false, &AudioSource::LoopChanged};
    // Starts the clip each time the source becomes live (enabled on an active object) with a clip set.
    bool playOnAwake = true;
    // Stored as given, even outside 0..1; the backend clamps what it outputs.
    Setting<float> volume{*this, 1.0f, &AudioSource::VolumeChanged};

    // The clip from its beginning, restarting it when it plays; one-shots go on.
    void Play();
    // The clip and every one-shot of this source.
    void Stop();
    // Once over whatever plays, at volume × volumeScale; `clip` is left as it is.
    void PlayOneShot(const Ref<AudioClip>& oneShot, float volumeScale = 1.0f);

    // The source's own clip plays: a clip that does not loop stops once its length has passed in unscaled real
    // time, a looping one plays until stopped. One-shots never count.
    bool isPlaying() const;
    // Seconds into the current pass of the clip; 0 when it is not playing.
    float time() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool CanPlay(const Ref<AudioClip>& what) const;
    void LoopChanged();
    void VolumeChanged();
};

}  // namespace vorn::platform

namespace vorn {
using platform::AudioSource;
}  // namespace vorn
