#pragma once
// Stands between the menus and a fight: shows both fighters and the stage, has the manager preload the battle,
// then starts it on its own timer. It takes no input.
#include "platform/audio/AudioClip.h"
#include "platform/records/Record.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiElement.h"
#include "core/VornScreen.h"

namespace vorn {

class LoadingBattleScreen : public VornScreen {
public:
    // Starts the match with the game fade.
    virtual void StartBattle();
};

class DefaultLoadingBattleScreen : public LoadingBattleScreen {
public:
    Resource<AudioClip> onLoadSound;
    Resource<AudioClip> music;
    float delayBeforeMusic = 0.1f;     // seconds, for the music and the load sound
    float delayBeforePreload = 0.5f;   // seconds from showing to the preload
    float delayAfterPreload = 0.5f;    // seconds after the preload time before the battle starts
    UiElement<platform::Text> namePlayer1;
    UiElement<platform::Text> namePlayer2;
    UiElement<platform::Text> nameStage;  // the screen does not write it
    UiElement<platform::Image> portraitPlayer1;
    UiElement<platform::Image> portraitPlayer2;
    UiElement<platform::Image> screenshotStage;
    bool stopPreviousSoundEffectsOnLoad = false;

    template <class V>
    static void Fields(V& v) {
        v("canvasPreview", &DefaultLoadingBattleScreen::canvasPreview);
        v("wrapInput", &DefaultLoadingBattleScreen::wrapInput);
        v("onLoadSound", &DefaultLoadingBattleScreen::onLoadSound);
        v("music", &DefaultLoadingBattleScreen::music);
        v("delayBeforeMusic", &DefaultLoadingBattleScreen::delayBeforeMusic);
        v("delayBeforePreload", &DefaultLoadingBattleScreen::delayBeforePreload);
        v("delayAfterPreload", &DefaultLoadingBattleScreen::delayAfterPreload);
        v("namePlayer1", &DefaultLoadingBattleScreen::namePlayer1);
        v("namePlayer2", &DefaultLoadingBattleScreen::namePlayer2);
        v("nameStage", &DefaultLoadingBattleScreen::nameStage);
        v("portraitPlayer1", &DefaultLoadingBattleScreen::portraitPlayer1);
        v("portraitPlayer2", &DefaultLoadingBattleScreen::portraitPlayer2);
        v("screenshotStage", &DefaultLoadingBattleScreen::screenshotStage);
        v("stopPreviousSoundEffectsOnLoad", &DefaultLoadingBattleScreen::stopPreviousSoundEffectsOnLoad);
    }

    void OnShow() override;

private:
    // Queued bound to this screen: a screen replaced before they fall due (a connection lost while loading)
    // preloads and starts nothing.
    void Preload();
    void BeginBattle() { StartBattle(); }
};

}  // namespace vorn
