#pragma once
// The static manager: the game's only clock, its delayed-action queues and its events. Everything is static; the
// state sits in one struct (core/VornState.h) so that a test can start from a fresh one.
#include <cstdint>
#include <string>
#include <vector>

#include "core/DelayedAction.h"
#include "core/Forward.h"
#include "core/MultiplayerAPI.h"
#include "platform/events/Delegate.h"
#include "platform/events/Event.h"
#include "platform/object/Handle.h"
#include "platform/records/Record.h"
#include "platform/resources/EngineResources.h"

namespace vorn {
namespace platform {
class Canvas;
class TextLabel;
}  // namespace platform

enum class GameMode : int {
    None = 0,
    StoryMode = 1,
    VersusMode = 2,
    TrainingRoom = 3,
    NetworkGame = 4,
};

class Vorn {
public:
    struct State;

    using Action = platform::Delegate<void()>;

    // Handler types of the events. Screens are components reached by plain pointer here: the listeners use them only
    // during the call.
    using LifePointsChangeHandler = platform::Delegate<void(float life, Ref<CharacterInfo> character)>;
    using NewAlertHandler = platform::Delegate<void(const std::string& text, Ref<CharacterInfo> character)>;
    using HitHandler = platform::Delegate<void(Ref<HitBox> hitBox, Ref<MoveInfo> move, Ref<CharacterInfo> character)>;
    using MoveHandler = platform::Delegate<void(Ref<MoveInfo> move, Ref<CharacterInfo> character)>;
    using ButtonHandler = platform::Delegate<void(ButtonPress button, Ref<CharacterInfo> character)>;
    using BasicMoveHandler = platform::Delegate<void(BasicMoveReference basicMove, Ref<CharacterInfo> character)>;
    using BodyVisibilityChangeHandler = platform::Delegate<void(
        Ref<MoveInfo> move, Ref<CharacterInfo> character, Ref<BodyPartVisibilityChange> change, Ref<HitBox> hitBox)>;
    using ParticleEffectsHandler =
        platform::Delegate<void(Ref<MoveInfo> move, Ref<CharacterInfo> character, Ref<MoveParticleEffect> effect)>;
    using GameBeginHandler =
        platform::Delegate<void(Ref<CharacterInfo> player1, Ref<CharacterInfo> player2, Ref<StageOptions> stage)>;
    using GameEndsHandler = platform::Delegate<void(Ref<CharacterInfo> winner, Ref<CharacterInfo> loser)>;
    using RoundBeginsHandler = platform::Delegate<void(int round)>;
    using TimerHandler = platform::Delegate<void(float timeLeft)>;
    using TimeOverHandler = platform::Delegate<void()>;
    using InputHandler = platform::Delegate<void(const std::vector<Ref<InputReferences>>& inputReferences, int player)>;
    using GamePausedHandler = platform::Delegate<void(bool paused)>;
    // The screen shown until now and the template of the one replacing it.
    using ScreenChangedHandler = platform::Delegate<void(VornScreen* previous, const Resource<Template>& next)>;
    using StoryModeHandler = platform::Delegate<void(Ref<CharacterInfo> character)>;

    Vorn() = delete;

    static State& state();
    // Installs a fresh state, as the static initialiser leaves it.
    static void ResetState();

    // The four entry points the engine calls: start-up (when the manager's component is created on
    // `managerObject`), the fixed step, the per-frame step and quit. The fixed step returns false when it held back
    // for a controller that is not ready: nothing simulated moved, so the engine's fixed-step clocks must not either.
    static void Startup(platform::Handle<platform::GameObject> managerObject, Ref<GlobalInfo> config);
    [[nodiscard]] static bool FixedUpdate();
    static void Update();
    static void OnApplicationQuit();
    // Asks the application to quit; the quit hook then runs.
    static void Quit();
    // Quit was asked: the loop ends.
    static bool quitRequested();

    // Optional parts are found by type name.
    static const platform::TypeInfo* SearchClass(const std::string& typeName);
    static bool IsInstalled(const std::string& typeName);
    // Found at start-up, before any controller is initialised.
    static bool isKeyRemapInstalled();
    static bool isAiAddonInstalled();

    // A battle HUD exists: set and not being destroyed.
    static bool battleGUIPresent();

