#pragma once
// The fighter parts that model files and the optional-parts lookups name, entered in the type registry.

namespace vorn {

// Once per engine reset, after the type registry's.
void RegisterFighterParts();

}  // namespace vorn
