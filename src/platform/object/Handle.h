#pragma once
// How code outside the world holds game objects and components. A handle is a slot in the world's table and the
// generation that slot had when the object was made: once the object is freed (at the end of the frame that
// destroyed it, or at a world reset) the slot's generation moves on and every old handle tests empty, even after the
// slot is reused.
#include <compare>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <new>

#include "platform/object/Recycler.h"

namespace vorn::platform {

// A type-erased handle: usable as a key. Generation 0 is never alive, so a default ObjectId names nothing.
struct ObjectId {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;

    friend constexpr bool operator==(ObjectId, ObjectId) = default;
    friend constexpr auto operator<=>(ObjectId, ObjectId) = default;
};

namespace detail {
// Defined by the world; O(1), no allocation.
bool IsAlive(ObjectId id) noexcept;
}  // namespace detail

// What the world stores in its table: game objects and components. Their storage comes from the recycler, so that an
// object made after one of its size was freed takes that block instead of the heap's.
class Object {
public:
    virtual ~Object() = default;
    static void* operator new(std::size_t size) { return Recycler::Take(size); }
    static void operator delete(void* block, std::size_t size) noexcept { Recycler::Give(block, size); }
    // Over-aligned kinds bypass the recycler, whose blocks are aligned as the heap's.
    static void* operator new(std::size_t size, std::align_val_t align) { return ::operator new(size, align); }
    static void operator delete(void* block, std::size_t, std::align_val_t align) noexcept {
        ::operator delete(block, align);
    }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId id() const { return id_; }
    // Destroy was called: the object is freed at the end of the frame and name lookups no longer see it.
    bool destroying() const { return destroying_; }

protected:
    Object() = default;

private:
    friend class World;
    ObjectId id_;
    bool destroying_ = false;
};

template <class T>
class Handle {
public:
    Handle() = default;
    // From a live object (a component's `this`, a game object reference); null gives an empty handle.
    explicit Handle(T* object) : ptr_(object) {
        if (object) id_ = static_cast<const Object*>(object)->id();
    }

    template <class U>
        requires std::convertible_to<U*, T*>
    Handle(const Handle<U>& other) : id_(other.id_), ptr_(other.Get()) {}

    T* Get() const { return detail::IsAlive(id_) ? ptr_ : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }

    // Which object this handle names, alive or not.
    ObjectId id() const { return id_; }

    template <class U>
    bool operator==(const Handle<U>& other) const {
        return id_ == other.id_;
    }

private:
    template <class U>
    friend class Handle;
    template <class To, class From>
    friend Handle<To> HandleCast(const Handle<From>& handle);

    Handle(ObjectId id, T* ptr) : id_(id), ptr_(ptr) {}

    ObjectId id_;
    T* ptr_ = nullptr;
};

template <class T>
Handle(T*) -> Handle<T>;

// Empty when the object is gone or is not a To.
template <class To, class From>
Handle<To> HandleCast(const Handle<From>& handle) {
    To* cast = dynamic_cast<To*>(handle.Get());
    return cast ? Handle<To>(handle.id_, cast) : Handle<To>();
}

}  // namespace vorn::platform

template <>
struct std::hash<vorn::platform::ObjectId> {
    std::size_t operator()(vorn::platform::ObjectId id) const noexcept {
        return std::hash<std::uint64_t>{}((std::uint64_t{id.generation} << 32) | id.slot);
    }
};
