// Hit and block stun, knock-down and standing up.
#include "fighter/ControlsScript.h"

namespace vorn {

void ControlsScript::ApplyStun() {}
void ControlsScript::EndStun() {}
float ControlsScript::GetHitFreezingTime(HitStrength) const { return 0; }
float ControlsScript::GetHitAnimationSpeed(HitStrength) const { return 0; }

}  // namespace vorn
