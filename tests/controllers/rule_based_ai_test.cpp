// The rule-based opponent on two bare fighters whose fields the tests set by hand: the decision clock, the forty
// inputs, the wanted outputs, the frame sequences, the movement choice, the weighing of attack moves and the round
// reset.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <limits>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "AllocationWindow.h"
#include "controllers/RandomAI.h"
#include "controllers/ai/AIInferenceSystem.h"
#include "controllers/ai/AINames.h"
#include "controllers/ai/RuleBasedAI/RuleBasedAI.h"
#include "data/CharacterInfo.h"
#include "data/GlobalInfo.h"
#include "data/Hit.h"
#include "fighter/ControlsScript/ControlsScript.h"
#include "input/AbstractInputController.h"
#include "platform/log/Log.h"
#include "platform/object/Transform.h"
#include "platform/object/World.h"
#include "platform/random/Random.h"
#include "platform/time/Time.h"
#include "platform/ui/TextLabel.h"
#include "support/ManagerState.h"

namespace vorn {
namespace {

using platform::CapturedLog;
using platform::Handle;
using platform::LogLevel;
using platform::Time;
using platform::Vector3;
using platform::World;
using C = AIConditionNames;
using R = AIReactionNames;
using Movement = RuleBasedAI::MovementInfo;

// lowest() is the most negative finite float. min() would be the smallest positive normal value
// and could pass for a real damage or gauge fraction, so the two must not be swapped.
constexpr float kLowest = std::numeric_limits<float>::lowest();

// Results with exactly the given values: each output has one rule that always fires on a singleton label at its
// value, so the averaging gives the value itself.
FuzzyInferenceEngine::Results MakeResults(const std::map<std::string, float>& values) {
    // The label All is flat from 0 to 1, so the condition "x IS All" holds fully wherever x lies
    // in its range and each output gets its singleton undiluted.
    platform::InferenceSystem system;
    platform::LinguisticVariable x("x", 0, 1);
    x.AddLabel("All", platform::MembershipFunction::Trapezoid(0, 0, 1, 1));
    system.AddInputVariable(x);
    std::set<std::string> names;
    int rule = 0;
    for (const auto& [name, value] : values) {
        // The range -1 to 2 is wider than the usual 0 to 1 because some tests ask for negative
        // outputs, such as -0.2 and -0.4 in the Max case. A value outside these bounds would need
        // a wider range here.
        platform::LinguisticVariable out(name, -1, 2);
        out.AddLabel("V", platform::MembershipFunction::Singleton(value));
        system.AddOutputVariable(out);
        // The counter keeps the rule names distinct. The output's name goes into the rule text as
        // it stands, so it must match the variable added just above.
        system.NewRule("r" + std::to_string(rule++), "IF x IS All THEN " + name + " IS V");
        names.insert(name);
    }
    // An empty map still gives a results object, one without outputs, not a null pointer. The test
    // that expects no movement from SetResults({}) depends on that difference.
    return std::make_shared<const platform::FuzzyResults>(system.Evaluate(names, 0));
}

// The opponent with its protected state open to the tests.
class ProbedRuleBasedAI : public RuleBasedAI {
public:
    // Writes the opponent's results directly and runs no inference, so the next choice works from
    // known weights. A real decision would replace them, so a test that steps the opponent further
    // and needs them kept sets countOnly as well.
    void SetResults(const std::map<std::string, float>& values) { fuzzyResults = MakeResults(values); }
    void SetDefinition(Ref<AIInfo> info) { ai = std::move(info); }
    Ref<AIInfo> Initial() const { return initialAI; }
    std::vector<InputDictionary>& Buffer() { return inputBuffer; }
    // AddValidMoves appends to the list, so candidates from an earlier call stay in front unless
    // the list is emptied first. Weigh does this before each weighing.
    void ClearMovements() { movements.clear(); }
    // The weighing tests call AddValidMoves without a RequestAIUpdate before it, so a test of the
    // gauge filter hands over the variable whose labels that filter is to read.
    void SetGaugeVariable(platform::LinguisticVariable variable) {
        gaugeVar = std::make_shared<const platform::LinguisticVariable>(std::move(variable));
    }
    // The counterpart for the damage filter: the test builds the variable from the current
    // definition and sets it before weighing.
    void SetDamageVariable(platform::LinguisticVariable variable) {
        damageVar = std::make_shared<const platform::LinguisticVariable>(std::move(variable));
    }
    using RuleBasedAI::crouchBlockSimulatedInput, RuleBasedAI::idleSimulatedInput,
        RuleBasedAI::jumpBackwardSimulatedInput, RuleBasedAI::jumpStraightSimulatedInput,
        RuleBasedAI::moveForwardSimulatedInput, RuleBasedAI::standBlockSimulatedInput;
    // Counts calls, not finished decisions: a call that throws or is skipped by countOnly is
    // counted too, because the increment comes first in RequestAIUpdate.
    int requests = 0;
    bool countOnly = false;
    // A fault inside the decision or the movement choice, such as bad designer data would raise.
    bool decisionThrows = false;
    bool choiceThrows = false;

    // The order matters: count, then throw, then the real work. With countOnly set, the decision
    // clock can be tested through the counter while the results stay as they were.
    void RequestAIUpdate(const ControlsScript* self, const ControlsScript* opponent, float elapsed) override {
        ++requests;
        if (decisionThrows) throw std::runtime_error("no such variable");
        if (!countOnly) RuleBasedAI::RequestAIUpdate(self, opponent, elapsed);
    }
    // Throws before the base class runs, so a failing choice leaves the candidate list untouched
    // and what the tests see afterwards is the caller's handling of the fault.
    std::shared_ptr<MovementInfo> ChooseMovement(ControlsScript* self, const ControlsScript* opponent,
                                                 float frameTime) override {
        if (choiceThrows) throw std::runtime_error("no such label");
        return RuleBasedAI::ChooseMovement(self, opponent, frameTime);
    }
};

Ref<InputReferences> Reference(InputReferenceType type, ButtonPress button) {
    auto reference = New<InputReferences>();
    reference->inputType = type;
    reference->engineRelatedButton = button;
    return reference;
}

// Life starts at its maximum. The gauge maximum of 100 lets a move's gauge usage be read as a
// percentage: 25 becomes 0.25. The one empty move set is needed because AddMoves and the sequence
// tests write to moves[0] without a check.
Ref<CharacterInfo> Character(const std::string& name) {
    auto info = New<CharacterInfo>();
    info->characterName = name;
    info->lifePoints = 1000;
    info->currentLifePoints = 1000;
    info->maxGaugePoints = 100;
    info->moves = {New<MoveSetData>()};
    return info;
}

// Damage adds up over the hits, so two hits make 100. With hits at 0 the move has an empty hit
// list, which the tests use for the case where damage and hit filters have nothing to read.
// Button1 is the press that ends the move's generated input frames.
Ref<MoveInfo> Move(const std::string& name, AttackType type = AttackType::NormalAttack, int hits = 1) {
    auto move = New<MoveInfo>();
    move->moveName = name;
    move->moveClassification->attackType = type;
    move->buttonExecution = {ButtonPress::Button1};
    for (int i = 0; i < hits; ++i) {
        auto hit = New<Hit>();
        hit->damageOnHit = 50;
        move->hits.push_back(hit);
    }
    return move;
}

// Player 1's rule-based opponent against a bare fighter: player 1 at x 0, its opponent at x 2; real time from a
// clock the test sets; evaluations on the calling thread.
class RuleBasedAITest : public ::testing::Test {
public:
    // Leftover global state is cleared first, then the configuration is published, then the two
    // fighters are linked to each other and registered. The opponent under test is created and
    // initialized last, when the settings, fighters and clock it may read are in place.
    void SetUp() override {
        Reset();
        config->aiOptions->engine = AIEngine::FuzzyAI;
        // With this off, RequestAIUpdate has its results ready when it returns, so tests read
        // inputs and outputs on the very next line. The thread test switches it back on and has to
        // poll instead.
        config->aiOptions->multiCoreSupport = false;
        // The frame counts expected below rest on 60 frames a second: a movement of 0.25 s is 15
        // frames and one of 0.05 s is 3.
        config->fps = 60;
        ManagerState::config() = config;
        self = World::CreateGameObject("Player1")->AddComponent<ControlsScript>();
        opponent = World::CreateGameObject("Player2")->AddComponent<ControlsScript>();
        self->myInfo = Character("Kira");
        opponent->myInfo = Character("Doran");
        self->opControlsScript = opponent;
        opponent->opControlsScript = self;
        opponent->transform().SetPosition(Vector3{2, 0, 0});
        ManagerState::p1ControlsScript() = self;
        ManagerState::p2ControlsScript() = opponent;
        // The lambda reads the fixture's field at each call, so assigning to now is all it takes
        // to move the clock. It holds a pointer to the fixture, and TearDown calls Time::Reset
        // while the fixture still exists.
        Time::SetRealtimeSource([this] { return now; });
        ai = World::CreateGameObject("Vorn")->AddComponent<ProbedRuleBasedAI>();
        ai->SetPlayer(1);
        ai->Initialize(references);
    }
    void TearDown() override { Reset(); }

