#pragma once
// The options screen: music and sound effects on and off and their volumes, the computer opponent's engine and
// difficulty, the debug mode and the key-remap package's key-binding window. OptionsScreen is a thin layer over the
// manager's settings, which store the sound settings and the difficulty at once; DefaultOptionsScreen keeps its
// controls showing the current values, with sounds, music and controller navigation.
#include "data/AIRecords.h"
#include "platform/audio/AudioClip.h"
#include "platform/records/Record.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiElement.h"
#include "core/VornScreen.h"

namespace vorn {

// The key-remap package's type that shows and hides its key-binding window, and that operation (static, no
// arguments).
inline constexpr const char* kKeyRemapWindowType = "KeyRemapGUI";
inline constexpr const char* kKeyRemapWindowToggle = "ToggleWindow";

class OptionsScreen : public VornScreen {
public:
    // Shows or hides the key-remap package's key-binding window, when that package is present and selected.
    virtual void GoToControlsScreen();
    virtual void GoToMainMenuScreen();
    virtual void ToggleAIEngine();
    virtual void ToggleMusic();
    virtual void SetSoundFXVolume(float volume);
    // Without the rule-based AI add-on the engine stays random. Not stored.
    virtual void SetAIEngine(AIEngine engine);
    virtual void ToggleDebugMode();
    virtual void SetMusic(bool on);
    virtual bool IsSoundMuted();
    virtual float GetMusicVolume();
    // The manager selects the first record of this record's level and stores its index; nothing for null.
    virtual void SetAIDifficulty(const Ref<AIDifficultySettings>& settings);
    virtual float GetSoundFXVolume();
    virtual void ToggleSoundFX();
    // Not stored.
    virtual void SetDebugMode(bool on);
    virtual void SetSoundFX(bool on);
    virtual void SetMusicVolume(float volume);
    virtual bool IsMusicMuted();

    void MuteMusic(bool mute) { SetMusic(!mute); }
    void MuteSoundFX(bool mute) { SetSoundFX(!mute); }
};

class DefaultOptionsScreen : public OptionsScreen {
public:
    Resource<AudioClip> selectSound;
    Resource<AudioClip> cancelSound;
    Resource<AudioClip> moveCursorSound;
    Resource<AudioClip> onLoadSound;
    Resource<AudioClip> music;
    UiElement<platform::Toggle> musicToggle;
    UiElement<platform::Slider> musicSlider;  // the value is the volume
    UiElement<platform::Toggle> soundToggle;
    UiElement<platform::Slider> soundSlider;       // the value is the volume
    UiElement<platform::Slider> difficultySlider;  // index of the difficulty record
    UiElement<platform::Text> difficultyName;
    UiElement<platform::Text> aiEngineName;
    UiElement<platform::Toggle> debugModeToggle;
    UiElement<platform::Button> changeControlsButton;  // active only while the key-binding window exists
    UiElement<platform::Button> cancelButton;          // the navigation's cancel clicks it
    bool stopPreviousSoundEffectsOnLoad = false;
    float delayBeforePlayingMusic = 0.1f;
    // From OnShow to OnHide; every setter of this class does nothing while it is false, so the change events of the
    // template being built or torn down change no setting.
    bool visible = false;

    template <class V>
    static void Fields(V& v) {
        VornScreen::Fields(v);
        v("selectSound", &DefaultOptionsScreen::selectSound);
        v("cancelSound", &DefaultOptionsScreen::cancelSound);
        v("moveCursorSound", &DefaultOptionsScreen::moveCursorSound);
        v("onLoadSound", &DefaultOptionsScreen::onLoadSound);
        v("music", &DefaultOptionsScreen::music);
        v("musicToggle", &DefaultOptionsScreen::musicToggle);
        v("musicSlider", &DefaultOptionsScreen::musicSlider);
        v("soundToggle", &DefaultOptionsScreen::soundToggle);
        v("soundSlider", &DefaultOptionsScreen::soundSlider);
        v("difficultySlider", &DefaultOptionsScreen::difficultySlider);
        v("difficultyName", &DefaultOptionsScreen::difficultyName);
        v("aiEngineName", &DefaultOptionsScreen::aiEngineName);
        v("debugModeToggle", &DefaultOptionsScreen::debugModeToggle);
        v("changeControlsButton", &DefaultOptionsScreen::changeControlsButton);
        v("cancelButton", &DefaultOptionsScreen::cancelButton);
        v("stopPreviousSoundEffectsOnLoad", &DefaultOptionsScreen::stopPreviousSoundEffectsOnLoad);
        v("delayBeforePlayingMusic", &DefaultOptionsScreen::delayBeforePlayingMusic);
    }

    void OnHide() override;
    void OnShow() override;
    void DoFixedUpdate() override;
    void ToggleAIEngine() override;
    void ToggleMusic() override;
    void SetSoundFXVolume(float volume) override;
    void SetAIEngine(AIEngine engine) override;
    void ToggleDebugMode() override;
    void SetMusic(bool on) override;
    void SetAIDifficulty(const Ref<AIDifficultySettings>& settings) override;
    void ToggleSoundFX() override;
    void SetDebugMode(bool on) override;
    void SetSoundFX(bool on) override;
    void SetMusicVolume(float volume) override;

    // The sliders' change events: the volume is the slider's value.
    virtual void SetMusicVolume(const platform::Slider* slider);
    virtual void SetSoundFXVolume(const platform::Slider* slider);
    // The record at the slider's value rounded to the nearest integer (halves to even); nothing outside the list.
    virtual void SetAIDifficulty(const platform::Slider* slider);

protected:
    // Clicks cancelButton, as the back control.
    virtual void CancelAction();
    // The position of that very record in the configured list, or -1.
    virtual int GetDifficultyIndex(const Ref<AIDifficultySettings>& settings);

private:
    void Cancel() { CancelAction(); }
    void ShowAIEngine();
    void ShowDifficulty(const Ref<AIDifficultySettings>& settings);
};

}  // namespace vorn
