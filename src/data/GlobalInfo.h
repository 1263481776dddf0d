#pragma once
// The game's single configuration asset. There is one instance in play and it is never copied: its run-time
// members and the few fields that menus and the match set-up change are written into it while the game runs.
#include <string>
#include <vector>

#include "data/AIRecords.h"
#include "data/CharacterInfo.h"
#include "data/FightOptions.h"
#include "data/InputReferences.h"
#include "data/NetworkOptions.h"
#include "data/OptionEnums.h"
#include "data/ScreenRecords.h"
#include "data/StoryRecords.h"
#include "platform/records/Record.h"

namespace vorn {

class GlobalInfo : public DataAsset {
public:
    float version = 1.8f;
    Ref<LanguageOptions> selectedLanguage;  // one of languages, chosen at start-up and by the options
    // Set by the selection screens; replaced at match start by each fighter's private copy.
    Ref<CharacterInfo> player1Character;
    Ref<CharacterInfo> player2Character;
    // The characters that become player1Character / player2Character with debugOptions.startGameImmediately.
    Ref<CharacterInfo> p1CharStorage;
    Ref<CharacterInfo> p2CharStorage;
    Ref<StageOptions> selectedStage;
    StorageMode stagePrefabStorage = StorageMode::Legacy;
    StorageMode stageMusicStorage = StorageMode::Legacy;
    bool p1CPUControl = false;
    bool p2CPUControl = false;
    std::string gameName;  // the network layer's game identifier; empty hands "Vorn" instead
    Ref<GameGUI> gameGUI = New<GameGUI>();
    Ref<StoryMode> storyMode = New<StoryMode>();
    static constexpr int kDefaultFps = 60;
    static constexpr float kDefaultGameSpeed = 1.0f;
    int fps = kDefaultFps;  // seconds become fixed steps as floor(fps * seconds)
    float gameSpeed = kDefaultGameSpeed;  // time scale of the running game
    int executionBufferTime = 10;  // frames by which a frame link's window is widened backwards
    ExecutionBufferType executionBufferType = ExecutionBufferType::OnlyMoveLinks;
    int plinkingDelay = 1;  // frames
    float preloadingTime = 1.0f;  // seconds
    bool preloadCharacter1 = true;
    bool preloadCharacter2 = true;
    bool preloadStage = true;
    bool preloadHitEffects = true;
    bool warmAllShaders = true;
    float gravity = 0.37f;
    bool detect3D_Hits = false;
    bool runInBackground = false;
    std::vector<Ref<LanguageOptions>> languages{New<LanguageOptions>()};
    // Every option record exists from construction, so the fight reads them without testing for absence.
    Ref<CameraOptions> cameraOptions = New<CameraOptions>();
    Ref<CharacterRotationOptions> characterRotationOptions = New<CharacterRotationOptions>();
    Ref<RoundOptions> roundOptions = New<RoundOptions>();
    Ref<BounceOptions> groundBounceOptions = New<BounceOptions>();
    Ref<BounceOptions> wallBounceOptions = New<BounceOptions>();
    Ref<CounterHitOptions> counterHitOptions = New<CounterHitOptions>();
    Ref<ComboOptions> comboOptions = New<ComboOptions>();
    Ref<BlockOptions> blockOptions = New<BlockOptions>();
    Ref<KnockDownOptions> knockDownOptions = New<KnockDownOptions>();
    Ref<HitOptions> hitOptions = New<HitOptions>();
    // The controllers, the fighters and the HUD hold these very records.
    std::vector<Ref<InputReferences>> player1_Inputs;
    std::vector<Ref<InputReferences>> player2_Inputs;
    Ref<InputOptions> inputOptions = New<InputOptions>();
    std::vector<Ref<StageOptions>> stages;
    std::vector<Ref<CharacterInfo>> characters;  // story battles and selection lists refer to them by index
    Ref<DebugOptions> debugOptions = New<DebugOptions>();
    Ref<TrainingModeOptions> trainingModeOptions = New<TrainingModeOptions>();
    Ref<AIOptions> aiOptions = New<AIOptions>();
    Ref<NetworkOptions> networkOptions = New<NetworkOptions>();
    // Overwritten from the stored settings at start-up.
    bool music = true;
    float musicVolume = 1.0f;  // 0..1
    bool soundfx = true;
    float soundfxVolume = 1.0f;  // 0..1