    // Called from both SetUp and TearDown, so a test starts from cleared globals even if something
    // ran before it, and leaves none of its own behind.
    static void Reset() {
        World::Reset();
        Vorn::ResetState();
        Time::Reset();
        Random::Reset();
    }

    // Each call makes a new object, even for the same name, so two definitions called "Balanced"
    // are still different ones to code that compares references. The path is built from the name,
    // which lets a test look for it in a logged error.
    Ref<AIInfo> Definition(const std::string& name = "Balanced") {
        auto info = New<AIInfo>();
        info->instructionsName = name;
        info->assetPath = "ai/" + name + ".json";
        return info;
    }
    // Looks up the current definition at each call. A definition must be set before this is used,
    // and after a behaviour change it gives the settings of the new definition, not those edited
    // before.
    AIAdvancedOptions& advanced() { return *ai->GetAIInformation()->advancedOptions; }
    AIReactionParameters& reactions() { return *advanced().reactionParameters; }
    float Input(std::string_view name) { return ai->FuzzyEngine()->GetInput(name); }
    // Keeps the order of the results object and needs one to exist: it dereferences Results()
    // without a check, so a decision must have finished first.
    std::vector<std::string> ResultNames() {
        std::vector<std::string> names;
        for (size_t i = 0; i < ai->Results()->size(); ++i) names.push_back((*ai->Results())[i].name);
        return names;
    }
    // Entry 0 is the front of the queue. The found event is dereferenced unchecked, so the frame
    // must exist and must hold a value for the given reference.
    float Axis(size_t frame, const Ref<InputReferences>& reference) {
        return (*ai->Queue()[frame].Find(reference))->axisRaw();
    }
    // Gives the attack tests a known start with no filter contributing. A test then turns on the
    // filters it measures, so a changed default in the reaction parameters cannot shift its
    // expected weight.
    void AllFiltersOff() {
        auto& p = reactions();
        p.enableAttackTypeFilter = p.enableGaugeFilter = p.enableDistanceFilter = p.enableDamageFilter =
            p.enableHitConfirmTypeFilter = p.enableAttackSpeedFilter = p.enableHitTypeFilter = false;
    }
    // Two choices to warm up, then three counted: none of these allocates, and each is as `expected` says.
    template <class Expected>
    void ExpectChoicesAgainAllocateNothing(Expected expected) {
        for (int i = 0; i < 2; ++i) ai->ChooseMovement(self.Get(), opponent.Get(), 1 / 60.0f);
        // The verdict is gathered in a flag, since an assertion inside the window could allocate
        // for its own message and be counted against the code under test.
        bool asExpected = true;
        testing::AllocationWindow window(true);
        for (int i = 0; i < 3; ++i) {
            const auto chosen = ai->ChooseMovement(self.Get(), opponent.Get(), 1 / 60.0f);
            asExpected = asExpected && chosen && expected(*chosen);
        }
        // The window must be closed before the expectations below, whose reporting may allocate.
        window.Close();
        EXPECT_EQ(window.Count(), 0) << window.Sites(4);
        EXPECT_TRUE(asExpected);
    }
    // Replaces the move list, not extends it, and installs a check that accepts every move. A test
    // that wants a narrower check must set moveValidity after this call, or it is overwritten
    // here.
    void AddMoves(std::vector<Ref<MoveInfo>> moves) {
        self->myInfo->moves[0]->attackMoves = std::move(moves);
        ai->moveValidity = [](const ControlsScript&, const Ref<MoveInfo>&) { return true; };
    }

    Ref<GlobalInfo> config = New<GlobalInfo>();
    Handle<ControlsScript> self;
    Handle<ControlsScript> opponent;
    Handle<ProbedRuleBasedAI> ai;
    double now = 10.0;

    Ref<InputReferences> horizontal = Reference(InputReferenceType::HorizontalAxis, ButtonPress::Forward);
    Ref<InputReferences> vertical = Reference(InputReferenceType::VerticalAxis, ButtonPress::Up);
    Ref<InputReferences> punch = Reference(InputReferenceType::Button, ButtonPress::Button1);
    // Button3 is also the button the block type HoldButton3 names, so blocking frames have a
    // reference to land on.
    Ref<InputReferences> guard = Reference(InputReferenceType::Button, ButtonPress::Button3);
    // Members are initialized in the order they are declared, so this list must stay below the
    // four references it copies. Placed above them it would copy references not yet constructed.
    std::vector<Ref<InputReferences>> references = {horizontal, vertical, punch, guard};
};

// ---------------------------------------------------------------------------------------------------------------
// Set-up and the decision clock.

TEST_F(RuleBasedAITest, ADefinitionThatCannotBeBuiltIsLoggedWithItsPathAndLeavesTheOpponentNeutral) {
    CapturedLog log;
    auto broken = Definition("broken");
    // A null rule source makes the build fail. The definition is still taken as the current one,
    // while no engine exists for it, and both halves of that state are checked below.
    broken->aiDefinitions = nullptr;
    ai->SetAIInformation(broken);
    EXPECT_EQ(ai->GetAIInformation(), broken);
    EXPECT_EQ(ai->FuzzyEngine(), nullptr);
    const auto errors = log.Texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("ai/broken.json"), std::string::npos) << errors[0];

