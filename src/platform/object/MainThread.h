#pragma once
// Work handed to the main thread. Worker threads (downloads) and outside services (ads callbacks) post here from any
// thread; the frame drains the queue once, on the main thread, so whatever the posted work touches is main-thread
// state again. Work posted while draining runs at the next drain.
#include <functional>

namespace vorn::platform {

class MainThread {
public:
    // Any thread.
    static void Post(std::function<void()> work);
    // Main thread, once per rendered frame: runs what was posted before the call, in posting order. What a piece of
    // work throws is logged and the rest still runs.
    static void Drain();
    // Drops what is queued; for a fresh test or a restart.
    static void Reset();
};

}  // namespace vorn::platform
