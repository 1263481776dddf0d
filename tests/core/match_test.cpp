/*
 * Exercises the match side of the Vorn API through a Harness: choosing fighters and a stage,
 * launching, announcing a round, ending the game, handing data to the computer opponent and
 * preloading effects. The fixture starts the engine with the immediate game start switched off, so
 * each test launches its own match and then reads the outcome from ManagerState, the configuration
 * and the captured log. Tests step the loop by hand to let delayed work run. Those that need other
 * start-up settings reset the engine and start it again, or build their own Harness, because types
 * and configuration have to be in place before Start.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Harness.h"
#include "controllers/RandomAI.h"
#include "core/MultiplayerAPI.h"
#include "data/Records.h"
#include "fighter/ControlsScript/ControlsScript.h"
#include "input/InputController.h"
#include "input/InputTouchController.h"
#include "platform/object/World.h"
#include "platform/time/Time.h"
#include "platform/types/TypeRegistry.h"
#include "support/ManagerState.h"

namespace vorn {
namespace {

using platform::CapturedLog;
using platform::Handle;
using platform::LogLevel;
using platform::Time;
using platform::TypeRegistry;
using platform::World;
using testing::Harness;

// Returns a new record on each call, so a test can tell the selected asset from the copy a match
// works on by comparing references.
Ref<CharacterInfo> Character(const std::string& name, int life) {
    auto character = New<CharacterInfo>();
    character->name = name;
    character->characterName = name;
    character->lifePoints = life;
    return character;
}

class Match : public ::testing::Test {
protected:
    void SetUp() override {
        // Has to precede Start, so that no match is already under way when a test launches its
        // own.
        h.config->debugOptions->startGameImmediately = false;
        h.Start();
        stage->stageName = "Dock";
        // Puts the stage in the list that SetStage searches by name: "Dock" is found there,
        // "Nowhere" is not.
        h.config->stages = {stage};
    }

    // Declared first, so it is destroyed last, after the log and the records below. Googletest
    // builds a new fixture for each test, so changes to kira or doran do not leak into the next
    // one.
    Harness h;
    CapturedLog log;
    Ref<StageOptions> stage = New<StageOptions>();
    Ref<CharacterInfo> kira = Character("kira", 1000);
    Ref<CharacterInfo> doran = Character("doran", 1200);
};

// Each case leaves out one of the three selections and expects exactly its own message, so the
// cases also show that the other two selections raise no complaint.
TEST_F(Match, LaunchStopsAtTheFirstMissingSelection) {
    struct Case {
        bool p1, p2, stage;
        const char* error;
    };
    const Case cases[] = {
        {false, true, true, "No character selected for player 1."},
        {true, false, true, "No character selected for player 2."},
        {true, true, false, "No stage selected."},
    };
    int unpaused = 0;
    // Adds 1 when paused is false and 0 when it is true. The counter is shared by the three cases
    // and has to stay 0 throughout.
    Vorn::OnGamePaused().Add([&](bool paused) { unpaused += !paused; });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        log.Clear();
        // All three selections are written on every pass, because the null from the previous case
        // would otherwise still be in force.
        Vorn::SetPlayer1(c.p1 ? kira : nullptr);
        Vorn::SetPlayer2(c.p2 ? doran : nullptr);
        Vorn::SetStage(c.stage ? stage : nullptr);
        Vorn::LaunchGame(0);
        EXPECT_EQ(log.Count(c.error), 1u);
        EXPECT_FALSE(ManagerState::p1ControlsScript());
        EXPECT_FALSE(ManagerState::p2ControlsScript());
        // A refused launch still leaves the engine object and the battle GUI behind; what is
        // missing is the fighters.
        EXPECT_TRUE(ManagerState::gameEngine());
        EXPECT_TRUE(ManagerState::battleGUI());
        EXPECT_EQ(unpaused, 0);  // the build stopped before the game was unpaused
    }
}

TEST_F(Match, LaunchBuildsTheFightersOnTheirOwnCopies) {
    Vorn::SetPlayer1(kira);
    Vorn::SetPlayer2(doran);
    Vorn::SetStage("Dock");
    Vorn::LaunchGame(0);
    ManagerState s;
    ASSERT_TRUE(s.p1ControlsScript() && s.p2ControlsScript());
    EXPECT_EQ(s.p1ControlsScript()->gameObject().name, "Player1");
    EXPECT_EQ(s.p1ControlsScript()->transform().parent(), &s.gameEngine()->transform());
    EXPECT_EQ(s.gameEngine()->name, "Game");
    EXPECT_TRUE(s.cameraScript());
    // The fighter works on its own copy of the chosen asset, and the configuration refers to that
    // same copy.
    EXPECT_NE(s.p1ControlsScript()->myInfo, kira);
    EXPECT_EQ(h.config->player1Character, s.p1ControlsScript()->myInfo);
    EXPECT_EQ(s.p1ControlsScript()->myInfo->playerNum, 1);
    EXPECT_EQ(s.p2ControlsScript()->myInfo->playerNum, 2);
    EXPECT_EQ(s.p2ControlsScript()->myInfo->name, "doran");
    // Written through the copy: the fighter drops to 10 while kira keeps 1000. A shared record
    // would fail here.
    s.p1ControlsScript()->myInfo->currentLifePoints = 10;
    EXPECT_EQ(kira->currentLifePoints, 1000.0f);
    EXPECT_EQ(h.config->currentRound, 1);
    // A launch alone does not begin the round: inputs are locked, the timer stands still at 99 and
    // the canvas is fully transparent.
    EXPECT_TRUE(h.config->lockInputs);
    EXPECT_TRUE(s.timerPaused());
    EXPECT_EQ(Vorn::GetTimer(), 99.0f);
    EXPECT_EQ(s.canvasGroup()->alpha, 0.0f);
}

// Both players pick the same asset, so the two copies can differ only in what the launch gives
// them.
TEST_F(Match, MirrorMatchGivesPlayerTwoTheAlternativeCostume) {
    auto costume = New<AltCostume>();
    costume->prefab = Resource<Template>{"models/kira-red.json", New<Template>()};
    kira->alternativeCostumes = {costume};
    Vorn::SetPlayer1(kira);
    Vorn::SetPlayer2(kira);
    Vorn::SetStage(stage);
    Vorn::LaunchGame(0);
    const auto& p1 = *h.config->player1Character;
    const auto& p2 = *h.config->player2Character;
    EXPECT_FALSE(p1.isAlt);
    EXPECT_TRUE(p2.isAlt);
    // The index counts from 0 in alternativeCostumes, which holds a single entry here.
    EXPECT_EQ(p2.selectedCostume, 0);
    EXPECT_EQ(p2.characterPrefab.asset, costume->prefab.asset);
    // The costume's prefab is put on player 2's copy; the shared asset must not be changed by it.
    EXPECT_FALSE(kira->characterPrefab.asset);

    // Without a costume both keep the normal model.
    kira->alternativeCostumes.clear();
    Vorn::SetPlayer1(kira);
    Vorn::SetPlayer2(kira);
    // The stage is not chosen again: this launch relies on the selection made for the first one.
    Vorn::LaunchGame(0);
    EXPECT_FALSE(h.config->player2Character->isAlt);
}

// A fighter whose intro is over as soon as the test says so.
class IntroFighter : public ControlsScript {};

TEST_F(Match, RoundIsAnnouncedOnceBothIntrosHavePlayedAndTheFightStartsTwoSecondsLater) {
    Vorn::SetPlayer1(kira);
    Vorn::SetPlayer2(doran);
    Vorn::SetStage(stage);
    Vorn::LaunchGame(0);
    Vorn::FireGameBegins();
    EXPECT_TRUE(ManagerState::gameRunning());  // running even with no display listening for the begin
    std::vector<int> rounds;
    std::vector<std::string> alerts;
    // Subscribed after the game has begun, so the lists hold what the calls below cause.
    Vorn::OnRoundBegins().Add([&](int round) { rounds.push_back(round); });
    Vorn::OnNewAlert().Add([&](const std::string& text, Ref<CharacterInfo> character) {
        alerts.push_back(text);
        EXPECT_EQ(character, nullptr);
    });
    Vorn::SetLanguage();

    // With one intro still to play, CastNewRound does nothing and leaves roundCast false, so that
    // a later call can announce the round.
    ManagerState::p1ControlsScript()->SetIntroPlayed(true);
    Vorn::CastNewRound();
    EXPECT_TRUE(rounds.empty());
    EXPECT_FALSE(ManagerState::roundCast());
    ManagerState::p2ControlsScript()->SetIntroPlayed(true);
    Vorn::CastNewRound();
    // The second call is deliberate: once the round is cast, a repeat must not announce it again,
    // so the list holds a single 1.
    Vorn::CastNewRound();
    EXPECT_EQ(rounds, std::vector<int>{1});

    // Two seconds are 120 fixed steps at 60 per second. After 119 nothing may have changed; the
    // 120th raises the alert, releases the locks and starts the timer.
    h.loop().FixedSteps(119);
    EXPECT_TRUE(alerts.empty());
    EXPECT_TRUE(h.config->lockInputs);
    h.loop().FixedSteps(1);
    EXPECT_EQ(alerts, std::vector<std::string>{"Fight!"});
    EXPECT_FALSE(h.config->lockInputs);
    EXPECT_FALSE(h.config->lockMovements);
    EXPECT_FALSE(ManagerState::timerPaused());
    const float before = Vorn::GetTimer();
    h.loop().FixedSteps(1);
    EXPECT_LT(Vorn::GetTimer(), before);
}

TEST_F(Match, EndGameTearsTheMatchDownAndItsHandlesTestEmpty) {
    Vorn::SetPlayer1(kira);
    Vorn::SetPlayer2(doran);
    Vorn::SetStage(stage);
    Vorn::LaunchGame(0);
    Vorn::FireGameBegins();
    Vorn::EndGame();
    // The frame lets the destroyed objects leave the world before the handles and the name lookup
    // are tested.
    h.loop().Frame();
    EXPECT_FALSE(ManagerState::gameRunning());
    EXPECT_FALSE(ManagerState::battleGUI());
    EXPECT_FALSE(ManagerState::gameEngine());
    EXPECT_FALSE(ManagerState::p1ControlsScript());
    EXPECT_FALSE(ManagerState::p2ControlsScript());
    EXPECT_FALSE(World::Find("Player1"));
}

// The rule-based opponent, as the add-on would register it: "SetAIInformation" takes the AI data.
class RuleBasedAI : public AbstractInputController {
public:
    Ref<const InputEvent> ReadInput(const Ref<InputReferences>&) override { return InputEvent::Default(); }
    void SetAIInformation(Ref<AIInfo> info) {
        received.push_back(info);
    }
    // Static, so a test can read it without a typed handle to the component the engine creates. It
    // outlives a single case, hence the clear before each call.
    static inline std::vector<Ref<AIInfo>> received;
};

TEST_F(Match, FuzzyAIIsHandedTheInstructionsOfTheStartupBehaviour) {
    auto a = New<AIInfo>();
    auto b = New<AIInfo>();
    auto set = [](AIBehaviour behaviour, Ref<AIInfo> info) {
        auto s = New<AIInstructionsSet>();
        s->behavior = behaviour;
        s->aiInfo = std::move(info);
        return s;
    };
    // The order matters: the Balanced set comes first and is therefore the fallback, a, when no
    // set fits the wanted behaviour.
    kira->aiInstructionsSet = {set(AIBehaviour::Balanced, a), set(AIBehaviour::Aggressive, b)};
    auto bare = Character("bare", 1000);

    // The fixture has already started the engine without the add-on. The reset, the registrations
    // and the new configuration all have to come before the second Start, which finds the add-on's
    // types.
    GameLoop::ResetEngine();
    TypeRegistry::Register<RuleBasedAI>("RuleBasedAI", "AbstractInputController");
    TypeRegistry::RegisterOperation<RuleBasedAI, Ref<AIInfo>>("RuleBasedAI", "SetAIInformation",
                                                              &RuleBasedAI::SetAIInformation);
    h.config = New<GlobalInfo>();
    h.config->aiOptions->engine = AIEngine::FuzzyAI;
    h.config->p2CPUControl = true;
    h.Start();
    ASSERT_TRUE(ManagerState::isAiAddonInstalled());
    ASSERT_TRUE(ManagerState::p2FuzzyAI());

    struct Case {
        AIBehaviour startup;
        Ref<CharacterInfo> character;
        Ref<AIInfo> expected;
    };
    const Case cases[] = {
        {AIBehaviour::Aggressive, kira, b},
        {AIBehaviour::Any, kira, a},
        {AIBehaviour::VeryDefensive, kira, a},  // no set for it: the first
        {AIBehaviour::Aggressive, bare, nullptr},
    };
    for (const auto& c : cases) {
        RuleBasedAI::received.clear();
        auto difficulty = New<AIDifficultySettings>();
        difficulty->startupBehavior = c.startup;
        Vorn::SetFuzzyAI(2, c.character, difficulty);
        // One call is expected even for the character without any set: it receives null instead of
        // being skipped. The assertion also guards the index below.
        ASSERT_EQ(RuleBasedAI::received.size(), 1u);
        EXPECT_EQ(RuleBasedAI::received[0], c.expected);
        EXPECT_EQ(ManagerState::p2Controller()->cpuController(), ManagerState::p2FuzzyAI());
    }

    // Player 1 is not computer-driven: nothing is handed over.
    RuleBasedAI::received.clear();
    Vorn::SetFuzzyAI(1, kira, New<AIDifficultySettings>());
    EXPECT_TRUE(RuleBasedAI::received.empty());
}

TEST_F(Match, WithoutTheAddOnTheRandomOpponentStays) {
    h.config->p2CPUControl = true;
    Vorn::SetCPU(2, true);
    Vorn::SetFuzzyAI(2, kira, New<AIDifficultySettings>());
    // Converted to a handle of the base type so that both sides of the comparison have the same
    // type.
    EXPECT_EQ(ManagerState::p2Controller()->cpuController(), Handle<AbstractInputController>(ManagerState::p2RandomAI()));

    // The add-on present but no rule-based component made at start-up: keep the random one.
    ManagerState::isAiAddonInstalled() = true;
    Vorn::SetFuzzyAI(2, kira, New<AIDifficultySettings>());
    EXPECT_EQ(ManagerState::p2Controller()->cpuController(), Handle<AbstractInputController>(ManagerState::p2RandomAI()));
}

TEST_F(Match, PlayerAndStageSelection) {
    // Player 3 does not exist: nothing is stored under 1 or 3, and asking for it gives null or
    // false.
    Vorn::SetPlayer(3, kira);
    EXPECT_EQ(Vorn::GetPlayer1(), nullptr);
    EXPECT_EQ(Vorn::GetPlayer(3), nullptr);
    Vorn::SetStage(stage);
    // An unknown name keeps the previous selection and does not clear it.
    Vorn::SetStage("Nowhere");
    EXPECT_EQ(Vorn::GetStage(), stage);
    EXPECT_FALSE(Vorn::GetCPU(3));
    Vorn::SetCPU(1, true);
    EXPECT_TRUE(Vorn::GetCPU(1));
}

TEST_F(Match, GameEndRestoresTheGameAndRecordsWhetherPlayerOneWon) {
    Vorn::SetPlayer1(kira);
    Vorn::SetPlayer2(doran);
    Vorn::SetStage(stage);
    Vorn::LaunchGame(0);
    Vorn::FireGameBegins();
    // Slowed down first, so that the check on gameSpeed below shows that the end of the game
    // restores the time scale.
    Time::SetTimeScale(0.2f);
    Vorn::FireGameEnds(h.config->player1Character, h.config->player2Character);
    EXPECT_TRUE(ManagerState::player1Won());
    EXPECT_FALSE(ManagerState::gameRunning());
    EXPECT_EQ(Time::timeScale(), h.config->gameSpeed);
    Vorn::FireGameEnds(kira, h.config->player1Character);  // the asset is not the match's copy
    EXPECT_FALSE(ManagerState::player1Won());
}

Resource<Template> Spawner(const std::string& name) {
    auto made = New<Template>();
    made->name = name;
    // Captures the name by copy, because the template is built long after this function has
    // returned. The object carries that name, so World::Find can look it up.
    made->build = [name](Handle<platform::GameObject> parent) { return World::CreateGameObject(name, parent); };
    return Resource<Template>{"fx/" + name, made};
}

TEST_F(Match, PreloadCopiesEveryTemplateOnceInNestedRecordsToo) {
    // Hit effects sit in the hit option records nested in the configuration.
    auto spark = Spawner("Spark");
    h.config->hitOptions->weakHit->hitParticle = spark;
    // The same resource sits in two records, yet the log has to show one Spark; Dust proves that a
    // different template is still loaded.
    h.config->hitOptions->heavyHit->hitParticle = spark;
    h.config->hitOptions->crumpleHit->hitParticle = Spawner("Dust");
    h.config->debugOptions->preloadedObjects = true;
    Vorn::PreloadBattle(0.5f);
    EXPECT_EQ(log.Count("Spark preloaded"), 1u);
    EXPECT_EQ(log.Count("Dust preloaded"), 1u);
    EXPECT_EQ(log.Count("Hit Effects Loaded"), 1u);
    auto copy = World::Find("Spark");
    ASSERT_TRUE(copy);
    // The copies are parked at a fixed place far from the origin while they exist.
    EXPECT_TRUE(copy->transform().position().Equals({-999, -999, 0}));
    EXPECT_TRUE(ManagerState::preloadedObjectList().empty());
    // The half second passed to PreloadBattle is 30 fixed steps, after which the copy is destroyed
    // and its handle tests empty.
    h.loop().FixedSteps(30);
    EXPECT_FALSE(copy);

    log.Clear();
    h.config->debugOptions->preloadedObjects = false;
    // With the option off the copies are still made; it governs the log lines alone.
    Vorn::PreloadBattle(0.5f);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_TRUE(World::Find("Spark"));
}

// The network add-on's classes, as it would register them.
class NetworkController : public platform::Component {};
class LegacyNetworkMultiplayerAPI : public NullMultiplayerAPI {};

TEST(MatchStartUp, WithTheNetworkAddOnTheSendRateIsOnePerFixedStepUnlessThereIsNoFrameRate) {
    // 60 gives a rate of 1/60. 0 is the edge case: dividing by it must be avoided, and the rate is
    // 0 instead.
    for (int fps : {60, 0}) {
        SCOPED_TRACE(fps);
        // A new Harness for each pass, because the frame rate has to be set before Start.
        Harness h;
        TypeRegistry::Register<NetworkController>("NetworkController");
        TypeRegistry::Register<LegacyNetworkMultiplayerAPI>("LegacyNetworkMultiplayerAPI", "MultiplayerAPI");
        h.config->fps = fps;
        h.config->gameName = "Harbour";
        h.Start();
        ASSERT_TRUE(ManagerState::isNetworkAddonInstalled());
        auto api = platform::HandleCast<LegacyNetworkMultiplayerAPI>(ManagerState::networkAPI());
        ASSERT_TRUE(api);
        EXPECT_EQ(api->uuid(), std::string("Harbour"));
        EXPECT_FLOAT_EQ(api->SendRate(), fps ? 1.0f / 60 : 0.0f);
    }
}

TEST(MatchStartUp, TouchControlsSelectedWithoutThePackageGivePlayerOneTheOrdinaryController) {
    Harness h;
    CapturedLog log;
    h.config->inputOptions->inputManagerType = InputManagerType::TouchControlsPackage;
    h.Start();
    auto human = ManagerState::p1Controller()->humanController();
    ASSERT_TRUE(human);
    // The pair of casts pins down the fallback: it is an InputController but not the touch
    // variant, and the log says why.
    EXPECT_TRUE(platform::HandleCast<InputController>(human));
    EXPECT_FALSE(platform::HandleCast<InputTouchController>(human));
    EXPECT_TRUE(log.Contains("Touch controls are selected but not installed"));
}

}  // namespace
}  // namespace vorn
