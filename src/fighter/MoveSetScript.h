#pragma once
// A fighter's move set, on the character model: move lookup, basic moves and the animation facade.
#include <map>
#include <span>
#include <string>
#include <vector>

#include "data/InputReferences.h"
#include "data/MoveInfo.h"
#include "fighter/AnimationDrivers.h"
#include "platform/object/Handle.h"

namespace vorn {

class MoveSetScript : public platform::Component {
public:
    // The active animation driver; one of the two is set by the character's animation type.
    platform::Handle<MecanimControl> mecanimControl;
    platform::Handle<LegacyControl> legacyControl;
    std::vector<Ref<MoveInfo>> moves;  // the moves of the stance in use

    // ---- Lookup (MoveSetLookup.cpp) ----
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
    static bool IsCancelLink(const std::string& name, const std::vector<Ref<FrameLink>>& links,
                             bool onlyIgnoringConditions);
    // Over the links whose window (widened by the buffer where allowed) holds `frame`, a linkable move has `name`.
    static bool IsLinkActiveAtFrame(const std::string& name, const std::vector<Ref<FrameLink>>& links, int frame);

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

private:
    Ref<MoveInfo> TryMatchMove(const Ref<MoveInfo>& move, const Ref<MoveInfo>& currentMove,
                               std::span<ButtonPress> buttons, bool buttonUp, bool matchSequence, bool force);
    void RecordButton(ButtonPress button, float value);
    static std::vector<ButtonPressRecord> ReservedButtonRecord();
    static std::map<ButtonPress, float> ZeroChargeValues();
};

}  // namespace vorn
