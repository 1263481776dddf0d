#pragma once
// The base of every screen and of the battle HUD: a UI component on the root of a screen template. The manager
// shows one screen at a time, steps it, and hides it before destroying its object.
#include "platform/object/Component.h"
#include "platform/object/GameObject.h"
#include "platform/object/Handle.h"
#include "platform/ui/UiElement.h"

namespace vorn {

class VornScreen : public platform::Component {
public:
    bool canvasPreview = true;  // designer flag kept with the template
    platform::UiElement<platform::GameObject> firstSelectableGameObject;  // by path in a template
    bool wrapInput = true;

    template <class V>
    static void Fields(V& v) {
        v("canvasPreview", &VornScreen::canvasPreview);
        v("firstSelectableGameObject", &VornScreen::firstSelectableGameObject);
        v("wrapInput", &VornScreen::wrapInput);
    }

    virtual void SelectOption(int option, int player) {
        (void)option;
        (void)player;
    }
    virtual void OnHide() {}
    virtual void OnShow() {}
    virtual void DoFixedUpdate() {}
    virtual bool IsVisible() const { return gameObject().activeInHierarchy(); }
};

}  // namespace vorn
