/*
 * Gives fighters two drivers that register clips under names, then play, retime and query them by
 * record, name or clip. The shared base sets their start order, lists them with the GUI pass while
 * they are enabled, and reaches debugMode through a reference that each driver supplies. In both,
 * currentAnimationData is the record that playback queries refer to, and DoFixedUpdate has to be
 * called from outside for time to move on. Each driver owns its overlay, so two fighters never
 * write into the same box.
 */
#pragma once
// The two animation drivers of a fighter's model: MecanimControl plays any number of clips through the fixed
// state machine "MC_Controller", re-targeting its clip slots at every play; LegacyControl plays them on the legacy
// clip player. Each keeps a registry of named clip records, and the manager advances it once per fixed step, so
// animation time moves in lock-step with the fight.
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "data/AnimationData.h"
#include "platform/animation/Animator.h"
#include "platform/animation/LegacyAnimation.h"
#include "platform/events/Event.h"
#include "platform/gui/GuiPass.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/object/Component.h"
#include "platform/object/Handle.h"
#include "platform/object/ModelTemplate.h"

namespace vorn {

// Draws a driver's "Animation Data" box while its debugMode is on: the title, the text and the box a drawing
// backend shows; empty while debugMode is off.
struct AnimationOverlay {
    static constexpr const char* kTitle = "Animation Data";
    Rect box;
    std::string title;
    std::string text;

    // Only the title counts: text without a title still reads as nothing to draw.
    bool empty() const { return title.empty(); }
    void Clear();

    void Begin(float width, float height);
    void Line(const std::string& label, const std::string& value = {});
    // Numbers can be passed as they are: an int or float converts to double and lands here, while
    // a string literal picks the overload above.
    void Line(const std::string& label, double value);
};

// What both drivers share as components: they start after the fighters and draw their overlay in the GUI pass.
class AnimationDriver : public platform::Component, public platform::GuiDrawer {
public:
    // Lower ranks start first: -50 falls after the fighters' -100 and before the camera's 100.
    static constexpr int kStartRank = -50;
    AnimationOverlay overlay;

    // A model's section for the driver: "debugMode" (bool). The move set carries it over to the driver it makes.
    void ReadModelSection(const platform::ModelSection& section) { ReadDriverFields(section, {}); }
    // The same, leaving alone the fields a reader of its own takes (no "unknown field" warning for them).
    void ReadDriverFields(const platform::ModelSection& section, std::initializer_list<std::string_view> taken);
    // Returned by reference so that base code can set the flag as well as read it; the field
    // itself lives in each driver.
    virtual bool& DebugMode() = 0;

protected:
    int StartRank() const override { return kStartRank; }
    // The pass is handed a plain pointer to this driver, so the Unregister in OnDisable must run
    // before the driver goes away. An override of either hook has to call the base version to keep
    // the pair whole.
    void OnEnable() override { platform::GuiPass::Register(this); }
    void OnDisable() override { platform::GuiPass::Unregister(this); }
};

// Offers what LegacyControl has no counterpart for: mirrored play, a default animation, wrap-mode
// setters and events for begin, end and loop.
class MecanimControl : public AnimationDriver {
public:
    using AnimationDataEvent = platform::Event<void(Ref<MecanimAnimationData>)>;

    // Made anew for every driver, so changing one fighter's default record does not touch
    // another's.
    Ref<MecanimAnimationData> defaultAnimation = New<MecanimAnimationData>();
    std::vector<Ref<MecanimAnimationData>> animations;
    bool debugMode = false;
    bool alwaysPlay = false;
    bool overrideRootMotion = false;
    bool overrideAnimatorUpdate = false;
    float defaultTransitionDuration = 0.15f;
    WrapMode defaultWrapMode = WrapMode::Loop;
    platform::Handle<platform::Animator> animator;
    Ref<platform::AnimatorController> baseController;
    Ref<platform::AnimatorOverrideController> overrideController;
    float currentNormalizedTime = 0;
    std::string currentState;
    float currentSpeed = 0;
    Ref<MecanimAnimationData> currentAnimationData;
    bool currentMirror = false;

    // Shared by every driver; they carry only the record.
    static AnimationDataEvent& OnAnimationBegin();
    // These events are static and outlive any one driver. Destroying a driver does not end a
    // subscription, and a listener hears the animations of both fighters.
    static AnimationDataEvent& OnAnimationEnd();
    static AnimationDataEvent& OnAnimationLoop();

    Ref<MecanimAnimationData> GetAnimationData(std::string_view name) const;
    Ref<MecanimAnimationData> GetAnimationData(const Ref<AnimationClip>& clip) const;

