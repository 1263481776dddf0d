/*
 * Plays animation clips for a fighter through an animator while keeping its own clock of how far
 * the current clip has run. Clips become records found by name or clip; a play goes through
 * PlayAnimationInternal, which fills the slots of an override controller and cuts or cross-fades
 * to a state. DoFixedUpdate advances the current record, raises the loop and end events and
 * decides what follows a finished clip. Speed, position and mirroring work on that same current
 * record. Awake must come first, because it finds the animator and loads the base controller. An
 * overlay shows this state for debugging.
 */
#include <algorithm>
#include <cstdio>

#include "fighter/AnimationDrivers.h"
#include "platform/display/Screen.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/time/Time.h"

namespace vorn {

using platform::AnimatorOverrideController;
using platform::Time;

namespace {

constexpr int kLayer = 0;

// A copy of the clip that the driver owns, with the wrap mode and name it plays under.
Ref<AnimationClip> OwnCopy(const AnimationClip& clip, WrapMode wrapMode, const std::string& name) {
    // Wrap mode and name go on the copy, so the asset handed in keeps its own and can be
    // registered again with other settings.
    auto copy = clip.Copy();
    copy->wrapMode = wrapMode;
    copy->name = name;
    return copy;
}

void DuplicateWarning(const std::string& name) {
    platform::Log::Warning("An animation with the name '" + name + "' already exists.");
}

}  // namespace

// The function-local static is built on the first call and then shared by all controls, so a
// listener hears every fighter's clips and tells them apart by the record it receives. The end and
// loop events below work alike.
MecanimControl::AnimationDataEvent& MecanimControl::OnAnimationBegin() {
    static AnimationDataEvent event;
    return event;
}
MecanimControl::AnimationDataEvent& MecanimControl::OnAnimationEnd() {
    static AnimationDataEvent event;
    return event;
}
MecanimControl::AnimationDataEvent& MecanimControl::OnAnimationLoop() {
    static AnimationDataEvent event;
    return event;
}

// Looks for the Animator on the same game object. Without one the records still work, but the
// emulated clock stands still, because GetSpeed then reads 0.
void MecanimControl::Awake() {
    // The driver events exist before the first clip ends in the fight.
    OnAnimationBegin();
    OnAnimationEnd();
    OnAnimationLoop();
    animator = gameObject().GetComponent<platform::Animator>();
    if (animator) animator->logWarnings = false;
    baseController = platform::AnimatorController::Load("MC_Controller");
    // Replaces Default by the control's own mode. The clip gets the mode too, because
    // DoFixedUpdate decides on looping and ending from the clip, not from the record.
    for (const auto& record : animations) {
        if (record->wrapMode == WrapMode::Default) record->wrapMode = defaultWrapMode;
        if (record->clip) record->clip->wrapMode = record->wrapMode;
    }
}

// Puts the default clip on screen unless a play has already set the current record; in that case
// the early return leaves the running clip alone.
void MecanimControl::Start() {
    if (!defaultAnimation->clip && !animations.empty()) {
        const auto& first = animations[0];
        SetDefaultClip(first->clip.asset, "State1", first->speed, first->wrapMode, false);
    }
    // AddClip prepares what it adds once the animator is known; records that are already in the
    // list are covered here.
    if (animator) {
        for (const auto& record : animations)
            if (record->clip) animator->skeleton().Prepare(*record->clip.asset);
    }
    if (!defaultAnimation->clip || currentAnimationData) return;
    // When a listed record uses the very same clip object, the default takes a copy. Lookups by
    // clip compare identity and search the list first, so a shared object would find the listed
    // record instead of the default.
    for (const auto& record : animations) {
        if (record->clip.asset == defaultAnimation->clip.asset) {
            defaultAnimation->clip.asset = defaultAnimation->clip->Copy();
            break;
        }
    }
    currentAnimationData = defaultAnimation;
    currentAnimationData->stateName = "State1";
    // SetDefaultClip leaves the length alone, so it is filled in here before the clock starts to
    // need it.
    currentAnimationData->length = defaultAnimation->clip->length;
    overrideController = std::make_shared<AnimatorOverrideController>(baseController);
    // Both slots hold the default clip: State1 is played now, and Default is the slot a later
    // cross-fade leaves from.
    overrideController->Set("Default", defaultAnimation->clip.asset);
    overrideController->Set("State1", defaultAnimation->clip.asset);
    if (animator) {
        // The controller has to be in place before Play, which names one of its states.
        animator->SetController(overrideController);
        animator->Play("State1", kLayer, 0);
        if (overrideRootMotion) animator->applyRootMotion = defaultAnimation->applyRootMotion;
    }
    SetSpeed(defaultAnimation->speed);
}

// A linear search in which the earliest record of a name wins. The default record is tried last,
// so a registered clip with the same name hides it.
Ref<MecanimAnimationData> MecanimControl::GetAnimationData(std::string_view name) const {
    for (const auto& record : animations) {
        if (record->clipName == name) return record;
    }
    return defaultAnimation->clipName == name ? defaultAnimation : nullptr;
}

Ref<MecanimAnimationData> MecanimControl::GetAnimationData(const Ref<AnimationClip>& clip) const {
    // Without this check a null clip would match a record that has no clip.
    if (!clip) return nullptr;
    for (const auto& record : animations) {
        if (record->clip.asset == clip) return record;
    }
    return defaultAnimation->clip.asset == clip ? defaultAnimation : nullptr;
}

// Unlike GetAnimationData this leaves out the default record, so adding a clip under the default's
// name gives no duplicate warning.
Ref<MecanimAnimationData> MecanimControl::Registered(std::string_view name) const {
    for (const auto& record : animations) {
        if (record->clipName == name) return record;
    }
    return nullptr;
}

// Registers a private copy of the clip. A duplicate name only warns: the new record still joins
// the list, while lookups by name keep finding the earlier one.
void MecanimControl::AddClip(const Ref<AnimationClip>& clip, const std::string& name, float speed, WrapMode wrapMode,
                             float length) {
    if (!clip) return;
    if (Registered(name)) DuplicateWarning(name);
    auto record = New<MecanimAnimationData>();
    const WrapMode mode = wrapMode == WrapMode::Default ? defaultWrapMode : wrapMode;
    // The record holds the copy, so a lookup by clip matches that copy and not the object passed
    // in.
    record->clip = {clip->name, OwnCopy(*clip, mode, name)};
    record->clipName = name;
    record->speed = record->originalSpeed = speed;
    // This is the length the emulated clock runs to, and it may differ from the clip's own length.
    record->length = length;
    record->wrapMode = mode;
    if (animator) animator->skeleton().Prepare(*record->clip.asset);
    animations.push_back(std::move(record));
}

// The null check comes before the call because the clip's length is read for the argument.
void MecanimControl::AddClip(const Ref<AnimationClip>& clip, const std::string& name, float speed, WrapMode wrapMode) {
    if (clip) AddClip(clip, name, speed, wrapMode, clip->length);
}

void MecanimControl::AddClip(const Ref<AnimationClip>& clip, const std::string& name) {
    AddClip(clip, name, 1, defaultWrapMode);
}

// Replaces the contents of the default record in place, so references to that record stay valid.
// The copy keeps the clip's own name, while lookups use the name given here.
void MecanimControl::SetDefaultClip(const Ref<AnimationClip>& clip, const std::string& name, float speed,
                                    WrapMode wrapMode, bool /*mirror*/) {
    if (!clip) return;
    defaultAnimation->clip = {clip->name, OwnCopy(*clip, wrapMode, clip->name)};
    defaultAnimation->clipName = name;
    defaultAnimation->speed = defaultAnimation->originalSpeed = speed;
    // -1 means no transition time of its own; PlayAnimationInternal then falls back to
    // defaultTransitionDuration.
    defaultAnimation->transitionDuration = -1;
    defaultAnimation->wrapMode = wrapMode;
}

// Removes the first match only; an unknown name does nothing. If the record is playing,
// currentAnimationData still refers to it and it plays on.
void MecanimControl::RemoveClip(std::string_view name) {
    auto found = std::find_if(animations.begin(), animations.end(), [&](const auto& r) { return r->clipName == name; });
    if (found != animations.end()) animations.erase(found);
}

void MecanimControl::RemoveClip(const Ref<AnimationClip>& clip) {
    auto found =
        std::find_if(animations.begin(), animations.end(), [&](const auto& r) { return r->clip.asset == clip; });
    if (found != animations.end()) animations.erase(found);
}

// The common path of the plays. The order matters: the outgoing record stays current until its
// position has been read and its state set up, then the new record takes over and the begin event
// goes out. A missing record or clip returns before anything changes, the mirror flag included.
void MecanimControl::PlayAnimationInternal(const Ref<MecanimAnimationData>& record, float blendingTime,
                                           float normalizedTime, bool mirror) {
    if (!record || !record->clip) return;
    const bool oldMirror = currentMirror;
    currentMirror = mirror;
    const float sign = record->originalSpeed < 0 ? -1.0f : 1.0f;
    // SetSpeed gives the animator a magnitude only, so the sign is used to choose the state, and
    // absSpeed scales the blend.
    const float absSpeed = record->originalSpeed * sign;
    const Ref<MecanimAnimationData> previous = currentAnimationData;
    // Where the outgoing clip stands, as a fraction: 0.5 seconds into a 2 second clip gives 0.25.
    // A zero length gives 0 instead of a division by zero.
    currentNormalizedTime = previous && previous->length != 0 ? previous->secondsPlayed / previous->length : 0;

    // Four states cover direction and mirroring. A speed of -1 unmirrored takes State2, and the
    // same clip mirrored takes State4; a speed of 0 counts as forward.
    if (!mirror) {
        currentState = record->originalSpeed >= 0 ? "State1" : "State2";
    } else {
        currentState = record->originalSpeed >= 0 ? "State3" : "State4";
    }

    // One override controller serves every play: the animator takes a state's clip when it enters the state, so
    // refilling the slots in place changes nothing that plays, and a play allocates nothing.
    if (!overrideController || overrideController->baseController() != baseController)
        overrideController = std::make_shared<AnimatorOverrideController>(baseController);
    // The outgoing clip moves to the Default slot, so the slot of the state about to be entered
    // can be refilled even if the old clip was playing from it.
    if (previous && previous->clip) overrideController->Set("Default", previous->clip.asset);
    overrideController->Set(currentState, record->clip.asset);

    // -1 asks for a fallback: first the outgoing record's transition time, then the control's.
    // With -1 passed, -1 on the outgoing record and a control default of 0.2, the blend is 0.2. A
    // passed 0 is kept and means a cut.
    if (blendingTime == -1) blendingTime = previous ? previous->transitionDuration : -1;
    if (blendingTime == -1) blendingTime = defaultTransitionDuration;

    if (animator) {
        animator->SetController(overrideController);
        // With no blend time, or nothing to blend from, the state starts at once.
        if (blendingTime <= 0 || !previous) {
            animator->Play(currentState, kLayer, normalizedTime);
        } else {
            // SetCurrentClipPosition plays the state named by the current record, which is still
            // `previous` here, so the name must change first.
            previous->stateName = "Default";
            SetCurrentClipPosition(currentNormalizedTime, false);
            animator->Play("Default", kLayer, normalizedTime);
            // The transition is in seconds of animator time, which runs at the clip's speed.
            animator->CrossFade(currentState, blendingTime / absSpeed, kLayer, normalizedTime);
        }
        // The outgoing clip must keep the mirroring it was started with while it fades; the
        // incoming one gets its mirroring from its state. The flag is written only when it
        // differs.
        if (animator->GetCurrentAnimatorStateInfo(kLayer).IsName("Default") &&
            animator->GetBool("Mirror") != oldMirror) {
            animator->SetBool("Mirror", oldMirror);
        }
        // A step of zero seconds lets the animator take up the calls above without moving time.
        animator->Update(0);
    }

    // DoFixedUpdate ends a clip only while this is 0, so a replayed clip would raise no end event
    // without the reset.
    record->timesPlayed = 0;
    // The emulated clock counts clip seconds, so a start at half a clip reads half its length whatever the speed.
    record->secondsPlayed = record->length * normalizedTime;
    record->normalizedTime = normalizedTime;
    // A speed set during an earlier play does not carry over; each play starts at the registered
    // speed.
    record->speed = record->originalSpeed;
    if (overrideRootMotion && animator) animator->applyRootMotion = record->applyRootMotion;
    SetSpeed(record->originalSpeed);

    // Undoes speed changes on the record being left, so that queries and its next play find it as
    // registered.
    if (previous) {
        previous->speed = previous->originalSpeed;
        previous->normalizedSpeed = 1;
        previous->timesPlayed = 0;
    }
    // Changed this late because the blend above needs the old record as the current one.
    currentAnimationData = record;
    currentAnimationData->stateName = currentState;
    // Raised last, so a listener that queries the control already finds the new clip, state and
    // speed.
    OnAnimationBegin().Raise(record);
}

// Blends with the record's own transition time, unlike the short name and clip forms below, which
// pass 0 and cut.
void MecanimControl::Play(const Ref<MecanimAnimationData>& record, bool mirror) {
    if (record) PlayAnimationInternal(record, record->transitionDuration, 0, mirror);
}
void MecanimControl::Play(const Ref<MecanimAnimationData>& record) { Play(record, currentMirror); }
void MecanimControl::Play(std::string_view name, bool mirror) {
    PlayAnimationInternal(GetAnimationData(name), 0, 0, mirror);
}
void MecanimControl::Play(std::string_view name) { Play(name, currentMirror); }
void MecanimControl::Play(const Ref<AnimationClip>& clip, bool mirror) {
    PlayAnimationInternal(GetAnimationData(clip), 0, 0, mirror);
}
void MecanimControl::Play(const Ref<AnimationClip>& clip) { Play(clip, currentMirror); }
void MecanimControl::Play(const Ref<AnimationClip>& clip, float blendingTime, float normalizedTime, bool mirror) {
    PlayAnimationInternal(GetAnimationData(clip), blendingTime, normalizedTime, mirror);
}
void MecanimControl::CrossFade(const Ref<MecanimAnimationData>& record, float blendingTime, float normalizedTime,
                               bool mirror) {
    PlayAnimationInternal(record, blendingTime, normalizedTime, mirror);
}
void MecanimControl::Play(const Ref<MecanimAnimationData>& record, float blendingTime, float normalizedTime,
                          bool mirror) {
    PlayAnimationInternal(record, blendingTime, normalizedTime, mirror);
}
void MecanimControl::Play(std::string_view name, float blendingTime, float normalizedTime, bool mirror) {
    PlayAnimationInternal(GetAnimationData(name), blendingTime, normalizedTime, mirror);
}
void MecanimControl::CrossFade(std::string_view name, float blendingTime, float normalizedTime, bool mirror) {
    PlayAnimationInternal(GetAnimationData(name), blendingTime, normalizedTime, mirror);
}
void MecanimControl::CrossFade(std::string_view name, float blendingTime) {
    PlayAnimationInternal(GetAnimationData(name), blendingTime, 0, currentMirror);
}

// Resumes after Pause. Pause changes only the playback speed and leaves the record's speed alone,
// so that value can be put back here.
void MecanimControl::Play() {
    if (currentAnimationData) SetSpeed(currentAnimationData->speed);
}
void MecanimControl::Pause() { SetSpeed(0); }
void MecanimControl::Rewind() {
    if (currentAnimationData) SetSpeed(-currentAnimationData->speed);
}
// Does not freeze the pose: it blends to the default animation from its start. With no default
// clip the lookup gives null and nothing happens.
void MecanimControl::Stop() {
    PlayAnimationInternal(GetAnimationData(defaultAnimation->clip.asset), defaultTransitionDuration, 0, currentMirror);
}

// Replays the current clip at its present position in the mirrored or unmirrored state. This is a
// full play: the begin event is raised again, timesPlayed returns to 0 and the speed goes back to
// the registered one. A blendingTime of 0 selects the default duration, not a cut.
void MecanimControl::SetMirror(bool mirror, float blendingTime, bool forceMirror) {
    if (currentMirror == mirror && !forceMirror) return;
    const float blending = blendingTime == 0 ? defaultTransitionDuration : blendingTime;
    PlayAnimationInternal(currentAnimationData, blending, GetCurrentClipPosition(), mirror);
}

// Changes the playback speed without touching any record, which is why RestoreSpeed can undo it.
// currentSpeed keeps the sign that the animator is not given.
void MecanimControl::SetSpeed(float speed) {
    if (animator) animator->speed = speed < 0 ? -speed : speed;
    currentSpeed = speed;
}

void MecanimControl::SetSpeed(const Ref<MecanimAnimationData>& record, float speed) {
    if (!record) return;
    record->speed = speed;
    // The factor relative to the registered speed: 1.5 on a clip registered at 3 gives 0.5.
    // SetNormalizedSpeed goes the other way, 0.5 giving 1.5.
    record->normalizedSpeed = speed / record->originalSpeed;
    // Any other record just stores the value; the animator plays at the current record's speed.
    if (record == currentAnimationData) SetSpeed(speed);
}
void MecanimControl::SetSpeed(std::string_view name, float speed) { SetSpeed(GetAnimationData(name), speed); }
void MecanimControl::SetSpeed(const Ref<AnimationClip>& clip, float speed) { SetSpeed(GetAnimationData(clip), speed); }

void MecanimControl::SetNormalizedSpeed(const Ref<MecanimAnimationData>& record, float normalizedSpeed) {
    if (!record) return;
    record->normalizedSpeed = normalizedSpeed;
    record->speed = record->originalSpeed * normalizedSpeed;
    if (record == currentAnimationData) SetSpeed(record->speed);
}
void MecanimControl::SetNormalizedSpeed(std::string_view name, float normalizedSpeed) {
    SetNormalizedSpeed(GetAnimationData(name), normalizedSpeed);
}
void MecanimControl::SetNormalizedSpeed(const Ref<AnimationClip>& clip, float normalizedSpeed) {
    SetNormalizedSpeed(GetAnimationData(clip), normalizedSpeed);
}

void MecanimControl::RestoreSpeed() {
    if (currentAnimationData) SetSpeed(currentAnimationData->speed);
}

// The magnitude the animator was given, so a clip set to -2 reads 2 here. The record overloads
// return the signed speed, or 0 for an unknown clip.
float MecanimControl::GetSpeed() const { return animator ? animator->speed : 0; }

float MecanimControl::GetSpeed(const Ref<MecanimAnimationData>& record) const { return record ? record->speed : 0; }
float MecanimControl::GetSpeed(std::string_view name) const { return GetSpeed(GetAnimationData(name)); }
float MecanimControl::GetSpeed(const Ref<AnimationClip>& clip) const { return GetSpeed(GetAnimationData(clip)); }

float MecanimControl::GetNormalizedSpeed(const Ref<MecanimAnimationData>& record) const {
    return record ? record->normalizedSpeed : 0;
}
float MecanimControl::GetNormalizedSpeed(std::string_view name) const {
    return GetNormalizedSpeed(GetAnimationData(name));
}
float MecanimControl::GetNormalizedSpeed(const Ref<AnimationClip>& clip) const {
    return GetNormalizedSpeed(GetAnimationData(clip));
}

// Affects clips registered afterwards; records already added keep the mode they were given.
void MecanimControl::SetWrapMode(WrapMode wrapMode) { defaultWrapMode = wrapMode; }

void MecanimControl::SetWrapMode(const Ref<MecanimAnimationData>& record, WrapMode wrapMode) {
    if (!record) return;
    record->wrapMode = wrapMode;
    // Record and clip must agree: DoFixedUpdate reads the clip's mode, while the weighted
    // IsPlaying reads the record's.
    if (record->clip) record->clip->wrapMode = wrapMode;
}
void MecanimControl::SetWrapMode(std::string_view name, WrapMode wrapMode) { SetWrapMode(GetAnimationData(name), wrapMode); }
void MecanimControl::SetWrapMode(const Ref<AnimationClip>& clip, WrapMode wrapMode) {
    SetWrapMode(GetAnimationData(clip), wrapMode);
}

// Moves the emulated clock and the animator together, so they cannot drift apart. Values outside 0
// to 1 are clamped: 1.3 on a 2 second clip lands on 2 seconds. timesPlayed and the events are left
// alone.
void MecanimControl::SetCurrentClipPosition(float normalizedTime, bool pause) {
    if (!currentAnimationData) return;
    const float t = std::clamp(normalizedTime, 0.0f, 1.0f);
    currentAnimationData->secondsPlayed = t * currentAnimationData->length;
    currentAnimationData->normalizedTime = t;
    if (animator) {
        animator->Play(currentAnimationData->stateName, kLayer, t);
        animator->Update(0);
    }
    if (pause) SetSpeed(0);
}

float MecanimControl::GetCurrentClipPosition() const {
    if (!currentAnimationData || currentAnimationData->length == 0) return 0;
    return currentAnimationData->secondsPlayed / currentAnimationData->length;
}
float MecanimControl::GetCurrentClipTime() const {
    return currentAnimationData ? currentAnimationData->secondsPlayed : 0;
}
float MecanimControl::GetCurrentClipLength() const { return currentAnimationData ? currentAnimationData->length : 0; }
int MecanimControl::GetCurrentClipPlayCount() const {
    return currentAnimationData ? currentAnimationData->timesPlayed : 0;
}
std::string MecanimControl::GetCurrentClipName() const {
    return currentAnimationData ? currentAnimationData->clipName : std::string();
}

// Asks only whether the record is the current one; a paused or finished clip still counts.
bool MecanimControl::IsPlaying(const Ref<MecanimAnimationData>& record) const {
    return record && record == currentAnimationData;
}
bool MecanimControl::IsPlaying(std::string_view name) const { return IsPlaying(GetAnimationData(name)); }
bool MecanimControl::IsPlaying(const Ref<AnimationClip>& clip) const { return IsPlaying(GetAnimationData(clip)); }

// The current record counts whatever its weight, until a Once clip has finished. Another record
// counts while its clip is still on the layer with at least the given weight, as during a fade.
bool MecanimControl::IsPlaying(const Ref<MecanimAnimationData>& record, float weight) const {
    if (!record || !currentAnimationData) return false;
    if (record == currentAnimationData) return !(record->wrapMode == WrapMode::Once && record->timesPlayed >= 1);
    if (!animator || !record->clip) return false;
    for (const platform::AnimatorClipInfo& info : animator->GetCurrentAnimatorClipInfo(kLayer)) {
        if (info.clip == record->clip.asset.get() && info.weight >= weight) return true;
    }
    return false;
}
bool MecanimControl::IsPlaying(std::string_view name, float weight) const {
    return IsPlaying(GetAnimationData(name), weight);
}
bool MecanimControl::IsPlaying(const Ref<AnimationClip>& clip, float weight) const {
    return IsPlaying(GetAnimationData(clip), weight);
}

// Sets the emulated clock only: the animator is not moved and no event is raised.
void MecanimControl::RestoreAnimatorData(const Ref<MecanimAnimationData>& record, float normalizedTime) {
    if (!record) return;
    currentAnimationData = record;
    record->normalizedTime = normalizedTime;
    record->secondsPlayed = record->length * normalizedTime;
}

void MecanimControl::CopyAnimationData(const Ref<MecanimAnimationData>& source, Ref<MecanimAnimationData>& target) {
    if (!source || !source->clip) return;
    if (!target) target = New<MecanimAnimationData>();
    const std::string path = source->clip.path;
    *target = *source;
    // The plain assignment above shares the clip between both records, so it is replaced by a
    // separate copy; otherwise a wrap mode set through one record would change the other.
    target->clip = {path, OwnCopy(*source->clip, source->clip->wrapMode, source->clip->name)};
}

Vector2 MecanimControl::GetDeltaPosition() const {
    if (!animator) return Vector2::zero;
    const Vector3& delta = animator->deltaPosition();
    return {delta.x, delta.y};
}

// One fixed step: the animator first, when this control drives it, then the emulated clock and
// whatever follows from reaching the clip's end.
void MecanimControl::DoFixedUpdate() {
    const float dt = Time::fixedDeltaTime();
    if (overrideAnimatorUpdate && animator) {
        animator->SetOwnUpdate(false);
        animator->Update(dt);
    }
    const Ref<MecanimAnimationData>& current = currentAnimationData;
    if (!current || !current->clip) return;
    // Clamping to the length is what makes the exact comparison below work: at length 1, 0.99 plus
    // a step of 0.02 is stored as 1, not 1.01.
    current->secondsPlayed = std::min(current->secondsPlayed + dt * GetSpeed(), current->length);
    current->normalizedTime = current->length != 0 ? current->secondsPlayed / current->length : 0;
    if (current->secondsPlayed != current->length) return;

    const WrapMode mode = current->clip->wrapMode;
    if (mode == WrapMode::Loop || mode == WrapMode::PingPong) {
        // `current` is a reference to the member, which a listener can change by starting another
        // clip, so the record is held separately here and in the end case.
        const Ref<MecanimAnimationData> looped = current;
        // Raised before the count goes up, so listeners see the number of loops completed before
        // this one.
        OnAnimationLoop().Raise(looped);
        looped->timesPlayed += 1;
        if (mode == WrapMode::PingPong) SetSpeed(looped->clipName, -looped->speed);
        SetCurrentClipPosition(0, false);
        return;
    }
    // A finished clip stays at its full length, so this test is reached on later steps too; the
    // count keeps the end event to one per play.
    if (current->timesPlayed != 0) return;
    const Ref<MecanimAnimationData> ended = current;
    OnAnimationEnd().Raise(ended);
    ended->timesPlayed = 1;
    // A Once clip hands over to the default animation when alwaysPlay is set. Otherwise, as with
    // the remaining modes, speed 0 holds the pose.
    if (mode == WrapMode::Once) {
        if (alwaysPlay) {
            Play(defaultAnimation, currentMirror);
        } else {
            SetSpeed(0);
        }
    } else if (!alwaysPlay) {
        SetSpeed(0);
    }
}

void AnimationOverlay::Begin(float width, float height) {
    // Against the right edge: on a screen 1920 wide, a box 340 wide starts at 1580.
    box = {static_cast<float>(platform::Screen::width()) - width, 40, width, height};
    title = kTitle;
    // Lines are appended, so the text has to start empty on each redraw.
    text.clear();
}

void AnimationOverlay::Clear() {
    title.clear();
    text.clear();
}

// `taken` names the keys the caller reads itself. Other unknown keys only warn, while a debugMode
// that is not a boolean is an error and leaves the flag as it was.
void AnimationDriver::ReadDriverFields(const platform::ModelSection& section,
                                       std::initializer_list<std::string_view> taken) {
    const platform::Json& json = *section.json;
    for (const auto& [key, value] : json.items()) {
        if (key == "type" || std::find(taken.begin(), taken.end(), key) != taken.end()) continue;
        const std::string field = section.field + "." + key;
        if (key != "debugMode") {
            section.report->Warning(section.file, field, "unknown field");
        } else if (!value.is_boolean()) {
            section.report->Error(section.file, field, "expected true or false");
        } else {
            DebugMode() = value.get<bool>();
        }
    }
}

void AnimationOverlay::Line(const std::string& label, const std::string& value) { text += label + value + "\n"; }

void AnimationOverlay::Line(const std::string& label, double value) {
    char number[32];
    // %g prints six significant digits at most, which fits the buffer even with sign and exponent.
    std::snprintf(number, sizeof number, "%g", value);
    Line(label, std::string(number));
}

void MecanimControl::OnGUI() {
    if (!debugMode) {
        overlay.Clear();
        return;
    }
    overlay.Begin(340, 420);
    if (animator) {
        for (const platform::AnimatorClipInfo& info : animator->GetCurrentAnimatorClipInfo(kLayer)) {
            if (!info.clip) continue;
            overlay.Line(info.clip->name);
            overlay.Line("-Wrap Mode: ", std::to_string(static_cast<int>(info.clip->wrapMode)));
            overlay.Line("-Is Playing: ", info.weight > 0 ? "True" : "False");
            overlay.Line("-Blend Weight: ", info.weight);
            // Belongs to the layer's state, so clips listed together during a blend show the same
            // value.
            overlay.Line("-Normalized Time: ", animator->GetCurrentAnimatorStateInfo(kLayer).normalizedTime);
            overlay.Line("-True Length: ", info.clip->length);
            overlay.Line("----");
        }
    }
    overlay.Line("Global Speed: ", GetSpeed());
    overlay.Line("--Current Animation Data--");
    // These figures come from the emulated clock, the ones above from the animator, so both can be
    // compared.
    if (const auto& c = currentAnimationData) {
        overlay.Line("-Clip Name: ", c->clipName);
        overlay.Line("-Animation Speed: ", c->speed);
        overlay.Line("-Normalized Speed: ", c->normalizedSpeed);
        overlay.Line("-Times Played: ", std::to_string(c->timesPlayed));
        overlay.Line("-Seconds Played: ", c->secondsPlayed);
        overlay.Line("-Emulated Length: ", c->length);
        overlay.Line("-Normalized Time: ", c->normalizedTime);
    }
}

}  // namespace vorn
