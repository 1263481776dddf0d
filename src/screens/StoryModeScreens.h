#pragma once
// The screens around the battles of story mode. The manager picks the next step and hands it to a StoryModeScreen
// as nextScreenAction before showing it: the still and video screens of openings, conversations and endings lead on
// by themselves, the game-over and congratulations screens after a delay. The continue screen after a lost battle
// waits for the player's choice.
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/events/Delegate.h"
#include "platform/object/Routines.h"
#include "platform/records/Record.h"
#include "core/VornScreen.h"

namespace vorn {

class StoryModeScreen : public VornScreen {
public:
    // Set when the screen is shown; may be empty. The screen runs it when the player leaves.
    platform::Delegate<void()> nextScreenAction;

    // Runs nextScreenAction when one is set.
    virtual void GoToNextScreen();
};

class StoryModeTextureScreen : public StoryModeScreen {
public:
    Resource<AudioClip> onLoadSound;
    Resource<AudioClip> music;
    bool skippable = true;
    bool stopPreviousSoundEffectsOnLoad = false;
    float delayBeforePlayingMusic = 0.1f;       // seconds, for the music and the load sound
    float delayBeforeGoingToNextScreen = 3.0f;  // seconds, real time
    float minDelayBeforeSkipping = 0.1f;        // seconds; a key counts only after strictly more

    template <class V>
    static void Fields(V& v) {
        VornScreen::Fields(v);
        v("onLoadSound", &StoryModeTextureScreen::onLoadSound);
        v("music", &StoryModeTextureScreen::music);
        v("skippable", &StoryModeTextureScreen::skippable);
        v("stopPreviousSoundEffectsOnLoad", &StoryModeTextureScreen::stopPreviousSoundEffectsOnLoad);
        v("delayBeforePlayingMusic", &StoryModeTextureScreen::delayBeforePlayingMusic);
        v("delayBeforeGoingToNextScreen", &StoryModeTextureScreen::delayBeforeGoingToNextScreen);
        v("minDelayBeforeSkipping", &StoryModeTextureScreen::minDelayBeforeSkipping);
    }

    void OnShow() override;
    // The timing routine, run at once and then once per rendered frame until it leads on.
    virtual platform::Routines::Step ShowScreen();
};

class StoryModeVideoScreen : public StoryModeScreen {
public:
    std::string mobilePlatformsPath = "video.mp4";  // the movie

    template <class V>
    static void Fields(V& v) {
        VornScreen::Fields(v);
        v("mobilePlatformsPath", &StoryModeVideoScreen::mobilePlatformsPath);
    }

    // Plays the movie; the loop runs on, and the screen leads on once the movie has finished.
    void OnShow() override;
};

class StoryModeContinueScreen : public VornScreen {
public:
    virtual void GoToGameOverScreen();
    // The same battle again: the last one was lost.
    virtual void RepeatBattle();
};

class DefaultContinueScreen : public StoryModeContinueScreen {
public:
    Resource<AudioClip> music;
    Resource<AudioClip> countdownSound;
    Resource<AudioClip> selectSound;
    Resource<AudioClip> cancelSound;
    Resource<AudioClip> moveCursorSound;
    float delayBeforePlayingMusic = 0.1f;

    template <class V>
    static void Fields(V& v) {
        VornScreen::Fields(v);
        v("music", &DefaultContinueScreen::music);
        v("countdownSound", &DefaultContinueScreen::countdownSound);
        v("selectSound", &DefaultContinueScreen::selectSound);
        v("cancelSound", &DefaultContinueScreen::cancelSound);
        v("moveCursorSound", &DefaultContinueScreen::moveCursorSound);
        v("delayBeforePlayingMusic", &DefaultContinueScreen::delayBeforePlayingMusic);
    }

    // No timer of its own: it waits for the player's choice.
    void OnShow() override;
    // The cancel input only plays cancelSound.
    void DoFixedUpdate() override;
};

class DefaultGameOverScreen : public StoryModeScreen {
public:
    Resource<AudioClip> onLoadSound;
    Resource<AudioClip> music;
    bool stopPreviousSoundEffectsOnLoad = false;
    float delayBeforePlayingMusic = 0.1f;
    float delayBeforeLoadingNextScreen = 3.0f;  // seconds of fixed steps: it waits while the game is paused

    template <class V>
    static void Fields(V& v) {
        VornScreen::Fields(v);
        v("onLoadSound", &DefaultGameOverScreen::onLoadSound);
        v("music", &DefaultGameOverScreen::music);
        v("stopPreviousSoundEffectsOnLoad", &DefaultGameOverScreen::stopPreviousSoundEffectsOnLoad);
        v("delayBeforePlayingMusic", &DefaultGameOverScreen::delayBeforePlayingMusic);
        v("delayBeforeLoadingNextScreen", &DefaultGameOverScreen::delayBeforeLoadingNextScreen);
    }

    void OnShow() override;
};

class DefaultCongratulationsScreen : public StoryModeScreen {
public:
    static constexpr int kRewardCoins = 100;

    Resource<AudioClip> sound;
    Resource<AudioClip> music;
    float delayBeforePlayingMusic = 0.1f;
    float delayBeforeLoadingNextScreen = 3.0f;  // seconds of fixed steps: it waits while the game is paused

    template <class V>
    static void Fields(V& v) {
        VornScreen::Fields(v);
        v("sound", &DefaultCongratulationsScreen::sound);
        v("music", &DefaultCongratulationsScreen::music);
        v("delayBeforePlayingMusic", &DefaultCongratulationsScreen::delayBeforePlayingMusic);
        v("delayBeforeLoadingNextScreen", &DefaultCongratulationsScreen::delayBeforeLoadingNextScreen);
    }

    void OnShow() override;

protected:
    // The reward, each time the component becomes live: once, when the manager makes the screen.
    void OnEnable() override;
};

}  // namespace vorn
