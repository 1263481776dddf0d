// The storage of world objects is reused: an object made after one of its size was freed takes that block, so a
// remade object (the screen fade's overlay at each round change) allocates nothing.
#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "AllocationWindow.h"
#include "platform/object/Recycler.h"
#include "platform/object/World.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define VORN_TEST_POISON 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/asan_interface.h>
#define VORN_TEST_POISON 1
#endif
#endif

namespace vorn::platform {
namespace {

using testing::AllocationWindow;

class Marker : public Component {
public:
    int value = 0;
};

class RecyclerTest : public ::testing::Test {
protected:
    void SetUp() override { World::Reset(); }
    void TearDown() override {
        for (auto& [block, size] : held_) Recycler::Give(block, size);
        World::Reset();
    }
    // Takes every spare of the class of `size` (kept to be given back at the end), so the case starts from none.
    void Drain(std::size_t size) {
        while (Recycler::Spares(size) > 0) held_.push_back({Recycler::Take(size), size});
    }

private:
    struct Held {
        void* block;
        std::size_t size;
    };
    std::vector<Held> held_;
};

TEST_F(RecyclerTest, AnObjectMadeAgainAfterOneWasFreedTakesItsBlocksAndAllocatesNothing) {
    auto first = World::CreateGameObject("Fade");
    auto firstMarker = first->AddComponent<Marker>();
    const void* objectBlock = first.Get();
    const void* markerBlock = firstMarker.Get();
    World::Destroy(first);
    World::EndOfFrame();

    AllocationWindow window;
    auto again = World::CreateGameObject("Fade");
    auto againMarker = again->AddComponent<Marker>();
    window.Close();

    EXPECT_EQ(window.Count(), 0);
    EXPECT_EQ(again.Get(), objectBlock);
    EXPECT_EQ(againMarker.Get(), markerBlock);
    // The same storage, a new object: the old handles stay empty.
    EXPECT_FALSE(first);
    EXPECT_FALSE(firstMarker);
}

TEST_F(RecyclerTest, AFreedBlockGoesOnlyToASizeOfItsClass) {
    struct Case {
        std::size_t given, taken;
        bool sameBlock;
    } cases[] = {
        {40, 40, true}, {40, 33, true}, {40, 48, true}, {40, 32, false}, {40, 49, false},
        {1, 16, true},  {16, 17, false}, {Recycler::kLargest, Recycler::kLargest - 15, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.given << " then " << c.taken);
        Drain(c.given);
        Drain(c.taken);
        void* block = Recycler::Take(c.given);
        Recycler::Give(block, c.given);
        void* taken = Recycler::Take(c.taken);
        EXPECT_EQ(taken == block, c.sameBlock);
        Recycler::Give(taken, c.taken);
    }
}

TEST_F(RecyclerTest, BlocksPastTheBoundOfAClassGoBackToTheHeap) {
    constexpr std::size_t size = 200;
    Drain(size);
    std::vector<void*> blocks;
    for (int i = 0; i <= Recycler::kSpares; ++i) blocks.push_back(Recycler::Take(size));
    for (void* block : blocks) Recycler::Give(block, size);
    EXPECT_EQ(Recycler::Spares(size), Recycler::kSpares);

    AllocationWindow window;
    for (int i = 0; i < Recycler::kSpares; ++i) blocks[i] = Recycler::Take(size);
    EXPECT_EQ(window.Count(), 0);
    blocks[Recycler::kSpares] = Recycler::Take(size);
    window.Close();
    EXPECT_EQ(window.Count(), 1);
    for (void* block : blocks) Recycler::Give(block, size);

    // Above the largest class every block is the heap's.
    Recycler::Give(Recycler::Take(Recycler::kLargest + 1), Recycler::kLargest + 1);
    EXPECT_EQ(Recycler::Spares(Recycler::kLargest + 1), 0);
}

TEST_F(RecyclerTest, AFreedWorldObjectIsPoisonedUntilItsBlockIsTakenAgain) {
#ifndef VORN_TEST_POISON
    GTEST_SKIP() << "only under AddressSanitizer";
#else
    auto object = World::CreateGameObject("Fade");
    auto marker = object->AddComponent<Marker>();
    const Marker* block = marker.Get();
    EXPECT_FALSE(__asan_address_is_poisoned(&block->value));
    World::Destroy(object);
    World::EndOfFrame();
    EXPECT_TRUE(__asan_address_is_poisoned(block));
    EXPECT_TRUE(__asan_address_is_poisoned(&block->value));

    auto again = World::CreateGameObject("Fade")->AddComponent<Marker>();
    ASSERT_EQ(again.Get(), block);
    EXPECT_FALSE(__asan_address_is_poisoned(&block->value));
#endif
}

}  // namespace
}  // namespace vorn::platform
