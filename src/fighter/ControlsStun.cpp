// Hit and block stun, knock-down and standing up.
#include "fighter/ControlsScript.h"

namespace vorn {

void ControlsScript::ApplyStun() {}

}  // namespace vorn