    // Idle: the random clock over the opponent's own (neutral) values.
    for (int frame = 0; frame < 3; ++frame) {
        // A whole second passes per frame, so an opponent with a working runner would have had
        // time to decide. The request count of 0 at the end shows that without an engine no
        // decision is even attempted.
        now += 1;
        ai->DoUpdate();
        ai->DoFixedUpdate();
        EXPECT_EQ(ai->GetCurrentInput(horizontal), InputEvent::Default());
        EXPECT_EQ(ai->GetCurrentInput(punch), InputEvent::Default());
    }
    EXPECT_EQ(ai->requests, 0);
}

// Behaviour changes go back and forth between a character's few definitions: one taken up again runs on the runner
// built for it before, started over as a new one would be (no results, the decision clock unset, two neutral frames
// queued), and building it again would log its faults again.
TEST_F(RuleBasedAITest, ADefinitionTakenUpAgainRunsOnItsFirstRunnerStartedOver) {
    const auto balanced = Definition("Balanced"), defensive = Definition("Defensive");
    ai->SetAIInformation(balanced);
    // Kept as a bare pointer because the test is about identity: the same address after two
    // switches means that the runner was kept and not rebuilt.
    const FuzzyInferenceEngine* first = ai->FuzzyEngine();
    ASSERT_TRUE(first);
    ai->DoUpdate();
    ai->DoFixedUpdate();
    // Results must exist at this point, or their absence after the definition is taken up again
    // would prove nothing.
    ASSERT_TRUE(first->GetResults());

    ai->SetAIInformation(defensive);
    EXPECT_NE(ai->FuzzyEngine(), first);
    ai->SetAIInformation(balanced);
    EXPECT_EQ(ai->FuzzyEngine(), first);
    EXPECT_FALSE(first->GetResults());
    ASSERT_EQ(ai->Queue().size(), 2u);
    for (size_t frame = 0; frame < 2; ++frame) {
        ASSERT_EQ(ai->Queue()[frame].size(), references.size());
        for (const auto& reference : references) EXPECT_EQ(*ai->Queue()[frame].Find(reference), InputEvent::Default());
    }
    ai->countOnly = true;
    const int requests = ai->requests;
    ai->DoUpdate();  // the clock starts over: the first open frame decides
    EXPECT_EQ(ai->requests, requests + 1);
}

TEST_F(RuleBasedAITest, DecidesOnlyWhenMoreThanTheIntervalHasPassed) {
    ai->SetAIInformation(Definition());
    ai->countOnly = true;
    advanced().timeBetweenDecisions = 0.5f;
    ai->DoUpdate();  // the clock is unset: the first open frame decides
    EXPECT_EQ(ai->requests, 1);
    // 10.5 - 10 is exactly the interval of 0.5, and both times are exact in binary, so this pins
    // the strict comparison: equal is not enough. At 10.51 the interval is passed and the clock
    // restarts from there.
    now = 10.5;
    ai->DoUpdate();
    EXPECT_EQ(ai->requests, 1);
    now = 10.51;
    ai->DoUpdate();
    EXPECT_EQ(ai->requests, 2);

    // The difficulty's interval counts only with its flag set.
    auto difficulty = New<AIDifficultySettings>();
    difficulty->timeBetweenDecisions = 5;
    config->aiOptions->selectedDifficulty = difficulty;
    // 0.69 s after the last decision is more than the definition's 0.5 but far less than the
    // difficulty's 5, so a request here shows that the difficulty's value is ignored while its
    // flag is off.
    now = 11.2;
    ai->DoUpdate();
    EXPECT_EQ(ai->requests, 3);
    difficulty->overrideTimeBetweenDecisions = true;
    // 0.8 s after the decision at 11.2 would be enough under the definition's own interval but not
    // under 5 s. At 16.3 the gap is 5.1 s and the next decision comes.
    now = 12;
    ai->DoUpdate();
    EXPECT_EQ(ai->requests, 3);
    now = 16.3;
    ai->DoUpdate();
    EXPECT_EQ(ai->requests, 4);
}

TEST_F(RuleBasedAITest, AFaultInTheDecisionOrTheChoiceIsLoggedOnceAndTheStepGoesOnNeutral) {
    CapturedLog log;
    ai->SetAIInformation(Definition());
    // Both faults are raised together, so the log must hold one entry for each source, and the
    // first must not hide the second.
    ai->decisionThrows = ai->choiceThrows = true;
    for (int frame = 0; frame < 4; ++frame) {
        now += 1;
        EXPECT_NO_THROW(ai->DoUpdate());
        EXPECT_NO_THROW(ai->DoFixedUpdate());
        EXPECT_EQ(ai->GetCurrentInput(horizontal), InputEvent::Default()) << frame;
        EXPECT_EQ(ai->GetCurrentInput(punch), InputEvent::Default()) << frame;
    }
    // At least two decisions were tried and failed, yet each message is logged once, so a lasting
    // fault does not fill the log frame after frame.
    EXPECT_GE(ai->requests, 2);
    EXPECT_EQ(log.Count("AI decision failed: no such variable"), 1u);
    EXPECT_EQ(log.Count("AI movement choice failed: no such label"), 1u);
    EXPECT_EQ(log.Texts(LogLevel::Error).size(), 2u);
}

TEST_F(RuleBasedAITest, UnderTheRandomEngineOptionItIsTheRandomOpponent) {
    config->aiOptions->engine = AIEngine::RandomAI;
    auto band = New<AIDistanceBehaviour>();
    // With forward at 1 and back at 0 the random draw has a single outcome. The opponent stands at
    // x 2, to the right, so walking forward reads +1 on the horizontal axis.
    band->movingForwardProbability = 1;
    band->movingBackProbability = 0;
    config->aiOptions->distanceBehaviour = {band};
    config->aiOptions->inputFrequency = 0;
    ai->SetAIInformation(Definition());
    ai->DoUpdate();
    ai->DoFixedUpdate();
    EXPECT_EQ(ai->GetCurrentInput(horizontal)->axisRaw(), 1.0f);
    EXPECT_EQ(ai->requests, 0);
}

// ---------------------------------------------------------------------------------------------------------------
// The inputs of an inference.

TEST_F(RuleBasedAITest, VelocitiesAreMeasuredTowardTheOpponentForBothFighters) {
    ai->SetAIInformation(Definition());
    // The fighters are placed with the opponent on the left, so moving toward it means falling x.
    // An implementation that took the sign of x as the direction would fail here.
    self->transform().SetPosition(Vector3{5, 0, 0});
    opponent->transform().SetPosition(Vector3{-2, 0, 0});
    // An infinite elapsed time stands for having no earlier measure: whatever distance lies behind
    // the fighter, the speed comes out as 0 and the movement as still.
    ai->RequestAIUpdate(self.Get(), opponent.Get(), std::numeric_limits<float>::infinity());
    EXPECT_EQ(Input(C::HorizontalMovement_Self), 1.0f);  // the first measure is still
    EXPECT_EQ(Input(C::HorizontalMovementSpeed_Self), 0.0f);

    // One second later the own fighter has walked 3 toward the opponent, which walked 2 toward it.
    self->transform().SetPosition(Vector3{2, 0, 0});
    opponent->transform().SetPosition(Vector3{0, 0, 0});
    ai->RequestAIUpdate(self.Get(), opponent.Get(), 1.0f);
    EXPECT_EQ(Input(C::HorizontalMovement_Self), 0.0f);  // MovingForward
    EXPECT_EQ(Input(C::HorizontalMovementSpeed_Self), 3.0f);
    EXPECT_EQ(Input(C::HorizontalMovement_Opponent), 2.0f);  // MovingBack: toward the opponent's own side, kept so
    EXPECT_EQ(Input(C::HorizontalMovementSpeed_Opponent), 2.0f);
}

TEST_F(RuleBasedAITest, FighterStateBecomesTheInputsWithFractionsOfTheirMaxima) {
    ai->SetAIInformation(Definition());
    // 75 of 100 life gives 0.75 and 50 of 200 gauge gives 0.25. The maxima differ from each other
    // and from the fixture's defaults, so a fraction taken over the wrong maximum would show.
    self->myInfo->currentLifePoints = 75;
    self->myInfo->lifePoints = 100;
    self->myInfo->currentGaugePoints = 50;
    self->myInfo->maxGaugePoints = 200;
    opponent->myInfo->lifePoints = 0;  // a maximum of 0 gives 0
    opponent->myInfo->maxGaugePoints = 0;
    opponent->myInfo->currentGaugePoints = 30;
    opponent->currentState = PossibleStates::Crouch;
    opponent->isBlocking = true;
    opponent->currentSubState = SubStates::Stunned;
    ai->RequestAIUpdate(self.Get(), opponent.Get(), 1.0f);

    EXPECT_EQ(Input(C::Health_Self), 0.75f);
    EXPECT_EQ(Input(C::Gauge_Self), 0.25f);
    EXPECT_EQ(Input(C::Health_Opponent), 0.0f);
    EXPECT_EQ(Input(C::Gauge_Opponent), 0.0f);
    EXPECT_EQ(Input(C::Blocking_Opponent), 0.0f);  // TRUE is 0
    EXPECT_EQ(Input(C::Blocking_Self), 1.0f);
    EXPECT_EQ(Input(C::Stunned_Opponent), 0.0f);
    EXPECT_EQ(Input(C::VerticalMovement_Opponent), 0.0f);  // Crouching
    EXPECT_EQ(Input(C::VerticalMovement_Self), 1.0f);      // Standing

    // No move: the attack values are the lowest float and Attacking is FALSE.
    EXPECT_EQ(Input(C::Attacking_Self), 1.0f);
    for (std::string_view name : {C::Attacking_AttackType_Self, C::Attacking_Damage_Self, C::Attacking_GaugeUsage_Self,
                                  C::Attacking_HitConfirmType_Self, C::Attacking_StartupSpeed_Self,
                                  C::Attacking_RecoverySpeed_Self, C::Attacking_HitType_Self,
                                  C::Attacking_FrameData_Self, C::Attacking_PreferableDistance_Self})
        EXPECT_EQ(Input(name), kLowest) << name;
}

TEST_F(RuleBasedAITest, AMovesDamageIsAFractionOfTheLifeItWouldHitAndItsSpeedsSitOneBelowTheirNumbers) {
    ai->SetAIInformation(Definition());
    auto move = Move("hook", AttackType::AntiAir, 2);  // 2 × 50 damage
    move->gaugeUsage = 25;
    move->moveClassification->startupSpeed = FrameSpeed::Normal;
    move->moveClassification->recoverySpeed = FrameSpeed::Any;
    self->currentMove = move;
    // Set apart from the attacker's own 1000 life, so that dividing by the wrong fighter's life
    // would give 0.1 instead of 0.25.
    opponent->myInfo->lifePoints = 400;
    // This fighter has a move but no hits, so its damage is a real 0. That differs from the lowest
    // float, which stands for having no move at all.
    opponent->currentMove = Move("feint", AttackType::Neutral, 0);
    ai->RequestAIUpdate(self.Get(), opponent.Get(), 1.0f);

    EXPECT_EQ(Input(C::Attacking_Self), 0.0f);
    EXPECT_EQ(Input(C::Attacking_AttackType_Self), 5.0f);
    EXPECT_EQ(Input(C::Attacking_Damage_Self), 0.25f);  // 100 of the opponent's 400
    EXPECT_EQ(Input(C::Attacking_GaugeUsage_Self), 0.25f);
    EXPECT_EQ(Input(C::Attacking_StartupSpeed_Self), 2.0f);  // the Normal label
    EXPECT_EQ(Input(C::Attacking_RecoverySpeed_Self), -1.0f);  // Any: no label
    EXPECT_EQ(Input(C::Attacking_Damage_Opponent), 0.0f);  // a move without hits
}

// ---------------------------------------------------------------------------------------------------------------
// The wanted outputs and the reactions allowed now.

TEST_F(RuleBasedAITest, WantedOutputsFollowTheValidReactionsAndTheEnabledFilters) {
    ai->SetAIInformation(Definition());
    const std::vector<std::string> behaviours = {
        std::string(R::ChangeBehaviour_Aggressive), std::string(R::ChangeBehaviour_Any),
        std::string(R::ChangeBehaviour_Balanced), std::string(R::ChangeBehaviour_Defensive),
        std::string(R::ChangeBehaviour_VeryAggressive), std::string(R::ChangeBehaviour_VeryDefensive)};
    // Picks out the attack outputs by the text they share, so the checks compare the attack part
    // of the results without listing the movement and behaviour outputs beside it.
    auto attackOutputs = [&] {
        std::vector<std::string> attacks;
        for (const std::string& name : ResultNames())
            if (name.find("PlayMove") != std::string::npos) attacks.push_back(name);
        return attacks;
    };

    // Blocking without input while blocking: no attack output; walking and idling remain.
    self->currentSubState = SubStates::Blocking;
    reactions().inputWhenBlocking = false;
    ai->RequestAIUpdate(self.Get(), opponent.Get(), 1.0f);
    EXPECT_TRUE(attackOutputs().empty());
    std::vector<std::string> names = ResultNames();
    for (const std::string& b : behaviours) EXPECT_NE(std::find(names.begin(), names.end(), b), names.end()) << b;
    for (std::string_view plain : {R::Idle, R::MoveForward, R::MoveBackward, R::Crouch})
        EXPECT_NE(std::find(names.begin(), names.end(), std::string(plain)), names.end()) << plain;

    // A move under way: only Idle of the plain reactions (nothing is validated while busy).
    self->currentSubState = SubStates::Resting;
    // A current move makes the fighter busy. Idle must still be wanted then, so that the later
    // choice has at least one reaction to weigh.
    self->currentMove = Move("jab");
    ai->RequestAIUpdate(self.Get(), opponent.Get(), 1.0f);
    names = ResultNames();
    EXPECT_NE(std::find(names.begin(), names.end(), std::string(R::Idle)), names.end());
    EXPECT_EQ(std::find(names.begin(), names.end(), std::string(R::MoveForward)), names.end());

    // With no filter enabled, the random attack is the single attack output left. Enabling one
    // filter then brings in that filter's outputs and the count rises to nine.
    AllFiltersOff();
    ai->RequestAIUpdate(self.Get(), opponent.Get(), 1.0f);
    EXPECT_EQ(attackOutputs(), std::vector<std::string>{std::string(R::PlayMove_RandomAttack)});

    reactions().enableHitTypeFilter = true;
    ai->RequestAIUpdate(self.Get(), opponent.Get(), 1.0f);
    EXPECT_EQ(attackOutputs().size(), 9u);
}

TEST_F(RuleBasedAITest, OnlyIdleIsAllowedWhileTakingOff) {
    ai->SetAIInformation(Definition());
    self->myPhysicsScript = self->gameObject().AddComponent<PhysicsScript>();
    self->myInfo->physics->multiJumps = 2;
    self->myPhysicsScript->isTakingOff = true;
    // The loop casts each number from 0 up to ChangeBehavior, so it relies on the reaction types
    // being numbered without gaps and covers those up to that value.
    for (int type = 0; type <= static_cast<int>(AIReactionType::ChangeBehavior); ++type) {
        const auto reaction = static_cast<AIReactionType>(type);
        EXPECT_EQ(ai->ValidateReaction(reaction, self.Get(), opponent.Get()), reaction == AIReactionType::Idle) << type;
    }
    // A missing opponent refuses even Idle, the one reaction that was allowed while taking off.
    EXPECT_FALSE(ai->ValidateReaction(AIReactionType::Idle, self.Get(), nullptr));

    self->myPhysicsScript->isTakingOff = false;
    // Two air jumps used against multiJumps of 2 leaves none, so jumping is refused while walking
    // is still allowed. The take-off flag was cleared first, or it would refuse both.
    self->myPhysicsScript->currentAirJumps = 2;  // used up
    EXPECT_FALSE(ai->ValidateReaction(AIReactionType::JumpStraight, self.Get(), opponent.Get()));
    EXPECT_TRUE(ai->ValidateReaction(AIReactionType::MoveForward, self.Get(), opponent.Get()));
    opponent->currentState = PossibleStates::Down;
    EXPECT_FALSE(ai->ValidateReaction(AIReactionType::PlayMove, self.Get(), opponent.Get()));
}

// ---------------------------------------------------------------------------------------------------------------
// The sequences made when a game begins.

TEST_F(RuleBasedAITest, GameBeginSequencesAt60Fps) {
    ai->SetAIInformation(Definition());
    // 0.25 s at 60 frames a second is 15 frames, the length expected of the walk, idle and block
    // sequences below.
    advanced().movementDuration = 0.25f;
    advanced().timeBetweenActions = 0.05f;
    advanced().buttonSequenceInterval = 2;
    config->plinkingDelay = 2;
    self->myInfo->executionTiming = 0.1f;
    config->blockOptions->blockType = BlockType::HoldButton3;
    auto special = Move("spin");
    special->buttonSequence = {ButtonPress::Down, ButtonPress::Forward};
    auto low = Move("sweep");
    auto crouching = New<PossibleMoveStates>();
    crouching->possibleState = PossibleStates::Crouch;
    low->selfConditions->possibleMoveStates = {crouching};
    // The empty entry between two real moves checks that sequence making passes over it and still
    // reaches the move behind it.
    self->myInfo->moves[0]->attackMoves = {special, nullptr, low};
    Vorn::FireGameBegins();

    using F = InputFrame;
    auto frames = [](const Sequence& s) {
        std::vector<F> out;
        for (const Frame& f : *s) out.push_back(*f);
        return out;
    };
    EXPECT_EQ(ai->moveForwardSimulatedInput->size(), 15u);
    EXPECT_EQ(frames(ai->idleSimulatedInput), std::vector<F>(15, F{}));
    EXPECT_EQ(frames(ai->standBlockSimulatedInput), std::vector<F>(15, F{ButtonPress::Button3}));
    EXPECT_EQ(frames(ai->crouchBlockSimulatedInput),
              std::vector<F>(15, (F{ButtonPress::Down, ButtonPress::Button3})));
    // Back for one frame, then Up, then neutral frames for the delay: 2 + 7 = 9. The frames added
    // by resize are default-constructed, and an empty frame is what neutral means here.
    std::vector<F> jumpBack = {F{ButtonPress::Back}, F{ButtonPress::Up}};
    jumpBack.resize(9);  // a jump delay of max(3, 7)
    EXPECT_EQ(frames(ai->jumpBackwardSimulatedInput), jumpBack);
    EXPECT_EQ(frames(ai->jumpStraightSimulatedInput), std::vector<F>{F{ButtonPress::Up}});

    // Each direction of the button sequence is followed by two neutral frames, as
    // buttonSequenceInterval asks. Then comes the executing button and three neutral frames: 3 + 3
    // + 1 + 3 = 10.
    const std::vector<F> spin = {F{ButtonPress::Down}, F{}, F{}, F{ButtonPress::Forward}, F{}, F{},
                                 F{ButtonPress::Button1}, F{}, F{}, F{}};
    EXPECT_EQ(frames(ai->MoveSequence(special.get())), spin);
    EXPECT_EQ(special->simulatedInputs, spin);  // also written into the move
    // A move that can start only from a crouch gets 15 frames of Down first, and Down stays held
    // on the button's own frame. With three neutral frames after it the length is 15 + 1 + 3 = 19.
    std::vector<F> sweep(15, F{ButtonPress::Down});
    sweep.push_back(F{ButtonPress::Button1, ButtonPress::Down});
    sweep.resize(19);
    EXPECT_EQ(frames(ai->MoveSequence(low.get())), sweep);
    // A negative count gives an empty sequence, not a null one, so a caller may dereference what
    // Repeat returns.
    EXPECT_TRUE(ai->Repeat(nullptr, -3)->empty());
}

TEST_F(RuleBasedAITest, AMoveSharedWithAnotherOpponentIsWeighedFromTheOwnTable) {
    ai->SetAIInformation(Definition());
    advanced().aggressiveness = 0.5f;
    AllFiltersOff();
    auto special = Move("spin");
    special->buttonSequence = {ButtonPress::Down, ButtonPress::Forward};
    AddMoves({special});
    Vorn::FireGameBegins();
    // A copy, taken before the asset is overwritten. A reference would follow the change and the
    // last comparison would then test the wrong frames.
    const std::vector<InputFrame> own = special->simulatedInputs;
    ASSERT_FALSE(own.empty());
    // The other side's opponent, with other settings, writes the same move asset.
    special->simulatedInputs = {{ButtonPress::Up}, {ButtonPress::Button6}};
    ai->SetResults({{std::string(R::PlayMove_RandomAttack), 0.8f}});
    ai->AddValidMoves(self.Get(), opponent.Get(), 0, true, 1 / 60.0f);
    ASSERT_EQ(ai->Movements().size(), 1u);
    std::vector<InputFrame> weighed;
    for (const Frame& frame : *ai->Movements()[0]->simulatedInput) weighed.push_back(*frame);
    EXPECT_EQ(weighed, own);
}

TEST_F(RuleBasedAITest, TheDebugTextListsTheWeighedMovementsOnlyWhenEveryDebugSwitchIsOn) {
    ai->SetAIInformation(Definition("Rushdown"));
    self->debugger = World::CreateGameObject("Debugger1")->AddComponent<platform::TextLabel>();
    config->debugOptions->debugMode = true;
    ai->GetAIInformation()->debugMode = true;
    ai->GetAIInformation()->debug_ReactionWeight = true;
    advanced().aggressiveness = 0.5f;
    // With compliance at 0 the list is not cut to its best entries, so both movements reach the
    // text. Movements that are not attacks are weighed by 1 - aggressiveness: 0.5 × 0.8 = 0.4 and
    // 0.5 × 0.2 = 0.1.
    advanced().ruleCompliance = 0;
    ai->SetResults({{std::string(R::Idle), 0.8f}, {std::string(R::Crouch), 0.2f}});
    auto choose = [&] { ai->ChooseMovement(self.Get(), opponent.Get(), 1 / 60.0f); };
    choose();
    EXPECT_EQ(self->aiDebugger, std::string("-----AI Reaction Weights-----\nInstruction Set: Rushdown\n") +
                                    std::string(R::Idle) + " = 0.4\n" + std::string(R::Crouch) + " = 0.1\n");
    // Each switch is turned off alone and back on again, which shows that any one of them is
    // enough to empty the text. The text written by the earlier choice must be cleared, not left
    // standing.
    for (bool* flag : {&config->debugOptions->debugMode, &ai->GetAIInformation()->debugMode,
                       &ai->GetAIInformation()->debug_ReactionWeight}) {
        *flag = false;
        choose();
        EXPECT_EQ(self->aiDebugger, "");
        *flag = true;
    }
    self->debugger = {};
    choose();
    EXPECT_EQ(self->aiDebugger, "");
}

TEST_F(RuleBasedAITest, AGameBeginWithoutADefinitionIsLoggedWithTheCharacter) {
    CapturedLog log;
    ai->SetAIInformation(Ref<AIInfo>());
    Vorn::FireGameBegins();
    EXPECT_EQ(log.Texts(LogLevel::Error), std::vector<std::string>{"AI Instruction file for character 'Kira' not found!"});
    EXPECT_EQ(ai->idleSimulatedInput, nullptr);
}

// ---------------------------------------------------------------------------------------------------------------
// The choice of the next movement.

TEST_F(RuleBasedAITest, CandidatesAreSortedWithNaNSmallest) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        // -1 puts a before b. NaN has to be ordered by rule, because plain comparisons with it are
        // all false and would make it look equal to every weight, which is no consistent order for
        // a sort.
        float a, b;
        int expected;
    } cases[] = {{0.8f, 0.3f, -1}, {0.3f, 0.8f, 1}, {0.5f, 0.5f, 0}, {nan, -1e30f, 1}, {-1e30f, nan, -1}, {nan, nan, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(RuleBasedAI::CompareMovementWeightDescending(Movement("a", nullptr, c.a), Movement("b", nullptr, c.b)),
                  c.expected)
            << c.a << " " << c.b;
    // The constructor replaces a null frame inside the sequence as well as a null sequence, so
    // code that walks a movement's frames can dereference both without a check.
    Movement repaired("m", std::make_shared<const FrameSequence>(FrameSequence{nullptr}), 1);
    ASSERT_EQ(repaired.simulatedInput->size(), 1u);
    EXPECT_NE(repaired.simulatedInput->front(), nullptr);
    EXPECT_NE(Movement("m", nullptr, 1).simulatedInput, nullptr);
}

TEST_F(RuleBasedAITest, RuleComplianceKeepsOnlyTheBestCandidates) {
    ai->SetAIInformation(Definition());
    Vorn::FireGameBegins();
    // A roll from 0 to 1 stays below 1.01, so the cut to the best candidates happens whatever the
    // seed. Aggressiveness 0 makes the factor 1 - 0 = 1, and the weights equal the results. Both
    // movements at 0.8 tie for best and stay, while Crouch at 0.3 goes.
    advanced().ruleCompliance = 1.01f;  // the roll always passes
    advanced().aggressiveness = 0;
    ai->SetResults({{std::string(R::MoveForward), 0.8f}, {std::string(R::MoveBackward), 0.8f},
                    {std::string(R::Crouch), 0.3f}});
    auto chosen = ai->ChooseMovement(self.Get(), opponent.Get(), 1 / 60.0f);
    ASSERT_NE(chosen, nullptr);
    ASSERT_EQ(ai->Movements().size(), 2u);
    EXPECT_EQ(ai->Movements()[0]->weight, 0.8f);
    EXPECT_EQ(ai->Movements()[1]->weight, 0.8f);
}

// A later decision makes its candidates in the storage of earlier ones, but never in one somebody still holds: the
// movement chosen before keeps its name, frames and weight.
TEST_F(RuleBasedAITest, ALaterDecisionLeavesAHeldMovementAsItWas) {
    ai->SetAIInformation(Definition());
    Vorn::FireGameBegins();
    advanced().ruleCompliance = 1.01f;
    advanced().aggressiveness = 0;
    ai->SetResults({{std::string(R::MoveForward), 0.8f}, {std::string(R::Crouch), 0.3f}});
    const auto held = ai->ChooseMovement(self.Get(), opponent.Get(), 1 / 60.0f);
    ASSERT_NE(held, nullptr);
    ASSERT_EQ(held->name, R::MoveForward);
    // Shares the sequence pointer, so the check at the end compares identity: the held movement
    // must still point at the very same frames, not at an equal copy.
    const auto frames = held->simulatedInput;
    // Several rounds are played because reuse of stored candidates may begin only once earlier
    // decisions have left some behind. Crouch wins each time, so a reused object would show up as
    // a changed name or weight in the held one.
    for (int i = 0; i < 3; ++i) {
        ai->SetResults({{std::string(R::Crouch), 0.9f}, {std::string(R::MoveBackward), 0.2f},
                        {std::string(R::Idle), 0.1f}});
        const auto chosen = ai->ChooseMovement(self.Get(), opponent.Get(), 1 / 60.0f);
        ASSERT_NE(chosen, nullptr);
        EXPECT_EQ(chosen->name, R::Crouch);
        EXPECT_NE(chosen, held);
    }
    EXPECT_EQ(held->name, R::MoveForward);
    EXPECT_EQ(held->simulatedInput, frames);
    EXPECT_EQ(held->weight, 0.8f);
}

TEST_F(RuleBasedAITest, TheWeightedPickFollowsTheDraw) {
    ai->SetAIInformation(Definition());
    Vorn::FireGameBegins();
    advanced().ruleCompliance = 0;
    advanced().aggressiveness = 0;
    ai->SetResults({{std::string(R::MoveForward), 0.5f}, {std::string(R::MoveBackward), 0.5f}});
    // Sorting keeps equal weights in some order: the draw picks by position.
    for (int seed = 0; seed < 20; ++seed) {
        // The shared generator is seeded and its state copied, so the copy foretells the draws of
        // the choice. This fixes their number and order: one roll for compliance, then one draw
        // over the total weight of 0.5 + 0.5 = 1. A further draw before these would break the
        // match.
        Random::Engine().InitState(seed);
        RandomGenerator copy;
        copy.SetState(Random::Engine().state());
        copy.value();  // the rule-compliance roll
        const float r = copy.Range(0.0f, 1.0f);
        auto chosen = ai->ChooseMovement(self.Get(), opponent.Get(), 1 / 60.0f);
        ASSERT_NE(chosen, nullptr);
        EXPECT_EQ(chosen, ai->Movements()[r < 0.5f ? 0 : 1]) << "seed " << seed << " r " << r;
    }
}

TEST_F(RuleBasedAITest, NoPositiveWeightGivesTheIdleCandidate) {
    ai->SetAIInformation(Definition());
    Vorn::FireGameBegins();
    // One second between decisions at 0.5 s a frame is 2 frames, so the idle candidate lasts 2 + 1
    // = 3 frames.
    advanced().timeBetweenDecisions = 1;
    ai->SetResults({{std::string(R::MoveForward), 0}, {std::string(R::ChangeBehaviour_Any), 0}});
    auto chosen = ai->ChooseMovement(self.Get(), opponent.Get(), 0.5f);
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->name, R::Idle);
    EXPECT_EQ(chosen->weight, 1.0f);
    EXPECT_EQ(chosen->simulatedInput->size(), 3u);  // decision frames + 1

    // Without any output there is no candidate to fall back on and the choice is null. That is a
    // different case from outputs that are present but weigh 0, which give Idle.
    ai->SetResults({});
    EXPECT_EQ(ai->ChooseMovement(self.Get(), opponent.Get(), 0.5f), nullptr);
}

