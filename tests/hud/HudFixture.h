/*
 * Supplies the shared fixture and small builders for the display tests. SetUp edits the harness
 * config, starts the manager, then links characters, controls and display through the manager's
 * state. The display stays hidden until a test calls Begin(), so a test can still swap clips,
 * sprites or markers first. After that a test raises events through Vorn, moves time with Steps(),
 * and reads results from the display's elements, from the log, or from Played() and Music(), which
 * split one audio recorder between them.
 */
#pragma once
// A stock battle display built in code over a started manager: two characters of 1000 life points with their
// controls, every element of both players (3 markers each), a main alert, timer and info texts, and an announcer
// whose clips are named after their fields. Clips that play are read back by name from the headless audio.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Harness.h"
#include "data/InputReferences.h"
#include "fighter/ControlsScript/ControlsScript.h"
#include "hud/DefaultBattleGUI/DefaultBattleGUI.h"
#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/HeadlessAudio.h"
#include "platform/object/World.h"
#include "platform/time/Time.h"
#include "platform/ui/RectTransform.h"
#include "support/ManagerState.h"

namespace vorn::testing {

using platform::Handle;
using platform::Image;
using platform::Text;
using platform::World;

// Exposes the display's protected hooks and state to the tests.
class TestDisplay : public DefaultBattleGUI {
public:
    using DefaultBattleGUI::hiding;
    using DefaultBattleGUI::isRunning;
    using DefaultBattleGUI::mainAlertTimer;
    using DefaultBattleGUI::player1AlertTimer;
};

// The name goes on the clip as well as on the resource, because the recorder's entries are
// compared by clip name.
inline Resource<AudioClip> Clip(const std::string& name) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->length = 0.5f;
    return {name, clip};
}

// The name is put on the texture, since a test recognises a sprite by reading
// sprite->texture->name. The default 24 by 24 size matters only where a test looks at pixels.
inline Resource<platform::Sprite> SpriteOf(const std::string& name, int w = 24, int h = 24) {
    auto texture = std::make_shared<platform::Texture2D>(w, h);
    texture->name = name;
    return {name, platform::Sprite::Create(texture)};
}

class HudTest : public ::testing::Test {
public:
    void SetUp() override {
        // These settings go in before h.Start(). At 60 steps a second an alert of 2 s is used up
        // after about 120 calls of DoFixedUpdate.
        h.config->fps = 60;
        h.config->roundOptions->totalRounds = 3;
        start.inputType = InputReferenceType::Button;
        start.engineRelatedButton = ButtonPress::Start;
        start.inputButtonName = "Start";
        // Each player gets a separate copy of the start button, so changing one player's reference
        // leaves the other's alone.
        for (auto* inputs : {&h.config->player1_Inputs, &h.config->player2_Inputs})
            inputs->push_back(std::make_shared<InputReferences>(start));
        h.Start();
        config = ManagerState::config();
        config->selectedLanguage = New<LanguageOptions>();
        language = config->selectedLanguage;
        // The placeholders are filled when an alert is shown: with 7 combo hits the first text
        // becomes "7 hits". A test fires these same strings, so the display can recognise which
        // kind of alert it got.
        language->combo = "%combo% hits";
        language->victory = "%character% wins!";
        language->firstHit = "First hit by %character%";
        p1 = Character("Kira");
        p2 = Character("Doran");
        config->player1Character = p1;
        config->player2Character = p2;
        config->selectedStage = New<StageOptions>();
        config->selectedStage->music = Clip("stageMusic");
        config->roundOptions->victoryMusic = Clip("victoryMusic");
        c1 = Controls(p1, 1);
        c2 = Controls(p2, 2);
        // The two controls point at each other because a combo by player 1 is counted on the
        // opponent. Tests therefore set c2->comboHits and fire the alert for p1. Without this link
        // the count placeholder stays in the text.
        c1->opControlsScript = c2;
        c2->opControlsScript = c1;
        ManagerState::p1ControlsScript() = c1;
        ManagerState::p2ControlsScript() = c2;
        BuildDisplay();
    }

