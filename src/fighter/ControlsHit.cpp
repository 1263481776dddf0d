// Hit resolution: hits, blocks, parries, damage and the gauge.
#include "fighter/ControlsScript.h"

namespace vorn {

// Answers false without reading the hit, so a null one is accepted and a caller that branches on
// the result takes its false side.
bool ControlsScript::ValidateHit(const Ref<Hit>&) { return false; }
bool ControlsScript::TestParryStances(HitType) { return false; }
bool ControlsScript::TestBlockStances(HitType) { return false; }
void ControlsScript::CheckBlocking(bool) {}
void ControlsScript::GetHit(const Ref<Hit>&, int, const CollisionPoints&) {}
void ControlsScript::GetHitBlocking(const Ref<Hit>&, int, const CollisionPoints&) {}
void ControlsScript::GetHitParry(const Ref<Hit>&, int, const CollisionPoints&) {}
// Both overloads leave the fighter's fields as they are and answer false, whatever the amount,
// zero and negative included.
bool ControlsScript::ApplyDamage(float) { return false; }
bool ControlsScript::ApplyDamage(float, bool) { return false; }
void ControlsScript::AddGauge(float) {}
void ControlsScript::RemoveGauge(float) {}
void ControlsScript::StartHitPause(float) {}
void ControlsScript::EndHitPause() {}
std::string ControlsScript::GetHitAnimationName(const Ref<BasicMoveInfo>&, const Ref<Hit>&) const { return {}; }
// Gives the same default vector for each spawn point, without looking at the collision points.
Vector3 ControlsScript::GetHitEffectPosition(HitEffectSpawnPoint, const CollisionPoints&) const { return {}; }
void ControlsScript::HighlightCharacter(const platform::Handle<platform::GameObject>&, bool) {}
void ControlsScript::RemoveParryHighlight() {}

}  // namespace vorn
