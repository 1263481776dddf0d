#include "controllers/ai/FuzzyInferenceEngine.h"

#include <atomic>
#include <exception>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/log/Log.h"

namespace vorn {

using platform::FuzzyError;

// Owned jointly by the runner and its running worker, if any. The worker reads the system, the requested outputs
// and the default value, and writes the results and the failure before its release store of `done`; the main
// thread touches the results and the failure only after an acquire load of `done` has returned true.
struct FuzzyInferenceEngine::State {
    State(std::shared_ptr<platform::InferenceSystem> system, float defaultValue)
        : fuzzySystem(std::move(system)), defaultValue(defaultValue) {}

    // Never throws: a refused request is kept in `failure`. Publishes by the release store of `done`. On the
    // owner's thread the results go into a block of `reusable`; a worker's go into a new block.
    void Run(bool onOwnersThread) noexcept {
        try {
            if (!requestedOutputs) throw FuzzyError("no set of outputs to evaluate");
            const platform::OutputSelection& selection = Selection(requestedOutputs);
            if (onOwnersThread) {
                const std::shared_ptr<platform::FuzzyResults>& block = Reusable();
                fuzzySystem->EvaluateSelected(selection, defaultValue, *block);
                results = block;
            } else {
                results = std::make_shared<const platform::FuzzyResults>(
                    fuzzySystem->EvaluateSelected(selection, defaultValue));
            }
        } catch (...) {
            failure = std::current_exception();
        }
        done.store(true, std::memory_order_release);
    }

    // A block that only this list holds: nobody reads it any more, so it may be filled again without changing a
    // published dictionary. The owner keeps the previous results while the next are made, so two blocks take
    // turns. Only the owner's thread takes, holds and drops these blocks, so the count it reads is exact.
    const std::shared_ptr<platform::FuzzyResults>& Reusable() {
        for (const auto& block : reusable)
            if (block.use_count() == 1) return block;
        if (reusable.size() == kReusable) reusable.erase(reusable.begin());
        return reusable.emplace_back(std::make_shared<platform::FuzzyResults>());
    }

    // The requested set's outputs looked up in the system once; sets of names do not change once made, so a set
    // is known by its address, and its entry keeps it alive so that the address stays its own.
    const platform::OutputSelection& Selection(const OutputNames& outputs) {
        for (const auto& [names, selection] : selections)
            if (names == outputs) return selection;
        if (selections.size() == kSelections) selections.clear();
        selections.reserve(kSelections);
        platform::OutputSelection selection = fuzzySystem->Select(*outputs);
        return selections.emplace_back(outputs, std::move(selection)).second;
    }

    static constexpr size_t kSelections = 64;
    static constexpr size_t kReusable = 4;
    const std::shared_ptr<platform::InferenceSystem> fuzzySystem;
    const float defaultValue;
    OutputNames requestedOutputs = std::make_shared<const std::set<std::string>>();
    Results results;
    std::exception_ptr failure;
    std::atomic<bool> done{true};
    // Touched only by Run, and runs follow one another through `done`.
    std::vector<std::pair<OutputNames, platform::OutputSelection>> selections;
    std::vector<std::shared_ptr<platform::FuzzyResults>> reusable;  // touched only by runs on the owner's thread
};

namespace {

std::string Describe(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "an error that is not an exception";
    }
}

}  // namespace

FuzzyInferenceEngine::FuzzyInferenceEngine(std::shared_ptr<platform::InferenceSystem> fuzzySystem,
                                           float defaultValue) {
    if (!fuzzySystem) throw FuzzyError("a fuzzy inference runner needs an inference system");
    state_ = std::make_shared<State>(std::move(fuzzySystem), defaultValue);
}

void FuzzyInferenceEngine::SetInput(std::string_view name, float value) { state_->fuzzySystem->SetInput(name, value); }

void FuzzyInferenceEngine::SetInput(int index, float value) { state_->fuzzySystem->SetInput(index, value); }

int FuzzyInferenceEngine::InputIndex(std::string_view name) const { return state_->fuzzySystem->InputIndex(name); }

float FuzzyInferenceEngine::GetInput(std::string_view name) const { return state_->fuzzySystem->Input(name); }

const platform::LinguisticVariable* FuzzyInferenceEngine::GetInputVariable(std::string_view name) const {
    return state_->fuzzySystem->InputVariable(name);
}

float FuzzyInferenceEngine::GetDefaultValue() const { return state_->defaultValue; }

void FuzzyInferenceEngine::Begin(OutputNames outputs) {
    State& s = *state_;
    s.done.store(false, std::memory_order_release);
    s.results = nullptr;
    s.failure = nullptr;
    s.requestedOutputs = std::move(outputs);
}

void FuzzyInferenceEngine::Run() {
    state_->Run(true);
    // Only this thread runs, so the failure is ours to take.
    if (auto failure = std::exchange(state_->failure, nullptr)) std::rethrow_exception(failure);
}

void FuzzyInferenceEngine::Evaluate(OutputNames outputs) {
    Begin(std::move(outputs));
    Run();
}

std::thread::id FuzzyInferenceEngine::EvaluateOnThread(OutputNames outputs) {
    Begin(std::move(outputs));
    try {
        std::thread worker([state = state_] { state->Run(false); });
        const std::thread::id id = worker.get_id();
        worker.detach();
        return id;
    } catch (const std::system_error&) {
        // No thread to be had: evaluate here rather than stay pending for ever.
        state_->Run(true);
        return std::this_thread::get_id();
    }
}

void FuzzyInferenceEngine::Prepare(const OutputNames& outputs) {
    State& s = *state_;
    if (!s.done.load(std::memory_order_acquire)) return;
    if (!outputs) throw FuzzyError("no set of outputs to evaluate");
    const size_t size = s.Selection(outputs).size();
    s.reusable.reserve(State::kReusable);
    while (s.reusable.size() < State::kReusable) s.reusable.push_back(std::make_shared<platform::FuzzyResults>());
    // A block still held is a published dictionary, which never changes: it is left to its holders, and a new
    // block takes its place here.
    for (auto& block : s.reusable) {
        if (block.use_count() > 1) block = std::make_shared<platform::FuzzyResults>();
        block->reserve(size);
    }
}

bool FuzzyInferenceEngine::Restart() {
    State& s = *state_;
    if (!s.done.load(std::memory_order_acquire)) return false;
    s.results = nullptr;
    s.failure = nullptr;
    lastReported_.clear();
    return true;
}

bool FuzzyInferenceEngine::IsDone() {
    State& s = *state_;
    if (!s.done.load(std::memory_order_acquire)) return false;
    if (s.failure) {
        std::string text = "Fuzzy inference failed: " + Describe(std::exchange(s.failure, nullptr));
        if (text != lastReported_) platform::Log::Error(text);
        lastReported_ = std::move(text);
    }
    return true;
}

FuzzyInferenceEngine::Results FuzzyInferenceEngine::GetResults() const {
    const State& s = *state_;
    return s.done.load(std::memory_order_acquire) ? s.results : nullptr;
}

}  // namespace vorn
