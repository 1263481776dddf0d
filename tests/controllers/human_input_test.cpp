/*
 * Checks how input controllers turn a reference into a value through the engine's input layer, a
 * key-remap package or touch controls. Initialize picks the back end from the configuration and
 * from what the scene holds, DoUpdate samples, DoFixedUpdate latches the sample, and the getters
 * answer from the latched step, while ReadInput bypasses the latch. The engine state behind this
 * is static, so the fixtures reset it before and after a test and set the options before a
 * controller initialises. The last tests run a whole game loop, to see when a touch bridge shows
 * its controls and which player a key reaches.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "InputDoubles.h"
#include "core/VornScreen.h"
#include "data/GlobalInfo.h"
#include "data/Records.h"
#include "game/GameLoop.h"
#include "input/InputController.h"
#include "input/InputTouchController.h"
#include "input/VornController.h"
#include "platform/input/Input.h"
#include "platform/object/World.h"
#include "platform/resources/Resources.h"
#include "platform/time/Time.h"
#include "support/ManagerState.h"

namespace vorn {
namespace {

using platform::Handle;
using platform::Input;
using platform::World;
using testing::KeyRemapPackage;
using testing::TestTouchBridge;
using testing::TestTouchPackageController;
using testing::TouchRead;
using Value = Ref<const InputEvent>;

// Builds a new record on each call. The getters look values up by the record itself, so a test
// that goes through Initialize keeps the returned one and passes it again; ReadInput works from
// the names and accepts a record the controller was never given.
Ref<InputReferences> Axis(InputReferenceType type, std::string name, std::string joystick = "") {
    auto reference = New<InputReferences>();
    reference->inputType = type;
    reference->inputButtonName = std::move(name);
    reference->joystickAxisName = std::move(joystick);
    return reference;
}

// The engine button is fixed at Button1, because these tests tell buttons apart by name, the key
// the bound reads are called with.
Ref<InputReferences> Button(std::string name) {
    auto reference = New<InputReferences>();
    reference->inputType = InputReferenceType::Button;
    reference->engineRelatedButton = ButtonPress::Button1;
    reference->inputButtonName = std::move(name);
    return reference;
}

// A fresh engine with a configuration in place, as the manager leaves it at start-up, and no optional package.
class HumanInputTest : public ::testing::Test {
protected:
    // The reset comes first, so that the configuration and the owner belong to the fresh state.
    // Initialize reads its options through ManagerState, and a component needs a live owner.
    void SetUp() override {
        GameLoop::ResetEngine();
        KeyRemapPackage::Reset();
        ManagerState::config() = config;
        owner = World::CreateGameObject("Vorn");
    }
    void TearDown() override {
        GameLoop::ResetEngine();
        KeyRemapPackage::Reset();
    }

    // Components pile up on the one owner, so a test may hold several controllers side by side;
    // each keeps its own bindings.
    template <class T>
    Handle<T> Add() {
        return owner->AddComponent<T>();
    }

    // A controller whose three reads answer from a table of names, as a back end would.
    template <class T = InputController>
    Handle<T> Scripted(const std::map<std::string, TouchRead>& table, bool engineBackEnd) {
        // The lambdas capture the table by value, since callers may pass a temporary that is gone
        // before the first read. Looking a name up with count before at keeps an unknown name from
        // throwing: it reads 0 or released.
        auto controller = Add<T>();
        controller->getAxis = [table](const std::string& n) { return table.count(n) ? table.at(n).axis : 0.0f; };
        controller->getAxisRaw = [table](const std::string& n) { return table.count(n) ? table.at(n).axisRaw : 0.0f; };
        controller->getButton = [table](const std::string& n) { return table.count(n) && table.at(n).button; };
        // Initialize is skipped here, so the flag it would set is set by hand. ReadInput consults
        // it to decide whether the joystick axis counts.
        controller->inputManager = engineBackEnd;
        return controller;
    }

    // The engine's input layer with these definitions, fed by a script.
    static std::shared_ptr<platform::ScriptedInputSource> UseInput(const platform::InputDefinitions& definitions) {
        // The load report is dropped. The source is returned after it has been installed, so a
        // test can go on pressing keys and moving sticks; the changes show up at the next
        // Input::Update.
        platform::LoadReport report;
        Input::Configure(definitions, "input.json", report);
        auto source = std::make_shared<platform::ScriptedInputSource>();
        Input::SetSource(source);
        return source;
    }

    // Must run before the controller's first Initialize, because the back end chosen there stays.
    // Registering the package, marking it installed and selecting it are separate settings, and
    // one test below sets them apart from each other.
    void SelectKeyRemap() {
        KeyRemapPackage::Register();
        ManagerState::isKeyRemapInstalled() = true;
        config->inputOptions->inputManagerType = InputManagerType::KeyRemapPackage;
    }

    Ref<GlobalInfo> config = New<GlobalInfo>();
    Handle<platform::GameObject> owner;
};

// ---------------------------------------------------------------------------------------------------------------
// Reading a reference through the bound reads

TEST_F(HumanInputTest, AnAxisAddsItsJoystickAxisOnTheEngineBackEndOnly) {
    // The fields of a read are the smoothed axis, the raw axis and then the button, which stays
    // released when left out. No entry here sets the button, so a pressed result can come from the
    // raw axis alone.
    const std::map<std::string, TouchRead> table = {
        {"Half", {0.5f, 1.0f}}, {"Full", {1.0f, 1.0f}}, {"Stick", {1.0f, 1.0f}}, {"Back", {-1.0f, -1.0f}},
        {"Decaying", {0.3f, 0.0f}},
    };
    struct Case {
        const char* name;
        const char* axis;
        const char* joystick;
        bool engine;
        float value, raw;
        bool pressed;
    };
    // With "Half" and "Stick" the smoothed values give 0.5 + 1 = 1.5 and the raw ones 1 + 1 = 2,
    // so the sum is not clamped to 1. "Full" and "Back" give 1 - 1 = 0, which reads as released
    // although both are pushed.
    const std::vector<Case> cases = {
        {"half plus a full stick", "Half", "Stick", true, 1.5f, 2.0f, true},
        {"pushes that cancel", "Full", "Back", true, 0.0f, 0.0f, false},
        {"no joystick axis", "Half", "", true, 0.5f, 1.0f, true},
        {"key-remap back end ignores the joystick", "Half", "Stick", false, 0.5f, 1.0f, true},
        {"smoothed value still returning to rest", "Decaying", "", true, 0.3f, 0.0f, false},
        {"a name nothing answers", "Unknown", "", true, 0.0f, 0.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto controller = Scripted(table, c.engine);
        Value value = controller->ReadInput(Axis(InputReferenceType::HorizontalAxis, c.axis, c.joystick));
        ASSERT_NE(value, nullptr);
        // Exact comparison is fine: 0.5, 1, 1.5 and 2 have exact float forms, and 0.3f comes
        // through with nothing but zero added to it.
        EXPECT_EQ(value->axis(), c.value);
        EXPECT_EQ(value->axisRaw(), c.raw);
        EXPECT_EQ(value->button(), c.pressed);
        // Pointers are compared, not contents. Even the reads that come out as zeros and released
        // are values of their own.
        EXPECT_NE(value, InputEvent::Default()) << "only a null reference reads as Default() itself";
    }
}

TEST_F(HumanInputTest, ButtonsAndNullReferences) {
    // Punch has 0.7 on both axes, so the zeros expected below show that a button reference never
    // takes over the axis reads.
    auto controller = Scripted({{"Punch", {0.7f, 0.7f, true}}}, true);
    Value held = controller->ReadInput(Button("Punch"));
    EXPECT_TRUE(held->button());
    EXPECT_EQ(held->axis(), 0.0f) << "a button value has no axis";
    EXPECT_EQ(held->axisRaw(), 0.0f);
    EXPECT_FALSE(controller->ReadInput(Button("Kick"))->button());
    EXPECT_EQ(controller->ReadInput(nullptr), InputEvent::Default());
}

TEST_F(HumanInputTest, UnboundReadsGiveTheNeutralValue) {
    auto controller = Add<InputController>();  // never initialised: nothing bound
    // One reference of each kind is tried, the axis with a joystick name as well, so that every
    // read ReadInput could need is missing. The result is still a real value rather than null.
    for (const auto& reference : {Axis(InputReferenceType::VerticalAxis, "Up", "Stick"), Button("Punch")}) {
        Value value = controller->ReadInput(reference);
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(value->axis(), 0.0f);
        EXPECT_EQ(value->axisRaw(), 0.0f);
        EXPECT_FALSE(value->button());
    }
}

// The engine back end reads the input layer's named axes: one frame of a key held at sensitivity 5 gives 0.5 (raw
// 1), the stick gives 1.
TEST_F(HumanInputTest, TheEngineBackEndReadsTheNamedAxesOfTheInputLayer) {
    platform::InputDefinitions definitions;
    auto keys = New<platform::InputAxisDefinition>();
    keys->name = "P1 Horizontal";
    keys->positiveKeys = {"D"};
    // At sensitivity 5 a frame of 0.1 s moves the smoothed value by 5 * 0.1 = 0.5, while the raw
    // value jumps to 1 at once. With the stick at 1 the sums become 1.5 and 2.
    keys->sensitivity = 5;
    auto stick = New<platform::InputAxisDefinition>();
    stick->name = "P1 Stick Horizontal";
    stick->gamepadAxis = "leftx";
    definitions.axes = {keys, stick};
    auto source = UseInput(definitions);
    source->PressKey(platform::KeyCode::D);
    source->ConnectGamepad(1);
    source->MoveAxis(1, platform::GamepadAxis::LeftX, 1.0f);
    // Has to follow the key press and the stick movement, because the named axes get their values
    // for the frame here. The controller then reads those values and not the source.
    Input::Update(0.1f);

    auto controller = Add<InputController>();
    auto horizontal = Axis(InputReferenceType::HorizontalAxis, "P1 Horizontal", "P1 Stick Horizontal");
    controller->Initialize(std::vector{horizontal});
    EXPECT_TRUE(controller->inputManager);
    // Both calls are needed before the getters: the first takes the sample, the second makes it
    // the current step.
    controller->DoUpdate();
    controller->DoFixedUpdate();
    // Compared with a tolerance because 5 * 0.1f is rounded. The raw sum is made of whole numbers
    // and is compared exactly.
    EXPECT_FLOAT_EQ(controller->GetAxis(horizontal), 1.5f);
    EXPECT_EQ(controller->GetAxisRaw(horizontal), 2.0f);
    // An axis has button edges too. Its raw value of 2 counts as pressed, and the step before it
    // is the neutral one Initialize put there, so the press is new.
    EXPECT_TRUE(controller->GetButtonDown(horizontal));
}

// ---------------------------------------------------------------------------------------------------------------
// The key-remap back end

TEST_F(HumanInputTest, KeyRemapDefinesDefaultBindingsForWhatThePackageLacks) {
    // The remap options are set before Initialize, which hands them to the package; the checks
    // after the journal read them back.
    SelectKeyRemap();
    config->inputOptions->remapAllowDuplicates = true;
    config->inputOptions->remapGravity = 4;
    config->inputOptions->remapSensitivity = 5;
    config->inputOptions->remapDeadZone = 0.25f;
    // No key is named here, so names and defaults are derived: Move_Left with LeftArrow and
    // Move_Right with RightArrow.
    auto horizontal = Axis(InputReferenceType::HorizontalAxis, "Move", "Stick");
    auto vertical = Axis(InputReferenceType::VerticalAxis, "Climb");
    // Overrides part of the vertical axis. The positive key becomes Jump on W, while the negative
    // one keeps its derived name Climb_Down and its default DownArrow and gains Keypad2 as the
    // alternative.
    vertical->remapPositiveKeyName = "Jump";
    vertical->remapPositiveDefaultKey = "W";
    vertical->remapNegativeAlternativeKey = "Keypad2";
    auto punch = Button("Punch");
    punch->remapPositiveDefaultKey = "J";
    auto kick = Button("Kick");

    auto controller = Add<InputController>();
    controller->Initialize(std::vector{horizontal, vertical, punch, kick});
    EXPECT_FALSE(controller->inputManager);
    // Definitions follow the order of the references. For an axis the negative key comes first,
    // then the positive key, then the axis that names them both. Kick has no default key and is
    // still defined, with None twice, so the package knows its name.
    EXPECT_THAT(KeyRemapPackage::journal,
                ::testing::ElementsAre("DefineKey Move_Left LeftArrow None", "DefineKey Move_Right RightArrow None",
                                       "DefineAxis Move Move_Left Move_Right",
                                       "DefineKey Climb_Down DownArrow Keypad2", "DefineKey Jump W None",
                                       "DefineAxis Climb Climb_Down Jump", "DefineKey Punch J None",
                                       "DefineKey Kick None None"));
    EXPECT_TRUE(KeyRemapPackage::allowDuplicates);
    EXPECT_EQ(KeyRemapPackage::gravity, 4.0f);
    EXPECT_EQ(KeyRemapPackage::sensitivity, 5.0f);
    EXPECT_EQ(KeyRemapPackage::deadZone, 0.25f);

    // The package's names are the configured ones, and the joystick axis is never read.
    KeyRemapPackage::journal.clear();
    // The reads are scripted after Initialize, which shows that the bound functions ask the
    // package at the time of the call.
    KeyRemapPackage::reads["Move"] = {0.5f, 1.0f};
    KeyRemapPackage::reads["Punch"].button = true;
    Value move = controller->ReadInput(horizontal);
    EXPECT_EQ(move->axis(), 0.5f);
    EXPECT_EQ(move->axisRaw(), 1.0f);
    EXPECT_TRUE(controller->ReadInput(punch)->button());
    // An axis costs two calls and no GetKey, since its pressed state follows from the raw value.
    // "Stick" is the joystick axis of this reference and does not turn up.
    EXPECT_THAT(KeyRemapPackage::journal, ::testing::ElementsAre("GetAxis Move", "GetAxisRaw Move", "GetKey Punch"));
}

TEST_F(HumanInputTest, KeyRemapNeverRedefinesWhatThePackageHolds) {
    SelectKeyRemap();
    KeyRemapPackage::axes["Move"] = {"Mine_Left", "Mine_Right"};  // its keys are missing, yet nothing is added
    KeyRemapPackage::keys["Punch"] = {"P", "Q"};
    auto controller = Add<InputController>();
    // The axis is looked up before its keys. As "Move" is held, the absent Mine_Left and
    // Mine_Right are not filled in; for a button, holding the key itself is enough.
    controller->Initialize(std::vector{Axis(InputReferenceType::HorizontalAxis, "Move"), Button("Punch")});
    // The journal records definitions and reads, so an empty one means that Initialize defined
    // nothing. The primary key P is then still the user's.
    EXPECT_THAT(KeyRemapPackage::journal, ::testing::IsEmpty());
    EXPECT_EQ(KeyRemapPackage::keys["Punch"].primary, "P");
}

TEST_F(HumanInputTest, TheFirstBindingStaysForTheControllersLife) {
    SelectKeyRemap();
    auto move = Axis(InputReferenceType::HorizontalAxis, "Move");
    auto controller = Add<InputController>();
    controller->Initialize(std::vector{move});
    ASSERT_FALSE(controller->inputManager);

    // The options change between two calls of Initialize on the same controller. Only a controller
    // that has no binding yet looks at the new type.
    config->inputOptions->inputManagerType = InputManagerType::EngineInputManager;
    controller->Initialize(std::vector{move});
    EXPECT_FALSE(controller->inputManager) << "the key-remap binding stays";
    KeyRemapPackage::reads["Move"] = {1.0f, 1.0f};
    EXPECT_EQ(controller->ReadInput(move)->axis(), 1.0f);

    // And the other way round: an engine binding stays when the options later ask for the package.
    auto engine = Add<InputController>();
    // The options still ask for the engine at this point, so this second controller binds to it,
    // next to the first one that stays on the package.
    engine->Initialize(std::vector{move});
    config->inputOptions->inputManagerType = InputManagerType::KeyRemapPackage;
    engine->Initialize(std::vector{move});
    EXPECT_TRUE(engine->inputManager);
}

TEST_F(HumanInputTest, AKeyRemapPackageThatLacksAPartBindsWhatItHas) {
    struct Case {
        const char* name;
        bool registered;
        // The functions the package offers in this case. A controller binds by what it finds, so
        // leaving a name out stands for a package without that part.
        std::vector<std::string> functions;
        float axisRaw;  // of "Move", scripted 1
        std::vector<std::string> journal;
    };
    // In the second case the smoothed read gives 1, but the raw one is unbound and gives 0, and
    // the journal shows no GetAxisRaw. In the third, DefineKey is there but cannot be used:
    // without IsAxisDefined and IsKeyDefined nothing tells whether a definition would replace one
    // the package holds.
    const std::vector<Case> cases = {
        {"not installed after all: nothing bound, reads neutral", false, {}, 0.0f, {}},
        {"no raw read: that read stays unbound", true, {"GetAxis", "IsAxisDefined", "IsKeyDefined", "DefineKey",
                                                         "DefineAxis"}, 0.0f,
         {"DefineKey Move_Left LeftArrow None", "DefineKey Move_Right RightArrow None",
          "DefineAxis Move Move_Left Move_Right", "GetAxis Move"}},
        {"no way to ask what it holds: nothing defined", true, {"GetAxis", "GetAxisRaw", "DefineKey", "DefineAxis"},
         1.0f, {"GetAxis Move", "GetAxisRaw Move"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Repeats the fixture's set-up for each case, because SetUp runs once per test and a
        // registration would carry over to the next case. The configuration object is the same
        // one, put in place again.
        GameLoop::ResetEngine();
        KeyRemapPackage::Reset();
        ManagerState::config() = config;
        owner = World::CreateGameObject("Vorn");
        ManagerState::isKeyRemapInstalled() = true;
        config->inputOptions->inputManagerType = InputManagerType::KeyRemapPackage;
        if (c.registered) KeyRemapPackage::Register(c.functions);
        KeyRemapPackage::reads["Move"] = {1.0f, 1.0f};

        auto move = Axis(InputReferenceType::HorizontalAxis, "Move");
        auto controller = Add<InputController>();
        controller->Initialize(std::vector{move});
        // The package stays the chosen back end even when nothing could be bound. There is no
        // fall-back to the engine's axes.
        EXPECT_FALSE(controller->inputManager);
        Value value = controller->ReadInput(move);
        EXPECT_EQ(value->axisRaw(), c.axisRaw);
        // The journal was not cleared after Initialize, so it holds the definitions followed by
        // the reads, in the order they happened.
        EXPECT_EQ(KeyRemapPackage::journal, c.journal);
    }
}

// ---------------------------------------------------------------------------------------------------------------
// The touch controller

class TouchInputTest : public HumanInputTest {
protected:
    // The base set-up goes first, as it resets the engine and puts the configuration in place. The
    // options can be changed afterwards because a controller reads them when it initialises.
    void SetUp() override {
        HumanInputTest::SetUp();
        config->inputOptions->inputManagerType = InputManagerType::TouchControlsPackage;
        config->inputOptions->touchControlsDeadZone = 0.2f;
    }

    Handle<TestTouchPackageController> AddPackage(std::vector<std::string> operations = {"GetAxis", "GetAxisRaw",
                                                                                       "GetButton"}) {
        // The operations are registered before the component exists, so a controller that finds
        // the package sees just this set. The package sits on an object of its own, apart from the
        // controller's owner.
        TestTouchPackageController::Register(operations);
        return World::CreateGameObject("TouchControls")->AddComponent<TestTouchPackageController>();
    }
    Handle<TestTouchBridge> AddBridge() {
        return World::CreateGameObject("TouchBridge")->AddComponent<TestTouchBridge>();
    }

    // One frame's sample, latched.
    static Value Sample(InputTouchController& controller, const Ref<InputReferences>& reference) {
        // Both halves must run: GetCurrentInput returns the latched step, so without the second
        // call it would give the sample before this one.
        controller.DoUpdate();
        controller.DoFixedUpdate();
        return controller.GetCurrentInput(reference);
    }

    // Shared by Initialize and Sample in these tests. Values are kept per record, so a second
    // record with the same name would find nothing.
    const Ref<InputReferences> move = Axis(InputReferenceType::HorizontalAxis, "Move");
    const Ref<InputReferences> punch = Button("Punch");
};

TEST_F(TouchInputTest, ThePackagesSmallAxisValuesReadAsTheSharedNeutralValue) {
    auto package = AddPackage();
    auto controller = Add<InputTouchController>();
    controller->Initialize(std::vector{move, punch});
    ASSERT_TRUE(controller->useTouchPackage);
    EXPECT_EQ(controller->deadZone, 0.2f);

    // The smoothed value decides and the raw one plays no part: with a dead zone of 0.2, 0.19 is
    // dropped although raw is 1, while 0.2 and -0.2 pass. A digital direction at 0.05 on its way
    // up therefore reads as released for the moment, despite its raw 1.
    struct Case {
        const char* name;
        TouchRead read;
        bool filtered;
    };
    const std::vector<Case> cases = {
        {"just inside, raw pushed", {0.19f, 1.0f}, true},
        {"at the edge", {0.2f, 1.0f}, false},
        {"at the negative edge", {-0.2f, -1.0f}, false},
        {"inside, negative", {-0.1f, -0.1f}, true},
        {"a digital direction still rising: released", {0.05f, 1.0f}, true},
    };
    // Kept across the cases. The first filtered case stores its value, and the fourth and fifth
    // must return that very object.
    Value neutral;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        package->reads["Move"] = c.read;
        Value value = Sample(*controller, move);
        ASSERT_NE(value, nullptr);
        // The filter's neutral value is a different object from Default(), which ReadInput returns
        // for a null reference.
        EXPECT_NE(value, InputEvent::Default());
        if (c.filtered) {
            EXPECT_EQ(value->axis(), 0.0f);
            EXPECT_EQ(value->axisRaw(), 0.0f);
            EXPECT_FALSE(value->button());
            if (neutral) {
                EXPECT_EQ(value, neutral) << "one shared neutral value";
            }
            neutral = value;
        } else {
            EXPECT_EQ(value->axis(), c.read.axis) << "passes unscaled";
            EXPECT_EQ(value->axisRaw(), c.read.axisRaw);
            EXPECT_TRUE(value->button());
        }
    }
    package->reads["Punch"].button = true;
    // A button value has axis 0, which lies inside the dead zone of 0.2. Filtering buttons as well
    // would release every one of them.
    EXPECT_TRUE(Sample(*controller, punch)->button()) << "buttons have no axis, and are never filtered";
    EXPECT_EQ(controller->ReadInput(nullptr), InputEvent::Default());
}

TEST_F(TouchInputTest, BindingToABridgeInitsItHidesItsControlsAndFiltersNothing) {
    AddPackage();  // a bridge comes first
    auto bridge = AddBridge();
    // Take returns the recorded calls and empties the record, so each check below sees just what
    // happened since the last one.
    bridge->Take();  // its own enable ran Init
    auto controller = Add<InputTouchController>();
    controller->Initialize(std::vector{move, punch});
    EXPECT_EQ(controller->touchControllerBridge, bridge);
    // Init runs again although enabling the bridge already ran it. The controls are then hidden
    // until the bridge's own check shows them.
    EXPECT_THAT(bridge->Take(), ::testing::ElementsAre("Init", "Show(false, false)"));
    EXPECT_FALSE(controller->useTouchPackage);
    // The option says 0.2, but binding to a bridge does not copy it. That is why 0.01 gets through
    // below.
    EXPECT_EQ(controller->deadZone, 0.0f);
    bridge->reads["Move"] = {0.01f, 1.0f};
    EXPECT_EQ(Sample(*controller, move)->axis(), 0.01f) << "nothing filtered";

    // A second initialisation with the bridge still there does it all again; with another bridge it binds that one.
    controller->Initialize(std::vector{move, punch});
    EXPECT_THAT(bridge->Take(), ::testing::ElementsAre("Init", "Show(false, false)"));
    World::Destroy(bridge);
    // Destruction is completed at the end of the frame, so this must run before the check that the
    // bridge is gone. The controller still holds its bindings then, and they answer with neutral
    // values.
    World::EndOfFrame();
    EXPECT_FALSE(Sample(*controller, move)->button()) << "a destroyed bridge reads neutral";
    auto other = AddBridge();
    other->reads["Move"] = {-1.0f, -1.0f};
    controller->Initialize(std::vector{move, punch});
    EXPECT_EQ(controller->touchControllerBridge, other);
    EXPECT_EQ(Sample(*controller, move)->axisRaw(), -1.0f);
}

TEST_F(TouchInputTest, RebindingToABridgeKeepsThePackagesDeadZone) {
    auto package = AddPackage();
    auto controller = Add<InputTouchController>();
    controller->Initialize(std::vector{move});
    ASSERT_TRUE(controller->useTouchPackage);

    auto bridge = AddBridge();
    bridge->reads["Move"] = {0.1f, 1.0f};
    controller->Initialize(std::vector{move});
    EXPECT_EQ(controller->touchControllerBridge, bridge);
    // Binding to the bridge changes the reads but leaves this flag and the dead zone of 0.2 as the
    // package set them. The bridge's 0.1 is below that, so it reads as released although raw is 1;
    // in the test before, with no package bound first, 0.01 passed.
    EXPECT_TRUE(controller->useTouchPackage);
    EXPECT_FALSE(Sample(*controller, move)->button()) << "the bridge's small values are still filtered";

    // Removing the package does not lift the filter either: the dead zone lives in the controller.
    World::Destroy(package);
    World::EndOfFrame();
    EXPECT_FALSE(Sample(*controller, move)->button());
}

TEST_F(TouchInputTest, APackageWithoutAReadLeavesThatReadAsItWas) {
    // Bound to a bridge first, whose raw read stays once the package takes over the other two.
    auto bridge = AddBridge();
    bridge->reads["Move"] = {0.9f, 0.25f};
    auto controller = Add<InputTouchController>();
    controller->Initialize(std::vector{move});
    // A disabled bridge is passed over when Initialize looks for touch controls, so the package is
    // found next. The bridge object lives on, and a read still bound to it keeps answering.
    bridge->SetEnabled(false);
    auto package = AddPackage({"GetAxis", "GetButton"});
    package->reads["Move"] = {0.5f, 1.0f};
    controller->Initialize(std::vector{move});
    ASSERT_TRUE(controller->useTouchPackage);
    // The smoothed 0.5 comes from the package and clears the dead zone of 0.2, so the mixed value
    // is not filtered and the bridge's raw 0.25 stays visible.
    Value value = Sample(*controller, move);
    EXPECT_EQ(value->axis(), 0.5f) << "from the package";
    EXPECT_EQ(value->axisRaw(), 0.25f) << "still the bridge's";

    // A controller bound to nothing before: the missing read stays unbound and reads 0.
    auto fresh = Add<InputTouchController>();
    fresh->Initialize(std::vector{move});
    value = Sample(*fresh, move);
    EXPECT_EQ(value->axis(), 0.5f);
    EXPECT_EQ(value->axisRaw(), 0.0f);
    // Released although the smoothed value is 0.5, because the pressed state follows the raw
    // value, which is 0 here.
    EXPECT_FALSE(value->button());
}

TEST_F(TouchInputTest, WithNeitherTheEngineAxesAndTheJoystickAreReadUnfiltered) {
    TestTouchPackageController::Register();  // the type exists, but no object of it is in the scene
    platform::InputDefinitions definitions;
    // Both names read the same stick, so its 0.05 counts twice: 0.05 + 0.05 = 0.1. That is under
    // the touch dead zone of 0.2, and getting it back shows that no filter applies on the engine's
    // axes.
    for (const char* name : {"Move", "Stick"}) {
        auto axis = New<platform::InputAxisDefinition>();
        axis->name = name;
        axis->gamepadAxis = "leftx";
        // Set to zero so that the input layer itself lets a value as small as 0.05 through.
        axis->deadZone = 0;
        definitions.axes.push_back(axis);
    }
    auto source = UseInput(definitions);
    source->ConnectGamepad(1);
    source->MoveAxis(1, platform::GamepadAxis::LeftX, 0.05f);
    Input::Update(0.016f);

    auto controller = Add<InputTouchController>();
    auto reference = Axis(InputReferenceType::HorizontalAxis, "Move", "Stick");
    controller->Initialize(std::vector{reference});
    EXPECT_TRUE(controller->inputManager);
    EXPECT_FALSE(controller->useTouchPackage);
    EXPECT_FLOAT_EQ(Sample(*controller, reference)->axis(), 0.1f);
}

// ---------------------------------------------------------------------------------------------------------------
// The bridge's per-frame check, run by the engine's per-frame call

class BridgeCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameLoop::ResetEngine();
        // Set before the loop is built from this configuration. The frames below last 1/60 s to
        // match.
        config->fps = 60;
        loop.emplace(config);
    }
    // The engine goes first: the loop's clock serves it until then.
    void TearDown() override {
        GameLoop::ResetEngine();
        loop.reset();
    }

    void SetHud(bool present) {
        // A reference into the manager's state, so assigning to it makes the new HUD the one the
        // bridge checks.
        auto& hud = ManagerState::battleGUI();
        if (present) {
            hud = World::CreateGameObject("BattleGUI")->AddComponent<VornScreen>();
        } else {
            World::Destroy(hud);
        }
    }
    // Pausing means a time scale of 0; there is no separate flag.
    static void SetPaused(bool paused) { platform::Time::SetTimeScale(paused ? 0.0f : 1.0f); }
    std::vector<std::string> Frame(TestTouchBridge& bridge) {
        loop->Frame(1.0f / 60);
        return bridge.Take();
    }

    Ref<GlobalInfo> config = New<GlobalInfo>();
    std::optional<GameLoop> loop;
};

TEST_F(BridgeCheckTest, ShowsTheControlsWhileABattleRunsUnpaused) {
    auto bridge = World::CreateGameObject("TouchBridge")->AddComponent<TestTouchBridge>();
    EXPECT_THAT(Frame(*bridge), ::testing::ElementsAre("Init")) << "enabling runs Init; no HUD, no call";

    struct Step {
        const char* name;
        // An empty value leaves the HUD or the pause as the step before left it. The steps build
        // on one another, so their order matters.
        std::optional<bool> hud;
        std::optional<bool> paused;
        std::vector<std::string> calls;
    };
    // The second argument of Show says whether the HUD is there, the first whether it is there and
    // the game is not paused. A pause without a HUD makes no call but is still remembered: when
    // the HUD appears during it, the bridge gets Show(false, true), and the resume then gives
    // Show(true, true).
    const std::vector<Step> steps = {
        {"pause and resume on a menu", {}, true, {}},
        {"still paused, the HUD appears", true, {}, {"Show(false, true)"}},
        {"resumed in battle", {}, false, {"Show(true, true)"}},
        {"nothing changed", {}, {}, {}},
        {"paused in battle", {}, true, {"Show(false, true)"}},
        {"resumed in battle again", {}, false, {"Show(true, true)"}},
        {"the HUD disappears", false, {}, {"Show(false, false)"}},
        {"paused with no HUD", {}, true, {}},
        {"resumed with no HUD", {}, false, {}},
        {"the HUD appears while running", true, {}, {"Show(true, true)"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        if (step.hud) SetHud(*step.hud);
        if (step.paused) SetPaused(*step.paused);
        // Compares the full list of the frame, so a repeated or an extra call fails too. An
        // unchanged state must give an empty list.
        EXPECT_EQ(Frame(*bridge), step.calls);
    }

    // Enabled again mid-battle: the flags start over and Init runs, so the first check shows the controls.
    bridge->SetEnabled(false);
    EXPECT_THAT(Frame(*bridge), ::testing::IsEmpty()) << "a disabled bridge makes no call";
    bridge->SetEnabled(true);
    EXPECT_THAT(Frame(*bridge), ::testing::ElementsAre("Init", "Show(true, true)"));
}

TEST_F(BridgeCheckTest, ABridgeMadeMidBattleShowsItsControlsAtItsFirstCheck) {
    // The HUD is there before the bridge, so the first check already finds a battle running. In
    // the test above the first frame had no HUD and gave Init alone.
    SetHud(true);
    auto bridge = World::CreateGameObject("TouchBridge")->AddComponent<TestTouchBridge>();
    EXPECT_THAT(Frame(*bridge), ::testing::ElementsAre("Init", "Show(true, true)"));
    // Binding a controller hides them until the next pause, resume or HUD change (as the binding asks).
    auto controller = ManagerState::managerObject()->AddComponent<InputTouchController>();
    controller->Initialize(std::vector{Button("Punch")});
    EXPECT_THAT(bridge->Take(), ::testing::ElementsAre("Init", "Show(false, false)"));
    // The check reacts to changes, and neither the HUD nor the pause has changed since the last
    // frame. The controls hidden by the binding therefore stay hidden.
    EXPECT_THAT(Frame(*bridge), ::testing::IsEmpty());
}

}  // namespace
}  // namespace vorn

namespace vorn {
namespace {

// The shipped configuration and input definitions together: keys reach each player's slot through the named inputs.
TEST(ShippedInputTest, EachPlayersKeysReachItsSlot) {
    GameLoop::ResetEngine();
    platform::Resources::SetRoot(VORN_CONTENT);
    auto config = platform::Resources::Load<GlobalInfo>("config.json");
    ASSERT_TRUE(config);
    config->debugOptions->startGameImmediately = false;  // stay in the menus, where the device drives both slots
    auto source = std::make_shared<platform::ScriptedInputSource>();
    Input::SetSource(source);
    {
        GameLoop loop(config);
        auto p1 = Vorn::GetController(1);
        auto p2 = Vorn::GetController(2);
        ASSERT_TRUE(p1 && p2);
        source->PressKey(platform::KeyCode::J);
        source->PressKey(platform::KeyCode::LeftArrow);
        source->PressKey(platform::KeyCode::KeypadEnter);
        // The keys are still held after these frames, so the checks ask for the held state and not
        // for the edge, which lasts one step.
        loop.Frames(2);
        // J belongs to player 1, LeftArrow and KeypadEnter to player 2. Each key is checked on
        // both slots, so a key that reached the wrong slot, or both, would fail.
        EXPECT_TRUE(p1->GetButton(ButtonPress::Button1));
        EXPECT_FALSE(p2->GetButton(ButtonPress::Button1));
        EXPECT_TRUE(p2->GetButton(ButtonPress::Start));
        EXPECT_FALSE(p1->GetButton(ButtonPress::Start));
        EXPECT_EQ(p2->GetAxisRaw(p2->horizontalAxis()), -1.0f);
        EXPECT_EQ(p1->GetAxisRaw(p1->horizontalAxis()), 0.0f);
        GameLoop::ResetEngine();  // while the loop's clock still serves it
    }
}

}  // namespace
}  // namespace vorn