    // Current life equals full life, so a round that ends without damage counts as perfect. With a
    // gauge maximum of 100, a gauge of 25 points fills the meter to 0.25.
    Ref<CharacterInfo> Character(const std::string& name) {
        auto c = New<CharacterInfo>();
        c->characterName = name;
        c->lifePoints = 1000;
        c->currentLifePoints = 1000;
        c->maxGaugePoints = 100;
        return c;
    }
    Handle<ControlsScript> Controls(const Ref<CharacterInfo>& character, int player) {
        auto controls = World::CreateGameObject("Player" + std::to_string(player))->AddComponent<ControlsScript>();
        controls->myInfo = character;
        controls->playerNum = player;
        return controls;
    }
    // Needs an existing display, as the new object is parented to it. The RectTransform is added
    // here because AlertPosition() looks it up on the alert's object and dereferences the result.
    Handle<Text> NewText(const std::string& name) {
        auto object = World::CreateGameObject(name, Handle<platform::GameObject>(&display->gameObject()));
        object->AddComponent<platform::RectTransform>();
        return object->AddComponent<Text>();
    }
    Handle<Image> NewImage(const std::string& name) {
        auto object = World::CreateGameObject(name, Handle<platform::GameObject>(&display->gameObject()));
        object->AddComponent<platform::RectTransform>();
        return object->AddComponent<Image>();
    }
    // Markers are appended, not replaced, so this expects a fresh gui. Three of them cover the 3
    // rounds that SetUp configures, even when every round has its own marker.
    void FillPlayer(PlayerGUI& gui, const std::string& prefix) {
        gui.name = NewText(prefix + "Name");
        gui.portrait = NewImage(prefix + "Portrait");
        gui.lifeBar = NewImage(prefix + "Life");
        gui.gaugeMeter = NewImage(prefix + "Gauge");
        for (int i = 0; i < 3; ++i) gui.wonRoundsImages.push_back(NewImage(prefix + "Marker" + std::to_string(i)));
        gui.alert->text = NewText(prefix + "Alert");
        // The alert slides along x from -200 to 0 while y stays at 100. Tests read a restarted
        // slide from x being back at -200.
        gui.alert->initialPosition = {-200, 100, 0};
        gui.alert->finalPosition = {0, 100, 0};
    }
    // Makes a new display and points the handle at it without hiding the previous one. A test that
    // calls this again must first hide a display it has shown, or both would hear the same events.
    void BuildDisplay() {
        display = World::CreateGameObject("BattleGUI")->AddComponent<TestDisplay>();
        FillPlayer(*display->player1GUI, "P1");
        FillPlayer(*display->player2GUI, "P2");
        display->mainAlert->text = NewText("MainAlert");
        display->timer = NewText("Timer");
        display->info = NewText("Info");
        display->wonRounds->NotFinishedRounds = SpriteOf("notFinished");
        display->wonRounds->WonRounds = SpriteOf("won");
        display->wonRounds->LostRounds = SpriteOf("lost");
        auto a = New<AnnouncerOptions>();
        a->round1 = Clip("round1");
        a->round2 = Clip("round2");
        a->round3 = Clip("round3");
        a->otherRounds = Clip("otherRounds");
        a->finalRound = Clip("finalRound");
        a->fight = Clip("fight");
        a->player1Wins = Clip("player1Wins");
        a->player2Wins = Clip("player2Wins");
        a->perfect = Clip("perfect");
        a->firstHit = Clip("firstHit");
        a->counterHit = Clip("counterHit");
        a->parry = Clip("announcer.parry");
        a->timeOver = Clip("timeOver");
        a->ko = Clip("ko");
        // The thresholds go in unsorted. By the end of Begin() the display holds them as 10, 5, 3,
        // which the combo alerts depend on.
        for (int hits : {3, 10, 5}) {
            auto combo = New<ComboAnnouncer>();
            combo->hits = hits;
            combo->audio = Clip("combo" + std::to_string(hits));
            a->combos.push_back(combo);
        }
        display->announcer = a;
    }

    // Shows the display and begins the game.
    void Begin() {
        // The order matters: a hidden display hears no events, so it has to be shown before the
        // game begins. Clearing last drops whatever the start played, and a test then sees only
        // the sounds it caused itself.
        display->OnShow();
        Vorn::FireGameBegins();
        ClearPlayed();
    }
    // Calls the display's update directly, so only the display advances; the harness loop does not
    // run.
    void Steps(int n) {
        for (int i = 0; i < n; ++i) display->DoFixedUpdate();
    }
    // The effect clips played since the last clear, music excluded.
    std::vector<std::string> Played() const {
        std::vector<std::string> names;
        for (const auto& played : platform::Audio::Recorder()->Played())
            if (played.oneShot) names.push_back(played.clip);
        return names;
    }
    // The counterpart of Played(): entries that are not one-shots, in the recorder's order, so
    // back() is the music started last.
    std::vector<std::string> Music() const {
        std::vector<std::string> names;
        for (const auto& played : platform::Audio::Recorder()->Played())
            if (!played.oneShot) names.push_back(played.clip);
        return names;
    }
    // Empties Music() as well as Played(), since both read the same recorder.
    void ClearPlayed() { platform::Audio::Recorder()->Clear(); }
    // Returns a copy, so a position taken before an event can be compared with the one after it.
    // Any player other than 1 means player 2.
    platform::Vector2 AlertPosition(int player) const {
        auto& gui = player == 1 ? display->player1GUI : display->player2GUI;
        return gui->alert->text->gameObject().GetComponent<platform::RectTransform>()->anchoredPosition;
    }

    // Declared first, so it is destroyed last: the log and the handles below go while the harness
    // still exists.
    Harness h;
    platform::CapturedLog log;
    InputReferences start;
    Ref<GlobalInfo> config;
    Ref<LanguageOptions> language;
    Ref<CharacterInfo> p1, p2;
    Handle<ControlsScript> c1, c2;
    Handle<TestDisplay> display;
};

}  // namespace vorn::testing
