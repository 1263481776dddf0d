#pragma once
// One operation bound to one target: comparable, copied by value, called without allocating.
//
//     auto endRound = Delegate<void()>::Of<&ControlsScript::EndRound>(fighter);  // a handle: a no-op once gone
//     auto onRound = Delegate<void(int)>::Of<&ShowRound>();                        // a free or static function
//     Delegate<void()> fade = [this] { ... };                                       // a callable of its own
//
// Two delegates are equal when they call the same operation on the same target object, whether that target was
// given as a raw pointer or as a handle, so that a queue or an event finds the entry its caller means. A callable
// has no such target: it is equal only to copies of the delegate made from it.
//
// GCC 12 gives the instantiations of Of<&C::Op> weak linkage even when C sits in an unnamed namespace, so two files
// that each bind an operation of a same-named class in their unnamed namespace get one shared binding, and one of
// them calls the other's code. Give such classes distinct names.
#include <concepts>
#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

namespace vorn::platform {

// Anything that refers to an object which can disappear: Get() returns the object, or null once it is gone.
template <class H>
concept HandleLike = std::copy_constructible<H> && std::equality_comparable<H> &&
                     requires(const H& h) { requires std::is_pointer_v<decltype(h.Get())>; };

namespace detail {

template <class M>
struct MemberOperation : std::false_type {};
template <class R, class C, class... A>
struct MemberOperation<R (C::*)(A...)> : std::true_type {
    using Class = C;
};
template <class R, class C, class... A>
struct MemberOperation<R (C::*)(A...) const> : std::true_type {
    using Class = const C;
};
template <class R, class C, class... A>
struct MemberOperation<R (C::*)(A...) noexcept> : std::true_type {
    using Class = C;
};
template <class R, class C, class... A>
struct MemberOperation<R (C::*)(A...) const noexcept> : std::true_type {
    using Class = const C;
};

template <auto Operation>
using ClassOf = typename MemberOperation<decltype(Operation)>::Class;

template <class F>
concept FunctionPointer = std::is_pointer_v<F> && std::is_function_v<std::remove_pointer_t<F>>;

// Tags whose addresses name an operation. Not const, so that no constant merging can give two of them one address.
template <auto Operation>
struct OperationTag {
    static inline char id = 0;
};
template <class F>
struct CallableTag {
    static inline char id = 0;
};

}  // namespace detail

template <class Signature>
class Delegate;

template <class R, class... Args>
class Delegate<R(Args...)> {
public:
    using Signature = R(Args...);

    Delegate() noexcept = default;

    // A function pointer is compared by its value; any other callable gets an identity of its own, shared by copies.
    template <class F>
        requires(!std::same_as<std::remove_cvref_t<F>, Delegate> &&
                 std::is_invocable_r_v<R, std::decay_t<F>&, Args...>)
    Delegate(F&& callable) {
        using Fn = std::decay_t<F>;
        if constexpr (detail::FunctionPointer<Fn>) {
            Emplace<Fn>(FunctionOps<Fn>(), nullptr, callable);
        } else {
            auto shared = std::make_shared<Fn>(std::forward<F>(callable));
            const void* identity = shared.get();
            Emplace<std::shared_ptr<Fn>>(CallableOps<Fn>(), identity, std::move(shared));
        }
    }

    // A member operation called on a target that lives as long as the delegate is used (not a game object).
    template <auto Operation>
        requires detail::MemberOperation<decltype(Operation)>::value
    static Delegate Of(detail::ClassOf<Operation>* target) {
        using C = detail::ClassOf<Operation>;
        static_assert(std::is_invocable_r_v<R, decltype(Operation), C*, Args...>,
                      "the operation does not take this delegate's arguments");
        Delegate d;
        d.Emplace<C*>(PointerOps<Operation>(), target, target);
        return d;
    }

    // A member operation called on the object behind a handle; a no-op from the moment that object is gone.
    template <auto Operation, HandleLike H>
        requires detail::MemberOperation<decltype(Operation)>::value &&
                 std::convertible_to<decltype(std::declval<const H&>().Get()), detail::ClassOf<Operation>*>
    static Delegate Of(const H& target) {
        using C = detail::ClassOf<Operation>;
        static_assert(std::is_invocable_r_v<R, decltype(Operation), C*, Args...>,
                      "the operation does not take this delegate's arguments");
        const C* object = target.Get();
        Delegate d;
        d.Emplace<H>(HandleOps<Operation, H>(), object, target);
        return d;
    }

    // A free or static function.
    template <auto Function>
        requires detail::FunctionPointer<decltype(Function)>
    static Delegate Of() {
        return Delegate(Function);
    }

    Delegate(const Delegate& other) noexcept : ops_(other.ops_), identity_(other.identity_) { CopyStorage(other); }

    Delegate& operator=(const Delegate& other) noexcept {
        if (this != &other) {
            Release();
            ops_ = other.ops_;
            identity_ = other.identity_;
            CopyStorage(other);
        }
        return *this;
    }

    ~Delegate() { Release(); }

    // Bound to something (which may be gone by now).
    explicit operator bool() const noexcept { return ops_ != nullptr; }

    // Bound, and its target still exists.
    bool IsAlive() const { return Target() != nullptr; }

    // Does nothing and returns R{} when empty or when the target is gone.
    R operator()(Args... args) const {
        if (void* target = Target()) return ops_->call(target, std::forward<Args>(args)...);
        if constexpr (!std::is_void_v<R>) return R{};
    }

    // Calls when the target exists; false otherwise, so that the caller can say what was skipped.
    bool TryInvoke(Args... args) const {
        void* target = Target();
        if (!target) return false;
        ops_->call(target, std::forward<Args>(args)...);
        return true;
    }