    // Match flow.
    static void StartGame(float fadeTime);
    static void StartGame();
    static void LaunchGame(float fadeTime);  // builds the match at once
    static void EndGame();
    static void PreloadBattle(float destroyDelay);
    static void PreloadBattle();
    // Copies every scene-object template the record refers to once, far off screen, destroyed after `delay`
    // seconds, so the engine has loaded it before the fight; the records PreloadBattle walks.
    static void SearchAndCastGameObject(const Ref<HitOptions>& object, float delay);
    static void SearchAndCastGameObject(const Ref<StageOptions>& object, float delay);
    static void SearchAndCastGameObject(const Ref<CharacterInfo>& object, float delay);
    static void CastNewRound();
    static void ResetRoundCast();
    static void StartFight();
    static void FireGameBegins();
    static void FireGameEnds(const Ref<CharacterInfo>& winner, const Ref<CharacterInfo>& loser);

    // Timer and pause.
    static void SetTimer(float seconds);
    static void ResetTimer();
    static void PauseTimer();
    static void PlayTimer();
    static float GetTimer();
    static void PauseGame(bool pause);
    static bool isPaused();

    // Players, stage and computer opponents (players are 1 and 2; any other number selects nothing).
    static void SetPlayer(int player, const Ref<CharacterInfo>& character);
    static void SetPlayer1(const Ref<CharacterInfo>& character);
    static void SetPlayer2(const Ref<CharacterInfo>& character);
    static Ref<CharacterInfo> GetPlayer(int player);
    static Ref<CharacterInfo> GetPlayer1();
    static Ref<CharacterInfo> GetPlayer2();
    static void SetStage(const Ref<StageOptions>& stage);
    static void SetStage(const std::string& stageName);
    static Ref<StageOptions> GetStage();
    static void SetCPU(int player, bool cpu);
    static bool GetCPU(int player);
    static void SetRandomAI(int player);
    static void SetFuzzyAI(int player, const Ref<CharacterInfo>& character, const Ref<AIDifficultySettings>& difficulty);
    static void SetFuzzyAI(int player, const Ref<CharacterInfo>& character);
    static void SetAI(int player, const Ref<CharacterInfo>& character);

    // Accessors. The configuration in play is null before start-up.
    static const Ref<GlobalInfo>& config();
    static GameMode gameMode();
    // The UI canvas and the two debug texts made at start-up; empty before it or when missing.
    static platform::Handle<platform::Canvas> canvas();
    static platform::Handle<platform::TextLabel> debugger1();
    static platform::Handle<platform::TextLabel> debugger2();
    static platform::Handle<VornController> GetController(int player);
    static platform::Handle<ControlsScript> GetControlsScript(int player);
    static platform::Handle<ControlsScript> GetPlayer1ControlsScript();
    static platform::Handle<ControlsScript> GetPlayer2ControlsScript();
    static Ref<MoveSetData> GetCurrentMoveSet(const Ref<CharacterInfo>& character);
    static std::string GetInputReference(InputReferenceType type, const std::vector<Ref<InputReferences>>& refs);
    static std::string GetInputReference(ButtonPress button, const std::vector<Ref<InputReferences>>& refs);
    static Resource<Template> GetBattleGUI();

    // Options, audio, language.
    static void InitializeAudioSystem();
    static void SetMusic(bool on);
    static bool GetMusic();
    static void SetMusicVolume(float volume);
    static float GetMusicVolume();
    static void SetSoundFX(bool on);
    static bool GetSoundFX();
    static void SetSoundFXVolume(float volume);
    static float GetSoundFXVolume();
    static void PlayMusic(const Ref<AudioClip>& clip);
    static void PlayMusic(const Resource<AudioClip>& clip) { PlayMusic(clip.asset); }
    static void PlayMusic();
    static void StopMusic();
    static void LoopMusic(bool loop);
    static bool IsPlayingMusic();
    static bool IsMusicLooped();
    static Ref<AudioClip> GetMusicClip();
    static void PlaySound(const Ref<AudioClip>& clip);
    static void PlaySound(const Ref<AudioClip>& clip, float volume);
    static void PlaySound(const Resource<AudioClip>& clip) { PlaySound(clip.asset); }
    static void PlaySound(const Resource<AudioClip>& clip, float volume) { PlaySound(clip.asset, volume); }
    static void PlaySound(const std::vector<Resource<AudioClip>>& clips);
    static void StopSounds();
    static bool IsPlayingSoundFX();
    static void SetLanguage(const std::string& languageName);
    static void SetLanguage();
    static void SetDebugMode(bool on);
    static void SetAIEngine(AIEngine engine);
    static AIEngine GetAIEngine();
    static void SetAIDifficulty(AIDifficultyLevel level);
    static void SetAIDifficulty(const Ref<AIDifficultySettings>& difficulty);
    static Ref<AIDifficultySettings> GetAIDifficulty();

