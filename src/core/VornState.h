#pragma once
// The manager's static state. Everything the static initialiser does not set starts as null, false or 0; members
// whose types belong to other subsystems join their group below as those types appear.
#include <cstdint>
#include <string>
#include <vector>

#include "core/DelayedAction.h"
#include "core/Vorn.h"
#include "platform/events/Delegate.h"
#include "platform/events/Event.h"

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

    // Fight camera and cinematics (cameraScript joins here).
    bool freeCamera = false;
    bool freezePhysics = false;
    bool normalizedCam = false;

    // UI root and screens (debugger1, debugger2, canvas, canvasGroup, eventSystem, graphicRaycaster,
    // standaloneInputModule, currentScreen, battleGUI join here).

    // Add-ons found at start-up.
    bool isKeyRemapInstalled = false;
    bool isAiAddonInstalled = false;
    bool isNetworkAddonInstalled = false;
    bool isBluetoothAddonInstalled = false;
    bool isTouchControls1Installed = false;
    bool isTouchControls2Installed = false;
    bool isTouchControlsInstalled = false;

    // Match (gameEngine, the audio sources, the controllers, the fighters, their AIs, the touch controls and the
    // cached projectile-removal predicates join here).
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

    // Story mode and unlocked characters (storyModeProgress joins here).
    bool player1Won = false;
    int storyModeStageIndex = 0;
    std::vector<std::string> unlockedCharactersInStoryMode;
    std::vector<std::string> unlockedCharactersInVersusMode;

    // Network (networkAPI and bluetoothAPI join here).
    bool isBluetoothMode = false;
    std::int64_t currentNetworkFrame = 0;
    bool synchronizedRandomSeed = false;
    bool applicationQuitting = false;
    bool networkConnectionClosed = false;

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
