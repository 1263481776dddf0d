#pragma once
// A fighter's move set, on the character model: move lookup, the combat stances and the animation facade. Every
// clip of the fighter is registered with the active driver under a name: a move's under its asset's object name,
// the stance's intro and outro as "Intro" and "Outro", a basic move's first clip under its registration name and
// its further clips under that name followed by "_2" to "_6". All play and query operations take that name.
#include <concepts>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/CharacterInfo.h"
#include "data/Hit.h"
#include "data/InputReferences.h"
#include "data/MoveInfo.h"
#include "fighter/AnimationDrivers.h"
#include "platform/math/Vector2.h"
#include "platform/object/Handle.h"

namespace vorn {

class ControlsScript;
class HitBoxesScript;

class MoveSetScript : public platform::Component {
public:
    // ---- Stances (Stances.cpp) ----
    Ref<BasicMoves> basicMoves;  // of the current stance; null until the first stance switch
    // The stance's attack moves; `moves` holds them in lookup order (the stance's own array is reordered too).
    std::vector<Ref<MoveInfo>> attackMoves;
    std::vector<Ref<MoveInfo>> moves;
    int totalAirMoves = 0;  // moves started while airborne since the last landing
    Ref<MoveInfo> intro;    // copies named "Intro" and "Outro"; kept when a new stance has none
    Ref<MoveInfo> outro;
    platform::Handle<ControlsScript> controlsScript;
    platform::Handle<HitBoxesScript> hitBoxesScript;

    void ChangeMoveStances(CombatStance stance);
    bool HasMove(const std::string& moveName) const;
    // A fresh copy of the move asset from the cast pool, named as the asset; null for null.
    Ref<MoveInfo> InstantiateMove(const Ref<MoveInfo>& move) const;
    Ref<MoveInfo> GetIntro() const { return intro; }
    Ref<MoveInfo> GetOutro() const { return InstantiateMove(outro); }
    bool ValidateMoveStances(const PlayerConditions& conditions, const ControlsScript& fighter,
                             bool standingAnyState = false) const;
    bool ValidadeBasicMove(const PlayerConditions& conditions, const ControlsScript& fighter) const;
    // Whether the move could start now, for the rule-based opponent: no button, sequence or link-window test.
    bool ValidateMoveExecution(const Ref<MoveInfo>& move) const;
    bool HasEnoughGauge(float percent) const;

    // ---- Lookup (Lookup.cpp) ----
    bool IsMoveInList(const std::string& moveName, const std::vector<Ref<MoveInfo>>& list) const;
    // The button-press record keeps at most this many records, dropping the oldest: a long mash within the
    // execution timing would otherwise grow it without bound.
    static constexpr int kMaxButtonRecords = 64;

    // The button-press record, oldest first; its room is reserved once, so recording never allocates.
    std::vector<ButtonPressRecord> lastButtonSequence = ReservedButtonRecord();
    float lastTimePress = 0;  // game-clock seconds of the last recorded press; 0 after a clear
    // One entry per ButtonPress value, all 0 at start and after each clear.
    std::map<ButtonPress, float> chargeValues = ZeroChargeValues();

    // The move the buttons start (a fresh copy, or the fighter's stored move itself), or null. `buttons` is sorted
    // in place. Records the press (or a long release) unless `force` is set.
    Ref<MoveInfo> GetMove(std::span<ButtonPress> buttons, float charge, const Ref<MoveInfo>& currentMove,
                          bool buttonUp, bool force);
    Ref<MoveInfo> GetMove(std::span<ButtonPress> buttons, float charge, const Ref<MoveInfo>& currentMove,
                          bool buttonUp);
    // The running move's automatic follow-up through an open frame link: a fresh copy, or null.
    Ref<MoveInfo> GetNextMove(const Ref<MoveInfo>& currentMove);
    void ClearLastButtonSequence();
    // Whether the button is the configured block (hold) / parry (tap) button.
    bool CompareBlockButtons(ButtonPress button) const;
    bool CompareParryButtons(ButtonPress button) const;

    // Over the links that are cancelable now (and ignore player conditions, when asked), a linkable move has `name`.
    bool IsCancelLink(const std::string& moveName, const std::vector<Ref<FrameLink>>& frameLinks,
                      bool onlyIgnoringConditions) const;
    // Over the links whose window (widened by the buffer where allowed) holds `frame`, a linkable move has the name.
    bool IsLinkActiveAtFrame(const std::string& moveName, const std::vector<Ref<FrameLink>>& frameLinks,
                             int frame) const;

