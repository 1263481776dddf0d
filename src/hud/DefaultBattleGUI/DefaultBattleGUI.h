#pragma once
// The stock battle display: names, portraits, eased life bars, gauges, the round timer, won-round markers,
// alerts with announcer clips, the pause screen and, in the training room, the rows of inputs pressed. Its public
// fields are designer data read from its UI template; element fields name objects of that template.
//
// Split by concern: DefaultBattleGUI.cpp (the step), Match.cpp (game begin, ticks, round end), Alerts.cpp
// (alerts and announcer), Lifecycle.cpp (show, hide, pause host, game end), History.cpp (input history).
#include <string>
#include <vector>

#include "data/ScreenRecords.h"
#include "hud/BattleGUI.h"
#include "platform/math/Vector3.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiElement.h"

namespace vorn {

// One alert: where its text shows, where it slides in from and to (anchored positions, x and y used), and the
// fraction of the remaining way it covers per second.
struct AlertGUI {
    UiElement<platform::Text> text;
    platform::Vector3 initialPosition;
    platform::Vector3 finalPosition;
    float movementSpeed = 15;

    template <class V>
    static void Fields(V& v) {
        v("text", &AlertGUI::text);
        v("initialPosition", &AlertGUI::initialPosition);
        v("finalPosition", &AlertGUI::finalPosition);
        v("movementSpeed", &AlertGUI::movementSpeed);
    }
};

// The UI elements of one player.
struct PlayerGUI {
    UiElement<platform::Text> name;
    UiElement<platform::Image> portrait;
    UiElement<platform::Image> lifeBar;
    UiElement<platform::Image> gaugeMeter;
    std::vector<UiElement<platform::Image>> wonRoundsImages;  // round markers, used from index 0
    Ref<AlertGUI> alert = New<AlertGUI>();

    template <class V>
    static void Fields(V& v) {
        v("name", &PlayerGUI::name);
        v("portrait", &PlayerGUI::portrait);
        v("lifeBar", &PlayerGUI::lifeBar);
        v("gaugeMeter", &PlayerGUI::gaugeMeter);
        v("wonRoundsImages", &PlayerGUI::wonRoundsImages);
        v("alert", &PlayerGUI::alert);
    }
};

enum class VisibleImagesMode : int { WonRounds = 0, AllRounds = 1 };
VORN_ENUM_RANGE(VisibleImagesMode, 0, 1)

// The round markers' sprites and mode.
struct WonRoundsGUI {
    Resource<platform::Sprite> NotFinishedRounds;
    Resource<platform::Sprite> WonRounds;
    Resource<platform::Sprite> LostRounds;  // AllRounds mode only
    VisibleImagesMode VisibleImages = VisibleImagesMode::WonRounds;

    // Markers per player: every round in AllRounds mode, else the wins that decide a match, (totalRounds + 1) / 2.
    int GetNumberOfRoundsImages() const;

    template <class V>
    static void Fields(V& v) {
        v("NotFinishedRounds", &WonRoundsGUI::NotFinishedRounds);
        v("WonRounds", &WonRoundsGUI::WonRounds);
        v("LostRounds", &WonRoundsGUI::LostRounds);
        v("VisibleImages", &WonRoundsGUI::VisibleImages);
    }
};

class DefaultBattleGUI : public BattleGUI {
public:
    bool muteAnnouncer = false;
    Ref<AnnouncerOptions> announcer;
    Ref<WonRoundsGUI> wonRounds = New<WonRoundsGUI>();
    Ref<PlayerGUI> player1GUI = New<PlayerGUI>();
    Ref<PlayerGUI> player2GUI = New<PlayerGUI>();
    Ref<AlertGUI> mainAlert = New<AlertGUI>();  // never moves
    UiElement<platform::Text> info;
    UiElement<platform::Text> timer;
    float lifeDownSpeed = 500;  // life points per second
    float lifeUpSpeed = 900;
    Resource<Template> pauseScreen;

