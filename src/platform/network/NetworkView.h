#pragma once
// The component through which an object takes part in the legacy networking: the component it observes and
// whether that one's state is synchronised. This networking synchronises no state: remote calls address the
// networking directly, so a view with synchronisation off only records what it observes.
#include "platform/object/Component.h"
#include "platform/object/Handle.h"

namespace vorn::platform {

enum class StateSynchronization { Off, ReliableDeltaCompressed, Unreliable };

class NetworkView : public Component {
public:
    StateSynchronization stateSynchronization = StateSynchronization::ReliableDeltaCompressed;
    Handle<Component> observed;
};

}  // namespace vorn::platform
