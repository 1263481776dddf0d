// Screen switching: every switch fades out over half its time with menu input off, then the worker fades back in,
// ends any match, hides the current screen and shows the next one (or falls back when its template is missing).
#include <string>
#include <string_view>
#include <type_traits>

#include "core/Vorn.h"
#include "core/VornState.h"
#include "data/GlobalInfo.h"
#include "core/CameraFade.h"
#include "platform/log/Log.h"
#include "platform/object/Template.h"
#include "platform/object/World.h"
#include "screens/Screens.h"

namespace vorn {

using platform::GameObject;
using platform::Handle;
using platform::Log;
using platform::LogLevel;
using platform::World;

namespace {

// Dereferenced without a check, unlike the options' getters with their defaults: a configuration
// must be in place before a switch starts or a template is asked for.
GlobalInfo& Config() { return *Vorn::state().config; }
// The configuration's gameGUI must be set too: the fade color, the fade durations and nearly every
// screen template are read through it.
GameGUI& Gui() { return *Config().gameGUI; }

using Worker = void (*)(float);

// The first half of every switch. The continuation owns what the worker needs; a later switch that replaces this
// fade drops it unrun, and the later continuation turns input back on for both.
template <class ShowWorker>
void FadeOutThen(float fadeTime, ShowWorker worker) {
    // Input goes off before the fade begins, because the old screen stays up for the whole fade
    // and could otherwise start a second switch. A scene without an event system just skips this.
    if (auto& events = Vorn::state().eventSystem) events->SetEnabled(false);
    // A network drop during this fade is the other device leaving with us when this switch goes to the main menu.
    if constexpr (std::is_same_v<ShowWorker, Worker>)
        Vorn::state().switchingToMainMenu = worker == &Vorn::ShowMainMenuScreen;
    else
        Vorn::state().switchingToMainMenu = false;
    // False fades out and true, in BeginSwitch, fades back in. With a fadeTime of 1.0 the screen
    // darkens for 0.5 and the worker gets the other 0.5 for its fade-in.
    CameraFade::StartAlphaFade(Gui().screenFadeColor, false, fadeTime * 0.5f, 0, [fadeTime, worker] {
        // The flag covers the fade alone. It is cleared before the worker runs, so that a switch
        // started by the worker can set it anew without this line wiping it.
        Vorn::state().switchingToMainMenu = false;
        // Input comes back before the worker runs, not after: a worker may start another switch at
        // once, as the missing versus menu does, and that switch's own input-off must be the last
        // word. The event system is read again here because it may have changed during the fade.
        if (auto& events = Vorn::state().eventSystem) events->SetEnabled(true);
        worker(fadeTime * 0.5f);
    });
}

// A story screen's next action: a public starter, so the next switch fades out again, with this worker's time.
template <Worker Starter>
Vorn::Action Then(float fadeTime) {
    // The time is the worker's half, so chained switches get shorter: a game over switch of 1.0
    // hands its worker 0.5, and the main menu switch that follows spends 0.25 fading out and 0.25
    // fading in.
    return [fadeTime] { Starter(fadeTime); };
}

// The defaults are the common case: the match ends, while the network and the input lock are left
// alone. A worker names just the steps in which it differs.
struct SwitchSteps {
    bool closeNetwork = false;
    bool lockInputs = false;
    bool endGame = true;
};

// What every worker does before it shows anything.
void BeginSwitch(float fadeTime, SwitchSteps steps) {
    // This can run twice within one switch, for instance when the intro template is missing and
    // the main menu worker repeats it, so it has to bear being called with nothing left to close.
    if (steps.closeNetwork) Vorn::EnsureNetworkDisconnection();
    // The time is used whole, since FadeOutThen has already halved it. The new screen is built
    // later in the same call, while the fade-in has only just begun.
    CameraFade::StartAlphaFade(Gui().screenFadeColor, true, fadeTime, 0);
    // The lock is raised here but not lowered: a switch without this step leaves it as it finds
    // it.
    if (steps.lockInputs) Config().lockInputs = true;
    if (steps.endGame) Vorn::EndGame();
    // currentScreen is not reset here. ShowScreen replaces it once the next screen exists, and
    // until then HideScreen's own check copes with the old handle.
    Vorn::HideScreen(Vorn::state().currentScreen);
}

// An empty message is not logged; an empty fallback shows nothing.
void ShowOrFallback(const Resource<Template>& screen, const Vorn::Action& next, float fadeTime,
                    std::string_view missing, LogLevel level, Worker fallback) {
    // The choice depends on the template being set, not on a screen really appearing: if the
    // template builds nothing usable, ShowScreen logs that and the fallback does not run.
    if (screen) return Vorn::ShowScreen(screen, next);
    if (!missing.empty()) Log::Write(level, missing);
    // A fallback worker gets the same time, not half of it, because the screen is already dark and
    // it merely restarts the fade-in. A fallback that is a starter splits the time again.
    if (fallback) fallback(fadeTime);
}

// For screens that choose their own way onward: they get an empty next action.
void ShowScreenOrLog(const Resource<Template>& screen, float fadeTime, std::string_view missing, LogLevel level,
                     Worker fallback) {
    ShowOrFallback(screen, {}, fadeTime, missing, level, fallback);
}

// The lobbies and the connection-lost screen need the network add-on even when their template is set.
void ShowNetworkScreen(const Resource<Template>& screen, float fadeTime, std::string_view missing) {
    // The network is closed before either check, so a lobby starts without the connection of an
    // earlier session, and both ways out to the main menu have it closed as well.
    BeginSwitch(fadeTime, {.closeNetwork = true});
    // The template is checked first, so when both it and the add-on are absent the log names the
    // template alone.
    if (!screen) {
        Log::Error(missing);
        return Vorn::ShowMainMenuScreen(fadeTime);
    }
    if (!Vorn::state().isNetworkAddonInstalled) {
        Log::Warning("Network Addon not found!");
        return Vorn::ShowMainMenuScreen(fadeTime);
    }
    Vorn::ShowScreen(screen, {});
}

// Null when no run has chosen a story: the opening and the ending have no template to read then.
const CharacterStory* PlayedStory() {
    // The pointer is borrowed from the progress, which keeps the story alive: use it within the
    // worker and don't store it. It is null both without any progress and when the progress holds
    // no story.
    const Ref<StoryModeProgress>& progress = Vorn::state().storyModeProgress;
    return progress ? progress->characterStory.get() : nullptr;
}

// The caller has already run BeginSwitch. The main menu worker runs it again, which restarts the
// fade-in with the same time.
void ShowMainMenuForMissingStory(std::string_view screenName, float fadeTime) {
    Log::Error("Story mode: no character story is being played, so there is no " + std::string(screenName) +
               " screen to show; going to the main menu.");
    Vorn::ShowMainMenuScreen(fadeTime);
}

// Gives LaunchGame the shape of a worker so that it can serve as a fallback. The switch's time is
// ignored, because a fight fades in with its own configured duration.
void LaunchWithGameFade(float) { Vorn::LaunchGame(Gui().gameFadeDuration); }

// Both players are written on every call, so no mode inherits a computer player from the one
// before: training after a match of two computer players sets both back to false.
void SetMode(GameMode mode, bool player1Cpu, bool player2Cpu) {
    Vorn::state().gameMode = mode;
    Vorn::SetCPU(1, player1Cpu);
    Vorn::SetCPU(2, player2Cpu);
}

}  // namespace

Handle<VornScreen> Vorn::currentScreen() { return state().currentScreen; }

// Shows a screen without hiding the old one, so callers run BeginSwitch first. Listeners are told
// before anything is built, which means that a build that then fails has already been announced.
// On each failure currentScreen keeps its old value and OnShow is not called.
void Vorn::ShowScreen(const Resource<Template>& screenTemplate, const Action& nextScreenAction) {
    if (!screenTemplate) return;
    State& s = state();
    // Listeners get the template: the copy does not exist yet.
    if (s.OnScreenChanged.HasListeners()) s.OnScreenChanged.Raise(s.currentScreen.Get(), screenTemplate);

    // Stays empty when there is no canvas, and the copy is then made without a parent.
    Handle<GameObject> canvasObject;
    if (s.canvas) canvasObject = Handle<GameObject>(&s.canvas->gameObject());
    Handle<GameObject> root = platform::Instantiate(*screenTemplate.asset, canvasObject);
    if (!root) {
        // A template without a builder was already reported by Instantiate.
        if (screenTemplate->build) Log::Error("Screen template \"" + screenTemplate->name + "\" built no object");
        return;
    }
    // Without a canvas the screen has to stand at the top level, so a parent that its builder gave
    // it is taken away.
    if (!canvasObject && root->transform().parent()) root->transform().SetParent(nullptr);

    Handle<VornScreen> screen = root->GetComponent<VornScreen>();
    if (!screen) {
        Log::Error("Screen template \"" + screenTemplate->name +
                   "\" has no screen component on its root; its copy is destroyed");
        World::Destroy(root);
        return;
    }
    // The order matters: the screen is recorded and given its next action before OnShow, so that a
    // screen that asks for the current screen or moves on from within OnShow finds both in place.
    s.currentScreen = screen;
    // Other kinds of screen have nowhere to keep the action, so for them it is dropped without a
    // message.
    if (auto story = platform::HandleCast<StoryModeScreen>(screen)) story->nextScreenAction = nextScreenAction;
    screen->OnShow();
}

// Tells the screen that it is going, then destroys its whole object. An empty handle, or a screen
// already being destroyed, is left alone.
void Vorn::HideScreen(const Handle<VornScreen>& screen) {
    // A fallback repeats its worker's hide on the screen that worker already hid: it is not told twice.
    if (!screen || screen->destroying()) return;
    const Handle<VornScreen> hidden = screen;  // `screen` may be currentScreen itself, which OnHide may replace
    hidden->OnHide();
    // Tested again because OnHide may itself have destroyed the screen.
    if (hidden) World::Destroy(Handle<GameObject>(&hidden->gameObject()));
}

// Starters.

void Vorn::StartIntroScreen(float fadeTime) { FadeOutThen(fadeTime, &ShowIntroScreen); }
// The versions without a time take the configured duration for the whole switch, both halves
// together: a setting of 1.0 gives 0.5 out and 0.5 in.
void Vorn::StartIntroScreen() { StartIntroScreen(Gui().screenFadeDuration); }
// This is the one starter that raises switchingToMainMenu, since FadeOutThen compares the worker's
// address. An intro switch that ends on the main menu for want of a template does not raise it.
void Vorn::StartMainMenuScreen(float fadeTime) { FadeOutThen(fadeTime, &ShowMainMenuScreen); }
void Vorn::StartMainMenuScreen() { StartMainMenuScreen(Gui().screenFadeDuration); }
void Vorn::StartOptionsScreen(float fadeTime) { FadeOutThen(fadeTime, &ShowOptionsScreen); }
void Vorn::StartOptionsScreen() { StartOptionsScreen(Gui().screenFadeDuration); }
void Vorn::StartCreditsScreen(float fadeTime) { FadeOutThen(fadeTime, &ShowCreditsScreen); }
void Vorn::StartCreditsScreen() { StartCreditsScreen(Gui().screenFadeDuration); }
void Vorn::StartVersusModeScreen(float fadeTime) { FadeOutThen(fadeTime, &ShowVersusModeScreen); }
void Vorn::StartVersusModeScreen() { StartVersusModeScreen(Gui().screenFadeDuration); }
void Vorn::StartCharacterSelectionScreen(float fadeTime) { FadeOutThen(fadeTime, &ShowCharacterSelectionScreen); }
void Vorn::StartCharacterSelectionScreen() { StartCharacterSelectionScreen(Gui().screenFadeDuration); }
void Vorn::StartStageSelectionScreen(float fadeTime) { FadeOutThen(fadeTime, &ShowStageSelectionScreen); }
void Vorn::StartStageSelectionScreen() { StartStageSelectionScreen(Gui().screenFadeDuration); }
void Vorn::StartLoadingBattleScreen(float fadeTime) { FadeOutThen(fadeTime, &ShowLoadingBattleScreen); }
void Vorn::StartLoadingBattleScreen() { StartLoadingBattleScreen(Gui().screenFadeDuration); }
void Vorn::StartVersusModeAfterBattleScreen(float fadeTime) {
    FadeOutThen(fadeTime, &ShowVersusModeAfterBattleScreen);
}
// Zero instead of the configured duration: both halves are 0, so the results appear without a
// visible fade.
void Vorn::StartVersusModeAfterBattleScreen() { StartVersusModeAfterBattleScreen(0.0f); }
void Vorn::StartStoryModeContinueScreen(float fadeTime) { FadeOutThen(fadeTime, &ShowStoryModeContinueScreen); }
void Vorn::StartStoryModeContinueScreen() { StartStoryModeContinueScreen(Gui().screenFadeDuration); }
void Vorn::StartStoryModeGameOverScreen(float fadeTime) { FadeOutThen(fadeTime, &ShowStoryModeGameOverScreen); }
void Vorn::StartStoryModeGameOverScreen() { StartStoryModeGameOverScreen(Gui().screenFadeDuration); }
void Vorn::StartStoryModeCongratulationsScreen(float fadeTime) {
    FadeOutThen(fadeTime, &ShowStoryModeCongratulationsScreen);
}
void Vorn::StartStoryModeCongratulationsScreen() { StartStoryModeCongratulationsScreen(Gui().screenFadeDuration); }
void Vorn::StartStoryModeEndingScreen(float fadeTime) { FadeOutThen(fadeTime, &ShowStoryModeEndingScreen); }
void Vorn::StartStoryModeEndingScreen() { StartStoryModeEndingScreen(Gui().screenFadeDuration); }

// The story is chosen when the switch starts, so the opening worker shows the story of the player chosen now.
void Vorn::StartStoryModeOpeningScreen(float fadeTime) {
    // Without progress nothing is stored here, and the opening worker then logs the missing story
    // and goes to the main menu. Player 1 must have been chosen by now.
    if (const Ref<StoryModeProgress>& progress = state().storyModeProgress)
        progress->characterStory = GetCharacterStory(GetPlayer1());
    FadeOutThen(fadeTime, &ShowStoryModeOpeningScreen);
}
void Vorn::StartStoryModeOpeningScreen() { StartStoryModeOpeningScreen(Gui().screenFadeDuration); }

void Vorn::StartNetworkGameScreen(float fadeTime) { FadeOutThen(fadeTime, &ShowNetworkGameScreen); }
void Vorn::StartNetworkGameScreen() { StartNetworkGameScreen(Gui().screenFadeDuration); }
void Vorn::StartHostGameScreen(float fadeTime) { FadeOutThen(fadeTime, &ShowHostGameScreen); }
void Vorn::StartHostGameScreen() { StartHostGameScreen(Gui().screenFadeDuration); }
void Vorn::StartJoinGameScreen(float fadeTime) { FadeOutThen(fadeTime, &ShowJoinGameScreen); }
void Vorn::StartJoinGameScreen() { StartJoinGameScreen(Gui().screenFadeDuration); }
void Vorn::StartBluetoothGameScreen(float fadeTime) { FadeOutThen(fadeTime, &ShowBluetoothGameScreen); }
void Vorn::StartBluetoothGameScreen() { StartBluetoothGameScreen(Gui().screenFadeDuration); }
void Vorn::StartConnectionLostScreen(float fadeTime) { FadeOutThen(fadeTime, &ShowConnectionLostScreen); }
void Vorn::StartConnectionLostScreen() { StartConnectionLostScreen(Gui().screenFadeDuration); }

void Vorn::StartStoryModeConversationBeforeBattleScreen(const Resource<Template>& screen, float fadeTime) {
    // The template is captured by value, because the caller's reference may be gone when the fade
    // ends. A lambda is not a plain Worker, so FadeOutThen clears the main menu flag for it. The
    // argument f is the remaining half of the time.
    FadeOutThen(fadeTime, [screen](float f) { ShowConversationThenLoadingBattle(screen, f); });
}
void Vorn::StartStoryModeConversationBeforeBattleScreen(const Resource<Template>& screen) {
    StartStoryModeConversationBeforeBattleScreen(screen, Gui().screenFadeDuration);
}
void Vorn::StartStoryModeConversationAfterBattleScreen(const Resource<Template>& screen, float fadeTime) {
    // The fade-out runs even when the conversation is empty: that is tested by the worker, once
    // the screen is dark.
    FadeOutThen(fadeTime, [screen](float f) { ShowConversationThenStoryBattle(screen, f); });
}
void Vorn::StartStoryModeConversationAfterBattleScreen(const Resource<Template>& screen) {
    StartStoryModeConversationAfterBattleScreen(screen, Gui().screenFadeDuration);
}

// The worker used here is also the fallback of the opening and of the conversation after a battle.
// They call it directly, as their fade-out is already over.
void Vorn::StartStoryModeBattle(float fadeTime) { FadeOutThen(fadeTime, &_StartStoryModeBattle); }
void Vorn::StartStoryModeBattle() { StartStoryModeBattle(Gui().screenFadeDuration); }

// Mode starters: the mode and the computer players are set before the fade starts.

void Vorn::StartPlayerVersusPlayer(float fadeTime) {
    SetMode(GameMode::VersusMode, false, false);
    StartCharacterSelectionScreen(fadeTime);
}
void Vorn::StartPlayerVersusPlayer() { StartPlayerVersusPlayer(Gui().screenFadeDuration); }

void Vorn::StartPlayerVersusCpu(float fadeTime) {
    SetMode(GameMode::VersusMode, false, true);
    StartCharacterSelectionScreen(fadeTime);
}
void Vorn::StartPlayerVersusCpu() { StartPlayerVersusCpu(Gui().screenFadeDuration); }

void Vorn::StartCpuVersusCpu(float fadeTime) {
    SetMode(GameMode::VersusMode, true, true);
    StartCharacterSelectionScreen(fadeTime);
}
void Vorn::StartCpuVersusCpu() { StartCpuVersusCpu(Gui().screenFadeDuration); }

void Vorn::StartTrainingMode(float fadeTime) {
    SetMode(GameMode::TrainingRoom, false, false);
    StartCharacterSelectionScreen(fadeTime);
}
void Vorn::StartTrainingMode() { StartTrainingMode(Gui().screenFadeDuration); }

void Vorn::StartStoryMode(float fadeTime) {
    SetMode(GameMode::StoryMode, false, true);
    // The old run's progress is reset before the new character is picked. The story itself is
    // filled in later, by StartStoryModeOpeningScreen, from the player chosen then.
    ResetStoryModeProgress();
    StartCharacterSelectionScreen(fadeTime);
}
void Vorn::StartStoryMode() { StartStoryMode(Gui().screenFadeDuration); }

// The kind of lobby is settled when the switch starts: a change of isBluetoothMode during the fade
// has no effect on it.
void Vorn::GoToNetworkGameScreen(float fadeTime) {
    if (state().isBluetoothMode)
        StartBluetoothGameScreen(fadeTime);
    else
        StartNetworkGameScreen(fadeTime);
}
void Vorn::GoToNetworkGameScreen() {
    if (state().isBluetoothMode)
        StartBluetoothGameScreen();
    else
        StartNetworkGameScreen();
}

void Vorn::StartConnectionLostScreenIfMainMenuNotLoaded(float fadeTime) {
    // This looks at the screen now showing, and having no screen counts as not being on the main
    // menu. During a fade towards the main menu the old screen is still the current one; that case
    // is marked by switchingToMainMenu, which is not read here.
    if (platform::HandleCast<MainMenuScreen>(state().currentScreen)) return;
    StartConnectionLostScreen(fadeTime);
}
void Vorn::StartConnectionLostScreenIfMainMenuNotLoaded() {
    StartConnectionLostScreenIfMainMenuNotLoaded(Gui().screenFadeDuration);
}

// Workers. A fallback is another worker run at once: it repeats the fade-in and the match end, and its hide of the
// same screen does nothing.

void Vorn::ShowIntroScreen(float fadeTime) {
    BeginSwitch(fadeTime, {.closeNetwork = true});
    // The intro is optional, so the empty message lets its absence pass without a log line and the
    // main menu takes its place.
    ShowScreenOrLog(GetIntroScreen(), fadeTime, {}, LogLevel::Info, &ShowMainMenuScreen);
}

void Vorn::ShowMainMenuScreen(float fadeTime) {
    BeginSwitch(fadeTime, {.closeNetwork = true});
    // The main menu is where most other fallbacks end, so it has none of its own; naming itself
    // would recurse without end. If its template is missing, the old screen is gone and nothing
    // replaces it.
    ShowScreenOrLog(GetMainMenuScreen(), fadeTime,
                    "Main Menu Screen not found! Make sure you have set the prefab correctly in the Global Editor",
                    LogLevel::Error, nullptr);
}

void Vorn::ShowOptionsScreen(float fadeTime) {
    BeginSwitch(fadeTime, {});
    ShowScreenOrLog(GetOptionsScreen(), fadeTime,
                    "Options Screen not found! Make sure you have set the prefab correctly in the Global Editor",
                    LogLevel::Error, &ShowMainMenuScreen);
}

void Vorn::ShowCreditsScreen(float fadeTime) {
    BeginSwitch(fadeTime, {});
    ShowScreenOrLog(GetCreditsScreen(), fadeTime,
                    "Credits screen not found! Make sure you have set the prefab correctly in the Global Editor",
                    LogLevel::Info, &ShowMainMenuScreen);
}

void Vorn::ShowVersusModeScreen(float fadeTime) {
    BeginSwitch(fadeTime, {});
    // The cast picks the overload that takes a time. This fallback is a starter, not a worker: it
    // sets up player versus player and fades out again, replacing the fade-in just begun. Of a
    // worker time of 0.5, 0.25 goes to that fade-out and 0.25 to the character selection.
    ShowScreenOrLog(GetVersusModeScreen(), fadeTime,
                    "Versus Mode Screen not found! Make sure you have set the prefab correctly in the Global Editor",
                    LogLevel::Info, static_cast<Worker>(&StartPlayerVersusPlayer));
}

void Vorn::ShowCharacterSelectionScreen(float fadeTime) {
    BeginSwitch(fadeTime, {});
    // No fallback, as with the stage selection below: a missing template leaves an error in the
    // log and no screen showing.
    ShowScreenOrLog(GetCharacterSelectionScreen(), fadeTime,
                    "Character Selection Screen not found! Make sure you have set the prefab correctly in the "
                    "Global Editor",
                    LogLevel::Error, nullptr);
}

void Vorn::ShowStageSelectionScreen(float fadeTime) {
    BeginSwitch(fadeTime, {});
    ShowScreenOrLog(GetStageSelectionScreen(), fadeTime,
                    "Stage Selection Screen not found! Make sure you have set the prefab correctly in the Global "
                    "Editor",
                    LogLevel::Error, nullptr);
}

void Vorn::ShowLoadingBattleScreen(float fadeTime) {
    // The input lock is raised before the loading screen shows and also holds when that screen is
    // missing and the fight is launched directly.
    BeginSwitch(fadeTime, {.lockInputs = true});
    ShowScreenOrLog(GetLoadingBattleScreen(), fadeTime,
                    "Loading Battle Screen not found! Make sure you have set the prefab correctly in the Global "
                    "Editor",
                    LogLevel::Info, &LaunchWithGameFade);
}

// The finished fight and its HUD stay behind the after-battle screen until the next switch ends them.
void Vorn::ShowVersusModeAfterBattleScreen(float fadeTime) {
    BeginSwitch(fadeTime, {.endGame = false});
    // Falling back to the main menu does end the finished fight, because that worker runs with the
    // default steps.
    ShowScreenOrLog(GetVersusModeAfterBattleScreen(), fadeTime,
                    "Versus Mode \"After Battle\" Screen not found! Make sure you have set the prefab correctly in "
                    "the Global Editor",
                    LogLevel::Info, &ShowMainMenuScreen);
}

void Vorn::ShowStoryModeContinueScreen(float fadeTime) {
    BeginSwitch(fadeTime, {});
    ShowScreenOrLog(GetStoryModeContinueScreen(), fadeTime,
                    "Continue Screen not found! Make sure you have set the prefab correctly in the Global Editor",
                    LogLevel::Info, &ShowMainMenuScreen);
}

void Vorn::ShowStoryModeGameOverScreen(float fadeTime) {
    BeginSwitch(fadeTime, {});
    // The two ways to the main menu differ on purpose: from a visible game over screen the starter
    // must fade out first, while the fallback runs with the screen already dark and calls the
    // worker directly.
    ShowOrFallback(GetStoryModeGameOverScreen(), Then<&StartMainMenuScreen>(fadeTime), fadeTime,
                   "Game Over Screen not found! Make sure you have set the prefab correctly in the Global Editor",
                   LogLevel::Info, &ShowMainMenuScreen);
}

void Vorn::ShowStoryModeCongratulationsScreen(float fadeTime) {
    BeginSwitch(fadeTime, {});
    // Both ways lead to the ending, so a missing congratulations template skips one screen and the
    // story still finishes.
    ShowOrFallback(GetStoryModeCongratulationsScreen(), Then<&StartStoryModeEndingScreen>(fadeTime), fadeTime,
                   "Congratulations Screen not found! Make sure you have set the prefab correctly in the Global "
                   "Editor",
                   LogLevel::Info, &ShowStoryModeEndingScreen);
}

void Vorn::ShowStoryModeEndingScreen(float fadeTime) {
    BeginSwitch(fadeTime, {});
    // Read after BeginSwitch, so that the borrowed pointer cannot be outdated by what ending the
    // match or hiding the old screen does to the progress.
    const CharacterStory* story = PlayedStory();
    if (!story) return ShowMainMenuForMissingStory("ending", fadeTime);
    // A story without an ending goes straight to the credits, which is also where the ending
    // screen leads.
    ShowOrFallback(story->ending, Then<&StartCreditsScreen>(fadeTime), fadeTime,
                   "Ending Screen not found! Make sure you have set the prefab correctly in the Global Editor",
                   LogLevel::Info, &ShowCreditsScreen);
}

void Vorn::ShowStoryModeOpeningScreen(float fadeTime) {
    BeginSwitch(fadeTime, {});
    const CharacterStory* story = PlayedStory();
    // Having no story at all differs from having a story without an opening: the first gives up
    // and goes to the main menu, the second goes on to the battle below.
    if (!story) return ShowMainMenuForMissingStory("opening", fadeTime);
    ShowOrFallback(story->opening, Then<&StartStoryModeBattle>(fadeTime), fadeTime,
                   "Opening Screen not found! Make sure you have set the prefab correctly in the Global Editor",
                   LogLevel::Info, &_StartStoryModeBattle);
}

void Vorn::ShowNetworkGameScreen(float fadeTime) {
    ShowNetworkScreen(GetNetworkGameScreen(), fadeTime,
                      "Network Game Screen not found! Make sure you have set the prefab correctly in the Global "
                      "Editor");
}

void Vorn::ShowHostGameScreen(float fadeTime) {
    ShowNetworkScreen(GetHostGameScreen(), fadeTime,
                      "Host Game Screen not found! Make sure you have set the prefab correctly in the Global Editor");
}

void Vorn::ShowJoinGameScreen(float fadeTime) {
    ShowNetworkScreen(GetJoinGameScreen(), fadeTime,
                      "Join To Game Screen not found! Make sure you have set the prefab correctly in the Global "
                      "Editor");
}

void Vorn::ShowBluetoothGameScreen(float fadeTime) {
    ShowNetworkScreen(GetBluetoothGameScreen(), fadeTime,
                      "Bluetooth Game Screen not found! Make sure you have set the prefab correctly in the Global "
                      "Editor");
}

void Vorn::ShowConnectionLostScreen(float fadeTime) {
    ShowNetworkScreen(GetConnectionLostScreen(), fadeTime,
                      "Connection Lost Screen not found! Make sure you have set the prefab correctly in the Global "
                      "Editor");
}

// Without a conversation the loading worker runs at once and does the fade-in, the match end and the hide itself.
void Vorn::ShowConversationThenLoadingBattle(const Resource<Template>& screen, float fadeTime) {
    if (!screen) return ShowLoadingBattleScreen(fadeTime);
    BeginSwitch(fadeTime, {});
    // When the conversation is over, the loading screen is reached through its starter, so the
    // conversation fades out like any other screen.
    ShowScreen(screen, Then<&StartLoadingBattleScreen>(fadeTime));
}

void Vorn::ShowConversationThenStoryBattle(const Resource<Template>& screen, float fadeTime) {
    // Tested before BeginSwitch, so without a conversation the battle worker finds the match and
    // the current screen just as the fade left them.
    if (!screen) return _StartStoryModeBattle(fadeTime);
    BeginSwitch(fadeTime, {});
    ShowScreen(screen, Then<&StartStoryModeBattle>(fadeTime));
}

// Templates.

Resource<Template> Vorn::GetIntroScreen() { return Gui().introScreen; }
// These getters return an empty resource when the configuration sets no template, and that
// emptiness is what makes the workers choose their fallback.
Resource<Template> Vorn::GetMainMenuScreen() { return Gui().mainMenuScreen; }
Resource<Template> Vorn::GetOptionsScreen() { return Gui().optionsScreen; }
Resource<Template> Vorn::GetCreditsScreen() { return Gui().creditsScreen; }
Resource<Template> Vorn::GetCharacterSelectionScreen() { return Gui().characterSelectionScreen; }
Resource<Template> Vorn::GetStageSelectionScreen() { return Gui().stageSelectionScreen; }
Resource<Template> Vorn::GetLoadingBattleScreen() { return Gui().loadingBattleScreen; }
Resource<Template> Vorn::GetStoryModeContinueScreen() { return Gui().storyModeContinueScreen; }
Resource<Template> Vorn::GetStoryModeGameOverScreen() { return Gui().storyModeGameOverScreen; }
Resource<Template> Vorn::GetStoryModeCongratulationsScreen() { return Gui().storyModeCongratulationsScreen; }
Resource<Template> Vorn::GetVersusModeScreen() { return Gui().versusModeScreen; }
Resource<Template> Vorn::GetVersusModeAfterBattleScreen() { return Gui().versusModeAfterBattleScreen; }
Resource<Template> Vorn::GetConnectionLostScreen() { return Gui().connectionLostScreen; }
Resource<Template> Vorn::GetHostGameScreen() { return Gui().hostGameScreen; }
Resource<Template> Vorn::GetJoinGameScreen() { return Gui().joinGameScreen; }
Resource<Template> Vorn::GetNetworkGameScreen() { return Gui().networkGameScreen; }
Resource<Template> Vorn::GetBluetoothGameScreen() { return Gui().bluetoothGameScreen; }

}  // namespace vorn
