// A projectile in flight: creation, flight, clash, hit and destruction.
#include "fighter/ProjectileMoveScript.h"

#include "fighter/ControlsScript.h"
#include "fighter/HitBoxesScript.h"

namespace vorn {

void ProjectileMoveScript::Start() { Launch(); }
void ProjectileMoveScript::Launch() { launched_ = true; }
void ProjectileMoveScript::DoFixedUpdate() {}
bool ProjectileMoveScript::IsDestroyed() { return destroyMe; }
Rect ProjectileMoveScript::GetBounds() const { return {}; }
void ProjectileMoveScript::UpdateRenderer() {}

}  // namespace vorn