TEST_F(RuleBasedAITest, AChosenBehaviourChangeSwitchesTheDefinitionAndPlaysOneNeutralFrame) {
    auto balanced = Definition("Balanced");
    auto defensive = Definition("Defensive");
    auto set = [](Ref<AIInfo> info, AIBehaviour behaviour) {
        auto s = New<AIInstructionsSet>();
        s->aiInfo = std::move(info);
        s->behavior = behaviour;
        return s;
    };
    self->myInfo->aiInstructionsSet = {set(balanced, AIBehaviour::Balanced), set(defensive, AIBehaviour::Defensive)};
    ai->SetAIInformation(balanced);
    Vorn::FireGameBegins();
    ai->SetResults({{std::string(R::ChangeBehaviour_Defensive), 1}});
    ai->DoFixedUpdate();  // the initial definition is captured first
    EXPECT_EQ(ai->GetAIInformation(), defensive);
    EXPECT_EQ(ai->Initial(), balanced);
    EXPECT_TRUE(ai->Movements().empty());  // the chosen change left the list
    // The queue restarted from two neutral frames and got one more.
    ASSERT_EQ(ai->Queue().size(), 3u);
    EXPECT_EQ(Axis(1, horizontal), 0.0f);

    // No set for the behaviour: nothing changes.
    ai->SetResults({{std::string(R::ChangeBehaviour_VeryAggressive), 1}});
    auto chosen = ai->ChooseMovement(self.Get(), opponent.Get(), 1 / 60.0f);
    ASSERT_NE(chosen, nullptr);
    EXPECT_TRUE(chosen->simulatedInput->empty());
    EXPECT_EQ(ai->GetAIInformation(), defensive);

    // Any draws among the sets, passing over missing ones; with none to draw, nothing changes.
    self->myInfo->aiInstructionsSet = {nullptr, set(balanced, AIBehaviour::Balanced), nullptr};
    ai->SetResults({{std::string(R::ChangeBehaviour_Any), 1}});
    ai->ChooseMovement(self.Get(), opponent.Get(), 1 / 60.0f);
    EXPECT_EQ(ai->GetAIInformation(), balanced);
    self->myInfo->aiInstructionsSet = {nullptr, nullptr};
    ai->SetResults({{std::string(R::ChangeBehaviour_Any), 1}});
    ai->ChooseMovement(self.Get(), opponent.Get(), 1 / 60.0f);
    EXPECT_EQ(ai->GetAIInformation(), balanced);
}

