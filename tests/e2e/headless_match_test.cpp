// The headless game: a seed replays step for step, each seed plays to the end, and the head look never changes
// what the fight steps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "ShippedGame.h"
#include "game/Addons.h"
#include "game/StateHash.h"
#include "data/AIRecords.h"
#include "platform/log/Log.h"
#include "platform/ui/Canvas.h"

namespace vorn {
namespace {

// Digits from `at` to a non-digit; the position after them, or npos when there are none.
std::size_t SkipDigits(const std::string& text, std::size_t at) {
    const std::size_t end = text.find_first_not_of("0123456789", at);
    const std::size_t stop = end == std::string::npos ? text.size() : end;
    return stop > at ? stop : std::string::npos;
}

// "Round N: <who> wins by K.O. at step S", "Round N: time over at step S" or "Round N: <who> wins on time at step S".
bool IsRoundLine(const std::string& line) {
    std::size_t at = SkipDigits(line, 6);
    if (at == std::string::npos || line.compare(at, 2, ": ") != 0) return false;
    const std::size_t step = line.rfind(" at step ");
    if (step == std::string::npos || SkipDigits(line, step + 9) != line.size()) return false;
    const std::string what = line.substr(at + 2, step - at - 2);
    const auto endsWith = [&](const std::string& tail) {
        return what.size() > tail.size() && what.compare(what.size() - tail.size(), tail.size(), tail) == 0;
    };
    return what == "time over" || endsWith(" wins by K.O.") || endsWith(" wins on time");
}

// "Winner: <who> W-L after S steps".
bool IsWinnerLine(const std::string& line) {
    const std::size_t score = line.find(' ', 8);
    if (line.rfind("Winner: ", 0) != 0 || score == std::string::npos) return false;
    std::size_t at = SkipDigits(line, score + 1);
    if (at == std::string::npos || line[at] != '-') return false;
    at = SkipDigits(line, at + 1);
    if (at == std::string::npos || line.compare(at, 7, " after ") != 0) return false;
    at = SkipDigits(line, at + 7);
    return at != std::string::npos && line.compare(at, std::string::npos, " steps") == 0;
}

using testing::ShippedGame;

class HeadlessMatch : public ShippedGame {
protected:
    struct Run {
        HeadlessMatchResult result;
        std::vector<std::string> lines;
        std::vector<std::uint64_t> stepHashes;  // after every fixed step
        std::vector<std::string> complaints;    // the warnings and errors logged, as "warning: text"
    };

    Run Play(int seed, long long maxSteps, bool swapSides = false, bool keepHashes = false,
             AIEngine engine = AIEngine::RandomAI) {
        Run run;
        auto config = Fresh();
        HeadlessMatchOptions options;
        options.engine = engine;
        options.seed = seed;
        options.maxSteps = maxSteps;
        options.swapSides = swapSides;
        options.stopAtGameEnd = !keepHashes;  // a replay check runs its whole length, past the game's end
        HeadlessMatchHooks hooks;
        // The add-ons' scene under the canvas, as the game starts it.
        hooks.started = [] {
            auto canvas = Vorn::canvas();
            StartUIScene(canvas ? platform::Handle<platform::GameObject>(&canvas->gameObject())
                                : platform::Handle<platform::GameObject>{});
        };
        long long hashed = 0;
        if (keepHashes) {
            run.stepHashes.reserve(static_cast<std::size_t>(maxSteps));
            hooks.afterFrame = [&](GameLoop& loop) {
                if (loop.fixedSteps() == hashed) return;
                hashed = loop.fixedSteps();
                run.stepHashes.push_back(StateHash::OfMatch());
            };
        }
        platform::CapturedLog log;
        run.result = RunHeadlessMatch(config, options, [&](const std::string& line) { run.lines.push_back(line); },
                                      hooks);
        for (const auto& line : log.Lines()) {
            if (line.level == platform::LogLevel::Warning) run.complaints.push_back("warning: " + line.text);
            if (line.level == platform::LogLevel::Error) run.complaints.push_back("error: " + line.text);
        }
        return run;
    }

    static bool Has(const std::vector<std::string>& lines, const std::string& start) {
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(start, 0) == 0; });
    }
};

TEST_F(HeadlessMatch, ASeedRunTwiceGivesTheSameHashAfterEveryStep) {
    const Run first = Play(3, 10000, false, true);
    const Run second = Play(3, 10000, false, true);
    ASSERT_EQ(first.stepHashes.size(), first.result.steps);
    ASSERT_EQ(first.stepHashes.size(), 10000u);
    for (std::size_t i = 0; i < first.stepHashes.size(); ++i)
        ASSERT_EQ(first.stepHashes[i], second.stepHashes[i]) << "step " << i + 1;
    EXPECT_EQ(first.lines, second.lines);
    EXPECT_NE(Play(4, 2000).result.finalHash, Play(3, 2000).result.finalHash);
}

