#include "platform/object/TimedCalls.h"

#include <memory>

#include "platform/object/Routines.h"
#include "platform/time/Time.h"

namespace vorn::platform {

void TimedCalls::Invoke(const Component& owner, double seconds, std::function<void()> call) {
    // The routine's first step runs at once and only starts the count; each later frame adds its own length.
    auto elapsed = std::make_shared<double>(-1.0);
    Routines::Start(owner, [elapsed, seconds, call = std::move(call)] {
        if (*elapsed < 0) {
            *elapsed = 0;
            return true;
        }
        *elapsed += Time::unscaledDeltaTime();
        if (*elapsed < seconds) return true;
        call();
        return false;
    });
}

}  // namespace vorn::platform
