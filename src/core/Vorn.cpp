#include "core/Vorn.h"

#include <memory>

#include "core/VornState.h"
#include "platform/time/Time.h"

namespace vorn {
namespace {

std::unique_ptr<Vorn::State>& CurrentState() {
    static auto state = std::make_unique<Vorn::State>();
    return state;
}

// Room for the entries a match keeps queued at once, so that queuing in a fight does not grow the lists.
constexpr size_t kDelayedActionsReserve = 64;

}  // namespace

Vorn::State::State() {
    isBluetoothMode = false;
    MusicEnabledKey = "MusicEnabled";
    MusicVolumeKey = "MusicVolume";
    SoundsEnabledKey = "SoundsEnabled";
    SoundsVolumeKey = "SoundsVolume";
    DifficultyLevelKey = "DifficultyLevel";
    DebugModeKey = "DebugMode";
    gameMode = GameMode::None;
    normalizedCam = true;
    preloadedObjectList = {};
    localDelayedActions = {};
    localDelayedActions.reserve(kDelayedActionsReserve);
    synchronizedDelayedActions = {};
    synchronizedDelayedActions.reserve(kDelayedActionsReserve);
    storyModeProgress = New<StoryModeProgress>();
    unlockedCharactersInStoryMode = {};
    unlockedCharactersInVersusMode = {};
    applicationQuitting = false;
    networkConnectionClosed = false;
}

Vorn::State& Vorn::state() { return *CurrentState(); }

void Vorn::ResetState() { CurrentState() = std::make_unique<State>(); }

void Vorn::FixedUpdate() {
    // Still to come, in this order before the passes: skip the whole step while either player controller is not
    // ready; the fight camera; the screen fade; the battle HUD, then the current screen; the UI alpha; the round
    // timer; player 1's fighter, then player 2's (animation driver, projectiles, own step); the touch controls.

    // Entries queued by the fighters above are counted by these same passes.
    RunLocalDelayedActions();
    RunSynchronizedDelayedActions();

    // Still to come after the passes: both controllers' DoFixedUpdate (the input the next step reads), then the
    // network frame counter.
}

void Vorn::Update() {
    // Still to come: both controllers' DoUpdate, ready or not; the paused branch below runs only when both are ready.

    // No fixed steps run while paused, so menus and their local actions are kept going here, counted in frames.
    // The synchronized queue stands still with the fight.
    if (platform::Time::timeScale() <= 0.0f) {
        // Still to come: the battle HUD's and the current screen's DoFixedUpdate.
        RunLocalDelayedActions();
        // Still to come: both controllers' DoFixedUpdate and the network frame counter.
    }
}

}  // namespace vorn
