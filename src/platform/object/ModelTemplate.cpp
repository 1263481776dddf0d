#include "platform/object/ModelTemplate.h"

#include <map>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/animation/LegacyAnimation.h"
#include "platform/object/Layers.h"
#include "platform/object/World.h"
#include "platform/physics/Physics.h"
#include "platform/records/MathJson.h"
#include "platform/render/Renderer.h"
#include "platform/resources/Resources.h"
#include "platform/types/TypeRegistry.h"

namespace vorn::platform {
namespace {

struct BoneSpec {
    std::string name;
    int parent = -1;  // index into the bone list; -1: the model root
    Vector3 position;
};

struct BoxSpec {
    int bone = -1;
    Vector3 center;
    Vector3 size;
};

struct ModelSpec {
    std::string name;
    int layer = 0;
    Vector3 rotation;  // of the root, Euler degrees
    std::vector<BoneSpec> bones;
    bool hasRenderer = false;
    std::string shader;
    Color color = Color::white;
    std::vector<BoxSpec> boxes;
    bool hasGround = false;
    int groundLayer = 0;
    std::vector<GroundSegment> segments;
    std::vector<std::pair<std::string, Json>> components;  // type name, section
    std::string file;
};

bool ReadVector(const Json& j, Vector3& out) { return j.is_array() && j.size() == 3 && ReadJsonValue(j, out); }

// The builder: the tree first, so that every component sees the whole model when it reads its section.
Handle<GameObject> Build(const ModelSpec& model, Handle<GameObject> parent) {
    Handle<GameObject> root = World::CreateGameObject(model.name, parent);
    root->layer = model.layer;
    root->transform().localRotation = Quaternion::Euler(model.rotation);
    std::vector<Handle<GameObject>> bones;
    bones.reserve(model.bones.size());
    for (const BoneSpec& bone : model.bones) {
        auto object = World::CreateGameObject(bone.name, bone.parent < 0 ? root : bones[bone.parent]);
        object->layer = model.layer;
        object->transform().localPosition = bone.position;
        bones.push_back(object);
    }
    if (model.hasRenderer) {
        auto renderer = root->AddComponent<Renderer>();
        renderer->material = {Shader::Find(model.shader), model.color};
        for (const BoxSpec& box : model.boxes) renderer->boxes.push_back({bones[box.bone], box.center, box.size});
    }
    if (model.hasGround) {
        auto ground = World::CreateGameObject("Ground", root);
        ground->layer = model.groundLayer;
        ground->AddComponent<GroundCollider>()->segments = model.segments;
    }
    LoadReport report;
    for (size_t i = 0; i < model.components.size(); ++i) {
        const auto& [typeName, section] = model.components[i];
        const TypeInfo* type = TypeRegistry::SearchClass(typeName);
        const std::string field = "components[" + std::to_string(i) + "]";
        if (!type) {
            report.Error(model.file, field + ".type", "no component type \"" + typeName + "\"");
            continue;
        }
        Handle<Component> component = type->AddTo(*root);
        if (!component || !type->HasOperation("ReadModelSection")) continue;
        type->Invoke(*component, "ReadModelSection", ModelSection{&section, &report, model.file, field});
    }
    return root;
}

}  // namespace

std::shared_ptr<Template> ModelTemplates::Parse(const Json& json, const std::string& file, LoadReport& report) {
    auto fail = [&](const std::string& field, const std::string& what) -> std::shared_ptr<Template> {
        report.Error(file, field, what);
        return nullptr;
    };
    if (!json.is_object()) return fail("", "a model must be an object");
    auto model = std::make_shared<ModelSpec>();
    model->file = file;
    if (!json.contains("name") || !json["name"].is_string()) return fail("name", "expected a string");
    model->name = json["name"];
    if (json.contains("layer")) {
        if (!json["layer"].is_string() || LayerMask::NameToLayer(json["layer"].get<std::string>()) < 0) {
            return fail("layer", "expected a layer name");
        }
        model->layer = LayerMask::NameToLayer(json["layer"].get<std::string>());
    }
    if (json.contains("rotation") && !ReadVector(json["rotation"], model->rotation)) {
        return fail("rotation", "expected [x, y, z] in degrees");
    }

    std::map<std::string, int> boneIndex;
    const Json bones = json.value("bones", Json::array());
    if (!bones.is_array()) return fail("bones", "expected a list of bones");
    for (size_t i = 0; i < bones.size(); ++i) {
        const Json& bone = bones[i];
        const std::string at = "bones[" + std::to_string(i) + "]";
        BoneSpec b;
        if (!bone.is_object() || !bone.contains("name") || !bone["name"].is_string()) {
            return fail(at + ".name", "expected a string");
        }
        b.name = bone["name"];
        const std::string parentName = bone.value("parent", std::string());
        if (!parentName.empty()) {
            auto found = boneIndex.find(parentName);
            if (found == boneIndex.end()) return fail(at + ".parent", "\"" + parentName + "\" is not an earlier bone");
            b.parent = found->second;
        }
        if (bone.contains("position") && !ReadVector(bone["position"], b.position)) {
            return fail(at + ".position", "expected [x, y, z]");
        }
        boneIndex.emplace(b.name, static_cast<int>(model->bones.size()));
        model->bones.push_back(std::move(b));
    }

    if (json.contains("renderer")) {
        const Json& renderer = json["renderer"];
        model->hasRenderer = true;
        model->shader = renderer.value("shader", std::string("VertexLit"));
        if (!Shader::Find(model->shader)) return fail("renderer.shader", "no shader \"" + model->shader + "\"");
        if (renderer.contains("color") && !ReadJsonValue(renderer["color"], model->color)) {
            return fail("renderer.color", "expected [r, g, b, a]");
        }
        const Json boxes = renderer.value("boxes", Json::array());
        for (size_t i = 0; i < boxes.size(); ++i) {
            const Json& box = boxes[i];
            const std::string at = "renderer.boxes[" + std::to_string(i) + "]";
            BoxSpec b;
            auto bone = boneIndex.find(box.value("bone", std::string()));
            if (bone == boneIndex.end()) return fail(at + ".bone", "expected the name of a bone");
            b.bone = bone->second;
            if (!box.contains("center") || !ReadVector(box["center"], b.center))
                return fail(at + ".center", "expected [x, y, z]");
            if (!box.contains("size") || !ReadVector(box["size"], b.size))
                return fail(at + ".size", "expected [x, y, z]");
            model->boxes.push_back(b);
        }
    }

    if (json.contains("ground")) {
        const Json& ground = json["ground"];
        model->hasGround = true;
        model->groundLayer = LayerMask::NameToLayer(ground.value("layer", std::string("Ground")));
        if (model->groundLayer < 0) return fail("ground.layer", "expected a layer name");
        for (const Json& segment : ground.value("segments", Json::array())) {
            if (!segment.is_array() || segment.size() != 3 || !segment[0].is_number() || !segment[1].is_number() ||
                !segment[2].is_number() || segment[0].get<float>() > segment[1].get<float>()) {
                return fail("ground.segments", "expected [min x, max x, y] with min x <= max x");
            }
            model->segments.push_back({segment[0].get<float>(), segment[1].get<float>(), segment[2].get<float>()});
        }
    }

    const Json components = json.value("components", Json::array());
    for (size_t i = 0; i < components.size(); ++i) {
        const Json& section = components[i];
        if (!section.is_object() || !section.contains("type") || !section["type"].is_string()) {
            return fail("components[" + std::to_string(i) + "].type", "expected a component type name");
        }
        model->components.emplace_back(section["type"].get<std::string>(), section);
    }

    auto made = std::make_shared<Template>();
    made->name = model->name;
    made->build = [model](Handle<GameObject> parent) { return Build(*model, parent); };
    return made;
}

void ModelTemplates::Register() {
    Resources::RegisterResourceLoader<Template>([](const std::filesystem::path& file, LoadReport& report) {
        const std::string key = std::filesystem::relative(file, Resources::Root()).generic_string();
        if (!key.ends_with(".model.json")) {
            report.Error(key, "", "not a model template (*.model.json)");
            return std::shared_ptr<Template>();
        }
        auto json = Resources::ReadJson(key, report);
        return json ? Parse(*json, key, report) : nullptr;
    });
    TypeRegistry::Register<Animator>("Animator");
    TypeRegistry::Register<LegacyAnimation>("LegacyAnimation");
    TypeRegistry::Register<SphereCollider>("SphereCollider");
}

}  // namespace vorn::platform
