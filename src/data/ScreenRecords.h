#pragma once
// The configuration's records around the fight: fades and screen templates, the texts of a language, the stages
// and the battle HUD's announcer.
#include <string>
#include <vector>

#include "data/CloneObject.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/records/Record.h"
#include "platform/resources/EngineResources.h"

namespace vorn {

// Copied into the engine's user-interface scaler at start-up when the configuration asks for it.
struct CanvasScalerInformation {
    float defaultSpriteDPI = 96;
    float fallbackScreenDPI = 96;  // assumed when the device reports none
    float matchWidthOrHeight = 0;  // 0 matches the width, 1 the height, values between blend
    PhysicalUnit physicalUnit = PhysicalUnit::Points;
    float referencePixelsPerUnit = 100;
    Vector2 referenceResolution{1920, 1080};
    float scaleFactor = 1;
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    ScaleMode scaleMode = ScaleMode::ConstantPixelSize;

    template <class V>
    static void Fields(V& v) {
        v("defaultSpriteDPI", &CanvasScalerInformation::defaultSpriteDPI);
        v("fallbackScreenDPI", &CanvasScalerInformation::fallbackScreenDPI);
        v("matchWidthOrHeight", &CanvasScalerInformation::matchWidthOrHeight);
        v("physicalUnit", &CanvasScalerInformation::physicalUnit);
        v("referencePixelsPerUnit", &CanvasScalerInformation::referencePixelsPerUnit);
        v("referenceResolution", &CanvasScalerInformation::referenceResolution);
        v("scaleFactor", &CanvasScalerInformation::scaleFactor);
        v("screenMatchMode", &CanvasScalerInformation::screenMatchMode);
        v("scaleMode", &CanvasScalerInformation::scaleMode);
    }
};

// Fades and screens. Every screen is a template the manager instantiates when it shows that screen.
struct GameGUI {
    bool hasGauge = true;  // when false, moves need no gauge cost
    float screenFadeDuration = 2;  // seconds, between menu screens
    float gameFadeDuration = 2;    // seconds, into and out of a battle
    float roundFadeDuration = 2;   // seconds, between rounds
    Color screenFadeColor{0, 0, 0, 1};
    Color gameFadeColor{0, 0, 0, 1};
    Color roundFadeColor{0, 0, 0, 1};
    bool useCanvasScaler = false;
    Ref<CanvasScalerInformation> canvasScaler = New<CanvasScalerInformation>();
    Resource<Template> introScreen;
    Resource<Template> mainMenuScreen;
    Resource<Template> optionsScreen;
    Resource<Template> creditsScreen;
    Resource<Template> pauseScreen;
    Resource<Template> characterSelectionScreen;
    Resource<Template> stageSelectionScreen;
    Resource<Template> loadingBattleScreen;
    Resource<Template> battleGUI;
    Resource<Template> storyModeContinueScreen;
    Resource<Template> storyModeGameOverScreen;
    Resource<Template> storyModeCongratulationsScreen;
    Resource<Template> versusModeScreen;
    Resource<Template> versusModeAfterBattleScreen;
    Resource<Template> connectionLostScreen;
    Resource<Template> hostGameScreen;
    Resource<Template> joinGameScreen;
    Resource<Template> networkGameScreen;
    Resource<Template> bluetoothGameScreen;

    template <class V>
    static void Fields(V& v) {
        v("hasGauge", &GameGUI::hasGauge);
        v("screenFadeDuration", &GameGUI::screenFadeDuration);
        v("gameFadeDuration", &GameGUI::gameFadeDuration);
        v("roundFadeDuration", &GameGUI::roundFadeDuration);
        v("screenFadeColor", &GameGUI::screenFadeColor);
        v("gameFadeColor", &GameGUI::gameFadeColor);
        v("roundFadeColor", &GameGUI::roundFadeColor);
        v("useCanvasScaler", &GameGUI::useCanvasScaler);
        v("canvasScaler", &GameGUI::canvasScaler);
        v("introScreen", &GameGUI::introScreen);
        v("mainMenuScreen", &GameGUI::mainMenuScreen);
        v("optionsScreen", &GameGUI::optionsScreen);
        v("creditsScreen", &GameGUI::creditsScreen);
        v("pauseScreen", &GameGUI::pauseScreen);
        v("characterSelectionScreen", &GameGUI::characterSelectionScreen);
        v("stageSelectionScreen", &GameGUI::stageSelectionScreen);
        v("loadingBattleScreen", &GameGUI::loadingBattleScreen);
        v("battleGUI", &GameGUI::battleGUI);
        v("storyModeContinueScreen", &GameGUI::storyModeContinueScreen);
        v("storyModeGameOverScreen", &GameGUI::storyModeGameOverScreen);
        v("storyModeCongratulationsScreen", &GameGUI::storyModeCongratulationsScreen);
        v("versusModeScreen", &GameGUI::versusModeScreen);
        v("versusModeAfterBattleScreen", &GameGUI::versusModeAfterBattleScreen);
        v("connectionLostScreen", &GameGUI::connectionLostScreen);
        v("hostGameScreen", &GameGUI::hostGameScreen);
        v("joinGameScreen", &GameGUI::joinGameScreen);
        v("networkGameScreen", &GameGUI::networkGameScreen);
        v("bluetoothGameScreen", &GameGUI::bluetoothGameScreen);
    }
};

// The texts of one language; the defaults are the English set. The battle HUD recognises an alert by comparing
// it with fight, firstHit, combo, parry, counterHit and ko, so those texts double as the alert's identity.
struct LanguageOptions {
    std::string languageName = "English";  // the first record with a chosen name is the language
    std::string start = "Start";
    std::string options = "Options";
    std::string credits = "Credits";
    std::string selectYourCharacter = "Select Your Character";
    std::string selectYourStage = "Select Your Stage";
    std::string round = "Round %round%";
    std::string finalRound = "Final Round";
    std::string fight = "Fight!";
    std::string firstHit = "First Hit!";
    std::string combo = "%number% hit combo!";
    std::string parry = "Parry!";
    std::string counterHit = "Counter!";
    std::string victory = "%character% wins!";
    std::string timeOver = "Time Over";
    std::string perfect = "Perfect!";
    std::string rematch = "Rematch";
    std::string quit = "Quit";
    std::string ko = "K.O.";
    bool defaultSelection = false;  // the first record with this set is the default language

