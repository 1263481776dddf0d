/*
 * Tests the base battle display without any of its visual elements, using bare objects and small
 * subclasses that override its hooks. Events are raised through Vorn, and the results are read
 * from counters, from the player data that game begin fills, or from the log and the story
 * progress after a game end. A display takes part only between OnShow and OnHide, so each test
 * shows it before raising anything.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Harness.h"
#include "core/StoryModeProgress.h"
#include "hud/BattleGUI.h"
#include "platform/object/World.h"
#include "support/ManagerState.h"

namespace vorn {
namespace {

using platform::CapturedLog;
using platform::World;
using testing::Harness;

// Overrides one hook only; the others stay the base's.
class HitOnlyDisplay : public BattleGUI {
public:
    int hits = 0;
    // Makes the protected running flag readable; it is expected to be true once the game has
    // begun.
    bool runningNow() const { return isRunning; }

protected:
    // Replaces only the hit hook. Game begin still runs the base code, which the test relies on to
    // have both players filled in.
    void OnHit(Ref<HitBox>, Ref<MoveInfo>, Ref<CharacterInfo>) override { ++hits; }
};

// Counts every hook, to see which events reach the display.
class CountingDisplay : public BattleGUI {
public:
    // One shared counter for all hooks, so a full round of events adds 18 when each reaches its
    // hook once.
    int calls = 0;

protected:
    // None of these overrides calls its base, so the null characters and moves passed by the test
    // are only counted here and never used.
    void OnGameBegin(Ref<CharacterInfo>, Ref<CharacterInfo>, Ref<StageOptions>) override { ++calls; }
    void OnGameEnd(Ref<CharacterInfo>, Ref<CharacterInfo>) override { ++calls; }
    void OnLifePointsChange(float, Ref<CharacterInfo>) override { ++calls; }
    void OnTimeOver() override { ++calls; }
    void OnBodyVisibilityChange(Ref<MoveInfo>, Ref<CharacterInfo>, Ref<BodyPartVisibilityChange>,
                                Ref<HitBox>) override {
        ++calls;
    }
    void OnGamePaused(bool) override { ++calls; }
    void OnButtonPress(ButtonPress, Ref<CharacterInfo>) override { ++calls; }
    void OnParticleEffects(Ref<MoveInfo>, Ref<CharacterInfo>, Ref<MoveParticleEffect>) override { ++calls; }
    void OnRoundEnd(Ref<CharacterInfo>, Ref<CharacterInfo>) override { ++calls; }
    void OnBasicMove(BasicMoveReference, Ref<CharacterInfo>) override { ++calls; }
    void OnNewAlert(const std::string&, Ref<CharacterInfo>) override { ++calls; }
    void OnInput(const std::vector<Ref<InputReferences>>&, int) override { ++calls; }
    void OnHit(Ref<HitBox>, Ref<MoveInfo>, Ref<CharacterInfo>) override { ++calls; }
    void OnBlock(Ref<HitBox>, Ref<MoveInfo>, Ref<CharacterInfo>) override { ++calls; }
    void OnRoundBegin(int) override { ++calls; }
    void OnTimer(float) override { ++calls; }
    void OnMove(Ref<MoveInfo>, Ref<CharacterInfo>) override { ++calls; }
    void OnParry(Ref<HitBox>, Ref<MoveInfo>, Ref<CharacterInfo>) override { ++calls; }
};

// Raises each of the 18 match events once, mostly with null arguments. A new match event needs a
// line here, an override in CountingDisplay and a higher expected count in the test.
void RaiseAllMatchEvents() {
    Vorn::OnGameBegin().Raise(nullptr, nullptr, nullptr);
    Vorn::OnGameEnds().Raise(nullptr, nullptr);
    Vorn::OnGamePaused().Raise(true);
    Vorn::FireRoundBegins(1);
    Vorn::FireRoundEnds(nullptr, nullptr);
    Vorn::SetLifePoints(1, nullptr);
    Vorn::FireAlert("x", nullptr);
    Vorn::FireHit(nullptr, nullptr, nullptr);
    Vorn::FireBlock(nullptr, nullptr, nullptr);
    Vorn::FireParry(nullptr, nullptr, nullptr);
    Vorn::FireMove(nullptr, nullptr);
    Vorn::FireBasicMove(BasicMoveReference::Idle, nullptr);
    Vorn::FireButton(ButtonPress::Forward, nullptr);
    Vorn::OnTimer().Raise(1.0f);
    Vorn::FireTimeOver();
    Vorn::CastInput({}, 1);
    Vorn::FireBodyVisibilityChange(nullptr, nullptr, nullptr, nullptr);
    Vorn::FireParticleEffects(nullptr, nullptr, nullptr);
    // Not match events: the display does not hear them.
    Vorn::OnScreenChanged().Raise(nullptr, Resource<Template>{});
    Vorn::OnStoryModeStarted().Raise(nullptr);
    Vorn::OnStoryModeCompleted().Raise(nullptr);
}

class BattleDisplay : public ::testing::Test {
protected:
    // Starts the harness with its default config. No characters, controls or display are made, so
    // each test builds what it needs.
    void SetUp() override { h.Start(); }
    Harness h;
    CapturedLog log;
};

// The same events are raised three times: before showing, while shown and after hiding. The count
// goes 0, 18, 18; if OnHide left the subscriptions in place, the last round would bring it to 36.
TEST_F(BattleDisplay, ShownItHearsEachOfTheEighteenMatchEventsOnceAndHiddenNone) {
    auto display = World::CreateGameObject("BattleGUI")->AddComponent<CountingDisplay>();
    RaiseAllMatchEvents();
    EXPECT_EQ(display->calls, 0);
    display->OnShow();
    RaiseAllMatchEvents();
    EXPECT_EQ(display->calls, 18);
    display->OnHide();
    RaiseAllMatchEvents();
    EXPECT_EQ(display->calls, 18);
}

TEST_F(BattleDisplay, AnOverriddenHookReceivesItsEventAndGameBeginFillsThePlayers) {
    auto display = World::CreateGameObject("BattleGUI")->AddComponent<HitOnlyDisplay>();
    display->OnShow();
    Vorn::FireHit(nullptr, nullptr, nullptr);
    EXPECT_EQ(display->hits, 1);
    // The two life totals differ, 1000 and 1200, so players filled in the wrong order would be
    // noticed.
    auto a = New<CharacterInfo>();
    a->lifePoints = 1000;
    auto b = New<CharacterInfo>();
    b->lifePoints = 1200;
    // The event is raised directly with chosen characters and no stage. The base hook must cope
    // with the null stage and take life from lifePoints, as neither character has its current life
    // set here.
    Vorn::OnGameBegin().Raise(a, b, nullptr);
    EXPECT_EQ(display->GetPlayer1().character, a);
    EXPECT_EQ(display->GetPlayer1().targetLife, 1000.0f);
    EXPECT_EQ(display->GetPlayer2().totalLife, 1200.0f);
    EXPECT_EQ(display->GetPlayer2().wonRounds, 0);
    EXPECT_TRUE(display->runningNow());
    display->OnHide();
}

// No screens are configured, so the error naming the missing screen tells which one was chosen.
// Versus and network games look for the after-battle screen, a lost story battle for the continue
// screen, and training for the main menu.
TEST_F(BattleDisplay, GameEndPicksTheNextScreenByGameMode) {
    struct Case {
        GameMode mode;
        bool player1Wins;
        const char* logged;
    };
    const Case cases[] = {
        {GameMode::VersusMode, true,
         "Versus Mode \"After Battle\" Screen not found! Make sure you have set the prefab correctly in the Global "
         "Editor"},
        {GameMode::NetworkGame, false,
         "Versus Mode \"After Battle\" Screen not found! Make sure you have set the prefab correctly in the Global "
         "Editor"},
        {GameMode::StoryMode, false,
         "Continue Screen not found! Make sure you have set the prefab correctly in the Global Editor"},
        {GameMode::TrainingRoom, true,
         "Main Menu Screen not found! Make sure you have set the prefab correctly in the Global Editor"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // Versus and network expect the same message, so without this the second case could pass
        // on the first one's log.
        log.Clear();
        auto display = World::CreateGameObject("BattleGUI")->AddComponent<BattleGUI>();
        ManagerState::battleGUI() = display;
        display->OnShow();
        auto p1 = New<CharacterInfo>();
        auto p2 = New<CharacterInfo>();
        Vorn::OnGameBegin().Raise(p1, p2, nullptr);
        // The mode is set after the game has begun, so the choice of screen has to follow the mode
        // in force when the game ends.
        ManagerState::gameMode() = c.mode;
        // The event takes the winner first and the loser second; both arguments swap together when
        // player 2 wins.
        Vorn::OnGameEnds().Raise(c.player1Wins ? p1 : p2, c.player1Wins ? p2 : p1);
        // The frames give a delayed screen change time to happen before the log is read.
        h.loop().Frames(200);
        EXPECT_TRUE(log.Contains(c.logged));
    }
}

// The loser is passed as null, so the recorded index, 3, can only come from the story progress's
// current battle. The winner must be the same object that was player 1 at game begin.
TEST_F(BattleDisplay, AStoryWinRecordsTheDefeatedOpponent) {
    auto display = World::CreateGameObject("BattleGUI")->AddComponent<BattleGUI>();
    display->OnShow();
    auto p1 = New<CharacterInfo>();
    Vorn::OnGameBegin().Raise(p1, New<CharacterInfo>(), nullptr);
    ManagerState::gameMode() = GameMode::StoryMode;
    auto battle = New<StoryModeBattle>();
    battle->opponentCharacterIndex = 3;
    ManagerState::storyModeProgress()->currentBattle = battle;
    Vorn::OnGameEnds().Raise(p1, nullptr);
    EXPECT_EQ(ManagerState::storyModeProgress()->defeatedOpponents.count(3), 1u);
    display->OnHide();
}

}  // namespace
}  // namespace vorn
