/*
 * Copies AI reactions and rules through CloneObject.
 */
#include "data/AIRecords.h"

#include "data/MoveInfo.h"

namespace vorn {

Ref<AIReaction> AIReaction::Clone() const { return CloneObject::Clone(*this, true); }
// A rule needs the complete MoveInfo because its reactions hold specificMove.
Ref<AIRule> AIRule::Clone() const { return CloneObject::Clone(*this, true); }

}  // namespace vorn