    template <class V>
    static void Fields(V& v) {
        v("languageName", &LanguageOptions::languageName);
        v("start", &LanguageOptions::start);
        v("options", &LanguageOptions::options);
        v("credits", &LanguageOptions::credits);
        v("selectYourCharacter", &LanguageOptions::selectYourCharacter);
        v("selectYourStage", &LanguageOptions::selectYourStage);
        v("round", &LanguageOptions::round);
        v("finalRound", &LanguageOptions::finalRound);
        v("fight", &LanguageOptions::fight);
        v("firstHit", &LanguageOptions::firstHit);
        v("combo", &LanguageOptions::combo);
        v("parry", &LanguageOptions::parry);
        v("counterHit", &LanguageOptions::counterHit);
        v("victory", &LanguageOptions::victory);
        v("timeOver", &LanguageOptions::timeOver);
        v("perfect", &LanguageOptions::perfect);
        v("rematch", &LanguageOptions::rematch);
        v("quit", &LanguageOptions::quit);
        v("ko", &LanguageOptions::ko);
        v("defaultSelection", &LanguageOptions::defaultSelection);
    }

    Ref<LanguageOptions> Clone() const { return CloneObject::Clone(*this); }
};

struct StageOptions {
    std::string stageName;
    std::string stageResourcePath;  // the stage template's path, when stages are loaded from the resources folder
    std::string musicResourcePath;  // the music's path, when music is loaded from the resources folder
    Resource<Texture2D> screenshot;
    Resource<Template> prefab;  // instantiated under the battle's root object when a match is launched
    Resource<AudioClip> music;
    float groundFriction = 100;
    float leftBoundary = -38;  // edges of the fighting area, world units
    float rightBoundary = 38;

    template <class V>
    static void Fields(V& v) {
        v("stageName", &StageOptions::stageName);
        v("stageResourcePath", &StageOptions::stageResourcePath);
        v("musicResourcePath", &StageOptions::musicResourcePath);
        v("screenshot", &StageOptions::screenshot);
        v("prefab", &StageOptions::prefab);
        v("music", &StageOptions::music);
        v("groundFriction", &StageOptions::groundFriction);
        v("leftBoundary", &StageOptions::leftBoundary);
        v("rightBoundary", &StageOptions::rightBoundary);
    }

    Ref<StageOptions> Clone() const { return CloneObject::Clone(*this); }
};

// Played for a combo of at least `hits` hits.
struct ComboAnnouncer {
    Resource<AudioClip> audio;
    int hits = 0;

    template <class V>
    static void Fields(V& v) {
        v("audio", &ComboAnnouncer::audio);
        v("hits", &ComboAnnouncer::hits);
    }

    Ref<ComboAnnouncer> Clone() const { return CloneObject::Clone(*this); }
};

// The battle HUD's announcer voice set.
struct AnnouncerOptions {
    std::string announcerName;
    Resource<AudioClip> round1;
    Resource<AudioClip> round2;
    Resource<AudioClip> round3;
    Resource<AudioClip> otherRounds;  // any round after the third
    Resource<AudioClip> finalRound;
    Resource<AudioClip> fight;
    Resource<AudioClip> player1Wins;
    Resource<AudioClip> player2Wins;
    Resource<AudioClip> perfect;
    Resource<AudioClip> firstHit;
    Resource<AudioClip> counterHit;
    Resource<AudioClip> parry;
    Resource<AudioClip> timeOver;
    Resource<AudioClip> ko;
    std::vector<Ref<ComboAnnouncer>> combos;  // in any order: the HUD picks by hits, largest first

    template <class V>
    static void Fields(V& v) {
        v("announcerName", &AnnouncerOptions::announcerName);
        v("round1", &AnnouncerOptions::round1);
        v("round2", &AnnouncerOptions::round2);
        v("round3", &AnnouncerOptions::round3);
        v("otherRounds", &AnnouncerOptions::otherRounds);
        v("finalRound", &AnnouncerOptions::finalRound);
        v("fight", &AnnouncerOptions::fight);
        v("player1Wins", &AnnouncerOptions::player1Wins);
        v("player2Wins", &AnnouncerOptions::player2Wins);
        v("perfect", &AnnouncerOptions::perfect);
        v("firstHit", &AnnouncerOptions::firstHit);
        v("counterHit", &AnnouncerOptions::counterHit);
        v("parry", &AnnouncerOptions::parry);
        v("timeOver", &AnnouncerOptions::timeOver);
        v("ko", &AnnouncerOptions::ko);
        v("combos", &AnnouncerOptions::combos);
    }
};

}  // namespace vorn
