/*
 * Checks the step-by-step history that input controllers keep and the slot controller that chooses
 * between a human and a CPU source. A scripted source stands in for a device: Hold sets what a
 * reference gives, DoUpdate samples it, and DoFixedUpdate moves the current step to the previous
 * one and latches the sample. Presses and releases come from comparing those two steps. References
 * and values are compared by identity, so equal contents do not make two records the same input.
 * The composite tests drive the slot alone and leave it to pass the calls on to its sources.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "controllers/RandomAI.h"
#include "input/AbstractInputController.h"
#include "input/InputController.h"
#include "input/InputEvent.h"
#include "input/InputTouchController.h"
#include "input/VornController.h"
#include "platform/object/World.h"
#include "platform/time/Time.h"
#include "support/ManagerState.h"

namespace vorn {
namespace {

using platform::Handle;
using platform::Time;
using platform::World;
using Value = Ref<const InputEvent>;

// A source that samples whatever the test scripted for each reference (neutral for the rest), and counts how often
// its owner drives it.
class ScriptedSource : public AbstractInputController {
public:
    using AbstractInputController::Initialize;

    // Keyed by the record's address, without owning it, so a test must keep its references alive.
    // Two records with equal settings are separate entries.
    std::map<const InputReferences*, Value> script;
    int reads = 0;
    int updates = 0;
    int latches = 0;

    // The value stays until the next Hold for the same reference; sampling does not use it up.
    void Hold(const Ref<InputReferences>& reference, Value value) { script[reference.get()] = std::move(value); }

    Value ReadInput(const Ref<InputReferences>& reference) override {
        ++reads;
        auto it = script.find(reference.get());
        // A reference with no entry gives Default(), but an entry that holds null gives null. The
        // tests for missing samples depend on that difference.
        return it == script.end() ? InputEvent::Default() : it->second;
    }
    void DoUpdate() override {
        // Counted before the base class decides whether to do anything, so a call to an
        // uninitialised source counts as well, while reads stays at 0.
        ++updates;
        AbstractInputController::DoUpdate();
    }
    void DoFixedUpdate() override {
        ++latches;
        AbstractInputController::DoFixedUpdate();
    }

    // One rendered frame, then one simulation step.
    void Step() {
        DoUpdate();
        DoFixedUpdate();
    }

    // Opens the protected history to the tests, which check its depth and contents directly.
    const std::vector<InputDictionary>& buffer() const { return inputBuffer; }
};

// Makes a new record each time, so two calls with the same arguments give two different inputs.
Ref<InputReferences> Reference(InputReferenceType type, ButtonPress button, std::string name = "") {
    auto reference = New<InputReferences>();
    reference->inputType = type;
    reference->engineRelatedButton = button;
    reference->inputButtonName = std::move(name);
    return reference;
}

Ref<InputReferences> ButtonReference(ButtonPress button) { return Reference(InputReferenceType::Button, button); }

// The bool argument makes a button value, with both axes at 0. A float would make an axis value.
Value Pressed() { return New<InputEvent>(true); }
Value Released() { return New<InputEvent>(false); }

class ControllersTest : public ::testing::Test {
protected:
    void SetUp() override {
        Reset();
        owner = World::CreateGameObject("Vorn");
    }
    void TearDown() override { Reset(); }

    // Clears the static state the tests share. It runs before a test as well as after it, so a
    // test does not depend on what ran earlier in the process.
    static void Reset() {
        World::Reset();
        Vorn::ResetState();
        Time::Reset();
    }

    template <class T>
    Handle<T> Add() {
        return owner->AddComponent<T>();
    }

    Handle<platform::GameObject> owner;
};

// ---------------------------------------------------------------------------------------------------------------
// Input values

TEST(InputEventTest, PressedExactlyWhenTheRawValueIsOffZero) {
    struct Case {
        const char* name;
        InputEvent event;
        float axis;
        float axisRaw;
        bool button;
    };
    // The pressed state follows the raw value alone: (0.3, 0) is released and (0, 1) is pressed.
    // An int must count as a number, so InputEvent(1) has axis 1, where InputEvent(true) is
    // pressed with axis 0.
    const std::vector<Case> cases = {
        {"neutral", InputEvent(), 0.0f, 0.0f, false},
        {"button pressed", InputEvent(true), 0.0f, 0.0f, true},
        {"button released", InputEvent(false), 0.0f, 0.0f, false},
        {"single zero", InputEvent(0.0f), 0.0f, 0.0f, false},
        {"single negative", InputEvent(-0.5f), -0.5f, -0.5f, true},
        {"an int is an axis value", InputEvent(1), 1.0f, 1.0f, true},
        {"smoothed still decaying, raw released", InputEvent(0.3f, 0.0f), 0.3f, 0.0f, false},
        {"smoothed at rest, raw pushed", InputEvent(0.0f, 1.0f), 0.0f, 1.0f, true},
        {"copy", InputEvent(InputEvent(-1.0f)), -1.0f, -1.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.event.axis(), c.axis);
        EXPECT_EQ(c.event.axisRaw(), c.axisRaw);
        EXPECT_EQ(c.event.button(), c.button);
    }
}

TEST(InputEventTest, DefaultIsOneSharedNeutralInstance) {
    const Value& neutral = InputEvent::Default();
    ASSERT_NE(neutral, nullptr);
    // Compares addresses. Other tests use this to tell the shared neutral value from one that
    // merely holds zeros.
    EXPECT_EQ(neutral.get(), InputEvent::Default().get());
    EXPECT_EQ(neutral->axis(), 0.0f);
    EXPECT_EQ(neutral->axisRaw(), 0.0f);
    EXPECT_FALSE(neutral->button());

    // Equal in content, yet another value.
    auto copy = New<InputEvent>(*neutral);
    // Comparing two values compares pointers. An equality check on a Value below therefore asks
    // for the same object, not for the same numbers.
    EXPECT_NE(Value(copy), neutral);
    EXPECT_EQ(copy->axis(), 0.0f);
    EXPECT_FALSE(copy->button());
}

// ---------------------------------------------------------------------------------------------------------------
// Abstract input controller

TEST_F(ControllersTest, InitializeBuildsAHistoryOfAtLeastTwoNeutralSteps) {
    const std::vector<Ref<InputReferences>> references = {ButtonReference(ButtonPress::Button1),
                                                          Reference(InputReferenceType::HorizontalAxis,
                                                                    ButtonPress::Forward)};
    // Pairs of requested size and resulting depth. Anything under 2, negative sizes included,
    // becomes 2, since an edge needs a current and a previous step; 5 stays 5.
    const std::vector<std::pair<int, std::size_t>> depths = {{-3, 2}, {0, 2}, {1, 2}, {2, 2}, {5, 5}};
    for (auto [bufferSize, depth] : depths) {
        SCOPED_TRACE(bufferSize);
        auto source = Add<ScriptedSource>();
        source->Initialize(references, bufferSize);
        ASSERT_EQ(source->buffer().size(), depth);
        // The current step sits at index 1 and the previous one at index 0, also when the buffer
        // is deeper than two.
        EXPECT_EQ(source->inputs(), &source->buffer()[1]);
        EXPECT_EQ(source->previousInputs(), &source->buffer()[0]);
        for (const InputDictionary& step : source->buffer()) {
            // Each step already has an entry for every reference, so a look-up before the first
            // latch finds a neutral value and not null.
            ASSERT_EQ(step.size(), references.size());
            for (const auto& [reference, value] : step) EXPECT_EQ(value, InputEvent::Default());
        }
        for (const auto& reference : references) {
            EXPECT_FALSE(source->GetButtonDown(reference));
            EXPECT_EQ(source->GetAxisRaw(reference), 0.0f);
        }
    }
}

TEST_F(ControllersTest, InitializeSortsTheReferencesAndSkipsNulls) {
    auto firstHorizontal = Reference(InputReferenceType::HorizontalAxis, ButtonPress::Forward);
    auto vertical = Reference(InputReferenceType::VerticalAxis, ButtonPress::Up);
    auto punch = ButtonReference(ButtonPress::Button1);
    auto secondHorizontal = Reference(InputReferenceType::HorizontalAxis, ButtonPress::Back);
    // The value 7 is neither of the axis types used here. Such a reference is treated as a button
    // rather than dropped.
    auto unknownType = Reference(static_cast<InputReferenceType>(7), ButtonPress::Button2);

    auto source = Add<ScriptedSource>();
    source->Initialize(
        std::vector<Ref<InputReferences>>{nullptr, firstHorizontal, punch, vertical, nullptr, secondHorizontal,
                                          unknownType});

    // The nulls are gone and the rest keep their order.
    EXPECT_THAT(source->inputReferences(),
                ::testing::ElementsAre(firstHorizontal, punch, vertical, secondHorizontal, unknownType));
    // With two horizontal axes the later one becomes the slot's axis. The earlier one stays in the
    // list and is still sampled, as the end of the test shows.
    EXPECT_EQ(source->horizontalAxis(), secondHorizontal);
    EXPECT_EQ(source->verticalAxis(), vertical);
    EXPECT_THAT(source->buttons(), ::testing::ElementsAre(punch, unknownType));

    // Both horizontal axes are still inputs of their own.
    source->Hold(firstHorizontal, New<InputEvent>(0.5f));
    source->Hold(secondHorizontal, New<InputEvent>(-1.0f));
    source->Step();
    EXPECT_EQ(source->GetAxis(firstHorizontal), 0.5f);
    EXPECT_EQ(source->GetAxis(secondHorizontal), -1.0f);
}

TEST_F(ControllersTest, APressGoesDownInOneStepAndUpInOne) {
    auto punch = ButtonReference(ButtonPress::Button1);
    auto source = Add<ScriptedSource>();
    source->Initialize(std::vector{punch});

    struct Step {
        bool sampled;
        bool held, down, up;
    };
    // Down needs held now and not held before, up the reverse. The samples on, on, off, off, on
    // thus give down, held, up, nothing, down. The first press counts at once because the history
    // starts neutral.
    const std::vector<Step> steps = {
        {true, true, true, false},    {true, true, false, false},   {false, false, false, true},
        {false, false, false, false}, {true, true, true, false},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        source->Hold(punch, steps[i].sampled ? Pressed() : Released());
        source->Step();
        EXPECT_EQ(source->GetButton(punch), steps[i].held);
        EXPECT_EQ(source->GetButtonDown(punch), steps[i].down);
        EXPECT_EQ(source->GetButtonUp(punch), steps[i].up);
        // The same edges asked for by engine button, which has to find the reference first.
        EXPECT_EQ(source->GetButtonDown(ButtonPress::Button1), steps[i].down);
        EXPECT_EQ(source->GetButtonUp(ButtonPress::Button1), steps[i].up);
    }
}

TEST_F(ControllersTest, TheLatchTakesTheLastFrameOnlyAndRepeatsItWithoutANewFrame) {
    auto punch = ButtonReference(ButtonPress::Button1);
    auto source = Add<ScriptedSource>();
    source->Initialize(std::vector{punch});

    // Two frames before one step: the press is sampled and then overwritten by the release. The
    // step sees the last sample only, so a press that begins and ends between two steps is lost.
    source->Hold(punch, Pressed());
    source->DoUpdate();
    source->Hold(punch, Released());
    source->DoUpdate();
    source->DoFixedUpdate();
    EXPECT_FALSE(source->GetButton(punch)) << "an earlier frame's sample was latched";

    source->Hold(punch, Pressed());
    source->DoUpdate();
    source->DoFixedUpdate();
    EXPECT_TRUE(source->GetButtonDown(punch));
    // With no new sample the old one is latched again. Current and previous are then both pressed,
    // so the button is held but does not go down a second time.
    source->DoFixedUpdate();
    EXPECT_TRUE(source->GetButton(punch));
    EXPECT_FALSE(source->GetButtonDown(punch)) << "a step with no frame before it reported the press again";
}

TEST_F(ControllersTest, AReferenceWithNoValueReadsAsNothing) {
    auto punch = ButtonReference(ButtonPress::Button1);
    auto source = Add<ScriptedSource>();
    source->Initialize(std::vector{punch});
    source->Hold(punch, Pressed());
    // Two steps, so that both the current and the previous one hold a press. Whatever reads as
    // nothing below is then due to the look-up and not to a neutral history.
    source->Step();
    source->Step();

    // Same settings as punch, yet other inputs.
    struct Case {
        const char* name;
        Ref<InputReferences> reference;
    };
    const std::vector<Case> cases = {
        {"null", nullptr},
        {"never given", ButtonReference(ButtonPress::Button1)},
        {"clone of a configured one", punch->Clone()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(source->GetAxis(c.reference), 0.0f);
        EXPECT_EQ(source->GetAxisRaw(c.reference), 0.0f);
        EXPECT_FALSE(source->GetButton(c.reference));
        EXPECT_FALSE(source->GetButtonDown(c.reference));
        EXPECT_FALSE(source->GetButtonUp(c.reference));
        // Null, not Default(): a caller can tell an unknown reference from one at rest. The
        // getters above turn that null into 0 or false.
        EXPECT_EQ(source->GetCurrentInput(c.reference), nullptr);
        EXPECT_EQ(source->GetPreviousInput(c.reference), nullptr);
    }
}

TEST_F(ControllersTest, NoEdgeWhenEitherStepHasNoValue) {
    auto punch = ButtonReference(ButtonPress::Button1);
    auto source = Add<ScriptedSource>();
    source->Initialize(std::vector{punch});

    // Scripts a null sample, which is not the same as leaving the reference out: without an entry
    // it would read as Default().
    source->Hold(punch, nullptr);
    source->Step();
    EXPECT_EQ(source->GetCurrentInput(punch), nullptr) << "a missing sample is latched as it is";
    EXPECT_FALSE(source->GetButton(punch));

    source->Hold(punch, Pressed());
    source->Step();
    EXPECT_TRUE(source->GetButton(punch));
    // A missing value is not taken for a released one. Held is true now, but there is no earlier
    // state to compare with, so no edge is reported.
    EXPECT_FALSE(source->GetButtonDown(punch)) << "the previous step had no value";

    source->Hold(punch, nullptr);
    source->Step();
    // The other way round: pressed before and no value now. Counting that as a release would
    // report an up that nobody sampled.
    EXPECT_FALSE(source->GetButtonUp(punch)) << "this step has no value";
}

TEST_F(ControllersTest, ButtonPressQueriesSearchTheButtonReferencesOnly) {
    auto horizontal = Reference(InputReferenceType::HorizontalAxis, ButtonPress::Forward);
    auto punch = ButtonReference(ButtonPress::Button1);
    auto otherPunch = ButtonReference(ButtonPress::Button1);
    auto source = Add<ScriptedSource>();
    // The horizontal axis stands for Forward and two buttons share Button1, so one list covers
    // both the search by type and the search with several matches.
    source->Initialize(std::vector{horizontal, punch, otherPunch});

    source->Hold(horizontal, New<InputEvent>(1.0f));
    source->Hold(otherPunch, Pressed());
    source->Step();
    EXPECT_FALSE(source->GetButton(ButtonPress::Forward)) << "the axis stands for Forward but is not a button";
    EXPECT_TRUE(source->GetButton(ButtonPress::Button1));
    EXPECT_TRUE(source->GetButtonDown(ButtonPress::Button1));

    // The two swap: punch goes from neutral to pressed, otherPunch from pressed to released. One
    // matching reference is enough for each query, so Button1 is down and up in the same step.
    source->Hold(punch, Pressed());
    source->Hold(otherPunch, Released());
    source->Step();
    EXPECT_TRUE(source->GetButtonDown(ButtonPress::Button1)) << "punch went down";
    EXPECT_TRUE(source->GetButtonUp(ButtonPress::Button1)) << "otherPunch went up";

    // This look-up goes through the references of every type and returns the first match, so punch
    // is found before otherPunch, and Start, which nobody has, gives null.
    EXPECT_EQ(source->GetInputReference(ButtonPress::Forward), horizontal) << "axes count here";
    EXPECT_EQ(source->GetInputReference(ButtonPress::Button1), punch);
    EXPECT_EQ(source->GetInputReference(ButtonPress::Start), nullptr);
}

TEST_F(ControllersTest, ReinitialisingStartsEveryReferenceNeutral) {
    auto punch = ButtonReference(ButtonPress::Button1);
    auto source = Add<ScriptedSource>();
    source->Initialize(std::vector{punch});
    source->Hold(punch, Pressed());
    // Two steps, so the press fills both the current and the previous step before the history is
    // thrown away.
    source->Step();
    source->Step();

    // The controller is given its own list. Initialize must not empty that list before it has read
    // it, which the next check confirms.
    source->Initialize(source->inputReferences());
    EXPECT_THAT(source->inputReferences(), ::testing::ElementsAre(punch));
    EXPECT_EQ(source->GetCurrentInput(punch), InputEvent::Default());
    EXPECT_EQ(source->GetPreviousInput(punch), InputEvent::Default());
    source->Step();
    EXPECT_TRUE(source->GetButtonDown(punch)) << "a button held across the re-initialisation goes down again";
}

TEST_F(ControllersTest, AnUninitialisedControllerNeitherSamplesNorLatches) {
    auto source = Add<ScriptedSource>();
    source->Step();
    EXPECT_FALSE(source->isInitialized());
    // Sampling is skipped altogether, so ReadInput is never called. With no history inputs() is
    // null, and the queries must answer false without following it.
    EXPECT_EQ(source->reads, 0);
    EXPECT_EQ(source->inputs(), nullptr);
    EXPECT_FALSE(source->GetButton(ButtonPress::Start));
    EXPECT_FALSE(source->GetButtonDown(ButtonReference(ButtonPress::Start)));
}

// ---------------------------------------------------------------------------------------------------------------
// Per-player composite controller

// A slot with a human and a CPU source whose values tell them apart: the human reports 0.25 on every reference, the
// CPU -0.75 (both pressed).
class CompositeTest : public ControllersTest {
protected:
    // The sources are set before the composite is initialised, so its Initialize hands them the
    // references. The script is filled afterwards; it belongs to the test source and does not
    // depend on that order.
    void SetUp() override {
        ControllersTest::SetUp();
        composite = Add<VornController>();
        human = Add<ScriptedSource>();
        cpu = Add<ScriptedSource>();
        composite->SetHumanController(human);
        composite->SetCPUController(cpu);
        composite->Initialize(references);
        for (const auto& reference : references) {
            human->Hold(reference, kHuman);
            cpu->Hold(reference, kCPU);
        }
    }

    // Only the composite is driven. It passes the calls on to its sources, and their counters show
    // which ones it reached.
    void Step() {
        composite->DoUpdate();
        composite->DoFixedUpdate();
    }

    static void SetMatch(bool running, float timeScale) {
        ManagerState::gameRunning() = running;
        Time::SetTimeScale(timeScale);
    }

    // The fighter may set an axis's direction to anything; Start on an axis is still not the pause button.
    const Ref<InputReferences> horizontal = Reference(InputReferenceType::HorizontalAxis, ButtonPress::Start);
    const Ref<InputReferences> vertical = Reference(InputReferenceType::VerticalAxis, ButtonPress::Up);
    const Ref<InputReferences> punch = ButtonReference(ButtonPress::Button1);
    const Ref<InputReferences> start = ButtonReference(ButtonPress::Start);
    const std::vector<Ref<InputReferences>> references = {horizontal, vertical, punch, start};

    // Single objects shared by all references, so an identity check tells which source a value
    // came from. Both have a raw value off zero and therefore count as pressed.
    const Value kHuman = New<InputEvent>(0.25f);
    const Value kCPU = New<InputEvent>(-0.75f);

    Handle<VornController> composite;
    Handle<ScriptedSource> human;
    Handle<ScriptedSource> cpu;
};

TEST_F(CompositeTest, ACPUSlotInARunningMatchTakesEverythingButStartFromTheCPU) {
    struct Case {
        const char* name;
        bool isCPU;
        bool running;
        float timeScale;
        bool fromCPU;  // every reference but the Start button
    };
    // The CPU drives the slot when it is a CPU slot, the match runs and the time scale is above 0.
    // At 0.5 it still does; at 0 and at -1 the human takes over, as in a menu.
    const std::vector<Case> cases = {
        {"human slot in a match", false, true, 1.0f, false},
        {"CPU slot in a menu", true, false, 1.0f, false},
        {"CPU slot in a match", true, true, 1.0f, true},
        {"CPU slot in a slowed match", true, true, 0.5f, true},
        {"CPU slot paused", true, true, 0.0f, false},
        {"CPU slot at a negative time scale", true, true, -1.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        composite->isCPU = c.isCPU;
        SetMatch(c.running, c.timeScale);
        // The counters run on from case to case, so the check below compares differences.
        const int cpuUpdates = cpu->updates;
        const int cpuLatches = cpu->latches;

        Step();
        const Value expected = c.fromCPU ? kCPU : kHuman;
        EXPECT_EQ(composite->GetCurrentInput(horizontal), expected);
        EXPECT_EQ(composite->GetCurrentInput(vertical), expected);
        EXPECT_EQ(composite->GetCurrentInput(punch), expected);
        // The one button that stays with the human in a CPU match. The horizontal axis also stands
        // for Start here and still follows the CPU, so being a button matters too.
        EXPECT_EQ(composite->GetCurrentInput(start), kHuman);
        // While the CPU does not drive the slot its history stays as it was.
        EXPECT_EQ(cpu->updates - cpuUpdates, c.fromCPU ? 1 : 0);
        EXPECT_EQ(cpu->latches - cpuLatches, c.fromCPU ? 1 : 0);
    }
}

TEST_F(CompositeTest, TheHumanStartButtonGoesDownForOneStepBetweenComputerFighters) {
    composite->isCPU = true;
    SetMatch(true, 1.0f);
    // The fixture holds every human input pressed. Start must be let go first, or there would be
    // no new press to see later.
    human->Hold(start, Released());
    Step();
    // The CPU is latched before the slot takes its values. With the order reversed the slot would
    // be one step late.
    EXPECT_TRUE(composite->GetButtonDown(punch)) << "the CPU's press, in the very step it latched it";
    EXPECT_FALSE(composite->GetButton(ButtonPress::Start));

    human->Hold(start, Pressed());
    Step();
    EXPECT_TRUE(composite->GetButtonDown(ButtonPress::Start));
    // The CPU has held punch since the step before, so it is no longer new. The edges of Start,
    // from the human, and of punch, from the CPU, run side by side in one slot.
    EXPECT_FALSE(composite->GetButtonDown(punch));
    Step();
    EXPECT_TRUE(composite->GetButton(ButtonPress::Start));
    EXPECT_FALSE(composite->GetButtonDown(ButtonPress::Start));
}

TEST_F(CompositeTest, SettingASourceInitialisesItWithTheCompositesReferences) {
    composite->isCPU = true;
    SetMatch(true, 1.0f);
    // Numbers the sources the slot has at this moment. Those set later keep their own number until
    // the next call, as checked below.
    composite->SetPlayer(2);
    Step();

    // A source that has been used elsewhere: other references, a held button, another player.
    auto usedSource = [this] {
        auto source = Add<ScriptedSource>();
        source->SetPlayer(1);
        source->Initialize(std::vector{ButtonReference(ButtonPress::Button3)});
        // Punch is not in the list this source was initialised with. The script entry takes effect
        // once the composite gives the source its own references.
        source->Hold(punch, Pressed());
        return source;
    };
    auto newHuman = usedSource();
    auto newCPU = usedSource();
    composite->SetHumanController(newHuman);
    composite->SetCPUController(newCPU);
    EXPECT_EQ(composite->humanController(), Handle<AbstractInputController>(newHuman));
    EXPECT_EQ(composite->cpuController(), Handle<AbstractInputController>(newCPU));

    for (const auto& source : {newHuman, newCPU}) {
        // The match is by identity. Clones would not do, because the slot looks values up by its
        // own records.
        EXPECT_THAT(source->inputReferences(), ::testing::ElementsAreArray(references)) << "the very records";
        for (const auto& reference : references) {
            EXPECT_EQ(source->GetCurrentInput(reference), InputEvent::Default());
            EXPECT_EQ(source->GetPreviousInput(reference), InputEvent::Default());
        }
        EXPECT_EQ(source->player(), 1) << "the setter numbers nothing";
    }

    Step();
    // The old CPU already held punch in the step above, yet the press counts as new: the new
    // source was initialised when it was set and begins neutral.
    EXPECT_TRUE(composite->GetButtonDown(punch)) << "held from the start, so it goes down at the first latch";

    composite->SetPlayer(2);
    EXPECT_EQ(newHuman->player(), 2);
    EXPECT_EQ(newCPU->player(), 2);
}

TEST_F(CompositeTest, BeforeItsOwnInitialiseTheCompositeOnlyStoresSources) {
    auto slot = Add<VornController>();
    auto source = Add<ScriptedSource>();
    // With no references of its own yet, the slot has nothing to initialise the source with. That
    // is made up for in its own Initialize below.
    slot->SetHumanController(source);
    EXPECT_FALSE(source->isInitialized());

    slot->DoUpdate();
    slot->DoFixedUpdate();
    EXPECT_EQ(source->updates, 1) << "sampling runs, and does nothing for an uninitialised source";
    EXPECT_EQ(source->latches, 0) << "an uninitialised composite latches nothing";

    // The 5 applies to the composite's history. The source gets its references from this call but
    // keeps the default depth of 2.
    slot->Initialize(references, 5);
    EXPECT_THAT(source->inputReferences(), ::testing::ElementsAreArray(references));
    EXPECT_EQ(source->buffer().size(), 2u) << "the buffer size is the composite's own";
}

TEST_F(CompositeTest, ASlotWithoutAHumanSourceCopiesTheCPUWhateverTheState) {
    // The CPU's values are latched here once; the slot copies them even while it does not advance the CPU.
    cpu->Step();
    // The pass with an empty handle runs first, because destroying the human cannot be undone for
    // the pass after it.
    for (bool destroyed : {false, true}) {
        SCOPED_TRACE(destroyed ? "human destroyed" : "no human set");
        if (destroyed) {
            World::Destroy(human);
            World::EndOfFrame();
        } else {
            composite->SetHumanController({});
        }
        struct Case {
            bool isCPU;
            bool running;
            float timeScale;
        };
        // In none of these states would the CPU drive the slot: it is no CPU slot, no match runs,
        // or time stands still. The CPU is therefore not advanced, and the values come from its
        // one earlier latch.
        for (const Case& c : {Case{false, true, 1.0f}, Case{true, false, 1.0f}, Case{true, true, 0.0f}}) {
            composite->isCPU = c.isCPU;
            SetMatch(c.running, c.timeScale);
            Step();
            // Start normally comes from the human, but with no human source it is copied from the
            // CPU like the rest.
            EXPECT_EQ(composite->GetCurrentInput(start), kCPU);
            EXPECT_EQ(composite->GetCurrentInput(punch), kCPU);
        }
        // Gives the slot its human source back, so that the next pass tests a source that
        // disappears while it is set.
        if (!destroyed) composite->SetHumanController(human);
    }
}

TEST_F(CompositeTest, ASlotWithNeitherSourceDecaysToNeutral) {
    composite->SetCPUController({});
    // The slot is left a human one, so with the CPU removed this press reaches it through the
    // human source.
    human->Hold(punch, Pressed());
    Step();
    ASSERT_TRUE(composite->GetButton(punch));

    World::Destroy(human);
    World::EndOfFrame();
    // Nothing is left to copy from, so the pressed value moves to the previous step and the
    // current one becomes Default(): the button goes up once. The next step shifts again, and both
    // are Default(), so no button stays stuck.
    Step();
    EXPECT_TRUE(composite->GetButtonUp(punch)) << "the last value is repeated as the previous one";
    EXPECT_EQ(composite->GetCurrentInput(punch), InputEvent::Default());
    Step();
    EXPECT_EQ(composite->GetPreviousInput(punch), InputEvent::Default());
    EXPECT_EQ(composite->GetCurrentInput(punch), InputEvent::Default());
}

// ---------------------------------------------------------------------------------------------------------------
// The sources the manager adds at start-up plug into a slot and, with nothing held, read neutral.

TEST_F(ControllersTest, StartUpSourcesPlugIntoASlotAndReadNeutral) {
    auto reference = ButtonReference(ButtonPress::Button1);
    // Held as handles to the base class, as the slot takes them, so the same steps run on a
    // device, a touch and an AI source.
    const std::vector<Handle<AbstractInputController>> sources = {Add<InputController>(),
                                                                  Add<InputTouchController>(), Add<RandomAI>()};
    for (const auto& source : sources) {
        auto slot = Add<VornController>();
        // Set before the slot is initialised, so the source is initialised through the slot's own
        // Initialize and by nothing else.
        slot->SetHumanController(source);
        slot->Initialize(std::vector{reference});
        slot->SetPlayer(2);
        slot->DoUpdate();
        slot->DoFixedUpdate();
        EXPECT_EQ(source->player(), 2);
        EXPECT_TRUE(source->isReady());
        auto value = slot->GetCurrentInput(reference);
        // A missing value would also read as released through the getters. Asking for the value
        // itself makes sure that the source really gave one.
        ASSERT_NE(value, nullptr);
        EXPECT_FALSE(value->button());
        EXPECT_EQ(value->axisRaw(), 0.0f);
    }
}

}  // namespace
}  // namespace vorn
