#pragma once
// Drains the main-thread queue and resumes the routines, as frames do, until a condition holds or a generous limit
// passes (for work that waits on another thread or on the loopback network).
#include <chrono>
#include <thread>

#include "platform/object/Routines.h"

namespace vorn::testing {

template <class Condition>
bool PumpUntil(Condition done, double limitSeconds = 10) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(limitSeconds);
    for (;;) {
        platform::RunFrameServices();
        if (done()) return true;
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

}  // namespace vorn::testing
