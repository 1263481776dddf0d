#include "fighter/FighterParts.h"

#include "fighter/AnimationDrivers.h"
#include "fighter/CameraScript.h"
#include "fighter/DestroyScript.h"
#include "fighter/HeadLookScript.h"
#include "fighter/HitBoxesScript.h"
#include "fighter/KillScript.h"
#include "fighter/StickyGameObject.h"
#include "platform/types/TypeRegistry.h"

namespace vorn {

void RegisterFighterParts() {
    using platform::TypeRegistry;
    TypeRegistry::Register<MecanimControl>("MecanimControl");
    TypeRegistry::Register<LegacyControl>("LegacyControl");
    TypeRegistry::Register<CameraScript>("CameraScript");
    TypeRegistry::Register<HitBoxesScript>("HitBoxesScript");
    TypeRegistry::Register<HeadLookScript>("HeadLookScript");
    TypeRegistry::Register<DestroyScript>("DestroyScript");
    TypeRegistry::Register<KillScript>("KillScript");
    TypeRegistry::Register<StickyGameObject>("StickyGameObject");
    TypeRegistry::RegisterOperation<HitBoxesScript, platform::ModelSection>("HitBoxesScript", "ReadModelSection",
                                                                            &HitBoxesScript::ReadModelSection);
    TypeRegistry::RegisterFunction<bool(const platform::ModelSection&)>("HitBoxesScript", "CheckModelSection",
                                                                        &HitBoxesScript::CheckModelSection);
}

}  // namespace vorn
