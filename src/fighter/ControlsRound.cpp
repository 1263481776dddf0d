// Round flow of a fighter: the round's end, the reset for the next one, the outro and the match's end.
#include "fighter/ControlsScript.h"

namespace vorn {

void ControlsScript::ResetDrainStatus(bool) {}
void ControlsScript::EndRound() {}
void ControlsScript::NewRound() {}

}  // namespace vorn
