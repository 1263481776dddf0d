#include "support/ManagerState.h"

#include "core/VornState.h"

namespace vorn {

Ref<GlobalInfo>& ManagerState::config() { return Vorn::state().config; }
GameMode& ManagerState::gameMode() { return Vorn::state().gameMode; }
std::string& ManagerState::MusicEnabledKey() { return Vorn::state().MusicEnabledKey; }
std::string& ManagerState::MusicVolumeKey() { return Vorn::state().MusicVolumeKey; }
std::string& ManagerState::SoundsEnabledKey() { return Vorn::state().SoundsEnabledKey; }
std::string& ManagerState::SoundsVolumeKey() { return Vorn::state().SoundsVolumeKey; }
std::string& ManagerState::DifficultyLevelKey() { return Vorn::state().DifficultyLevelKey; }
std::string& ManagerState::DebugModeKey() { return Vorn::state().DebugModeKey; }
platform::Handle<platform::GameObject>& ManagerState::managerObject() { return Vorn::state().managerObject; }
bool& ManagerState::normalizedCam() { return Vorn::state().normalizedCam; }
platform::Handle<CameraScript>& ManagerState::cameraScript() { return Vorn::state().cameraScript; }
platform::Handle<platform::TextLabel>& ManagerState::debugger1() { return Vorn::state().debugger1; }
platform::Handle<platform::TextLabel>& ManagerState::debugger2() { return Vorn::state().debugger2; }
platform::Handle<platform::Canvas>& ManagerState::canvas() { return Vorn::state().canvas; }
platform::Handle<platform::CanvasGroup>& ManagerState::canvasGroup() { return Vorn::state().canvasGroup; }
platform::Handle<platform::EventSystem>& ManagerState::eventSystem() { return Vorn::state().eventSystem; }
platform::Handle<platform::GraphicRaycaster>& ManagerState::graphicRaycaster() { return Vorn::state().graphicRaycaster; }
platform::Handle<platform::StandaloneInputModule>& ManagerState::standaloneInputModule() { return Vorn::state().standaloneInputModule; }
platform::Handle<VornScreen>& ManagerState::currentScreen() { return Vorn::state().currentScreen; }
platform::Handle<VornScreen>& ManagerState::battleGUI() { return Vorn::state().battleGUI; }
bool& ManagerState::isKeyRemapInstalled() { return Vorn::state().isKeyRemapInstalled; }
bool& ManagerState::isAiAddonInstalled() { return Vorn::state().isAiAddonInstalled; }
bool& ManagerState::isNetworkAddonInstalled() { return Vorn::state().isNetworkAddonInstalled; }
platform::Handle<platform::GameObject>& ManagerState::gameEngine() { return Vorn::state().gameEngine; }
platform::Handle<platform::AudioSource>& ManagerState::musicAudioSource() { return Vorn::state().musicAudioSource; }
platform::Handle<platform::AudioSource>& ManagerState::soundsAudioSource() { return Vorn::state().soundsAudioSource; }
platform::Handle<VornController>& ManagerState::p1Controller() { return Vorn::state().p1Controller; }
platform::Handle<VornController>& ManagerState::p2Controller() { return Vorn::state().p2Controller; }
platform::Handle<VornController>& ManagerState::localPlayerController() { return Vorn::state().localPlayerController; }
platform::Handle<VornController>& ManagerState::remotePlayerController() { return Vorn::state().remotePlayerController; }
platform::Handle<ControlsScript>& ManagerState::p1ControlsScript() { return Vorn::state().p1ControlsScript; }
platform::Handle<ControlsScript>& ManagerState::p2ControlsScript() { return Vorn::state().p2ControlsScript; }
platform::Handle<RandomAI>& ManagerState::p1RandomAI() { return Vorn::state().p1RandomAI; }
platform::Handle<RandomAI>& ManagerState::p2RandomAI() { return Vorn::state().p2RandomAI; }
platform::Handle<AbstractInputController>& ManagerState::p2FuzzyAI() { return Vorn::state().p2FuzzyAI; }
bool& ManagerState::gameRunning() { return Vorn::state().gameRunning; }
float& ManagerState::timer() { return Vorn::state().timer; }
int& ManagerState::timerSeconds() { return Vorn::state().timerSeconds; }
bool& ManagerState::timerPaused() { return Vorn::state().timerPaused; }
bool& ManagerState::roundCast() { return Vorn::state().roundCast; }
std::vector<const void*>& ManagerState::preloadedObjectList() { return Vorn::state().preloadedObjectList; }
std::vector<DelayedAction>& ManagerState::localDelayedActions() { return Vorn::state().localDelayedActions; }
std::vector<DelayedAction>& ManagerState::synchronizedDelayedActions() { return Vorn::state().synchronizedDelayedActions; }
Ref<StoryModeProgress>& ManagerState::storyModeProgress() { return Vorn::state().storyModeProgress; }
bool& ManagerState::player1Won() { return Vorn::state().player1Won; }
int& ManagerState::storyModeStageIndex() { return Vorn::state().storyModeStageIndex; }
std::vector<std::string>& ManagerState::unlockedCharactersInStoryMode() { return Vorn::state().unlockedCharactersInStoryMode; }
std::vector<std::string>& ManagerState::unlockedCharactersInVersusMode() { return Vorn::state().unlockedCharactersInVersusMode; }
platform::Handle<MultiplayerAPI>& ManagerState::networkAPI() { return Vorn::state().networkAPI; }
platform::Handle<MultiplayerAPI>& ManagerState::bluetoothAPI() { return Vorn::state().bluetoothAPI; }
bool& ManagerState::isBluetoothMode() { return Vorn::state().isBluetoothMode; }
std::int64_t& ManagerState::currentNetworkFrame() { return Vorn::state().currentNetworkFrame; }
bool& ManagerState::synchronizedRandomSeed() { return Vorn::state().synchronizedRandomSeed; }
bool& ManagerState::applicationQuitting() { return Vorn::state().applicationQuitting; }
bool& ManagerState::quitRequested() { return Vorn::state().quitRequested; }
bool& ManagerState::networkConnectionClosed() { return Vorn::state().networkConnectionClosed; }

}  // namespace vorn