TEST_F(RuleBasedAITest, FramesBecomeValuesByTheFacingTakenOncePerMovement) {
    ai->SetAIInformation(Definition());
    advanced().movementDuration = 0.05f;  // 3 frames
    Vorn::FireGameBegins();
    // With the opponent on the left, walking forward must come out as -1. Of the two neutral
    // frames one is dropped by the step and the three walking frames are appended, which makes 1 +
    // 3 = 4.
    opponent->transform().SetPosition(Vector3{-2, 0, 0});  // on the left
    ai->SetResults({{std::string(R::MoveForward), 1}});
    ai->DoFixedUpdate();  // two neutral frames: one goes
    ASSERT_EQ(ai->Queue().size(), 4u);
    EXPECT_EQ(Axis(1, horizontal), -1.0f);
    EXPECT_EQ(Axis(3, horizontal), -1.0f);
    EXPECT_EQ(ai->GetCurrentInput(horizontal)->axisRaw(), -1.0f);
    EXPECT_EQ(ai->ReadInput(horizontal)->axisRaw(), -1.0f);
}

TEST_F(RuleBasedAITest, AJumpAfterAHeldDirectionWaitsForItsRelease) {
    ai->SetAIInformation(Definition());
    config->plinkingDelay = 4;  // 5 frames of delay
    // Zero keeps the execution timing from setting the delay, so the 5 frames come from
    // plinkingDelay alone. The movement is then 5 + 1 = 6 frames, with Up on the last.
    self->myInfo->executionTiming = 0;
    Vorn::FireGameBegins();
    ai->SetResults({{std::string(R::JumpStraight), 1}});
    // Marks a direction as held on the last queued frame, the one the new movement would follow
    // directly. Without it the plain jump of a single Up frame would do.
    ai->Buffer().back().Set(horizontal, std::make_shared<const InputEvent>(1.0f));
    auto chosen = ai->ChooseMovement(self.Get(), opponent.Get(), 1 / 60.0f);
    ASSERT_NE(chosen, nullptr);
    ASSERT_EQ(chosen->simulatedInput->size(), 6u) << chosen->name;
    EXPECT_EQ(*chosen->simulatedInput->back(), InputFrame{ButtonPress::Up});
}

