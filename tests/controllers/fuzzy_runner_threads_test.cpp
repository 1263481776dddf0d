// The fuzzy inference runner, on the caller's thread (FuzzyRunner) and on worker threads (FuzzyRunnerThreads, also
// built under ThreadSanitizer).
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <set>
#include <string>
#include <thread>

#include "AllocationWindow.h"
#include "controllers/ai/FuzzyInferenceEngine.h"
#include "platform/log/Log.h"

namespace vorn {
namespace {

using platform::CapturedLog;
using platform::FuzzyError;
using platform::InferenceSystem;
using platform::LinguisticVariable;
using platform::LogLevel;
using platform::MembershipFunction;

constexpr float kDefault = 0.42f;

// Input "a" with Low and High and a singleton Off; output "Out" follows "a" (0.15 at a = 0.25, 0.35 at a = 0.75);
// output "Idle" has one rule, which fires only at a = 0.5.
std::shared_ptr<InferenceSystem> SmallSystem() {
    auto system = std::make_shared<InferenceSystem>();
    LinguisticVariable a("a", 0, 1);
    a.AddLabel("Low", MembershipFunction::Trapezoid(0, 0, 0, 1));
    a.AddLabel("High", MembershipFunction::Trapezoid(0, 1, 1, 1));
    a.AddLabel("Off", MembershipFunction::Singleton(0.5f));
    system->AddInputVariable(a);
    for (const char* name : {"Out", "Idle", "Slow"}) {
        LinguisticVariable out(name, 0, 1);
        out.AddLabel("Bad", MembershipFunction::Triangle(0, 0.1f, 0.2f));
        out.AddLabel("Good", MembershipFunction::Triangle(0.8f, 0.9f, 1));
        system->AddOutputVariable(out);
    }
    system->NewRule("low", "IF a IS Low THEN Out IS Bad");
    system->NewRule("high", "IF a IS High THEN Out IS Good");
    system->NewRule("off", "IF a IS Off THEN Idle IS Good");
    return system;
}

FuzzyInferenceEngine::OutputNames Names(std::set<std::string> names) {
    return std::make_shared<const std::set<std::string>>(std::move(names));
}

TEST(FuzzyRunner, FreshAndSynchronousEvaluations) {
    auto system = SmallSystem();
    FuzzyInferenceEngine runner(system, kDefault);
    EXPECT_TRUE(runner.IsDone());
    EXPECT_EQ(runner.GetResults(), nullptr);
    EXPECT_EQ(runner.GetDefaultValue(), kDefault);
    EXPECT_EQ(runner.GetInputVariable("a"), system->InputVariable("a"));
    EXPECT_EQ(runner.GetInputVariable("Out"), nullptr);  // an output is not an input

    runner.SetInput("a", 0.25f);
    runner.Evaluate(Names({"Idle", "Out"}));
    ASSERT_TRUE(runner.IsDone());
    const auto results = runner.GetResults();
    ASSERT_NE(results, nullptr);
    ASSERT_EQ(results->size(), 2u);
    EXPECT_EQ(results->at("Idle"), kDefault);  // no rule on it fired
    EXPECT_NEAR(results->at("Out"), 0.15f, 1e-6);
    EXPECT_FALSE(results->contains("Slow"));

    runner.Evaluate(Names({}));
    EXPECT_TRUE(runner.IsDone());
    ASSERT_NE(runner.GetResults(), nullptr);
    EXPECT_TRUE(runner.GetResults()->empty());
    EXPECT_EQ(results->size(), 2u);  // the earlier dictionary is untouched
}

// A refused request reaches the caller, and the runner is ready again, with no results, for the next decision.
TEST(FuzzyRunner, RefusedRequestsThrowAndLeaveTheRunnerReady) {
    CapturedLog log;
    FuzzyInferenceEngine runner(SmallSystem(), kDefault);
    EXPECT_THROW(runner.SetInput("Out", 1), FuzzyError);
    runner.Evaluate(Names({"Out"}));
    for (auto outputs : {Names({"Out", "NoSuchOutput"}), Names({""}), FuzzyInferenceEngine::OutputNames()}) {
        EXPECT_THROW(runner.Evaluate(outputs), FuzzyError);
        EXPECT_TRUE(runner.IsDone());
        EXPECT_EQ(runner.GetResults(), nullptr);
    }
    EXPECT_TRUE(log.Lines().empty());  // thrown, not logged
    runner.Evaluate(Names({"Out"}));
    EXPECT_NE(runner.GetResults(), nullptr);
    EXPECT_THROW(FuzzyInferenceEngine(nullptr, kDefault), FuzzyError);
}

// A set of names asked for again and again is looked up once and answers the same; sets that come and go, more than
// the runner keeps looked up, each still get their own outputs, and a refused set stays refused when asked again.
TEST(FuzzyRunner, SetsAskedForAgainGiveTheirOwnOutputs) {
    FuzzyInferenceEngine runner(SmallSystem(), kDefault);
    runner.SetInput(runner.InputIndex("a"), 0.75f);
    EXPECT_EQ(runner.InputIndex("Out"), -1);
    EXPECT_THROW(runner.SetInput(1, 0), FuzzyError);
    const auto both = Names({"Idle", "Out"}), one = Names({"Out"}), bad = Names({"Out", "NoSuchOutput"});
    for (int round = 0; round < 3; ++round) {
        runner.Evaluate(both);
        ASSERT_EQ(runner.GetResults()->size(), 2u);
        EXPECT_NEAR(runner.GetResults()->at("Out"), 0.35f, 1e-6);
        runner.Evaluate(one);
        ASSERT_EQ(runner.GetResults()->size(), 1u);
        EXPECT_THROW(runner.Evaluate(bad), FuzzyError);
    }
    for (int i = 0; i < 200; ++i) {
        const auto names = i % 2 ? Names({"Slow"}) : Names({"Idle", "Slow"});
        runner.Evaluate(names);
        ASSERT_EQ(runner.GetResults()->size(), names->size()) << i;
        EXPECT_TRUE(runner.GetResults()->contains("Slow")) << i;
    }
}

// A set prepared ahead evaluates without allocating from its first evaluation on, while the owner keeps the
// results before the latest; a dictionary published before the preparation and still held stays as it was; a
// refused set is refused by the preparation too.
TEST(FuzzyRunner, PreparedSetsEvaluateWithoutAllocating) {
    FuzzyInferenceEngine runner(SmallSystem(), kDefault);
    runner.SetInput("a", 0.25f);
    runner.Evaluate(Names({"Out"}));
    const auto held = runner.GetResults();
    const auto all = Names({"Idle", "Out", "Slow"}), one = Names({"Slow"});
    runner.Prepare(all);
    runner.Prepare(one);
    EXPECT_THROW(runner.Prepare(Names({"NoSuchOutput"})), FuzzyError);
    ASSERT_EQ(held->size(), 1u);
    EXPECT_NEAR(held->at("Out"), 0.15f, 1e-6);

    FuzzyInferenceEngine::Results previous;
    testing::AllocationWindow window(true);
    for (int i = 0; i < 6; ++i) {
        runner.Evaluate(i % 3 ? all : one);
        previous = runner.GetResults();
    }
    window.Close();
    EXPECT_EQ(window.Count(), 0) << window.Sites();
    ASSERT_EQ(previous->size(), 3u);
    EXPECT_NEAR(previous->at("Out"), 0.15f, 1e-6);
    EXPECT_NEAR(held->at("Out"), 0.15f, 1e-6);
}

// The small system with "Slow" made costly: many long rules, so that a worker is still running when the main thread
// looks right after starting it.
std::shared_ptr<InferenceSystem> SlowSystem() {
    auto system = SmallSystem();
    std::string text = "IF a IS NOT Off";
    for (int i = 0; i < 500; ++i) text += " AND a IS NOT Off";
    text += " THEN Slow IS Good";
    for (int r = 0; r < 2000; ++r) system->NewRule("slow " + std::to_string(r), text);
    return system;
}

// Polls once per "frame" until the condition holds, for at most a minute.
template <class Condition>
bool PollUntil(Condition condition) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Polls as the owner does until done; every look before that must show no results.
bool WaitUntilDone(FuzzyInferenceEngine& runner) {
    return PollUntil([&] {
        if (runner.IsDone()) return true;
        EXPECT_EQ(runner.GetResults(), nullptr) << "results while pending";
        return false;
    });
}

class FuzzyRunnerThreads : public ::testing::Test {
protected:
    static void SetUpTestSuite() { slow_ = SlowSystem(); }
    static void TearDownTestSuite() { slow_.reset(); }

