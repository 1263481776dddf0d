#pragma once
// Freed storage of world objects kept for the next object of its size. Objects of the world come and go through the
// match (the screen fade's overlay is made again at each round change), and taking a block back from here instead of
// the heap keeps such steps free of allocation. Sizes are rounded up to kGranule bytes; each size class up to
// kLargest keeps at most kSpares freed blocks, and the rest go back to the heap. The bookkeeping is fixed arrays, so
// taking and giving never allocate. Any thread may take and give.
//
// Under AddressSanitizer a spare block is poisoned while it waits, so a use of a freed world object is still
// reported. Spare blocks stay reachable from the recycler until the program ends, so no leak is reported for them.
#include <cstddef>

namespace vorn::platform {

class Recycler {
public:
    static constexpr std::size_t kGranule = 16;
    static constexpr std::size_t kLargest = 1024;
    static constexpr int kSpares = 64;

    // A block of at least `size` bytes, aligned as the heap aligns: a spare one of its class when there is one.
    static void* Take(std::size_t size);
    // Back from a block that Take gave for the same `size`; kept as a spare while its class has room.
    static void Give(void* block, std::size_t size) noexcept;

    // How many blocks of the class of `size` wait to be taken (0 for sizes above kLargest).
    static int Spares(std::size_t size);
};

// Containers owned by world objects keep their storage in the recycler too.
template <class T>
struct RecyclingAllocator {
    static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__, "the recycler's blocks are aligned as the heap's");
    using value_type = T;

    RecyclingAllocator() = default;
    template <class U>
    RecyclingAllocator(const RecyclingAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) { return static_cast<T*>(Recycler::Take(n * sizeof(T))); }
    void deallocate(T* block, std::size_t n) noexcept { Recycler::Give(block, n * sizeof(T)); }

    template <class U>
    bool operator==(const RecyclingAllocator<U>&) const noexcept {
        return true;
    }
};

}  // namespace vorn::platform
