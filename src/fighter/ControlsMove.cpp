// Move execution: one frame of the current move.
#include "fighter/ControlsScript.h"

namespace vorn {

void ControlsScript::ReadMove(const Ref<MoveInfo>&) {}
void ControlsScript::RestoreTimeScale() {}

}  // namespace vorn
