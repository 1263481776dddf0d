#include "platform/ui/UiTemplate.h"

#include <map>

#include "platform/log/Log.h"
#include "platform/object/World.h"
#include "platform/render/Sprite.h"
#include "platform/resources/Resources.h"

namespace vorn::platform {
namespace {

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

struct UiNode final : UiNodeKinds {
    struct Part {
        const UiComponentTypes::Entry* type;
        Json fields;
        std::string path;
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
        if (kind == "RectTransform") return true;
        if (kind == "Image") return image != nullptr;
        if (kind == "Text") return text != nullptr;
        if (kind == "CanvasGroup") return group != nullptr;
        for (const auto& part : components) {
            if (part.type->name == kind) return true;
            for (const auto& base : part.type->bases)
                if (base == kind) return true;
        }
        return false;
    }

    const UiNode* Find(std::string_view path) const {
        const auto slash = path.find('/');
        const std::string_view first = path.substr(0, slash);
        for (const auto& child : children) {
            if (child.name != first) continue;
            return slash == std::string_view::npos ? &child : child.Find(path.substr(slash + 1));
        }
        return nullptr;
    }
};

std::map<std::string, UiComponentTypes::Entry, std::less<>>& Entries() {
    static std::map<std::string, UiComponentTypes::Entry, std::less<>> entries;
    return entries;
}

template <class S>
std::unique_ptr<S> ReadSection(const Json& j, const char* key, JsonReader& reader, const std::string& path) {
    auto found = j.find(key);
    if (found == j.end() || found->is_null()) return nullptr;
    auto section = std::make_unique<S>();
    reader.ReadRecord(*found, *section, JsonReader::Join(path, key));
    return section;
}

bool ParseNode(const Json& j, UiNode& node, JsonReader& reader, const std::string& path) {
    if (!j.is_object()) {
        reader.report().Error(reader.file(), path, std::string("expected an object, found ") + j.type_name());
        return false;
    }
    static const std::set<std::string> kKeys = {"name",  "active",      "rect",       "image",
                                                "text",  "canvasGroup", "components", "children"};
    for (auto& [key, value] : j.items()) {
        (void)value;
        if (!kKeys.count(key)) reader.report().Warning(reader.file(), JsonReader::Join(path, key), "unknown field");
    }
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
                node.components.push_back({entry, part, partPath});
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

void CheckComponents(const UiNode& node, const UiNode& root, JsonReader& reader) {
    auto find = [&root](const std::string& path) -> const UiNodeKinds* { return root.Find(path); };
    for (const auto& part : node.components) part.type->check(part.fields, reader, part.path, find);
    for (const auto& child : node.children) CheckComponents(child, root, reader);
}

struct Built {
    Component* component;
    const UiComponentTypes::Entry* type;
};

Handle<GameObject> Build(const UiNode& node, Handle<GameObject> parent, JsonReader& reader,
                         std::vector<Built>& built) {
    Handle<GameObject> object = World::CreateGameObject(node.name, parent);
    auto rect = object->AddComponent<RectTransform>();
    rect->anchorMin = node.rect.anchorMin;
    rect->anchorMax = node.rect.anchorMax;
    rect->pivot = node.rect.pivot;
    rect->anchoredPosition = node.rect.anchoredPosition;
    rect->sizeDelta = node.rect.sizeDelta;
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
    for (const auto& part : node.components)
        if (Component* c = part.type->add(*object, part.fields, reader, part.path)) built.push_back({c, part.type});
    for (const auto& child : node.children) Build(child, object, reader, built);
    if (!node.active) object->SetActive(false);
    return object;
}

// What was wrong with the fields was reported when the template loaded; building it again says nothing.
struct QuietSink final : LogSink {
    void Write(LogLevel, std::string_view) override {}
};

}  // namespace

const UiComponentTypes::Entry* UiComponentTypes::Find(std::string_view name) {
    auto found = Entries().find(name);
    return found == Entries().end() ? nullptr : &found->second;
}

std::string UiComponentTypes::NameOf(std::type_index type) {
    for (const auto& [name, entry] : Entries())
        if (entry.type == type) return name;
    return type.name();
}

void UiComponentTypes::Enter(Entry entry) {
    std::string name = entry.name;
    Entries()[name] = std::move(entry);
}

Ref<Template> LoadUiTemplate(const std::filesystem::path& file, const std::string& key, LoadReport& report) {
    auto json = Resources::ReadJson(key, report);
    if (!json) return nullptr;
    JsonReader reader(key, report);
    auto root = std::make_shared<UiNode>();
    root->name = file.filename().string();
    if (auto dot = root->name.find('.'); dot != std::string::npos) root->name.resize(dot);
    if (!ParseNode(*json, *root, reader, "")) return nullptr;
    CheckComponents(*root, *root, reader);
    auto made = std::make_shared<Template>();
    made->name = key;
    made->build = [root, key](Handle<GameObject> parent) {
        LoadReport silent;
        JsonReader again(key, silent);
        auto previous = Log::SetSink(std::make_shared<QuietSink>());
        std::vector<Built> built;
        Handle<GameObject> object = Build(*root, parent, again, built);
        Log::SetSink(previous);
        for (const auto& b : built) b.type->bind(*b.component, *object);
        return object;
    };
    return made;
}

void RegisterUiTemplateLoader() {
    Resources::RegisterResourceLoader<Template>(".ui.json", [](const std::filesystem::path& file, LoadReport& report) {
        auto key = std::filesystem::relative(file, Resources::Root()).generic_string();
        return LoadUiTemplate(file, key, report);
    });
}

}  // namespace vorn::platform