    void AddClip(const Ref<AnimationClip>& clip, const std::string& name, float speed, WrapMode wrapMode, float length);
    void AddClip(const Ref<AnimationClip>& clip, const std::string& name, float speed, WrapMode wrapMode);
    void AddClip(const Ref<AnimationClip>& clip, const std::string& name);
    void SetDefaultClip(const Ref<AnimationClip>& clip, const std::string& name, float speed, WrapMode wrapMode,
                        bool mirror);
    void RemoveClip(std::string_view name);
    void RemoveClip(const Ref<AnimationClip>& clip);

    void PlayAnimationInternal(const Ref<MecanimAnimationData>& record, float blendingTime, float normalizedTime,
                               bool mirror);
    // The second argument is mirror, not a time: Play(record, 0.3f) compiles and turns 0.3 into
    // true. To blend, use the four-argument form or CrossFade.
    void Play(const Ref<MecanimAnimationData>& record, bool mirror);
    void Play(const Ref<MecanimAnimationData>& record);
    void Play(std::string_view name, bool mirror);
    void Play(std::string_view name);
    void Play(const Ref<AnimationClip>& clip, bool mirror);
    void Play(const Ref<AnimationClip>& clip);
    void Play(const Ref<MecanimAnimationData>& record, float blendingTime, float normalizedTime, bool mirror);
    void Play(std::string_view name, float blendingTime, float normalizedTime, bool mirror);
    void Play(const Ref<AnimationClip>& clip, float blendingTime, float normalizedTime, bool mirror);
    void CrossFade(const Ref<MecanimAnimationData>& record, float blendingTime, float normalizedTime, bool mirror);
    void CrossFade(std::string_view name, float blendingTime, float normalizedTime, bool mirror);
    // Here the second argument is the blending time, unlike the two-argument Play, where it is
    // mirror.
    void CrossFade(std::string_view name, float blendingTime);
    void Play();
    void Pause();
    void Rewind();
    void Stop();

    // Mind the argument order: in SetMirror(true, true) the second true becomes a blendingTime of
    // 1 and forceMirror stays false. Forcing without a blend takes SetMirror(true, 0, true).
    void SetMirror(bool mirror, float blendingTime = 0, bool forceMirror = false);
    bool GetMirror() const { return currentMirror; }

    void SetSpeed(float speed);
    void SetSpeed(const Ref<MecanimAnimationData>& record, float speed);
    void SetSpeed(std::string_view name, float speed);
    void SetSpeed(const Ref<AnimationClip>& clip, float speed);
    void SetNormalizedSpeed(const Ref<MecanimAnimationData>& record, float normalizedSpeed);
    void SetNormalizedSpeed(std::string_view name, float normalizedSpeed);
    void SetNormalizedSpeed(const Ref<AnimationClip>& clip, float normalizedSpeed);
    void RestoreSpeed();
    float GetSpeed() const;
    // For a record, name or clip that is not registered: 0.
    float GetSpeed(const Ref<MecanimAnimationData>& record) const;
    float GetSpeed(std::string_view name) const;
    float GetSpeed(const Ref<AnimationClip>& clip) const;
    float GetNormalizedSpeed(const Ref<MecanimAnimationData>& record) const;
    float GetNormalizedSpeed(std::string_view name) const;
    float GetNormalizedSpeed(const Ref<AnimationClip>& clip) const;
    void SetWrapMode(WrapMode wrapMode);
    void SetWrapMode(const Ref<MecanimAnimationData>& record, WrapMode wrapMode);
    void SetWrapMode(std::string_view name, WrapMode wrapMode);
    void SetWrapMode(const Ref<AnimationClip>& clip, WrapMode wrapMode);

    void SetCurrentClipPosition(float normalizedTime, bool pause = false);
    float GetCurrentClipPosition() const;
    float GetCurrentClipTime() const;
    float GetCurrentClipLength() const;
    int GetCurrentClipPlayCount() const;
    std::string GetCurrentClipName() const;

    bool IsPlaying(const Ref<MecanimAnimationData>& record) const;
    bool IsPlaying(std::string_view name) const;
    bool IsPlaying(const Ref<AnimationClip>& clip) const;
    bool IsPlaying(const Ref<MecanimAnimationData>& record, float weight) const;
    bool IsPlaying(std::string_view name, float weight) const;
    bool IsPlaying(const Ref<AnimationClip>& clip, float weight) const;

