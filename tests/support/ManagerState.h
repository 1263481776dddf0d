/*
 * Gives outside code a way to read and write the manager's private fields without an object, since
 * the accessors are all static. They return non-const references, so an assignment to the call's
 * result lands directly in the state and runs no other code. A reference kept in a variable
 * belongs to the state it was taken from, so after a reset call the accessor again rather than
 * reuse it.
 */
#pragma once
// The manager's private state as tests, benchmarks and fuzzers read and set it: one named accessor per field they
// use, each a reference to the field of the current state (Vorn::ResetState makes a new one). Only this helper
// outside src/core and src/game includes core/VornState.h. The engine and core types the fields hold come with it;
// the game's types are declared only, as in the state.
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
#include "platform/object/GameObject.h"
#include "platform/object/Handle.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/StandaloneInputModule.h"
#include "platform/ui/TextLabel.h"

namespace vorn {

struct ManagerState {
    static Ref<GlobalInfo>& config();
    static GameMode& gameMode();
    static std::string& MusicEnabledKey();
    static std::string& MusicVolumeKey();
    static std::string& SoundsEnabledKey();
    static std::string& SoundsVolumeKey();
    static std::string& DifficultyLevelKey();
    static std::string& DebugModeKey();
    // A test that follows a handle to a type that is only declared here must include that type's
    // own header first.
    static platform::Handle<platform::GameObject>& managerObject();
    static bool& normalizedCam();
    static platform::Handle<CameraScript>& cameraScript();
    static platform::Handle<platform::TextLabel>& debugger1();
    static platform::Handle<platform::TextLabel>& debugger2();
    static platform::Handle<platform::Canvas>& canvas();
    static platform::Handle<platform::CanvasGroup>& canvasGroup();
    static platform::Handle<platform::EventSystem>& eventSystem();
    static platform::Handle<platform::GraphicRaycaster>& graphicRaycaster();
    static platform::Handle<platform::StandaloneInputModule>& standaloneInputModule();
    static platform::Handle<VornScreen>& currentScreen();
    static platform::Handle<VornScreen>& battleGUI();
    static bool& isKeyRemapInstalled();
    static bool& isAiAddonInstalled();
    static bool& isNetworkAddonInstalled();
    static platform::Handle<platform::GameObject>& gameEngine();
    static platform::Handle<platform::AudioSource>& musicAudioSource();
    static platform::Handle<platform::AudioSource>& soundsAudioSource();
    static platform::Handle<VornController>& p1Controller();
    static platform::Handle<VornController>& p2Controller();
    static platform::Handle<VornController>& localPlayerController();
    static platform::Handle<VornController>& remotePlayerController();
    static platform::Handle<ControlsScript>& p1ControlsScript();
    static platform::Handle<ControlsScript>& p2ControlsScript();
    static platform::Handle<RandomAI>& p1RandomAI();
    static platform::Handle<RandomAI>& p2RandomAI();
    // Typed as the general input controller, unlike the two RandomAI handles above.
    static platform::Handle<AbstractInputController>& p2FuzzyAI();
    // Writing this flag changes the flag alone; nothing that belongs to starting or ending a game
    // runs with it.
    static bool& gameRunning();
    // The float and the whole seconds below are separate fields: setting one here leaves the other
    // as it was, so a test that needs them to agree sets both.
    static float& timer();
    static int& timerSeconds();
    static bool& timerPaused();
    static bool& roundCast();
    // Untyped addresses: good for counting and comparing, but they own nothing and cannot be
    // followed without a cast.
    static std::vector<const void*>& preloadedObjectList();
    // Two separate lists. Adding to a vector may move its elements, so don't hold a reference to
    // one action while code that can add more runs.
    static std::vector<DelayedAction>& localDelayedActions();
    static std::vector<DelayedAction>& synchronizedDelayedActions();
    static Ref<StoryModeProgress>& storyModeProgress();
    static bool& player1Won();
    static int& storyModeStageIndex();
    static std::vector<std::string>& unlockedCharactersInStoryMode();
    static std::vector<std::string>& unlockedCharactersInVersusMode();
    static platform::Handle<MultiplayerAPI>& networkAPI();
    static platform::Handle<MultiplayerAPI>& bluetoothAPI();
    static bool& isBluetoothMode();
    // Bind it as auto& or std::int64_t&; plain auto takes a copy, and writes to that never reach
    // the state.
    static std::int64_t& currentNetworkFrame();
    static bool& synchronizedRandomSeed();
    static bool& applicationQuitting();
    static bool& quitRequested();
    static bool& networkConnectionClosed();
};

}  // namespace vorn
