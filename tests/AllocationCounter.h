#pragma once
// Counts heap allocations made while an AllocationWindow is open. It replaces the global operator new, so include
// it in one source file of a test program only (the others include AllocationWindow.h).
#include <cstdlib>
#include <new>

#include "AllocationWindow.h"

// GCC takes the free() of a replaced operator delete for a mismatch with the new-expressions it inlines into.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    vorn::testing::detail::CountAllocation();
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
// The nothrow form too (std::stable_sort's buffer), so that it pairs with the replaced delete.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    vorn::testing::detail::CountAllocation();
    return std::malloc(size ? size : 1);
}
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
