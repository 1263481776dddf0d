// Events under sustained editing and raising from many threads at once: every list a raise or an edit replaced is
// freed, so the heap stays flat however long it goes on. Built under ThreadSanitizer too.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <thread>
#include <vector>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// The sanitizers' own allocators keep the count; their runtime provides this.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

#include "platform/events/Event.h"

namespace vorn::platform {
namespace {

// The sanitizers replace malloc with their own allocator, so mallinfo2 would not see what the code
// under test allocates in those builds. Each build therefore asks the allocator that really serves
// it.
size_t LiveHeapBytes() {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

// Six raisers call Heard at the same time, so the sum has to be atomic. Relaxed order is enough
// because the total is read after the threads are joined.
struct Listener {
    std::atomic<long> heard{0};
    void Heard(int n) { heard.fetch_add(n, std::memory_order_relaxed); }
};

// A plain int will do here, because the test that uses Tally raises from the main thread alone.
struct Tally {
    int total = 0;
    void Add(int amount) { total += amount; }
};

TEST(EventThreads, ConcurrentEditsAllLandWhileTheMainThreadRaises) {
    constexpr int kRounds = 200;
    constexpr int kPerThread = 50;
    for (int round = 0; round < kRounds; ++round) {
        // Both vectors get their full size at once and never grow: the handlers keep pointers to
        // the elements, which a reallocation would leave dangling.
        std::vector<Tally> added(2 * kPerThread), removed(kPerThread);
        Event<void(int)> event;
        for (Tally& c : removed) event.Add(Event<void(int)>::Handler::Of<&Tally::Add>(&c));

        std::atomic<bool> go{false};
        // Starts at the number of worker threads. Each one counts down after its last edit, so the
        // main thread goes on raising until the editing is over.
        std::atomic<int> running{3};
        auto addRange = [&](int from) {
            while (!go) std::this_thread::yield();
            for (int i = from; i < from + kPerThread; ++i) event.Add(Event<void(int)>::Handler::Of<&Tally::Add>(&added[i]));
            --running;
        };
        auto removeAll = [&] {
            while (!go) std::this_thread::yield();
            for (Tally& c : removed) event.Remove(Event<void(int)>::Handler::Of<&Tally::Add>(&c));
            --running;
        };
        std::thread first(addRange, 0), second(addRange, kPerThread), third(removeAll);
        // The workers spin until now, so that their edits overlap instead of the first thread
        // finishing before the third has started.
        go = true;
        while (running > 0) event.Raise(1);  // walks lists that the other threads are replacing
        first.join();
        second.join();
        third.join();

        const auto handlers = event.Handlers();
        // All 50 removed handlers must be gone and all 100 added ones present. An edit lost to a
        // concurrent one would change this size, and the count below rules out a duplicate hiding
        // a loss.
        ASSERT_EQ(handlers.size(), added.size()) << "round " << round;
        for (Tally& c : added)
            ASSERT_EQ(std::count(handlers.begin(), handlers.end(), Event<void(int)>::Handler::Of<&Tally::Add>(&c)), 1)
                << "round " << round;
    }
}

TEST(EventThreads, ReplacedListsAreFreedUnderSustainedEditingAndRaising) {
    using namespace std::chrono_literals;
    using Handler = Event<void(int)>::Handler;
    constexpr int kEditors = 6, kRaisers = 6;
    Event<void(int)> event;
    Listener always;
    std::vector<Listener> edited(kEditors);
    event.Add(Handler::Of<&Listener::Heard>(&always));

    std::atomic<bool> stop{false};
    std::atomic<long> edits{0}, raises{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < kEditors; ++i)
        threads.emplace_back([&, i] {
            const auto handler = Handler::Of<&Listener::Heard>(&edited[i]);
            while (!stop.load()) {
                event.Add(handler);
                event.Remove(handler);
                edits.fetch_add(1, std::memory_order_relaxed);
            }
        });
    for (int i = 0; i < kRaisers; ++i)
        threads.emplace_back([&] {
            while (!stop.load()) {
                event.Raise(1);
                raises.fetch_add(1, std::memory_order_relaxed);
            }
        });

    // Thread start-up and the first allocations happen in this second, so the baseline is taken
    // from a running system.
    std::this_thread::sleep_for(1s);
    const size_t baseline = LiveHeapBytes();
    size_t peak = baseline;
    for (auto end = std::chrono::steady_clock::now() + 10s; std::chrono::steady_clock::now() < end;) {
        std::this_thread::sleep_for(50ms);
        peak = std::max(peak, LiveHeapBytes());
    }
    stop = true;
    for (auto& thread : threads) thread.join();

    // The limit is 4 MiB above the baseline. The peak starts at the baseline and only rises, so
    // the unsigned subtraction cannot wrap.
    EXPECT_LT(peak - baseline, size_t{4} << 20) << edits.load() << " edits, " << raises.load() << " raises";
    EXPECT_GT(edits.load(), 0);
    // This listener stays registered throughout and each raise passes 1, so an edit that made a
    // raise miss it or call it twice would show as a difference.
    EXPECT_EQ(always.heard.load(), raises.load());
    EXPECT_EQ(event.Handlers().size(), 1u);
}

}  // namespace
}  // namespace vorn::platform
