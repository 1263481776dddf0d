// Move lookup: the button-press record, the candidate test of each move and the link tests.
#include "fighter/MoveSetScript.h"

namespace vorn {

// Returned by value, so the vector is moved or built in place and keeps its reserved room; a copy
// would not be bound to keep it.
std::vector<ButtonPressRecord> MoveSetScript::ReservedButtonRecord() {
    std::vector<ButtonPressRecord> record;
    record.reserve(kMaxButtonRecords);
    return record;
}

// Counts through the enum by number, so it relies on the buttons running without gaps from 0 with
// Start as the last. A button added after Start would get no entry.
std::map<ButtonPress, float> MoveSetScript::ZeroChargeValues() {
    std::map<ButtonPress, float> values;
    for (int b = 0; b <= static_cast<int>(ButtonPress::Start); ++b) values[static_cast<ButtonPress>(b)] = 0;
    return values;
}

// Short form with `force` off. Matching belongs in the longer overload, so that both forms keep
// giving the same answer.
Ref<MoveInfo> MoveSetScript::GetMove(std::span<ButtonPress> buttons, float charge, const Ref<MoveInfo>& currentMove,
                                     bool buttonUp) {
    return GetMove(buttons, charge, currentMove, buttonUp, false);
}

Ref<MoveInfo> MoveSetScript::GetMove(std::span<ButtonPress>, float, const Ref<MoveInfo>&, bool, bool) {
    return nullptr;
}

Ref<MoveInfo> MoveSetScript::TryMatchMove(const Ref<MoveInfo>&, const Ref<MoveInfo>&, std::span<ButtonPress>, bool,
                                          bool, bool) {
    return nullptr;
}

void MoveSetScript::RecordButton(ButtonPress, float) {}

Ref<MoveInfo> MoveSetScript::GetNextMove(const Ref<MoveInfo>&) { return nullptr; }

void MoveSetScript::ClearLastButtonSequence() {}

bool MoveSetScript::CompareBlockButtons(ButtonPress) const { return false; }
bool MoveSetScript::CompareParryButtons(ButtonPress) const { return false; }

bool MoveSetScript::IsMoveInList(const std::string&, const std::vector<Ref<MoveInfo>>&) const { return false; }
bool MoveSetScript::IsCancelLink(const std::string&, const std::vector<Ref<FrameLink>>&, bool) const { return false; }
bool MoveSetScript::IsLinkActiveAtFrame(const std::string&, const std::vector<Ref<FrameLink>>&, int) const {
    return false;
}

}  // namespace vorn