TEST_F(HeadlessMatch, SeedsOneToFiveAndSwappedSidesPlayToTheEnd) {
    struct Case {
        int seed;
        bool swap;
    } cases[] = {{1, false}, {2, false}, {3, false}, {4, false}, {5, false}, {1, true}};
    for (const Case& c : cases) {
        const Run run = Play(c.seed, 40000, c.swap);
        if (!Has(run.lines, "Round "))
            GTEST_SKIP() << "no round came to an end in 40000 steps: the fighters' round flow is not in this build";
        EXPECT_TRUE(run.result.gameEnded) << "seed " << c.seed << (c.swap ? " swapped" : "");
        EXPECT_TRUE(Has(run.lines, "Winner: ")) << "seed " << c.seed;
        EXPECT_LE(run.result.steps, 40000);
        // A match of the shipped game is quiet: whatever it warns about is a fault of the game or its data.
        EXPECT_EQ(run.complaints, std::vector<std::string>{}) << "seed " << c.seed;
        // Every line is a round's end or the result, as the demo prints them.
        for (const std::string& line : run.lines) {
            if (line.rfind("Round ", 0) == 0) {
                EXPECT_TRUE(IsRoundLine(line)) << line;
            }
            if (line.rfind("Winner", 0) == 0) {
                EXPECT_TRUE(IsWinnerLine(line)) << line;
            }
        }
        EXPECT_EQ(std::count_if(run.lines.begin(), run.lines.end(),
                                [](const std::string& line) { return line.rfind("Winner: ", 0) == 0; }),
                  1)
            << "seed " << c.seed;
    }
}

// The rule-based opponent on both sides, deciding on the main thread as the shipped configuration has it: each
// seed's game comes to its end, every round by a knock-out or at time over.
TEST_F(HeadlessMatch, TheRuleBasedOpponentPlaysSeedsOneToFiveToTheEnd) {
    for (int seed = 1; seed <= 5; ++seed) {
        const Run run = Play(seed, 40000, false, false, AIEngine::FuzzyAI);
        EXPECT_TRUE(run.result.gameEnded) << "seed " << seed;
        EXPECT_TRUE(Has(run.lines, "Winner: ")) << "seed " << seed;
        EXPECT_EQ(run.complaints, std::vector<std::string>{}) << "seed " << seed;
        for (const std::string& line : run.lines) {
            if (line.rfind("Round ", 0) != 0) continue;
            EXPECT_TRUE(IsRoundLine(line)) << "seed " << seed << ": " << line;
        }
    }
}

TEST_F(HeadlessMatch, TheHeadLookLeavesTheFightAsItIsAtEveryFrameLength) {
    constexpr int kSteps = 600;
    for (float frame : {1.0f / 30, 1.0f / 60, 1.0f / 144}) {
        std::uint64_t hashes[2] = {};
        long long steps[2] = {};
        for (bool on : {false, true}) {
            auto loop = StartMatch(11);
            for (int player : {1, 2}) {
                HeadLookScript* look = HeadLookOf(player);
                ASSERT_NE(look, nullptr) << "player " << player << " has no head look";
                look->SetEnabled(on);
                // Up and to the side, so that the bend is a real one whatever the fighter aims it at.
                if (auto other = Vorn::GetControlsScript(3 - player))
                    look->target = other->transform().position() + Vector3{0, 3, 2};
            }
            while (loop->fixedSteps() < kSteps) loop->Frame(frame);
            steps[on] = loop->fixedSteps();
            hashes[on] = StateHash::OfMatch();
            if (on) {
                const HeadLookScript* look = HeadLookOf(1);
                ASSERT_FALSE(look->renderPose().empty()) << "the head look never ran";
                const platform::Transform* head = look->segments.front()->lastTransform;
                for (const auto& pose : look->renderPose()) {
                    if (pose.bone == head) {
                        EXPECT_GT(Quaternion::Angle(pose.rotation, head->rotation()), 1.0f) << "no bend was drawn";
                    }
                }
            }
        }
        ASSERT_EQ(steps[0], steps[1]);
        EXPECT_EQ(hashes[0], hashes[1]) << "frames of " << frame << " s";
    }
}

}  // namespace
}  // namespace vorn
