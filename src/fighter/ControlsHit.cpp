// Hit resolution: hits, blocks, parries, damage and the gauge.
#include "fighter/ControlsScript.h"

namespace vorn {

void ControlsScript::AddGauge(float) {}
void ControlsScript::RemoveGauge(float) {}

}  // namespace vorn
