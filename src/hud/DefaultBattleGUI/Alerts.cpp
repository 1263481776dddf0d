// Alerts and announcer: every call-out of the fight is recognised by its language text, plays its clip, has its
// placeholders resolved and shows in the alert of the player it concerns or in the main alert.
#include <algorithm>

#include "core/Vorn.h"
#include "data/FightOptions.h"
#include "data/GlobalInfo.h"
#include "fighter/ControlsScript/ControlsScript.h"
#include "hud/DefaultBattleGUI/DefaultBattleGUI.h"
#include "platform/ui/RectTransform.h"

namespace vorn {

using platform::Handle;

namespace {

// The search resumes behind the inserted value, so a value that itself contains the placeholder is
// not expanded again and cannot loop forever.
void ReplaceAll(std::string& text, std::string_view placeholder, const std::string& value) {
    for (size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + value.size()))
        text.replace(at, placeholder.size(), value);
}

// The combo the given fighter is landing, counted on its opponent; none without both.
const ControlsScript* Opponent(const Handle<ControlsScript>& controls) {
    return controls ? controls->opControlsScript.Get() : nullptr;
}

}  // namespace

DefaultBattleGUI::Comparison DefaultBattleGUI::comboAnnouncerComparison = nullptr;

// Made with the program rather than at the first alert, which comes in the fight.
const LanguageOptions kDefaultLanguage;

// The reference lasts only as long as the selected language, so callers fetch it again for each
// alert instead of keeping it.
const LanguageOptions& DefaultBattleGUI::Language() {
    const auto& config = Vorn::config();
    return config && config->selectedLanguage ? *config->selectedLanguage : kDefaultLanguage;
}

// Negative when a needs more hits, which sorts the largest first. ProcessMessage depends on that:
// with entries 10, 5, 2 and a combo of 7 it skips 10, plays 5 and stops.
int DefaultBattleGUI::CompareComboAnnouncersByHits(const ComboAnnouncer& a, const ComboAnnouncer& b) {
    return b.hits - a.hits;
}

// Muting covers announcer clips only; the parry and counter-hit effects in ProcessMessage go
// straight to Vorn::PlaySound.
void DefaultBattleGUI::PlayAnnouncer(const Resource<AudioClip>& clip) const {
    if (announcer && !muteAnnouncer) Vorn::PlaySound(clip);
}

// ProcessMessage calls FormatInto directly, so overriding this method does not change the alerts.
std::string DefaultBattleGUI::SetStringValues(const std::string& text, const Handle<ControlsScript>& controls) {
    std::string result;
    FormatInto(text, controls, result);
    return result;
}

// Written into a kept buffer first, so that `text` may be `out` itself and the room of both is reused.
void DefaultBattleGUI::FormatInto(const std::string& text, const Handle<ControlsScript>& controls, std::string& out) {
    formatting_.assign(text);
    // Without controls, %combo% and %character% stay in the text as written; %round% is resolved
    // either way. The combo count is read from the opponent, the fighter being hit.
    if (controls) {
        if (const ControlsScript* opponent = Opponent(controls))
            ReplaceAll(formatting_, "%combo%", std::to_string(opponent->comboHits));
        if (controls->myInfo) ReplaceAll(formatting_, "%character%", controls->myInfo->characterName);
    }
    ReplaceAll(formatting_, "%round%", std::to_string(Vorn::config()->currentRound));
    out.swap(formatting_);
}

const std::string& DefaultBattleGUI::ProcessMessage(const std::string& text, const Handle<ControlsScript>& controls) {
    const LanguageOptions& language = Language();
    const GlobalInfo& config = *Vorn::config();
    // Alerts are recognised by comparing the raw language text, so callers must pass it with its
    // placeholders unresolved. The first match wins if two texts are equal.
    if (text == language.combo) {
        if (const ControlsScript* opponent = Opponent(controls); opponent && announcer) {
            for (const auto& entry : announcer->combos) {
                if (entry && entry->hits <= opponent->comboHits) {
                    PlayAnnouncer(entry->audio);
                    break;
                }
            }
        }
    } else if (text == language.parry) {
        if (announcer) PlayAnnouncer(announcer->parry);
        Vorn::PlaySound(config.blockOptions->parrySound);
    } else if (text == language.counterHit) {
        if (announcer) PlayAnnouncer(announcer->counterHit);
        Vorn::PlaySound(config.counterHitOptions->sound);
    } else if (text == language.firstHit) {
        if (announcer) PlayAnnouncer(announcer->firstHit);
    } else if (text == language.fight) {
        if (announcer) PlayAnnouncer(announcer->fight);
    } else if (text == language.ko) {
        if (announcer && announcer->ko) PlayAnnouncer(announcer->ko);
    } else {
        // Round announcements also come through here: "Round %round%" becomes "Round 2" in the
        // second round. Fighter placeholders are not resolved on this path.
        FormatInto(text, {}, shown_);
        return shown_;
    }
    FormatInto(text, controls, shown_);
    return shown_;
}

