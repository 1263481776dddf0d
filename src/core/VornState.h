#pragma once
// The manager's static state, private to src/core and src/game: the other folders reach the manager through
// core/Vorn.h only. The game's own types appear here by forward declaration: its members are handles.
// Everything the static initialiser does not set starts as null, false or 0; members
// whose types belong to other subsystems join their group below as those types appear.
#include <cstdint>
#include <string>
#include <vector>

#include "core/DelayedAction.h"
#include "core/Forward.h"
#include "core/MultiplayerAPI.h"
#include "core/StoryModeProgress.h"
#include "core/Vorn.h"
#include "core/VornScreen.h"
#include "platform/audio/AudioSource.h"
#include "platform/events/Delegate.h"
#include "platform/events/Event.h"
#include "platform/object/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/StandaloneInputModule.h"
#include "platform/ui/TextLabel.h"

namespace vorn {

struct Vorn::State {
    // Runs the static initialiser, in its order.
    State();
    State(const State&) = delete;
    State& operator=(const State&) = delete;

    // Configuration and game mode.
    Ref<GlobalInfo> config;
    GameMode gameMode = GameMode::None;

    // Settings-store keys.
    std::string MusicEnabledKey;
    std::string MusicVolumeKey;
    std::string SoundsEnabledKey;
    std::string SoundsVolumeKey;
    std::string DifficultyLevelKey;
    std::string DebugModeKey;  // reserved: nothing is stored under it

    // The manager's own scene object: the transports, controllers and AIs are its components.
    platform::Handle<platform::GameObject> managerObject;

    // Fight camera and cinematics.
    bool freeCamera = false;
    bool freezePhysics = false;
    bool normalizedCam = false;
    platform::Handle<CameraScript> cameraScript;

    // UI root and screens.
    platform::Handle<platform::TextLabel> debugger1;
    platform::Handle<platform::TextLabel> debugger2;
    platform::Handle<platform::Canvas> canvas;
    platform::Handle<platform::CanvasGroup> canvasGroup;
    platform::Handle<platform::EventSystem> eventSystem;
    platform::Handle<platform::GraphicRaycaster> graphicRaycaster;
    platform::Handle<platform::StandaloneInputModule> standaloneInputModule;
    platform::Handle<VornScreen> currentScreen;  // the screen shown now; tests empty once hidden and destroyed
    platform::Handle<VornScreen> battleGUI;

    // Add-ons found at start-up.
    bool isKeyRemapInstalled = false;
    bool isAiAddonInstalled = false;
    bool isNetworkAddonInstalled = false;
    bool isBluetoothAddonInstalled = false;
    bool isTouchControls1Installed = false;
    bool isTouchControls2Installed = false;
    bool isTouchControlsInstalled = false;

    // Match.
    platform::Handle<platform::GameObject> gameEngine;  // "Game": the fight camera, the stage and both fighters
    platform::Handle<platform::AudioSource> musicAudioSource;
    platform::Handle<platform::AudioSource> soundsAudioSource;
    platform::Handle<VornController> p1Controller;
    platform::Handle<VornController> p2Controller;
    platform::Handle<VornController> localPlayerController;
    platform::Handle<VornController> remotePlayerController;
    platform::Handle<ControlsScript> p1ControlsScript;
    platform::Handle<ControlsScript> p2ControlsScript;
    platform::Handle<RandomAI> p1RandomAI;
    platform::Handle<RandomAI> p2RandomAI;
    platform::Handle<AbstractInputController> p1FuzzyAI;
    platform::Handle<AbstractInputController> p2FuzzyAI;
    platform::Handle<platform::GameObject> touchControllerObject;
    platform::Handle<InputTouchControllerBridge> touchControllerBridge;
    bool gameRunning = false;
    float timer = 0.0f;    // round time left, in seconds
    int timerSeconds = 0;  // the whole second last announced through OnTimer
    bool timerPaused = false;
    bool roundCast = false;
    std::vector<const void*> preloadedObjectList;  // identities of the values the battle preload has visited
    Action startFightAction;

    // Delayed actions.
    std::vector<DelayedAction> localDelayedActions;
    std::vector<DelayedAction> synchronizedDelayedActions;

    // Story mode and unlocked characters.
    Ref<StoryModeProgress> storyModeProgress;
    bool player1Won = false;
    int storyModeStageIndex = 0;
    std::vector<std::string> unlockedCharactersInStoryMode;
    std::vector<std::string> unlockedCharactersInVersusMode;

    // Network.
    platform::Handle<MultiplayerAPI> networkAPI;
    platform::Handle<MultiplayerAPI> bluetoothAPI;
    bool isBluetoothMode = false;
    std::int64_t currentNetworkFrame = 0;
    bool synchronizedRandomSeed = false;
    bool applicationQuitting = false;
    bool quitRequested = false;  // Quit() was asked; the loop ends and runs the quit hook
    bool networkConnectionClosed = false;  // the last drop has been handled
    bool hostingWaiting = false;           // a server start was asked for and no player has joined it yet
    bool switchingToMainMenu = false;      // a fade-out whose worker shows the main menu is under way

    // Events.
    platform::EventFor<LifePointsChangeHandler> OnLifePointsChange;
    platform::EventFor<NewAlertHandler> OnNewAlert;
    platform::EventFor<HitHandler> OnHit;
    platform::EventFor<HitHandler> OnBlock;
    platform::EventFor<HitHandler> OnParry;
    platform::EventFor<MoveHandler> OnMove;
    platform::EventFor<ButtonHandler> OnButton;
    platform::EventFor<BasicMoveHandler> OnBasicMove;
    platform::EventFor<BodyVisibilityChangeHandler> OnBodyVisibilityChange;
    platform::EventFor<ParticleEffectsHandler> OnParticleEffects;
    platform::EventFor<GameBeginHandler> OnGameBegin;
    platform::EventFor<GameEndsHandler> OnGameEnds;
    platform::EventFor<GameEndsHandler> OnRoundEnds;
    platform::EventFor<RoundBeginsHandler> OnRoundBegins;
    platform::EventFor<TimerHandler> OnTimer;
    platform::EventFor<TimeOverHandler> OnTimeOver;
    platform::EventFor<InputHandler> OnInput;
    platform::EventFor<GamePausedHandler> OnGamePaused;
    platform::EventFor<ScreenChangedHandler> OnScreenChanged;
    platform::EventFor<StoryModeHandler> OnStoryModeStarted;
    platform::EventFor<StoryModeHandler> OnStoryModeCompleted;
};

}  // namespace vorn
