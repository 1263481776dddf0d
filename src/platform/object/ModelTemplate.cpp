/*
 * Turns a model's JSON into a Template in two stages. Parse checks the document once and fills a
 * ModelSpec, with bone and layer names already resolved to numbers, then wraps that spec in the
 * template's builder. Each instantiation runs Build, which creates the objects from the shared
 * spec and relies on the indices Parse resolved. Component sections stay as JSON and are looked at
 * twice: by an optional check while loading, and by the component itself on each instance.
 * Register connects Parse to the resource loader.
 */
#include "platform/object/ModelTemplate.h"

#include <map>
#include <optional>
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

// The bone is an index into ModelSpec::bones. Build uses it without a range check, so the default
// -1 must be replaced before a box is stored.
struct BoxSpec {
    int bone = -1;
    Vector3 center;
    Vector3 size;
    // Empty when the box has no usable colour of its own; the renderer's colour then applies.
    std::optional<Color> color;
};

// The checked form of a model file. Once Parse returns, the template's builder shares it between
// all instances, so it must not be changed per instance.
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
    // In file order, with each section copied, because instances are built long after the parsed
    // document may have gone.
    std::vector<std::pair<std::string, Json>> components;  // type name, section
    std::string file;
};

// A member of an object, or null.
const Json* Member(const Json& object, const char* key) {
    auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

// The builder: the tree first, so that every component sees the whole model when it reads its section.
Handle<GameObject> Build(const ModelSpec& model, Handle<GameObject> parent) {
    Handle<GameObject> root = World::CreateGameObject(model.name, parent);
    root->layer = model.layer;
    root->transform().localRotation = Quaternion::Euler(model.rotation);
    std::vector<Handle<GameObject>> bones;
    bones.reserve(model.bones.size());
    for (const BoneSpec& bone : model.bones) {
        // ReadBones accepts only earlier bones as parents, so bones[bone.parent] is already
        // filled. For hips (parent -1) and then spine (parent 0), hips goes under the root and
        // spine under bones[0].
        auto object = World::CreateGameObject(bone.name, bone.parent < 0 ? root : bones[bone.parent]);
        object->layer = model.layer;
        object->transform().localPosition = bone.position;
        bones.push_back(object);
    }
    if (model.hasRenderer) {
        auto renderer = root->AddComponent<Renderer>();
        // The shader is looked up by name again for each instance; ReadRenderer has already
        // refused a model whose shader was not found.
        renderer->material = {Shader::Find(model.shader), model.color};
        for (const BoxSpec& box : model.boxes)
            renderer->boxes.push_back({bones[box.bone], box.center, box.size, box.color});
    }
    if (model.hasGround) {
        // Made directly under the root, after the bones, in the same order as the list of object
        // names that Parse gives to the section checks.
        auto ground = World::CreateGameObject("Ground", root);
        ground->layer = model.groundLayer;
        ground->AddComponent<GroundCollider>()->segments = model.segments;
    }
    // The sections were checked when the model loaded and their problems reported then.
    LoadReport report(false);
    // Sections are read in file order, so a component can find those listed before it on the root,
    // but not those listed after it.
    for (size_t i = 0; i < model.components.size(); ++i) {
        const auto& [typeName, section] = model.components[i];
        const TypeInfo* type = TypeRegistry::SearchClass(typeName);
        const std::string field = "components[" + std::to_string(i) + "]";
        // An unknown type costs the instance only that component; the rest of the model is still
        // built.
        if (!type) {
            report.Error(model.file, field + ".type", "no component type \"" + typeName + "\"");
            continue;
        }
        Handle<Component> component = type->AddTo(*root);
        // A type without the operation is still added, just with its section unread.
        if (!component || !type->HasOperation("ReadModelSection")) continue;
        // The model and objects pointers stay null here, which tells a reader that this is an
        // instance and not the check at load.
        type->Invoke(*component, "ReadModelSection", ModelSection{&section, &report, model.file, field});
    }
    return root;
}

// A point is [x, y, z], each finite as a float; `problem` says what is wrong with one that is not.
bool Point(const Json* j, Vector3& out, std::string& problem) {
    // An empty text from ReadPointList means success, so the message doubles as the result.
    // Accepting null lets callers pass Member's result straight in for a required point.
    problem = j ? ReadPointList(*j, out) : "expected [x, y, z]";
    return problem.empty();
}

// The bones of the model, each after its parent; false, with the problem reported, when one is malformed.
bool ReadBones(const Json& bones, ModelSpec& model, std::map<std::string, int>& boneIndex,
               std::vector<std::string>& objects, LoadReport& report) {
    auto fail = [&](const std::string& field, const std::string& what) {
        report.Error(model.file, field, what);
        return false;
    };
    std::string problem;
    if (!bones.is_array()) return fail("bones", "expected a list of bones");
    for (size_t i = 0; i < bones.size(); ++i) {
        const Json& bone = bones[i];
        const std::string at = "bones[" + std::to_string(i) + "]";
        BoneSpec b;
        const Json* boneName = bone.is_object() ? Member(bone, "name") : nullptr;
        if (!boneName || !boneName->is_string()) return fail(at + ".name", "expected a string");
        b.name = boneName->get<std::string>();
        // An absent, null or empty parent leaves b.parent at -1, which puts the bone directly
        // under the root.
        if (const Json* parent = Member(bone, "parent"); parent && !parent->is_null()) {
            if (!parent->is_string()) return fail(at + ".parent", "expected the name of an earlier bone");
            const std::string parentName = parent->get<std::string>();
            if (!parentName.empty()) {
                auto found = boneIndex.find(parentName);
                // The map holds only the bones read so far, so a bone naming itself or a later one
                // fails here. That rules out cycles and gives Build its parent-first order.
                if (found == boneIndex.end()) {
                    return fail(at + ".parent", "\"" + parentName + "\" is not an earlier bone");
                }
                b.parent = found->second;
            }
        }
        // The position is optional, but one that is present and malformed rejects the model.
        if (const Json* position = Member(bone, "position"); position && !Point(position, b.position, problem)) {
            return fail(at + ".position", problem);
        }
        // The size before the push is this bone's index. emplace keeps the first entry for a
        // repeated name: with "arm" at 1 and again at 2, parents and boxes that name "arm" get 1,
        // though both bones are built.
        boneIndex.emplace(b.name, static_cast<int>(model.bones.size()));
        objects.push_back(b.name);
        model.bones.push_back(std::move(b));
    }
    return true;
}

// The renderer: its shader, its colour and its boxes on the bones read before; false, with the problem reported,
// when it is malformed.
bool ReadRenderer(const Json& renderer, const std::map<std::string, int>& boneIndex, ModelSpec& model,
                  LoadReport& report) {
    auto fail = [&](const std::string& field, const std::string& what) {
        report.Error(model.file, field, what);
        return false;
    };
    std::string problem;
    if (!renderer.is_object()) return fail("renderer", "expected an object");
    model.hasRenderer = true;
    // The default goes through the same Shader::Find test below as a name from the file.
    model.shader = "VertexLit";
    if (const Json* shader = Member(renderer, "shader")) {
        if (!shader->is_string()) return fail("renderer.shader", "expected the name of a shader");
        model.shader = shader->get<std::string>();
    }
    if (!Shader::Find(model.shader)) return fail("renderer.shader", "no shader \"" + model.shader + "\"");
    if (const Json* color = Member(renderer, "color"); color && !ReadJsonValue(*color, model.color)) {
        return fail("renderer.color", "expected [r, g, b, a]");
    }
    const Json* boxes = Member(renderer, "boxes");
    // A renderer without boxes is valid and simply has none.
    if (!boxes) return true;
    if (!boxes->is_array()) return fail("renderer.boxes", "expected a list of boxes");
    for (size_t i = 0; i < boxes->size(); ++i) {
        const Json& box = (*boxes)[i];
        const std::string at = "renderer.boxes[" + std::to_string(i) + "]";
        if (!box.is_object()) return fail(at, "expected an object");
        BoxSpec b;
        const Json* bone = Member(box, "bone");
        // A missing bone, one that is not a string and an unknown name all end up as end(), so one
        // test covers the three.
        auto found = bone && bone->is_string() ? boneIndex.find(bone->get<std::string>()) : boneIndex.end();
        if (found == boneIndex.end()) return fail(at + ".bone", "expected the name of a bone");
        b.bone = found->second;
        // Centre and size are both required: a missing one reaches Point as null and fails with
        // its message.
        if (!Point(Member(box, "center"), b.center, problem)) return fail(at + ".center", problem);
        if (!Point(Member(box, "size"), b.size, problem)) return fail(at + ".size", problem);
        // A box's own colour only tints it: a bad one is reported and the box keeps the renderer's.
        if (const Json* color = Member(box, "color")) {
            // Read into a temporary so that a failed read leaves b.color empty instead of set to a
            // partly read value.
            Color own = Color::white;
            if (ReadJsonValue(*color, own)) b.color = own;
            else report.Error(model.file, at + ".color", "expected [r, g, b, a]");
        }
        model.boxes.push_back(b);
    }
    return true;
}

}  // namespace

