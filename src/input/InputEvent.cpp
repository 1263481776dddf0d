/*
 * A function-local static is initialised exactly once, even under concurrent first calls.
 */
#include "input/InputEvent.h"

#include <memory>

namespace vorn {

const Ref<const InputEvent>& InputEvent::Default() {
    static const Ref<const InputEvent> neutral = std::make_shared<const InputEvent>();
    return neutral;
}

}  // namespace vorn
