/*
 * Loads UI templates from JSON and builds object trees from them. Loading parses the file into a
 * UiNode tree, then checks component fields and event calls against that tree, reporting problems
 * with their path in the file. The resulting Template shares the parsed tree with its build
 * function, which creates the objects, binds the components and finally subscribes the event
 * calls. Calls are thus resolved twice, on nodes when loading and on live objects in each build,
 * and both passes must follow the same rules. Component types come from a registry that has to be
 * filled before a file is loaded.
 */
#include "platform/ui/UiTemplate.h"

#include <map>

#include "platform/log/Log.h"
#include "platform/types/TypeRegistry.h"
#include "platform/object/World.h"
#include "platform/render/Sprite.h"
#include "platform/resources/Resources.h"

namespace vorn::platform {
namespace {

// An omitted rect gives a point at the centre of the parent: anchors and pivot at one half, no
// offset and no size. A new member needs a line in Fields to be read and an assignment in Build to
// reach the RectTransform.
struct RectSection {
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta;
    template <class V>
    static void Fields(V& v) {
        v("anchorMin", &RectSection::anchorMin);
        v("anchorMax", &RectSection::anchorMax);
        v("pivot", &RectSection::pivot);
        v("anchoredPosition", &RectSection::anchoredPosition);
        v("sizeDelta", &RectSection::sizeDelta);
    }
};

// The initial values are what omitted keys get, and Build copies them all over whatever the new
// component started with.
struct ImageSection {
    bool enabled = true;
    Resource<Sprite> sprite;
    Color color = Color::white;
    Image::Type type = Image::Type::Simple;
    float fillAmount = 1.0f;
    Image::OriginHorizontal fillOrigin = Image::OriginHorizontal::Left;
    template <class V>
    static void Fields(V& v) {
        v("enabled", &ImageSection::enabled);
        v("sprite", &ImageSection::sprite);
        v("color", &ImageSection::color);
        v("type", &ImageSection::type);
        v("fillAmount", &ImageSection::fillAmount);
        v("fillOrigin", &ImageSection::fillOrigin);
    }
};

struct TextSection {
    bool enabled = true;
    std::string text;
    std::string font;
    int fontSize = 14;
    Color color = Color::white;
    TextAnchor alignment = TextAnchor::UpperLeft;
    template <class V>
    static void Fields(V& v) {
        v("enabled", &TextSection::enabled);
        v("text", &TextSection::text);
        v("font", &TextSection::font);
        v("fontSize", &TextSection::fontSize);
        v("color", &TextSection::color);
        v("alignment", &TextSection::alignment);
    }
};

struct CanvasGroupSection {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    template <class V>
    static void Fields(V& v) {
        v("alpha", &CanvasGroupSection::alpha);
        v("interactable", &CanvasGroupSection::interactable);
        v("blocksRaycasts", &CanvasGroupSection::blocksRaycasts);
    }
};

// One call of a control's event list.
struct UiCall {
    // None means the file gave no argument, so the operation gets the event's own value or
    // nothing. Self passes the object holding the control, and Node the object at a path from the
    // template's root.
    enum class Arg { None, Literal, Self, Node };
    std::string operation;
    Arg arg = Arg::None;
    Json literal;
    std::string node;  // Arg::Node
    // Kept apart from target because an empty path is a valid target and names the root. Without a
    // target the operation is looked for up the tree.
    bool hasTarget = false;
    std::string target;
    std::string path;  // of the call in the file, for reports
};

// The slot points into the events of the registered type, so that entry must not be replaced while
// a parsed template is in use.
struct UiEventList {
    const UiEventSlot* slot;
    std::vector<UiCall> calls;
};

// The parsed form of one object. It answers UiNodeKinds from the file's data, so checks can ask
// which components an object will have before any object exists. The tree must not change once it
// has been checked, because builds keep pointers into it.
struct UiNode final : UiNodeKinds {
    struct Part {
        const UiComponentTypes::Entry* type;
        // The component's record as written, including its "type" key but without the event lists,
        // which ParseEvents moves into events.
        Json fields;
        std::string path;
        std::vector<UiEventList> events;
    };