    // Screens. A starter fades out over half its time, then its worker fades in, ends any match, hides the current
    // screen and shows the new one. Each starter without a time uses config.gameGUI.screenFadeDuration.
    static platform::Handle<VornScreen> currentScreen();
    static void ShowScreen(const Resource<Template>& screenTemplate, const Action& nextScreenAction);
    static void HideScreen(const platform::Handle<VornScreen>& screen);
    static void StartIntroScreen(float fadeTime);
    static void StartIntroScreen();
    static void StartMainMenuScreen(float fadeTime);
    static void StartMainMenuScreen();
    static void StartOptionsScreen(float fadeTime);
    static void StartOptionsScreen();
    static void StartCreditsScreen(float fadeTime);
    static void StartCreditsScreen();
    static void StartVersusModeScreen(float fadeTime);
    static void StartVersusModeScreen();
    static void StartCharacterSelectionScreen(float fadeTime);
    static void StartCharacterSelectionScreen();
    static void StartStageSelectionScreen(float fadeTime);
    static void StartStageSelectionScreen();
    static void StartLoadingBattleScreen(float fadeTime);
    static void StartLoadingBattleScreen();
    static void StartVersusModeAfterBattleScreen(float fadeTime);
    static void StartVersusModeAfterBattleScreen();  // instant: fade time 0
    static void StartStoryModeContinueScreen(float fadeTime);
    static void StartStoryModeContinueScreen();
    static void StartStoryModeGameOverScreen(float fadeTime);
    static void StartStoryModeGameOverScreen();
    static void StartStoryModeCongratulationsScreen(float fadeTime);
    static void StartStoryModeCongratulationsScreen();
    static void StartStoryModeEndingScreen(float fadeTime);
    static void StartStoryModeEndingScreen();
    static void StartStoryModeOpeningScreen(float fadeTime);
    static void StartStoryModeOpeningScreen();
    static void StartNetworkGameScreen(float fadeTime);
    static void StartNetworkGameScreen();
    static void StartHostGameScreen(float fadeTime);
    static void StartHostGameScreen();
    static void StartJoinGameScreen(float fadeTime);
    static void StartJoinGameScreen();
    static void StartBluetoothGameScreen(float fadeTime);
    static void StartBluetoothGameScreen();
    static void StartConnectionLostScreen(float fadeTime);
    static void StartConnectionLostScreen();
    static void StartStoryModeConversationBeforeBattleScreen(const Resource<Template>& screen, float fadeTime);
    static void StartStoryModeConversationBeforeBattleScreen(const Resource<Template>& screen);
    static void StartStoryModeConversationAfterBattleScreen(const Resource<Template>& screen, float fadeTime);
    static void StartStoryModeConversationAfterBattleScreen(const Resource<Template>& screen);
    static void StartStoryModeBattle(float fadeTime);
    static void StartStoryModeBattle();
    static void StartPlayerVersusPlayer(float fadeTime);
    static void StartPlayerVersusPlayer();
    static void StartPlayerVersusCpu(float fadeTime);
    static void StartPlayerVersusCpu();
    static void StartCpuVersusCpu(float fadeTime);
    static void StartCpuVersusCpu();
    static void StartTrainingMode(float fadeTime);
    static void StartTrainingMode();
    static void StartStoryMode(float fadeTime);
    static void StartStoryMode();
    static void GoToNetworkGameScreen(float fadeTime);
    static void GoToNetworkGameScreen();
    static void StartConnectionLostScreenIfMainMenuNotLoaded(float fadeTime);
    static void StartConnectionLostScreenIfMainMenuNotLoaded();

    // The show workers: the second half of each starter, also run directly as fallbacks.
    static void ShowIntroScreen(float fadeTime);
    static void ShowMainMenuScreen(float fadeTime);
    static void ShowOptionsScreen(float fadeTime);
    static void ShowCreditsScreen(float fadeTime);
    static void ShowVersusModeScreen(float fadeTime);
    static void ShowCharacterSelectionScreen(float fadeTime);
    static void ShowStageSelectionScreen(float fadeTime);
    static void ShowLoadingBattleScreen(float fadeTime);
    static void ShowVersusModeAfterBattleScreen(float fadeTime);
    static void ShowStoryModeContinueScreen(float fadeTime);
    static void ShowStoryModeGameOverScreen(float fadeTime);
    static void ShowStoryModeCongratulationsScreen(float fadeTime);
    static void ShowStoryModeEndingScreen(float fadeTime);
    static void ShowStoryModeOpeningScreen(float fadeTime);
    static void ShowNetworkGameScreen(float fadeTime);
    static void ShowHostGameScreen(float fadeTime);
    static void ShowJoinGameScreen(float fadeTime);
    static void ShowBluetoothGameScreen(float fadeTime);
    static void ShowConnectionLostScreen(float fadeTime);
    static void ShowConversationThenLoadingBattle(const Resource<Template>& screen, float fadeTime);
    static void ShowConversationThenStoryBattle(const Resource<Template>& screen, float fadeTime);