// The frames of such choices are the same from one choice to the next: they are made once and shared.
TEST_F(RuleBasedAITest, AJumpAfterAHeldDirectionOrAnIdleChoiceMadeAgainAllocatesNothing) {
    ai->SetAIInformation(Definition());
    config->plinkingDelay = 4;
    self->myInfo->executionTiming = 0;
    Vorn::FireGameBegins();
    ai->Buffer().back().Set(horizontal, std::make_shared<const InputEvent>(1.0f));
    struct Case {
        float weight;
        std::string_view chosen;
    } cases[] = {{1, R::JumpStraight}, {0, R::Idle}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        ai->SetResults({{std::string(R::JumpStraight), c.weight}});
        ExpectChoicesAgainAllocateNothing([&](const RuleBasedAI::MovementInfo& chosen) {
            return chosen.name == c.chosen && !chosen.simulatedInput->empty();
        });
    }
}

TEST_F(RuleBasedAITest, ABehaviourChangeChosenAgainAllocatesNothing) {
    ai->SetAIInformation(Definition());
    Vorn::FireGameBegins();
    // No instruction set of that behaviour: the choice is made and the definition stays.
    ai->SetResults({{std::string(R::ChangeBehaviour_VeryAggressive), 1}});
    ExpectChoicesAgainAllocateNothing(
        [](const RuleBasedAI::MovementInfo& chosen) { return chosen.name == R::ChangeBehaviour_VeryAggressive; });
}

TEST_F(RuleBasedAITest, AStunnedOpponentDuringTheOwnMoveWeighsByComboEfficiency) {
    ai->SetAIInformation(Definition());
    Vorn::FireGameBegins();
    self->currentMove = Move("jab");
    opponent->currentSubState = SubStates::Stunned;
    // Set far from the combo case so the two rules cannot be confused: weighing by aggressiveness
    // would give (1 - 0.9) × 0.8 = 0.08, not 0.4.
    advanced().aggressiveness = 0.9f;
    advanced().comboEfficiency = 1;
    advanced().ruleCompliance = 0;
    ai->SetResults({{std::string(R::Idle), 0.8f}});
    ai->ChooseMovement(self.Get(), opponent.Get(), 1 / 60.0f);
    ASSERT_EQ(ai->Movements().size(), 1u);
    EXPECT_FLOAT_EQ(ai->Movements()[0]->weight, 0.4f);  // (1 - 0.5) × 0.8
}

// ---------------------------------------------------------------------------------------------------------------
// The weighing of attack moves.

class MoveWeighing : public RuleBasedAITest {
public:
    void SetUp() override {
        RuleBasedAITest::SetUp();
        ai->SetAIInformation(Definition());
        // Half aggressiveness puts a factor of 0.5 on each attack weight, which is the leading 0.5
        // in the expected values of these tests.
        advanced().aggressiveness = 0.5f;
        AllFiltersOff();
    }
    // Weighs the fighter's moves once from the given results and returns the weights in the order
    // the candidates were added. Without rule compliance a move's weight is divided by the number
    // of moves, so a long move list does not outweigh the other reactions by its size.
    std::vector<float> Weigh(const std::map<std::string, float>& results, bool ruleCompliant = true) {
        ai->SetResults(results);
        ai->ClearMovements();
        ai->AddValidMoves(self.Get(), opponent.Get(), 0, ruleCompliant, 1 / 60.0f);
        std::vector<float> weights;
        for (const auto& movement : ai->Movements()) weights.push_back(movement->weight);
        return weights;
    }
};

TEST_F(MoveWeighing, TheAttackTypeFilterAndTheDivisionWhenNotCompliant) {
    reactions().enableAttackTypeFilter = true;
    advanced().attackDesirabilityCalculation = AIDesirabilityCalculation::Average;
    AddMoves({Move("fireball", AttackType::Projectile)});
    const std::map<std::string, float> results = {{std::string(R::PlayMove_AttackType_Projectile), 0.9f}};
    EXPECT_EQ(Weigh(results), std::vector<float>{0.5f * 0.9f});

    AddMoves({Move("a", AttackType::Projectile), Move("b", AttackType::Projectile), Move("c", AttackType::Projectile)});
    // 0.5 × 0.9 = 0.45 is shared among the three moves, 0.15 each. Added up they weigh as much as
    // the single compliant move above.
    for (float weight : Weigh(results, false)) EXPECT_FLOAT_EQ(weight, 0.45f / 3);

    // Only valid moves are candidates.
    ai->moveValidity = [](const ControlsScript&, const Ref<MoveInfo>& move) { return move->moveName == "b"; };
    EXPECT_EQ(Weigh(results).size(), 1u);
}

