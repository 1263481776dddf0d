/*
 * Plays a fighter model's registered clips through a LegacyAnimation player and keeps one record
 * per clip with its speeds, wrap mode and player state. Play makes a record current and copies its
 * speed into globalSpeed, which the speed setters and the debug overlay also share. With
 * overrideAnimatorUpdate set, DoFixedUpdate moves the current clip's time itself by globalSpeed;
 * without it, the player advances on its own and SetSpeed writes the speed into its states. Awake
 * has to run first, since it finds the player and sets the position that GetDeltaPosition measures
 * from.
 */
#include <algorithm>

#include "fighter/AnimationDrivers.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/time/Time.h"

namespace vorn {

using platform::Time;

void LegacyControl::Awake() {
    animationPlayer = gameObject().GetComponent<platform::LegacyAnimation>();
    lastPosition = transform().localPosition;
}

void LegacyControl::Start() {
    if (animations.empty() || !animations[0]) platform::Log::Warning("No animation found!");
    // A current record that is already set is kept; otherwise the first one becomes current,
    // though nothing is played here.
    if (!currentAnimationData && !animations.empty()) currentAnimationData = animations[0];
    if (overrideAnimatorUpdate && animationPlayer) {
        // With their speed at zero the states stand still by themselves, so clip time comes from
        // DoFixedUpdate alone and is not counted twice.
        for (const auto& state : animationPlayer->states()) state->speed = 0;
    }
}

// Linear search in list order: the first record with the name wins, and null entries are skipped.
// An unknown name gives null, which Play and the speed setters accept and ignore.
Ref<LegacyAnimationData> LegacyControl::GetAnimationData(std::string_view name) const {
    for (const auto& record : animations) {
        if (record && record->clipName == name) return record;
    }
    return nullptr;
}

Ref<LegacyAnimationData> LegacyControl::GetAnimationData(const Ref<AnimationClip>& clip) const {
    if (!clip) return nullptr;
    for (const auto& record : animations) {
        if (record && record->clip.asset == clip) return record;
    }
    return nullptr;
}

void LegacyControl::AddClip(const Ref<AnimationClip>& clip, const std::string& name, float speed, WrapMode wrapMode,
                            float length) {
    if (!clip) return;
    // A repeated name only warns. The new record is still appended, so lookups by name keep
    // returning the earlier one.
    if (GetAnimationData(name)) platform::Log::Warning("An animation with the name '" + name + "' already exists.");
    // Default is replaced by the player's own wrap mode when there is a player. The resolved mode
    // then goes to the copied clip, the record and the player's state, so the three agree.
    const WrapMode mode = wrapMode == WrapMode::Default && animationPlayer ? animationPlayer->wrapMode : wrapMode;
    auto record = New<LegacyAnimationData>();
    // The wrap mode and name are set on a copy, which leaves the caller's clip unchanged.
    auto copy = clip->Copy();
    copy->wrapMode = mode;
    copy->name = name;
    record->clip = {clip->name, copy};
    record->clipName = name;
    record->speed = record->originalSpeed = speed;
    record->length = length;
    record->wrapMode = mode;
    if (animationPlayer) {
        // The player plays the caller's clip itself under the registered name.
        platform::AnimationState* state = animationPlayer->AddClip(clip, name);
        state->speed = speed;
        state->wrapMode = mode;
        record->animState = state;
    }
    animations.push_back(std::move(record));
}

void LegacyControl::AddClip(const Ref<AnimationClip>& clip, const std::string& name, float speed, WrapMode wrapMode) {
    // The null test comes first because the clip's own length is read for the call.
    if (clip) AddClip(clip, name, speed, wrapMode, clip->length);
}

void LegacyControl::AddClip(const Ref<AnimationClip>& clip, const std::string& name) {
    AddClip(clip, name, 1, animationPlayer ? animationPlayer->wrapMode : WrapMode::Default);
}

void LegacyControl::RemoveClip(std::string_view name) {
    // Erases the first match only; an unknown name leaves the list as it was.
    auto found = std::find_if(animations.begin(), animations.end(), [&](const auto& r) { return r->clipName == name; });
    if (found != animations.end()) animations.erase(found);
}

void LegacyControl::RemoveClip(const Ref<AnimationClip>& clip) {
    auto found =
        std::find_if(animations.begin(), animations.end(), [&](const auto& r) { return r->clip.asset == clip; });
    if (found != animations.end()) animations.erase(found);
}

void LegacyControl::Play(const Ref<LegacyAnimationData>& record, float blendingTime, float normalizedTime) {
    if (!record) return;
    // The outgoing record gets its original speed back, so a temporary change lasts only until the
    // next Play. Replaying the current record resets it too: with an original speed of 1 slowed to
    // 0.5, it starts again at 1.
    if (currentAnimationData) {
        currentAnimationData->speed = currentAnimationData->originalSpeed;
        currentAnimationData->normalizedSpeed = 1;
    }
    currentAnimationData = record;
    if (!animationPlayer) return;
    if (blendingTime == 0) {
        animationPlayer->Play(record->clipName);
    } else {
        animationPlayer->CrossFade(record->clipName, blendingTime);
    }
    // The start position is set after Play or CrossFade has started the clip and before Sample, so
    // the pose sampled below is the one at normalizedTime.
    if (record->animState) record->animState->SetNormalizedTime(normalizedTime);
    // A speed set on a record before it became current takes effect here.
    SetSpeed(record->speed);
    animationPlayer->Sample();
}

void LegacyControl::Play(std::string_view name, float blendingTime, float normalizedTime) {
    Play(GetAnimationData(name), blendingTime, normalizedTime);
}

void LegacyControl::Stop() {
    if (animationPlayer) animationPlayer->Stop();
}

void LegacyControl::Stop(std::string_view name) {
    if (animationPlayer) animationPlayer->Stop(name);
}

// Under overrideAnimatorUpdate only globalSpeed changes, and DoFixedUpdate applies it; otherwise
// every state of the player gets the same speed.
void LegacyControl::SetSpeed(float speed) {
    globalSpeed = speed;
    if (overrideAnimatorUpdate || !animationPlayer) return;
    for (const auto& state : animationPlayer->states()) state->speed = speed;
}

void LegacyControl::SetSpeed(const Ref<LegacyAnimationData>& record, float speed) {
    if (!record) return;
    record->speed = speed;
    // The ratio to the original speed: original 2 and speed 3 give 1.5. Playback changes at once
    // only for the current record; another one keeps the value for its Play.
    record->normalizedSpeed = speed / record->originalSpeed;
    if (record == currentAnimationData) SetSpeed(speed);
}
void LegacyControl::SetSpeed(std::string_view name, float speed) { SetSpeed(GetAnimationData(name), speed); }
void LegacyControl::SetSpeed(const Ref<AnimationClip>& clip, float speed) { SetSpeed(GetAnimationData(clip), speed); }

void LegacyControl::SetNormalizedSpeed(const Ref<LegacyAnimationData>& record, float normalizedSpeed) {
    if (!record) return;
    record->normalizedSpeed = normalizedSpeed;
    // The inverse of the SetSpeed calculation: original 2 at normalized 0.5 gives a speed of 1.
    record->speed = record->originalSpeed * normalizedSpeed;
    if (record == currentAnimationData) SetSpeed(record->speed);
}
void LegacyControl::SetNormalizedSpeed(std::string_view name, float normalizedSpeed) {
    SetNormalizedSpeed(GetAnimationData(name), normalizedSpeed);
}
void LegacyControl::SetNormalizedSpeed(const Ref<AnimationClip>& clip, float normalizedSpeed) {
    SetNormalizedSpeed(GetAnimationData(clip), normalizedSpeed);
}

void LegacyControl::RestoreSpeed() {
    if (!currentAnimationData) return;
    // Brings globalSpeed back from the current record, which undoes a pause by
    // SetCurrentClipPosition. This call also gives every state the current clip's speed, so the
    // loop below must follow it to return each registered state to its own.
    SetSpeed(currentAnimationData->speed);
    if (overrideAnimatorUpdate || !animationPlayer) return;
    for (const auto& state : animationPlayer->states()) {
        if (auto record = GetAnimationData(state->name)) state->speed = record->speed;
    }
}

float LegacyControl::GetSpeed(std::string_view name) const { return GetSpeed(GetAnimationData(name)); }
float LegacyControl::GetNormalizedSpeed(std::string_view name) const { return GetNormalizedSpeed(GetAnimationData(name)); }

void LegacyControl::SetCurrentClipPosition(float normalizedTime, bool pause) {
    if (!currentAnimationData || !currentAnimationData->animState) return;
    // Out-of-range positions are held to the clip's ends: 1.3 becomes 1.
    currentAnimationData->animState->SetNormalizedTime(std::clamp(normalizedTime, 0.0f, 1.0f));
    // The record's own speed is left alone, so RestoreSpeed can resume from it.
    if (pause) globalSpeed = 0;
}

float LegacyControl::GetCurrentClipPosition() const {
    if (!currentAnimationData || !currentAnimationData->animState) return 0;
    return currentAnimationData->animState->normalizedTime();
}

std::string LegacyControl::GetCurrentClipName() const {
    return currentAnimationData ? currentAnimationData->clipName : std::string();
}

bool LegacyControl::IsPlaying(std::string_view name) const {
    auto record = GetAnimationData(name);
    // A current ClampForever clip counts as playing whatever the player reports, because it holds
    // its last frame instead of finishing.
    if (record && record == currentAnimationData && record->wrapMode == WrapMode::ClampForever) return true;
    return animationPlayer && animationPlayer->IsPlaying(name);
}

// Measured against the fighter object that carries the model: the fighter's own motion is not the model's, and
// counting it would repeat every move of the fighter on each later step that applies root motion.
Vector2 LegacyControl::GetDeltaPosition() {
    const Vector3 position = transform().localPosition;
    const Vector3 delta = position - lastPosition;
    // Each call uses up the movement since the previous one: going from x 1.0 to 1.25 returns
    // 0.25, and a second call without movement returns zero. Movement in z is dropped.
    lastPosition = position;
    return {delta.x, delta.y};
}

void LegacyControl::DoFixedUpdate() {
    if (!animationPlayer || !currentAnimationData || !animationPlayer->isPlaying()) return;
    if (!overrideAnimatorUpdate) return;  // the player advances itself
    const float dt = Time::fixedDeltaTime();
    platform::AnimationState* state = currentAnimationData->animState;
    // At globalSpeed 0.5, a step of 0.02 s moves the clip by 0.01 s. Fades below use the same
    // scaled time, so a pause freezes them with the clip.
    if (state) state->time += dt * globalSpeed;
    animationPlayer->AdvanceFades(dt * globalSpeed);
    // A play-once clip that has just ended stays current and holds its last frame until the next play; the player
    // no longer plays it, so the steps after this one leave the pose alone.
    const bool ended = state && !state->enabled && state->wrapMode == WrapMode::Once;
    animationPlayer->Sample(ended ? state : nullptr);
}

void LegacyControl::OnGUI() {
    // Clearing on each call while debugMode is off removes the text left from when it was on.
    if (!debugMode) {
        overlay.Clear();
        return;
    }
    overlay.Begin(340, 300);
    overlay.Line("Global Speed: ", globalSpeed);
    overlay.Line("Current Animation Data");
    if (const auto& c = currentAnimationData) {
        overlay.Line("-Clip Name: ", c->clipName);
        overlay.Line("-Speed: ", c->speed);
        overlay.Line("-Normalized Speed: ", c->normalizedSpeed);
        if (const platform::AnimationState* state = c->animState) {
            overlay.Line("Animation State");
            overlay.Line("-Time: ", state->time);
            overlay.Line("-Normalized Time: ", state->normalizedTime());
            overlay.Line("-Lengh: ", state->length());
            overlay.Line("-Speed: ", state->speed);
        }
    }
}

}  // namespace vorn
