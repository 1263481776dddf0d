#pragma once
// An entry of the manager's delayed-action queues: what to run and how many passes are still to go.
#include "platform/events/Delegate.h"

namespace vorn {

struct DelayedAction {
    platform::Delegate<void()> action;
    int framesLeft;  // runs on the pass that brings it to 0 or below

    DelayedAction(platform::Delegate<void()> action, int framesLeft)
        : action(std::move(action)), framesLeft(framesLeft) {}
};

}  // namespace vorn
