#pragma once
// Fades and gates everything under its object at once: the manager sets alpha to 0 for the one step in which a
// match is built, so that the half-made UI is never seen.
#include "platform/object/Component.h"

namespace vorn::platform {

class CanvasGroup : public Component {
public:
    float alpha = 1.0f;  // multiplies the alpha of every graphic below
    bool interactable = true;
    bool blocksRaycasts = true;
};

}  // namespace vorn::platform

namespace vorn {
using platform::CanvasGroup;
}  // namespace vorn
