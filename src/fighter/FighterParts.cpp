/*
 * Enters the fighter components in the type registry under the names that text data uses for them.
 * Beside the types it registers, for three of them, an operation that fills a component from its
 * section of a model file, and for hit boxes a check that needs no component. The legacy driver's
 * reader is a local function, because it adds a starting clip on top of the driver's own fields.
 */
#include "fighter/FighterParts.h"

#include "fighter/AnimationDrivers.h"
#include "fighter/CameraScript.h"
#include "fighter/DestroyScript.h"
#include "fighter/HeadLookScript.h"
#include "fighter/HitBoxesScript.h"
#include "fighter/KillScript.h"
#include "fighter/StickyGameObject.h"
#include "platform/object/ModelTemplate.h"
#include "platform/resources/Resources.h"
#include "platform/types/TypeRegistry.h"

namespace vorn {
namespace {

// A model's legacy driver may name a clip, "clip": the driver starts with it as its first animation. Its other
// fields are the drivers' own.
void ReadLegacyControlSection(LegacyControl& driver, const platform::ModelSection& section) {
    // The driver reads its own fields first and is told the name "clip", the one field handled
    // below.
    driver.ReadDriverFields(section, {"clip"});
    const platform::Json& json = *section.json;
    const auto clip = json.find("clip");
    // The clip is optional: without the field the driver is left with no first animation and
    // nothing is reported.
    if (clip == json.end()) return;
    if (!clip->is_string()) {
        section.report->Error(section.file, section.field + ".clip", "expected the path of a clip");
        return;
    }
    auto loaded = platform::Resources::LoadResource<AnimationClip>(clip->get<std::string>(), *section.report,
                                                                 section.file, section.field + ".clip");
    // A clip that did not load is not added, so the driver still exists but has no "default"
    // animation from here.
    if (loaded.asset) driver.AddClip(loaded.asset, "default");
}

}  // namespace

// The strings are the keys of the lookups: renaming a class leaves them valid, while changing a
// string breaks the data that names it. An operation is filed under its type's string, so the two
// spellings must agree.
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
    TypeRegistry::RegisterOperation<MecanimControl, platform::ModelSection>("MecanimControl", "ReadModelSection",
                                                                            &MecanimControl::ReadModelSection);
    TypeRegistry::RegisterOperation<LegacyControl, platform::ModelSection>("LegacyControl", "ReadModelSection",
                                                                           &ReadLegacyControlSection);
    // Registered as a plain function, since CheckModelSection is static: a section can be judged
    // before any HitBoxesScript is made.
    TypeRegistry::RegisterFunction<bool(const platform::ModelSection&)>("HitBoxesScript", "CheckModelSection",
                                                                        &HitBoxesScript::CheckModelSection);
}

}  // namespace vorn
