#pragma once
// The legacy clip player: named states, each a clip with its own time, speed, weight, wrap mode and layer. Play
// switches to one state, stopping the others of its layer; CrossFade fades to it; Sample writes the pose of the
// enabled states by weight. It advances itself once per frame unless its own update is switched off.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/Skeleton.h"
#include "platform/object/Component.h"

namespace vorn::platform {

class AnimationState {
public:
    std::string name;
    Ref<AnimationClip> clip;
    float time = 0;  // seconds, growing as it plays
    float speed = 1;
    float weight = 0;
    bool enabled = false;
    WrapMode wrapMode = WrapMode::Default;
    int layer = 0;

    float length() const { return clip ? clip->length : 0; }
    float normalizedTime() const { return length() > 0 ? time / length() : 0; }
    void SetNormalizedTime(float t) { time = t * length(); }

private:
    friend class LegacyAnimation;
    float fadeTarget_ = 0;
    float fadeRate_ = 0;  // weight per second; 0 when not fading
};

class LegacyAnimation : public Component {
public:
    // The mode new states take when added.
    WrapMode wrapMode = WrapMode::Default;

    void SetOwnUpdate(bool on) { SetFrameUpdates(on); }
    bool ownUpdate() const { return frameUpdates(); }

    // A state named `name` playing the clip (replacing a state of that name). Its wrap mode is the player's.
    AnimationState* AddClip(Ref<AnimationClip> clip, std::string_view name);
    AnimationState* GetState(std::string_view name) const;
    const std::vector<std::unique_ptr<AnimationState>>& states() const { return states_; }

    // False when there is no such state.
    bool Play(std::string_view name);
    void CrossFade(std::string_view name, float seconds = 0.3f);
    void Stop();
    void Stop(std::string_view name);
    bool IsPlaying(std::string_view name) const;
    bool isPlaying() const;

    // Advances every enabled state by dt × its speed, runs the fades, then samples.
    void Step(float dt);
    // Only the cross-fades, by dt seconds (for a caller that moves the states' times itself).
    void AdvanceFades(float dt);
    // Writes the pose of the enabled states, by weight, into the bones. A `held` state that no longer plays adds its
    // clip at its last frame, with the weight the playing states leave, so that a finished clip can hold its pose.
    void Sample(const AnimationState* held = nullptr);

protected:
    void Awake() override;
    void FrameUpdate() override;

private:
    static float SampleTime(const AnimationState& state);

    std::vector<std::unique_ptr<AnimationState>> states_;
    Skeleton skeleton_;
};

}  // namespace vorn::platform
