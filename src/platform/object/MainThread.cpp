/*
 * Keeps one process-wide list of callables behind a mutex; threads append to it, and a drain takes
 * the whole list and runs it outside the lock.
 */
#include "platform/object/MainThread.h"

#include <exception>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/log/Log.h"

namespace vorn::platform {

namespace {

struct Queue {
    std::mutex mutex;
    std::vector<std::function<void()>> work;
};

// Never freed: a download worker may still post while the program's statics are being destroyed.
Queue& TheQueue() {
    static Queue* queue = new Queue;
    return *queue;
}

}  // namespace

void MainThread::Post(std::function<void()> work) {
    if (!work) return;
    Queue& q = TheQueue();
    std::lock_guard lock(q.mutex);
    q.work.push_back(std::move(work));
}

void MainThread::Drain() {
    // Running the batch after the lock is released lets work call Post itself without deadlocking
    // on the mutex.
    std::vector<std::function<void()>> batch;
    {
        Queue& q = TheQueue();
        std::lock_guard lock(q.mutex);
        batch.swap(q.work);
    }
    for (auto& work : batch) {
        try {
            work();
        } catch (const std::exception& e) {
            Log::Error(std::string("Main-thread work failed: ") + e.what());
        }
    }
}

void MainThread::Reset() {
    // Declared before the lock so that it is destroyed after the unlock: destructors of captured
    // state then run without the mutex held.
    std::vector<std::function<void()>> dropped;
    Queue& q = TheQueue();
    std::lock_guard lock(q.mutex);
    dropped.swap(q.work);
}

}  // namespace vorn::platform