    friend bool operator==(const Delegate& a, const Delegate& b) {
        if (!a.ops_ || !b.ops_) return a.ops_ == b.ops_;
        if (a.ops_->operation != b.ops_->operation) return false;
        // Two handles of one type compare themselves: they keep naming their object after it is gone, and a stale
        // one is not taken for a new object that happens to live at the old address.
        if (a.ops_ == b.ops_ && a.ops_->sameBinding) return a.ops_->sameBinding(a.storage_, b.storage_);
        return a.identity_ == b.identity_;
    }

private:
    // Handles, raw pointers, function pointers and the callable's shared pointer live inline.
    static constexpr std::size_t kStorageSize = 2 * sizeof(void*);

    struct Ops {
        const void* operation;
        void* (*target)(const void* storage);  // the object to call; null once gone
        R (*call)(void* target, Args&&... args);
        void (*copy)(void* to, const void* from) noexcept;  // null: the bytes are copied
        void (*destroy)(void* storage) noexcept;            // null: nothing to release
        bool (*sameBinding)(const void* a, const void* b);  // null: the identity address decides
    };

    void* Target() const { return ops_ ? ops_->target(storage_) : nullptr; }

    template <class Stored, class Init>
    void Emplace(const Ops* ops, const void* identity, Init&& init) {
        static_assert(sizeof(Stored) <= kStorageSize && alignof(Stored) <= alignof(void*),
                      "this binding does not fit the delegate's inline storage; enlarge kStorageSize");
        static_assert(std::is_nothrow_copy_constructible_v<Stored>, "a delegate copies its binding without failing");
        ::new (static_cast<void*>(storage_)) Stored(std::forward<Init>(init));
        ops_ = ops;
        identity_ = identity;
    }

    void CopyStorage(const Delegate& other) noexcept {
        if (ops_ && ops_->copy)
            ops_->copy(storage_, other.storage_);
        else
            std::memcpy(storage_, other.storage_, kStorageSize);
    }

    void Release() noexcept {
        if (ops_ && ops_->destroy) ops_->destroy(storage_);
        ops_ = nullptr;
        identity_ = nullptr;
    }

    template <class Stored>
    static void CopyAs(void* to, const void* from) noexcept {
        ::new (to) Stored(*static_cast<const Stored*>(from));
    }
    template <class Stored>
    static void DestroyAs(void* storage) noexcept {
        static_cast<Stored*>(storage)->~Stored();
    }
    template <class Stored>
    static constexpr void (*kCopy)(void*, const void*) noexcept =
        std::is_trivially_copyable_v<Stored> ? nullptr : &CopyAs<Stored>;
    template <class Stored>
    static constexpr void (*kDestroy)(void*) noexcept =
        std::is_trivially_destructible_v<Stored> ? nullptr : &DestroyAs<Stored>;

    template <class T>
    static void* Untyped(T* p) {
        return const_cast<void*>(static_cast<const void*>(p));
    }

    template <auto Operation>
    static R CallMember(void* target, Args&&... args) {
        auto* object = static_cast<detail::ClassOf<Operation>*>(target);
        if constexpr (std::is_void_v<R>)
            std::invoke(Operation, object, std::forward<Args>(args)...);
        else
            return std::invoke(Operation, object, std::forward<Args>(args)...);
    }

    template <class Fn>
    static R CallStored(void* target, Args&&... args) {
        Fn& fn = *static_cast<Fn*>(target);
        if constexpr (std::is_void_v<R>)
            std::invoke(fn, std::forward<Args>(args)...);
        else
            return std::invoke(fn, std::forward<Args>(args)...);
    }

    template <auto Operation>
    static const Ops* PointerOps() {
        using C = detail::ClassOf<Operation>;
        static constexpr Ops ops{
            &detail::OperationTag<Operation>::id,
            [](const void* s) { return Untyped(*static_cast<C* const*>(s)); },
            &CallMember<Operation>,
            nullptr,
            nullptr,
            nullptr,
        };
        return &ops;
    }

    template <auto Operation, class H>
    static const Ops* HandleOps() {
        using C = detail::ClassOf<Operation>;
        static constexpr Ops ops{
            &detail::OperationTag<Operation>::id,
            [](const void* s) { return Untyped(static_cast<C*>(static_cast<const H*>(s)->Get())); },
            &CallMember<Operation>,
            kCopy<H>,
            kDestroy<H>,
            [](const void* a, const void* b) -> bool { return *static_cast<const H*>(a) == *static_cast<const H*>(b); },
        };
        return &ops;
    }

    // The function pointer is stored inline; the storage itself is the target handed to the call.
    template <class Fn>
    static const Ops* FunctionOps() {
        static constexpr Ops ops{
            &detail::CallableTag<Fn>::id,
            [](const void* s) { return *static_cast<const Fn*>(s) ? const_cast<void*>(s) : nullptr; },
            &CallStored<Fn>,
            nullptr,
            nullptr,
            [](const void* a, const void* b) -> bool {
                return *static_cast<const Fn*>(a) == *static_cast<const Fn*>(b);
            },
        };
        return &ops;
    }

    template <class Fn>
    static const Ops* CallableOps() {
        using Stored = std::shared_ptr<Fn>;
        static constexpr Ops ops{
            &detail::CallableTag<Fn>::id,
            [](const void* s) { return Untyped(static_cast<const Stored*>(s)->get()); },
            &CallStored<Fn>,
            kCopy<Stored>,
            kDestroy<Stored>,
            nullptr,
        };
        return &ops;
    }

    const Ops* ops_ = nullptr;
    const void* identity_ = nullptr;  // the target's address when bound (the callable's own for a callable)
    alignas(void*) std::byte storage_[kStorageSize]{};
};

}  // namespace vorn::platform
