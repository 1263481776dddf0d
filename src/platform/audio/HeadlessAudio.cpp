/*
 * Simulates playback by the clock alone: each voice gets a start and a stop time, and whether it
 * plays is a comparison with the real time now. Play adds a Voice, the live state, and a
 * PlayedClip, the lasting record, which are tied by the index `entry`. Changes to a stop time go
 * through SetStop so that both agree. Finished voices are not removed by a timer but on a later
 * Play or Stop.
 */
#include "platform/audio/HeadlessAudio.h"

#include <algorithm>
#include <cmath>

#include "platform/time/Time.h"

namespace vorn::platform {
namespace {
constexpr double kForever = std::numeric_limits<double>::infinity();
}  // namespace

HeadlessAudio::HeadlessAudio() {
    played_.reserve(kRoomForRecords);
    voices_.reserve(kRoomForVoices);
}

void HeadlessAudio::Clear() {
    played_.clear();
    // The indices would point into an emptied list, or later at another clip's record, so they are
    // cut here.
    for (Voice& voice : voices_) voice.entry = kNoEntry;
}

void HeadlessAudio::SetStop(Voice& voice, double stop) {
    voice.stop = stop;
    if (voice.entry != kNoEntry) played_[voice.entry].stopTime = stop;
}

// Voices that ended by themselves are only kept for their record; the source's own clip stays so that Stop and
// SetLoop still find it, until it is replaced.
void HeadlessAudio::DropFinished(double now) {
    std::erase_if(voices_, [now](const Voice& v) { return v.oneShot && v.stop <= now; });
}

void HeadlessAudio::Play(const AudioVoice& voice) {
    if (!voice.clip) return;
    double now = Time::realtimeSinceStartup();
    DropFinished(now);
    if (!voice.oneShot) {
        for (Voice& v : voices_) {
            // The stop time is written before the voice is erased, since the record can only be
            // reached through the voice. A clip that already ended keeps its own earlier time.
            if (v.source == voice.source && !v.oneShot && v.stop > now) SetStop(v, now);
        }
        std::erase_if(voices_, [&](const Voice& v) { return v.source == voice.source && !v.oneShot; });
    }
    float length = std::max(voice.clip->length, 0.0f);
    double stop = voice.loop ? kForever : now + length;
    played_.push_back({voice.source, voice.clip->name, voice.volume, voice.oneShot, voice.loop, now, stop});
    // The index of the record just added. It stays valid because records are only appended or all
    // cleared together.
    voices_.push_back({voice.source, voice.oneShot, voice.loop, length, now, stop, played_.size() - 1});
}

void HeadlessAudio::Stop(ObjectId source) {
    double now = Time::realtimeSinceStartup();
    for (Voice& v : voices_) {
        if (v.source == source && v.stop > now) SetStop(v, now);
    }
    std::erase_if(voices_, [&](const Voice& v) { return v.source == source; });
}

const HeadlessAudio::Voice* HeadlessAudio::MainVoice(ObjectId source) const {
    for (const Voice& v : voices_) {
        if (v.source == source && !v.oneShot) return &v;
    }
    return nullptr;
}

bool HeadlessAudio::IsPlaying(ObjectId source) const {
    const Voice* voice = MainVoice(source);
    return voice && Time::realtimeSinceStartup() < voice->stop;
}

float HeadlessAudio::PlaybackTime(ObjectId source) const {
    const Voice* voice = MainVoice(source);
    double now = Time::realtimeSinceStartup();
    if (!voice || now >= voice->stop) return 0.0f;
    double elapsed = now - voice->start;
    // While looping, 9 seconds into a clip of 4 seconds gives 1. A zero length is left out, as
    // fmod by zero yields NaN.
    if (voice->loop && voice->length > 0.0f) elapsed = std::fmod(elapsed, static_cast<double>(voice->length));
    return static_cast<float>(elapsed);
}

// Looping switched off finishes the pass under way; switched on, the clip plays on until stopped.
void HeadlessAudio::SetLoop(ObjectId source, bool loop) {
    double now = Time::realtimeSinceStartup();
    for (Voice& v : voices_) {
        // A clip that already ended is passed over, so switching the loop on does not revive it.
        if (v.source != source || v.oneShot || v.stop <= now || v.loop == loop) continue;
        v.loop = loop;
        if (loop) {
            SetStop(v, kForever);
        } else if (v.length > 0.0f) {
            // Rounds up to the end of the current pass: started at 10 with a length of 4, at 17 it
            // is in pass 2 and stops at 18. The minimum of one covers a change at the very moment
            // of the start, where the quotient is 0.
            double passes = std::max(1.0, std::ceil((now - v.start) / v.length));
            SetStop(v, v.start + passes * v.length);
        } else {
            SetStop(v, now);
        }
    }
}

// Succeeds with a warning and leaves the clip's figures as they are, so the clip still loads.
bool HeadlessAudio::Describe(AudioClip& clip, const std::string& key, LoadReport& report) {
    report.Warning(key, "",
                   "the length of \"" + clip.name + "\" is unknown without an audio device; it plays for 0 seconds");
    return true;
}

}  // namespace vorn::platform
