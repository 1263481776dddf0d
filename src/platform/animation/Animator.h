#pragma once
// The state-machine animator: a fixed controller of named states, each playing the clip an override controller
// puts in its slot, forward or reversed and straight or mirrored; one cross-fade at a time on layer 0; bool
// parameters; speed; root motion. It advances itself once per frame unless its own update is switched off, and
// writes the pose into the model's bones only in Update.
#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/Skeleton.h"
#include "platform/math/Vector3.h"
#include "platform/object/Component.h"

namespace vorn::platform {

class AnimatorController {
public:
    struct State {
        std::string name;
        bool reversed = false;
        bool mirrored = false;
        std::string mirrorParameter;  // when set, the state is mirrored while this bool is true
    };

    std::string name;
    std::vector<State> states;
    std::vector<std::string> boolParameters;

    // The built-in controllers by name ("MC_Controller"); null for any other name.
    static Ref<AnimatorController> Load(std::string_view name);
    const State* FindState(std::string_view stateName) const;
};

// A controller whose states play the clips put in their slots (slot = state name).
class AnimatorOverrideController {
public:
    // With room for a slot per state of the base, so that filling them as clips play allocates nothing.
    explicit AnimatorOverrideController(Ref<AnimatorController> base);
    const Ref<AnimatorController>& baseController() const { return base_; }
    void Set(std::string_view slot, Ref<AnimationClip> clip);
    const Ref<AnimationClip>& Get(std::string_view slot) const;

private:
    Ref<AnimatorController> base_;
    std::vector<std::pair<std::string, Ref<AnimationClip>>> slots_;
};

struct AnimatorStateInfo {
    std::string_view name;  // empty when nothing plays
    float normalizedTime = 0;
    float length = 0;
    bool IsName(std::string_view stateName) const { return name == stateName; }
};

struct AnimatorClipInfo {
    const AnimationClip* clip = nullptr;
    float weight = 0;
};

class Animator : public Component {
public:
    float speed = 1;  // never negative; reversed states give the direction
    bool applyRootMotion = false;
    bool logWarnings = true;

    // Switches the once-per-frame own update on or off (on by default).
    void SetOwnUpdate(bool on) { SetFrameUpdates(on); }
    bool ownUpdate() const { return frameUpdates(); }

    // What plays keeps playing (its clip stays held); the new controller's slots serve the next play.
    void SetController(Ref<AnimatorOverrideController> controller);
    const Ref<AnimatorOverrideController>& controller() const { return controller_; }

    // Plays the state at once from normalizedTime, ending any cross-fade. Unknown states are ignored.
    void Play(std::string_view state, int layer = 0, float normalizedTime = 0);
    // Fades from what plays now to the state over `seconds` of animator time, the state starting at normalizedOffset.
    // A cross-fade replaces a Play made since the last Update: it fades from what that Update showed (the pose on
    // screen), so a caller may play the state it fades from and then fade without moving that state first.
    void CrossFade(std::string_view state, float seconds, int layer = 0, float normalizedOffset = 0);
    // Advances by dt × speed and writes the pose; dt 0 only applies the last change (and zeroes the root delta).
    void Update(float dt);

    bool GetBool(std::string_view name) const;
    void SetBool(std::string_view name, bool value);

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
    bool IsInTransition(int layer = 0) const { return layer == 0 && fading_; }
    // The length of the cross-fade under way, seconds; 0 when none is.
    float transitionSeconds() const { return fading_ ? fadeSeconds_ : 0; }
    // The clips blended on the layer with their weights: the current state's, then the one faded to.
    std::array<AnimatorClipInfo, 2> GetCurrentAnimatorClipInfo(int layer = 0) const;
    // The root's displacement over the last Update (mirrored with the state), in world axes: the clip's
    // displacement turned by the model's rotation.
    const Vector3& deltaPosition() const { return deltaPosition_; }

    Skeleton& skeleton() { return skeleton_; }

protected:
    void Awake() override;
    void FrameUpdate() override;

private:
    struct Playing {
        const AnimatorController::State* state = nullptr;
        Ref<AnimationClip> clip;
        float time = 0;  // seconds into the state, growing as it plays
    };
    Playing Enter(std::string_view state, float normalizedTime) const;
    bool Mirrored(const Playing& playing) const;
    // Where the clip is sampled after `time` seconds of the state.
    static float ClipTime(const Playing& playing, float time);
    // In the model's own axes.
    Vector3 RootDelta(const Playing& playing, float from, float to) const;

    Ref<AnimatorOverrideController> controller_;
    Skeleton skeleton_;
    std::map<std::string, bool, std::less<>> bools_;
    Playing current_;
    Playing next_;
    Playing updated_;  // current_ as the last Update left it, kept from the first Play after that Update
    bool playedSinceUpdate_ = false;
    bool fading_ = false;
    float fadeSeconds_ = 0;
    float fadeElapsed_ = 0;
    Vector3 deltaPosition_;
};

}  // namespace vorn::platform
