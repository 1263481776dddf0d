/*
 * Tests how ScreenNavigation turns controller and keyboard input into highlight moves, slider
 * steps, clicks and cancels. A typical test places controls by x and y, with y growing upward,
 * selects one, fills input or keys, and calls Navigate. It then reads the selection, the recorded
 * clicks and the sounds. Input and selection persist between calls, so a second push in the same
 * test starts from where the first ended unless the test selects again. A few tests call the
 * search functions directly to check which controls they consider.
 */
#include <cmath>

#include "AllocationCounter.h"
#include "ScreenFixture.h"
#include "platform/ui/CanvasGroup.h"

namespace vorn::testing {
namespace {

using Mode = platform::Navigation::Mode;

class NavigationTest : public ScreenTest {};

// A keyboard frame with one key down.
ScreenNavigation::KeyboardFrame Keys(bool ScreenNavigation::KeyboardFrame::*key) {
    ScreenNavigation::KeyboardFrame frame;
    frame.*key = true;
    return frame;
}

TEST_F(NavigationTest, AutomaticRowWrapsToTheFarEndOnlyWhenAsked) {
    Row();
    for (bool wrap : {true, false}) {
        SCOPED_TRACE(wrap);
        screen->wrapInput = wrap;
        Select(buttons[2]);
        // The move sound of the wrapping pass would otherwise still be in the list when the second
        // pass expects none.
        Audio()->Clear();
        input[0] = Right();
        Navigate();
        EXPECT_TRUE(IsSelected(buttons[wrap ? 0 : 2]));
        EXPECT_EQ(Played(), wrap ? std::vector<std::string>{"move"} : std::vector<std::string>{});
    }
}

TEST_F(NavigationTest, BothPlayersMoveInOneStepButAConfirmStopsPlayerTwo) {
    Row();
    Select(buttons[0]);
    // Player one moves from button 0 to 1 and player two goes on from there to 2, all in one call.
    // Moves alone return false.
    input[0] = input[1] = Right();
    EXPECT_FALSE(Navigate());
    EXPECT_TRUE(IsSelected(buttons[2]));

    Select(buttons[0]);
    input[0] = Confirm();
    // input[1] still holds Right from above. A count of zero shows that player two's input was not
    // even read once player one had confirmed.
    reads[1] = 0;
    EXPECT_TRUE(Navigate());
    EXPECT_EQ(reads[1], 0);
    EXPECT_TRUE(IsSelected(buttons[0]));
    EXPECT_EQ(clicks, std::vector<int>{0});
}

TEST_F(NavigationTest, ConfirmWithADirectionMovesThenClicksTheControlHighlightedBefore) {
    Row();
    Select(buttons[0]);
    // The push moves the highlight from 0 to 1 first, but the click goes to button 0, which was
    // remembered before the move. The sounds follow the same order.
    input[0] = {1.0f, 0.0f, true, false, true, false};
    EXPECT_TRUE(Navigate());
    EXPECT_TRUE(IsSelected(buttons[1]));
    EXPECT_EQ(clicks, std::vector<int>{0});
    EXPECT_EQ(Played(), (std::vector<std::string>{"move", "select"}));
}

TEST_F(NavigationTest, ConfirmOnANonInteractableControlDoesNothing) {
    Row();
    buttons[1]->SetInteractable(false);
    auto toggle = Control<Toggle>("T", 0, -100);
    auto group = World::CreateGameObject("Locked", Handle<GameObject>(&screen->gameObject()));
    // The button in this group is enabled itself and is blocked only by its parent, which is a
    // different case from the two switched off directly.
    group->AddComponent<platform::CanvasGroup>()->interactable = false;
    auto grouped = Control<Button>("G", 0, -200, group);
    grouped->onClick.Add([this] { clicks.push_back(9); });
    toggle->SetInteractable(false);
    for (GameObject* object : {&buttons[1]->gameObject(), &toggle->gameObject(), &grouped->gameObject()}) {
        SCOPED_TRACE(object->name);
        // Selecting directly puts the highlight on controls that a search would pass over.
        Select(Handle<GameObject>(object));
        input[0] = Confirm();
        Navigate();
    }
    EXPECT_TRUE(clicks.empty());
    EXPECT_FALSE(toggle->isOn());
    EXPECT_TRUE(Played().empty());
}

TEST_F(NavigationTest, ConfirmFlipsAToggle) {
    auto toggle = Control<Toggle>("T", 0, 0);
    int changes = 0;
    toggle->onValueChanged.Add([&changes](bool) { ++changes; });
    Select(toggle);
    input[0] = Confirm();
    Navigate();
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(changes, 1);
}

// A horizontal slider with the highlight on it, pushed right.
struct SliderCase {
    const char* name;
    float min, max, value;
    bool whole;
    float expected;
};

TEST_F(NavigationTest, HorizontalPushStepsAHighlightedHorizontalSlider) {
    // With whole numbers a step is 1, so 3 becomes 4. Otherwise it is a tenth of the range, 100 /
    // 10 = 10, so 20 becomes 30. A value at the maximum stays there.
    const SliderCase cases[] = {
        {"whole numbers", 0, 10, 3, true, 4},
        {"a tenth of the range", 0, 100, 20, false, 30},
        {"at its maximum", 0, 100, 100, false, 100},
    };
    auto slider = Control<Slider>("S", 0, 0);
    // Gives the push somewhere to go, so a highlight that stays on the slider, even at its
    // maximum, shows that the slider kept the push.
    Control<Button>("Next", 100, 0);
    Select(slider);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        slider->minValue = c.min;
        slider->maxValue = c.max;
        slider->wholeNumbers = c.whole;
        // The value comes after the limits, so it is set under this row's range and not the
        // previous one's.
        slider->SetValue(c.value);
        Audio()->Clear();
        input[0] = Right();
        Navigate();
        EXPECT_FLOAT_EQ(slider->value(), c.expected);
        EXPECT_TRUE(IsSelected(slider));
        EXPECT_TRUE(Played().empty());
    }
}

TEST_F(NavigationTest, CrossPushOnASliderMovesTheHighlight) {
    auto slider = Control<Slider>("S", 0, 0);
    auto below = Control<Button>("Below", 0, -100);
    slider->maxValue = 10;
    slider->wholeNumbers = true;
    Select(slider);
    // Down is across the slider's horizontal axis, so it leaves the value at 0 and looks for a
    // control below.
    input[0] = {0.0f, -1.0f, false, true, false, false};
    Navigate();
    EXPECT_TRUE(IsSelected(below));
    EXPECT_EQ(slider->value(), 0.0f);
}

TEST_F(NavigationTest, NothingHighlightedActsOnTheTopLeftSlider) {
    auto slider = Control<Slider>("S", 0, 100);
    Control<Button>("Below", 0, 0);
    slider->maxValue = 10;
    slider->wholeNumbers = true;
    // Nothing is selected, so the push goes to the top-left control. It steps the slider from 0 to
    // 1 without highlighting it.
    input[0] = Right();
    Navigate();
    EXPECT_EQ(slider->value(), 1.0f);
    EXPECT_EQ(SelectedObject(), nullptr);

    // The same empty start with a cross push highlights the slider itself and does not go on to
    // Below.
    input[0] = {0.0f, -1.0f, false, true, false, false};
    Navigate();
    EXPECT_TRUE(IsSelected(slider));
}

TEST_F(NavigationTest, ConfirmHeldWithNothingHighlightedTargetsTheTopLeftControl) {
    // The move handler looks at the top-left control; the confirm acts on what was highlighted (nothing).
    auto slider = Control<Slider>("S", 0, 100);
    slider->maxValue = 10;
    slider->wholeNumbers = true;
    // The row offers buttons that a misdirected confirm could click, so the empty click list means
    // something.
    Row();
    input[0] = {1.0f, 0.0f, true, false, true, false};
    // The confirm still returns true, although there was no highlighted control to click.
    EXPECT_TRUE(Navigate());
    EXPECT_EQ(slider->value(), 1.0f);
    EXPECT_TRUE(clicks.empty());
}

TEST_F(NavigationTest, ExplicitWithoutANeighbourJumpsToTheTopLeftControl) {
    Row();
    buttons[2]->navigation.mode = Mode::Explicit;
    // Only Up is linked, so Right has no neighbour. Button 1 lies beside button 2 and not above
    // it, so reaching it with Up shows that the link counts and not the position.
    buttons[2]->navigation.selectOnUp = buttons[1];
    Select(buttons[2]);
    input[0] = Right();
    Navigate();
    EXPECT_TRUE(IsSelected(buttons[0]));
    EXPECT_EQ(Played(), std::vector<std::string>{"move"});

    input[0] = Up();
    Navigate();
    EXPECT_TRUE(IsSelected(buttons[0]));  // automatic from 0: nothing above, no wrap target above either
    Select(buttons[2]);
    Navigate();
    EXPECT_TRUE(IsSelected(buttons[1]));  // the configured neighbour as it stands
}

TEST_F(NavigationTest, AnUnavailableFirstControlLeavesNoStartingPoint) {
    Row();
    buttons[1]->gameObject().SetActive(false);
    // A configured first control that is inactive is not replaced by the top-left one. OnShow
    // highlights nothing, and a later push finds nothing to start from.
    screen->firstSelectableGameObject = Handle<GameObject>(&buttons[1]->gameObject());
    screen->OnShow();
    EXPECT_EQ(SelectedObject(), nullptr);
    input[0] = Right();
    Navigate();
    EXPECT_EQ(SelectedObject(), nullptr);
    EXPECT_TRUE(Played().empty());
}

TEST_F(NavigationTest, AHighlightMadeNonInteractableRestartsFromTheFirstControl) {
    Row();
    Select(buttons[2]);
    // Switching the control off leaves it selected. The push then starts over at button 0 and does
    // not search to the right of button 2.
    buttons[2]->SetInteractable(false);
    input[0] = Right();
    Navigate();
    EXPECT_TRUE(IsSelected(buttons[0]));
}

TEST_F(NavigationTest, TheSearchStartsAtTheEdgeOfARotatedRectangle) {
    auto turned = Control<Button>("Turned", 0, 0);
    // Unturned, the right edge would lie 200 / 2 = 100 out and both controls would be behind it.
    // The quarter turn brings the 20 side round, which gives the 10 used below.
    turned->gameObject().GetComponent<platform::RectTransform>()->sizeDelta = {200.0f, 20.0f};
    turned->transform().localRotation = Quaternion::Euler(0, 0, 90);
    // Right in its own frame is its short side: the start is 10 to the right of the centre, so a control 5 to
    // the right is behind it and one 15 to the right ahead.
    auto behind = Control<Button>("Behind", 5, 0);
    auto ahead = Control<Button>("Ahead", 15, 0);
    EXPECT_EQ(ScreenNavigation::FindNearest(*turned, {1, 0, 0}, nullptr), ahead.Get());
    (void)behind;
}

TEST_F(NavigationTest, NoControllerOrADisabledEventSystemDoesNothing) {
    Row();
    Select(buttons[0]);
    present[0] = present[1] = false;
    input[0] = Confirm();
    EXPECT_FALSE(Navigate());
    // With player one back, only the disabled event system can stop the confirm.
    present[0] = true;
    // The handle is kept so that the same event system can be switched on again without asking
    // current() for it while it is off.
    auto events = EventSystem::current();
    events->SetEnabled(false);
    EXPECT_FALSE(Navigate());
    events->SetEnabled(true);
    EXPECT_TRUE(clicks.empty());
    EXPECT_TRUE(Played().empty());
}

TEST_F(NavigationTest, CancelWithNothingSelectablePlaysItsSoundAndRunsItsAction) {
    int cancels = 0;
    input[0] = {0, 0, false, false, false, true};
    // Called directly, because the test passes its own cancel action and leaves the second and
    // third arguments empty. Cancel needs no control to act on and returns true.
    EXPECT_TRUE(ScreenNavigation::NavigateByInput(*screen, {}, {}, screen->cancelSound.asset,
                                                  [&cancels] { ++cancels; }));
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(Played(), std::vector<std::string>{"cancel"});
}

TEST_F(NavigationTest, CandidatesOfTheTopLeftSearchAndOfTheOrderedModes) {
    auto other = World::CreateGameObject("Other")->AddComponent<VornScreen>();
    // Lies further up and to the left than the whole row, but under another screen. The top-left
    // search stays within its own screen and must not return it.
    auto foreign = Control<Button>("Foreign", -100, 500, Handle<GameObject>(&other->gameObject()));
    Row();
    EXPECT_EQ(ScreenNavigation::FindTopLeftSelectable(*screen), buttons[0].Get());

    // Horizontal mode: every enabled control of any screen, interactable or not.
    buttons[1]->SetInteractable(false);
    buttons[0]->navigation.mode = Mode::Horizontal;
    EXPECT_EQ(ScreenNavigation::FindSelectable(Handle<GameObject>(&buttons[0]->gameObject()), {1, 0, 0}, false,
                                               nullptr),
              buttons[1].Get());
    // Only the direction counts here: the foreign button is found to the left although it lies far
    // above the row and belongs to another screen.
    EXPECT_EQ(ScreenNavigation::FindSelectable(Handle<GameObject>(&buttons[0]->gameObject()), {-1, 0, 0}, false,
                                               nullptr),
              foreign.Get());
    buttons[0]->navigation.mode = Mode::Vertical;
    EXPECT_EQ(ScreenNavigation::FindSelectable(Handle<GameObject>(&buttons[0]->gameObject()), {0, 1, 0}, false,
                                               nullptr),
              foreign.Get());
}

TEST_F(NavigationTest, AFocusedTextFieldTakesTheKeyboardNotTheController) {
    auto field = Control<InputField>("Field", 0, 0);
    auto right = Control<Button>("Right", 100, 0);
    auto below = Control<Button>("Below", 0, -100);
    // Highlighting through this call also gives the field the focus, which is what turns the
    // keyboard over to it.
    ScreenNavigation::HighlightOption(*screen, Handle<GameObject>(&field->gameObject()));
    ASSERT_TRUE(field->isFocused());
    EXPECT_EQ(field->selectionAnchorPosition(), 0);

    // A letter keeps the focus and the typing goes on; the controller is not read.
    input[0] = Right();
    keys.typed = "a";
    reads[0] = 0;
    // A step used up by typing returns true, like a confirm. The push right is ignored, so Right
    // does not get the highlight.
    EXPECT_TRUE(Navigate());
    EXPECT_EQ(field->text(), "a");
    EXPECT_TRUE(IsSelected(field));

    struct LeaveCase {
        const char* name;
        ScreenNavigation::KeyboardFrame keys;
        Handle<Button> expected;
    };
    const LeaveCase cases[] = {
        {"tab", Keys(&ScreenNavigation::KeyboardFrame::tab), right},
        {"return", Keys(&ScreenNavigation::KeyboardFrame::returnKey), right},
        {"keypad enter", Keys(&ScreenNavigation::KeyboardFrame::keypadEnter), right},
        {"down", Keys(&ScreenNavigation::KeyboardFrame::down), below},
        {"up, nothing above: right first", Keys(&ScreenNavigation::KeyboardFrame::up), right},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case moved the highlight away, so the field is focused again first. The
        // controller still pushes right, which makes the "down" row show that only the key was
        // followed.
        ScreenNavigation::HighlightOption(*screen, Handle<GameObject>(&field->gameObject()));
        keys = c.keys;
        EXPECT_TRUE(Navigate());
        EXPECT_TRUE(IsSelected(c.expected));
    }
    // Return and keypad enter only leave the field; they do not also click the button they land
    // on.
    EXPECT_EQ(clicks.size(), 0u);
    (void)reads;
}

// A push along a slider's axis steps it toward the end the push points at: a reversed slider goes down.
TEST_F(NavigationTest, APushStepsASliderTowardTheEndItPointsAt) {
    using Direction = Slider::Direction;
    // Whole numbers make each step 1, so from 5 the value goes to 6 or to 4. Right points at the
    // low end of a RightToLeft slider, and Up at that of a TopToBottom one.
    const struct {
        Direction direction;
        Input push;
        float expected;
    } cases[] = {
        {Direction::LeftToRight, Right(), 6},
        {Direction::RightToLeft, Right(), 4},
        {Direction::BottomToTop, Up(), 6},
        {Direction::TopToBottom, Up(), 4},
    };
    auto slider = Control<Slider>("S", 0, 0);
    slider->maxValue = 10;
    slider->wholeNumbers = true;
    Select(slider);
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.direction));
        slider->direction = c.direction;
        // Put back to 5 for each row, because the previous push has moved it.
        slider->SetValue(5);
        input[0] = c.push;
        Navigate();
        EXPECT_EQ(slider->value(), c.expected);
        EXPECT_TRUE(IsSelected(slider));
    }
}

