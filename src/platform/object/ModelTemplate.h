#pragma once
// Model templates (`*.model.json`): an optional rotation of the root (Euler degrees; a model faces its local +z, its
// right is local +x), a tree of bones, an optional renderer of boxes on those bones (each box in the renderer's
// colour or in a "color" of its own), an optional ground, and component sections by registered type name. Each instance is a fresh tree; a component that reads its own section
// registers the operation "ReadModelSection" taking a ModelSection, and may register the static function
// "CheckModelSection" (bool(const ModelSection&)) that checks the section when the model is loaded, before any
// instance exists: false when the section cannot stand, and the model then counts as missing.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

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
    // For the check at load: the model's name and the names of the objects under its root (its bones, then
    // "Ground" when it has a ground), which an instance will have. Null when a section of an instance is read.
    const std::string* model = nullptr;
    const std::vector<std::string>* objects = nullptr;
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