TEST_F(MoveWeighing, TheWaysOfCombiningFilterValues) {
    const std::map<std::string, float> results = {{std::string(R::PlayMove_AttackType_NormalAttack), 0.7f},
                                                  {std::string(R::PlayMove_PreferableDistance_Close), 0.6f},
                                                  {std::string(R::PlayMove_StartupSpeed_Fast), 0.3f},
                                                  {std::string(R::PlayMove_RecoverySpeed_Slow), 0.1f}};
    auto move = Move("jab", AttackType::NormalAttack);
    move->moveClassification->preferableDistance = CharacterDistance::Close;
    move->moveClassification->startupSpeed = FrameSpeed::Fast;
    move->moveClassification->recoverySpeed = FrameSpeed::Slow;
    AddMoves({move});
    reactions().enableAttackTypeFilter = true;
    reactions().enableDistanceFilter = true;
    // The sum 0.7 + 0.6 = 1.3 is cut to 1 before the aggressiveness factor is applied, so the
    // weight is 0.5 and not 0.65.
    advanced().attackDesirabilityCalculation = AIDesirabilityCalculation::ClampedSum;
    EXPECT_EQ(Weigh(results), std::vector<float>{0.5f});  // 0.5 × clamp(1.3)

    // Negative values: Max takes the filters that are off as 0.
    advanced().attackDesirabilityCalculation = AIDesirabilityCalculation::Max;
    // The larger of -0.2 and -0.4 would be -0.2, but the disabled filters take part with 0, so the
    // result is 0.
    EXPECT_EQ(Weigh({{std::string(R::PlayMove_AttackType_NormalAttack), -0.2f},
                     {std::string(R::PlayMove_PreferableDistance_Close), -0.4f}}),
              std::vector<float>{0.0f});

    // Min leaves the recovery value out.
    AllFiltersOff();
    // The speed filter supplies two values, 0.3 for the startup and 0.1 for the recovery. Min
    // gives 0.3, which also shows that the disabled filters are not counted as 0 here, as they are
    // under Max.
    reactions().enableAttackSpeedFilter = true;
    advanced().attackDesirabilityCalculation = AIDesirabilityCalculation::Min;
    EXPECT_EQ(Weigh(results), std::vector<float>{0.5f * 0.3f});
}

TEST_F(MoveWeighing, MinWithTheGaugeFilterAloneIsTheGaugeValue) {
    reactions().enableGaugeFilter = true;
    advanced().attackDesirabilityCalculation = AIDesirabilityCalculation::Min;
    ai->SetGaugeVariable(DefineGaugeVariable("gauge", -1, 4));
    auto move = Move("super");
    // 37.5 of 100 is 0.375. Because one label alone applies, the desirability is that label's
    // output of 0.8 and the weight 0.5 × 0.8 = 0.4. The 0.1 of None must have no effect.
    move->gaugeUsage = 37.5f;  // of 100: inside Quarter alone
    AddMoves({move});
    EXPECT_EQ(Weigh({{std::string(R::PlayMove_GaugeUsage_Quarter), 0.8f},
                     {std::string(R::PlayMove_GaugeUsage_None), 0.1f}}),
              std::vector<float>{0.5f * 0.8f});
}

TEST_F(MoveWeighing, TheDamageFilterReadsTheOpponentsLife) {
    reactions().enableDamageFilter = true;
    advanced().attackDesirabilityCalculation = AIDesirabilityCalculation::Average;
    ai->SetDamageVariable(DefineDamageVariable(*ai->GetAIInformation(), "damage", 0, 1));
    // 50 damage of 500 life is 0.1. The attacker's own life is 1000, so a fraction taken from the
    // wrong fighter would be 0.05.
    opponent->myInfo->lifePoints = 500;
    AddMoves({Move("hook")});  // 50 of 500: exactly Weak
    EXPECT_EQ(Weigh({{std::string(R::PlayMove_Damage_Weak), 0.6f}, {std::string(R::PlayMove_Damage_Medium), 0.9f}}),
              std::vector<float>{0.5f * 0.6f});
}

TEST_F(MoveWeighing, HitFiltersNameTheirOutputsAndSkipMovesWithoutHits) {
    reactions().enableHitTypeFilter = true;
    reactions().enableHitConfirmTypeFilter = true;
    reactions().enableAttackTypeFilter = true;
    advanced().attackDesirabilityCalculation = AIDesirabilityCalculation::Average;
    auto mid = Move("mid", AttackType::Neutral);
    auto grab = Move("grab", AttackType::Neutral);
    grab->moveClassification->hitConfirmType = HitConfirmType::Throw;
    grab->moveClassification->hitType = HitType::Low;
    auto feint = Move("feint", AttackType::Neutral, 0);
    AddMoves({mid, grab, feint});
    const auto weights = Weigh({{std::string(R::PlayMove_AttackType_Neutral), 0.3f},
                                {std::string(R::PlayMove_HitType_HighLow), 0.9f},
                                {std::string(R::PlayMove_HitType_Low), 0.6f},
                                {std::string(R::PlayMove_HitConfirmType_Hit), 0.6f},
                                {std::string(R::PlayMove_HitConfirmType_Throw), 0.0f}});
    // The feint must still be a candidate, though two of the three enabled filters have no hit to
    // read. First move: (0.3 + 0.6 + 0.9) / 3 = 0.6, halved to 0.3. The feint averages over one
    // value, not three: 0.5 × 0.3 = 0.15, where a division by three would give 0.05.
    ASSERT_EQ(weights.size(), 3u);
    EXPECT_FLOAT_EQ(weights[0], 0.5f * (0.3f + 0.6f + 0.9f) / 3);  // Mid reads "031_PlayMove_HitType_Mid"
    EXPECT_FLOAT_EQ(weights[1], 0.5f * (0.3f + 0.0f + 0.6f) / 3);
    EXPECT_FLOAT_EQ(weights[2], 0.5f * 0.3f);  // no hits: only the attack type counts
}

TEST_F(MoveWeighing, AChargeMoveIsPrefixedWithTheChargeStillNeeded) {
    reactions().enableAttackTypeFilter = true;
    auto charge = Move("flash kick");
    charge->buttonSequence = {ButtonPress::Back, ButtonPress::Forward, ButtonPress::Button1};
    charge->chargeMove = true;
    // Half a second of charge is needed and 0.25 s is already held, so 0.25 × 60 = 15 frames of
    // Back come before the move's own two frames, 17 in all.
    charge->chargeTiming = 0.5f;
    charge->simulatedInputs = {{ButtonPress::Forward}, {ButtonPress::Button1}};
    AddMoves({charge});
    horizontal->engineRelatedButton = ButtonPress::Back;
    // The held time counts only toward a direction that is being pressed, so the queue's first
    // frame is set to back: -1 with the opponent on the right. The reference is labelled Back just
    // above to match.
    ai->Buffer()[0].Set(horizontal, std::make_shared<const InputEvent>(-1.0f));
    self->inputHeldDown[ButtonPress::Back] = 0.25f;
    // Remembered so the end of the test can show that reading the held time of an absent button
    // does not insert an entry, as operator[] on a map would.
    const size_t entries = self->inputHeldDown.size();
    Weigh({});
    ASSERT_EQ(ai->Movements().size(), 1u);
    const Sequence& frames = ai->Movements()[0]->simulatedInput;
    ASSERT_EQ(frames->size(), 17u);
    for (size_t i = 0; i < 15; ++i) EXPECT_EQ(*(*frames)[i], InputFrame{ButtonPress::Back}) << i;
    EXPECT_EQ(*(*frames)[15], InputFrame{ButtonPress::Forward});

    // A button charge without an entry reads 0 and adds none.
    charge->buttonSequence = {ButtonPress::Button3};
    ai->SetResults({});
    // The list is not cleared before this call, so the earlier candidate is still in front and the
    // new one is read from the back. Nothing is held, so the full 0.5 × 60 = 30 frames are added
    // to the move's two.
    ai->AddValidMoves(self.Get(), opponent.Get(), 0, true, 1 / 60.0f);
    EXPECT_EQ(ai->Movements().back()->simulatedInput->size(), 30u + 2u);
    EXPECT_EQ(self->inputHeldDown.size(), entries);
}

