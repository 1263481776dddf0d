/*
 * Checks the manager's option setters and getters for music, sounds, language, debug texts and AI
 * against three witnesses: the GlobalInfo configuration, a settings store that logs its writes,
 * and an audio recorder that keeps the clips played. The fixture resets the engine's global state,
 * then installs a fresh configuration, the store and a clock that moves only when a test changes
 * the member now. Audio players do not exist until a test calls StartAudio or
 * InitializeAudioSystem, and debug texts not until AddDebugTexts. The setters go through to the
 * configuration, the store and the players, so a test can compare all three after one call.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "controllers/RandomAI.h"
#include "core/Vorn.h"
#include "data/GlobalInfo.h"
#include "input/AbstractInputController.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/HeadlessAudio.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/object/World.h"
#include "platform/random/Random.h"
#include "platform/render/Camera.h"
#include "platform/settings/MemorySettingsStore.h"
#include "platform/time/Time.h"
#include "platform/ui/TextLabel.h"
#include "support/ManagerState.h"

namespace vorn {
namespace {

using platform::CapturedLog;
using platform::LogLevel;
using platform::MemorySettingsStore;
using platform::PlayedClip;
using platform::SettingsStore;
using platform::Time;
using platform::World;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Writes = std::vector<std::string>;

// The stop time of a clip with no end in sight, such as looping music that nothing has stopped.
constexpr double kForever = std::numeric_limits<double>::infinity();
// The entry that a save leaves in the store's write log. Seeing it after a key shows that the
// value was saved at once and not merely set.
const std::string kSave(MemorySettingsStore::kSaveMarker);

// The default length of 2 seconds matters: tests work out stop times from it.
Ref<AudioClip> Clip(const std::string& name, float length = 2.0f) {
    auto clip = New<AudioClip>();
    clip->name = name;
    clip->length = length;
    return clip;
}

// Each call makes a new object, so two records of the same level are still different entries to a
// lookup by object.
Ref<AIDifficultySettings> Difficulty(AIDifficultyLevel level) {
    auto record = New<AIDifficultySettings>();
    record->difficultyLevel = level;
    return record;
}

Ref<LanguageOptions> Language(const std::string& name, bool isDefault = false) {
    auto language = New<LanguageOptions>();
    language->languageName = name;
    language->defaultSelection = isDefault;
    return language;
}

// A configured manager with its audio players on the main camera and its two debug texts, over a store that
// records every write.
class ManagerOptions : public ::testing::Test {
protected:
    // The configuration and the store are installed after the resets, so each test begins with
    // both known. The random reset also puts the fight generator back on its default seed, which
    // the test of sound lists relies on.
    void SetUp() override {
        Vorn::ResetState();
        World::Reset();
        Time::Reset();
        // The clock reads the fixture's own now, so adding to now lets clips run out without
        // waiting. The lambda holds a pointer to the fixture and must not be called after the
        // fixture is gone.
        Time::SetRealtimeSource([this] { return now; });
        Audio::Reset();
        platform::Random::Reset();
        config = New<GlobalInfo>();
        ManagerState::config() = config;
        SettingsStore::SetCurrent(store);
    }

    // Store, world, clock and manager state are global, so they are cleared here to keep this
    // test's objects out of the next one.
    void TearDown() override {
        SettingsStore::SetCurrent(nullptr);
        World::Reset();
        Time::Reset();
        Audio::Reset();
        Vorn::ResetState();
    }

    // The camera comes first: without one, InitializeAudioSystem creates it and logs a warning,
    // which most tests do not want.
    void StartAudio() {
        platform::Camera::CreateMain();
        Vorn::InitializeAudioSystem();
    }

    // Both labels sit on one object, so destroying one label does not take the other with it.
    void AddDebugTexts() {
        auto object = World::CreateGameObject("Debug");
        ManagerState::debugger1() = object->AddComponent<TextLabel>();
        ManagerState::debugger2() = object->AddComponent<TextLabel>();
    }

    // Start-up's restore of the four audio options: read with default 1, applied through the setters.
    void RestoreStoredOptions() {
        ManagerState s;
        // A stored number counts as on when it is above 0. Each setter also writes its value back,
        // so the order of these four calls is the order of the writes the tests expect.
        Vorn::SetMusic(store->GetInt(s.MusicEnabledKey(), 1) > 0);
        Vorn::SetMusicVolume(store->GetFloat(s.MusicVolumeKey(), 1.0f));
        Vorn::SetSoundFX(store->GetInt(s.SoundsEnabledKey(), 1) > 0);
        Vorn::SetSoundFXVolume(store->GetFloat(s.SoundsVolumeKey(), 1.0f));
    }

    // Holds clips that have ended too; a clip's stopTime tells whether and when it stopped.
    const std::vector<PlayedClip>& Played() const { return Audio::Recorder()->Played(); }
    // Both accessors dereference the handle, so they may be used only once the players have been
    // set up.
    AudioSource& music() const { return *ManagerState::musicAudioSource(); }
    AudioSource& sounds() const { return *ManagerState::soundsAudioSource(); }

    double now = 10.0;
    Ref<GlobalInfo> config;
    // A test that puts another store here must also pass it to SetCurrent, or the manager goes on
    // writing to the old one.
    std::shared_ptr<MemorySettingsStore> store = std::make_shared<MemorySettingsStore>();
};

// --- Audio players ---

TEST_F(ManagerOptions, AudioPlayersSitOnTheMainCameraWithTheirSettings) {
    // Set before StartAudio, because the music player takes its volume from the configuration when
    // it is set up.
    config->musicVolume = 0.4f;
    StartAudio();
    auto camera = platform::Camera::main();
    ASSERT_TRUE(camera);
    auto sources = camera->gameObject().GetComponents<AudioSource>();
    ASSERT_EQ(sources.size(), 2u);
    // The music player is added first, so it is also the first source found on the camera.
    EXPECT_TRUE(sources[0] == ManagerState::musicAudioSource());
    EXPECT_TRUE(sources[1] == ManagerState::soundsAudioSource());

    EXPECT_TRUE(music().loop);
    EXPECT_FALSE(music().playOnAwake);
    EXPECT_FLOAT_EQ(music().volume, 0.4f);
    EXPECT_FALSE(sounds().loop);
    EXPECT_FALSE(sounds().playOnAwake);
    EXPECT_FLOAT_EQ(sounds().volume, 1.0f);
}

TEST_F(ManagerOptions, MusicPlayerIsTheCamerasExistingSourceAndTheSoundPlayerAlwaysANewOne) {
    auto camera = platform::Camera::CreateMain();
    auto existing = camera->gameObject().AddComponent<AudioSource>();
    existing->clip = Clip("ambience");
    // The source already on the camera is taken over with its clip, and one more is added for
    // sounds, which makes two and not three.
    Vorn::InitializeAudioSystem();

    EXPECT_TRUE(ManagerState::musicAudioSource() == existing);
    EXPECT_EQ(Vorn::GetMusicClip(), existing->clip);
    EXPECT_EQ(camera->gameObject().GetComponents<AudioSource>().size(), 2u);
    EXPECT_FALSE(ManagerState::soundsAudioSource() == existing);
}

TEST_F(ManagerOptions, WithoutMainCameraOneIsCreatedToCarryThePlayers) {
    // Has to exist before the call, since it collects what is logged during its lifetime.
    CapturedLog log;
    Vorn::InitializeAudioSystem();

    auto camera = platform::Camera::main();
    ASSERT_TRUE(camera);
    EXPECT_EQ(camera->gameObject().name, "Main Camera");
    ASSERT_TRUE(ManagerState::musicAudioSource());
    ASSERT_TRUE(ManagerState::soundsAudioSource());
    EXPECT_EQ(&music().gameObject(), &camera->gameObject());
    EXPECT_EQ(&sounds().gameObject(), &camera->gameObject());
    ASSERT_EQ(log.Texts(LogLevel::Warning).size(), 1u);
    EXPECT_THAT(log.Texts(LogLevel::Warning)[0], HasSubstr("no main camera"));

    // Shows that players on the camera made here really play, not just that they exist.
    Vorn::PlaySound(Clip("hit"));
    EXPECT_EQ(Played().size(), 1u);
}

// --- Stored options ---

TEST_F(ManagerOptions, StartupRestoreReadsDefaultsAndWritesEachOptionBackWithASave) {
    struct Case {
        const char* name;
        // Empty means that the key is not written at all, which is a different case from a stored
        // 0.
        std::optional<int> storedMusic;
        bool musicOn;
        // What the setter writes back is always 0 or 1, so a stored 5 becomes 1 and a stored -2
        // becomes 0.
        int rewritten;
    };
    const Case cases[] = {
        {"absent", std::nullopt, true, 1},
        {"stored 0", 0, false, 0},
        {"stored 1", 1, true, 1},
        {"stored 5", 5, true, 1},
        {"stored -2", -2, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store = std::make_shared<MemorySettingsStore>();
        SettingsStore::SetCurrent(store);
        if (c.storedMusic) store->SetInt("MusicEnabled", *c.storedMusic);
        // A copy taken after the case's own SetInt, which is logged as well; only the writes
        // beyond it belong to the restore.
        const Writes before = store->writes();
        // Starts as the opposite of the expected value, so the check below cannot pass unless the
        // restore sets it.
        config->music = !c.musicOn;

        // There are no audio players in this test; the options still reach the configuration and
        // the store.
        RestoreStoredOptions();

        EXPECT_EQ(config->music, c.musicOn);
        // The default of -1 matches neither 0 nor 1, so a key that was not written would show.
        EXPECT_EQ(store->GetInt("MusicEnabled", -1), c.rewritten);
        EXPECT_FLOAT_EQ(store->GetFloat("MusicVolume", -1.0f), 1.0f);
        EXPECT_EQ(store->GetInt("SoundsEnabled", -1), 1);
        EXPECT_FLOAT_EQ(store->GetFloat("SoundsVolume", -1.0f), 1.0f);
        const Writes all = store->writes();
        const Writes restore(all.begin() + static_cast<long>(before.size()), all.end());
        EXPECT_THAT(restore, ElementsAre("MusicEnabled", kSave, "MusicVolume", kSave, "SoundsEnabled", kSave,
                                         "SoundsVolume", kSave));
    }
}

TEST_F(ManagerOptions, StoredZeroStartsSilentWithTheScreensClipInPlace) {
    StartAudio();
    store->SetInt("MusicEnabled", 0);
    RestoreStoredOptions();
    // With music off, PlayMusic takes the clip but does not start it.
    Vorn::PlayMusic(Clip("menu"));
    EXPECT_TRUE(Played().empty());
    EXPECT_FALSE(Vorn::IsPlayingMusic());
}

TEST_F(ManagerOptions, VolumesAreStoredAndAppliedUnclamped) {
    StartAudio();
    // Values above 1 and below 0 pass unchanged into the configuration and the store; no limit is
    // applied on the way.
    Vorn::SetMusicVolume(1.5f);
    Vorn::SetSoundFXVolume(-0.25f);

    EXPECT_FLOAT_EQ(config->musicVolume, 1.5f);
    EXPECT_FLOAT_EQ(music().volume, 1.5f);
    EXPECT_FLOAT_EQ(Vorn::GetMusicVolume(), 1.5f);
    EXPECT_FLOAT_EQ(config->soundfxVolume, -0.25f);
    EXPECT_FLOAT_EQ(Vorn::GetSoundFXVolume(), -0.25f);
    EXPECT_FLOAT_EQ(sounds().volume, 1.0f) << "the sound volume is applied per sound, not to the player";
    EXPECT_FLOAT_EQ(store->GetFloat("MusicVolume"), 1.5f);
    EXPECT_FLOAT_EQ(store->GetFloat("SoundsVolume"), -0.25f);
    EXPECT_THAT(store->writes(), ElementsAre("MusicVolume", kSave, "SoundsVolume", kSave));
}

TEST_F(ManagerOptions, WithoutConfigurationGettersGiveDefaultsAndSettersStillStore) {
    // Cleared before the players are set up, so they too have to do without a configuration.
    ManagerState::config() = nullptr;
    StartAudio();
    EXPECT_FLOAT_EQ(Vorn::GetMusicVolume(), 1.0f);
    EXPECT_FLOAT_EQ(Vorn::GetSoundFXVolume(), 1.0f);
    EXPECT_TRUE(Vorn::GetMusic());
    EXPECT_TRUE(Vorn::GetSoundFX());
    EXPECT_EQ(Vorn::GetAIEngine(), AIEngine::RandomAI);
    EXPECT_EQ(Vorn::GetAIDifficulty(), nullptr);

    Vorn::SetMusicVolume(0.5f);
    Vorn::SetSoundFX(false);
    // Language, debug mode and difficulty have nowhere to go without a configuration; these calls
    // must simply return.
    Vorn::SetLanguage();
    Vorn::SetDebugMode(true);
    Vorn::SetAIDifficulty(Difficulty(AIDifficultyLevel::Hard));
    EXPECT_FLOAT_EQ(music().volume, 0.5f);
    // The volume and the sound switch are stored all the same; the record passed to
    // SetAIDifficulty leaves no write.
    EXPECT_THAT(store->writes(), ElementsAre("MusicVolume", kSave, "SoundsEnabled", kSave));
}

// --- Music ---

TEST_F(ManagerOptions, TheClipAlreadyPlayingIsNotRestartedAndAnotherSwitchesAtOnce) {
    StartAudio();
    auto menu = Clip("menu");
    auto battle = Clip("battle");
    Vorn::PlayMusic(menu);
    // The clip loops, so it is still playing a second later and the second call must not add a new
    // entry.
    now += 1.0;
    Vorn::PlayMusic(menu);
    ASSERT_EQ(Played().size(), 1u);
    EXPECT_TRUE(Played()[0].loop);
    EXPECT_TRUE(Vorn::IsPlayingMusic());

    Vorn::PlayMusic(battle);
    ASSERT_EQ(Played().size(), 2u);
    EXPECT_EQ(Played()[0].stopTime, now) << "the old clip stops when the new one starts";
    EXPECT_EQ(Played()[1].clip, "battle");
    // The new clip loops, so its end stays open until something stops it.
    EXPECT_EQ(Played()[1].stopTime, kForever);
    EXPECT_EQ(Vorn::GetMusicClip(), battle);

    // An empty clip is ignored: the battle music stays in place and plays on.
    Vorn::PlayMusic(Ref<AudioClip>());
    EXPECT_EQ(Vorn::GetMusicClip(), battle);
    EXPECT_EQ(Played().size(), 2u);
}

TEST_F(ManagerOptions, TheSameClipPlaysAgainOnceItHasEnded) {
    StartAudio();
    auto jingle = Clip("jingle", 2.0f);
    // Looping has to be off here, as a looping clip would not come to an end.
    Vorn::LoopMusic(false);
    EXPECT_FALSE(Vorn::IsMusicLooped());
    Vorn::PlayMusic(jingle);
    // The 2 second clip ended a second ago, so the same clip now counts as not playing and may
    // start again.
    now += 3.0;
    EXPECT_FALSE(Vorn::IsPlayingMusic());
    Vorn::PlayMusic(jingle);
    EXPECT_EQ(Played().size(), 2u);
    EXPECT_TRUE(Vorn::IsPlayingMusic());
}

TEST_F(ManagerOptions, MusicSwitch) {
    StartAudio();
    auto menu = Clip("menu");

    // Off: the clip is set but not played; on: it plays.
    Vorn::SetMusic(false);
    Vorn::PlayMusic(menu);
    EXPECT_EQ(Vorn::GetMusicClip(), menu);
    EXPECT_TRUE(Played().empty());
    Vorn::SetMusic(true);
    ASSERT_EQ(Played().size(), 1u);
    EXPECT_TRUE(Vorn::IsPlayingMusic());

    // On again while it plays: it goes on.
    Vorn::SetMusic(true);
    EXPECT_EQ(Played().size(), 1u);

    // Off while it plays stops it; on again plays the same clip again.
    now += 1.0;
    Vorn::SetMusic(false);
    EXPECT_FALSE(Vorn::IsPlayingMusic());
    EXPECT_EQ(Played()[0].stopTime, now);
    Vorn::SetMusic(true);
    ASSERT_EQ(Played().size(), 2u);
    EXPECT_EQ(Played()[1].clip, "menu");

    // Five SetMusic calls give five writes, each with its save. The call that switched on music
    // that was already on is among them, so an unchanged value is stored again.
    EXPECT_THAT(store->writes(), ElementsAre("MusicEnabled", kSave, "MusicEnabled", kSave, "MusicEnabled", kSave,
                                             "MusicEnabled", kSave, "MusicEnabled", kSave));
    EXPECT_EQ(store->GetInt("MusicEnabled", -1), 1);
}

TEST_F(ManagerOptions, MusicOnWithNoClipPlaysNothing) {
    StartAudio();
    Vorn::SetMusic(false);
    // Switching on tries to start the current clip; with none set, this and the PlayMusic below
    // must do nothing.
    Vorn::SetMusic(true);
    Vorn::PlayMusic();
    EXPECT_TRUE(Played().empty());
    EXPECT_FALSE(Vorn::IsPlayingMusic());
    EXPECT_EQ(Vorn::GetMusicClip(), nullptr);
}

TEST_F(ManagerOptions, WithoutPlayersMusicAndSoundsAreIgnored) {
    // StartAudio was not called, so there is no player to act on. The questions below must answer
    // false or null instead of reaching for one.
    Vorn::PlayMusic(Clip("menu"));
    Vorn::PlayMusic();
    Vorn::StopMusic();
    Vorn::LoopMusic(true);
    Vorn::PlaySound(Clip("hit"));
    Vorn::StopSounds();
    EXPECT_TRUE(Played().empty());
    EXPECT_FALSE(Vorn::IsPlayingMusic());
    EXPECT_FALSE(Vorn::IsMusicLooped());
    EXPECT_FALSE(Vorn::IsPlayingSoundFX());
    EXPECT_EQ(Vorn::GetMusicClip(), nullptr);
}

// --- Sound effects ---

TEST_F(ManagerOptions, SoundsPlayAtTheOptionOrTheGivenVolumeOverEachOther) {
    StartAudio();
    // The option applies to sounds played without a volume of their own: the first and third take
    // 0.3, the second keeps its 0.8.
    Vorn::SetSoundFXVolume(0.3f);
    Vorn::PlaySound(Clip("punch"));
    Vorn::PlaySound(Clip("kick"), 0.8f);
    Vorn::PlaySound(Resource<AudioClip>{"sounds/block.wav", Clip("block")});

    ASSERT_EQ(Played().size(), 3u);
    EXPECT_FLOAT_EQ(Played()[0].volume, 0.3f);
    EXPECT_FLOAT_EQ(Played()[1].volume, 0.8f);
    EXPECT_FLOAT_EQ(Played()[2].volume, 0.3f);
    for (const PlayedClip& p : Played()) {
        EXPECT_TRUE(p.oneShot) << p.clip;
        // A one-shot ends at its start plus its length, here now + 2. An earlier end would mean
        // that a later sound had cut it off.
        EXPECT_EQ(p.stopTime, now + 2.0) << p.clip << " plays on over the others";
    }
    EXPECT_FLOAT_EQ(sounds().volume, 1.0f);
    // One-shots do not occupy the player's own clip, which is what lets them overlap.
    EXPECT_EQ(sounds().clip, nullptr);
}

TEST_F(ManagerOptions, SoundsOffPlaysNothingAndLeavesPlayingSoundsAlone) {
    StartAudio();
    Vorn::PlaySound(Clip("long", 5.0f));
    // Switching sounds off blocks new ones but does not stop those playing, unlike
    // SetMusic(false), which stops the music.
    Vorn::SetSoundFX(false);
    EXPECT_FALSE(config->soundfx);
    EXPECT_EQ(store->GetInt("SoundsEnabled", -1), 0);
    Vorn::PlaySound(Clip("punch"));
    Vorn::PlaySound(Clip("kick"), 0.8f);
    Vorn::PlaySound(std::vector<Resource<AudioClip>>{{"a", Clip("a")}});

    ASSERT_EQ(Played().size(), 1u);
    // The long sound keeps its full 5 seconds, and none of the three calls after the switch added
    // an entry.
    EXPECT_EQ(Played()[0].stopTime, now + 5.0);
    EXPECT_TRUE(Vorn::IsPlayingSoundFX());
}

TEST_F(ManagerOptions, SoundFromAListIsDrawnFromTheFightGenerator) {
    StartAudio();
    const std::vector<Resource<AudioClip>> clips = {{"a", Clip("a")}, {"b", Clip("b")}, {"c", Clip("c")}};
    // A second generator with the same seed as the engine's foretells each draw, so the test knows
    // which clip must come.
    RandomGenerator expected(platform::Random::kEngineDefaultSeed);
    for (int i = 0; i < 6; ++i) {
        // The upper bound is exclusive: 0 to 2, one index for each of the three clips.
        int index = expected.Range(0, 3);
        Vorn::PlaySound(clips);
        ASSERT_EQ(Played().size(), static_cast<size_t>(i + 1));
        EXPECT_EQ(Played().back().clip, clips[static_cast<size_t>(index)]->name);
    }
    // Equal states show that each sound cost exactly one draw; an extra one would shift every
    // later draw of the fight.
    EXPECT_EQ(platform::Random::Engine().state(), expected.state());

    // An empty list draws nothing; with sounds off the draw still happens, so that both peers of a network game
    // keep the same sequence whatever their sound options.
    Vorn::PlaySound(std::vector<Resource<AudioClip>>{});
    EXPECT_EQ(platform::Random::Engine().state(), expected.state());
    Vorn::SetSoundFX(false);
    Vorn::PlaySound(clips);
    // Moves the expected generator on by the one draw that the silent call must have made.
    expected.Range(0, 3);
    EXPECT_EQ(platform::Random::Engine().state(), expected.state());
    EXPECT_EQ(Played().size(), 6u);
}

TEST_F(ManagerOptions, IsPlayingSoundFXFollowsTheOneShots) {
    StartAudio();
    EXPECT_FALSE(Vorn::IsPlayingSoundFX());

    Vorn::PlaySound(Clip("short", 1.0f));
    Vorn::PlaySound(Clip("long", 3.0f));
    EXPECT_TRUE(Vorn::IsPlayingSoundFX());
    // At 2 seconds the 1 second sound is over and the 3 second one is not; another 1.5 makes 3.5,
    // and both are over.
    now += 2.0;
    EXPECT_TRUE(Vorn::IsPlayingSoundFX()) << "the long one still plays";
    now += 1.5;
    EXPECT_FALSE(Vorn::IsPlayingSoundFX());

    Vorn::PlaySound(Clip("again", 3.0f));
    // No time has passed since the sound began, so it is the stop and not its length that ends it.
    Vorn::StopSounds();
    EXPECT_FALSE(Vorn::IsPlayingSoundFX());

    // Music on its own player does not count as a sound.
    Vorn::PlayMusic(Clip("menu"));
    EXPECT_FALSE(Vorn::IsPlayingSoundFX());
}

// --- Language ---

TEST_F(ManagerOptions, LanguageByName) {
    auto english = Language("English");
    auto french = Language("Français");
    // The same name twice: the search must settle on the first. The references are compared as
    // objects, so picking this one would be noticed.
    auto secondFrench = Language("Français");
    config->languages = {english, french, secondFrench};
    config->selectedLanguage = english;

    Vorn::SetLanguage("Français");
    EXPECT_EQ(config->selectedLanguage, french);
    Vorn::SetLanguage("Klingon");
    EXPECT_EQ(config->selectedLanguage, french) << "an unknown name leaves the language as it was";
    Vorn::SetLanguage("");
    EXPECT_EQ(config->selectedLanguage, french);
}

TEST_F(ManagerOptions, DefaultLanguage) {
    struct Case {
        const char* name;
        std::vector<bool> defaults;  // one language per entry, named "L0", "L1" …
        int selected;                // -1: none
        bool warns;
    };
    const Case cases[] = {
        {"the first marked one", {false, true, true}, 1, false},
        {"none marked: the first", {false, false}, 0, true},
        {"no languages", {}, -1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        config->languages.clear();
        for (size_t i = 0; i < c.defaults.size(); ++i)
            config->languages.push_back(Language("L" + std::to_string(i), c.defaults[i]));
        // Cleared so that the case without languages can show that nothing was chosen, and no
        // choice is left over from the case before.
        config->selectedLanguage = nullptr;
        // A new log for each case, so the count below covers one SetLanguage call.
        CapturedLog log;

        Vorn::SetLanguage();

        // A negative index cannot be looked up in the list, so the case without languages is
        // checked apart.
        if (c.selected < 0) {
            EXPECT_EQ(config->selectedLanguage, nullptr);
        } else {
            EXPECT_EQ(config->selectedLanguage, config->languages[static_cast<size_t>(c.selected)]);
        }
        EXPECT_EQ(log.Texts(LogLevel::Warning).size(), c.warns ? 1u : 0u);
    }
}

TEST_F(ManagerOptions, DefaultLanguageWarningNamesTheLanguageChosen) {
    // The null entry has to be passed over. None of the others is marked as default, so the first
    // real language, at index 1, is taken with a warning.
    config->languages = {nullptr, Language("Deutsch"), Language("English")};
    CapturedLog log;
    Vorn::SetLanguage();
    EXPECT_EQ(config->selectedLanguage, config->languages[1]);
    ASSERT_EQ(log.Texts(LogLevel::Warning).size(), 1u);
    EXPECT_THAT(log.Texts(LogLevel::Warning)[0], HasSubstr("\"Deutsch\""));
}

// --- Debug mode and AI ---

TEST_F(ManagerOptions, DebugModeShowsAndHidesBothDebugTexts) {
    AddDebugTexts();
    // Off, on, off covers both changes, and the first round checks that switching off sets the
    // labels whatever state they began in.
    for (bool on : {false, true, false}) {
        Vorn::SetDebugMode(on);
        EXPECT_EQ(config->debugOptions->debugMode, on);
        EXPECT_EQ(ManagerState::debugger1()->enabled(), on);
        EXPECT_EQ(ManagerState::debugger2()->enabled(), on);
    }
    EXPECT_TRUE(store->writes().empty()) << "nothing is stored under \"DebugMode\"";

    // The destruction takes effect at the end of the frame, which is why EndOfFrame follows.
    // SetDebugMode must then skip the missing label and still show the first one.
    World::Destroy(ManagerState::debugger2());
    World::EndOfFrame();
    Vorn::SetDebugMode(true);
    EXPECT_TRUE(ManagerState::debugger1()->enabled());
}

TEST_F(ManagerOptions, AIEngineIsKeptInTheConfigurationOnly) {
    // Both values of the engine are set in turn, so a getter that always gave the default RandomAI
    // would fail on the first.
    Vorn::SetAIEngine(AIEngine::FuzzyAI);
    EXPECT_EQ(config->aiOptions->engine, AIEngine::FuzzyAI);
    EXPECT_EQ(Vorn::GetAIEngine(), AIEngine::FuzzyAI);
    Vorn::SetAIEngine(AIEngine::RandomAI);
    EXPECT_EQ(Vorn::GetAIEngine(), AIEngine::RandomAI);
    EXPECT_TRUE(store->writes().empty());
}

TEST_F(ManagerOptions, DifficultyFromTheListIsSelectedAndItsIndexStored) {
    auto easy = Difficulty(AIDifficultyLevel::Easy);
    auto hard = Difficulty(AIDifficultyLevel::Hard);
    auto secondHard = Difficulty(AIDifficultyLevel::Hard);
    // The index in this list is what gets stored, so the order of the records matters to a saved
    // choice.
    config->aiOptions->difficultySettings = {easy, hard, secondHard};

    // Looked up by level, the first record that matches wins: index 1, although index 2 has the
    // same level.
    Vorn::SetAIDifficulty(AIDifficultyLevel::Hard);
    EXPECT_EQ(Vorn::GetAIDifficulty(), hard);
    EXPECT_EQ(config->aiOptions->selectedDifficultyLevel, AIDifficultyLevel::Hard);
    EXPECT_EQ(store->GetInt("DifficultyLevel", -1), 1);

    // Passed as a record, it is found by identity, so the second Hard gives index 2 and not the 1
    // that its level would give.
    Vorn::SetAIDifficulty(secondHard);
    EXPECT_EQ(Vorn::GetAIDifficulty(), secondHard);
    EXPECT_EQ(store->GetInt("DifficultyLevel", -1), 2);
    EXPECT_THAT(store->writes(), ElementsAre("DifficultyLevel", kSave, "DifficultyLevel", kSave));

    // A level without a record changes nothing.
    Vorn::SetAIDifficulty(AIDifficultyLevel::Impossible);
    EXPECT_EQ(Vorn::GetAIDifficulty(), secondHard);
    EXPECT_EQ(config->aiOptions->selectedDifficultyLevel, AIDifficultyLevel::Hard);
    // Still the two keys and two saves from before; the failed lookup wrote nothing.
    EXPECT_EQ(store->writes().size(), 4u);
}

TEST_F(ManagerOptions, DifficultyOutsideTheListIsSelectedButNotStored) {
    auto hard = Difficulty(AIDifficultyLevel::Hard);
    config->aiOptions->difficultySettings = {Difficulty(AIDifficultyLevel::Easy), hard};
    // Equal in content but another object, so it has no index in the list that could be stored.
    auto lookalike = hard->Clone();

    Vorn::SetAIDifficulty(lookalike);
    EXPECT_EQ(Vorn::GetAIDifficulty(), lookalike);
    // The selected level is taken from the record itself, so it is set even for one outside the
    // list.
    EXPECT_EQ(config->aiOptions->selectedDifficultyLevel, AIDifficultyLevel::Hard);
    EXPECT_TRUE(store->writes().empty()) << "only the same record object counts as in the list";

    // An empty record is ignored and the earlier choice stays.
    Vorn::SetAIDifficulty(Ref<AIDifficultySettings>());
    EXPECT_EQ(Vorn::GetAIDifficulty(), lookalike);
}

}  // namespace
}  // namespace vorn