    template <class V>
    static void Fields(V& v) {
        v("muteAnnouncer", &DefaultBattleGUI::muteAnnouncer);
        v("announcer", &DefaultBattleGUI::announcer);
        v("wonRounds", &DefaultBattleGUI::wonRounds);
        v("player1GUI", &DefaultBattleGUI::player1GUI);
        v("player2GUI", &DefaultBattleGUI::player2GUI);
        v("mainAlert", &DefaultBattleGUI::mainAlert);
        v("info", &DefaultBattleGUI::info);
        v("timer", &DefaultBattleGUI::timer);
        v("lifeDownSpeed", &DefaultBattleGUI::lifeDownSpeed);
        v("lifeUpSpeed", &DefaultBattleGUI::lifeUpSpeed);
        v("pauseScreen", &DefaultBattleGUI::pauseScreen);
    }

    DefaultBattleGUI();

    void SelectOption(int option, int player) override;
    void OnHide() override;
    void OnShow() override;
    void DoFixedUpdate() override;

    static int CompareComboAnnouncersByHits(const ComboAnnouncer& a, const ComboAnnouncer& b);

    // Run-time state, for tests and other displays.
    float alertTimer(int player) const { return player == 1 ? player1AlertTimer : player2AlertTimer; }
    float mainTimer() const { return mainAlertTimer; }
    platform::Handle<VornScreen> pauseInstance() const { return pause; }
    const std::vector<std::vector<platform::Handle<platform::Image>>>& buttonPresses(int player) const {
        return player == 1 ? player1ButtonPresses : player2ButtonPresses;
    }

    // A float as the shortest text that reads back as the same number, infinities as "∞" and "-∞".
    static void FormatFloat(float value, std::string& out);

protected:
    void OnGameBegin(Ref<CharacterInfo> player1Character, Ref<CharacterInfo> player2Character,
                     Ref<StageOptions> stage) override;
    void OnGameEnd(Ref<CharacterInfo> winner, Ref<CharacterInfo> loser) override;
    void OnTimeOver() override;
    void OnGamePaused(bool paused) override;
    void OnRoundEnd(Ref<CharacterInfo> winner, Ref<CharacterInfo> loser) override;
    void OnNewAlert(const std::string& text, Ref<CharacterInfo> character) override;
    void OnInput(const std::vector<Ref<InputReferences>>& references, int player) override;
    void OnRoundBegin(int round) override;
    void OnTimer(float time) override;

    virtual std::string SetStringValues(const std::string& text, const platform::Handle<ControlsScript>& controls);
    // The text shown for an alert; it stays valid until the next alert.
    virtual const std::string& ProcessMessage(const std::string& text,
                                              const platform::Handle<ControlsScript>& controls);
    // SetStringValues into `out`, reusing the room of the HUD's text buffers.
    void FormatInto(const std::string& text, const platform::Handle<ControlsScript>& controls, std::string& out);

    std::vector<std::vector<platform::Handle<platform::Image>>> player1ButtonPresses;
    std::vector<std::vector<platform::Handle<platform::Image>>> player2ButtonPresses;
    bool hiding = false;
    float player1AlertTimer = 0;
    float player2AlertTimer = 0;
    float mainAlertTimer = 0;
    platform::Handle<VornScreen> pause;

private:
    using Comparison = int (*)(const ComboAnnouncer&, const ComboAnnouncer&);
    static Comparison comboAnnouncerComparison;

    // Text buffers kept from alert to alert, so that an alert in the fight allocates nothing.
    static constexpr std::size_t kAlertRoom = 256;
    std::string formatting_;
    std::string shown_;      // ProcessMessage's result
    std::string announced_;  // a round end's or time over's text, before it is processed as an alert

    // The selected language's texts (the defaults when none is selected).
    static const LanguageOptions& Language();
    void StepAlert(const Ref<PlayerGUI>& gui, float& alertTimer, float dt);
    void CheckMarkerSprites(bool& ok) const;
    void SetMarker(const Ref<PlayerGUI>& gui, int playerNumber, int count, int index,
                   const Resource<platform::Sprite>& sprite);
    void PlayAnnouncer(const Resource<AudioClip>& clip) const;
    void DestroyButtonPresses(std::vector<std::vector<platform::Handle<platform::Image>>>& rows);
};

namespace detail {
// A bar's fill; a divisor of 0 shows an empty bar rather than dividing by it.
inline float Fraction(float value, float whole) { return whole == 0 ? 0.0f : value / whole; }
}  // namespace detail

// Registers the HUD's component types for UI templates.
void RegisterHudTypes();

}  // namespace vorn
