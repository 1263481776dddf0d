#pragma once
// Routines resumed once per rendered frame: a component starts a step function that runs at once and then each frame
// until it returns false, its owner is destroyed or it is stopped. They run on the main thread, after the main-thread
// queue has been drained, so a routine waiting for a download sees it at the frame its result arrived.
#include <cstdint>
#include <functional>

#include "platform/object/Component.h"

namespace vorn::platform {

class Routines {
public:
    using Id = std::uint64_t;
    // Returns true to be resumed at the next frame.
    using Step = std::function<bool()>;

    // Runs the first step inside the call; 0 when that step already finished the routine.
    static Id Start(const Component& owner, Step step);
    // Harmless for a routine that has ended.
    static void Stop(Id id);
    static void StopAll(const Component& owner);
    static bool IsRunning(Id id);

    // Once per rendered frame, on the main thread: resumes every routine that was running before the call, in
    // starting order; routines started meanwhile first resume at the next frame.
    static void ResumeAll();
    static void Reset();
};

// What the frame does for these services: drain the main-thread queue, then resume the routines.
void RunFrameServices();
// Both emptied; for a fresh test or a restart.
void ResetFrameServices();

}  // namespace vorn::platform
