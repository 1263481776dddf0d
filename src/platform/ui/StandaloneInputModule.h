#pragma once
// Which named input axes and buttons drive the event system's navigation, submit and cancel.
#include <string>

#include "platform/object/Component.h"

namespace vorn::platform {

class StandaloneInputModule : public Component {
public:
    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";
    std::string submitButton = "Submit";
    std::string cancelButton = "Cancel";
};

}  // namespace vorn::platform

namespace vorn {
using platform::StandaloneInputModule;
}  // namespace vorn
