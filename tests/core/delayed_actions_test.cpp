/*
 * Exercises the two queues of delayed actions in Vorn, the local and the synchronized one. An
 * action is queued with a delay in seconds or frames; a pass over a queue takes one frame off each
 * waiting entry, then runs and removes those that have reached zero or less. The tests read the
 * queues directly through ManagerState and use a Journal to see which actions ran and in what
 * order. Queues, configuration, clock and world are static state, so the fixture resets them
 * around each test.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/Vorn.h"
#include "data/GlobalInfo.h"
#include "platform/log/Log.h"
#include "platform/object/Component.h"
#include "platform/object/GameObject.h"
#include "platform/object/World.h"
#include "platform/time/Time.h"
#include "support/ManagerState.h"

#include "AllocationCounter.h"

namespace vorn {
namespace {

using platform::CapturedLog;
using platform::Time;
using Action = Vorn::Action;
using Names = std::vector<std::string>;

// Every step appends its name when it runs.
struct Journal {
    Names ran;
    struct Step {
        // Points back at the owning Journal, which must therefore stay in place while actions made
        // from it can still run.
        Journal* journal;
        std::string name;
        void Run() { journal->ran.push_back(name); }
    };
    // Held by pointer so that a step keeps its address when the vector grows; queued actions refer
    // to the step itself.
    std::vector<std::unique_ptr<Step>> steps;

    // Asking for the same name again returns an action on the same step, so journal["a"] compares
    // equal to an earlier journal["a"]. The tests that find or re-time an entry depend on this.
    Action operator[](const std::string& name) {
        for (auto& step : steps)
            if (step->name == name) return Action::Of<&Step::Run>(step.get());
        steps.push_back(std::make_unique<Step>(Step{this, name}));
        return Action::Of<&Step::Run>(steps.back().get());
    }
};

class DelayedActions : public ::testing::Test {
protected:
    // The new configuration comes after the reset, which would clear it. Its default frame rate is
    // 60, so 0.5 seconds means 30 frames in the tests that set no rate.
    void SetUp() override {
        Time::Reset();
        Vorn::ResetState();
        ManagerState::config() = New<GlobalInfo>();
    }
    // The queues are emptied first, so no queued action remains when the world its target may live
    // in is reset.
    void TearDown() override {
        Vorn::ResetState();
        platform::World::Reset();
        Time::Reset();
    }

    static std::vector<DelayedAction>& Local() { return ManagerState::localDelayedActions(); }
    static std::vector<DelayedAction>& Synchronized() { return ManagerState::synchronizedDelayedActions(); }

    // Keeps queue order, oldest entry first, so a comparison checks positions as well as counts.
    static std::vector<int> FramesLeft(const std::vector<DelayedAction>& list) {
        std::vector<int> frames;
        for (const DelayedAction& entry : list) frames.push_back(entry.framesLeft);
        return frames;
    }

    Journal journal;
};

TEST_F(DelayedActions, SecondsBecomeWholeStepsWhenQueued) {
    struct Case {
        int fps;  // 0: no configuration
        float seconds;
        int frames;
    };
    // Seconds times fps, with the fraction dropped: 60 × 1/120 is about half a step and becomes 0.
    // Negative delays are kept, so -1 second gives -60. Without a configuration the rate is 60.
    const Case cases[] = {
        // clang-format off
        {60, 0.5f, 30},
        {60, 0.0f, 0},
        {60, -1.0f, -60},
        {60, 1.0f / 120.0f, 0},
        {60, 3.0f, 180},
        {60, 0.7f, 42},  // 60 × 0.7f is 41.99999… in double precision, exactly 42 in single
        {30, 0.5f, 15},
        {0, 0.5f, 30},
        // clang-format on
    };
    for (const Case& c : cases) {
        // Empties both queues, so each list holds just the entry of this row, and removes the
        // configuration, which then stays absent for the row with fps 0.
        Vorn::ResetState();
        if (c.fps) {
            ManagerState::config() = New<GlobalInfo>();
            ManagerState::config()->fps = c.fps;
        }
        Vorn::DelaySynchronizedAction(journal["a"], c.seconds);
        Vorn::DelayLocalAction(journal["a"], c.seconds);
        EXPECT_EQ(FramesLeft(Synchronized()), std::vector<int>{c.frames}) << c.fps << " fps, " << c.seconds << " s";
        EXPECT_EQ(FramesLeft(Local()), std::vector<int>{c.frames}) << c.fps << " fps, " << c.seconds << " s";
    }
}

// The argument type selects the unit: an integer is a number of frames and a float is seconds, so
// at 60 fps a delay of 1 is one frame but 1.0f is sixty. Frame counts are stored unchanged, even
// the negative -3.
TEST_F(DelayedActions, FramesAndEntriesAreQueuedAsGiven) {
    Vorn::DelaySynchronizedAction(journal["a"], 7);
    Vorn::DelaySynchronizedAction(DelayedAction(journal["b"], -3));
    Vorn::DelayLocalAction(journal["c"], 4);
    Vorn::DelayLocalAction(DelayedAction(journal["d"], 2));
    EXPECT_EQ(FramesLeft(Synchronized()), (std::vector<int>{7, -3}));
    EXPECT_EQ(FramesLeft(Local()), (std::vector<int>{4, 2}));
    EXPECT_TRUE(Synchronized()[1].action == journal["b"]);
}

TEST_F(DelayedActions, WithoutAFixedStepEverySecondsDelayIsOneFrameButReTimingStillUsesFps) {
    for (float step : {0.0f, -0.01f}) {
        Vorn::ResetState();
        ManagerState::config() = New<GlobalInfo>();
        // With a step of zero or less, a delay in seconds becomes one frame whatever its value,
        // here 0.5, 0 and -2. The delay of 5 frames is not converted and stays 5.
        Time::SetFixedDeltaTime(step);
        Vorn::DelaySynchronizedAction(journal["a"], 0.5f);
        Vorn::DelaySynchronizedAction(journal["b"], 0.0f);
        Vorn::DelayLocalAction(journal["c"], -2.0f);
        Vorn::DelayLocalAction(journal["d"], 5);
        EXPECT_EQ(FramesLeft(Synchronized()), (std::vector<int>{1, 1})) << step;
        EXPECT_EQ(FramesLeft(Local()), (std::vector<int>{1, 5})) << step;

        // Re-timing does not look at the fixed step: 0.5 seconds at 60 fps gives 30, where
        // queueing the same delay gave 1.
        EXPECT_TRUE(Vorn::FindAndUpdateDelaySynchronizedAction(journal["a"], 0.5f));
        EXPECT_EQ(FramesLeft(Synchronized()), (std::vector<int>{30, 1})) << step;
    }
}

TEST_F(DelayedActions, AnEntryRunsOnThePassThatBringsItToZero) {
    struct Case {
        int frames;
        int pass;
    };
    // The count is lowered before it is tested, so 1, 0 and -60 all run on the first pass, while 2
    // becomes 1 and then runs on the second.
    for (const Case c : {Case{-60, 1}, Case{0, 1}, Case{1, 1}, Case{2, 2}, Case{30, 30}}) {
        journal.ran.clear();
        Vorn::DelaySynchronizedAction(journal["a"], c.frames);
        // Makes one pass fewer than needed, so that an entry running too early shows up before the
        // deciding pass.
        for (int pass = 1; pass < c.pass; ++pass) Vorn::RunSynchronizedDelayedActions();
        EXPECT_TRUE(journal.ran.empty()) << c.frames << " frames ran early";
        Vorn::RunSynchronizedDelayedActions();
        EXPECT_EQ(journal.ran, Names{"a"}) << c.frames << " frames";
        EXPECT_TRUE(Synchronized().empty());
    }
}

// The queue is walked from its newest entry to its oldest. The entry with 1 frame reaches zero on
// this pass and takes its place by age among those queued with 0; the one with 5 drops to 4.
TEST_F(DelayedActions, EntriesDueTogetherRunNewestFirst) {
    Vorn::DelaySynchronizedAction(journal["first"], 0);
    Vorn::DelaySynchronizedAction(journal["later"], 5);
    Vorn::DelaySynchronizedAction(journal["second"], 1);
    Vorn::DelaySynchronizedAction(journal["third"], 0);
    Vorn::RunSynchronizedDelayedActions();
    EXPECT_EQ(journal.ran, (Names{"third", "second", "first"}));
    EXPECT_EQ(FramesLeft(Synchronized()), std::vector<int>{4});
}

TEST_F(DelayedActions, AnActionQueuedDuringAPassWaitsForTheNextPass) {
    // Adds to the queue while a pass is walking it. The new entry must be neither run nor counted
    // down in that pass, although its delay is already 0.
    const Action queueNext = [this] { Vorn::DelaySynchronizedAction(journal["queued"], 0); };
    Vorn::DelaySynchronizedAction(journal["waiting"], 5);
    Vorn::DelaySynchronizedAction(queueNext, 0);

    Vorn::RunSynchronizedDelayedActions();
    EXPECT_TRUE(journal.ran.empty());
    EXPECT_EQ(FramesLeft(Synchronized()), (std::vector<int>{4, 0})) << "the older entry counted once, the new one not";

    Vorn::RunSynchronizedDelayedActions();
    EXPECT_EQ(journal.ran, Names{"queued"});
}

TEST_F(DelayedActions, TheFixedStepRunsTheLocalPassThenTheSynchronizedPass) {
    Vorn::DelaySynchronizedAction(journal["synchronized"], 0);
    // Queued second but expected to run first, so the result comes from the order of the two
    // passes and not from the order of queueing.
    Vorn::DelayLocalAction(journal["local"], 0);
    EXPECT_TRUE(Vorn::FixedUpdate());
    EXPECT_EQ(journal.ran, (Names{"local", "synchronized"}));
}

TEST_F(DelayedActions, WhilePausedOnlyTheLocalQueueMovesFrameByFrame) {
    Vorn::DelayLocalAction(journal["local"], 30);
    Vorn::DelaySynchronizedAction(journal["synchronized"], 30);

    Vorn::Update();  // running: frames leave both queues to the fixed step
    EXPECT_EQ(FramesLeft(Local()), std::vector<int>{30});

    // A time scale of zero counts as paused. Update then takes over the local queue: 29 calls
    // leave one frame and the thirtieth runs the action, while the synchronized entry stays at 30.
    Time::SetTimeScale(0.0f);
    for (int frame = 1; frame < 30; ++frame) Vorn::Update();
    EXPECT_TRUE(journal.ran.empty());
    Vorn::Update();
    EXPECT_EQ(journal.ran, Names{"local"});
    EXPECT_EQ(FramesLeft(Synchronized()), std::vector<int>{30});
}

TEST_F(DelayedActions, TheSameActionQueuedTwiceRunsTwiceAndOnlyTheOlderIsReTimed) {
    Vorn::DelaySynchronizedAction(journal["a"], 2);
    Vorn::DelaySynchronizedAction(journal["a"], 2);

    // The search stops at the first match from the old end, so the counts become 30 and 2. Two
    // passes run the newer entry and leave the older at 28, which is why 28 more passes follow.
    EXPECT_TRUE(Vorn::FindAndUpdateDelaySynchronizedAction(journal["a"], 0.5f));
    EXPECT_EQ(FramesLeft(Synchronized()), (std::vector<int>{30, 2}));

    Vorn::RunSynchronizedDelayedActions();
    Vorn::RunSynchronizedDelayedActions();
    EXPECT_EQ(journal.ran, Names{"a"});
    for (int pass = 0; pass < 28; ++pass) Vorn::RunSynchronizedDelayedActions();
    EXPECT_EQ(journal.ran, (Names{"a", "a"}));
}

// The same action waits in the local queue, but re-timing searches the synchronized one. It
// returns false, adds no entry there and leaves the local count at 2.
TEST_F(DelayedActions, ReTimingAnActionThatIsNotQueuedQueuesNothing) {
    Vorn::DelayLocalAction(journal["a"], 2);
    EXPECT_FALSE(Vorn::FindAndUpdateDelaySynchronizedAction(journal["a"], 0.5f));
    EXPECT_TRUE(Synchronized().empty());
    EXPECT_EQ(FramesLeft(Local()), std::vector<int>{2});
}

TEST_F(DelayedActions, FindingLooksAtTheSynchronizedQueueOnly) {
    Vorn::DelayLocalAction(journal["local"], 5);
    Vorn::DelaySynchronizedAction(journal["synchronized"], 5);
    EXPECT_FALSE(Vorn::FindDelaySynchronizedAction(journal["local"]));
    EXPECT_TRUE(Vorn::FindDelaySynchronizedAction(journal["synchronized"]));
    EXPECT_FALSE(Vorn::FindDelaySynchronizedAction(journal["never queued"]));
}

// A fighter-like component: its actions outlive it when a match ends with them still queued.
struct Fighter : platform::Component {
    // Static, so it can still be read once the component is destroyed. It also outlives a test, so
    // a test that reads it must set it to zero first.
    static inline int rounds = 0;
    void EndRound() { ++rounds; }
};

TEST_F(DelayedActions, AnActionWhoseTargetIsGoneIsSkippedAndLogged) {
    auto object = platform::World::CreateGameObject("Player1");
    auto fighter = object.Get()->AddComponent<Fighter>();
    Fighter::rounds = 0;
    Vorn::DelaySynchronizedAction(journal["before"], 0);
    Vorn::DelaySynchronizedAction(Action::Of<&Fighter::EndRound>(fighter), 1);
    Vorn::DelaySynchronizedAction(journal["after"], 0);
    // The action was queued through the handle from AddComponent, and one built from the plain
    // pointer still matches it.
    EXPECT_TRUE(Vorn::FindDelaySynchronizedAction(Action::Of<&Fighter::EndRound>(fighter.Get())));

    platform::World::Destroy(object);
    // Ends the frame so that the destroyed object is really gone before the pass, while its action
    // is still queued.
    platform::World::EndOfFrame();
    // Created just before the pass, so the count below covers messages from the pass alone.
    CapturedLog log;
    Vorn::RunSynchronizedDelayedActions();

    EXPECT_EQ(Fighter::rounds, 0);
    EXPECT_EQ(log.Count("Delayed action skipped: its target no longer exists"), 1u);
    // The skipped entry sat between these two and was due on the same pass, so a missing target
    // does not stop the entries after it.
    EXPECT_EQ(journal.ran, (Names{"after", "before"}));
    EXPECT_TRUE(Synchronized().empty());
}

TEST_F(DelayedActions, AnActionThatThrowsIsLoggedOnceAndDropped) {
    const Action throws = [] { throw std::runtime_error("no fighter"); };
    // Throws something not derived from std::exception. It carries no message text, so it is
    // logged as an unknown exception.
    const Action throwsAnything = [] { throw 42; };
    Vorn::DelaySynchronizedAction(journal["before"], 0);
    Vorn::DelaySynchronizedAction(throws, 0);
    Vorn::DelaySynchronizedAction(throwsAnything, 1);
    Vorn::DelaySynchronizedAction(journal["after"], 0);
    Vorn::DelaySynchronizedAction(journal["next pass"], 2);

    CapturedLog log;
    Vorn::RunSynchronizedDelayedActions();
    // The second pass would log the failures again if the throwing entries were still queued. It
    // also brings the entry with 2 frames to zero, showing that the queue keeps working after an
    // exception.
    Vorn::RunSynchronizedDelayedActions();

    EXPECT_EQ(journal.ran, (Names{"after", "before", "next pass"}));
    EXPECT_EQ(log.Count("Delayed action failed: no fighter"), 1u);
    EXPECT_EQ(log.Count("Delayed action failed: unknown exception"), 1u);
    EXPECT_TRUE(Synchronized().empty());
}

void FreeStep() {}

TEST_F(DelayedActions, APassAllocatesNothing) {
    auto object = platform::World::CreateGameObject("Player1");
    auto fighter = object.Get()->AddComponent<Fighter>();
    // Covers four kinds of action: a method on a plain pointer, a method on a component handle, a
    // free function and a lambda with a capture. A string of 100 characters exceeds the usual
    // in-place buffer, so copying that capture would need the heap.
    const Action actions[] = {journal["a"], Action::Of<&Fighter::EndRound>(fighter), Action::Of<&FreeStep>(),
                              [big = std::string(100, 'x')] { (void)big; }};
    // Queues twelve entries before counting starts. Delays 0 and 1 both fall due on the first
    // pass, none on the second, and delay 3 on the third, so passes that run, only count or empty
    // the queue are all measured.
    for (int frames : {0, 1, 3})
        for (const Action& action : actions) Vorn::DelayLocalAction(action, frames);
    // The journal step runs three times inside the measured window; without this reserve, its own
    // push_back would be counted as an allocation of the pass.
    journal.ran.reserve(16);

    int allocated = 0;
    {
        // The block limits the window to the passes, and the count is copied out before the window
        // closes, so the test assertions stay outside the measurement.
        testing::AllocationWindow window;
        for (int pass = 0; pass < 3; ++pass) Vorn::RunLocalDelayedActions();
        allocated = window.Count();
    }
    EXPECT_EQ(allocated, 0);
    EXPECT_TRUE(Local().empty());
}

}  // namespace
}  // namespace vorn
