#pragma once
// Who controls the two fighters of a versus match: player against player, against the computer, or computer
// against computer; or back to the main menu.
#include "platform/audio/AudioClip.h"
#include "platform/records/Record.h"
#include "core/VornScreen.h"

namespace vorn {

class VersusModeScreen : public VornScreen {
public:
    virtual void SelectPlayerVersusPlayer();
    virtual void SelectCpuVersusCpu();
    virtual void GoToMainMenu();
    virtual void SelectPlayerVersusCpu();
};

class DefaultVersusModeScreen : public VersusModeScreen {
public:
    Resource<AudioClip> onLoadSound;
    Resource<AudioClip> music;
    Resource<AudioClip> selectSound;
    Resource<AudioClip> cancelSound;
    Resource<AudioClip> moveCursorSound;
    bool stopPreviousSoundEffectsOnLoad = false;
    float delayBeforePlayingMusic = 0.1f;  // seconds, for the music and the load sound

    template <class V>
    static void Fields(V& v) {
        v("canvasPreview", &DefaultVersusModeScreen::canvasPreview);
        v("wrapInput", &DefaultVersusModeScreen::wrapInput);
        v("onLoadSound", &DefaultVersusModeScreen::onLoadSound);
        v("music", &DefaultVersusModeScreen::music);
        v("selectSound", &DefaultVersusModeScreen::selectSound);
        v("cancelSound", &DefaultVersusModeScreen::cancelSound);
        v("moveCursorSound", &DefaultVersusModeScreen::moveCursorSound);
        v("stopPreviousSoundEffectsOnLoad", &DefaultVersusModeScreen::stopPreviousSoundEffectsOnLoad);
        v("delayBeforePlayingMusic", &DefaultVersusModeScreen::delayBeforePlayingMusic);
    }

    void OnShow() override;
    void DoFixedUpdate() override;

private:
    void Cancel() { GoToMainMenu(); }
};

}  // namespace vorn