    int currentRound = 0;  // the round being fought, from 1
    bool lockInputs = false;     // the fighters ignore their players' inputs
    bool lockMovements = false;  // the fighters may not walk or start moves

    template <class V>
    static void Fields(V& v) {
        v("version", &GlobalInfo::version);
        v("selectedLanguage", &GlobalInfo::selectedLanguage);
        v("player1Character", &GlobalInfo::player1Character);
        v("player2Character", &GlobalInfo::player2Character);
        v("p1CharStorage", &GlobalInfo::p1CharStorage);
        v("p2CharStorage", &GlobalInfo::p2CharStorage);
        v("selectedStage", &GlobalInfo::selectedStage);
        v("stagePrefabStorage", &GlobalInfo::stagePrefabStorage);
        v("stageMusicStorage", &GlobalInfo::stageMusicStorage);
        v("p1CPUControl", &GlobalInfo::p1CPUControl);
        v("p2CPUControl", &GlobalInfo::p2CPUControl);
        v("gameName", &GlobalInfo::gameName);
        v("gameGUI", &GlobalInfo::gameGUI);
        v("storyMode", &GlobalInfo::storyMode);
        v("fps", &GlobalInfo::fps);
        v("gameSpeed", &GlobalInfo::gameSpeed);
        v("executionBufferTime", &GlobalInfo::executionBufferTime);
        v("executionBufferType", &GlobalInfo::executionBufferType);
        v("plinkingDelay", &GlobalInfo::plinkingDelay);
        v("preloadingTime", &GlobalInfo::preloadingTime);
        v("preloadCharacter1", &GlobalInfo::preloadCharacter1);
        v("preloadCharacter2", &GlobalInfo::preloadCharacter2);
        v("preloadStage", &GlobalInfo::preloadStage);
        v("preloadHitEffects", &GlobalInfo::preloadHitEffects);
        v("warmAllShaders", &GlobalInfo::warmAllShaders);
        v("gravity", &GlobalInfo::gravity);
        v("detect3D_Hits", &GlobalInfo::detect3D_Hits);
        v("runInBackground", &GlobalInfo::runInBackground);
        v("languages", &GlobalInfo::languages);
        v("cameraOptions", &GlobalInfo::cameraOptions);
        v("characterRotationOptions", &GlobalInfo::characterRotationOptions);
        v("roundOptions", &GlobalInfo::roundOptions);
        v("groundBounceOptions", &GlobalInfo::groundBounceOptions);
        v("wallBounceOptions", &GlobalInfo::wallBounceOptions);
        v("counterHitOptions", &GlobalInfo::counterHitOptions);
        v("comboOptions", &GlobalInfo::comboOptions);
        v("blockOptions", &GlobalInfo::blockOptions);
        v("knockDownOptions", &GlobalInfo::knockDownOptions);
        v("hitOptions", &GlobalInfo::hitOptions);
        v("player1_Inputs", &GlobalInfo::player1_Inputs);
        v("player2_Inputs", &GlobalInfo::player2_Inputs);
        v("inputOptions", &GlobalInfo::inputOptions);
        v("stages", &GlobalInfo::stages);
        v("characters", &GlobalInfo::characters);
        v("debugOptions", &GlobalInfo::debugOptions);
        v("trainingModeOptions", &GlobalInfo::trainingModeOptions);
        v("aiOptions", &GlobalInfo::aiOptions);
        v("networkOptions", &GlobalInfo::networkOptions);
        v("music", &GlobalInfo::music);
        v("musicVolume", &GlobalInfo::musicVolume);
        v("soundfx", &GlobalInfo::soundfx);
        v("soundfxVolume", &GlobalInfo::soundfxVolume);
        v("currentRound", &GlobalInfo::currentRound, platform::Runtime);
        v("lockInputs", &GlobalInfo::lockInputs, platform::Runtime);
        v("lockMovements", &GlobalInfo::lockMovements, platform::Runtime);
    }

    // Drops the battles of a story that name no configured character and the stage indexes that name no
    // configured stage; a battle left without stages gets one. A missing group, battle or stage list is logged
    // and ends the cleaning there.
    virtual void ValidateCharacterStory(Ref<CharacterStory> story);

    // The fixed step is 1 / fps and the running game's time scale is gameSpeed: a value that would stop the loop
    // is an error, and the default is kept.
    void OnAfterLoad(platform::LoadContext& c);
};

}  // namespace vorn
