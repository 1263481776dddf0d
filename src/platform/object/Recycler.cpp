#include "platform/object/Recycler.h"

#include <array>
#include <mutex>
#include <new>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VORN_POISON_SPARES 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define VORN_POISON_SPARES 1
#endif
#ifdef VORN_POISON_SPARES
#include <sanitizer/asan_interface.h>
#endif

namespace vorn::platform {
namespace {

constexpr std::size_t kClasses = Recycler::kLargest / Recycler::kGranule;

// The spares are a stack of pointers per class, not a list threaded through the blocks: a poisoned block holds
// nothing the leak checker has to read, and its first bytes (a freed object's table pointer) stay poisoned too.
struct SpareTable {
    std::mutex lock;
    std::array<std::array<void*, Recycler::kSpares>, kClasses> blocks{};
    std::array<int, kClasses> counts{};
};

// Never destroyed: objects freed by other static destructors at exit still give their blocks back here.
union Kept {
    constexpr Kept() : spares() {}
    ~Kept() {}
    SpareTable spares;
};
constinit Kept kept;

std::size_t ClassOf(std::size_t size) { return size == 0 ? 0 : (size - 1) / Recycler::kGranule; }
std::size_t BlockSize(std::size_t cls) { return (cls + 1) * Recycler::kGranule; }

void Poison([[maybe_unused]] void* block, [[maybe_unused]] std::size_t size) {
#ifdef VORN_POISON_SPARES
    ASAN_POISON_MEMORY_REGION(block, size);
#endif
}

void Unpoison([[maybe_unused]] void* block, [[maybe_unused]] std::size_t size) {
#ifdef VORN_POISON_SPARES
    ASAN_UNPOISON_MEMORY_REGION(block, size);
#endif
}

}  // namespace

void* Recycler::Take(std::size_t size) {
    if (size > kLargest) return ::operator new(size);
    const std::size_t cls = ClassOf(size);
    void* block = nullptr;
    {
        SpareTable& spares = kept.spares;
        std::lock_guard guard(spares.lock);
        if (int& count = spares.counts[cls]; count > 0) block = spares.blocks[cls][--count];
    }
    if (!block) return ::operator new(BlockSize(cls));
    Unpoison(block, BlockSize(cls));
    return block;
}

void Recycler::Give(void* block, std::size_t size) noexcept {
    if (!block) return;
    if (size > kLargest) {
        ::operator delete(block);
        return;
    }
    const std::size_t cls = ClassOf(size);
    {
        SpareTable& spares = kept.spares;
        std::lock_guard guard(spares.lock);
        if (int& count = spares.counts[cls]; count < kSpares) {
            Poison(block, BlockSize(cls));
            spares.blocks[cls][count++] = block;
            return;
        }
    }
    ::operator delete(block);
}

int Recycler::Spares(std::size_t size) {
    if (size > kLargest) return 0;
    SpareTable& spares = kept.spares;
    std::lock_guard guard(spares.lock);
    return spares.counts[ClassOf(size)];
}

}  // namespace vorn::platform
