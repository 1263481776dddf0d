/*
 * Tests the match side of the display: what game begin fills in, how the timer is written, and how
 * round ends change the markers, the main alert and the music. Round wins live on the fixture's
 * controls, not on the display, so a test raises the count and then the round end, and resets the
 * count when it goes on to another display. Faulty setups are judged by the logged messages and by
 * the rest of the display still working.
 */
#include <limits>

#include "HudFixture.h"

namespace vorn::testing {
namespace {

using HudMatch = HudTest;

// The message for a third win when four rounds call for 2 markers and 2 exist: the numbers are
// equal, yet there is no place for this win.
constexpr const char* kNotEnoughP1 =
    "Player 1: not enough \"Won Rounds\" Images not found! Expected:2 / Found: 2\n"
    "Make sure you have set the images correctly in the Editor";

// A marker counts as 1 when it exists and is active. The null test comes first, so an empty entry
// adds 0 and is never dereferenced.
int ActiveMarkers(const PlayerGUI& gui) {
    int n = 0;
    for (const auto& marker : gui.wonRoundsImages) n += marker && marker->gameObject().activeSelf();
    return n;
}

// An empty result means either no image or an image without a sprite, so tests can compare names
// without checking for null.
std::string SpriteName(const UiElement<Image>& image) {
    return image && image->sprite ? image->sprite->texture->name : "";
}

// Player 1 wins a round: its controls count the win before the round end is raised.
void WinRound(HudTest& t, int player) {
    auto& controls = player == 1 ? t.c1 : t.c2;
    // The count must rise before the event, because the display picks the marker and decides the
    // match from it: the first win, count 1, belongs to marker 0.
    ++controls->roundsWon;
    if (player == 1) Vorn::FireRoundEnds(t.p1, t.p2);
    else Vorn::FireRoundEnds(t.p2, t.p1);
}

TEST_F(HudMatch, GameBeginShowsAsManyMarkersAsTheModeNeeds) {
    for (auto* gui : {display->player1GUI.get(), display->player2GUI.get()}) {
        // The fixture's three markers are replaced by five, enough for the largest total below in
        // both modes.
        gui->wonRoundsImages.clear();
        for (int i = 0; i < 5; ++i) gui->wonRoundsImages.push_back(NewImage("Marker"));
    }
    display->OnShow();
    // Half the total, rounded up: 3 rounds need 2 markers, 4 also need 2, and 5 need 3. In the
    // all-rounds mode the number is simply the total.
    const int wonMode[] = {1, 1, 2, 2, 3};
    for (int total = 1; total <= 5; ++total) {
        config->roundOptions->totalRounds = total;
        display->wonRounds->VisibleImages = VisibleImagesMode::WonRounds;
        // The game begins again on the same display without hiding it. Going from 3 rounds with
        // all shown to 4 rounds counted by wins drops from 3 markers to 2, so surplus markers must
        // be switched off too.
        Vorn::FireGameBegins();
        EXPECT_EQ(ActiveMarkers(*display->player1GUI), wonMode[total - 1]) << total;
        EXPECT_EQ(ActiveMarkers(*display->player2GUI), wonMode[total - 1]) << total;
        EXPECT_EQ(SpriteName(display->player1GUI->wonRoundsImages[0]), "notFinished");
        display->wonRounds->VisibleImages = VisibleImagesMode::AllRounds;
        Vorn::FireGameBegins();
        EXPECT_EQ(ActiveMarkers(*display->player2GUI), total) << total;
    }
    EXPECT_FALSE(log.Contains("Rounds"));
}

TEST_F(HudMatch, GameBeginFillsNamesPortraitsBarsGaugesAndTimer) {
    // Only player 1 gets a picture. Player 2 has none, and its portrait must be switched off
    // instead of showing an empty image.
    p1->profilePictureSmall = {"kira.png", std::make_shared<platform::Texture2D>(64, 32)};
    p1->currentGaugePoints = 25;
    config->roundOptions->timer = 60.5f;
    Begin();
    EXPECT_EQ(display->player1GUI->name->text, "Kira");
    EXPECT_EQ(display->player2GUI->name->text, "Doran");
    const auto& portrait = display->player1GUI->portrait;
    EXPECT_TRUE(portrait->gameObject().activeSelf());
    EXPECT_EQ(portrait->sprite->rect.width, 64.0f);
    EXPECT_EQ(portrait->sprite->pivot, (platform::Vector2{32, 16}));  // in pixels, as designed
    EXPECT_FALSE(display->player2GUI->portrait->gameObject().activeSelf());
    EXPECT_EQ(display->player1GUI->lifeBar->fillAmount, 1.0f);
    EXPECT_FLOAT_EQ(display->player1GUI->gaugeMeter->fillAmount, 0.25f);
    EXPECT_EQ(display->timer->text, "60.5");
    // Game begin writes the configured time as it is, "60.5", while a tick writes a whole number.
    // The half goes to the even neighbour, so 60.5 becomes "60".
    Vorn::OnTimer().Raise(60.5f);
    EXPECT_EQ(display->timer->text, "60");

    config->gameGUI->hasGauge = false;
    config->roundOptions->hasTimer = false;
    Vorn::FireGameBegins();
    EXPECT_FALSE(display->player1GUI->gaugeMeter->gameObject().activeSelf());
    EXPECT_FALSE(display->timer->gameObject().activeSelf());
    Vorn::OnTimer().Raise(12.0f);
    EXPECT_EQ(display->timer->text, "12");  // the hidden timer is rewritten
}

// Halves go to the even number: 2.5 gives "2", 3.5 gives "4" and -2.5 gives "-2". A value just
// below zero is shown as "0" without a sign, and infinity and NaN have texts of their own.
TEST_F(HudMatch, TimerTicksRoundHalfToEvenAndNameInfinity) {
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float time;
        const char* shown;
    } cases[] = {{2.5f, "2"},  {3.5f, "4"},     {59.4f, "59"},      {-2.5f, "-2"}, {inf, "∞"},
                 {-inf, "-∞"}, {-0.01f, "0"},   {99.0f, "99"},      {std::nanf(""), "NaN"}};
    Begin();
    for (const auto& c : cases) {
        Vorn::OnTimer().Raise(c.time);
        EXPECT_EQ(display->timer->text, c.shown) << c.time;
    }
    // The starting time takes a different path from the ticks, so infinity is checked there as
    // well.
    config->roundOptions->timer = inf;
    Vorn::FireGameBegins();
    EXPECT_EQ(display->timer->text, "∞");
}

TEST_F(HudMatch, MarkerSpriteFaultsAreLoggedAndTheRestGoesOn) {
    struct Case {
        const char* what;
        bool noNotFinished, noWon, noLost;
        VisibleImagesMode mode;
        const char* message;
    } cases[] = {
        {"not finished", true, false, false, VisibleImagesMode::WonRounds,
         "\"Not Finished Rounds\" Sprite not found! Make sure you have set the sprite correctly in the Editor"},
        {"won", false, true, false, VisibleImagesMode::WonRounds,
         "\"Won Rounds\" Sprite not found! Make sure you have set the sprite correctly in the Editor"},
        {"lost, all rounds", false, false, true, VisibleImagesMode::AllRounds,
         "\"Lost Rounds\" Sprite not found! If you want to display Lost Rounds, make sure you have set the sprite "
         "correctly in the Editor"},
    };
    for (const auto& c : cases) {
        // Each case takes a sprite away, so each gets a new display with a complete set to start
        // from.
        BuildDisplay();
        if (c.noNotFinished) display->wonRounds->NotFinishedRounds = {};
        if (c.noWon) display->wonRounds->WonRounds = {};
        if (c.noLost) display->wonRounds->LostRounds = {};
        display->wonRounds->VisibleImages = c.mode;
        display->OnShow();
        log.Clear();
        Vorn::FireGameBegins();
        EXPECT_EQ(log.Count(c.message), 1u) << c.what;
        // The name is still filled in, which shows that the missing sprite stops only the marking
        // and not the rest of game begin.
        EXPECT_EQ(display->player1GUI->name->text, "Kira") << c.what;
        WinRound(*this, 1);
        EXPECT_EQ(log.Count(c.message), 2u) << c.what;  // at every round end too
        // One missing sprite leaves the marker untouched altogether. In the all-rounds case only
        // the lost sprite is absent, yet the winner's marker stays empty too.
        EXPECT_EQ(SpriteName(display->player1GUI->wonRoundsImages[0]), "") << c.what;
        display->OnHide();
        // The controls are shared by all cases, so a win left over here would make the next case's
        // first win count as the second.
        c1->roundsWon = 0;
    }
    // Without LostRounds the WonRounds mode works.
    BuildDisplay();
    display->wonRounds->LostRounds = {};
    Begin();
    log.Clear();
    WinRound(*this, 1);
    EXPECT_EQ(SpriteName(display->player1GUI->wonRoundsImages[0]), "won");
    EXPECT_TRUE(log.Texts(platform::LogLevel::Error).empty());
}

TEST_F(HudMatch, TooFewMarkersAreNamedWithTheirCountsAndTheVictoryStillComes) {
    // Four rounds call for 2 markers each. Player 1 has exactly 2 and player 2 none, so at game
    // begin only player 2 is reported.
    config->roundOptions->totalRounds = 4;
    display->player1GUI->wonRoundsImages.resize(2);
    display->player2GUI->wonRoundsImages.clear();  // a missing array counts as none
    display->OnShow();
    Vorn::FireGameBegins();
    EXPECT_EQ(log.Count("Player 2: not enough \"Won Rounds\" Images not found! Expected:2 / Found: 0\n"
                        "Make sure you have set the images correctly in the Editor"),
              1u);
    WinRound(*this, 1);
    WinRound(*this, 1);
    EXPECT_EQ(SpriteName(display->player1GUI->wonRoundsImages[1]), "won");
    // Two wins of four do not decide the match, so no victory music yet. The empty test comes
    // first because back() must not be called on an empty vector.
    EXPECT_TRUE(Music().empty() || Music().back() != "victoryMusic");
    log.Clear();
    // The third win decides the match but has no marker. It is logged, and the victory text and
    // music must follow all the same.
    WinRound(*this, 1);
    EXPECT_EQ(log.Count(kNotEnoughP1), 1u);
    EXPECT_EQ(display->mainAlert->text->text, "Kira wins!");
    EXPECT_EQ(Music().back(), "victoryMusic");
}

// In this mode a win takes the winner's next free marker, whatever the round number. Player 1 wins
// rounds 1 and 3 and fills markers 0 and 1; player 2 wins round 2 and fills only marker 0.
TEST_F(HudMatch, WonRoundsMarksTheWinnersNextMarkerAndLeavesTheLosersAlone) {
    display->wonRounds->VisibleImages = VisibleImagesMode::WonRounds;
    Begin();
    config->currentRound = 1;
    WinRound(*this, 1);
    config->currentRound = 2;
    WinRound(*this, 2);
    config->currentRound = 3;
    WinRound(*this, 1);
    for (int player : {1, 2}) {
        const auto& markers = (player == 1 ? display->player1GUI : display->player2GUI)->wonRoundsImages;
        std::vector<std::string> sprites;
        for (int i = 0; i < 2; ++i) sprites.push_back(SpriteName(markers[i]));  // 3 rounds show 2 markers
        const std::vector<std::string> expected = player == 1 ? std::vector<std::string>{"won", "won"}
                                                              : std::vector<std::string>{"won", "notFinished"};
        EXPECT_EQ(sprites, expected) << "player " << player;
    }
}

TEST_F(HudMatch, AllRoundsMarksWinnerAndLoserInTheRoundsPlaceAndLeavesPlacesBeyondTheRow) {
    config->roundOptions->totalRounds = 4;
    // Four rounds need four places in this mode, one more than the fixture provides.
    for (auto* gui : {display->player1GUI.get(), display->player2GUI.get()}) gui->wonRoundsImages.push_back(NewImage("M"));
    display->wonRounds->VisibleImages = VisibleImagesMode::AllRounds;
    Begin();
    config->currentRound = 1;
    WinRound(*this, 2);
    EXPECT_EQ(SpriteName(display->player2GUI->wonRoundsImages[0]), "won");
    EXPECT_EQ(SpriteName(display->player1GUI->wonRoundsImages[0]), "lost");
    EXPECT_EQ(SpriteName(display->player1GUI->wonRoundsImages[1]), "notFinished");
    // Player 2 has won round 1 and now takes round 3, while player 1 takes rounds 2 and 4. That
    // leaves the match tied at 2 wins each with all four places used.
    for (int round = 2; round <= 4; ++round) {
        config->currentRound = round;
        WinRound(*this, round == 3 ? 2 : 1);
    }
    log.Clear();
    config->currentRound = 5;  // round 5 of 4, after a tie
    // Round 5 would belong in a fifth place that the row lacks. It is passed over without an
    // error, and player 1's third win still decides the match.
    WinRound(*this, 1);
    EXPECT_TRUE(log.Texts(platform::LogLevel::Error).empty());
    EXPECT_EQ(display->mainAlert->text->text, "Kira wins!");
    EXPECT_EQ(Music().back(), "victoryMusic");
}

// Nobody loses life here, so both round ends are perfect. Muting removes the three announcer clips
// but changes neither the text nor the victory music.
TEST_F(HudMatch, APerfectDecidingRoundCallsTheWinnerThenPerfectAndEndsOnTheVictoryText) {
    for (bool muted : {false, true}) {
        BuildDisplay();
        display->muteAnnouncer = muted;
        Begin();
        c1->roundsWon = 1;
        Vorn::FireRoundEnds(p1, p2);  // perfect, not decisive
        EXPECT_EQ(display->mainAlert->text->text, "Perfect!");
        // The second win of three rounds decides the match. The winner's call comes before
        // "perfect", and the victory text is written last, so it is the one that stays, for 60
        // seconds.
        c1->roundsWon = 2;
        Vorn::FireRoundEnds(p1, p2);
        if (muted) EXPECT_TRUE(Played().empty());
        else EXPECT_EQ(Played(), (std::vector<std::string>{"perfect", "player1Wins", "perfect"}));
        EXPECT_EQ(display->mainAlert->text->text, "Kira wins!");
        EXPECT_EQ(display->mainTimer(), 60.0f);
        EXPECT_EQ(Music().back(), "victoryMusic");
        display->OnHide();
        c1->roundsWon = 0;
    }
}

}  // namespace
}  // namespace vorn::testing