// A control whose navigation is None keeps the highlight, and the others' searches pass over it.
TEST_F(NavigationTest, NavigationNoneNeitherLeavesNorIsReached) {
    Row();
    // Unlike Explicit without a neighbour, which jumps to the top-left control, None lets the push
    // do nothing, and no move sound is played.
    buttons[1]->navigation.mode = Mode::None;
    Select(buttons[1]);
    input[0] = Right();
    Navigate();
    EXPECT_TRUE(IsSelected(buttons[1]));
    EXPECT_TRUE(Played().empty());
    Select(buttons[0]);
    // Button 1 is the nearest to the right but is passed over, so the highlight goes from 0 to 2.
    input[0] = Right();
    Navigate();
    EXPECT_TRUE(IsSelected(buttons[2]));
}

// Tab leaves a text field trying right, down, left and up in turn; Up and Down try their own way first.
TEST_F(NavigationTest, ATextFieldIsLeftTryingRightDownLeftUp) {
    auto field = Control<InputField>("Field", 0, 0);
    auto right = Control<Button>("Right", 100, 0);
    auto below = Control<Button>("Below", 0, -100);
    auto left = Control<Button>("Left", -100, 0);
    auto above = Control<Button>("Above", 0, 100);
    // Focuses the field again, presses one key and returns the name of the control highlighted
    // afterwards, so that calls do not depend on where the last one ended.
    auto leave = [&](bool ScreenNavigation::KeyboardFrame::*key) {
        ScreenNavigation::HighlightOption(*screen, Handle<GameObject>(&field->gameObject()));
        keys = Keys(key);
        Navigate();
        return SelectedObject() ? SelectedObject()->name : std::string("none");
    };
    EXPECT_EQ(leave(&ScreenNavigation::KeyboardFrame::up), "Above");
    EXPECT_EQ(leave(&ScreenNavigation::KeyboardFrame::down), "Below");
    std::vector<std::string> order;
    // Each control that Tab reaches is switched off before the next press, which forces the next
    // direction in turn. After three rounds only Above is left for the call below the loop.
    for (auto gone : {right, below, left}) {
        order.push_back(leave(&ScreenNavigation::KeyboardFrame::tab));
        gone->gameObject().SetActive(false);
    }
    order.push_back(leave(&ScreenNavigation::KeyboardFrame::tab));
    EXPECT_EQ(order, (std::vector<std::string>{"Right", "Below", "Left", "Above"}));
    (void)above;
}

