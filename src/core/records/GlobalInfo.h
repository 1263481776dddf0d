#pragma once
// The global configuration asset. (Grows with the configuration records.)
#include "platform/records/Ref.h"

namespace vorn {

class GlobalInfo {
public:
    int fps = 60;
};

}  // namespace vorn
