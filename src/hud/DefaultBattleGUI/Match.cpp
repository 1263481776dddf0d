// The match display: names, portraits, bars, timer and round markers at game begin; the timer at every tick; the
// markers, the perfect and victory alerts, their clips and the victory music at every round end.
#include <charconv>
#include <cmath>

#include "core/Vorn.h"
#include "data/CharacterInfo.h"
#include "data/GlobalInfo.h"
#include "fighter/ControlsScript/ControlsScript.h"
#include "hud/DefaultBattleGUI/DefaultBattleGUI.h"
#include "platform/log/Log.h"

namespace vorn {

using platform::Log;

using detail::Fraction;

namespace {

const char* const kNotFinishedMissing =
    "\"Not Finished Rounds\" Sprite not found! Make sure you have set the sprite correctly in the Editor";
const char* const kWonMissing =
    "\"Won Rounds\" Sprite not found! Make sure you have set the sprite correctly in the Editor";
const char* const kLostMissing =
    "\"Lost Rounds\" Sprite not found! If you want to display Lost Rounds, make sure you have set the sprite "
    "correctly in the Editor";

void LogNotEnoughImages(int playerNumber, int expected, size_t found) {
    Log::Error("Player " + std::to_string(playerNumber) + ": not enough \"Won Rounds\" Images not found! Expected:" +
               std::to_string(expected) + " / Found: " + std::to_string(found) +
               "\nMake sure you have set the images correctly in the Editor");
}

// Formats straight into the widget's own string, so repeated ticks reuse its storage. A missing
// timer element is skipped here, sparing callers the check.
void SetTimerText(const UiElement<platform::Text>& timer, float seconds) {
    if (timer) DefaultBattleGUI::FormatFloat(seconds, timer->text);
}

}  // namespace

// Writes the shortest text that reads back as the same float: 99 gives "99", 0.5 gives "0.5".
// Infinity and NaN are handled first because to_chars would spell them "inf" and "nan". to_chars
// adds no terminator, so the text ends at result.ptr; 32 bytes exceed any float's shortest form.
void DefaultBattleGUI::FormatFloat(float value, std::string& out) {
    if (std::isinf(value)) {
        out.assign(value > 0 ? "\xE2\x88\x9E" : "-\xE2\x88\x9E");
        return;
    }
    if (std::isnan(value)) {
        out.assign("NaN");
        return;
    }
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.assign(buffer, result.ptr);  // keeps its capacity: a tick allocates nothing
}

// With 3 rounds in all, AllRounds needs 3 images per player and the other mode (3 + 1) / 2 = 2,
// the number of wins that OnRoundEnd then takes as deciding the match.
int WonRoundsGUI::GetNumberOfRoundsImages() const {
    const int total = Vorn::config()->roundOptions->totalRounds;
    return VisibleImages == VisibleImagesMode::AllRounds ? total : (total + 1) / 2;
}

// Answers through ok, so that a failing check can log and leave in one statement. Only the first
// missing sprite is logged, a missing wonRounds fails silently, and LostRounds is demanded only in
// the mode that draws it.
void DefaultBattleGUI::CheckMarkerSprites(bool& ok) const {
    ok = false;
    if (!wonRounds) return;
    if (!wonRounds->NotFinishedRounds) return Log::Error(kNotFinishedMissing);
    if (!wonRounds->WonRounds) return Log::Error(kWonMissing);
    if (wonRounds->VisibleImages == VisibleImagesMode::AllRounds && !wonRounds->LostRounds)
        return Log::Error(kLostMissing);
    ok = true;
}

void DefaultBattleGUI::OnGameBegin(Ref<CharacterInfo> player1Character, Ref<CharacterInfo> player2Character,
                                   Ref<StageOptions> stage) {
    BattleGUI::OnGameBegin(player1Character, player2Character, stage);
    const GlobalInfo& config = *Vorn::config();

    bool spritesOk = false;
    CheckMarkerSprites(spritesOk);
    if (spritesOk) {
        const int count = wonRounds->GetNumberOfRoundsImages();
        const Ref<PlayerGUI> rows[2] = {player1GUI, player2GUI};
        for (int p = 0; p < 2; ++p) {
            const auto& gui = rows[p];
            const size_t found = gui ? gui->wonRoundsImages.size() : 0;
            // Clamped at 0 before the cast, since a negative int would become a huge size_t. A
            // player short of images is skipped while the other's row is still set up.
            if (found < static_cast<size_t>(std::max(count, 0))) {
                LogNotEnoughImages(p + 1, count, found);
                continue;
            }
            // Runs over the images found, not just those needed, to switch off the surplus: with
            // count 2 and 4 images, 0 and 1 get the not-finished sprite while 2 and 3 are hidden.
            for (size_t i = 0; i < found; ++i) {
                const auto& marker = gui->wonRoundsImages[i];
                if (!marker) continue;
                const bool used = i < static_cast<size_t>(count);
                marker->gameObject().SetActive(used);
                marker->SetEnabled(used);
                if (used) marker->sprite = wonRounds->NotFinishedRounds.asset;
            }
        }
    }

    const Ref<CharacterInfo> characters[2] = {player1Character, player2Character};
    const Ref<PlayerGUI> guis[2] = {player1GUI, player2GUI};
    for (int p = 0; p < 2; ++p) {
        const auto& gui = guis[p];
        const auto& character = characters[p];
        if (!gui || !character) continue;
        if (gui->name) gui->name->text = character->characterName;
        if (gui->portrait) {
            const auto& picture = character->profilePictureSmall.asset;
            gui->portrait->gameObject().SetActive(picture != nullptr);
            if (picture) {
                const float w = static_cast<float>(picture->width()), h = static_cast<float>(picture->height());
                gui->portrait->sprite = platform::Sprite::Create(picture, {0, 0, w, h}, {0.5f * w, 0.5f * h});
            }
        }
    }

    if (timer) {
        timer->gameObject().SetActive(config.roundOptions->hasTimer);
        if (config.roundOptions->hasTimer) SetTimerText(timer, config.roundOptions->timer);
    }
    if (player1GUI && player1GUI->lifeBar) player1GUI->lifeBar->fillAmount = Fraction(player1.targetLife, player1.totalLife);
    if (player2GUI && player2GUI->lifeBar) player2GUI->lifeBar->fillAmount = Fraction(player2.targetLife, player2.totalLife);
    // The gauges read the characters held by the configuration, whereas the names and portraits
    // above come from the arguments.
    const Ref<CharacterInfo> current[2] = {config.player1Character, config.player2Character};
    for (int p = 0; p < 2; ++p) {
        if (!guis[p] || !guis[p]->gaugeMeter) continue;
        guis[p]->gaugeMeter->gameObject().SetActive(config.gameGUI->hasGauge);
        if (config.gameGUI->hasGauge && current[p])
            guis[p]->gaugeMeter->fillAmount =
                Fraction(current[p]->currentGaugePoints, static_cast<float>(current[p]->maxGaugePoints));
    }
}

void DefaultBattleGUI::OnTimer(float time) {
    BattleGUI::OnTimer(time);
    // Ties to the even neighbour; the last tick of a round may fall a little below 0, which shows as "0".
    float rounded = std::nearbyint(time);
    // Rounding -0.02 gives -0, which to_chars would write as "-0". Because -0 == 0 holds, this
    // assignment swaps it for plain 0.
    if (rounded == 0) rounded = 0;
    SetTimerText(timer, rounded);
}

// count is how many images the player must have, index the one to change. A row shorter than count
// is logged and left untouched; a count of 0 turns that check off. A null image at index is
// skipped quietly.
void DefaultBattleGUI::SetMarker(const Ref<PlayerGUI>& gui, int playerNumber, int count, int index,
                                 const Resource<platform::Sprite>& sprite) {
    const size_t found = gui ? gui->wonRoundsImages.size() : 0;
    if (found < static_cast<size_t>(std::max(count, 0))) return LogNotEnoughImages(playerNumber, count, found);
    // A round whose place lies beyond the markers (an even total can last one round more) leaves them alone.
    if (index < 0 || static_cast<size_t>(index) >= found) return;
    if (const auto& marker = gui->wonRoundsImages[index]) marker->sprite = sprite.asset;
}

void DefaultBattleGUI::OnRoundEnd(Ref<CharacterInfo> winner, Ref<CharacterInfo> loser) {
    BattleGUI::OnRoundEnd(winner, loser);
    const GlobalInfo& config = *Vorn::config();
    const int winnerNumber = winner == player1.character ? 1 : 2;
    const int loserNumber = loser == player1.character ? 1 : 2;
    const Ref<PlayerGUI>& winnerGUI = winnerNumber == 1 ? player1GUI : player2GUI;
    const Ref<PlayerGUI>& loserGUI = loserNumber == 1 ? player1GUI : player2GUI;
    const auto controls = Vorn::GetControlsScript(winnerNumber);
    // Taken to include the round just ended, since a first win marks image 0 below. Without a
    // controls script it is 0, so the won-only mode sets no marker and the match is not decided.
    const int roundsWon = controls ? controls->roundsWon : 0;

    bool spritesOk = false;
    CheckMarkerSprites(spritesOk);
    if (spritesOk) {
        const int count = wonRounds->GetNumberOfRoundsImages();
        if (wonRounds->VisibleImages == VisibleImagesMode::AllRounds) {
            // currentRound counts from 1. Both rows change at the same place: round 2 puts a win
            // at image 1 of one row and a loss at image 1 of the other.
            const int index = config.currentRound - 1;
            SetMarker(winnerGUI, winnerNumber, count, index, wonRounds->WonRounds);
            SetMarker(loserGUI, loserNumber, count, index, wonRounds->LostRounds);
        } else {
            const size_t found = winnerGUI ? winnerGUI->wonRoundsImages.size() : 0;
            // This mode needs only as many images as wins so far and fills the winner's row from
            // index 0: the second win sets image 1. The 0 passed to SetMarker disables its count
            // check, which this test replaces.
            if (found < static_cast<size_t>(std::max(roundsWon, 0)))
                LogNotEnoughImages(winnerNumber, count, found);
            else if (roundsWon >= 1)
                SetMarker(winnerGUI, winnerNumber, 0, roundsWon - 1, wonRounds->WonRounds);
        }
    }

    // Integer division makes this a strict majority: 3 / 2 = 1, so the second win decides; 4 / 2 =
    // 2, so it takes a third.
    const bool decided = static_cast<float>(roundsWon) > static_cast<float>(config.roundOptions->totalRounds / 2);
    // An exact comparison: the winner must end at precisely full life, and a null winner is never
    // perfect.
    const bool perfect = winner && winner->currentLifePoints == static_cast<float>(winner->lifePoints);
    if (announcer && !muteAnnouncer) {
        if (decided) Vorn::PlaySound(winnerNumber == 1 ? announcer->player1Wins : announcer->player2Wins);
        if (perfect) Vorn::PlaySound(announcer->perfect);
    }
    // Both alerts share announced_, so the perfect text is handed on before the victory text
    // overwrites it. muteAnnouncer silences the clips above but not these alerts or the music.
    if (perfect) {
        FormatInto(Language().perfect, controls, announced_);
        OnNewAlert(announced_, nullptr);
    }
    if (decided) {
        FormatInto(Language().victory, controls, announced_);
        OnNewAlert(announced_, nullptr);
        Vorn::PlayMusic(config.roundOptions->victoryMusic);
    }
}

}  // namespace vorn
