/*
 * Plays named states on one layer and turns them into a bone pose and a root displacement. Play
 * and CrossFade only change which states and times are held in current_ and next_; Update moves
 * those times on, measures the root's travel, feeds the weighted clips to the skeleton and may
 * then move the model. A state's clip is looked up in the override controller when the state is
 * entered, so a controller has to be set first.
 */
#include "platform/animation/Animator.h"

#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/object/GameObject.h"
#include "platform/time/Time.h"

namespace vorn::platform {

Ref<AnimatorController> AnimatorController::Load(std::string_view name) {
    if (name != "MC_Controller") return nullptr;
    auto controller = std::make_shared<AnimatorController>();
    controller->name = "MC_Controller";
    // "Default" holds the clip faded from and follows "Mirror"; the four others play forward or reversed, straight
    // or mirrored.
    controller->states = {
        {"Default", false, false, "Mirror"}, {"State1", false, false, ""}, {"State2", true, false, ""},
        {"State3", false, true, ""},         {"State4", true, true, ""},
    };
    controller->boolParameters = {"Mirror"};
    return controller;
}

const AnimatorController::State* AnimatorController::FindState(std::string_view stateName) const {
    for (const State& state : states) {
        if (state.name == stateName) return &state;
    }
    return nullptr;
}

AnimatorOverrideController::AnimatorOverrideController(Ref<AnimatorController> base) : base_(std::move(base)) {
    if (base_) slots_.reserve(base_->states.size());
}

void AnimatorOverrideController::Set(std::string_view slot, Ref<AnimationClip> clip) {
    for (auto& [name, held] : slots_) {
        if (name == slot) {
            held = std::move(clip);
            return;
        }
    }
    slots_.emplace_back(std::string(slot), std::move(clip));
}

const Ref<AnimationClip>& AnimatorOverrideController::Get(std::string_view slot) const {
    // Gives a slot that was never set something to return a reference to.
    static const Ref<AnimationClip> none;
    for (const auto& [name, held] : slots_) {
        if (name == slot) return held;
    }
    return none;
}

void Animator::Awake() {
    skeleton_ = Skeleton(gameObject());
    SetFrameUpdates(true);
}

void Animator::FrameUpdate() { Update(Time::deltaTime()); }

void Animator::SetController(Ref<AnimatorOverrideController> controller) {
    controller_ = std::move(controller);
    // What plays keeps playing: the drivers swap controllers at every play and then play the states they want.
    if (controller_ && controller_->baseController()) {
        // A parameter that already exists keeps its value, so a Mirror set to true stays true
        // through a swap.
        for (const std::string& parameter : controller_->baseController()->boolParameters)
            bools_.try_emplace(parameter, false);
    }
}

Animator::Playing Animator::Enter(std::string_view state, float normalizedTime) const {
    Playing playing;
    if (!controller_ || !controller_->baseController()) return playing;
    playing.state = controller_->baseController()->FindState(state);
    if (!playing.state) return playing;
    // Holds its own reference, so a later Set on the slot leaves the playing clip alone. A start
    // of 0.25 in a 2 s clip becomes 0.5 s; a state with an empty slot is still entered, at time 0.
    playing.clip = controller_->Get(state);
    playing.time = playing.clip ? normalizedTime * playing.clip->length : 0;
    return playing;
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    if (layer != 0) return;
    Playing playing = Enter(state, normalizedTime);
    if (!playing.state) {
        if (logWarnings) Log::Warning("Animator: no state \"" + std::string(state) + "\"");
        return;
    }
    // Only the first Play after an Update saves the shown state: with A on screen, Play B and then
    // Play C leave A in updated_.
    if (!playedSinceUpdate_) updated_ = current_;
    playedSinceUpdate_ = true;
    current_ = playing;
    fading_ = false;
}

void Animator::CrossFade(std::string_view state, float seconds, int layer, float normalizedOffset) {
    if (layer == 0 && seconds > 0 && playedSinceUpdate_ && updated_.state) current_ = updated_;
    // Play takes over when there is nothing to fade from or no time to do it in, so fadeSeconds_
    // is above 0 whenever fading_ is set; Update divides by it.
    if (seconds <= 0 || !current_.state) {
        Play(state, layer, normalizedOffset);
        return;
    }
    if (layer != 0) return;
    Playing playing = Enter(state, normalizedOffset);
    if (!playing.state) {
        if (logWarnings) Log::Warning("Animator: no state \"" + std::string(state) + "\"");
        return;
    }
    next_ = playing;
    fading_ = true;
    fadeSeconds_ = seconds;
    fadeElapsed_ = 0;
}

bool Animator::Mirrored(const Playing& playing) const {
    if (!playing.state) return false;
    if (!playing.state->mirrorParameter.empty()) return GetBool(playing.state->mirrorParameter);
    return playing.state->mirrored;
}

// Reversed, 0.5 s into a 2 s clip samples at 1.5 s. A time past the end comes out negative (2.5 s
// gives -0.5), so callers wrap the result. Needs both a state and a clip.
float Animator::ClipTime(const Playing& playing, float time) {
    return playing.state->reversed ? playing.clip->length - time : time;
}

Vector3 Animator::RootDelta(const Playing& playing, float from, float to) const {
    const AnimationClip& clip = *playing.clip;
    const float a = ClipTime(playing, from), b = ClipTime(playing, to);
    Vector3 delta = clip.SampleRoot(clip.WrapTime(b)) - clip.SampleRoot(clip.WrapTime(a));
    if (clip.wrapMode == WrapMode::Loop && clip.length > 0) {
        // Counts the loop ends crossed, since the wrapped samples alone would jump back. From 1.75
        // s to 2.25 s in a 2 s clip whose root moves 1 unit per second, the samples differ by
        // -1.5, one cycle adds 2, and the step is 0.5. Played in reverse, cycles is negative.
        const float cycles = Mathf::Floor(b / clip.length) - Mathf::Floor(a / clip.length);
        if (cycles != 0) delta += (clip.SampleRoot(clip.length) - clip.SampleRoot(0)) * cycles;
    }
    if (Mirrored(playing)) delta.x = -delta.x;  // the model's lateral axis
    return delta;
}

void Animator::Update(float dt) {
    playedSinceUpdate_ = false;
    updated_ = {};
    const float advance = dt * speed;
    deltaPosition_ = Vector3::zero;
    float weight = 0;
    if (current_.clip && advance != 0) {
        deltaPosition_ = RootDelta(current_, current_.time, current_.time + advance);
    }
    current_.time += advance;
    if (fading_) {
        if (next_.clip && advance != 0) {
            // Fades run on animator time: at speed 2 a 0.5 s fade is over after 0.25 s of dt.
            fadeElapsed_ += advance;
            weight = Mathf::Clamp01(fadeElapsed_ / fadeSeconds_);
            deltaPosition_ =
                Vector3::LerpUnclamped(deltaPosition_, RootDelta(next_, next_.time, next_.time + advance), weight);
        }
        next_.time += advance;
        if (fadeElapsed_ >= fadeSeconds_) {
            current_ = next_;
            fading_ = false;
            // The state faded to is now current_, which is given 1 - weight below; a weight left
            // at 1 would drop it from the pose.
            weight = 0;
        }
    }

    // Mirroring flips the model's own x, so the turn to world axes has to come after it.
    deltaPosition_ = transform().rotation() * deltaPosition_;

    skeleton_.Begin();
    for (const Playing* playing : {&current_, &next_}) {
        if (!playing->clip || (playing == &next_ && !fading_)) continue;
        const AnimationClip& clip = *playing->clip;
        skeleton_.Add(clip, clip.WrapTime(ClipTime(*playing, playing->time)), Mirrored(*playing),
                      playing == &next_ ? weight : 1 - weight);
    }
    skeleton_.End();
    if (applyRootMotion && deltaPosition_ != Vector3::zero) transform().Translate(deltaPosition_, Space::World);
}

bool Animator::GetBool(std::string_view name) const {
    auto found = bools_.find(name);
    return found != bools_.end() && found->second;
}

void Animator::SetBool(std::string_view name, bool value) {
    auto found = bools_.find(name);
    // Parameters come only from SetController, so a value set before that is dropped.
    if (found == bools_.end()) {
        if (logWarnings) Log::Warning("Animator: no parameter \"" + std::string(name) + "\"");
        return;
    }
    found->second = value;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    AnimatorStateInfo info;
    if (layer != 0 || !current_.state) return info;
    info.name = current_.state->name;
    info.length = current_.clip ? current_.clip->length : 0;
    // Not wrapped: 5 s into a looping 2 s clip reads 2.5. During a cross-fade this is still the
    // state faded from.
    info.normalizedTime = info.length > 0 ? current_.time / info.length : 0;
    return info;
}

std::array<AnimatorClipInfo, 2> Animator::GetCurrentAnimatorClipInfo(int layer) const {
    std::array<AnimatorClipInfo, 2> infos{};
    if (layer != 0) return infos;
    const float weight = fading_ ? Mathf::Clamp01(fadeElapsed_ / fadeSeconds_) : 0;
    infos[0] = {current_.clip.get(), current_.clip ? 1 - weight : 0};
    if (fading_) infos[1] = {next_.clip.get(), weight};
    return infos;
}

}  // namespace vorn::platform
