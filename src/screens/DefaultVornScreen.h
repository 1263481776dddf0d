#pragma once
// The stock screen for templates of plain buttons: highlights a first control when shown, starts its music and
// load sound after a short delay, lets both players move between the controls with their controllers, and on
// cancel presses its back button.
#include "platform/audio/AudioClip.h"
#include "platform/object/Handle.h"
#include "platform/records/Record.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiElement.h"
#include "core/VornScreen.h"

namespace vorn {

class DefaultVornScreen : public VornScreen {
public:
    Resource<AudioClip> onLoadSound;
    Resource<AudioClip> music;  // empty keeps the music that is playing
    Resource<AudioClip> selectSound;
    Resource<AudioClip> cancelSound;
    Resource<AudioClip> moveCursorSound;
    UiElement<platform::Button> cancelButton;
    bool stopPreviousSoundEffectsOnLoad = false;
    float delayBeforePlayingMusic = 0.1f;  // seconds, for the music and the load sound

    template <class V>
    static void Fields(V& v) {
        v("canvasPreview", &DefaultVornScreen::canvasPreview);
        v("firstSelectableGameObject", &DefaultVornScreen::firstSelectableGameObject);
        v("wrapInput", &DefaultVornScreen::wrapInput);
        v("onLoadSound", &DefaultVornScreen::onLoadSound);
        v("music", &DefaultVornScreen::music);
        v("selectSound", &DefaultVornScreen::selectSound);
        v("cancelSound", &DefaultVornScreen::cancelSound);
        v("moveCursorSound", &DefaultVornScreen::moveCursorSound);
        v("cancelButton", &DefaultVornScreen::cancelButton);
        v("stopPreviousSoundEffectsOnLoad", &DefaultVornScreen::stopPreviousSoundEffectsOnLoad);
        v("delayBeforePlayingMusic", &DefaultVornScreen::delayBeforePlayingMusic);
    }

    void OnShow() override;
    void DoFixedUpdate() override;
    // Runs the listeners of cancelButton, as if it had been clicked.
    virtual void CancelAction();

private:
    // Queued from OnShow, bound to this screen's handle: once the screen is gone they do nothing.
    void PlayMusic();
    void PlayLoadSound();
    void Cancel() { CancelAction(); }
};

// Makes the screen classes and the menu controls known to UI templates and the type registry by name.
void RegisterScreenTypes();

}  // namespace vorn
