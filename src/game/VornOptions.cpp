// The player's options: music and sound players, language, debug texts, AI engine and difficulty, and the stored
// settings behind the audio options and the difficulty.
#include <string_view>

#include "core/Vorn.h"
#include "core/VornState.h"
#include "data/GlobalInfo.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/HeadlessAudio.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/random/Random.h"
#include "platform/render/Camera.h"
#include "platform/settings/SettingsStore.h"
#include "platform/time/Time.h"

namespace vorn {
namespace {

// Without a configuration the getters answer with the record's own defaults, as the volume getters do.
const GlobalInfo& DefaultConfig() {
    static const GlobalInfo defaults;
    return defaults;
}

const GlobalInfo& ConfigOrDefaults() {
    const auto& config = Vorn::state().config;
    return config ? *config : DefaultConfig();
}

// The store is saved after every single write, so that a crash never loses an option the player already saw applied.
void StoreInt(std::string_view key, int value) {
    auto store = platform::SettingsStore::Current();
    store->SetInt(key, value);
    store->Save();
}

void StoreFloat(std::string_view key, float value) {
    auto store = platform::SettingsStore::Current();
    store->SetFloat(key, value);
    store->Save();
}

AudioSource* MusicPlayer() { return Vorn::state().musicAudioSource.Get(); }
AudioSource* SoundPlayer() { return Vorn::state().soundsAudioSource.Get(); }

void SelectLanguage(const Ref<LanguageOptions>& language) { Vorn::state().config->selectedLanguage = language; }

}  // namespace

void Vorn::InitializeAudioSystem() {
    auto camera = platform::Camera::main();
    if (!camera) {
        // The players must exist for every later play, stop and volume change; a scene without a camera still
        // gets them, on a camera holder of its own.
        platform::Log::Warning("Vorn: no main camera found; creating \"Main Camera\" to carry the audio players");
        camera = platform::Camera::CreateMain();
    }
    platform::GameObject& holder = camera->gameObject();

    auto music = holder.GetComponent<AudioSource>();
    if (!music) music = holder.AddComponent<AudioSource>();
    music->loop = true;
    music->playOnAwake = false;
    music->volume = GetMusicVolume();
    state().musicAudioSource = music;

    auto sounds = holder.AddComponent<AudioSource>();
    sounds->loop = false;
    sounds->playOnAwake = false;
    sounds->volume = 1.0f;
    state().soundsAudioSource = sounds;
}

void Vorn::SetMusic(bool on) {
    const bool wasPlaying = IsPlayingMusic();
    if (state().config) state().config->music = on;
    if (!wasPlaying && on) {
        PlayMusic();
    } else if (!on && wasPlaying) {
        StopMusic();
    }
    StoreInt(state().MusicEnabledKey, on ? 1 : 0);
}

bool Vorn::GetMusic() { return ConfigOrDefaults().music; }

void Vorn::SetMusicVolume(float volume) {
    if (state().config) state().config->musicVolume = volume;
    if (AudioSource* music = MusicPlayer()) music->volume = volume;
    StoreFloat(state().MusicVolumeKey, volume);
}

float Vorn::GetMusicVolume() { return state().config ? state().config->musicVolume : 1.0f; }

void Vorn::SetSoundFX(bool on) {
    if (state().config) state().config->soundfx = on;
    StoreInt(state().SoundsEnabledKey, on ? 1 : 0);
}

bool Vorn::GetSoundFX() { return ConfigOrDefaults().soundfx; }

void Vorn::SetSoundFXVolume(float volume) {
    // Applied per sound as the one-shot's volume: the sound player itself stays at 1.0.
    if (state().config) state().config->soundfxVolume = volume;
    StoreFloat(state().SoundsVolumeKey, volume);
}

float Vorn::GetSoundFXVolume() { return state().config ? state().config->soundfxVolume : 1.0f; }

void Vorn::PlayMusic(const Ref<AudioClip>& clip) {
    AudioSource* music = MusicPlayer();
    if (!clip || !music) return;
    const bool changed = music->clip != clip;
    if (changed) music->clip = clip;
    // With music off the clip is still put in place, so that switching music on plays the current screen's clip.
    // The clip already playing is neither restarted nor interrupted.
    if (GetMusic() && (changed || !music->isPlaying())) music->Play();
}

void Vorn::PlayMusic() {
    AudioSource* music = MusicPlayer();
    if (music && music->clip && GetMusic() && !music->isPlaying()) music->Play();
}

void Vorn::StopMusic() {
    AudioSource* music = MusicPlayer();
    if (music && music->clip) music->Stop();
}

void Vorn::LoopMusic(bool loop) {
    if (AudioSource* music = MusicPlayer()) music->loop = loop;
}

bool Vorn::IsPlayingMusic() {
    AudioSource* music = MusicPlayer();
    return music && music->clip && music->isPlaying();
}

bool Vorn::IsMusicLooped() {
    AudioSource* music = MusicPlayer();
    return music && music->loop;
}

Ref<AudioClip> Vorn::GetMusicClip() {
    AudioSource* music = MusicPlayer();
    return music ? music->clip : nullptr;
}

void Vorn::PlaySound(const Ref<AudioClip>& clip) { PlaySound(clip, GetSoundFXVolume()); }

void Vorn::PlaySound(const Ref<AudioClip>& clip, float volume) {
    AudioSource* sounds = SoundPlayer();
    if (!GetSoundFX() || !clip || !sounds) return;
    sounds->PlayOneShot(clip, volume);
}

void Vorn::PlaySound(const std::vector<Resource<AudioClip>>& clips) {
    if (clips.empty()) return;
    // Drawn even with sounds off: the fight's generator must advance alike on both peers, whatever each player's
    // sound option is.
    const int index = platform::Random::Engine().Range(0, static_cast<int>(clips.size()));
    PlaySound(clips[static_cast<size_t>(index)]);
}

void Vorn::StopSounds() {
    if (AudioSource* sounds = SoundPlayer()) sounds->Stop();
}

bool Vorn::IsPlayingSoundFX() {
    AudioSource* sounds = SoundPlayer();
    if (!sounds) return false;
    if (sounds->isPlaying()) return true;
    // The backend's playing state counts a source's own clip only, and sound effects are all one-shots: the record
    // of what played holds when each voice stops (or stopped, when cut short).
    const platform::HeadlessAudio* record = Audio::Recorder();
    if (!record) return false;
    const double now = platform::Time::realtimeSinceStartup();
    const platform::ObjectId id = sounds->id();
    for (const platform::PlayedClip& played : record->Played()) {
        if (played.source == id && played.startTime <= now && now < played.stopTime) return true;
    }
    return false;
}

void Vorn::SetLanguage(const std::string& languageName) {
    if (!state().config) return;
    for (const auto& language : state().config->languages) {
        if (language && language->languageName == languageName) {
            SelectLanguage(language);
            return;
        }
    }
}

void Vorn::SetLanguage() {
    if (!state().config) return;
    const auto& languages = state().config->languages;
    for (const auto& language : languages) {
        if (language && language->defaultSelection) {
            SelectLanguage(language);
            return;
        }
    }
    // The announcements read the selected language's texts, so a configuration that marks none as default still
    // gets one.
    for (const auto& language : languages) {
        if (language) {
            platform::Log::Warning("Vorn: no language is marked as default; using \"" + language->languageName +
                                   "\"");
            SelectLanguage(language);
            return;
        }
    }
    platform::Log::Warning("Vorn: the configuration lists no language");
}

void Vorn::SetDebugMode(bool on) {
    if (state().config) state().config->debugOptions->debugMode = on;
    if (auto* label = state().debugger1.Get()) label->SetEnabled(on);
    if (auto* label = state().debugger2.Get()) label->SetEnabled(on);
}

void Vorn::SetAIEngine(AIEngine engine) {
    if (state().config) state().config->aiOptions->engine = engine;
}

AIEngine Vorn::GetAIEngine() { return ConfigOrDefaults().aiOptions->engine; }

void Vorn::SetAIDifficulty(AIDifficultyLevel level) {
    if (!state().config) return;
    for (const auto& difficulty : state().config->aiOptions->difficultySettings) {
        if (difficulty && difficulty->difficultyLevel == level) {
            SetAIDifficulty(difficulty);
            return;
        }
    }
}

void Vorn::SetAIDifficulty(const Ref<AIDifficultySettings>& difficulty) {
    if (!difficulty || !state().config) return;
    AIOptions& ai = *state().config->aiOptions;
    ai.selectedDifficulty = difficulty;
    ai.selectedDifficultyLevel = difficulty->difficultyLevel;
    // Stored for the record only: a launch takes its difficulty from the configuration, never from this key.
    const auto& list = ai.difficultySettings;
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i] == difficulty) {
            StoreInt(state().DifficultyLevelKey, static_cast<int>(i));
            return;
        }
    }
}

Ref<AIDifficultySettings> Vorn::GetAIDifficulty() { return ConfigOrDefaults().aiOptions->selectedDifficulty; }

}  // namespace vorn
