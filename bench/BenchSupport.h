#pragma once
// What every benchmark program shares: a count of heap allocations (it replaces the global operator new, so include
// this in one source file of a program) and a log sink that keeps the output to the figures.
#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string_view>

#include "platform/log/Log.h"

// GCC takes the free() of a replaced operator delete for a mismatch with the new-expressions it inlines into.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace vorn::bench {
inline std::atomic<long long> allocations{0};

struct QuietSink final : platform::LogSink {
    void Write(platform::LogLevel, std::string_view) override {}
};

inline void QuietLog() { platform::Log::SetSink(std::make_shared<QuietSink>()); }
}  // namespace vorn::bench

void* operator new(std::size_t size) {
    vorn::bench::allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
// The nothrow form too (std::stable_sort's buffer), so that it pairs with the replaced delete.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    vorn::bench::allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
