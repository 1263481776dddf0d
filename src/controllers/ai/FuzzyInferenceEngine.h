#pragma once
// Runs one inference system for the rule-based opponent: sets its inputs, evaluates a set of outputs at once or on
// a worker thread, and publishes the results through a done flag the owner polls once per frame.
//
// The owner keeps this order: it sets inputs and starts an evaluation only after IsDone() has returned true, and it
// reads the results only then. The main thread makes every call; a threaded evaluation runs on a new detached
// thread that shares ownership of everything it reads and writes (the state block below), so dropping the runner
// while a worker runs is safe: the worker finishes into the dropped block and frees it.
// A dropped runner's worker still reads its system, so each runner gets a system of its own.
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <thread>

#include "platform/fuzzy/Fuzzy.h"

namespace vorn {

class FuzzyInferenceEngine {
public:
    using Results = std::shared_ptr<const platform::FuzzyResults>;
    using OutputNames = std::shared_ptr<const std::set<std::string>>;

    // A null system is refused with platform::FuzzyError.
    FuzzyInferenceEngine(std::shared_ptr<platform::InferenceSystem> fuzzySystem, float defaultValue);

    // Throws platform::FuzzyError for a name that is not an input variable.
    void SetInput(std::string_view name, float value);
    // The same by index, as InputIndex gives it; throws platform::FuzzyError for an index that names no input.
    void SetInput(int index, float value);
    // An input's index; -1 for a name that is not an input variable.
    int InputIndex(std::string_view name) const;
    // The value last set; throws platform::FuzzyError for a name that is not an input variable.
    float GetInput(std::string_view name) const;
    // Null for a name that is not an input variable.
    const platform::LinguisticVariable* GetInputVariable(std::string_view name) const;

    // Evaluates on the caller's thread. A refused request (no set, or a name that is not an output) is thrown to
    // the caller, and the runner is done again with no results.
    void Evaluate(OutputNames outputs);
    // Starts the evaluation on a new detached thread and returns at once; the id is for information only.
    // A failure on the worker publishes no results and is logged by the next IsDone() (once per distinct error).
    std::thread::id EvaluateOnThread(OutputNames outputs);

    bool IsDone();
    // The outcome of the last finished evaluation; null until the first one finishes, while one is pending and
    // after one that failed. A published dictionary never changes.
    Results GetResults() const;
    float GetDefaultValue() const;

    // The evaluation itself, on the caller's thread; throws as Evaluate does.
    void Run();

    // Looks a set up ahead of its first evaluation and gives the result blocks room for it, so that evaluating it
    // on the caller's thread allocates nothing. Throws as Evaluate does for a refused set; does nothing while an
    // evaluation may still run on a worker.
    void Prepare(const OutputNames& outputs);

    // Back to where a new runner starts (no results, no failure logged yet), keeping the storage made so far;
    // false, and nothing changed, while an evaluation may still run on a worker.
    bool Restart();

private:
    struct State;

    void Begin(OutputNames outputs);

    std::shared_ptr<State> state_;
    std::string lastReported_;  // the worker failure logged last
};

}  // namespace vorn
