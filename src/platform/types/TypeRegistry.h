#pragma once
// Optional parts of the game found by name. Types are entered by an explicit registration list in code; nothing
// registers itself. By name, a type can be added to a game object as a component, asked whether it "is a" base,
// given a call to one of its named operations, or have one of its static fields set.
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/object/GameObject.h"
#include "platform/object/Handle.h"

namespace vorn::platform {

class TypeInfo {
public:
    const std::string& name() const { return name_; }
    // Direct bases by name, as registered.
    const std::vector<std::string>& bases() const { return bases_; }

    // The type itself or any base, following registered bases down to theirs.
    bool IsA(std::string_view baseName) const;
    // Base must be registered too.
    template <class Base>
    bool IsA() const;

    // Empty, with a logged warning, for a type that cannot be made (abstract, not a component, no default constructor).
    Handle<Component> AddTo(GameObject& object) const;

    // Runs the operation registered on this type or one of its bases, in the form whose argument type the argument
    // holds exactly (an empty argument: the form without one). False, with a logged warning, when there is no such
    // operation or form, or target is not of the type the operation was registered for.
    bool Invoke(Component& target, std::string_view operation, const std::any& argument) const;
    // Whether the type or one of its bases has the named operation.
    bool HasOperation(std::string_view operation) const { return FindOperation(operation) != nullptr; }
    // The exact argument type of the named operation (void for the form without an argument); null without one. A
    // name may carry a form without an argument and forms with one: withArgument picks the first form that takes one
    // (else the one without), otherwise the form without one (else the first).
    const std::type_info* OperationArgument(std::string_view operation, bool withArgument = false) const;
    bool HasStaticField(std::string_view field) const { return FindStaticField(field) != nullptr; }

    // A function with a result, registered on this type or a base: Signature is R(Component&, Args...) for an
    // operation of an object, R(Args...) for a static one. Null when there is none of that name and exact signature.
    // The caller keeps the pointer as its binding: calling it allocates nothing.
    template <class Signature>
    const std::function<Signature>* Function(std::string_view name) const;

private:
    friend class TypeRegistry;

    enum class CallResult { Done, WrongTarget, WrongArgument };
    struct Operation {
        std::function<CallResult(Component&, const std::any&)> call;
        const std::type_info* argument = &typeid(void);
    };
    using Forms = std::vector<Operation>;  // one per argument type, in registration order
    using StaticField = std::function<bool(const std::any&)>;  // false: wrong value type

    // The forms of the name on this type, else on the first base that has it: forms are not merged across types.
    const Forms* FindOperation(std::string_view operation) const;
    const StaticField* FindStaticField(std::string_view field) const;
    const std::any* FindFunction(std::string_view name) const;
    // On this type, else on its bases in turn, depth first.
    template <class Value>
    const Value* FindInherited(const std::map<std::string, Value, std::less<>> TypeInfo::*table, std::string_view name,
                               int depth) const;

    std::string name_;
    std::vector<std::string> bases_;
    std::type_index type_ = typeid(void);
    Handle<Component> (*factory_)(GameObject&) = nullptr;
    std::map<std::string, Forms, std::less<>> operations_;
    std::map<std::string, StaticField, std::less<>> staticFields_;
    std::map<std::string, std::any, std::less<>> functions_;  // each a std::function of its signature
};

class TypeRegistry {
public:
    // Registering a name again updates it in place, so earlier TypeInfo pointers stay valid.
    template <class T, class... BaseNames>
    static const TypeInfo& Register(std::string name, BaseNames&&... baseNames) {
        Handle<Component> (*factory)(GameObject&) = nullptr;
        if constexpr (std::is_base_of_v<Component, T> && !std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
            factory = [](GameObject& object) { return Handle<Component>(object.AddComponent<T>()); };
        }
        return Enter(std::move(name), typeid(T), factory, {std::string(std::forward<BaseNames>(baseNames))...});
    }

    // Null when absent.
    static const TypeInfo* SearchClass(std::string_view name);
    template <class T>
    static const TypeInfo* SearchClass() {
        return SearchType(typeid(T));
    }
    // By the component's dynamic type; null when that exact type is not registered.
    static const TypeInfo* TypeOf(const Component& component) { return SearchType(typeid(component)); }