    // Waits for every worker to let go of the shared system.
    static bool WorkersGone() {
        return PollUntil([] { return slow_.use_count() == 1; });
    }

    static std::shared_ptr<InferenceSystem> slow_;
};

std::shared_ptr<InferenceSystem> FuzzyRunnerThreads::slow_;

TEST_F(FuzzyRunnerThreads, PendingUntilTheWorkerPublishesAndEarlierResultsStay) {
    FuzzyInferenceEngine runner(slow_, kDefault);
    runner.SetInput("a", 0.25f);
    runner.Evaluate(Names({"Out"}));
    const auto earlier = runner.GetResults();
    ASSERT_NE(earlier, nullptr);

    // The worker may, rarely, win the race to the first look; a runner that never shows Pending fails every try.
    bool sawPending = false;
    for (int attempt = 0; attempt < 5 && !sawPending; ++attempt) {
        runner.SetInput("a", 0.75f);
        const auto id = runner.EvaluateOnThread(Names({"Out", "Slow"}));
        EXPECT_NE(id, std::this_thread::get_id());
        const bool done = runner.IsDone();
        const auto results = runner.GetResults();
        if (!done) {
            sawPending = true;
            EXPECT_EQ(results, nullptr);
        }
        ASSERT_TRUE(WaitUntilDone(runner));
    }
    EXPECT_TRUE(sawPending);

    const auto later = runner.GetResults();
    ASSERT_NE(later, nullptr);
    EXPECT_NEAR(later->at("Out"), 0.35f, 1e-6);
    EXPECT_NEAR(later->at("Slow"), 0.9f, 1e-4);  // a long float sum
    ASSERT_EQ(earlier->size(), 1u);
    EXPECT_NEAR(earlier->at("Out"), 0.15f, 1e-6);
}

// A runner dropped while its worker runs: the worker finishes into the state it shares and then lets it go.
TEST_F(FuzzyRunnerThreads, DroppedWhileAWorkerRuns) {
    CapturedLog log;
    for (int i = 0; i < 3; ++i) {
        // No SetInput: the earlier runners' workers still read the system's inputs.
        auto runner = std::make_unique<FuzzyInferenceEngine>(slow_, kDefault);
        runner->EvaluateOnThread(Names({"Slow"}));
        runner.reset();
    }
    EXPECT_TRUE(WorkersGone());
    EXPECT_TRUE(log.Lines().empty());
}

// A worker whose evaluation is refused: no crash, no results, and one error line however many later decisions
// fail alike and however often the owner polls; a good evaluation after it publishes again.
TEST_F(FuzzyRunnerThreads, AWorkerThatFailsIsLoggedOnceAndPublishesNothing) {
    CapturedLog log;
    FuzzyInferenceEngine runner(slow_, kDefault);
    for (int decision = 0; decision < 3; ++decision) {
        runner.EvaluateOnThread(Names({"Slow", "NoSuchOutput"}));
        ASSERT_TRUE(WaitUntilDone(runner));
        EXPECT_EQ(runner.GetResults(), nullptr);
        EXPECT_TRUE(runner.IsDone());
    }
    const auto errors = log.Texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("NoSuchOutput"), std::string::npos) << errors[0];
    EXPECT_EQ(log.Lines().size(), 1u);

    runner.EvaluateOnThread(Names({"Out"}));
    ASSERT_TRUE(WaitUntilDone(runner));
    ASSERT_NE(runner.GetResults(), nullptr);
    EXPECT_EQ(runner.GetResults()->size(), 1u);
}

}  // namespace
}  // namespace vorn
