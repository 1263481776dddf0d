#pragma once
// Shows its object on the menus only. While a fight is on screen (from the moment the battle display is made until
// it is gone, the pause included) the object and everything under it are neither drawn nor clicked: a click where
// it stands reaches what lies below. The object's own active flag stays the rest of the game's (the store hides
// its button while its panel is open), and a canvas group's own settings come back after the fight.
#include "platform/object/Component.h"
#include "platform/object/Handle.h"
#include "platform/ui/CanvasGroup.h"

namespace vorn {

class MenusOnly : public platform::Component {
public:
    void Start() override;
    void FrameUpdate() override;
    // No settings.
    template <class V>
    static void Fields(V&) {}

private:
    platform::Handle<platform::CanvasGroup> group_;
    bool hidden_ = false;
    // The group as it was before the first fight.
    float alpha_ = 1.0f;
    bool interactable_ = true, blocksRaycasts_ = true;
};

}  // namespace vorn