    // Screen templates of config.gameGUI.
    static Resource<Template> GetIntroScreen();
    static Resource<Template> GetMainMenuScreen();
    static Resource<Template> GetOptionsScreen();
    static Resource<Template> GetCreditsScreen();
    static Resource<Template> GetCharacterSelectionScreen();
    static Resource<Template> GetStageSelectionScreen();
    static Resource<Template> GetLoadingBattleScreen();
    static Resource<Template> GetStoryModeContinueScreen();
    static Resource<Template> GetStoryModeGameOverScreen();
    static Resource<Template> GetStoryModeCongratulationsScreen();
    static Resource<Template> GetVersusModeScreen();
    static Resource<Template> GetVersusModeAfterBattleScreen();
    static Resource<Template> GetConnectionLostScreen();
    static Resource<Template> GetHostGameScreen();
    static Resource<Template> GetJoinGameScreen();
    static Resource<Template> GetNetworkGameScreen();
    static Resource<Template> GetBluetoothGameScreen();

    // Story mode and unlocked characters.
    static Ref<CharacterStory> GetCharacterStory(const Ref<CharacterInfo>& character);
    static void _StartStoryModeBattle(float fadeTime);
    // The story reset of StartStoryMode: a new run, before the character selection.
    static void ResetStoryModeProgress();
    static void WonStoryModeBattle(float fadeTime);
    static void WonStoryModeBattle();
    static std::vector<Ref<CharacterInfo>> GetStoryModeSelectableCharacters();
    static std::vector<Ref<CharacterInfo>> GetVersusModeSelectableCharacters();
    static std::vector<Ref<CharacterInfo>> GetTrainingRoomSelectableCharacters();
    static void UnlockCharacterInStoryMode(const Ref<CharacterInfo>& character);
    static void UnlockCharacterInVersusMode(const Ref<CharacterInfo>& character);
    static void RemoveUnlockedCharacterInStoryMode(const Ref<CharacterInfo>& character);
    static void RemoveUnlockedCharacterInVersusMode(const Ref<CharacterInfo>& character);
    static void RemoveUnlockedCharactersInStoryMode();
    static void RemoveUnlockedCharactersInVersusMode();
    static void SaveUnlockedCharacters();
    static void LoadUnlockedCharacters();

    // What the fighter parts read of the manager: the fight camera's flags (and config()).
    static bool freeCamera();
    static void SetFreeCamera(bool on);
    static bool normalizedCam();
    static void SetNormalizedCam(bool on);
    // A move's cinematic stops both fighters' physics while it runs.
    static bool freezePhysics();
    static void SetFreezePhysics(bool on);
    // The match's object "Game", parent of the fight camera, the stage, both fighters and what moves spawn; empty
    // outside a match.
    static platform::Handle<platform::GameObject> gameEngine();

    // Network-game glue.
    static MultiplayerAPI* multiplayerAPI();
    // The network controller class was found at start-up.
    static bool isNetworkAddonInstalled();
    static void SetBluetoothMode(bool on);  // also enables exactly the transport in use
    static bool isConnected();
    static platform::Handle<VornController> GetPlayer1Controller();
    static platform::Handle<VornController> GetPlayer2Controller();
    static int GetLocalPlayer();
    static int GetRemotePlayer();
    static void HostGame();
    static void JoinGame(const std::string& address);
    static void HostBluetoothGame();
    static void JoinBluetoothGame();
    static void StartNetworkGame(float fadeTime, int localPlayer, bool startImmediately);
    static void DisconnectFromGame();
    static void EnsureNetworkDisconnection();
    static void AddNetworkEventListeners();
    static void RemoveNetworkEventListeners();
    static void OnServerInitialized();
    static void OnServerInitializationFailed(ConnectionError error);
    static void OnPlayerConnected(const NetworkPeer& peer);
    static void OnPlayerDisconnected(const NetworkPeer& peer);
    static void OnConnectedToServer();
    static void OnDisconnectedFromServer(DisconnectionReason reason);
    static void OnFailedToConnect(ConnectionError error);
    static void OnLanGamesDiscovered(const std::vector<std::string>& addresses);
    static void OnLanGamesDiscoveryError(ConnectionError error);
    static void SetSynchronizedRandomSeed(int seed);
    // What the network controllers read of the manager: the configuration (config()), the battle display, whether
    // a match runs, the frame counter both devices step in, and whether the network game's seed is set.
    static platform::Handle<VornScreen> battleGUI();
    static bool gameRunning();
    static std::int64_t currentNetworkFrame();
    static bool synchronizedRandomSeed();

