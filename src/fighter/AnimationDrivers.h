#pragma once
// The two animation drivers of a fighter's model: the state-machine animator and the legacy clip player. Each is
// advanced by the manager once per fixed step.
#include "platform/object/Component.h"

namespace vorn {

class MecanimControl : public platform::Component {
public:
    virtual void DoFixedUpdate() {}
};

class LegacyControl : public platform::Component {
public:
    virtual void DoFixedUpdate() {}
};

}  // namespace vorn
