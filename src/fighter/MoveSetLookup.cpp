// Move lookup: the button-press record and the candidate tests.
#include "fighter/ControlsScript.h"
#include "fighter/MoveSetScript.h"

namespace vorn {

// placeholder body
bool MoveSetScript::IsMoveInList(const std::string&, const std::vector<Ref<MoveInfo>>&) const { return false; }
// placeholder body
bool MoveSetScript::IsCancelLink(const std::string&, const std::vector<Ref<FrameLink>>&, bool) const { return false; }

}  // namespace vorn