    // Delayed actions. A delay in seconds becomes floor(fps × seconds) passes when it is queued.
    static void DelaySynchronizedAction(const Action& action, float seconds);
    static void DelaySynchronizedAction(const Action& action, int frames);
    static void DelaySynchronizedAction(DelayedAction entry);
    static void DelayLocalAction(const Action& action, float seconds);
    static void DelayLocalAction(const Action& action, int frames);
    static void DelayLocalAction(DelayedAction entry);
    static bool FindDelaySynchronizedAction(const Action& action);
    static bool FindAndUpdateDelaySynchronizedAction(const Action& action, float seconds);

    // One pass over a queue: every entry counts down once; those that fall due run, newest first, and leave it.
    static void RunDelayedActions(std::vector<DelayedAction>& list);
    static void RunLocalDelayedActions();
    static void RunSynchronizedDelayedActions();

    // Events: add and remove handlers through these.
    static platform::EventFor<LifePointsChangeHandler>& OnLifePointsChange();
    static platform::EventFor<NewAlertHandler>& OnNewAlert();
    static platform::EventFor<HitHandler>& OnHit();
    static platform::EventFor<HitHandler>& OnBlock();
    static platform::EventFor<HitHandler>& OnParry();
    static platform::EventFor<MoveHandler>& OnMove();
    static platform::EventFor<ButtonHandler>& OnButton();
    static platform::EventFor<BasicMoveHandler>& OnBasicMove();
    static platform::EventFor<BodyVisibilityChangeHandler>& OnBodyVisibilityChange();
    static platform::EventFor<ParticleEffectsHandler>& OnParticleEffects();
    static platform::EventFor<GameBeginHandler>& OnGameBegin();
    static platform::EventFor<GameEndsHandler>& OnGameEnds();
    static platform::EventFor<GameEndsHandler>& OnRoundEnds();
    static platform::EventFor<RoundBeginsHandler>& OnRoundBegins();
    static platform::EventFor<TimerHandler>& OnTimer();
    static platform::EventFor<TimeOverHandler>& OnTimeOver();
    static platform::EventFor<InputHandler>& OnInput();
    static platform::EventFor<GamePausedHandler>& OnGamePaused();
    static platform::EventFor<ScreenChangedHandler>& OnScreenChanged();
    static platform::EventFor<StoryModeHandler>& OnStoryModeStarted();
    static platform::EventFor<StoryModeHandler>& OnStoryModeCompleted();

    // Raisers. OnTimer, OnGamePaused, OnScreenChanged and the story events are raised directly.
    static void SetLifePoints(float life, const Ref<CharacterInfo>& character);
    static void FireAlert(const std::string& text, const Ref<CharacterInfo>& character);
    static void FireHit(const Ref<HitBox>& hitBox, const Ref<MoveInfo>& move, const Ref<CharacterInfo>& character);
    static void FireBlock(const Ref<HitBox>& hitBox, const Ref<MoveInfo>& move, const Ref<CharacterInfo>& character);
    static void FireParry(const Ref<HitBox>& hitBox, const Ref<MoveInfo>& move, const Ref<CharacterInfo>& character);
    static void FireMove(const Ref<MoveInfo>& move, const Ref<CharacterInfo>& character);
    static void FireButton(ButtonPress button, const Ref<CharacterInfo>& character);
    static void FireBasicMove(BasicMoveReference basicMove, const Ref<CharacterInfo>& character);
    static void FireBodyVisibilityChange(const Ref<MoveInfo>& move, const Ref<CharacterInfo>& character,
                                         const Ref<BodyPartVisibilityChange>& change, const Ref<HitBox>& hitBox);
    static void FireParticleEffects(const Ref<MoveInfo>& move, const Ref<CharacterInfo>& character,
                                    const Ref<MoveParticleEffect>& effect);
    static void FireRoundEnds(const Ref<CharacterInfo>& winner, const Ref<CharacterInfo>& loser);
    static void FireRoundBegins(int round);
    static void FireTimeOver();
    static void CastInput(const std::vector<Ref<InputReferences>>& inputReferences, int player);
};

}  // namespace vorn
