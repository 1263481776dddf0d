/*
 * Keeps a list of separately timed clip states and mixes the enabled ones into one pose. Play and
 * CrossFade only set flags, weights and fade rates; Step then moves the times, runs the fades and
 * samples, in that order, so a play-once state that ends in a step is already out of that step's
 * pose. Play and CrossFade leave other layers alone, yet Sample mixes the states of all layers
 * together by weight.
 */
#include "platform/animation/LegacyAnimation.h"

#include <algorithm>

#include "platform/object/GameObject.h"
#include "platform/time/Time.h"

namespace vorn::platform {

void LegacyAnimation::Awake() {
    // Replaces the skeleton along with its bindings, so clips added before this point lose the
    // binding AddClip made.
    skeleton_ = Skeleton(gameObject());
    SetFrameUpdates(true);
}

void LegacyAnimation::FrameUpdate() { Step(Time::deltaTime()); }

AnimationState* LegacyAnimation::AddClip(Ref<AnimationClip> clip, std::string_view name) {
    AnimationState* state = GetState(name);
    if (!state) {
        // Held by pointer, so the state handed out stays valid as the list grows. An existing
        // state keeps its time, weight and enabled flag and gets only the new clip and wrap mode.
        states_.push_back(std::make_unique<AnimationState>());
        state = states_.back().get();
        state->name = std::string(name);
    }
    state->clip = std::move(clip);
    state->wrapMode = wrapMode;
    // Bound now, so that its first play in the fight allocates nothing.
    if (state->clip) skeleton_.Prepare(*state->clip);
    return state;
}

AnimationState* LegacyAnimation::GetState(std::string_view name) const {
    for (const auto& state : states_) {
        if (state->name == name) return state.get();
    }
    return nullptr;
}

bool LegacyAnimation::Play(std::string_view name) {
    AnimationState* target = GetState(name);
    if (!target) return false;
    for (const auto& state : states_) {
        if (state.get() == target || state->layer != target->layer) continue;
        state->enabled = false;
        state->weight = 0;
        state->fadeRate_ = 0;
    }
    // Unlike Stop, this leaves the time alone, so the state goes on from where it stood.
    target->enabled = true;
    target->weight = 1;
    target->fadeRate_ = 0;
    return true;
}

void LegacyAnimation::CrossFade(std::string_view name, float seconds) {
    AnimationState* target = GetState(name);
    if (!target) return;
    if (seconds <= 0) {
        Play(name);
        return;
    }
    // The rate is for a full change between 0 and 1: 0.5 s gives 2 per second, so a state at
    // weight 0.4 is gone after 0.2 s.
    const float rate = 1 / seconds;
    for (const auto& state : states_) {
        if (state->layer != target->layer || !state->enabled) continue;
        // This also hits the target when it is already enabled; the lines after the loop turn it
        // back towards 1.
        state->fadeTarget_ = 0;
        state->fadeRate_ = rate;
    }
    if (!target->enabled) {
        target->enabled = true;
        target->weight = 0;
    }
    target->fadeTarget_ = 1;
    target->fadeRate_ = rate;
}

void LegacyAnimation::Stop() {
    for (const auto& state : states_) Stop(state->name);
}

void LegacyAnimation::Stop(std::string_view name) {
    AnimationState* state = GetState(name);
    if (!state) return;
    state->enabled = false;
    state->weight = 0;
    state->time = 0;
    state->fadeRate_ = 0;
}

bool LegacyAnimation::IsPlaying(std::string_view name) const {
    const AnimationState* state = GetState(name);
    return state && state->enabled;
}

bool LegacyAnimation::isPlaying() const {
    for (const auto& state : states_) {
        if (state->enabled) return true;
    }
    return false;
}

// The state's own wrap mode decides, whatever its clip says.
float LegacyAnimation::SampleTime(const AnimationState& state) {
    return AnimationClip::WrapTime(state.wrapMode, state.time, state.length());
}

void LegacyAnimation::Step(float dt) {
    for (const auto& state : states_) {
        if (state->enabled) state->time += dt * state->speed;
    }
    AdvanceFades(dt);
    Sample();
}

void LegacyAnimation::AdvanceFades(float dt) {
    for (const auto& state : states_) {
        if (!state->enabled) continue;
        if (state->fadeRate_ > 0) {
            const float change = state->fadeRate_ * dt;
            if (state->weight < state->fadeTarget_) {
                state->weight = std::min(state->weight + change, state->fadeTarget_);
            } else {
                state->weight = std::max(state->weight - change, state->fadeTarget_);
            }
            // The clamps above land exactly on the target, so comparing the floats for equality
            // works here.
            if (state->weight == state->fadeTarget_) {
                state->fadeRate_ = 0;
                if (state->fadeTarget_ == 0) state->enabled = false;
            }
        }
        // A play-once state stops at its end; clamp-forever holds its last pose.
        if (state->wrapMode == WrapMode::Once && state->time >= state->length()) {
            state->enabled = false;
            state->weight = 0;
        }
    }
}

void LegacyAnimation::Sample(const AnimationState* held) {
    skeleton_.Begin();
    float playing = 0;
    for (const auto& state : states_) {
        if (!state->enabled || !state->clip) continue;
        skeleton_.Add(*state->clip, SampleTime(*state), false, state->weight);
        playing += state->weight;
    }
    // With 0.7 of weight playing, the held clip fills in 0.3; at 1 or more it adds nothing.
    if (held && !held->enabled && held->clip && playing < 1)
        skeleton_.Add(*held->clip, held->length(), false, 1 - playing);
    skeleton_.End();
}

}  // namespace vorn::platform
