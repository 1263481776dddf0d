// Routines resumed once per frame and the main-thread queue that feeds them.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/object/MainThread.h"
#include "platform/object/Routines.h"
#include "platform/object/World.h"

namespace vorn::platform {
namespace {

struct Owner : Component {};

class RoutinesTest : public ::testing::Test {
protected:
    // The locals that the routines capture by reference are already gone when this runs, so
    // nothing here may resume a routine.
    ~RoutinesTest() override {
        ResetFrameServices();
        World::Reset();
    }
    // Services run before the end of the frame, so an object destroyed before this call is still
    // pending while they run.
    void Frame() {
        RunFrameServices();
        World::EndOfFrame();
    }
};

TEST_F(RoutinesTest, AFirstStepRunsAtStartThenOnePerFrameUntilItEnds) {
    auto owner = World::CreateGameObject("o")->AddComponent<Owner>();
    std::vector<std::string> seen;
    int steps = 0;
    const auto id = Routines::Start(*owner, [&] {
        seen.push_back("step " + std::to_string(++steps));
        return steps < 3;
    });
    EXPECT_EQ(seen, std::vector<std::string>{"step 1"});
    MainThread::Post([&] { seen.push_back("posted"); });
    // The first frame runs the posted work and then step 2, the second runs step 3, which returns
    // false; the other two must add nothing.
    for (int i = 0; i < 4; ++i) Frame();
    EXPECT_EQ(seen, (std::vector<std::string>{"step 1", "posted", "step 2", "step 3"}));
    EXPECT_FALSE(Routines::IsRunning(id));
    // This routine ends inside Start, so there is nothing to stop later and the id is 0.
    EXPECT_EQ(Routines::Start(*owner, [] { return false; }), 0u);
}

TEST_F(RoutinesTest, StoppingDestroyingOrDeactivatingTheOwnerHoldsTheRoutine) {
    auto object = World::CreateGameObject("o");
    auto owner = object->AddComponent<Owner>();
    int a = 0, b = 0, self = 0;
    Routines::Start(*owner, [&] { return ++a, true; });
    const auto second = Routines::Start(*owner, [&] { return ++b, true; });
    Routines::Id selfStopping = 0;
    selfStopping = Routines::Start(*owner, [&] {
        // Start runs the first step before selfStopping is assigned, so the stop waits for the
        // second step. It must hold although that step then returns true.
        if (++self == 2) Routines::Stop(selfStopping);
        return true;
    });
    Frame();
    Routines::Stop(second);
    object->SetActive(false);
    Frame();
    // Start and the first frame give 2 each; the frame with the inactive object adds nothing.
    EXPECT_EQ(std::vector<int>({a, b, self}), std::vector<int>({2, 2, 2}));
    object->SetActive(true);
    Frame();
    World::Destroy(object);
    Frame();
    Frame();
    EXPECT_EQ(std::vector<int>({a, b, self}), std::vector<int>({3, 2, 2}));
}

TEST(MainThreadThreads, WorkPostedFromOtherThreadsRunsInTheDrainInOrder) {
    std::vector<int> ran;
    std::thread poster([&] {
        for (int i = 0; i < 100; ++i) MainThread::Post([&ran, i] { ran.push_back(i); });
    });
    poster.join();
    EXPECT_TRUE(ran.empty());
    // Work that throws must not keep the work queued after it from running.
    MainThread::Post([] { throw std::runtime_error("bad work"); });
    MainThread::Post([&] { ran.push_back(100); });
    MainThread::Drain();
    ASSERT_EQ(ran.size(), 101u);
    for (int i = 0; i <= 100; ++i) EXPECT_EQ(ran[static_cast<size_t>(i)], i);
}

}  // namespace
}  // namespace vorn::platform