    void RestoreAnimatorData(const Ref<MecanimAnimationData>& record, float normalizedTime);
    // target refers to the caller's own Ref, so the call may point it at another record as well as
    // change the record's fields; pass a variable whose old value may be lost.
    static void CopyAnimationData(const Ref<MecanimAnimationData>& source, Ref<MecanimAnimationData>& target);
    // Const, so asking twice leaves the driver's fields as they were. LegacyControl's version is
    // not: it measures from the last call, so a second reader in the same step would get only the
    // movement since the first.
    Vector2 GetDeltaPosition() const;

    virtual void DoFixedUpdate();

    void OnGUI() override;
    bool& DebugMode() override { return debugMode; }

protected:
    void Awake() override;
    void Start() override;

private:
    Ref<MecanimAnimationData> Registered(std::string_view name) const;
};

class LegacyControl : public AnimationDriver {
public:

    std::vector<Ref<LegacyAnimationData>> animations;
    bool debugMode = false;
    bool overrideAnimatorUpdate = false;
    platform::Handle<platform::LegacyAnimation> animationPlayer;
    Ref<LegacyAnimationData> currentAnimationData;
    // The driver's own rate, kept apart from the speed in each record: 1 is normal, 0 is paused.
    float globalSpeed = 1;
    Vector3 lastPosition;

    Ref<LegacyAnimationData> GetAnimationData(std::string_view name) const;
    Ref<LegacyAnimationData> GetAnimationData(const Ref<AnimationClip>& clip) const;

    void AddClip(const Ref<AnimationClip>& clip, const std::string& name, float speed, WrapMode wrapMode, float length);
    void AddClip(const Ref<AnimationClip>& clip, const std::string& name, float speed, WrapMode wrapMode);
    void AddClip(const Ref<AnimationClip>& clip, const std::string& name);
    void RemoveClip(std::string_view name);
    void RemoveClip(const Ref<AnimationClip>& clip);

    void Play(const Ref<LegacyAnimationData>& record, float blendingTime, float normalizedTime);
    void Play(std::string_view name, float blendingTime, float normalizedTime);
    void Stop();
    void Stop(std::string_view name);
    // Overwrites the rate without keeping the old one: after a pause at 0.5, GetSpeed() gives 0
    // and the 0.5 is gone, so a caller that wants it back must save it first. currentAnimationData
    // stays set, so IsPlaying(record) is still true while paused.
    void Pause() { globalSpeed = 0; }

    void SetSpeed(float speed);
    void SetSpeed(const Ref<LegacyAnimationData>& record, float speed);
    void SetSpeed(std::string_view name, float speed);
    void SetSpeed(const Ref<AnimationClip>& clip, float speed);
    void SetNormalizedSpeed(const Ref<LegacyAnimationData>& record, float normalizedSpeed);
    void SetNormalizedSpeed(std::string_view name, float normalizedSpeed);
    void SetNormalizedSpeed(const Ref<AnimationClip>& clip, float normalizedSpeed);
    void RestoreSpeed();
    // Not combined with the record speeds: a record at speed 2 still reports 2 from the overload
    // below while this one returns 0 in a pause.
    float GetSpeed() const { return globalSpeed; }
    // For a record, name or clip that is not registered: 0.
    float GetSpeed(const Ref<LegacyAnimationData>& record) const { return record ? record->speed : 0; }
    float GetSpeed(std::string_view name) const;
    // Goes through the registry, so the clip's record is looked up at each call; a null result
    // falls into the 0 branch of the record overload.
    float GetSpeed(const Ref<AnimationClip>& clip) const { return GetSpeed(GetAnimationData(clip)); }
    float GetNormalizedSpeed(const Ref<LegacyAnimationData>& record) const { return record ? record->normalizedSpeed : 0; }
    float GetNormalizedSpeed(std::string_view name) const;
    float GetNormalizedSpeed(const Ref<AnimationClip>& clip) const { return GetNormalizedSpeed(GetAnimationData(clip)); }

    void SetCurrentClipPosition(float normalizedTime, bool pause = false);
    float GetCurrentClipPosition() const;
    std::string GetCurrentClipName() const;
    bool IsPlaying(std::string_view name) const;
    // The null test comes first because with nothing current both sides would be null and compare
    // equal, and a missing record would count as playing. Otherwise the record must be the current
    // one itself.
    bool IsPlaying(const Ref<LegacyAnimationData>& record) const { return record && record == currentAnimationData; }

    // The model's movement since the last call, (x, y).
    Vector2 GetDeltaPosition();

    virtual void DoFixedUpdate();

    void OnGUI() override;
    bool& DebugMode() override { return debugMode; }

protected:
    void Awake() override;
    void Start() override;
};

}  // namespace vorn
