#pragma once
// Marks a canvas whose graphics take mouse and touch hits.
#include "platform/object/Component.h"

namespace vorn::platform {

class GraphicRaycaster : public Component {};

}  // namespace vorn::platform

namespace vorn {
using platform::GraphicRaycaster;
}  // namespace vorn
