#include <cmath>
#include <exception>
#include <limits>
#include <string>

#include "core/Vorn.h"
#include "core/VornState.h"
#include "data/GlobalInfo.h"
#include "platform/log/Log.h"
#include "platform/time/Time.h"

namespace vorn {
namespace {

using platform::Log;

constexpr int kFallbackFps = 60;

// floor(fps × seconds), the product in single precision. Out-of-range delays (and NaN) saturate instead of
// overflowing the conversion: a huge delay never runs, a NaN one runs at once.
int FramesFor(float seconds) {
    const auto& config = Vorn::state().config;
    const int fps = config ? config->fps : kFallbackFps;
    const float frames = std::floor(static_cast<float>(fps) * seconds);
    if (!(frames > static_cast<float>(std::numeric_limits<int>::min()))) return std::numeric_limits<int>::min();
    if (frames >= static_cast<float>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    return static_cast<int>(frames);
}

// The queuing forms alone give a delay of one pass when the engine runs no fixed steps of any length.
int QueuedFramesFor(float seconds) { return platform::Time::fixedDeltaTime() <= 0.0f ? 1 : FramesFor(seconds); }

}  // namespace

void Vorn::DelaySynchronizedAction(const Action& action, float seconds) {
    DelaySynchronizedAction(DelayedAction(action, QueuedFramesFor(seconds)));
}

void Vorn::DelaySynchronizedAction(const Action& action, int frames) {
    DelaySynchronizedAction(DelayedAction(action, frames));
}

void Vorn::DelaySynchronizedAction(DelayedAction entry) {
    state().synchronizedDelayedActions.push_back(std::move(entry));
}

void Vorn::DelayLocalAction(const Action& action, float seconds) {
    DelayLocalAction(DelayedAction(action, QueuedFramesFor(seconds)));
}

void Vorn::DelayLocalAction(const Action& action, int frames) { DelayLocalAction(DelayedAction(action, frames)); }

void Vorn::DelayLocalAction(DelayedAction entry) { state().localDelayedActions.push_back(std::move(entry)); }

bool Vorn::FindDelaySynchronizedAction(const Action& action) {
    for (const DelayedAction& entry : state().synchronizedDelayedActions)
        if (entry.action == action) return true;
    return false;
}

bool Vorn::FindAndUpdateDelaySynchronizedAction(const Action& action, float seconds) {
    for (DelayedAction& entry : state().synchronizedDelayedActions) {
        if (entry.action == action) {
            entry.framesLeft = FramesFor(seconds);
            return true;
        }
    }
    return false;
}

void Vorn::RunDelayedActions(std::vector<DelayedAction>& list) {
    // Backwards over the entries present now: what the actions append lies beyond and waits for the next pass, and
    // removing the entry just run moves only entries the pass has already seen.
    for (size_t i = list.size(); i-- > 0;) {
        // Counting down from 1 or below means due; testing before decrementing keeps a minimal count from wrapping.
        if (list[i].framesLeft > 1) {
            --list[i].framesLeft;
            continue;
        }
        // A copy, because an action that queues another may move the list's storage while it runs.
        const Action action = list[i].action;
        if (!action.IsAlive()) {
            Log::Warning("Delayed action skipped: its target no longer exists");
        } else {
            try {
                action();
            } catch (const std::exception& e) {
                Log::Error(std::string("Delayed action failed: ") + e.what());
            } catch (...) {
                Log::Error("Delayed action failed: unknown exception");
            }
        }
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void Vorn::RunLocalDelayedActions() { RunDelayedActions(state().localDelayedActions); }

void Vorn::RunSynchronizedDelayedActions() { RunDelayedActions(state().synchronizedDelayedActions); }

}  // namespace vorn
