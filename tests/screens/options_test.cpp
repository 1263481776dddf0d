// The options screen over the manager's settings.
#include <cmath>
#include <string>
#include <vector>

#include "ScreenFixture.h"
#include "controllers/RandomAI.h"
#include "data/AIRecords.h"
#include "data/FightOptions.h"
#include "platform/settings/SettingsStore.h"
#include "platform/types/TypeRegistry.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextLabel.h"
#include "screens/OptionsScreen.h"
#include "support/ManagerState.h"

namespace vorn::testing {
namespace {

using platform::SettingsStore;
using platform::TypeRegistry;

// Moves real toggles and sliders and follows each change through DefaultOptionsScreen into Vorn's
// settings and, for the values that are kept, into SettingsStore. SetUp binds every control's
// onValueChanged to a method of the screen, so setting a control is enough to run the whole path.
// The setters work only between OnShow and OnHide, so a test that expects a change shows the
// screen first. The store is emptied at the end of SetUp, which lets a test take the presence of a
// key as proof that its own steps wrote it.
Ref<AIDifficultySettings> Difficulty(AIDifficultyLevel level) {
    auto record = New<AIDifficultySettings>();
    record->difficultyLevel = level;
    return record;
}

class OptionsTest : public ScreenTest {
public:
    void SetUp() override {
        auto& ai = *h.config->aiOptions;
        // The three records are in place before the base SetUp starts the game. Their positions 0,
        // 1 and 2 are the values the difficulty slider offers.
        ai.difficultySettings = {Difficulty(AIDifficultyLevel::Easy), Difficulty(AIDifficultyLevel::Normal),
                                 Difficulty(AIDifficultyLevel::Hard)};
        ScreenTest::SetUp();
        options = World::CreateGameObject("Options")->AddComponent<DefaultOptionsScreen>();
        screen = {};
        options->cancelSound = Clip("cancel");
        Handle<GameObject> root(&options->gameObject());
        musicToggle = Control<Toggle>("Music", 0, 0, root);
        musicSlider = Control<Slider>("Music volume", 0, -30, root);
        soundToggle = Control<Toggle>("Sound", 0, -60, root);
        difficulty = Control<Slider>("Difficulty", 0, -90, root);
        debugToggle = Control<Toggle>("Debug", 0, -120, root);
        options->musicToggle = musicToggle;
        options->musicSlider = musicSlider;
        options->soundToggle = soundToggle;
        options->difficultySlider = difficulty;
        options->debugModeToggle = debugToggle;
        options->difficultyName = Label("Difficulty name");
        options->aiEngineName = Label("Engine name");
        // The template's bindings, as designer data would make them.
        musicToggle->onValueChanged.Add([this](bool) { options->ToggleMusic(); });
        soundToggle->onValueChanged.Add([this](bool) { options->ToggleSoundFX(); });
        debugToggle->onValueChanged.Add([this](bool) { options->ToggleDebugMode(); });
        // The binding hands over the slider itself, not the new number, so SetMusicVolume reads
        // the value from the control.
        musicSlider->onValueChanged.Add([this](float) { options->SetMusicVolume(musicSlider.Get()); });
        difficulty->onValueChanged.Add([this](float) { options->SetAIDifficulty(difficulty.Get()); });
        // Comes last, so nothing stored during the setup is left to confuse the HasKey checks or
        // the -1 defaults.
        Store().DeleteAll();
    }

    Handle<platform::Text> Label(const std::string& name) {
        return World::CreateGameObject(name, Handle<GameObject>(&options->gameObject()))
            ->AddComponent<platform::Text>();
    }
    static SettingsStore& Store() { return *SettingsStore::Current(); }
    // Returns a reference to the live list, so a test that replaces the records sees its own ones
    // here.
    const std::vector<Ref<AIDifficultySettings>>& Records() { return h.config->aiOptions->difficultySettings; }
    std::string DifficultyShown() { return options->difficultyName->text; }

