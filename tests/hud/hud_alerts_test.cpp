/*
 * Tests the texts, clips, timers and slide of the alerts on a display that is shown and running.
 * An alert fired with a character lands in that player's alert, and one fired with null lands in
 * the main alert. Most tests run a table of cases on a single display, clearing the recorded clips
 * before each case so that only its own sounds are compared.
 */
#include "HudFixture.h"
#include "support/ManagerState.h"

namespace vorn::testing {
namespace {

using HudAlerts = HudTest;

// A combo plays the clip of the highest threshold it has reached. With 10, 5 and 3, a count of 7
// passes both 5 and 3 and plays combo5, 12 plays combo10, and 2 reaches none and stays silent,
// though its text is still shown.
TEST_F(HudAlerts, ComboClipsFollowTheHighestThresholdReached) {
    Begin();
    std::vector<int> order;
    for (const auto& combo : display->announcer->combos) order.push_back(combo->hits);
    EXPECT_EQ(order, (std::vector<int>{10, 5, 3}));
    struct Case {
        int hits;
        std::vector<std::string> clips;
    } cases[] = {{7, {"combo5"}}, {12, {"combo10"}}, {3, {"combo3"}}, {2, {}}};
    for (const auto& c : cases) {
        ClearPlayed();
        // The count is set on player 2's controls although the alert is for player 1, because the
        // hits are counted on the fighter who takes them.
        c2->comboHits = c.hits;
        Vorn::FireAlert(language->combo, p1);
        EXPECT_EQ(Played(), c.clips) << c.hits;
        EXPECT_EQ(display->player1GUI->alert->text->text, std::to_string(c.hits) + " hits");
    }
}

// Sorting must be stable and must tolerate null entries, which end up last. With 6 hits three
// entries share the highest reached threshold, 5, and the first of them in the original list is
// played.
TEST_F(HudAlerts, CombosOfEqualHitsKeepTheirOrderAndAComboWithoutControlsPlaysNothing) {
    auto combo = [](int hits, const std::string& clip) {
        auto entry = New<ComboAnnouncer>();
        entry->hits = hits;
        entry->audio = Clip(clip);
        return entry;
    };
    // Replaced before Begin(), as the list is put in order while the display is shown and the game
    // begins.
    display->announcer->combos = {combo(5, "fiveFirst"), nullptr, combo(10, "ten"), combo(5, "fiveSecond"),
                                  combo(5, "fiveThird")};
    Begin();
    std::vector<std::string> order;
    for (const auto& entry : display->announcer->combos) order.push_back(entry ? entry->audio.asset->name : "-");
    EXPECT_EQ(order, (std::vector<std::string>{"ten", "fiveFirst", "fiveSecond", "fiveThird", "-"}));
    c2->comboHits = 6;
    Vorn::FireAlert(language->combo, p1);
    EXPECT_EQ(Played(), std::vector<std::string>{"fiveFirst"});

    // Player 1 has no controls: no clip, and the count stays a placeholder.
    ManagerState::p1ControlsScript() = {};
    ClearPlayed();
    Vorn::FireAlert(language->combo, p1);
    EXPECT_TRUE(Played().empty());
    EXPECT_EQ(display->player1GUI->alert->text->text, "%combo% hits");
}

// The timer removes only the text; the slide goes on without it.
TEST_F(HudAlerts, AnEmptiedAlertKeepsSlidingToItsFinalPlace) {
    Begin();
    Vorn::FireAlert(language->parry, p1);
    Steps(125);  // its 2 s are over: the text is gone
    ASSERT_EQ(display->player1GUI->alert->text->text, "");
    auto rect = display->player1GUI->alert->text->gameObject().GetComponent<platform::RectTransform>();
    // Puts the alert back at its start so that movement can be seen again. The next step takes x
    // from -200 to -150, 50 of the 200 units towards its final place.
    rect->anchoredPosition = {-200, 100};
    Steps(1);
    EXPECT_FLOAT_EQ(AlertPosition(1).x, -150);
}

// While a combo is running its alert is refreshed with every hit: the text changes and the timer
// returns to 2 s. Only the hit that makes the count 2 moves the alert back to its start, otherwise
// it would jump at each further hit.
TEST_F(HudAlerts, DuringACombosExecutionOnlyItsSecondHitRestartsTheSlide) {
    Begin();
    for (int hits : {2, 3, 4}) {
        c2->comboHits = hits;
        // Lets the alert travel first, so a restarted slide and an untouched position cannot look
        // the same.
        Steps(10);
        const auto before = AlertPosition(1);
        Vorn::FireAlert(language->combo, p1);
        if (hits == 2) EXPECT_EQ(AlertPosition(1), (platform::Vector2{-200, 100}));
        else EXPECT_EQ(AlertPosition(1), before) << hits;
        EXPECT_EQ(display->alertTimer(1), 2.0f);
        EXPECT_EQ(display->player1GUI->alert->text->text, std::to_string(hits) + " hits");
    }
    // Shown after the combo, every combo alert slides in anew.
    config->comboOptions->comboDisplayMode = ComboDisplayMode::ShowAfterComboExecution;
    // The count is still 4 here, which kept the position a moment ago; only the display mode makes
    // the slide restart now.
    Steps(10);
    Vorn::FireAlert(language->combo, p1);
    EXPECT_EQ(AlertPosition(1), (platform::Vector2{-200, 100}));
}

// Muting silences the announcer's own clip but not the effect sound from the block or counter-hit
// options. When both play, the announcer's comes first.
TEST_F(HudAlerts, ParryAndCounterPlayTheirEffectSoundsAlsoWhenMuted) {
    config->blockOptions->parrySound = Clip("parrySound");
    config->counterHitOptions->sound = Clip("counterSound");
    struct Case {
        bool muted;
        const char* text;
        std::vector<std::string> clips;
    } cases[] = {
        {true, "Parry!", {"parrySound"}},
        {false, "Parry!", {"announcer.parry", "parrySound"}},
        {true, "Counter!", {"counterSound"}},
        {false, "Counter!", {"counterHit", "counterSound"}},
    };
    Begin();
    for (const auto& c : cases) {
        display->muteAnnouncer = c.muted;
        ClearPlayed();
        Vorn::FireAlert(c.text, p2);
        EXPECT_EQ(Played(), c.clips) << c.text << c.muted;
        EXPECT_EQ(display->player2GUI->alert->text->text, c.text);
    }
}

// The round whose number equals the total is the final one, so round 3 is "Final Round" of 3 but
// "Round 3" of 7, and a single round is final at once. The first three rounds have their own
// clips; round 5 of 7 falls back to otherRounds.
TEST_F(HudAlerts, RoundBeginAnnouncesTheRoundOrTheFinalRound) {
    struct Case {
        int totalRounds;
        int round;
        const char* text;
        const char* clip;
    } cases[] = {
        {3, 1, "Round 1", "round1"},     {3, 2, "Round 2", "round2"},      {3, 3, "Final Round", "finalRound"},
        {7, 3, "Round 3", "round3"},     {7, 5, "Round 5", "otherRounds"}, {7, 7, "Final Round", "finalRound"},
        {1, 1, "Final Round", "finalRound"},
    };
    Begin();
    for (const auto& c : cases) {
        config->roundOptions->totalRounds = c.totalRounds;
        // The config's round and the event's argument are kept equal, since texts with %round%
        // resolve from the config.
        config->currentRound = c.round;
        ClearPlayed();
        Vorn::FireRoundBegins(c.round);
        EXPECT_EQ(display->mainAlert->text->text, c.text) << c.round << "/" << c.totalRounds;
        EXPECT_EQ(display->mainTimer(), 2.0f);
        EXPECT_EQ(Played(), std::vector<std::string>{c.clip}) << c.round << "/" << c.totalRounds;
    }
}

// Only "Fight!" and "K.O." have short times, 1 and 2 seconds. Any other text, known or not, gets
// 60.
TEST_F(HudAlerts, MainAlertsStayByTheirKind) {
    struct Case {
        std::string text;
        float seconds;
    } cases[] = {{"Fight!", 1}, {"K.O.", 2}, {"Time Over", 60}, {"Perfect!", 60}, {"Anything", 60}};
    Begin();
    for (const auto& c : cases) {
        Vorn::FireAlert(c.text, nullptr);
        EXPECT_EQ(display->mainAlert->text->text, c.text);
        EXPECT_EQ(display->mainTimer(), c.seconds) << c.text;
    }
    // Without its clip a K.O. is silent.
    display->announcer->ko = {};
    ClearPlayed();
    Vorn::FireAlert("K.O.", nullptr);
    EXPECT_TRUE(Played().empty());
    ClearPlayed();
    // No alert is fired by the test here: the time-over event alone must bring both the text and
    // the clip.
    Vorn::FireTimeOver();
    EXPECT_EQ(display->mainAlert->text->text, "Time Over");
    EXPECT_EQ(Played(), std::vector<std::string>{"timeOver"});
}

TEST_F(HudAlerts, PlaceholdersResolveFromTheFighterConcerned) {
    Begin();
    // Set without raising a round event, so the 2 that replaces %round% below can only come from
    // the config.
    config->currentRound = 2;
    Vorn::FireAlert(language->firstHit, p2);
    EXPECT_EQ(display->player2GUI->alert->text->text, "First hit by Doran");
    // Without a character there is no name to insert, so the placeholder stays and the text goes
    // to the main alert.
    Vorn::FireAlert(language->firstHit, nullptr);
    EXPECT_EQ(display->mainAlert->text->text, "First hit by %character%");
    // A text that is no language text keeps its other placeholders, even with a character.
    Vorn::FireAlert("%character% in round %round%", p1);
    EXPECT_EQ(display->player1GUI->alert->text->text, "%character% in round 2");
    // A combo without an opponent plays no clip and keeps its count placeholder.
    c1->opControlsScript = {};
    ClearPlayed();
    Vorn::FireAlert(language->combo, p1);
    EXPECT_EQ(display->player1GUI->alert->text->text, "%combo% hits");
    EXPECT_TRUE(Played().empty());
}

TEST_F(HudAlerts, RoundBeginEmptiesThePlayerAlertsButKeepsTimersAndPositions) {
    Begin();
    Vorn::FireAlert(language->parry, p1);
    // The two alerts are started apart: when the round begins, player 1's is 5 steps old and
    // player 2's is 2. Their timers therefore differ, and a mix-up of the players would show.
    Steps(3);
    Vorn::FireAlert(language->parry, p2);
    Steps(2);
    // Copies taken before the event. The exact comparisons below hold only because no step runs in
    // between.
    platform::Vector2 positions[2];
    float left[2];
    for (int player : {1, 2}) {
        positions[player - 1] = AlertPosition(player);
        left[player - 1] = display->alertTimer(player);
    }
    Vorn::FireRoundBegins(2);
    for (int player : {1, 2}) {
        const auto& gui = player == 1 ? display->player1GUI : display->player2GUI;
        EXPECT_EQ(gui->alert->text->text, "") << player;
        EXPECT_EQ(display->alertTimer(player), left[player - 1]) << player;
        EXPECT_EQ(AlertPosition(player), positions[player - 1]) << player;
    }
    EXPECT_NE(left[0], left[1]);  // the two timers are each kept, not one copied onto the other
}

}  // namespace
}  // namespace vorn::testing
