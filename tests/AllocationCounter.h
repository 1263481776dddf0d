#pragma once
// Counts heap allocations made while an AllocationWindow is open. It replaces the global operator new, so include
// it in one source file of a test program only.
#include <atomic>
#include <cstdlib>
#include <new>

// GCC takes the free() of a replaced operator delete for a mismatch with the new-expressions it inlines into.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace vorn::testing::detail {
inline std::atomic<bool> countAllocations{false};
inline std::atomic<int> allocations{0};
}  // namespace vorn::testing::detail

void* operator new(std::size_t size) {
    using namespace vorn::testing::detail;
    if (countAllocations.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
// The nothrow form too (std::stable_sort's buffer), so that it pairs with the replaced delete.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    using namespace vorn::testing::detail;
    if (countAllocations.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace vorn::testing {

class AllocationWindow {
public:
    AllocationWindow() {
        detail::allocations = 0;
        detail::countAllocations = true;
    }
    ~AllocationWindow() { detail::countAllocations = false; }
    AllocationWindow(const AllocationWindow&) = delete;
    AllocationWindow& operator=(const AllocationWindow&) = delete;

    int Count() const { return detail::allocations.load(); }
};

}  // namespace vorn::testing
