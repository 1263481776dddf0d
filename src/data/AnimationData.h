#pragma once
// The clip records of the two animation drivers: one per registered clip, made at registration and owned by the
// driver's list (or the state-machine driver's default slot).
#include <string>

#include "platform/records/Record.h"
#include "platform/resources/EngineResources.h"

namespace vorn::platform {
class AnimationState;  // the legacy player's per-clip state
}

namespace vorn {

struct MecanimAnimationData {
    Resource<AnimationClip> clip;  // the driver's own copy of the clip
    std::string clipName;          // name under which the clip is registered and looked up
    float speed = 1;               // current playback speed; the sign is the direction
    // Cross-fade time when this record is played on its own; -1: the playing record's value, else the driver's.
    float transitionDuration = -1;
    WrapMode wrapMode = WrapMode::Default;
    bool applyRootMotion = false;  // applied to the animator when the driver overrides root motion
    int timesPlayed = 0;           // completed passes; a non-looping clip is set to 1 when it ends
    float secondsPlayed = 0;       // emulated playing time of the current pass, 0..length
    float length = 1;              // emulated length, seconds
    float originalSpeed = 1;       // speed given at registration; speed returns to it when another clip starts
    float normalizedSpeed = 1;     // speed / originalSpeed
    float normalizedTime = 1;      // secondsPlayed / length
    std::string stateName;         // state now holding this clip: "State1".."State4" or "Default"

    template <class V>
    static void Fields(V& v) {
        v("clip", &MecanimAnimationData::clip);
        v("clipName", &MecanimAnimationData::clipName);
        v("speed", &MecanimAnimationData::speed);
        v("transitionDuration", &MecanimAnimationData::transitionDuration);
        v("wrapMode", &MecanimAnimationData::wrapMode);
        v("applyRootMotion", &MecanimAnimationData::applyRootMotion);
        v("timesPlayed", &MecanimAnimationData::timesPlayed);
        v("secondsPlayed", &MecanimAnimationData::secondsPlayed);
        v("length", &MecanimAnimationData::length);
        v("originalSpeed", &MecanimAnimationData::originalSpeed);
        v("normalizedSpeed", &MecanimAnimationData::normalizedSpeed);
        v("normalizedTime", &MecanimAnimationData::normalizedTime);
        v("stateName", &MecanimAnimationData::stateName);
    }
};

struct LegacyAnimationData {
    Resource<AnimationClip> clip;  // the driver's own copy of the clip
    std::string clipName;          // registration name; also the clip's name inside the legacy player
    float speed = 1;
    WrapMode wrapMode = WrapMode::Default;
    float length = 0;  // seconds, given at registration
    float originalSpeed = 1;
    float normalizedSpeed = 1;  // speed / originalSpeed
    // The player's state of this clip, found by name at registration; owned by the player, so it stays out of
    // the field list.
    platform::AnimationState* animState = nullptr;

    template <class V>
    static void Fields(V& v) {
        v("clip", &LegacyAnimationData::clip);
        v("clipName", &LegacyAnimationData::clipName);
        v("speed", &LegacyAnimationData::speed);
        v("wrapMode", &LegacyAnimationData::wrapMode);
        v("length", &LegacyAnimationData::length);
        v("originalSpeed", &LegacyAnimationData::originalSpeed);
        v("normalizedSpeed", &LegacyAnimationData::normalizedSpeed);
    }
};

}  // namespace vorn
