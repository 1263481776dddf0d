// Round flow of a fighter: the round's end, the reset for the next one, the outro and the match's end.
#include "fighter/ControlsScript.h"

namespace vorn {

void ControlsScript::EndRound() {}
void ControlsScript::NewRound() {}
void ControlsScript::StartNextRound() {}
void ControlsScript::ResetData(bool) {}
void ControlsScript::SetMoveToOutro() {}
void ControlsScript::FinishGame() {}
void ControlsScript::EndKOSlowMotion() {}
void ControlsScript::ResetDrainStatus(bool) {}

}  // namespace vorn
