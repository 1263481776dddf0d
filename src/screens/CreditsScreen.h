#pragma once
// The credits: music, and a way back to the main menu. It has no sounds of its own.
#include "platform/audio/AudioClip.h"
#include "platform/records/Record.h"
#include "core/VornScreen.h"

namespace vorn {

class CreditsScreen : public VornScreen {
public:
    virtual void GoToMainMenuScreen();
};

class DefaultCreditsScreen : public CreditsScreen {
public:
    Resource<AudioClip> music;
    Resource<AudioClip> onLoadSound;
    bool stopPreviousSoundEffectsOnLoad = false;
    float delayBeforePlayingMusic = 0.1f;  // seconds, for the music and the load sound

    template <class V>
    static void Fields(V& v) {
        v("canvasPreview", &DefaultCreditsScreen::canvasPreview);
        v("wrapInput", &DefaultCreditsScreen::wrapInput);
        v("music", &DefaultCreditsScreen::music);
        v("onLoadSound", &DefaultCreditsScreen::onLoadSound);
        v("stopPreviousSoundEffectsOnLoad", &DefaultCreditsScreen::stopPreviousSoundEffectsOnLoad);
        v("delayBeforePlayingMusic", &DefaultCreditsScreen::delayBeforePlayingMusic);
    }

    void OnShow() override;
    void DoFixedUpdate() override;

private:
    void Cancel() { GoToMainMenuScreen(); }
};

}  // namespace vorn
