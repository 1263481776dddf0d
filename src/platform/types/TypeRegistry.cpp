/*
 * Keeps one TypeInfo per registered name and finds it by name or by C++ type. Enter has to come
 * first, since operations, static fields and functions can be added only to a name already
 * present. Bases are held as names and resolved at each lookup, so a base may be registered after
 * the types that name it. Invoke goes from the component's dynamic type to the operation's forms,
 * picks one by exact argument type and lets the stored call check the target.
 */
#include "platform/types/TypeRegistry.h"

#include <unordered_map>

#include "platform/log/Log.h"

namespace vorn::platform {
namespace {

// Bases are followed by name, so a careless registration could loop; no real hierarchy is this deep.
constexpr int kMaxBaseDepth = 32;

// byName owns the entries and byType only points at them, so whatever removes an entry from byName
// must remove its pointer from byType too.
struct Registry {
    std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> byName;
    std::unordered_map<std::type_index, TypeInfo*> byType;
};

Registry& R() {
    static Registry registry;
    return registry;
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

}  // namespace

// Searches level by level: the type, then its direct bases, then theirs. The depth limit ends the
// search when names form a loop, as with A based on B and B on A.
bool TypeInfo::IsA(std::string_view baseName) const {
    std::vector<const TypeInfo*> open{this};
    for (int depth = 0; depth <= kMaxBaseDepth && !open.empty(); ++depth) {
        std::vector<const TypeInfo*> next;
        for (const TypeInfo* type : open) {
            if (type->name_ == baseName) return true;
            for (const std::string& base : type->bases_) {
                // Compared before the lookup, so a base that was named but never registered still
                // counts; only its own bases stay unknown.
                if (base == baseName) return true;
                if (const TypeInfo* registered = TypeRegistry::SearchClass(base)) next.push_back(registered);
            }
        }
        open = std::move(next);
    }
    return false;
}

Handle<Component> TypeInfo::AddTo(GameObject& object) const {
    if (!factory_) {
        Log::Warning("TypeRegistry: " + Quoted(name_) + " cannot be added as a component");
        return {};
    }
    return factory_(object);
}

template <class Value>
const Value* TypeInfo::FindInherited(const std::map<std::string, Value, std::less<>> TypeInfo::*table,
                                     std::string_view name, int depth) const {
    // The nearest entry hides those of the same name further down. With bases {B, C}, everything
    // above B is tried before C.
    if (auto found = (this->*table).find(name); found != (this->*table).end()) return &found->second;
    // A type at the limit has its own table searched, but its bases are not followed.
    if (depth >= kMaxBaseDepth) return nullptr;
    for (const std::string& base : bases_) {
        const TypeInfo* registered = TypeRegistry::SearchClass(base);
        if (!registered) continue;
        if (const Value* inherited = registered->FindInherited(table, name, depth + 1)) return inherited;
    }
    return nullptr;
}

const TypeInfo::Forms* TypeInfo::FindOperation(std::string_view operation) const {
    return FindInherited(&TypeInfo::operations_, operation, 0);
}

const TypeInfo::StaticField* TypeInfo::FindStaticField(std::string_view field) const {
    return FindInherited(&TypeInfo::staticFields_, field, 0);
}

const std::any* TypeInfo::FindFunction(std::string_view name) const {
    return FindInherited(&TypeInfo::functions_, name, 0);
}

const std::type_info* TypeInfo::OperationArgument(std::string_view operation, bool withArgument) const {
    const Forms* forms = FindOperation(operation);
    if (!forms || forms->empty()) return nullptr;
    // The comparison is true for a form that takes an argument. With forms void and int,
    // withArgument true gives int and false gives void; with int alone, false matches nothing and
    // falls to the first form, int.
    for (const Operation& form : *forms)
        if ((*form.argument != typeid(void)) == withArgument) return form.argument;
    return forms->front().argument;
}

bool TypeInfo::Invoke(Component& target, std::string_view operation, const std::any& argument) const {
    const Forms* forms = FindOperation(operation);
    if (!forms) {
        Log::Warning("TypeRegistry: " + Quoted(name_) + " has no operation " + Quoted(operation));
        return false;
    }
    // An empty argument's type is void, the type of the form without one.
    const Operation* call = nullptr;
    // At most one form can match, because AddOperation keeps a single form per argument type.
    for (const Operation& form : *forms)
        if (*form.argument == argument.type()) call = &form;
    // No matching form is treated as a wrong argument, so both cases share one warning.
    switch (call ? call->call(target, argument) : CallResult::WrongArgument) {
        case CallResult::Done:
            return true;
        case CallResult::WrongTarget:
            Log::Warning("TypeRegistry: operation " + Quoted(operation) + " of " + Quoted(name_) +
                         " was called on a component of another type");
            return false;
        case CallResult::WrongArgument:
            Log::Warning("TypeRegistry: operation " + Quoted(operation) + " of " + Quoted(name_) +
                         " was given an argument of the wrong type");
            return false;
    }
    return false;
}

const TypeInfo& TypeRegistry::Enter(std::string name, std::type_index type, Handle<Component> (*factory)(GameObject&),
                                    std::vector<std::string> bases) {
    Registry& r = R();
    // Creates an empty slot for a new name. The TypeInfo lives on the heap and is reused on a
    // repeat, which keeps earlier pointers valid.
    auto& slot = r.byName[name];
    if (!slot) {
        slot = std::make_unique<TypeInfo>();
    } else if (slot->type_ != type) {
        Log::Warning("TypeRegistry: " + Quoted(name) + " is registered again for another type");
        // The old type's pointer goes only if it still leads to this slot. If T was registered as
        // "A" and then "B", byType has T at "B", and giving "A" to another type must leave that
        // alone.
        if (auto old = r.byType.find(slot->type_); old != r.byType.end() && old->second == slot.get()) {
            r.byType.erase(old);
        }
    }
    // Only these four fields are overwritten; operations, static fields and functions added
    // earlier stay with the name.
    slot->name_ = std::move(name);
    slot->type_ = type;
    slot->factory_ = factory;
    slot->bases_ = std::move(bases);
    // A type registered under two names is found by the later one here, while both names still
    // work in SearchClass.
    r.byType[type] = slot.get();
    return *slot;
}

const TypeInfo* TypeRegistry::SearchClass(std::string_view name) {
    auto& byName = R().byName;
    auto found = byName.find(name);
    return found == byName.end() ? nullptr : found->second.get();
}

const TypeInfo* TypeRegistry::SearchType(std::type_index type) {
    auto& byType = R().byType;
    auto found = byType.find(type);
    return found == byType.end() ? nullptr : found->second;
}

// Gives write access to an entry, where SearchClass gives a const one; kind and name serve only
// the warning.
TypeInfo* TypeRegistry::ForAdding(std::string_view typeName, const char* kind, const std::string& name) {
    auto found = R().byName.find(typeName);
    if (found != R().byName.end()) return found->second.get();
    Log::Warning(std::string("TypeRegistry: cannot add ") + kind + " " + Quoted(name) + " to unknown type " +
                 Quoted(typeName));
    return nullptr;
}

bool TypeRegistry::AddOperation(std::string_view typeName, std::string operation, TypeInfo::Operation call) {
    TypeInfo* type = ForAdding(typeName, "operation", operation);
    if (!type) return false;
    TypeInfo::Forms& forms = type->operations_[std::move(operation)];
    for (TypeInfo::Operation& form : forms)
        if (*form.argument == *call.argument) {
            // Replaced in place, so the form keeps its position, which OperationArgument depends
            // on when it takes the first match.
            form = std::move(call);
            return true;
        }
    forms.push_back(std::move(call));
    return true;
}

bool TypeRegistry::AddStaticField(std::string_view typeName, std::string field, TypeInfo::StaticField setter) {
    TypeInfo* type = ForAdding(typeName, "static field", field);
    if (type) type->staticFields_[std::move(field)] = std::move(setter);
    return type != nullptr;
}

bool TypeRegistry::AddFunction(std::string_view typeName, std::string name, std::any function) {
    TypeInfo* type = ForAdding(typeName, "function", name);
    // Assigning destroys the function held before, so a pointer that TypeInfo::Function gave for
    // this name must be fetched again.
    if (type) type->functions_[std::move(name)] = std::move(function);
    return type != nullptr;
}

bool TypeRegistry::Invoke(Component& target, std::string_view operation, const std::any& argument) {
    // Looks for the exact dynamic type: a component of an unregistered class is refused even if
    // its base class is registered.
    const TypeInfo* type = TypeOf(target);
    if (!type) {
        Log::Warning("TypeRegistry: the type of the component given operation " + Quoted(operation) +
                     " is not registered");
        return false;
    }
    return type->Invoke(target, operation, argument);
}

bool TypeRegistry::SetStaticField(std::string_view typeName, std::string_view field, const std::any& value) {
    const TypeInfo* type = SearchClass(typeName);
    if (!type) {
        Log::Warning("TypeRegistry: no type " + Quoted(typeName) + " for static field " + Quoted(field));
        return false;
    }
    const TypeInfo::StaticField* setter = type->FindStaticField(field);
    if (!setter) {
        Log::Warning("TypeRegistry: " + Quoted(typeName) + " has no static field " + Quoted(field));
        return false;
    }
    // The setter checks the value's type itself and returns false without setting anything when it
    // differs.
    if (!(*setter)(value)) {
        Log::Warning("TypeRegistry: static field " + Quoted(field) + " of " + Quoted(typeName) +
                     " was given a value of the wrong type");
        return false;
    }
    return true;
}

// Destroys every TypeInfo, so unlike registering again, this ends all pointers and references
// handed out before.
void TypeRegistry::Reset() {
    R().byName.clear();
    R().byType.clear();
}

}  // namespace vorn::platform