    // method: a member of T (or of a base of T) taking one Arg, or any callable taking (T&, Arg). The argument of
    // Invoke must hold exactly std::decay_t<Arg>. Arg void: the method takes nothing and Invoke is given an empty
    // argument. Registering a name again with the same Arg replaces that form; with another Arg it adds one, so that
    // overloads keep one name. False, with a logged warning, when typeName is not registered.
    template <class T, class Arg, class Method>
    static bool RegisterOperation(std::string_view typeName, std::string operation, Method method) {
        using Value = std::decay_t<Arg>;
        auto call = [method](Component& target, const std::any& argument) -> TypeInfo::CallResult {
            T* typed = dynamic_cast<T*>(&target);
            if (!typed) return TypeInfo::CallResult::WrongTarget;
            if constexpr (std::is_void_v<Value>) {
                if (argument.has_value()) return TypeInfo::CallResult::WrongArgument;
                std::invoke(method, *typed);
            } else {
                const Value* value = std::any_cast<Value>(&argument);
                if (!value) return TypeInfo::CallResult::WrongArgument;
                std::invoke(method, *typed, *value);
            }
            return TypeInfo::CallResult::Done;
        };
        return AddOperation(typeName, std::move(operation), {std::move(call), &typeid(Value)});
    }
    // An operation without an argument.
    template <class T, class Method>
    static bool RegisterOperation(std::string_view typeName, std::string operation, Method method) {
        return RegisterOperation<T, void>(typeName, std::move(operation), std::move(method));
    }

    // setter: any callable taking a Value. The value given to SetStaticField must hold exactly Value.
    template <class Value, class Setter>
    static bool RegisterStaticField(std::string_view typeName, std::string field, Setter setter) {
        return AddStaticField(typeName, std::move(field), [setter](const std::any& value) {
            const Value* typed = std::any_cast<Value>(&value);
            if (!typed) return false;
            setter(*typed);
            return true;
        });
    }

    // See TypeInfo::Function. False, with a logged warning, when typeName is not registered.
    template <class Signature, class F>
    static bool RegisterFunction(std::string_view typeName, std::string name, F function) {
        return AddFunction(typeName, std::move(name), std::any(std::function<Signature>(std::move(function))));
    }
    // A member function of T as the function R(Component&, Args...); on a component of another type it returns R{}.
    template <class T, class R, class... Args>
    static bool RegisterMethod(std::string_view typeName, std::string name, R (T::*method)(Args...)) {
        return RegisterFunction<R(Component&, Args...)>(typeName, std::move(name),
                                                        [method](Component& target, Args... args) -> R {
                                                            T* typed = dynamic_cast<T*>(&target);
                                                            if (!typed) return R{};
                                                            return (typed->*method)(args...);
                                                        });
    }

    // Through the type of target (TypeOf); see TypeInfo::Invoke.
    static bool Invoke(Component& target, std::string_view operation, const std::any& argument);
    // The field may be declared on a base. False, with a logged warning, for an absent type or field or the wrong
    // value type.
    static bool SetStaticField(std::string_view typeName, std::string_view field, const std::any& value);

    static void Reset();

private:
    static const TypeInfo& Enter(std::string name, std::type_index type, Handle<Component> (*factory)(GameObject&),
                                 std::vector<std::string> bases);
    static const TypeInfo* SearchType(std::type_index type);
    static bool AddOperation(std::string_view typeName, std::string operation, TypeInfo::Operation call);
    static bool AddStaticField(std::string_view typeName, std::string field, TypeInfo::StaticField setter);
    static bool AddFunction(std::string_view typeName, std::string name, std::any function);
    // The registered type to add to; null, with a logged warning, when there is none.
    static TypeInfo* ForAdding(std::string_view typeName, const char* kind, const std::string& name);
};

template <class Signature>
const std::function<Signature>* TypeInfo::Function(std::string_view name) const {
    const std::any* found = FindFunction(name);
    return found ? std::any_cast<std::function<Signature>>(found) : nullptr;
}

template <class Base>
bool TypeInfo::IsA() const {
    const TypeInfo* base = TypeRegistry::SearchClass<Base>();
    return base && IsA(base->name());
}

}  // namespace vorn::platform
