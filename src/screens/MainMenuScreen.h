#pragma once
// The main menu, the hub of the menus: story mode, versus mode, the training room, network and Bluetooth play,
// the options, the credits, a rating link and quitting. Most handlers count an ad request first.
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/records/Record.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiElement.h"
#include "core/VornScreen.h"

namespace vorn {

class MainMenuScreen : public VornScreen {
public:
    virtual void GoToNetworkPlayScreen();
    virtual void GoToBluetoothPlayScreen();
    virtual void GoToTrainingModeScreen();
    virtual void GoToOptionsScreen();
    virtual void GoToCreditsScreen();
    virtual void GoToVersusModeScreen();
    virtual void GoToStoryModeScreen();
    virtual void Quit();
};

class DefaultMainMenuScreen : public MainMenuScreen {
public:
    Resource<AudioClip> onLoadSound;
    Resource<AudioClip> music;
    Resource<AudioClip> selectSound;
    Resource<AudioClip> cancelSound;
    Resource<AudioClip> moveCursorSound;
    bool stopPreviousSoundEffectsOnLoad = false;
    float delayBeforePlayingMusic = 0.1f;  // seconds, for the music and the load sound
    // Interactable only with the network add-on; the Bluetooth one also only on a phone or tablet.
    UiElement<platform::Button> buttonNetwork;
    UiElement<platform::Button> buttonBluetooth;

    template <class V>
    static void Fields(V& v) {
        v("canvasPreview", &DefaultMainMenuScreen::canvasPreview);
        v("wrapInput", &DefaultMainMenuScreen::wrapInput);
        v("onLoadSound", &DefaultMainMenuScreen::onLoadSound);
        v("music", &DefaultMainMenuScreen::music);
        v("selectSound", &DefaultMainMenuScreen::selectSound);
        v("cancelSound", &DefaultMainMenuScreen::cancelSound);
        v("moveCursorSound", &DefaultMainMenuScreen::moveCursorSound);
        v("stopPreviousSoundEffectsOnLoad", &DefaultMainMenuScreen::stopPreviousSoundEffectsOnLoad);
        v("delayBeforePlayingMusic", &DefaultMainMenuScreen::delayBeforePlayingMusic);
        v("buttonNetwork", &DefaultMainMenuScreen::buttonNetwork);
        v("buttonBluetooth", &DefaultMainMenuScreen::buttonBluetooth);
    }

    void OnShow() override;
    void DoFixedUpdate() override;
    // The link is the text the template's button passes; it goes to the system's opener as it stands.
    void OpenRatingLink(const std::string& link);
    // Opens the cross-promotion panel of the add-ons' scene; nothing when there is none. It asks for no ad.
    void MoreGameButtonOnClick();
};

}  // namespace vorn
