#pragma once
// The first screen of a run. IntroScreen only knows the way to the main menu; TextureIntroScreen is a still screen
// that leaves after a time or, when allowed, at a key press; VideoIntroScreen plays a full-screen video and leaves
// when it has finished. None takes part in the controller navigation.
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/math/Rect.h"
#include "platform/object/Routines.h"
#include "platform/records/Record.h"
#include "core/VornScreen.h"

namespace vorn {

class IntroScreen : public VornScreen {
public:
    // The main menu without a fade.
    virtual void GoToMainMenu();
};

class TextureIntroScreen : public IntroScreen {
public:
    Resource<AudioClip> onLoadSound;
    Resource<AudioClip> music;
    bool skippable = true;
    bool stopPreviousSoundEffectsOnLoad = false;
    float delayBeforePlayingMusic = 0.1f;  // seconds, for the music and the load sound
    float delayBeforeGoingToMenu = 3.0f;   // seconds, real time
    float minDelayBeforeSkipping = 0.1f;   // seconds; a key counts only after strictly more

    template <class V>
    static void Fields(V& v) {
        VornScreen::Fields(v);
        v("onLoadSound", &TextureIntroScreen::onLoadSound);
        v("music", &TextureIntroScreen::music);
        v("skippable", &TextureIntroScreen::skippable);
        v("stopPreviousSoundEffectsOnLoad", &TextureIntroScreen::stopPreviousSoundEffectsOnLoad);
        v("delayBeforePlayingMusic", &TextureIntroScreen::delayBeforePlayingMusic);
        v("delayBeforeGoingToMenu", &TextureIntroScreen::delayBeforeGoingToMenu);
        v("minDelayBeforeSkipping", &TextureIntroScreen::minDelayBeforeSkipping);
    }

    void OnShow() override;
    // The timing routine, run at once and then once per rendered frame until it leaves.
    virtual platform::Routines::Step ShowScreen();
};

class VideoIntroScreen : public IntroScreen {
public:
    enum class VideoSource : int { StreamingAssetsFolder = 0, OtherFolders = 1, Web = 2 };
    enum class VideoScaleMode : int { Centered = 0, FitScreen = 1, Custom = 2 };

    // Folder tokens a path may hold; the intro hands its path to the player as it stands, tokens included.
    static inline const std::string Data = "%Data%";
    static inline const std::string Persistent = "%Persistent%";
    static inline const std::string StreamingAssets = "%StreamingAssets%";
    static inline const std::string Temp = "%Temp%";

    // Only mobilePlatformsPath is read; the rest are designer settings kept with the template.
    VideoSource videoPlatform = VideoSource::StreamingAssetsFolder;
    VideoScaleMode videoScaleMode = VideoScaleMode::Centered;
    std::string mobilePlatformsPath = "video.mp4";
    std::string otherPlatformsPath = "video.ogv";
    bool skippable = true;
    bool stopMusicAfterSkippingVideo = true;
    float delayBeforePlayingVideo = 0.05f;
    float delayAfterSkippingVideo = 0.05f;
    Rect customRect;

    template <class V>
    static void Fields(V& v) {
        VornScreen::Fields(v);
        v("videoPlatform", &VideoIntroScreen::videoPlatform);
        v("videoScaleMode", &VideoIntroScreen::videoScaleMode);
        v("mobilePlatformsPath", &VideoIntroScreen::mobilePlatformsPath);
        v("otherPlatformsPath", &VideoIntroScreen::otherPlatformsPath);
        v("skippable", &VideoIntroScreen::skippable);
        v("stopMusicAfterSkippingVideo", &VideoIntroScreen::stopMusicAfterSkippingVideo);
        v("delayBeforePlayingVideo", &VideoIntroScreen::delayBeforePlayingVideo);
        v("delayAfterSkippingVideo", &VideoIntroScreen::delayAfterSkippingVideo);
        v("customRect", &VideoIntroScreen::customRect);
    }

    // Plays the video and leaves when it has finished (the base showing step is not run).
    void OnShow() override;
};

VORN_ENUM_RANGE(VideoIntroScreen::VideoSource, 0, 2)
VORN_ENUM_RANGE(VideoIntroScreen::VideoScaleMode, 0, 2)

}  // namespace vorn