    Handle<DefaultOptionsScreen> options;
    Handle<Toggle> musicToggle, soundToggle, debugToggle;
    Handle<Slider> musicSlider, difficulty;
};

TEST_F(OptionsTest, TheDifficultySliderRunsOverTheRecordsAndStoresTheOneChosen) {
    options->OnShow();
    EXPECT_EQ(difficulty->minValue, 0.0f);
    // With three records the slider ends at 3 - 1 = 2, and whole numbers make every position a
    // valid index.
    EXPECT_EQ(difficulty->maxValue, 2.0f);
    EXPECT_TRUE(difficulty->wholeNumbers);
    difficulty->SetValue(2);
    EXPECT_EQ(Vorn::GetAIDifficulty(), Records()[2]);
    // The default of -1 can't be mistaken for a stored difficulty, so a missing key fails the
    // check.
    EXPECT_EQ(Store().GetInt("DifficultyLevel", -1), 2);
    EXPECT_EQ(DifficultyShown(), "Hard");
}

TEST_F(OptionsTest, ASliderValueIsRoundedHalfToEvenToARecord) {
    options->OnShow();
    // After OnShow the screen's own slider takes whole numbers only, so a separate one has to
    // supply the halves. Its maximum of 3 leaves room for 2.5.
    auto free = Control<Slider>("Free", 200, 0, Handle<GameObject>(&options->gameObject()));
    free->maxValue = 3;
    // Halves go to the even neighbour: 0.5 to 0, 1.5 to 2 and 2.5 to 2. Rounding halves up would
    // give 1, 2 and 3, and 3 is past the last of the three records.
    for (const auto& [value, record] : std::vector<std::pair<float, size_t>>{{0.5f, 0}, {1.5f, 2}, {2.5f, 2}}) {
        SCOPED_TRACE(value);
        free->SetValue(value);
        options->SetAIDifficulty(free.Get());
        EXPECT_EQ(Vorn::GetAIDifficulty(), Records()[record]);
    }
}

TEST_F(OptionsTest, ChoosingTheSecondRecordOfALevelSelectsTheFirstWhileTheSliderStays) {
    h.config->aiOptions->difficultySettings = {Difficulty(AIDifficultyLevel::Easy),
                                               Difficulty(AIDifficultyLevel::Normal),
                                               Difficulty(AIDifficultyLevel::Normal)};
    // Starts from Easy, so that ending on a Normal record is a visible change.
    Vorn::SetAIDifficulty(Records()[0]);
    options->OnShow();
    // Position 2 holds the second Normal record. The choice is resolved by its level, which finds
    // the first Normal at index 1; the slider itself is not moved back from 2.
    difficulty->SetValue(2);
    EXPECT_EQ(Vorn::GetAIDifficulty(), Records()[1]);
    EXPECT_EQ(Store().GetInt("DifficultyLevel", -1), 1);
    EXPECT_EQ(difficulty->value(), 2.0f);
    EXPECT_EQ(DifficultyShown(), "Normal");
}

TEST_F(OptionsTest, OpeningWithARecordOutsideTheListStoresNoDifficulty) {
    h.config->aiOptions->selectedDifficulty = Difficulty(AIDifficultyLevel::VeryHard);
    // Moves the slider without running its binding, so a stored key afterwards could come only
    // from OnShow.
    difficulty->SetValueWithoutNotify(1);
    options->OnShow();
    EXPECT_FALSE(Store().HasKey("DifficultyLevel"));
    // The chosen record is not in the list, so the slider has no position for it. Opening the
    // screen must still keep it selected and show its name.
    EXPECT_EQ(h.config->aiOptions->selectedDifficulty->difficultyLevel, AIDifficultyLevel::VeryHard);
    EXPECT_EQ(DifficultyShown(), "VeryHard");
}

TEST_F(OptionsTest, WithoutRecordsTheDifficultySliderIsNotInteractableAndReadsNothing) {
    h.config->aiOptions->difficultySettings.clear();
    // With no selected record either, the label has no level to name and stays empty.
    h.config->aiOptions->selectedDifficulty = nullptr;
    options->OnShow();
    EXPECT_FALSE(difficulty->interactable());
    EXPECT_EQ(DifficultyShown(), "");
    // Called directly, past the disabled slider: the method itself has to cope with an empty list
    // and must not index into it.
    options->SetAIDifficulty(difficulty.Get());
    EXPECT_FALSE(Store().HasKey("DifficultyLevel"));
}

TEST_F(OptionsTest, TheAIEngineFollowsTheAddOn) {
    for (bool addon : {true, false}) {
        SCOPED_TRACE(addon);
        ManagerState::isAiAddonInstalled() = addon;
        // Both passes start from the same engine, so the sequence of names depends on the add-on
        // flag alone.
        Vorn::SetAIEngine(AIEngine::RandomAI);
        options->OnShow();
        std::vector<std::string> shown;
        for (int i = 0; i < 2; ++i) {
            options->ToggleAIEngine();
            shown.push_back(options->aiEngineName->text);
        }
        // With the add-on the first toggle moves from Random to Fuzzy and the second one back.
        // Without it there is no second engine to move to, so both toggles end on Random.
        EXPECT_EQ(shown, addon ? (std::vector<std::string>{"Fuzzy", "Random"})
                               : (std::vector<std::string>{"Random", "Random"}));
        EXPECT_FALSE(Store().HasKey("AIEngine"));
        options->OnHide();
    }
}

TEST_F(OptionsTest, TheDebugToggleFlipsTheModeAndBothTextsAndStoresNothing) {
    options->OnShow();
    for (bool on : {true, false}) {
        // The binding ignores the toggle's value and flips the mode, so the two agree only because
        // both start switched off.
        debugToggle->SetIsOn(on);
        EXPECT_EQ(h.config->debugOptions->debugMode, on);
        EXPECT_EQ(Vorn::debugger1()->enabled(), on);
        EXPECT_EQ(Vorn::debugger2()->enabled(), on);
    }
    EXPECT_FALSE(Store().HasKey("DebugMode"));
}

TEST_F(OptionsTest, SettersDoNothingBeforeShowAndAfterHide) {
    const float volume = Vorn::GetMusicVolume();
    // The first pass uses a screen that was never shown, the second one that was shown and hidden
    // again. Both must ignore the setters in the same way.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        if (pass == 1) {
            options->OnShow();
            options->OnHide();
            // Removes anything written while the screen was open, so the key checks judge the
            // calls below alone.
            Store().DeleteAll();
        }
        options->SetMusicVolume(0.25f);
        options->SetSoundFX(false);
        options->SetMusic(false);
        options->SetDebugMode(true);
        options->SetAIDifficulty(Records()[2]);
        // Takes the other way in, through the control's binding, which must be ignored like the
        // direct calls.
        musicSlider->SetValue(0.1f);
        EXPECT_EQ(Vorn::GetMusicVolume(), volume);
        EXPECT_TRUE(Vorn::GetSoundFX());
        EXPECT_TRUE(Vorn::GetMusic());
        EXPECT_FALSE(h.config->debugOptions->debugMode);
        EXPECT_FALSE(Store().HasKey("DifficultyLevel"));
        EXPECT_FALSE(Store().HasKey("MusicVolume"));
    }
}