void DefaultBattleGUI::OnNewAlert(const std::string& text, Ref<CharacterInfo> character) {
    BattleGUI::OnNewAlert(text, character);
    const int player = character && character == player1.character   ? 1
                       : character && character == player2.character ? 2
                                                                     : 0;
    if (player != 0) {
        const auto controls = player == 1 ? Vorn::GetPlayer1ControlsScript() : Vorn::GetPlayer2ControlsScript();
        // Comes before the element check, so the sound plays even when the player has no alert
        // text to show it in. The result lives in shown_ and is copied before another alert can
        // overwrite it.
        const std::string& shown = ProcessMessage(text, controls);
        const Ref<PlayerGUI>& gui = player == 1 ? player1GUI : player2GUI;
        if (!gui || !gui->alert || !gui->alert->text) return;
        const AlertGUI& alert = *gui->alert;
        alert.text->text = shown;
        const ControlsScript* opponent = Opponent(controls);
        // During a combo its alert slides in once, at the second hit; later hits only rewrite the count.
        const bool continuingCombo = text == Language().combo && opponent && opponent->comboHits != 2 &&
                                     Vorn::config()->comboOptions->comboDisplayMode !=
                                         ComboDisplayMode::ShowAfterComboExecution;
        // Other alerts jump back to the start and StepAlert slides them in again. In
        // ShowAfterComboExecution mode that holds for a combo of any length.
        if (!continuingCombo) {
            if (auto rect = alert.text->gameObject().GetComponent<platform::RectTransform>())
                rect->anchoredPosition = {alert.initialPosition.x, alert.initialPosition.y};
        }
        (player == 1 ? player1AlertTimer : player2AlertTimer) = 2;
        return;
    }
    const std::string& shown = ProcessMessage(text, {});
    if (!mainAlert || !mainAlert->text) return;
    mainAlert->text->text = shown;
    const LanguageOptions& language = Language();
    // Seconds of running match. The 60 keeps other messages, such as time over, on screen until a
    // later alert replaces them or the time runs out.
    if (text == language.round || text == language.finalRound || text == language.ko) mainAlertTimer = 2;
    else if (text == language.fight) mainAlertTimer = 1;
    else mainAlertTimer = 60;
}

void DefaultBattleGUI::OnRoundBegin(int round) {
    BattleGUI::OnRoundBegin(round);
    for (const auto& gui : {player1GUI, player2GUI})
        if (gui && gui->alert && gui->alert->text) gui->alert->text->text.clear();
    // The last round has its own text and clip: with totalRounds 3, round 3 plays finalRound and
    // never round3.
    if (round >= Vorn::config()->roundOptions->totalRounds) {
        OnNewAlert(Language().finalRound, nullptr);
        if (announcer) PlayAnnouncer(announcer->finalRound);
        return;
    }
    // The number shown comes from currentRound in the config, while the clip below follows the
    // argument, so the two have to agree.
    OnNewAlert(Language().round, nullptr);
    if (!announcer || round <= 0) return;
    PlayAnnouncer(round == 1   ? announcer->round1
                  : round == 2 ? announcer->round2
                  : round == 3 ? announcer->round3
                               : announcer->otherRounds);
}

void DefaultBattleGUI::OnTimeOver() {
    BattleGUI::OnTimeOver();
    // Kept apart from shown_, because OnNewAlert compares its text again after ProcessMessage has
    // written shown_.
    FormatInto(Language().timeOver, {}, announced_);
    OnNewAlert(announced_, nullptr);
    if (announcer) PlayAnnouncer(announcer->timeOver);
}

}  // namespace vorn
