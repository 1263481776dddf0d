#pragma once
// UI templates from data (`*.ui.json`): a tree of objects, each with a name, an active flag, a layout rectangle and
// optional image, text and canvas-group sections, components by registered type name with their fields, and
// children. Fields of type UiElement name other objects of the same template by path and are bound to handles
// when the template is instantiated.
//
//     {"name": "BattleGUI", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1]},
//      "components": [{"type": "DefaultBattleGUI", "timer": "Timer"}],
//      "children": [{"name": "Timer", "rect": {...}, "text": {"fontSize": 40, "alignment": 4}}]}
//
// A control's event (a button's "onClick", a slider's "onValueChanged" ...) lists calls, made in order when it is
// raised:
//
//     "onClick": [{"call": "GoToOptionsScreen"},
//                 {"call": "SetMusicVolume", "arg": "self"},
//                 {"call": "SelectCharacter", "arg": 2, "target": "Grid"},
//                 {"call": "Show", "arg": {"node": "Panel/Help"}}]
//
// Each call goes to the nearest component, from the control's own object up to the template's root, whose registered
// type (TypeRegistry) has the operation, or to such a component on the object at "target" (a path from the root; ""
// is the root). "arg" is a literal (an int, float, bool or string operation), "self" (the control's object) or a
// node; an object argument is passed as Handle<GameObject> or as a handle to a registered UI component of that
// object, as the operation takes it. Without "arg", an operation that takes the event's value (a slider's float, a
// toggle's bool, a field's text) is given it.
//
// Loading checks what it can without building anything: unknown fields and types, wrong kinds, missing or bad
// pictures, element paths that name no object or an object without that kind of component, and calls that no
// component there has or whose argument does not fit, each an error naming the file and field.
#include <any>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <typeindex>
#include <vector>

#include "platform/events/Event.h"
#include "platform/object/GameObject.h"
#include "platform/object/Template.h"
#include "platform/records/JsonReader.h"
#include "platform/resources/Resources.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiElement.h"

namespace vorn::platform {

// What a template node offers to element paths: its sections and the names its components answer to.
class UiNodeKinds {
public:
    virtual ~UiNodeKinds() = default;
    // "RectTransform", "Image", "Text", "CanvasGroup", or a registered component type or one of its bases.
    virtual bool Has(std::string_view kind) const = 0;
};

// The name by which an element kind is looked for on a template node.
template <class T>
std::string UiKindName();

// An event of a control as templates name it: the value it passes its listeners (void, float, bool or std::string)
// and how to listen to it on a component of the control's type.
struct UiEventSlot {
    std::string name;
    const std::type_info* value = &typeid(void);
    std::function<void(Component& control, std::function<void(const std::any& value)> listener)> listen;
};

class UiComponentTypes {
public:
    struct Entry {
        std::string name;
        std::vector<std::string> bases;
        std::type_index type = typeid(void);
        // Handle<T>: the form in which an operation takes an object argument as this component.
        std::type_index handle = typeid(void);
        std::function<std::any(GameObject& object)> handleOf;  // empty any when the object has none
        // The events a template may list calls for, from T::Events.
        std::vector<UiEventSlot> events;
        // Adds the component to object and reads its fields; the report receives what is wrong with them.
        std::function<Component*(GameObject& object, const Json& fields, JsonReader& reader, const std::string& path)>
            add;
        // Binds the component's element fields under root.
        std::function<void(Component& component, const GameObject& root)> bind;
        // Reads the fields into a scratch instance and checks every element path against the template's nodes.
        std::function<void(const Json& fields, JsonReader& reader, const std::string& path,
                           const std::function<const UiNodeKinds*(const std::string&)>& find)>
            check;
    };

