#pragma once
// A component's own call made after some seconds of unscaled frame time (the time of rendered frames, whatever the
// time scale). The call is dropped with its component; nothing cancels an earlier one, so two calls queued for one
// operation both run.
#include <functional>

#include "platform/object/Component.h"

namespace vorn::platform {

class TimedCalls {
public:
    // The call runs in the first frame whose unscaled time since this one reaches `seconds`; 0 runs it at the next
    // frame.
    static void Invoke(const Component& owner, double seconds, std::function<void()> call);
};

}  // namespace vorn::platform