// Through the opponent's own step: a walk back is chosen, then, as its last frame is played, the charge move; the
// held time of the walk is credited on either side of the opponent, and the shortened frames were made before.
TEST_F(MoveWeighing, AChargeMoveAfterAWalkBackIsShortenedOnEitherSide) {
    reactions().enableAttackTypeFilter = true;
    advanced().movementDuration = 0.05f;  // a walk of 3 frames
    ai->countOnly = true;                 // the results stay as the test sets them
    auto charge = Move("flash kick");
    charge->buttonSequence = {ButtonPress::Back, ButtonPress::Forward, ButtonPress::Button1};
    charge->chargeMove = true;
    charge->chargeTiming = 0.5f;
    AddMoves({charge});
    Vorn::FireGameBegins();
    // Taken as the game-begin step made it, so the queue length checked below does not depend on
    // how many frames the button sequence happens to give.
    const size_t moveFrames = ai->MoveSequence(charge.get())->size();
    for (const float opponentX : {2.0f, -2.0f}) {
        SCOPED_TRACE(opponentX > 0 ? "on the left" : "on the right");
        opponent->transform().SetPosition(Vector3{opponentX, 0, 0});
        // Back points away from the opponent: -1 when it stands to the right and +1 when it stands
        // to the left.
        const float back = opponentX > 0 ? -1.0f : 1.0f;
        // Steps until a movement is queued.
        auto nextMovement = [&] {
            for (int i = 0; i < 100; ++i) {
                // A step takes a frame off the queue, so a queue that is longer afterwards must
                // have received a new movement. The limit of 100 steps turns a movement that never
                // comes into a failure instead of an endless loop.
                const size_t before = ai->Queue().size();
                ai->DoFixedUpdate();
                if (ai->Queue().size() > before) return true;
            }
            return false;
        };
        ai->SetResults({{std::string(R::MoveBackward), 1}});
        ASSERT_TRUE(nextMovement());
        ASSERT_EQ(Axis(1, horizontal), back) << "walking back";
        ai->SetResults({{std::string(R::PlayMove_AttackType_NormalAttack), 1}, {std::string(R::PlayMove_RandomAttack), 0}});
        // Stored under whichever button the horizontal reference carries after the walk, so the
        // lookup for the charge must find the time there on both sides.
        self->inputHeldDown[horizontal->engineRelatedButton] = 0.25f;  // as the fighter counts the walk
        testing::AllocationWindow window(true);
        ASSERT_TRUE(nextMovement());
        window.Close();
        EXPECT_EQ(window.Count(), 0) << window.Sites();
        ASSERT_EQ(Axis(0, horizontal), back) << "the walk's last frame is the previous step's";
        // One frame of the walk is still at the front, then (0.5 - 0.25) × 60 = 15 charge frames,
        // then the move itself.
        ASSERT_EQ(ai->Queue().size(), 1 + 15 + moveFrames) << "15 frames of the charge still needed";
        for (size_t i = 1; i <= 15; ++i) EXPECT_EQ(Axis(i, horizontal), back) << i;
        // Plays the move out so the second side starts from a nearly empty queue and its walk is
        // chosen afresh.
        for (int i = 0; i < 100 && ai->Queue().size() > 2; ++i) ai->DoFixedUpdate();  // the move is played out
    }
}

TEST_F(MoveWeighing, PlayRandomMovesAddsOneUndividedCandidate) {
    reactions().enableAttackTypeFilter = true;
    advanced().playRandomMoves = true;
    AddMoves({Move("a"), Move("b")});
    // Without compliance the two moves share their weight: 0.5 × 0.4 / 2 = 0.1 each. The random
    // candidate is added last and keeps its full 0.5 × 0.8 = 0.4. Which of the two moves it stands
    // for is drawn, so both names are accepted.
    const auto weights = Weigh({{std::string(R::PlayMove_AttackType_NormalAttack), 0.4f},
                                {std::string(R::PlayMove_RandomAttack), 0.8f}},
                               false);
    ASSERT_EQ(weights.size(), 3u);
    EXPECT_FLOAT_EQ(weights[0], 0.5f * 0.4f / 2);
    EXPECT_FLOAT_EQ(weights[2], 0.5f * 0.8f);
    const std::string& name = ai->Movements()[2]->name;
    EXPECT_TRUE(name == "Random: a" || name == "Random: b") << name;
}

// Candidates are kept from choice to choice: one taken again for a longer name than it carried keeps its storage.
TEST_F(MoveWeighing, ACandidateTakenAgainForALongerNameAllocatesNothing) {
    // Long enough to need heap storage in a std::string, so copying it into a candidate that had
    // held just "a" would show up as an allocation.
    const std::string longName = "a jab whose name runs well past a short string";
    reactions().enableAttackTypeFilter = true;
    AddMoves({Move("a"), Move(longName)});
    Vorn::FireGameBegins();  // the moves' frames are made here, once
    ai->SetResults(
        {{std::string(R::PlayMove_AttackType_NormalAttack), 0.4f}, {std::string(R::PlayMove_RandomAttack), 0.8f}});
    std::string valid = "a";
    // Captures the name by reference, so assigning to valid changes which move passes without
    // installing a new function.
    ai->moveValidity = [&valid](const ControlsScript&, const Ref<MoveInfo>& move) { return move->moveName == valid; };
    for (int i = 0; i < 2; ++i) ai->ChooseMovement(self.Get(), opponent.Get(), 1 / 60.0f);

    // Assigned before the window opens, because this copy of the long name may itself allocate.
    valid = longName;
    testing::AllocationWindow window(true);
    ai->ChooseMovement(self.Get(), opponent.Get(), 1 / 60.0f);
    window.Close();
    EXPECT_EQ(window.Count(), 0) << window.Sites(6);
    ASSERT_EQ(ai->Movements().size(), 1u);
    EXPECT_EQ(ai->Movements()[0]->name, longName);
}

// ---------------------------------------------------------------------------------------------------------------
// Rounds.

TEST_F(RuleBasedAITest, LaterRoundsRestoreTheInitialDefinitionUnlessBehaviourPersists) {
    auto first = Definition("first");
    auto second = Definition("second");
    ai->SetAIInformation(first);
    // This step captures the definition in force as the initial one, so it has to run before the
    // second definition is set. Otherwise round 2 would have the wrong one to return to.
    ai->DoFixedUpdate();
    ai->SetAIInformation(second);
    // The first round leaves the current definition alone, and the restoring begins with round 2.
    Vorn::FireRoundBegins(1);
    EXPECT_EQ(ai->GetAIInformation(), second);
    Vorn::FireRoundBegins(2);
    EXPECT_EQ(ai->GetAIInformation(), first);

    config->aiOptions->persistentBehavior = true;
    ai->SetAIInformation(second);
    Vorn::FireRoundBegins(3);
    EXPECT_EQ(ai->GetAIInformation(), second);
}

// ---------------------------------------------------------------------------------------------------------------
// Decisions on worker threads: the opponent polls, takes the results only once done, and a definition replaced
// while a worker runs leaves that worker to finish on its own.

class RuleBasedAIThreads : public RuleBasedAITest {};

TEST_F(RuleBasedAIThreads, ResultsArriveThroughTheDoneFlagAndAReplacedRunnerIsLeftToItsWorker) {
    CapturedLog log;
    config->aiOptions->multiCoreSupport = true;
    auto info = Definition();
    info->rulesGenerator->autoMove = true;
    info->rulesGenerator->preferableCombatDistance = CharacterDistance::Mid;
    ai->SetAIInformation(info);
    Vorn::FireGameBegins();
    for (int decision = 0; decision < 3; ++decision) {
        // Moves the test's clock past the decision interval. It stands still during the wait
        // below, so the repeated DoUpdate calls there poll for the running worker and do not start
        // one decision after another.
        now += 1;
        ai->DoUpdate();  // starts a worker
        // Measured on the real clock, since the worker takes real time and the test's own clock
        // does not advance by itself. The limit makes a lost result fail the test instead of
        // hanging it.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!ai->Results() && std::chrono::steady_clock::now() < deadline) {
            ai->DoUpdate();  // polls; decides again only after the interval
            ai->DoFixedUpdate();
            std::this_thread::yield();
        }
        ASSERT_NE(ai->Results(), nullptr);
        EXPECT_TRUE(ai->Results()->contains(R::Idle));
        // A new definition drops the runner, maybe while a worker of the next decision still runs.
        now += 1;
        ai->DoUpdate();
        // Sets the definition already in use while a worker may be reading it, and two more
        // replacements follow at once. The worker's runner and data must outlive these calls until
        // the worker is done with them.
        ai->SetAIInformation(info);
        ai->DoUpdate();
        ai->SetAIInformation(Definition());
        ai->SetAIInformation(info);
        ai->DoUpdate();  // the new runner is done and empty: its results replace the old ones
        EXPECT_EQ(ai->Results(), nullptr);
    }
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
}

}  // namespace
}  // namespace vorn
