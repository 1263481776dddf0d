#pragma once
// The window that counts heap allocations, and its optional record of where they were made. The replaced
// operator new that feeds it is in AllocationCounter.h, which exactly one source file of a test program includes;
// any other file of the program includes this one.
#include <execinfo.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

#if __has_include(<sanitizer/common_interface_defs.h>) && (defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__))
#include <sanitizer/common_interface_defs.h>
#define VORN_SYMBOLIZE_PC 1
#endif

namespace vorn::testing::detail {
inline std::atomic<bool> countAllocations{false};
inline std::atomic<int> allocations{0};

// Call sites, each a distinct stack of return addresses, recorded while `recordSites` is set. Recording is meant
// for the thread that opened the window; the table has room for kMaxSites stacks, the rest are only counted.
constexpr int kSiteDepth = 24;
constexpr int kMaxSites = 512;
struct Site {
    void* frames[kSiteDepth];
    int depth = 0;
    int count = 0;
};
inline std::atomic<bool> recordSites{false};
inline Site sites[kMaxSites];
inline int siteCount = 0;
inline int unrecorded = 0;

inline void RecordSite() {
    thread_local bool inside = false;
    if (inside) return;
    inside = true;
    void* frames[kSiteDepth];
    const int depth = backtrace(frames, kSiteDepth);
    Site* found = nullptr;
    for (int i = 0; i < siteCount && !found; ++i)
        if (sites[i].depth == depth && std::equal(frames, frames + depth, sites[i].frames)) found = &sites[i];
    if (!found && siteCount < kMaxSites) {
        found = &sites[siteCount++];
        std::copy(frames, frames + depth, found->frames);
        found->depth = depth;
        found->count = 0;
    }
    if (found) ++found->count;
    else ++unrecorded;
    inside = false;
}

inline void CountAllocation() {
    if (!countAllocations.load(std::memory_order_relaxed)) return;
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (recordSites.load(std::memory_order_relaxed)) RecordSite();
}

// One frame as "function file:line" (the function without its parameters), or the bare address where no
// symbolizer is at hand.
inline std::string Describe(void* frame) {
    char text[1024];
#ifdef VORN_SYMBOLIZE_PC
    // A return address points behind the call: one byte back is the call itself.
    __sanitizer_symbolize_pc(static_cast<char*>(frame) - 1, "%f|%s:%l", text, sizeof text);
#else
    std::snprintf(text, sizeof text, "%p", frame);
#endif
    std::string described = text;
    const size_t bar = described.rfind('|');
    if (bar == std::string::npos) return described;
    std::string function = described.substr(0, bar);
    int depth = 0;
    for (size_t i = 0; i < function.size(); ++i) {
        if (function[i] == '<') ++depth;
        if (function[i] == '>') --depth;
        if (function[i] == '(' && depth == 0 && i > 0) {
            function.resize(i);
            break;
        }
    }
    return function + " " + described.substr(bar + 1);
}

// The frames of the standard library say little about which of our operations allocated: a site is named by the
// innermost frames of our own sources (every frame with VORN_ALLOCATION_FRAMES=all in the environment).
inline bool IsOurs(const std::string& frame) {
    static const bool all = [] {
        const char* frames = std::getenv("VORN_ALLOCATION_FRAMES");
        return frames && std::string(frames) == "all";
    }();
    if (frame.find("/tests/Allocation") != std::string::npos) return false;
    return all || frame.find("/src/") != std::string::npos;
}
}  // namespace vorn::testing::detail

namespace vorn::testing {

class AllocationWindow {
public:
    // With `recordSites`, each allocation's call stack is kept for Sites().
    explicit AllocationWindow(bool recordSites = false) {
        backtrace(warm_, 1);  // the unwinder loads itself on first use, outside the count
        detail::allocations = 0;
        detail::siteCount = 0;
        detail::unrecorded = 0;
        detail::recordSites = recordSites;
        detail::countAllocations = true;
    }
    ~AllocationWindow() { Close(); }
    AllocationWindow(const AllocationWindow&) = delete;
    AllocationWindow& operator=(const AllocationWindow&) = delete;

    // Stops counting; Count() and Sites() keep what was counted.
    void Close() {
        detail::countAllocations = false;
        detail::recordSites = false;
    }

    int Count() const { return detail::allocations.load(); }

    // The recorded call sites, most frequent first: the count, then up to `frames` of our own innermost frames.
    // Stacks that agree in the frames shown count as one site.
    std::string Sites(int frames = 4) const {
        const bool counting = detail::countAllocations.exchange(false);
        std::map<std::string, int> counts;
        for (int i = 0; i < detail::siteCount; ++i) {
            const detail::Site& site = detail::sites[i];
            std::string where;
            int shown = 0;
            for (int f = 1; f < site.depth && shown < frames; ++f) {
                const std::string frame = detail::Describe(site.frames[f]);
                if (!detail::IsOurs(frame)) continue;
                where += (shown++ ? "\n      from " : " at ") + frame;
            }
            if (!shown) where = " " + detail::Describe(site.frames[std::min(2, site.depth - 1)]);
            counts[where] += site.count;
        }
        std::vector<std::pair<std::string, int>> sorted(counts.begin(), counts.end());
        std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
        std::string report;
        for (const auto& [where, count] : sorted) report += std::to_string(count) + " x" + where + "\n";
        if (detail::unrecorded) report += std::to_string(detail::unrecorded) + " more at sites not recorded\n";
        detail::countAllocations = counting;
        return report;
    }

    // How many recorded allocations were made inside `function` (a frame named exactly so, as Sites() names it;
    // only where a symbolizer is at hand).
    int CountInside(const std::string& function) const {
        const bool counting = detail::countAllocations.exchange(false);
        int inside = 0;
        for (int i = 0; i < detail::siteCount; ++i) {
            const detail::Site& site = detail::sites[i];
            for (int f = 1; f < site.depth; ++f) {
                if (detail::Describe(site.frames[f]).starts_with(function + " ")) {
                    inside += site.count;
                    break;
                }
            }
        }
        detail::countAllocations = counting;
        return inside;
    }

private:
    void* warm_[1];
};

}  // namespace vorn::testing