    std::string name;
    bool active = true;
    RectSection rect;
    std::unique_ptr<ImageSection> image;
    std::unique_ptr<TextSection> text;
    std::unique_ptr<CanvasGroupSection> group;
    std::vector<Part> components;
    std::vector<UiNode> children;

    bool Has(std::string_view kind) const override {
        // Build puts a RectTransform on every object, so this holds without a section in the file.
        // The other built-in kinds have to match what Build adds as well.
        if (kind == "RectTransform") return true;
        if (kind == "Image") return image != nullptr;
        if (kind == "Text") return text != nullptr;
        if (kind == "CanvasGroup") return group != nullptr;
        for (const auto& part : components) {
            if (part.type->name == kind) return true;
            // A component also answers to the names of its bases, so an argument typed as a base
            // accepts it.
            for (const auto& base : part.type->bases)
                if (base == kind) return true;
        }
        return false;
    }

    const UiNode* Find(std::string_view path) const {
        // For "panel/ok" this takes the first child named "panel" and looks for "ok" inside it.
        // There is no backtracking: if two children share a name, the second is not searched. An
        // empty path does not give the node itself, which is why FindFromRoot treats it
        // separately.
        const auto slash = path.find('/');
        const std::string_view first = path.substr(0, slash);
        for (const auto& child : children) {
            if (child.name != first) continue;
            return slash == std::string_view::npos ? &child : child.Find(path.substr(slash + 1));
        }
        return nullptr;
    }
};

// A local static is constructed on first use, so types may register from other files' static
// initialisers. Map nodes keep their address, which lets parsed parts hold plain pointers to
// entries, and std::less<> allows lookup by string_view.
std::map<std::string, UiComponentTypes::Entry, std::less<>>& Entries() {
    static std::map<std::string, UiComponentTypes::Entry, std::less<>> entries;
    return entries;
}

// An absent or null key gives a null pointer, and Build then adds no such component. An empty
// object gives a section with its defaults, so "image": {} still makes an image.
template <class S>
std::unique_ptr<S> ReadSection(const Json& j, const char* key, JsonReader& reader, const std::string& path) {
    auto found = j.find(key);
    if (found == j.end() || found->is_null()) return nullptr;
    auto section = std::make_unique<S>();
    reader.ReadRecord(*found, *section, JsonReader::Join(path, key));
    return section;
}

// False means the call is unusable and has been reported; the caller leaves it out and goes on
// with the rest of the list. An unknown key only draws a warning and the call is kept.
bool ParseCall(const Json& j, UiCall& call, JsonReader& reader, const std::string& path) {
    auto& report = reader.report();
    auto operation = j.is_object() ? j.find("call") : j.end();
    if (!j.is_object() || operation == j.end() || !operation->is_string() || operation->get<std::string>().empty()) {
        report.Error(reader.file(), path, "a call needs a \"call\" naming the operation");
        return false;
    }
    call.operation = operation->get<std::string>();
    call.path = path;
    for (auto& [key, value] : j.items()) {
        (void)value;
        if (key != "call" && key != "arg" && key != "target")
            report.Warning(reader.file(), JsonReader::Join(path, key), "unknown field");
    }
    if (auto target = j.find("target"); target != j.end()) {
        if (!target->is_string()) {
            report.Error(reader.file(), path + ".target", "expected the path of an object");
            return false;
        }
        call.hasTarget = true;
        call.target = target->get<std::string>();
    }
    auto arg = j.find("arg");
    if (arg == j.end()) return true;
    // The word is reserved, so an operation taking a string cannot be given the literal text
    // "self".
    if (arg->is_string() && arg->get<std::string>() == "self") {
        call.arg = UiCall::Arg::Self;
    } else if (arg->is_object()) {
        auto node = arg->find("node");
        // The object must hold "node" and nothing else, so a misspelt or extra key is reported
        // instead of passed over.
        if (arg->size() != 1 || node == arg->end() || !node->is_string()) {
            report.Error(reader.file(), path + ".arg", "an object argument is {\"node\": PATH}");
            return false;
        }
        call.arg = UiCall::Arg::Node;
        call.node = node->get<std::string>();
    } else if (arg->is_number() || arg->is_boolean() || arg->is_string()) {
        call.arg = UiCall::Arg::Literal;
        call.literal = *arg;
    } else {
        report.Error(reader.file(), path + ".arg", "expected a number, a bool, a string, \"self\" or {\"node\": PATH}");
        return false;
    }
    return true;
}

// Takes the event lists of a component's fields out of them, so that what is left is the component's record.
std::vector<UiEventList> ParseEvents(Json& fields, const UiComponentTypes::Entry& type, JsonReader& reader,
                                     const std::string& path) {
    std::vector<UiEventList> lists;
    for (const UiEventSlot& slot : type.events) {
        auto found = fields.find(slot.name);
        if (found == fields.end()) continue;
        const std::string listPath = JsonReader::Join(path, slot.name);
        UiEventList list{&slot, {}};
        if (!found->is_array()) {
            reader.report().Error(reader.file(), listPath, "expected an array of calls");
        } else {
            for (size_t i = 0; i < found->size(); ++i) {
                UiCall call;
                if (ParseCall((*found)[i], call, reader, listPath + "[" + std::to_string(i) + "]"))
                    list.calls.push_back(std::move(call));
            }
        }
        // Removed even when it was not an array: it has been reported here, and the type's own
        // check and add should see just the component's fields.
        fields.erase(found);
        if (!list.calls.empty()) lists.push_back(std::move(list));
    }
    return lists;
}

// Returns false only for a value that is not an object. Other problems are reported and parsing
// goes on, so one load can show many of them, and a rejected child does not take its siblings with
// it.
bool ParseNode(const Json& j, UiNode& node, JsonReader& reader, const std::string& path) {
    if (!j.is_object()) {
        reader.report().Error(reader.file(), path, std::string("expected an object, found ") + j.type_name());
        return false;
    }
    // Has to list every key read below, or a valid key would be warned about.
    static const std::set<std::string> kKeys = {"name",  "active",      "rect",       "image",
                                                "text",  "canvasGroup", "components", "children"};
    for (auto& [key, value] : j.items()) {
        (void)value;
        if (!kKeys.count(key)) reader.report().Warning(reader.file(), JsonReader::Join(path, key), "unknown field");
    }
    // Without a "name" the node keeps the one it came with: the root's was set from the file name,
    // a child's is empty.
    if (auto name = j.find("name"); name != j.end()) reader.ReadValue(*name, node.name, JsonReader::Join(path, "name"));
    if (auto active = j.find("active"); active != j.end())
        reader.ReadValue(*active, node.active, JsonReader::Join(path, "active"));
    if (auto rect = j.find("rect"); rect != j.end()) reader.ReadRecord(*rect, node.rect, JsonReader::Join(path, "rect"));
    node.image = ReadSection<ImageSection>(j, "image", reader, path);
    node.text = ReadSection<TextSection>(j, "text", reader, path);
    node.group = ReadSection<CanvasGroupSection>(j, "canvasGroup", reader, path);
    if (auto components = j.find("components"); components != j.end()) {
        const std::string listPath = JsonReader::Join(path, "components");
        if (!components->is_array()) {
            reader.report().Error(reader.file(), listPath, "expected an array");
        } else {
            for (size_t i = 0; i < components->size(); ++i) {
                const Json& part = (*components)[i];
                // The index is the position in the file, which may differ from the one in
                // node.components once an entry has been skipped.
                const std::string partPath = listPath + "[" + std::to_string(i) + "]";
                auto type = part.is_object() ? part.find("type") : part.end();
                if (!part.is_object() || type == part.end() || !type->is_string()) {
                    reader.report().Error(reader.file(), partPath, "a component needs a \"type\"");
                    continue;
                }
                const auto* entry = UiComponentTypes::Find(type->get<std::string>());
                if (!entry) {
                    reader.report().Error(reader.file(), partPath + ".type",
                                          "unknown component type \"" + type->get<std::string>() + "\"");
                    continue;
                }
                // A copy, because ParseEvents erases the event lists from it while the parsed JSON
                // stays const.
                Json fields = part;
                std::vector<UiEventList> events = ParseEvents(fields, *entry, reader, partPath);
                node.components.push_back({entry, std::move(fields), partPath, std::move(events)});
            }
        }
    }
    if (auto children = j.find("children"); children != j.end()) {
        const std::string listPath = JsonReader::Join(path, "children");
        if (!children->is_array()) {
            reader.report().Error(reader.file(), listPath, "expected an array");
        } else {
            for (size_t i = 0; i < children->size(); ++i) {
                UiNode child;
                if (ParseNode((*children)[i], child, reader, listPath + "[" + std::to_string(i) + "]"))
                    node.children.push_back(std::move(child));
            }
        }
    }
    return true;
}

const UiNode* FindFromRoot(const UiNode& root, const std::string& path) {
    return path.empty() ? &root : root.Find(path);
}

// The registered type of a node's component that has the operation; null when none has it.
const TypeInfo* OperationOn(const UiNode& node, std::string_view operation) {
    for (const auto& part : node.components)
        if (const TypeInfo* type = TypeRegistry::SearchClass(part.type->name); type && type->HasOperation(operation))
            return type;
    return nullptr;
}

// Worded to fit both halves of the report in CheckCall, as in "takes an int, not a string".
std::string TypeText(const std::type_info& type) {
    if (type == typeid(void)) return "no argument";
    if (type == typeid(int)) return "an int";
    if (type == typeid(float)) return "a float";
    if (type == typeid(bool)) return "a bool";
    if (type == typeid(std::string)) return "a string";
    if (type == typeid(Handle<GameObject>)) return "an object";
    if (const auto* entry = UiComponentTypes::FindByHandle(type)) return "an object with a " + entry->name;
    return "an argument templates cannot give";
}

// The literal as the operation takes it; empty when it does not fit.
std::any LiteralAs(const Json& literal, const std::type_info& type) {
    // Numbers must suit the type as written: 3 fits an int and also a float, while 3.0 fits a
    // float alone. A quoted "3" fits neither.
    if (type == typeid(int) && (literal.is_number_integer() || literal.is_number_unsigned())) {
        // Tested before the signed read below: 18446744073709551615 would come out of it as -1 and
        // pass the range check.
        if (literal.is_number_unsigned() && literal.get<std::uint64_t>() > 0x7fffffffu) return {};
        const auto value = literal.get<std::int64_t>();
        // The lower bound is written as a subtraction because 0x80000000 is an unsigned literal
        // and negating it would give a positive number.
        if (value < -0x7fffffff - 1 || value > 0x7fffffff) return {};
        return static_cast<int>(value);
    }
    if (type == typeid(float) && literal.is_number()) return literal.get<float>();
    if (type == typeid(bool) && literal.is_boolean()) return literal.get<bool>();
    if (type == typeid(std::string) && literal.is_string()) return literal.get<std::string>();
    return {};
}

// Whether an object argument can be passed in this form, and the object has what it needs.
bool ObjectFits(const std::type_info& type, const UiNodeKinds& node) {
    // Any object will do for an object handle. Any other type must be the handle of a registered
    // component that the node has, so an operation taking an int or nothing refuses an object.
    if (type == typeid(Handle<GameObject>)) return true;
    const auto* entry = UiComponentTypes::FindByHandle(type);
    return entry && node.Has(entry->name);
}

// The load-time twin of BindCall, working on nodes. Changes to the lookup order or to the argument
// rules belong in both, since BindCall drops a call that does not fit without a word.
void CheckCall(const UiCall& call, const UiEventSlot& slot, const std::vector<const UiNode*>& chain,
               const UiNode& root, JsonReader& reader) {
    auto& report = reader.report();
    const std::string& file = reader.file();
    const TypeInfo* type = nullptr;
    if (call.hasTarget) {
        const UiNode* target = FindFromRoot(root, call.target);
        if (!target) {
            report.Error(file, call.path + ".target", "\"" + call.target + "\" names no object of the template");
            return;
        }
        type = OperationOn(*target, call.operation);
        if (!type) {
            report.Error(file, call.path + ".call",
                         "no component of \"" + call.target + "\" has an operation \"" + call.operation + "\"");
            return;
        }
    } else {
        // Climbs from the control's own node to the root, so the nearest object with the operation
        // receives the call.
        for (auto it = chain.rbegin(); it != chain.rend() && !type; ++it) type = OperationOn(**it, call.operation);
        if (!type) {
            report.Error(file, call.path + ".call",
                         "no component up the tree has an operation \"" + call.operation + "\"");
            return;
        }
    }
    // The lookups above have established that the type has the operation, which the dereference
    // relies on. The flag tells whether the call gives an argument of its own.
    const std::type_info& takes = *type->OperationArgument(call.operation, call.arg != UiCall::Arg::None);
    auto misfit = [&](const std::string& given) {
        report.Error(file, call.path + ".arg",
                     "\"" + call.operation + "\" of " + type->name() + " takes " + TypeText(takes) + ", not " + given);
    };
    switch (call.arg) {
        case UiCall::Arg::None:
            // An operation without an argument can hear any event. Otherwise the types must be
            // equal, with no conversion: an event carrying a float cannot feed an operation that
            // takes an int.
            if (takes != typeid(void) && takes != *slot.value) misfit(TypeText(*slot.value) + " (from " + slot.name + ")");
            return;
        case UiCall::Arg::Literal:
            // An operation taking nothing ends up here as a misfit too, because LiteralAs has no
            // form for void.
            if (!LiteralAs(call.literal, takes).has_value()) misfit(call.literal.dump());
            return;
        case UiCall::Arg::Self:
            // The last node of the chain is the one holding the control.
            if (!ObjectFits(takes, *chain.back())) misfit("the control's object");
            return;
        case UiCall::Arg::Node: {
            const UiNode* node = FindFromRoot(root, call.node);
            if (!node) {
                report.Error(file, call.path + ".arg.node", "\"" + call.node + "\" names no object of the template");
                return;
            }
            if (!ObjectFits(takes, *node)) misfit("object \"" + call.node + "\"");
            return;
        }
    }
}

// The chain holds the nodes from the root down to this one, pushed on entry and popped on exit,
// for calls that search up the tree. The whole tree must be parsed first, because a call may name
// an object that comes later in the file.
void CheckComponents(const UiNode& node, const UiNode& root, std::vector<const UiNode*>& chain, JsonReader& reader) {
    chain.push_back(&node);
    auto find = [&root](const std::string& path) -> const UiNodeKinds* { return root.Find(path); };
    for (const auto& part : node.components) {
        part.type->check(part.fields, reader, part.path, find);
        for (const auto& list : part.events)
            for (const auto& call : list.calls) CheckCall(call, *list.slot, chain, root, reader);
    }
    for (const auto& child : node.children) CheckComponents(child, root, chain, reader);
    chain.pop_back();
}

// Remembers which part a component came from, so binding can wait until the tree is complete. The
// part lives in the UiNode tree, which the build function keeps alive.
struct Built {
    Component* component;
    const UiNode::Part* part;
};

// Creates one object and its subtree, parents before children. The group, image and text go on
// before the listed components, so a type's add function finds them on the object; children do not
// exist yet at that point, which is why references are left to the later bind.
Handle<GameObject> Build(const UiNode& node, Handle<GameObject> parent, JsonReader& reader,
                         std::vector<Built>& built) {
    Handle<GameObject> object = World::CreateGameObject(node.name, parent);
    auto rect = object->AddComponent<RectTransform>();
    rect->anchorMin = node.rect.anchorMin;
    rect->anchorMax = node.rect.anchorMax;
    rect->pivot = node.rect.pivot;
    rect->anchoredPosition = node.rect.anchoredPosition;
    rect->sizeDelta = node.rect.sizeDelta;
    // Menu navigation compares the controls' world positions: the layout offset stands in for the position, which
    // orders siblings that share their anchors as they are drawn.
    object->transform().localPosition = {node.rect.anchoredPosition.x, node.rect.anchoredPosition.y, 0.0f};
    if (node.group) {
        auto group = object->AddComponent<CanvasGroup>();
        group->alpha = node.group->alpha;
        group->interactable = node.group->interactable;
        group->blocksRaycasts = node.group->blocksRaycasts;
    }
    if (node.image) {
        auto image = object->AddComponent<Image>();
        image->sprite = node.image->sprite.asset;
        image->color = node.image->color;
        image->type = node.image->type;
        image->fillAmount = node.image->fillAmount;
        image->fillOrigin = node.image->fillOrigin;
        image->SetEnabled(node.image->enabled);
    }
    if (node.text) {
        auto text = object->AddComponent<Text>();
        text->text = node.text->text;
        text->font = node.text->font;
        text->fontSize = node.text->fontSize;
        text->color = node.text->color;
        text->alignment = node.text->alignment;
        text->SetEnabled(node.text->enabled);
    }
    // A null result leaves the component out of the later steps, so it is neither bound nor
    // subscribed to.
    for (const auto& part : node.components)
        if (Component* c = part.type->add(*object, part.fields, reader, part.path)) built.push_back({c, &part});
    for (const auto& child : node.children) Build(child, object, reader, built);
    // Done last, so the node's own inactive flag does not apply while its components and children
    // are being added.
    if (!node.active) object->SetActive(false);
    return object;
}

// What was wrong with the fields was reported when the template loaded; building it again says nothing.
struct QuietSink final : LogSink {
    void Write(LogLevel, std::string_view) override {}
};

// The live counterpart of FindFromRoot, with the empty path again naming the root. The cast is
// needed because the root comes in const while operations and handles need an object they can
// change.
GameObject* ObjectFromRoot(const GameObject& root, const std::string& path) {
    if (path.empty()) return const_cast<GameObject*>(&root);
    Transform* found = root.transform().Find(path);
    return found ? &found->gameObject() : nullptr;
}

// The component of object whose registered type has the operation, with that type.
std::pair<Component*, const TypeInfo*> OperationOn(GameObject& object, std::string_view operation) {
    for (const auto& component : object.GetComponents<Component>())
        if (const TypeInfo* type = TypeRegistry::TypeOf(*component); type && type->HasOperation(operation))
            return {component.Get(), type};
    return {nullptr, nullptr};
}

// Gives an empty value for a type that is neither an object handle nor a registered component's
// handle; BindCall then drops the call.
std::any ObjectArgument(const std::type_info& type, GameObject& object) {
    if (type == typeid(Handle<GameObject>)) return Handle<GameObject>(&object);
    const auto* entry = UiComponentTypes::FindByHandle(type);
    return entry ? entry->handleOf(object) : std::any();
}

// Subscribes one call to its control's event. What the check reported as unusable is left out.
void BindCall(const UiCall& call, const UiEventSlot& slot, Component& control, const GameObject& root) {
    std::pair<Component*, const TypeInfo*> found{nullptr, nullptr};
    if (call.hasTarget) {
        if (GameObject* target = ObjectFromRoot(root, call.target)) found = OperationOn(*target, call.operation);
    } else {
        for (Transform* t = &control.transform(); t && !found.first; t = t->parent()) {
            found = OperationOn(t->gameObject(), call.operation);
            // The root is searched before the climb stops there, so objects above the place where
            // the template is built do not receive its calls.
            if (&t->gameObject() == &root) break;
        }
    }
    auto [target, type] = found;
    if (!target) return;
    const std::type_info& takes = *type->OperationArgument(call.operation, call.arg != UiCall::Arg::None);
    std::any argument;
    bool passValue = false;
    switch (call.arg) {
        case UiCall::Arg::None:
            if (takes != typeid(void) && takes != *slot.value) return;
            // Decides what each event delivers: the value it carries, or the argument fixed below.
            // For an operation taking nothing that argument stays empty.
            passValue = takes != typeid(void);
            break;
        case UiCall::Arg::Literal: argument = LiteralAs(call.literal, takes); break;
        case UiCall::Arg::Self: argument = ObjectArgument(takes, control.gameObject()); break;
        case UiCall::Arg::Node:
            // The path is resolved once, here, and the handle is stored, so renaming or moving the
            // object later does not change what is passed.
            if (GameObject* node = ObjectFromRoot(root, call.node)) argument = ObjectArgument(takes, *node);
            break;
    }
    // Empty here means a literal that did not fit or an object that was not found. Arg::None is
    // exempt because an empty argument is right for an operation that takes nothing.
    if (call.arg != UiCall::Arg::None && !argument.has_value()) return;
    slot.listen(control, [receiver = Handle<Component>(target), type = type, operation = call.operation,
                          argument = std::move(argument), passValue](const std::any& value) {
        // A receiver destroyed before the control (a target elsewhere in a tree being torn down) hears nothing.
        if (receiver) type->Invoke(*receiver, operation, passValue ? value : argument);
    });
}

}  // namespace

// Scans all entries, as the map is ordered by name and not by handle type.
const UiComponentTypes::Entry* UiComponentTypes::FindByHandle(const std::type_info& handle) {
    for (const auto& [name, entry] : Entries())
        if (entry.handle == std::type_index(handle)) return &entry;
    return nullptr;
}

const UiComponentTypes::Entry* UiComponentTypes::Find(std::string_view name) {
    auto found = Entries().find(name);
    return found == Entries().end() ? nullptr : &found->second;
}

std::string UiComponentTypes::NameOf(std::type_index type) {
    for (const auto& [name, entry] : Entries())
        if (entry.type == type) return name;
    // An unregistered type falls back to the language runtime's name for it, which varies between
    // compilers.
    return type.name();
}

// Entering a name again replaces the earlier entry at the same address, so pointers from Find then
// show the new contents.
void UiComponentTypes::Enter(Entry entry) {
    std::string name = entry.name;
    Entries()[name] = std::move(entry);
}

// Returns null when the JSON cannot be read or its top level is not an object. Other errors go
// into the report and a template is still made.
Ref<Template> LoadUiTemplate(const std::filesystem::path& file, const std::string& key, LoadReport& report) {
    auto json = Resources::ReadJson(key, report);
    if (!json) return nullptr;
    JsonReader reader(key, report);
    auto root = std::make_shared<UiNode>();
    root->name = file.filename().string();
    // Cuts at the first dot, so "menu.ui.json" names the root "menu" unless the file gives a name.
    if (auto dot = root->name.find('.'); dot != std::string::npos) root->name.resize(dot);
    if (!ParseNode(*json, *root, reader, "")) return nullptr;
    std::vector<const UiNode*> chain;
    CheckComponents(*root, *root, chain, reader);
    auto made = std::make_shared<Template>();
    made->name = key;
    for (const auto& part : root->components) made->rootTypes.push_back(part.type->name);
    // Each build works from the same parsed tree; capturing the shared pointer keeps it alive as
    // long as the template's build function.
    made->build = [root, key](Handle<GameObject> parent) {
        LoadReport silent;
        JsonReader again(key, silent);
        auto previous = Log::SetSink(std::make_shared<QuietSink>());
        std::vector<Built> built;
        Handle<GameObject> object = Build(*root, parent, again, built);
        // Restored before binding, so messages from bind and from the event subscriptions reach
        // the usual log again.
        Log::SetSink(previous);
        // Binding waits until every object exists, since a component may refer to one created
        // after it. Events are subscribed in a second pass, once all components are bound.
        for (const auto& b : built) b.part->type->bind(*b.component, *object);
        for (const auto& b : built)
            for (const auto& list : b.part->events)
                for (const auto& call : list.calls) BindCall(call, *list.slot, *b.component, *object);
        return object;
    };
    return made;
}

void RegisterUiTemplateLoader() {
    Resources::RegisterResourceLoader<Template>(".ui.json", [](const std::filesystem::path& file, LoadReport& report) {
        // The key is the path below the resource root with forward slashes: for the root "data",
        // the file "data/ui/menu.ui.json" has the key "ui/menu.ui.json". The same key reads the
        // JSON, labels reports and names the template.
        auto key = std::filesystem::relative(file, Resources::Root()).generic_string();
        return LoadUiTemplate(file, key, report);
    });
}

}  // namespace vorn::platform
