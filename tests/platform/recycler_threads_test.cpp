// World objects' blocks taken and given back from several threads at once: no block is handed to two holders.
// Built under ThreadSanitizer too.
#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <cstring>
#include <thread>
#include <vector>

#include "platform/object/Recycler.h"

namespace vorn::platform {
namespace {

TEST(RecyclerThreads, NoBlockIsHeldByTwoThreadsAtOnce) {
    constexpr int kThreads = 4;
    constexpr int kRounds = 2000;
    constexpr std::size_t kSizes[] = {24, 48, 48, 96};
    std::atomic<int> clashes{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t, &clashes, &kSizes] {
            const unsigned char mark = static_cast<unsigned char>(t + 1);
            for (int round = 0; round < kRounds; ++round) {
                const std::size_t size = kSizes[(round + t) % 4];
                auto* block = static_cast<unsigned char*>(Recycler::Take(size));
                std::memset(block, mark, size);
                std::this_thread::yield();
                for (std::size_t i = 0; i < size; ++i) {
                    if (block[i] != mark) {
                        ++clashes;
                        break;
                    }
                }
                Recycler::Give(block, size);
            }
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(clashes.load(), 0);
}

}  // namespace
}  // namespace vorn::platform
