/*
 * Carries each option from a control to the manager and back. A control's event reaches a
 * DefaultOptionsScreen method, which stops unless the screen is visible, calls the base operation
 * that changes the manager's setting, then reads the setting back into the control. OnShow raises
 * the visible flag, loads the current settings into whichever controls the template has, and
 * highlights one at the end. Every control is optional, so each use is guarded. The difficulty
 * slider works with positions in the configured record list, while the manager is given a record's
 * level.
 */
#include "screens/OptionsScreen.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "addons/AdsController.h"
#include "core/Vorn.h"
#include "data/FightOptions.h"
#include "data/GlobalInfo.h"
#include "platform/log/Log.h"
#include "platform/types/TypeRegistry.h"
#include "screens/ScreenNavigation.h"
#include "screens/ShowingSteps.h"

namespace vorn {

using platform::Handle;

namespace {

// The level's numeric value is the position in this table, so its order has to follow the
// enumeration's values.
constexpr const char* kDifficultyNames[] = {"VeryEasy", "Easy", "Normal", "Hard", "VeryHard", "Impossible"};

std::string DifficultyName(AIDifficultyLevel level) {
    const auto index = static_cast<size_t>(level);
    // Position 2 gives "Normal". A value of 6 or more gives an empty name, and so does a negative
    // one, which turns into a huge size_t.
    return index < std::size(kDifficultyNames) ? kDifficultyNames[index] : std::string();
}

const char* EngineName(AIEngine engine) { return engine == AIEngine::RandomAI ? "Random" : "Fuzzy"; }

bool KeyRemapSelected() {
    const auto& config = Vorn::config();
    return Vorn::isKeyRemapInstalled() && config &&
           config->inputOptions->inputManagerType == InputManagerType::KeyRemapPackage;
}

const std::vector<Ref<AIDifficultySettings>>& DifficultyList() {
    // The function returns a reference, so the empty list is static and outlives the call when
    // there is no configuration.
    static const std::vector<Ref<AIDifficultySettings>> none;
    const auto& config = Vorn::config();
    return config ? config->aiOptions->difficultySettings : none;
}

}  // namespace

// The base operations.

void OptionsScreen::GoToControlsScreen() {
    if (!KeyRemapSelected()) return;
    // The window is found by type and function name at run time, so this code builds without the
    // package. A missing type and a missing function both end in the same warning.
    const platform::TypeInfo* window = Vorn::SearchClass(kKeyRemapWindowType);
    const auto* toggle = window ? window->Function<void()>(kKeyRemapWindowToggle) : nullptr;
    if (!toggle) {
        platform::Log::Warning(std::string("Options: the key-remap package offers no ") + kKeyRemapWindowType +
                               "." + kKeyRemapWindowToggle + "; the key-binding window cannot be shown");
        return;
    }
    (*toggle)();
}

void OptionsScreen::GoToMainMenuScreen() {
    AdsController::ShowAds();
    Vorn::StartMainMenuScreen();
}

void OptionsScreen::ToggleAIEngine() {
    // The setter is virtual, so a toggle on the stock screen also passes its visibility check and
    // refreshes the engine name. The other base toggles work the same way.
    SetAIEngine(Vorn::GetAIEngine() == AIEngine::RandomAI ? AIEngine::FuzzyAI : AIEngine::RandomAI);
}

void OptionsScreen::ToggleMusic() { SetMusic(!Vorn::GetMusic()); }
void OptionsScreen::SetSoundFXVolume(float volume) { Vorn::SetSoundFXVolume(volume); }

void OptionsScreen::SetAIEngine(AIEngine engine) {
    // A request for FuzzyAI without the add-on becomes RandomAI here, so toggling then leaves the
    // engine on RandomAI.
    Vorn::SetAIEngine(Vorn::isAiAddonInstalled() ? engine : AIEngine::RandomAI);
}

void OptionsScreen::ToggleDebugMode() {
    const auto& config = Vorn::config();
    // A missing configuration counts as debug mode off, so the toggle then asks for on.
    SetDebugMode(!(config && config->debugOptions->debugMode));
}

void OptionsScreen::SetMusic(bool on) { Vorn::SetMusic(on); }
bool OptionsScreen::IsSoundMuted() { return !Vorn::GetSoundFX(); }
float OptionsScreen::GetMusicVolume() { return Vorn::GetMusicVolume(); }

void OptionsScreen::SetAIDifficulty(const Ref<AIDifficultySettings>& settings) {
    if (settings) Vorn::SetAIDifficulty(settings->difficultyLevel);
}

float OptionsScreen::GetSoundFXVolume() { return Vorn::GetSoundFXVolume(); }
void OptionsScreen::ToggleSoundFX() { SetSoundFX(!Vorn::GetSoundFX()); }
void OptionsScreen::SetDebugMode(bool on) { Vorn::SetDebugMode(on); }
void OptionsScreen::SetSoundFX(bool on) { Vorn::SetSoundFX(on); }
void OptionsScreen::SetMusicVolume(float volume) { Vorn::SetMusicVolume(volume); }
bool OptionsScreen::IsMusicMuted() { return !Vorn::GetMusic(); }

// The stock screen.

void DefaultOptionsScreen::OnShow() {
    OptionsScreen::OnShow();
    // First: the change events of the assignments below go through the setters with the values just shown.
    visible = true;
    QueueShowingSounds(*this, music, stopPreviousSoundEffectsOnLoad, onLoadSound, delayBeforePlayingMusic);

    if (musicToggle) musicToggle->SetIsOn(Vorn::GetMusic());
    if (musicSlider) musicSlider->SetValue(Vorn::GetMusicVolume());
    if (soundToggle) soundToggle->SetIsOn(Vorn::GetSoundFX());
    if (soundSlider) soundSlider->SetValue(Vorn::GetSoundFXVolume());

    const Ref<AIDifficultySettings> selected = Vorn::GetAIDifficulty();
    if (difficultySlider) {
        const int count = static_cast<int>(DifficultyList().size());
        difficultySlider->minValue = 0;
        // Positions start at zero: six records give the range 0 to 5. An empty list would give -1,
        // which is raised to 0 so that the maximum does not fall below the minimum.
        difficultySlider->maxValue = static_cast<float>(std::max(count - 1, 0));
        difficultySlider->wholeNumbers = true;
        difficultySlider->Refresh();
        // Without records there is nothing to choose. A selected record outside the list gives no position on the
        // slider, and is not replaced by the one the slider happens to show.
        difficultySlider->SetInteractable(count > 0);
        const int index = GetDifficultyIndex(selected);
        if (index >= 0) difficultySlider->SetValue(static_cast<float>(index));
    }
    // The name comes from the selected record itself, so it is shown even when that record is not
    // in the list and the slider has no position for it.
    if (difficultyName) difficultyName->text = selected ? DifficultyName(selected->difficultyLevel) : std::string();
    ShowAIEngine();
    const auto& config = Vorn::config();
    if (debugModeToggle) debugModeToggle->SetIsOn(config && config->debugOptions->debugMode);
    if (changeControlsButton) changeControlsButton->gameObject().SetActive(KeyRemapSelected());

    // This comes last because the search skips inactive and non-interactable controls. The
    // slider's and the controls button's states must be settled first, or the highlight could land
    // on a control that is about to be switched off.
    ScreenNavigation::HighlightOption(*this, ScreenNavigation::FindTopLeftSelectable(*this));
}

void DefaultOptionsScreen::OnHide() {
    OptionsScreen::OnHide();
    visible = false;
}

void DefaultOptionsScreen::DoFixedUpdate() {
    OptionsScreen::DoFixedUpdate();
    const auto cancel = platform::Delegate<void()>::Of<&DefaultOptionsScreen::Cancel>(Handle<DefaultOptionsScreen>(this));
    // This overload serves player 1 and then player 2, so either one can work the screen.
    ScreenNavigation::NavigateByInput(*this, moveCursorSound.asset, selectSound.asset, cancelSound.asset, cancel);
}

void DefaultOptionsScreen::CancelAction() {
    // Cancelling takes the same path as a click, so whatever the template binds to the button
    // decides where the player goes. Without a button nothing is invoked.
    if (cancelButton) cancelButton->onClick.Invoke();
}

// Records are compared as references, so another record with the same level is not a match. Null
// gives -1 even if the list holds an empty entry.
int DefaultOptionsScreen::GetDifficultyIndex(const Ref<AIDifficultySettings>& settings) {
    const auto& list = DifficultyList();
    for (size_t i = 0; i < list.size(); ++i)
        if (settings && list[i] == settings) return static_cast<int>(i);
    return -1;
}

void DefaultOptionsScreen::ShowAIEngine() {
    if (aiEngineName) aiEngineName->text = EngineName(Vorn::GetAIEngine());
}

// A record outside the list changes the name but leaves the slider where it is; null changes
// neither.
void DefaultOptionsScreen::ShowDifficulty(const Ref<AIDifficultySettings>& settings) {
    const int index = GetDifficultyIndex(settings);
    if (difficultySlider && index >= 0) difficultySlider->SetValue(static_cast<float>(index));
    if (difficultyName && settings) difficultyName->text = DifficultyName(settings->difficultyLevel);
}

void DefaultOptionsScreen::SetMusic(bool on) {
    if (!visible) return;
    OptionsScreen::SetMusic(on);
    // The toggle takes the manager's state rather than the argument, so it shows the setting that
    // is really in force. The other setters read back in the same way.
    if (musicToggle) musicToggle->SetIsOn(!IsMusicMuted());
}

void DefaultOptionsScreen::SetSoundFX(bool on) {
    if (!visible) return;
    OptionsScreen::SetSoundFX(on);
    if (soundToggle) soundToggle->SetIsOn(!IsSoundMuted());
}

void DefaultOptionsScreen::SetDebugMode(bool on) {
    if (!visible) return;
    OptionsScreen::SetDebugMode(on);
    const auto& config = Vorn::config();
    if (debugModeToggle) debugModeToggle->SetIsOn(config && config->debugOptions->debugMode);
}

void DefaultOptionsScreen::SetMusicVolume(float volume) {
    if (!visible) return;
    OptionsScreen::SetMusicVolume(volume);
    // Reading the volume back lets the slider follow if the manager holds a value other than the
    // one requested.
    if (musicSlider) musicSlider->SetValue(GetMusicVolume());
}

void DefaultOptionsScreen::SetSoundFXVolume(float volume) {
    if (!visible) return;
    OptionsScreen::SetSoundFXVolume(volume);
    if (soundSlider) soundSlider->SetValue(GetSoundFXVolume());
}

void DefaultOptionsScreen::SetAIEngine(AIEngine engine) {
    if (!visible) return;
    OptionsScreen::SetAIEngine(engine);
    // The name is read from the manager because the base operation may have replaced the requested
    // engine.
    ShowAIEngine();
}

// Null passes through harmlessly: the base operation ignores it and the display stays as it was.
void DefaultOptionsScreen::SetAIDifficulty(const Ref<AIDifficultySettings>& settings) {
    if (!visible) return;
    OptionsScreen::SetAIDifficulty(settings);
    ShowDifficulty(settings);
}

// With a toggle control its new state is the request: switched from off to on, it leads to
// SetMusic(true). Without one, the manager's current value is inverted instead.
void DefaultOptionsScreen::ToggleMusic() {
    if (!visible) return;
    // A toggle has already changed when its event calls this.
    if (musicToggle) SetMusic(musicToggle->isOn());
    else OptionsScreen::ToggleMusic();
}

void DefaultOptionsScreen::ToggleSoundFX() {
    if (!visible) return;
    if (soundToggle) SetSoundFX(soundToggle->isOn());
    else OptionsScreen::ToggleSoundFX();
}

void DefaultOptionsScreen::ToggleDebugMode() {
    if (!visible) return;
    if (debugModeToggle) SetDebugMode(debugModeToggle->isOn());
    else OptionsScreen::ToggleDebugMode();
}

// The engine has a name text but no toggle control to read, so the manager's value is inverted
// each time.
void DefaultOptionsScreen::ToggleAIEngine() {
    if (!visible) return;
    OptionsScreen::ToggleAIEngine();
}

// Unpacks the slider's value and hands it to the float overload, which applies it and updates the
// display. A null slider is ignored.
void DefaultOptionsScreen::SetMusicVolume(const platform::Slider* slider) {
    if (visible && slider) SetMusicVolume(slider->value());
}

void DefaultOptionsScreen::SetSoundFXVolume(const platform::Slider* slider) {
    if (visible && slider) SetSoundFXVolume(slider->value());
}

void DefaultOptionsScreen::SetAIDifficulty(const platform::Slider* slider) {
    if (!visible || !slider) return;
    // lrint rounds halves to even in the default rounding mode.
    const long index = std::lrint(slider->value());
    const auto& list = DifficultyList();
    // The sign is tested before the cast, since a negative index would become a huge unsigned one.
    // With three records, 1.5 and 2.5 both select position 2, while 3 and -1 are refused.
    if (index < 0 || static_cast<size_t>(index) >= list.size()) return;
    SetAIDifficulty(list[static_cast<size_t>(index)]);
}

}  // namespace vorn
