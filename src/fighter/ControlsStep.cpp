// Set-up, the fighter step and the step's small services.
#include "fighter/ControlsScript.h"

#include "fighter/HeadLookScript.h"

namespace vorn {

// Defined out of class, the constructor is built once here, and code that creates a ControlsScript
// needs just its declaration.
ControlsScript::ControlsScript() = default;

void ControlsScript::Start() {}
void ControlsScript::DoFixedUpdate() {}
void ControlsScript::ToggleHeadLook(bool) {}
void ControlsScript::FaceOpponent(float, bool) {}
void ControlsScript::UpdateFacing() {}
void ControlsScript::SnapRotation() {}
void ControlsScript::InvertRotation() {}
void ControlsScript::ForceMirror(bool) {}
void ControlsScript::ShakeCharacter() {}
void ControlsScript::ShakeCamera() {}
void ControlsScript::RefillLife() {}
void ControlsScript::RefillGauge() {}
// Any controller counts as rested: the pointer is not read, so null gives true as well.
bool ControlsScript::IsAxisRested(VornController*) { return true; }

}  // namespace vorn
