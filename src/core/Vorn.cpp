/*
 * Owns the single state object behind the static manager and gives access to its simple fields.
 * Every accessor goes through state(), which reads the pointer held in CurrentState, so all
 * callers see the same object. ResetState swaps that object for a new one, which ends the life of
 * references taken from the old.
 */
#include "core/Vorn.h"

#include <memory>

#include "core/VornState.h"

namespace vorn {
namespace {

std::unique_ptr<Vorn::State>& CurrentState() {
    // Built on first use, so a call made during static initialisation elsewhere still finds a
    // state.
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
    // The reserve is no limit: a 65th entry still goes in, at the cost of a reallocation.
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

// The new state is fully built before the old one is destroyed, so if its constructor throws, the
// old one stays in place.
void Vorn::ResetState() { CurrentState() = std::make_unique<State>(); }

bool Vorn::freeCamera() { return state().freeCamera; }
void Vorn::SetFreeCamera(bool on) { state().freeCamera = on; }
bool Vorn::freezePhysics() { return state().freezePhysics; }
void Vorn::SetFreezePhysics(bool on) { state().freezePhysics = on; }
platform::Handle<platform::GameObject> Vorn::gameEngine() { return state().gameEngine; }
bool Vorn::normalizedCam() { return state().normalizedCam; }
void Vorn::SetNormalizedCam(bool on) { state().normalizedCam = on; }

bool Vorn::isKeyRemapInstalled() { return state().isKeyRemapInstalled; }


bool Vorn::battleGUIPresent() {
    const auto& hud = state().battleGUI;
    // The test for an empty handle comes first, so destroying() is asked only of a HUD that is
    // set.
    return hud && !hud->destroying();
}
// The reference points into the current state; a caller that needs the configuration beyond
// ResetState must copy the Ref.
const Ref<GlobalInfo>& Vorn::config() { return state().config; }
GameMode Vorn::gameMode() { return state().gameMode; }

}  // namespace vorn

namespace vorn {

platform::Handle<platform::Canvas> Vorn::canvas() { return state().canvas; }
platform::Handle<platform::TextLabel> Vorn::debugger1() { return state().debugger1; }
platform::Handle<platform::TextLabel> Vorn::debugger2() { return state().debugger2; }

}  // namespace vorn
