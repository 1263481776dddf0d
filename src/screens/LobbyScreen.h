#pragma once
// The stock form shared by the lobby screens and the connection-lost screen: its sounds and music after a short
// delay, the first control highlighted, and the controller navigation with a cancel that calls the screen's own
// back operation (there is no back button and no switch for stopping earlier sound effects).
#include "core/Vorn.h"
#include "platform/audio/AudioClip.h"
#include "platform/events/Delegate.h"
#include "platform/object/Handle.h"
#include "platform/records/Record.h"
#include "screens/ScreenNavigation.h"
#include "screens/ScreenSounds.h"

namespace vorn {

template <class Operations>
class LobbyScreen : public Operations {
public:
    Resource<AudioClip> onLoadSound;
    Resource<AudioClip> music;
    Resource<AudioClip> selectSound;
    Resource<AudioClip> cancelSound;
    Resource<AudioClip> moveCursorSound;
    float delayBeforePlayingMusic = 0.1f;  // seconds, for the music and the load sound

    template <class V>
    static void Fields(V& v) {
        VornScreen::Fields(v);
        v("onLoadSound", &LobbyScreen::onLoadSound);
        v("music", &LobbyScreen::music);
        v("selectSound", &LobbyScreen::selectSound);
        v("cancelSound", &LobbyScreen::cancelSound);
        v("moveCursorSound", &LobbyScreen::moveCursorSound);
        v("delayBeforePlayingMusic", &LobbyScreen::delayBeforePlayingMusic);
    }

    void OnShow() override {
        Operations::OnShow();
        ScreenNavigation::HighlightOption(*this, ScreenNavigation::FindTopLeftSelectable(*this));
        QueueShowSounds(*this, music, false, onLoadSound, delayBeforePlayingMusic);
    }

    void DoFixedUpdate() override {
        Operations::DoFixedUpdate();
        // Bound to this screen's handle, so the stock screen's own cancel operation is the one called.
        const auto cancel = platform::Delegate<void()>::Of<&LobbyScreen::Cancel>(platform::Handle<LobbyScreen>(this));
        ScreenNavigation::NavigateByInput(*this, moveCursorSound.asset, selectSound.asset, cancelSound.asset, cancel);
    }

protected:
    virtual void Cancel() = 0;
};

}  // namespace vorn
