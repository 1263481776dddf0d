// Move lookup: the button-press record, the candidate test of each move and the link tests.
#include <algorithm>
#include <array>
#include <string>

#include "core/Vorn.h"
#include "data/GlobalInfo.h"
#include "fighter/ControlsScript/ControlsScript.h"
#include "fighter/MoveSetScript/MoveSetScript.h"
#include "platform/log/Log.h"
#include "platform/time/Time.h"

namespace vorn {

namespace {

// Indexed by the numeric value of ButtonPress, so the order must follow that enum from Forward at
// 0 to Start. A button added to the enum needs its name at the same position here.
constexpr const char* kButtonNames[] = {"Forward", "Back",    "Up",      "Down",     "Button1",  "Button2",
                                        "Button3", "Button4", "Button5", "Button6",  "Button7",  "Button8",
                                        "Button9", "Button10", "Button11", "Button12", "Start"};

const char* ButtonName(ButtonPress button) {
    const int index = static_cast<int>(button);
    // Values outside the table yield an empty text instead of reading past the array.
    return index >= 0 && index <= static_cast<int>(ButtonPress::Start) ? kButtonNames[index] : "";
}

// Whether `type` is the N-th of the twelve numbered values that start at `first` and `button` is ButtonN.
template <class E>
bool IsNumberedButton(E type, E first, ButtonPress button) {
    // With `type` two above `first`, n is 2 and only Button3 passes. Settings outside the twelve
    // values match no button. Relies on both enums numbering their twelve entries consecutively.
    const int n = static_cast<int>(type) - static_cast<int>(first);
    return n >= 0 && n < 12 && static_cast<int>(button) == static_cast<int>(ButtonPress::Button1) + n;
}

bool IsJumpState(PossibleStates state) {
    return state == PossibleStates::StraightJump || state == PossibleStates::ForwardJump ||
           state == PossibleStates::BackJump;
}

// " Sequence: ( Down [0], Forward [0], ) | [Down] Execution: ( Button1 )"
std::string SequenceDebugLine(const std::vector<ButtonPressRecord>& record, std::span<const ButtonPress> buttons,
                              bool buttonUp) {
    std::string line = " Sequence: ( ";
    for (const ButtonPressRecord& entry : record) {
        line += ButtonName(entry.button);
        line += " [";
        line += std::to_string(entry.chargeTime);
        line += "], ";
    }
    line += ") | ";
    line += buttonUp ? "[Up]" : "[Down]";
    line += " Execution: ( ";
    for (ButtonPress button : buttons) {
        line += ButtonName(button);
        line += " ";
    }
    line += ")";
    return line;
}

}  // namespace

std::vector<ButtonPressRecord> MoveSetScript::ReservedButtonRecord() {
    std::vector<ButtonPressRecord> record;
    record.reserve(kMaxButtonRecords);
    return record;
}

std::map<ButtonPress, float> MoveSetScript::ZeroChargeValues() {
    std::map<ButtonPress, float> values;
    for (int b = 0; b <= static_cast<int>(ButtonPress::Start); ++b) values[static_cast<ButtonPress>(b)] = 0;
    return values;
}

Ref<MoveInfo> MoveSetScript::GetMove(std::span<ButtonPress> buttons, float charge, const Ref<MoveInfo>& currentMove,
                                     bool buttonUp) {
    return GetMove(buttons, charge, currentMove, buttonUp, false);
}

Ref<MoveInfo> MoveSetScript::GetMove(std::span<ButtonPress> buttons, float charge, const Ref<MoveInfo>& currentMove,
                                     bool buttonUp, bool force) {
    // Guarantees that buttons[0] exists when the press is recorded below.
    if (buttons.empty()) return nullptr;
    const ControlsScript* fighter = controlsScript.Get();
    if (!fighter || !fighter->myInfo) return nullptr;
    const double now = platform::Time::fixedTime();
    const double executionTiming = fighter->myInfo->executionTiming;

    // Sequence moves are matched against the record as it stood before this input: the input that executes a
    // special move is not part of its own sequence.
    if (now - lastTimePress <= executionTiming) {
        if (fighter->debugInfo.buttonSequence) {
            platform::Log::Info(SequenceDebugLine(lastButtonSequence, buttons, buttonUp));
        }
        // First pass, for moves with a sequence. The first match in the order of `moves` wins and
        // returns before this input is recorded or lastTimePress changes.
        for (const Ref<MoveInfo>& move : moves) {
            if (!move) continue;
            if (Ref<MoveInfo> found = TryMatchMove(move, currentMove, buttons, buttonUp, true, false)) return found;
        }
    }
    // Input that comes too late starts a new record. This must happen before the new time and
    // press are stored, since the clear would wipe both.
    if (now - lastTimePress > executionTiming) ClearLastButtonSequence();

    // A forced lookup leaves the record and the press time as they are, apart from the clearing of
    // an expired record above.
    if (!force) {
        lastTimePress = static_cast<float>(now);
        // A short release is not recorded, though it refreshes the time of the last press.
        if (!buttonUp || charge > executionTiming) RecordButton(buttons[0], charge);
    }

    // Second pass, for moves without a sequence. Sequence moves were tried first, so they take
    // precedence over a plain move with the same execution buttons.
    for (const Ref<MoveInfo>& move : moves) {
        if (!move) continue;
        if (Ref<MoveInfo> found = TryMatchMove(move, currentMove, buttons, buttonUp, false, force)) return found;
    }
    return nullptr;
}

// Runs the tests for one move and returns null at the first that fails. Dereferences the fighter
// without a check, so callers must have verified controlsScript and myInfo, as GetMove does.
Ref<MoveInfo> MoveSetScript::TryMatchMove(const Ref<MoveInfo>& move, const Ref<MoveInfo>& currentMove,
                                          std::span<ButtonPress> buttons, bool buttonUp, bool matchSequence,
                                          bool force) {
    const ControlsScript& fighter = *controlsScript.Get();
    const ControlsScript* opponent = fighter.opControlsScript.Get();

    if (!HasEnoughGauge(move->gaugeRequired)) return nullptr;

    // A move that lists previous moves can start only out of one of them, hence not while no move
    // is running.
    if (!move->previousMoves.empty() && (!currentMove || !IsMoveInList(currentMove->moveName, move->previousMoves))) {
        return nullptr;
    }

    if (fighter.isAirRecovering && fighter.airRecoveryType == AirRecoveryType::CantMove) return nullptr;

    // A cancelable link from the running move that ignores player conditions waives the stance and
    // basic-move tests for both fighters. Without an opponent, only the fighter's own conditions
    // count.
    if (!currentMove || !IsCancelLink(move->moveName, currentMove->frameLinks, true)) {
        if (!ValidateMoveStances(*move->selfConditions, fighter, false)) return nullptr;
        if (opponent && !ValidateMoveStances(*move->opponentConditions, *opponent, false)) return nullptr;
        if (!ValidadeBasicMove(*move->selfConditions, fighter)) return nullptr;
        if (opponent && !ValidadeBasicMove(*move->opponentConditions, *opponent)) return nullptr;
    }

    // Sorting both sides makes the later comparison independent of order: Button3 with Button1
    // equals Button1 with Button3. It reorders the caller's buttons and the move's own list.
    // buttonSequence stays unsorted, because there the order is the input.
    std::sort(buttons.begin(), buttons.end());
    std::sort(move->buttonExecution.begin(), move->buttonExecution.end());

    if (matchSequence) {
        const std::vector<ButtonPress>& sequence = move->buttonSequence;
        if (sequence.empty()) return nullptr;
        const ButtonPress first = sequence[0];
        if (move->chargeMove) {
            // The charge may sit anywhere in the record: one entry of the sequence's first button,
            // held for at least chargeTiming, is enough.
            const bool charged = std::any_of(
                lastButtonSequence.begin(), lastButtonSequence.end(), [&](const ButtonPressRecord& record) {
                    return record.button == first && record.chargeTime >= move->chargeTiming;
                });
            if (!charged) return nullptr;
        }

        std::array<ButtonPress, kMaxButtonRecords> pressed{};
        size_t count = 0;
        for (const ButtonPressRecord& record : lastButtonSequence) {
            // Entries with a charge time are left out, except those of the first button when
            // negative edge is allowed. For the record Back [1.2], Forward [0] and the sequence
            // Back, Forward, negative edge yields both steps; without it only Forward remains and
            // the move fails on count.
            if (record.chargeTime == 0 || (move->allowNegativeEdge && record.button == first)) {
                pressed[count++] = record.button;
            }
        }
        // Also keeps the unsigned subtraction below from wrapping.
        if (count < sequence.size()) return nullptr;

        // Strict matching compares just the newest presses: for Down, Down, Forward against Down,
        // Forward, start is 3 - 2 = 1 and the first Down is ignored.
        size_t start = count - sequence.size();
        std::span<const ButtonPress> candidate;
        std::array<ButtonPress, kMaxButtonRecords> matched{};
        if (!move->allowInputLeniency) {
            candidate = std::span<const ButtonPress>(pressed.data() + start, sequence.size());
        } else {
            const size_t leniency = static_cast<size_t>(std::max(0, move->leniencyBuffer));
            // Leniency widens the search towards older presses, stopping at the oldest. With 5
            // presses, a sequence of 2 and a buffer of 2, start moves from 3 to 1, so four presses
            // are searched and up to two stray ones are tolerated.
            start = start > leniency ? start - leniency : 0;
            // MatchInOrder writes one element per wanted button without checking the room in
            // `matched`.
            if (sequence.size() > matched.size()) return nullptr;
            const int found = MatchInOrder<ButtonPress>(
                sequence, std::span<const ButtonPress>(pressed.data() + start, count - start), matched);
            if (found < 0) return nullptr;
            candidate = std::span<const ButtonPress>(matched.data(), static_cast<size_t>(found));
        }
        if (!ArraysEqual<ButtonPress>(candidate, sequence)) return nullptr;
    } else if (!move->buttonSequence.empty()) {
        // A sequence move must not start from its execution buttons alone, so the second pass
        // rejects it.
        return nullptr;
    }

    if (buttonUp ? !move->onReleaseExecution : !move->onPressExecution) return nullptr;
    // The whole input must match: an extra button fails as much as a missing one.
    if (!ArraysEqual<ButtonPress>(std::span<const ButtonPress>(buttons.data(), buttons.size()),
                                  move->buttonExecution)) {
        return nullptr;
    }

    // Returned as it is, ahead of the link-window and air-move tests below, which therefore do not
    // apply to a stored move.
    if (fighter.storedMove && fighter.storedMove->moveName == move->moveName) return fighter.storedMove;

    if (fighter.debugInfo.buttonSequence) {
        std::string line = move->moveName + ": Button Execution:";
        for (ButtonPress button : buttons) {
            line += " ";
            line += ButtonName(button);
        }
        platform::Log::Info(line);
    }

    // While a move runs, a new one needs an open link to it, unless the lookup is forced or the
    // configured buffer type accepts any move.
    if (currentMove && !force) {
        const auto& config = Vorn::config();
        const bool anyMove = config && config->executionBufferType == ExecutionBufferType::AnyMove;
        if (!anyMove && !IsLinkActiveAtFrame(move->moveName, currentMove->frameLinks, currentMove->currentFrame)) {
            return nullptr;
        }
    }

    // Over the air-move limit no copy is wanted; the result is null either way.
    if (IsJumpState(fighter.currentState) && totalAirMoves >= fighter.myInfo->possibleAirMoves) return nullptr;
    return InstantiateMove(move);
}

void MoveSetScript::RecordButton(ButtonPress button, float value) {
    // Dropping the oldest entry first keeps the size within the reserved room and within the fixed
    // arrays that TryMatchMove fills from the record.
    if (lastButtonSequence.size() >= static_cast<size_t>(kMaxButtonRecords)) {
        lastButtonSequence.erase(lastButtonSequence.begin());
    }
    lastButtonSequence.emplace_back(button, value);
}

// Takes the first eligible move in link order. Gauge, stances and previous moves are not tested
// here, nor is the link's frame window: the link's cancelable flags decide.
Ref<MoveInfo> MoveSetScript::GetNextMove(const Ref<MoveInfo>& currentMove) {
    if (!currentMove) return nullptr;
    const ControlsScript* fighter = controlsScript.Get();
    for (const Ref<FrameLink>& link : currentMove->frameLinks) {
        if (!link || link->linkableMoves.empty() || !(link->cancelable || link->counterCancelable)) continue;
        for (const Ref<MoveInfo>& move : link->linkableMoves) {
            if (!move) continue;
            bool needsNoInput = move->buttonExecution.empty() || link->ignoreInputs;
            // A release move that needs no button press follows by itself once its first button is
            // no longer held. The list is not empty here, as an empty one already set
            // needsNoInput.
            if (!needsNoInput && move->onReleaseExecution && !move->requireButtonPress && fighter) {
                auto held = fighter->inputHeldDown.find(move->buttonExecution[0]);
                // A button without an entry counts as released, the same as a held time of 0.
                needsNoInput = held == fighter->inputHeldDown.end() || held->second == 0;
            }
            if (needsNoInput) return InstantiateMove(move);
        }
    }
    return nullptr;
}

void MoveSetScript::ClearLastButtonSequence() {
    lastButtonSequence.clear();
    lastTimePress = 0;
    // Zeroes the values but keeps the keys, so each button still has its entry.
    for (auto& entry : chargeValues) entry.second = 0;
}

bool MoveSetScript::CompareBlockButtons(ButtonPress button) const {
    const auto& config = Vorn::config();
    return config && IsNumberedButton(config->blockOptions->blockType, BlockType::HoldButton1, button);
}

bool MoveSetScript::CompareParryButtons(ButtonPress button) const {
    const auto& config = Vorn::config();
    return config && IsNumberedButton(config->blockOptions->parryType, ParryType::TapButton1, button);
}

bool MoveSetScript::IsMoveInList(const std::string& moveName, const std::vector<Ref<MoveInfo>>& list) const {
    // Compares names, not pointers, because a running move is a copy of the asset that the list
    // refers to.
    return std::any_of(list.begin(), list.end(), [&](const Ref<MoveInfo>& move) {
        return move && move->moveName == moveName;
    });
}

bool MoveSetScript::IsCancelLink(const std::string& moveName, const std::vector<Ref<FrameLink>>& frameLinks,
                                 bool onlyIgnoringConditions) const {
    for (const Ref<FrameLink>& link : frameLinks) {
        if (!link || !link->cancelable || (onlyIgnoringConditions && !link->ignorePlayerConditions)) continue;
        if (IsMoveInList(moveName, link->linkableMoves)) return true;
    }
    return false;
}

bool MoveSetScript::IsLinkActiveAtFrame(const std::string& moveName, const std::vector<Ref<FrameLink>>& frameLinks,
                                        int frame) const {
    const auto& config = Vorn::config();
    const int buffer = config ? config->executionBufferTime : 0;
    for (const Ref<FrameLink>& link : frameLinks) {
        if (!link) continue;
        // The buffer opens the window earlier but does not extend its end. With a begin of 10 and
        // a buffer of 4, frames from 6 on pass; the last active frame is included.
        const int begins = link->allowBuffer ? link->activeFramesBegins - buffer : link->activeFramesBegins;
        if (frame < begins || frame > link->activeFramesEnds) continue;
        if (IsMoveInList(moveName, link->linkableMoves)) return true;
    }
    return false;
}

}  // namespace vorn