    // T: a default-constructible component that declares its fields (a record), and may declare its events with
    // `static void Events(V& v) { v("onClick", &Button::onClick); }`. `bases` are the names it also answers to as an
    // element kind. Registering a name again replaces it.
    template <class T>
    static void Register(std::string name, std::vector<std::string> bases = {});
    static const Entry* Find(std::string_view name);
    // The entry whose Handle<T> is this type; null when none.
    static const Entry* FindByHandle(const std::type_info& handle);
    // The registered name of a type, or its compiler name when it is not registered.
    static std::string NameOf(std::type_index type);

private:
    static void Enter(Entry entry);
};

// Reads a template file; null, with the problems in report, when it cannot be used at all.
Ref<Template> LoadUiTemplate(const std::filesystem::path& file, const std::string& key, LoadReport& report);
// Makes Resource<Template> fields whose path ends in ".ui.json" load through LoadUiTemplate.
void RegisterUiTemplateLoader();

template <class T>
std::string UiKindName() {
    // Every node has a layout rectangle, so an object path needs nothing more.
    if constexpr (std::is_same_v<T, RectTransform> || std::is_same_v<T, GameObject>) return "RectTransform";
    else if constexpr (std::is_same_v<T, Image>) return "Image";
    else if constexpr (std::is_same_v<T, Text>) return "Text";
    else if constexpr (std::is_same_v<T, CanvasGroup>) return "CanvasGroup";
    else return UiComponentTypes::NameOf(typeid(T));
}

namespace detail {
template <class O, class E, class... A>
UiEventSlot MakeUiEventSlot(const char* name, E O::*member, Event<void(A...)>*) {
    UiEventSlot slot;
    slot.name = name;
    if constexpr (sizeof...(A) == 1) slot.value = &typeid(std::tuple_element_t<0, std::tuple<std::decay_t<A>...>>);
    slot.listen = [member](Component& control, std::function<void(const std::any&)> listener) {
        O* typed = dynamic_cast<O*>(&control);
        if (!typed) return;
        Event<void(A...)>& event = typed->*member;
        event.Add([listener = std::move(listener)](A... args) {
            if constexpr (sizeof...(A) == 0) listener(std::any());
            else listener(std::any(std::decay_t<A>(args)...));
        });
    };
    return slot;
}

struct UiEventVisitor {
    std::vector<UiEventSlot>& slots;
    template <class O, class E>
    void operator()(const char* name, E O::*member) {
        slots.push_back(MakeUiEventSlot(name, member, static_cast<E*>(nullptr)));
    }
};
}  // namespace detail

template <class T>
void UiComponentTypes::Register(std::string name, std::vector<std::string> bases) {
    Entry entry;
    entry.name = name;
    entry.bases = std::move(bases);
    entry.type = typeid(T);
    entry.handle = typeid(Handle<T>);
    entry.handleOf = [](GameObject& object) {
        Handle<T> found = object.GetComponent<T>();
        return found ? std::any(found) : std::any();
    };
    if constexpr (requires(detail::UiEventVisitor& v) { T::Events(v); }) {
        detail::UiEventVisitor visitor{entry.events};
        T::Events(visitor);
    }
    entry.add = [](GameObject& object, const Json& fields, JsonReader& reader, const std::string& path) {
        Handle<T> component = object.AddComponent<T>();
        reader.ReadRecord(fields, *component, path, {"type"});
        return static_cast<Component*>(component.Get());
    };
    entry.bind = [](Component& component, const GameObject& root) {
        if (T* typed = dynamic_cast<T*>(&component))
            ForEachUiElement(*typed, "", [&](const std::string&, auto& element) { element.Bind(root); });
    };
    entry.check = [name](const Json& fields, JsonReader& reader, const std::string& path,
                         const std::function<const UiNodeKinds*(const std::string&)>& find) {
        auto scratch = std::make_unique<T>();
        reader.ReadRecord(fields, *scratch, path, {"type"});
        ForEachUiElement(*scratch, path, [&](const std::string& field, auto& element) {
            if (element.path.empty()) return;
            using Element = typename std::remove_reference_t<decltype(element)>::Element;
            const UiNodeKinds* node = find(element.path);
            const std::string kind = UiKindName<Element>();
            if (!node)
                reader.report().Error(reader.file(), field, "\"" + element.path + "\" names no object of the template");
            else if (!node->Has(kind))
                reader.report().Error(reader.file(), field, "object \"" + element.path + "\" has no " + kind);
        });
    };
    Enter(std::move(entry));
}

}  // namespace vorn::platform
