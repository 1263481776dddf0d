// Input to moves: held buttons, the move buffer, casting and ending moves.
#include "fighter/ControlsScript.h"

namespace vorn {

void ControlsScript::ProcessInput(VornController*) {}
void ControlsScript::ProcessStoredMove() {}
void ControlsScript::CastMove(const Ref<MoveInfo>&, bool, bool, bool) {}
void ControlsScript::SetMove(const Ref<MoveInfo>& move) { currentMove = move; }
void ControlsScript::KillCurrentMove() { currentMove = nullptr; }
bool ControlsScript::TryStoreMove(std::span<ButtonPress>) { return false; }
bool ControlsScript::TryStoreMove(ButtonPress) { return false; }
void ControlsScript::StoreMove(const Ref<MoveInfo>& move) { storedMove = move; }
void ControlsScript::ReleaseCamera() {}
void ControlsScript::OverrideAnimationSpeed(bool, float) {}

}  // namespace vorn