    // Same array, or equal lengths and equal elements at equal positions.
    template <class T>
    static bool ArraysEqual(std::span<const T> a, std::span<const T> b) {
        if (a.data() == b.data() && a.size() == b.size()) return true;
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i) {
            if (!(a[i] == b[i])) return false;
        }
        return true;
    }
    // Finds the wanted elements in order among `pressed`, a press satisfying any number of equal wanted elements in
    // a row. Writes the matched elements to `out` (room for wanted.size()) and returns how many; -1 when one is
    // missing.
    template <class T>
    static int MatchInOrder(std::span<const T> wanted, std::span<const T> pressed, std::span<T> out) {
        size_t position = 0;
        int count = 0;
        for (const T& element : wanted) {
            while (position < pressed.size() && !(pressed[position] == element)) ++position;
            if (position >= pressed.size()) return -1;
            out[count++] = pressed[position];
        }
        return count;
    }

    // ---- The animation facade (Animation.cpp) ----
    // The active driver is the one the character's animationType asks for; the other stays empty.
    platform::Handle<MecanimControl> mecanimControl;
    platform::Handle<LegacyControl> legacyControl;
    bool animationPaused = false;           // a global speed below 1 is applied
    float overrideNextBlendingValue = -1;   // blending forced on the next basic move; -1: none
    // Every basic move registered, in registration order, over every stance ever set up: never emptied.
    std::vector<Ref<BasicMoveInfo>> basicMoveRegistry;

    void PlayAnimation(const std::string& name, float blendingTime, float normalizedTime = 0);
    void PlayBasicMove(const Ref<BasicMoveInfo>& move);
    void PlayBasicMove(const Ref<BasicMoveInfo>& move, const std::string& clipName);
    // The replay forms take exactly a bool, so a clip name or a blending time never lands in them.
    template <std::same_as<bool> B>
    void PlayBasicMove(const Ref<BasicMoveInfo>& move, B replay) {
        static const std::string unnamed;  // a reference either way: the name is not copied
        PlayBasicMoveReplay(move, move ? move->name : unnamed, replay);
    }
    template <std::same_as<bool> B>
    void PlayBasicMove(const Ref<BasicMoveInfo>& move, const std::string& clipName, B replay) {
        PlayBasicMoveReplay(move, clipName, replay);
    }
    void PlayBasicMove(const Ref<BasicMoveInfo>& move, const std::string& clipName, float blendingTime);
    void PlayBasicMove(const Ref<BasicMoveInfo>& move, const std::string& clipName, float blendingTime, bool replay);
    void PlayBasicMove(const Ref<BasicMoveInfo>& move, const std::string& clipName, float blendingTime, bool replay,
                       bool hideHitBoxes);

    bool IsAnimationPlaying(std::string_view name) const { return IsAnimationPlaying(name, 1.0f); }
    bool IsAnimationPlaying(std::string_view name, float weight) const;
    bool IsBasicMovePlaying(const Ref<BasicMoveInfo>& move) const;
    bool AnimationExists(std::string_view name) const;
    float GetAnimationLength(std::string_view name) const;
    const std::string& GetAnimationString(const Ref<BasicMoveInfo>& move, int clipNumber) const;
    Ref<BasicMoveInfo> GetBasicAnimationInfo(BasicMoveReference reference) const;
    std::string GetCurrentClipName() const;
    float GetCurrentClipPosition() const;
    void SetAnimationPosition(std::string_view name, float position);
    void StopAnimation(std::string_view name);

    void SetAnimationSpeed(float speed);
    void SetAnimationSpeed(std::string_view name, float speed);
    void SetAnimationNormalizedSpeed(std::string_view name, float factor);
    float GetAnimationSpeed() const;
    float GetAnimationSpeed(std::string_view name) const;
    // Resynchronises the current move's frame with its clip, then gives the driver its speed back.
    void RestoreAnimationSpeed();

    // Seconds / normalized position into the move's clip at a move frame; 0 for no move.
    float GetAnimationTime(int frame, const Ref<MoveInfo>& move) const;
    float GetAnimationNormalizedTime(int frame, const Ref<MoveInfo>& move) const;
    Vector2 GetDeltaPosition() const;
    void SetMecanimMirror(bool mirror);

protected:
    void Awake() override;
    void Start() override;

private:
    Ref<MoveInfo> TryMatchMove(const Ref<MoveInfo>& move, const Ref<MoveInfo>& currentMove,
                               std::span<ButtonPress> buttons, bool buttonUp, bool matchSequence, bool force);
    void RecordButton(ButtonPress button, float value);
    static std::vector<ButtonPressRecord> ReservedButtonRecord();
    static std::map<ButtonPress, float> ZeroChargeValues();
    void PlayBasicMoveReplay(const Ref<BasicMoveInfo>& move, const std::string& clipName, bool replay);
    void SetupAnimations();
    void AttachAnimation(const Ref<AnimationClip>& clip, const std::string& name, float speed, WrapMode wrapMode);
    void AttachAnimation(const Ref<AnimationClip>& clip, const std::string& name, float speed, WrapMode wrapMode,
                         float length);
    void AttachBasicMove(const Ref<BasicMoveInfo>& move, const char* name, BasicMoveReference reference);
    void ApplyBasicMoveEffects(const Ref<BasicMoveInfo>& move);
    bool UsesMecanim() const;
};

}  // namespace vorn