// A malformed part ends the parse at its first problem. Component sections are more lenient: an
// unknown type is only reported, and failed checks are gathered before the model is refused.
std::shared_ptr<Template> ModelTemplates::Parse(const Json& json, const std::string& file, LoadReport& report) {
    auto fail = [&](const std::string& field, const std::string& what) -> std::shared_ptr<Template> {
        report.Error(file, field, what);
        return nullptr;
    };
    std::string problem;
    if (!json.is_object()) return fail("", "a model must be an object");
    auto model = std::make_shared<ModelSpec>();
    model->file = file;
    const Json* name = Member(json, "name");
    if (!name || !name->is_string()) return fail("name", "expected a string");
    model->name = name->get<std::string>();
    if (const Json* layer = Member(json, "layer")) {
        // NameToLayer gives -1 for an unknown name, so the test for < 0 refuses it before it could
        // be stored as a layer.
        if (!layer->is_string() || LayerMask::NameToLayer(layer->get<std::string>()) < 0) {
            return fail("layer", "expected a layer name");
        }
        model->layer = LayerMask::NameToLayer(layer->get<std::string>());
    }
    if (const Json* rotation = Member(json, "rotation"); rotation && !Point(rotation, model->rotation, problem)) {
        return fail("rotation", problem + " in degrees");
    }

    std::map<std::string, int> boneIndex;
    std::vector<std::string> objects;  // under the root, as an instance has them
    if (const Json* bones = Member(json, "bones"); bones && !ReadBones(*bones, *model, boneIndex, objects, report)) {
        return nullptr;
    }
    // Read after the bones, because boxes refer to them through boneIndex.
    const Json* renderer = Member(json, "renderer");
    if (renderer && !ReadRenderer(*renderer, boneIndex, *model, report)) return nullptr;

    if (const Json* ground = Member(json, "ground")) {
        if (!ground->is_object()) return fail("ground", "expected an object");
        model->hasGround = true;
        const Json* layer = Member(*ground, "layer");
        // Three cases: no layer member takes "Ground", which is 8; a string is looked up; anything
        // else becomes -1 and fails below. The model's own layer is not inherited by its ground.
        model->groundLayer = !layer                ? LayerMask::NameToLayer("Ground")
                             : layer->is_string() ? LayerMask::NameToLayer(layer->get<std::string>())
                                                  : -1;
        if (model->groundLayer < 0) return fail("ground.layer", "expected a layer name");
        if (const Json* segments = Member(*ground, "segments")) {
            if (!segments->is_array()) return fail("ground.segments", "expected a list of [min x, max x, y]");
            for (const Json& segment : *segments) {
                Vector3 s;  // min x, max x, y
                // The vector only carries three numbers here. [-2, 3, 0] gives a segment from x =
                // -2 to x = 3 at height 0; [3, -2, 0] is refused, while equal ends pass.
                if (!ReadPointList(segment, s).empty() || s.x > s.y) {
                    return fail("ground.segments", "expected [min x, max x, y] with min x <= max x");
                }
                model->segments.push_back({s.x, s.y, s.z});
            }
        }
        // Listed even when the ground has no segments, because Build creates the object whenever
        // hasGround is set.
        objects.push_back("Ground");
    }

    // Cleared by a failed check without leaving the loop, so one load reports the problems of all
    // sections.
    bool sectionsStand = true;
    if (const Json* components = Member(json, "components")) {
        if (!components->is_array()) return fail("components", "expected a list of component sections");
        for (size_t i = 0; i < components->size(); ++i) {
            const Json& section = (*components)[i];
            const std::string at = "components[" + std::to_string(i) + "]";
            const Json* type = section.is_object() ? Member(section, "type") : nullptr;
            if (!type || !type->is_string()) return fail(at + ".type", "expected a component type name");
            const std::string typeName = type->get<std::string>();
            // Stored before the type is looked up, so that positions here match those in the file
            // and Build's "components[i]" messages point at the right section.
            model->components.emplace_back(typeName, section);
            const TypeInfo* info = TypeRegistry::SearchClass(typeName);
            if (!info) {
                report.Error(file, at + ".type", "no component type \"" + typeName + "\"");
                continue;
            }
            using Check = bool(const ModelSection&);
            // The check is optional; a type without one has its section accepted as it stands.
            if (const auto* check = info->Function<Check>("CheckModelSection")) {
                // Bones and ground have been read by now, so the object list is complete. It is a
                // local of this function, so a check must not keep the pointer.
                ModelSection read{&section, &report, file, at, &model->name, &objects};
                if (!(*check)(read)) sectionsStand = false;
            }
        }
    }
    if (!sectionsStand) return nullptr;

    auto made = std::make_shared<Template>();
    made->name = model->name;
    // Captures the shared pointer by value, so the spec lives as long as any copy of this builder.
    made->build = [model](Handle<GameObject> parent) { return Build(*model, parent); };
    return made;
}

void ModelTemplates::Register() {
    Resources::RegisterResourceLoader<Template>([](const std::filesystem::path& file, LoadReport& report) {
        // The path relative to the resource root, with forward slashes on every platform, serves
        // both to read the file and to name it in messages.
        const std::string key = std::filesystem::relative(file, Resources::Root()).generic_string();
        if (!key.ends_with(".model.json")) {
            report.Error(key, "", "not a model template (*.model.json)");
            // Written as an empty shared_ptr because a lambda's returns must all deduce the same
            // type, and a bare nullptr would not match the one below.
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
