// The manager's start-up, quit, and the look-up of optional parts by type name.
#include <string>

#include "controllers/RandomAI.h"
#include "core/Vorn.h"
#include "core/VornState.h"
#include "data/GameDataDigest.h"
#include "data/GlobalInfo.h"
#include "input/AbstractInputController.h"
#include "input/InputController.h"
#include "input/InputTouchController.h"
#include "input/VornController.h"
#include "platform/bluetooth/RuntimePlatform.h"
#include "platform/display/Screen.h"
#include "platform/log/Log.h"
#include "platform/network/NetworkView.h"
#include "platform/object/Template.h"
#include "platform/object/World.h"
#include "platform/resources/Resources.h"
#include "platform/settings/SettingsStore.h"
#include "platform/time/Time.h"
#include "platform/types/TypeRegistry.h"
#include "platform/ui/CanvasScaler.h"

namespace vorn {

using platform::GameObject;
using platform::Handle;
using platform::HandleCast;
using platform::Log;
using platform::TypeRegistry;
using platform::World;

namespace {

// The type names by which start-up finds the optional packages.
constexpr const char* kKeyRemapPackage = kKeyRemapPackageType;
constexpr const char* kKeyRemapGui = "KeyRemapGUI";
constexpr const char* kTouchControls1 = kTouchPackageControllerType;
constexpr const char* kTouchControls2 = kTouchBridgeType;

// Adds the component registered under typeName to object and returns it as T. The handle comes
// back empty when no such type is registered or when the type found is not a T, so callers have to
// test it before use. In the second case the component was already attached and is destroyed
// again, so that no stray part stays on the object.
template <class T>
Handle<T> AddByName(const char* typeName, GameObject& object) {
    const auto* type = Vorn::SearchClass(typeName);
    if (!type) return {};
    auto added = type->AddTo(object);
    auto typed = HandleCast<T>(added);
    // A class found by name that is not of the expected kind leaves its member empty.
    if (!typed && added) World::Destroy(added);
    return typed;
}

// Creates the canvas group object and, as its child, the canvas object that carries the event
// system, the raycaster and the input module. The handles go into the shared state, where other
// code can reach them. gameGUI must be set, and so must its canvasScaler when useCanvasScaler is
// on, because both are dereferenced without a test.
void BuildUiRoot(const GlobalInfo& config) {
    auto& s = Vorn::state();
    auto groupObject = World::CreateGameObject("CanvasGroup");
    s.canvasGroup = groupObject->AddComponent<platform::CanvasGroup>();
    auto canvasObject = World::CreateGameObject("Canvas", groupObject);
    s.canvas = canvasObject->AddComponent<platform::Canvas>();
    s.canvas->renderMode = platform::RenderMode::ScreenSpaceOverlay;
    s.eventSystem = canvasObject->AddComponent<platform::EventSystem>();
    s.graphicRaycaster = canvasObject->AddComponent<platform::GraphicRaycaster>();
    s.standaloneInputModule = canvasObject->AddComponent<platform::StandaloneInputModule>();
    s.standaloneInputModule->verticalAxis = "Mouse Wheel";
    s.standaloneInputModule->horizontalAxis = "Mouse Wheel";
    if (config.gameGUI->useCanvasScaler) {
        // The scaler exists only when the configuration asks for it. Its settings are copied value
        // by value, so a field added to the configured scaler has no effect until it is copied
        // here too.
        auto scaler = canvasObject->AddComponent<platform::CanvasScaler>();
        const auto& from = *config.gameGUI->canvasScaler;
        scaler->defaultSpriteDPI = from.defaultSpriteDPI;
        scaler->fallbackScreenDPI = from.fallbackScreenDPI;
        scaler->matchWidthOrHeight = from.matchWidthOrHeight;
        scaler->physicalUnit = from.physicalUnit;
        scaler->referencePixelsPerUnit = from.referencePixelsPerUnit;
        scaler->referenceResolution = from.referenceResolution;
        scaler->scaleFactor = from.scaleFactor;
        scaler->screenMatchMode = from.screenMatchMode;
        scaler->uiScaleMode = from.scaleMode;
    }
}

// Makes a label on an object of its own. It starts empty and disabled, so nothing shows on screen
// until some code enables it and gives it text.
Handle<platform::TextLabel> MakeDebugText(const char* name, platform::Vector2 offset, platform::TextAnchor anchor,
                                          platform::TextAlignment alignment) {
    auto object = World::CreateGameObject(name);
    auto label = object->AddComponent<platform::TextLabel>();
    label->pixelOffset = offset;
    label->text.clear();
    label->anchor = anchor;
    label->alignment = alignment;
    label->color = platform::Color::black;
    label->richText = true;
    label->SetEnabled(false);
    return label;
}

void BuildDebugTexts() {
    auto& s = Vorn::state();
    // The sizes are turned into floats before the divisions below; with integers, a width of 1920
    // over 1280 would give 1 instead of 1.5.
    const float w = static_cast<float>(platform::Screen::width());
    const float h = static_cast<float>(platform::Screen::height());
    // The offsets are laid out for a 1280 by 720 screen and scaled to the real one. At 1920 by
    // 1080 the first label lands at 55 * 1.5 = 82.5 and 570 * 1.5 = 855. The second lands at 1225
    // * 1.5 = 1837.5, which is the same 82.5 from the right edge.
    s.debugger1 = MakeDebugText("Debugger1", {w / 1280 * 55, h / 720 * 570}, platform::TextAnchor::UpperLeft,
                                platform::TextAlignment::Left);
    s.debugger2 = MakeDebugText("Debugger2", {w / 1280 * 1225, h / 720 * 570}, platform::TextAnchor::UpperRight,
                                platform::TextAlignment::Right);
}

// Tells what the configuration asks for, not what is present; callers combine it with
// isTouchControlsInstalled.
bool TouchControlsSelected(const GlobalInfo& config) {
    return config.inputOptions->inputManagerType == InputManagerType::TouchControlsPackage;
}

void BuildTouchControls(const GlobalInfo& config) {
    auto& s = Vorn::state();
    if (!s.isTouchControlsInstalled || !TouchControlsSelected(config)) return;
    const auto& options = *config.inputOptions;
    // The bridge goes first: with both packages installed and both prefabs set, only the bridge is
    // created. If the bridge type is present but its prefab is not set, the plain touch prefab is
    // still tried.
    if (s.isTouchControls2Installed && options.touchControlsBridgePrefab) {
        auto copy = platform::Instantiate(*options.touchControlsBridgePrefab.asset);
        // The bridge component may sit on a child of the copied prefab. If the copy fails, the
        // member is set to an empty handle and Init is not called.
        s.touchControllerBridge = copy ? copy->GetComponentInChildren<InputTouchControllerBridge>(true)
                                       : Handle<InputTouchControllerBridge>{};
        if (s.touchControllerBridge) s.touchControllerBridge->Init();
    } else if (s.isTouchControls1Installed && options.touchControlsPrefab) {
        s.touchControllerObject = platform::Instantiate(*options.touchControlsPrefab.asset);
    }
}

// Fills networkAPI and bluetoothAPI on the manager object. It reads the install flags,
// managerObject and isBluetoothMode from the shared state, so these must be set before it runs.
void BuildTransports(const GlobalInfo& config) {
    auto& s = Vorn::state();
    auto& manager = *s.managerObject;
    const std::string gameName = config.gameName.empty() ? "Vorn" : config.gameName;
    // Without the network add-on both transports become null objects, so callers still find
    // something to talk to. The return also skips the network view and the local and remote player
    // controllers, whose handles are not set here.
    if (!s.isNetworkAddonInstalled) {
        s.networkAPI = manager.AddComponent<NullMultiplayerAPI>();
        s.networkAPI->Initialize(gameName);
        s.bluetoothAPI = manager.AddComponent<NullMultiplayerAPI>();
        s.bluetoothAPI->Initialize(gameName);
        return;
    }
    // Both devices must fight on the same data: the transports refuse a player whose data differs. The digest reads
    // the content, so it is made only when this device first hosts or joins.
    const auto gameData = [root = platform::Resources::Root()] { return GameDataIdentity(root); };
    s.networkAPI = AddByName<MultiplayerAPI>("LegacyNetworkMultiplayerAPI", manager);
    if (s.networkAPI) {
        s.networkAPI->Initialize(gameName);
        s.networkAPI->SetGameData(gameData);
    }
    // Bluetooth play is an Android feature of the Bluetooth add-on.
    if (platform::CurrentPlatform() == platform::RuntimePlatform::Android && s.isBluetoothAddonInstalled)
        s.bluetoothAPI = AddByName<MultiplayerAPI>("BluetoothMultiplayerAPI", manager);
    // Covers three cases at once: a platform other than Android, an add-on that is not installed,
    // and a type that AddByName could not add as a MultiplayerAPI.
    if (!s.bluetoothAPI) s.bluetoothAPI = manager.AddComponent<NullMultiplayerAPI>();
    s.bluetoothAPI->Initialize(gameName);
    s.bluetoothAPI->SetGameData(gameData);
    // Only the transport in use is enabled: it alone hears the networking and runs its per-frame check.
    Vorn::SetBluetoothMode(s.isBluetoothMode);
    auto view = manager.AddComponent<platform::NetworkView>();
    view->stateSynchronization = platform::StateSynchronization::Off;
    // One send per fixed step; it is stored by the transport and never throttles sending.
    if (config.fps > 0) {
        // The rate is the length of one step in seconds: 60 fps gives 1 / 60, about 0.0167. The
        // test on fps keeps the division away from zero. This comes after SetBluetoothMode, so the
        // mode is already settled when the API is asked for.
        if (auto* api = Vorn::multiplayerAPI()) api->SetSendRate(1.0f / static_cast<float>(config.fps));
    }
    s.localPlayerController = AddByName<VornController>("LocalPlayerController", manager);
    s.remotePlayerController = AddByName<VornController>("RemotePlayerController", manager);
    // The view watches the remote player's controller, so this line has to follow the one that
    // adds it.
    view->observed = s.remotePlayerController;
}

// One player's composite controller with its human and computer sources.
Handle<VornController> BuildController(int player, const GlobalInfo& config, Handle<RandomAI>& randomAI,
                                       Handle<AbstractInputController>& fuzzyAI) {
    auto& s = Vorn::state();
    auto& manager = *s.managerObject;
    auto controller = manager.AddComponent<VornController>();
    // Touch input is for player 1 alone; player 2 gets the ordinary input controller even when
    // touch controls are selected.
    const bool touch = player == 1 && TouchControlsSelected(config);
    if (touch && !s.isTouchControlsInstalled)
        Log::Warning("Touch controls are selected but not installed; player 1 uses the ordinary input controller");
    if (touch && s.isTouchControlsInstalled)
        controller->SetHumanController(manager.AddComponent<InputTouchController>());
    else
        controller->SetHumanController(manager.AddComponent<InputController>());
    // The random AI is built for both players in every configuration, so a computer source exists
    // even when the rule-based one is absent or cannot be added.
    randomAI = manager.AddComponent<RandomAI>();
    randomAI->SetPlayer(player);
    fuzzyAI = {};
    if (s.isAiAddonInstalled && config.aiOptions->engine == AIEngine::FuzzyAI) {
        fuzzyAI = AddByName<AbstractInputController>("RuleBasedAI", manager);
        if (fuzzyAI) fuzzyAI->SetPlayer(player);
    }
    // The rule-based AI wins when it was added; otherwise the random one steps in. Both human and
    // computer sources are attached whatever isCPU says, so a player can change between them later
    // without building anything.
    controller->SetCPUController(fuzzyAI ? fuzzyAI : Handle<AbstractInputController>(randomAI));
    controller->isCPU = player == 1 ? config.p1CPUControl : config.p2CPUControl;
    controller->SetPlayer(player);
    return controller;
}

// The second argument of each read is the value for a setting that was not stored yet: a first run
// gets music and sounds on, at volume 1.0. The switches are kept as integers, and a value above 0
// means on.
void RestoreStoredOptions() {
    auto& s = Vorn::state();
    auto store = platform::SettingsStore::Current();
    Vorn::SetMusic(store->GetInt(s.MusicEnabledKey, 1) > 0);
    Vorn::SetMusicVolume(store->GetFloat(s.MusicVolumeKey, 1.0f));
    Vorn::SetSoundFX(store->GetInt(s.SoundsEnabledKey, 1) > 0);
    Vorn::SetSoundFXVolume(store->GetFloat(s.SoundsVolumeKey, 1.0f));
}

// Goes straight to a match, past the intro screen. The stored characters are copied into the
// player slots before the launch, because the match is started from this configuration. Training
// mode changes the game mode, while the characters and CPU settings are taken the same way in both
// cases.
void QuickStart(GlobalInfo& config) {
    auto& s = Vorn::state();
    s.gameMode = config.debugOptions->trainingMode ? GameMode::TrainingRoom : GameMode::VersusMode;
    config.player1Character = config.p1CharStorage;
    config.player2Character = config.p2CharStorage;
    Vorn::SetCPU(1, config.p1CPUControl);
    Vorn::SetCPU(2, config.p2CPUControl);
    if (config.debugOptions->skipLoadingScreen)
        Vorn::LaunchGame(config.gameGUI->gameFadeDuration);
    else
        Vorn::ShowLoadingBattleScreen(config.gameGUI->screenFadeDuration);
}

}  // namespace

const platform::TypeInfo* Vorn::SearchClass(const std::string& typeName) { return TypeRegistry::SearchClass(typeName); }

bool Vorn::IsInstalled(const std::string& typeName) { return SearchClass(typeName) != nullptr; }

void Vorn::Startup(Handle<GameObject> managerObject, Ref<GlobalInfo> config) {
    auto& s = state();
    // A caller that passes no manager object gets a new one; the builders below attach their
    // components to it.
    s.managerObject = managerObject ? managerObject : World::CreateGameObject("Vorn");
    s.config = std::move(config);
    // Nothing below can work without a configuration, so start-up ends here after logging. The
    // state then holds a manager object but no controllers, transports or screens.
    if (!s.config) {
        Log::Error("No configuration set on the manager: the game cannot start");
        return;
    }
    auto& cfg = *s.config;

    LoadUnlockedCharacters();

    // The install flags are worked out before any builder runs, because BuildTouchControls,
    // BuildTransports and BuildController choose their parts by them.
    s.isKeyRemapInstalled = IsInstalled(kKeyRemapPackage);
    s.isAiAddonInstalled = IsInstalled("RuleBasedAI");
    s.isNetworkAddonInstalled = IsInstalled("NetworkController");
    s.isBluetoothAddonInstalled = IsInstalled("BluetoothMultiplayerAPI");
    s.isTouchControls1Installed = IsInstalled(kTouchControls1);
    s.isTouchControls2Installed = IsInstalled(kTouchControls2);
    s.isTouchControlsInstalled = s.isTouchControls1Installed || s.isTouchControls2Installed;

    platform::Time::SetRunInBackground(cfg.runInBackground);
    // The skin is written to a static field of the GUI type by name, so that type is looked up as
    // well as the package's main type.
    if (s.isKeyRemapInstalled && SearchClass(kKeyRemapGui))
        TypeRegistry::SetStaticField(kKeyRemapGui, "skin", cfg.inputOptions->remapSkin);

    BuildUiRoot(cfg);
    BuildDebugTexts();
    BuildTouchControls(cfg);
    BuildTransports(cfg);
    InitializeAudioSystem();

    s.p1Controller = BuildController(1, cfg, s.p1RandomAI, s.p1FuzzyAI);
    s.p2Controller = BuildController(2, cfg, s.p2RandomAI, s.p2FuzzyAI);
    // Each controller gets its inputs only after both have been built and stored in the state.
    s.p1Controller->Initialize(cfg.player1_Inputs);
    s.p2Controller->Initialize(cfg.player2_Inputs);

    // With fps below 1, the time scale and the target frame rate both keep their present values,
    // so gameSpeed is not applied here either.
    if (cfg.fps >= 1) {
        platform::Time::SetTimeScale(cfg.gameSpeed);
        platform::Time::SetTargetFrameRate(cfg.fps);
    }
    SetLanguage();
    RestoreStoredOptions();
    SetDebugMode(cfg.debugOptions->debugMode);
    SetAIDifficulty(cfg.aiOptions->selectedDifficultyLevel);

    // The first screen or match comes last, after the controllers, transports, audio, language and
    // stored options are in place.
    if (!cfg.debugOptions->startGameImmediately)
        StartIntroScreen(0);
    else
        QuickStart(cfg);
}

void Vorn::OnApplicationQuit() {
    // The flag is raised before the disconnection, so that code which runs because of the
    // disconnection can already tell that the application is closing.
    state().applicationQuitting = true;
    EnsureNetworkDisconnection();
}

void Vorn::Quit() {
    // The loop ends at its next frame and then calls OnApplicationQuit.
    state().quitRequested = true;
}

bool Vorn::quitRequested() { return state().quitRequested; }

}  // namespace vorn
