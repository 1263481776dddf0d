#pragma once
// Model templates (`*.model.json`): an optional rotation of the root (Euler degrees; a model faces its local +z, its
// right is local +x), a tree of bones, an optional renderer of boxes on those bones, an optional ground, and
// component sections by registered type name. Each instance is a fresh tree; a component that reads its own section
// registers the operation "ReadModelSection" taking a ModelSection.
#include <filesystem>
#include <memory>
#include <string>

#include "platform/object/Template.h"
#include "platform/records/JsonReader.h"
#include "platform/records/LoadReport.h"

namespace vorn::platform {

// What a component gets of its section of the model file.
struct ModelSection {
    const Json* json = nullptr;  // the section object, "type" included
    LoadReport* report = nullptr;
    std::string file;
    std::string field;  // where the section is in the file, for messages
};

class ModelTemplates {
public:
    // A template from a model file's JSON; null, with the problems reported against `file`, when it is malformed.
    static std::shared_ptr<Template> Parse(const Json& json, const std::string& file, LoadReport& report);
    // The loader of `*.model.json` resources, and the engine components a model may name ("Animator",
    // "LegacyAnimation", "SphereCollider"). Once per engine reset, after the type registry's.
    static void Register();
};

}  // namespace vorn::platform
