/*
 * Tests how RandomAI turns distance bands, probabilities and real time into input values. The
 * fixture builds two fighters in a fresh world, publishes them and the config through
 * ManagerState, and feeds the clock from its own counter. Tests then edit the options in place and
 * either call ReadInput, which answers without waiting for the decision clock, or run Frame and
 * read back what that step latched. World, time, generator and manager state are global, so they
 * are reset before and after each test. Chances of 0 and 1 make outcomes exact, and comparing
 * generator states counts the draws behind them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

// Replaces the global operator new: no other file of this test program may include it.
#include "AllocationCounter.h"
#include "controllers/RandomAI.h"
#include "data/GlobalInfo.h"
#include "fighter/ControlsScript/ControlsScript.h"
#include "input/InputEvent.h"
#include "platform/object/Transform.h"
#include "platform/object/World.h"
#include "platform/random/Random.h"
#include "platform/time/Time.h"
#include "support/ManagerState.h"

namespace vorn {
namespace {

using platform::Handle;
using platform::Time;
using platform::Vector3;
using platform::World;
using Value = Ref<const InputEvent>;

Ref<InputReferences> Reference(InputReferenceType type, ButtonPress button) {
    auto reference = New<InputReferences>();
    reference->inputType = type;
    reference->engineRelatedButton = button;
    return reference;
}

// Tests fill this by position, so the field order matters: {0, 1, 0, 1} is certain back and
// certain crouch, and the attack chance left out stays 0.
struct Chances {
    float forward = 0;
    float back = 0;
    float jump = 0;
    float crouch = 0;
    float attack = 0;
};

// The range is in whole percent of the normalized distance and includes both ends: a band of 0 to
// 0 still holds distance 0.
Ref<AIDistanceBehaviour> Band(int begins, int ends, Chances chances = {}) {
    auto band = New<AIDistanceBehaviour>();
    band->proximityRangeBegins = begins;
    band->proximityRangeEnds = ends;
    band->movingForwardProbability = chances.forward;
    band->movingBackProbability = chances.back;
    band->jumpingProbability = chances.jump;
    band->crouchProbability = chances.crouch;
    band->attackProbability = chances.attack;
    return band;
}

// Player 1's random opponent with both fighters bare, player 1 at x 0 and its opponent at x 2, and real time from
// a clock the test sets.
class RandomAITest : public ::testing::Test {
public:
    void SetUp() override {
        // Has to come first, because it clears the global state that the lines below fill. It also
        // lets a test call SetUp again halfway through to get new fighters and a new AI.
        Reset();
        ManagerState::config() = config;
        self = World::CreateGameObject("Player1")->AddComponent<ControlsScript>();
        opponent = World::CreateGameObject("Player2")->AddComponent<ControlsScript>();
        self->opControlsScript = opponent;
        opponent->opControlsScript = self;
        // With the opponent at the greater x, forward reads as +1 and back as -1 unless a test
        // moves it.
        opponent->transform().SetPosition(Vector3{2, 0, 0});
        ManagerState::p1ControlsScript() = self;
        ManagerState::p2ControlsScript() = opponent;
        // The lambda captures the fixture, so the source must not outlive the test; TearDown
        // resets Time while the fixture still exists.
        Time::SetRealtimeSource([this] { return now; });
        ai = World::CreateGameObject("Vorn")->AddComponent<RandomAI>();
        ai->SetPlayer(1);
        ai->Initialize(references);
    }
    void TearDown() override { Reset(); }

    static void Reset() {
        World::Reset();
        Vorn::ResetState();
        Time::Reset();
        Random::Reset();
    }

    AIOptions& options() { return *config->aiOptions; }

    // One rendered frame at the current real time, then the step's latch.
    void Frame() {
        ai->DoUpdate();
        ai->DoFixedUpdate();
    }
    Value Now(const Ref<InputReferences>& reference) { return ai->GetCurrentInput(reference); }

    // What the generator's state would be after n more draws.
    static RandomGenerator::State AfterDraws(RandomGenerator::State from, int n) {
        // Draws from a private generator loaded with the given state, so counting does not advance
        // the shared one.
        RandomGenerator generator;
        generator.SetState(from);
        for (int i = 0; i < n; ++i) generator.value();
        return generator.state();
    }

    // Belongs to the fixture and not to SetUp, so option changes survive a second SetUp within the
    // same test.
    Ref<GlobalInfo> config = New<GlobalInfo>();
    Handle<ControlsScript> self;
    Handle<ControlsScript> opponent;
    Handle<RandomAI> ai;
    double now = 10.0;

    Ref<InputReferences> horizontal = Reference(InputReferenceType::HorizontalAxis, ButtonPress::Forward);
    Ref<InputReferences> vertical = Reference(InputReferenceType::VerticalAxis, ButtonPress::Up);
    Ref<InputReferences> punch = Reference(InputReferenceType::Button, ButtonPress::Button1);
    Ref<InputReferences> kick = Reference(InputReferenceType::Button, ButtonPress::Button12);
    // Start and the Forward button below are buttons without being attacks; they stay neutral even
    // when the attack chance is 1.
    Ref<InputReferences> start = Reference(InputReferenceType::Button, ButtonPress::Start);
    Ref<InputReferences> forwardButton = Reference(InputReferenceType::Button, ButtonPress::Forward);
    // Declared after the references it copies, since members are initialized in declaration order;
    // placed earlier it would copy refs not yet constructed.
    std::vector<Ref<InputReferences>> references = {horizontal, vertical, punch, kick, start, forwardButton};
};

// ---------------------------------------------------------------------------------------------------------------
// Whatever would make a decision meaningless reports the neutral value everywhere and leaves the shared generator
// alone.

TEST_F(RandomAITest, WithoutBandsFightersOrAReasonToActEveryReferenceIsNeutralAndNothingIsDrawn) {
    // Forward, jump and attack are certain, so a decision that went ahead would show on both axes
    // and on the action buttons. A neutral result can then come only from the condition of the
    // case.
    const Chances always{1, 0, 1, 0, 1};
    const struct Case {
        const char* name;
        std::function<void(RandomAITest&)> setUp;
    } cases[] = {
        {"no bands", [](RandomAITest& t) { t.options().distanceBehaviour.clear(); }},
        {"only null bands", [](RandomAITest& t) { t.options().distanceBehaviour = {nullptr}; }},
        {"no own fighter", [](RandomAITest&) { ManagerState::p1ControlsScript() = {}; }},
        {"no opponent", [](RandomAITest& t) { t.self->opControlsScript = {}; }},
        {"opponent destroyed", [](RandomAITest& t) { World::Destroy(t.opponent); }},
        {"opponent down, both flags off", [](RandomAITest& t) { t.opponent->currentState = PossibleStates::Down; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Zero means a decision in each frame, so the neutral values below are not just the clock
        // waiting. This and the bands are set again per case because the config outlives SetUp.
        options().inputFrequency = 0;
        options().distanceBehaviour = {Band(0, 100, always)};
        c.setUp(*this);
        // Taken after the case has been set up, so the comparison covers just the three frames.
        const RandomGenerator::State before = Random::Engine().state();
        for (int frame = 0; frame < 3; ++frame) {
            Frame();
            for (const auto& reference : references) EXPECT_EQ(Now(reference), InputEvent::Default());
        }
        EXPECT_EQ(Random::Engine().state(), before);
        // Undoes the case: brings back destroyed or unlinked fighters and the default state before
        // the next one runs.
        SetUp();
    }
}

// The two flags are independent: moving covers both axes, attacking covers the buttons. ReadInput
// is called directly, so no frame or clock is involved.
TEST_F(RandomAITest, WithTheOpponentDownEachFlagLetsItsOwnInputsDrawAgain) {
    options().distanceBehaviour = {Band(0, 100, {1, 0, 1, 0, 1})};
    opponent->currentState = PossibleStates::Down;

    options().moveWhenEnemyIsDown = true;
    EXPECT_EQ(ai->ReadInput(horizontal)->axisRaw(), 1.0f);
    EXPECT_EQ(ai->ReadInput(vertical)->axisRaw(), 1.0f);
    EXPECT_EQ(ai->ReadInput(punch), InputEvent::Default());

    options().moveWhenEnemyIsDown = false;
    options().attackWhenEnemyIsDown = true;
    EXPECT_EQ(ai->ReadInput(horizontal), InputEvent::Default());
    EXPECT_TRUE(ai->ReadInput(punch)->button());
}

// ---------------------------------------------------------------------------------------------------------------
// Distance bands. Each band of a case has its own signature on the two axes, so the values show which was used.

TEST_F(RandomAITest, TheBandIsTheFirstThatHoldsTheDistanceElseTheOneThatEndsLast) {
    // Forward, back and jump, matched by index with the pairs below: a result of (-1, 0) means the
    // second band was used.
    const Chances signature[] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};
    const std::pair<float, float> shows[] = {{1, 0}, {-1, 0}, {0, 1}};  // (horizontal, vertical)
    // Distances become whole percent before the bands are searched. The two halfway cases fix the
    // rounding as half to even: 12.5 gives 12, where rounding up would land in the second band,
    // and 37.5 gives 38, where cutting off would land in the first. For 65 with bands 70 to 100
    // and 0 to 60, neither holds it, so the one ending at 100 wins although it is listed first.
    const struct Case {
        const char* name;
        std::vector<std::pair<int, int>> bands;
        float normalizedDistance;
        int expected;
    } cases[] = {
        {"45 in the second of three", {{0, 30}, {31, 60}, {61, 100}}, 0.45f, 1},
        {"45 in two overlapping: the first", {{0, 50}, {40, 100}}, 0.45f, 0},
        {"40 in none: the one that ends last", {{0, 30}, {50, 80}}, 0.40f, 1},
        {"in none, two end last: the later", {{10, 80}, {0, 80}}, 0.95f, 1},
        {"the end, not the order, decides", {{70, 100}, {0, 60}}, 0.65f, 0},
        {"0.125 is 12", {{0, 12}, {13, 100}}, 0.125f, 0},
        {"0.375 is 38", {{0, 37}, {38, 100}}, 0.375f, 1},
        {"above 1 is 100", {{0, 99}, {100, 100}}, 1.5f, 1},
        {"below 0 is 0", {{0, 0}, {1, 100}}, -0.5f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        options().distanceBehaviour.clear();
        for (std::size_t i = 0; i < c.bands.size(); ++i)
            options().distanceBehaviour.push_back(Band(c.bands[i].first, c.bands[i].second, signature[i]));
        self->normalizedDistance = c.normalizedDistance;
        EXPECT_EQ(ai->ReadInput(horizontal)->axisRaw(), shows[c.expected].first);
        EXPECT_EQ(ai->ReadInput(vertical)->axisRaw(), shows[c.expected].second);
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Values: axes in screen terms toward or away from the opponent, buttons drawn one by one.

TEST_F(RandomAITest, CertainChancesGiveTheirValueAtEveryDecision) {
    // Each axis is the sum of two independent outcomes, which is why opposite certain chances give
    // 0. Equal x counts as the opponent being on the greater side, so forward is +1 there. Chances
    // outside 0 to 1 act like the nearest limit: 2 always happens and -1 does not.
    const struct Case {
        const char* name;
        Chances chances;
        float opponentX;
        float horizontal;
        float vertical;
    } cases[] = {
        {"forward toward greater x", {1, 0, 0, 0}, 2, 1, 0},
        {"forward toward smaller x", {1, 0, 0, 0}, -2, -1, 0},
        {"forward at the same x", {1, 0, 0, 0}, 0, 1, 0},
        {"back from greater x", {0, 1, 0, 0}, 2, -1, 0},
        {"forward and back cancel", {1, 1, 0, 0}, 2, 0, 0},
        {"crouch; back leaves the vertical alone", {0, 1, 0, 1}, 2, -1, -1},
        {"jump", {0, 0, 1, 0}, 2, 0, 1},
        {"jump and crouch cancel", {0, 0, 1, 1}, 2, 0, 0},
        {"beyond the unit range", {2, -1, -1, 1.5f}, 2, 1, -1},
    };
    options().inputFrequency = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        options().distanceBehaviour = {Band(0, 100, c.chances)};
        opponent->transform().SetPosition(Vector3{c.opponentX, 0, 0});
        // Repeated because a certain chance must not depend on the number drawn.
        for (int decision = 0; decision < 5; ++decision) {
            Frame();
            EXPECT_EQ(ai->GetAxisRaw(horizontal), c.horizontal);
            EXPECT_EQ(ai->GetAxis(horizontal), c.horizontal);
            EXPECT_EQ(ai->GetButton(horizontal), c.horizontal != 0);
            EXPECT_EQ(ai->GetAxisRaw(vertical), c.vertical);
            EXPECT_EQ(ai->GetButton(vertical), c.vertical != 0);
        }
    }
}

TEST_F(RandomAITest, OnlyActionButtonsArePressedAndEachDrawsOnce) {
    options().inputFrequency = 0;
    options().distanceBehaviour = {Band(0, 100, {0, 0, 0, 0, 0})};
    for (int decision = 0; decision < 20; ++decision) {
        Frame();
        EXPECT_FALSE(ai->GetButton(punch));
        EXPECT_FALSE(ai->GetButton(kick));
    }

    options().distanceBehaviour = {Band(0, 100, {0, 0, 0, 0, 1})};
    Frame();
    EXPECT_TRUE(ai->GetButton(punch));
    EXPECT_TRUE(ai->GetButton(kick));
    EXPECT_EQ(Now(start), InputEvent::Default());
    EXPECT_EQ(Now(forwardButton), InputEvent::Default());

    // Two draws per axis, one per action button, none for the rest, in reference order.
    const RandomGenerator::State before = Random::Engine().state();
    Frame();
    // The axis chances are all 0 here, yet both axes still draw twice. The number of draws
    // therefore does not depend on the chances, which keeps a seeded sequence aligned when they
    // change.
    EXPECT_EQ(Random::Engine().state(), AfterDraws(before, 2 + 2 + 1 + 1));
}

TEST_F(RandomAITest, EvenChancesGiveEveryValueFromTheSharedGenerator) {
    options().inputFrequency = 0;
    options().distanceBehaviour = {Band(0, 100, {0.5f, 0.5f, 0.5f, 0.5f, 0.5f})};
    std::vector<float> seen;
    int pressed = 0;
    for (int decision = 0; decision < 200; ++decision) {
        Frame();
        const float h = ai->GetAxisRaw(horizontal);
        if (std::find(seen.begin(), seen.end(), h) == seen.end()) seen.push_back(h);
        pressed += ai->GetButton(punch);
    }
    // Forward and back at one half each give 0 in half the decisions and +1 or -1 in a quarter
    // each.
    EXPECT_EQ(seen.size(), 3u);  // -1, 0 and +1
    // The expected count is 100 with a standard deviation of about 7, so the limits lie more than
    // five deviations away.
    EXPECT_GT(pressed, 60);
    EXPECT_LT(pressed, 140);

    // The same seed replays the same decisions.
    std::vector<float> first, second;
    for (auto* run : {&first, &second}) {
        Random::Engine().InitState(7);
        for (int decision = 0; decision < 50; ++decision) {
            Frame();
            // Packs three values into one number without overlap: left, jump and a press give -1 +
            // 10 + 100 = 109, and no other combination does.
            run->push_back(ai->GetAxisRaw(horizontal) + 10 * ai->GetAxisRaw(vertical) + 100 * ai->GetButton(punch));
        }
    }
    EXPECT_EQ(first, second);
}

// ---------------------------------------------------------------------------------------------------------------
// The decision clock: unscaled real time, one decision frame per interval, neutral frames in between.

TEST_F(RandomAITest, ItDecidesOnceEveryInputFrequencyOfRealTimeAndIsNeutralBetween) {
    options().inputFrequency = 0.3f;
    options().distanceBehaviour = {Band(0, 100, {1, 0, 0, 0})};
    Time::SetTimeScale(0);  // real time runs on while paused
    const double frame = 1.0 / 60.0;
    std::vector<double> decisions;
    for (int i = 0; i < 200; ++i) {
        now = 10.0 + i * frame;
        Frame();
        // Forward is certain, so a nonzero axis marks exactly the frames that decided.
        if (ai->GetAxisRaw(horizontal) != 0) {
            decisions.push_back(now);
        } else {
            EXPECT_EQ(Now(horizontal), InputEvent::Default());
        }
        if (i == 0) {
            EXPECT_TRUE(decisions.empty()) << "the first frame only starts the clock";
        }
    }
    // The 200 frames span about 3.32 seconds and a gap is at most 0.3 plus one frame, about 0.317,
    // which leaves room for ten decisions.
    ASSERT_GE(decisions.size(), 10u);
    // The first gap is measured from the first frame, which starts the clock at 10.0 without
    // deciding.
    double last = 10.0;
    for (double at : decisions) {
        EXPECT_GE(at - last, 0.3 - 1e-4);
        EXPECT_LE(at - last, 0.3 + frame + 1e-4);  // at most one frame late
        last = at;
    }

    // After a spell without frames (menus, pause, human control) the first frame decides at once.
    now += 5.0;
    Frame();
    EXPECT_EQ(ai->GetAxisRaw(horizontal), 1.0f);
    // One frame later the axis is neutral again: the intervals missed during the five seconds are
    // not made up one after another.
    now += frame;
    Frame();
    EXPECT_EQ(ai->GetAxisRaw(horizontal), 0.0f);

    // A new Initialize starts the clock again: the first frame after it is neutral however late it comes.
    ai->Initialize(references);
    now += 5.0;
    Frame();
    EXPECT_EQ(ai->GetAxisRaw(horizontal), 0.0f);
}

TEST_F(RandomAITest, AnInputFrequencyOfZeroOrLessDecidesInEveryFrameTheFirstIncluded) {
    options().distanceBehaviour = {Band(0, 100, {1, 0, 0, 0})};
    for (float frequency : {0.0f, -1.0f}) {
        SCOPED_TRACE(frequency);
        options().inputFrequency = frequency;
        // Makes the next frame a first frame for each frequency, the one that would be neutral
        // with a positive interval.
        ai->Initialize(references);
        for (int i = 0; i < 5; ++i) {
            Frame();
            EXPECT_EQ(ai->GetAxisRaw(horizontal), 1.0f);
        }
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Decisions allocate nothing: the values are shared, and equal to the ones a source would make afresh.

TEST_F(RandomAITest, DecisionsShareTheirValuesAndAllocateNothing) {
    options().inputFrequency = 0;
    options().distanceBehaviour = {Band(0, 100, {1, 0, 0, 1, 1})};
    Frame();
    const Value toward = Now(horizontal);
    const Value crouch = Now(vertical);
    const Value pressed = Now(punch);
    // Compares field by field with newly built events, so a shared value must match in axis, raw
    // axis and button alike.
    const struct {
        Value shared;
        InputEvent fresh;
    } values[] = {{toward, InputEvent(1.0f)}, {crouch, InputEvent(-1.0f)}, {pressed, InputEvent(true)}};
    for (const auto& v : values) {
        EXPECT_EQ(v.shared->axis(), v.fresh.axis());
        EXPECT_EQ(v.shared->axisRaw(), v.fresh.axisRaw());
        EXPECT_EQ(v.shared->button(), v.fresh.button());
    }
    Frame();
    EXPECT_EQ(Now(horizontal), toward);
    EXPECT_EQ(Now(kick), pressed);

    options().distanceBehaviour = {Band(0, 100, {0.5f, 0.5f, 0.5f, 0.5f, 0.5f})};
    // A positive interval mixes decision frames with neutral ones, so both paths run in the
    // warm-up and in the measured stretch.
    options().inputFrequency = 0.05f;
    for (int i = 0; i < 60; ++i) {  // every value made once
        now += 1.0 / 60.0;
        Frame();
    }
    // Opened only after the warm-up, so values created on first use are not counted. The measured
    // loop holds nothing but the clock step and Frame, which keeps allocations by the test's own
    // checks out of the count.
    testing::AllocationWindow window;
    for (int i = 0; i < 600; ++i) {
        now += 1.0 / 60.0;
        Frame();
    }
    EXPECT_EQ(window.Count(), 0);
}

}  // namespace
}  // namespace vorn