TEST_F(OptionsTest, MusicOffStopsItAtOnceAndOnPlaysTheCurrentClipAgain) {
    // Something has to be playing first: switching off must stop it but keep the clip, since
    // switching on again has no other source for what to play.
    Vorn::PlayMusic(Clip("menu music").asset);
    options->OnShow();
    musicToggle->SetIsOn(false);
    EXPECT_FALSE(Vorn::IsPlayingMusic());
    EXPECT_EQ(Store().GetInt("MusicEnabled", -1), 0);
    musicToggle->SetIsOn(true);
    EXPECT_TRUE(Vorn::IsPlayingMusic());
    EXPECT_EQ(Vorn::GetMusicClip()->name, "menu music");
    EXPECT_EQ(Store().GetInt("MusicEnabled", -1), 1);
}

TEST_F(OptionsTest, TheMusicSliderSetsAndStoresTheVolumeAsItMoves) {
    options->OnShow();
    for (float value : {0.9f, 0.8f, 0.7f}) {
        // Each step is checked before the next, so a volume that is applied only once the slider
        // comes to rest would fail here.
        musicSlider->SetValue(value);
        EXPECT_FLOAT_EQ(Vorn::GetMusicVolume(), value);
    }
    EXPECT_NEAR(Store().GetFloat("MusicVolume", -1), 0.7f, 1e-6);
}

// A key-remap package whose window is shown and hidden by a static operation.
struct FakeKeyRemap : platform::Component {};
// Lives outside the fixture because the registered function captures nothing. The test sets it
// back to zero before each case.
int windowToggles = 0;

TEST_F(OptionsTest, TheChangeControlsButtonAndWindowNeedTheKeyRemapPackageSelected) {
    // The fake type and its function are registered once, under the names the screen looks up, so
    // the cases differ only in the installed flag and the selected manager.
    TypeRegistry::Register<FakeKeyRemap>(kKeyRemapWindowType);
    TypeRegistry::RegisterFunction<void()>(kKeyRemapWindowType, kKeyRemapWindowToggle, [] { ++windowToggles; });
    auto change = Control<Button>("Change controls", 200, 0, Handle<GameObject>(&options->gameObject()));
    options->changeControlsButton = change;
    struct Case {
        bool installed;
        InputManagerType manager;
        bool active;
    };
    for (const Case& c : {Case{false, InputManagerType::KeyRemapPackage, false},
                          Case{true, InputManagerType::EngineInputManager, false},
                          Case{true, InputManagerType::KeyRemapPackage, true}}) {
        SCOPED_TRACE(c.active);
        ManagerState::isKeyRemapInstalled() = c.installed;
        h.config->inputOptions->inputManagerType = c.manager;
        windowToggles = 0;
        options->OnShow();
        EXPECT_EQ(change->gameObject().activeSelf(), c.active);
        options->GoToControlsScreen();
        options->GoToControlsScreen();
        // Every call toggles the window once, so two calls count 2 when the package is installed
        // and selected. If either condition is missing, the calls do nothing.
        EXPECT_EQ(windowToggles, c.active ? 2 : 0);
        options->OnHide();
    }
}

TEST_F(OptionsTest, ControllerCancelClicksTheCancelButtonOrOnlySounds) {
    int clicks = 0;
    options->OnShow();
    // The last flag is the cancel press. It stays set, so the second DoFixedUpdate below sees a
    // cancel as well.
    input[0] = {0, 0, false, false, false, true};
    options->DoFixedUpdate();
    // No cancelButton is assigned yet, so there is nothing to click and the sound is the only
    // result.
    EXPECT_EQ(Played(), (std::vector<std::string>{"cancel"}));
    auto back = Control<Button>("Back", 200, 0, Handle<GameObject>(&options->gameObject()));
    back->onClick.Add([&clicks] { ++clicks; });
    options->cancelButton = back;
    options->DoFixedUpdate();
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace vorn::testing