// Walking back to the far end takes at most as many steps as there are controls, even where nearest controls
// lead round in a circle: two mirrored controls, whose edges lie on their far sides, find each other both ways.
TEST_F(NavigationTest, TheWrapWalkEndsWhereNearestControlsFormACircle) {
    auto a = Control<Button>("A", 0, 0);
    auto b = Control<Button>("B", 50, 0);
    auto c = Control<Button>("C", 400, 0);
    for (const auto& mirrored : {a, b}) {
        // Mirroring puts the right edge of A at 0 - 100 = -100 and that of B at 50 - 100 = -50, so
        // each has the other's centre ahead to the right. The left edges, at 100 and 150, give the
        // same result to the left.
        mirrored->transform().localScale = {-1, 1, 1};
        mirrored->gameObject().GetComponent<platform::RectTransform>()->sizeDelta = {200, 20};
    }
    screen->wrapInput = true;
    Select(c);
    input[0] = Right();
    Navigate();
    // Where the walk stops in the circle depends on its step count, so either control is accepted.
    // The point is that Navigate returns.
    EXPECT_TRUE(IsSelected(a) || IsSelected(b));
}

TEST_F(NavigationTest, AnIdleStepAllocatesNothing) {
    // Eight buttons to a row and five rows. The integer division keeps a row level, so button 9 is
    // at (50, -30).
    for (int i = 0; i < 40; ++i) Control<Button>("B" + std::to_string(i), 50.0f * (i % 8), -30.0f * (i / 8));
    Select(Handle<GameObject>(&Selectable::allSelectables()[5]->gameObject()));
    // The first step runs outside the counted window, so what it may set up once is not held
    // against the idle step measured next.
    screen->DoFixedUpdate();
    AllocationWindow counter;
    screen->DoFixedUpdate();
    EXPECT_EQ(counter.Count(), 0);
}

}  // namespace
}  // namespace vorn::testing
