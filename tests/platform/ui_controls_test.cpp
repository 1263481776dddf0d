/*
 * Tests buttons, toggles, sliders and text fields by calling their methods directly, without real
 * input or drawing. The fixture builds a fresh world with one root that carries the event system,
 * and Make hangs each control below it. Selection goes through the event system, while press,
 * value and focus are set on the control itself. Listeners write into local counters and lists, so
 * a test can check how often and in which order notices arrive, as well as the final state.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/object/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

namespace vorn::platform {
namespace {

class UiControls : public ::testing::Test {
public:
    void SetUp() override {
        World::Reset();
        root = World::CreateGameObject("Root");
        events = root->AddComponent<EventSystem>();
    }
    void TearDown() override { World::Reset(); }

    // Creates an object with one component of type T. Without a parent it goes below root, so
    // SetUp must have run first.
    template <class T>
    Handle<T> Make(const std::string& name, Handle<GameObject> parent = {}) {
        auto object = World::CreateGameObject(name, parent ? parent : root);
        return object->AddComponent<T>();
    }

    Handle<GameObject> root;
    Handle<EventSystem> events;
};

TEST_F(UiControls, InteractableFollowsTheControlAndEveryEnclosingGroup) {
    auto panel = World::CreateGameObject("Panel", root);
    auto group = panel->AddComponent<CanvasGroup>();
    auto button = Make<Button>("B", panel);
    EXPECT_TRUE(button->IsInteractable());
    // The button's own flag stays true here; only the group above it changes the answer.
    group->interactable = false;
    EXPECT_FALSE(button->IsInteractable());
    group->SetEnabled(false);  // a disabled group gates nothing
    EXPECT_TRUE(button->IsInteractable());
    button->SetInteractable(false);
    EXPECT_FALSE(button->IsInteractable());
}

TEST_F(UiControls, TheTargetGraphicIsTintedPerState) {
    auto button = Make<Button>("B");
    auto image = Make<Image>("Graphic", Handle<GameObject>(&button->gameObject()));
    button->targetGraphic = image;
    button->normalColor = Color::white;
    button->selectedColor = Color::green;
    button->pressedColor = Color::red;
    button->disabledColor = Color::black;
    struct Case {
        const char* name;
        bool selected, pressed, interactable;
        Color expected;
    };
    // Each row sets selection, interactability and press anew, so no state is left over from the
    // row before. The last two rows differ only in interactable, which shows that disabled beats
    // both other states.
    const Case cases[] = {
        {"normal", false, false, true, Color::white},
        {"selected", true, false, true, Color::green},
        {"pressed wins over selected", true, true, true, Color::red},
        {"disabled wins over all", true, true, false, Color::black},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        events->SetSelectedGameObject(c.selected ? Handle<GameObject>(&button->gameObject()) : Handle<GameObject>());
        button->SetInteractable(c.interactable);
        button->SetPressed(c.pressed);
        EXPECT_EQ(image->color, c.expected);
    }
}

TEST_F(UiControls, TheLiveListKeepsEnableOrder) {
    auto a = Make<Button>("A");
    auto b = Make<Toggle>("B");
    auto c = Make<Slider>("C");
    // Switching A off and on again moves it to the back: A, B, C becomes B, C, A.
    a->gameObject().SetActive(false);
    a->gameObject().SetActive(true);
    const std::vector<Selectable*> expected{b.Get(), c.Get(), a.Get()};
    EXPECT_EQ(Selectable::allSelectables(), expected);
    World::Destroy(Handle<GameObject>(&b->gameObject()));
    // The list is compared only after the frame's end has been run, once the destroyed toggle is
    // due to be gone.
    World::EndOfFrame();
    EXPECT_EQ(Selectable::allSelectables(), (std::vector<Selectable*>{c.Get(), a.Get()}));
}

TEST_F(UiControls, ButtonClickEvent) {
    auto button = Make<Button>("B");
    int clicks = 0;
    button->onClick.Add([&clicks] { ++clicks; });
    // The second listener adds 10, so a total of 11 proves that both ran exactly once.
    button->onClick.Add([&clicks] { clicks += 10; });
    EXPECT_EQ(button->onClick.listenerCount(), 2u);
    button->Press();
    EXPECT_EQ(clicks, 11);
    button->SetInteractable(false);
    button->Press();
    EXPECT_EQ(clicks, 11);
    button->onClick.RemoveAllListeners();
    EXPECT_EQ(button->onClick.listenerCount(), 0u);
    // Invoke is called directly, past the interactable check in Press, so an unchanged count shows
    // that the listeners are really gone.
    button->onClick.Invoke();
    EXPECT_EQ(clicks, 11);
}

TEST_F(UiControls, ToggleNotifiesOnChangesAndKeepsOneOnInItsGroup) {
    auto group = root->AddComponent<ToggleGroup>();
    auto a = Make<Toggle>("A");
    auto b = Make<Toggle>("B");
    auto check = Make<Image>("Check", Handle<GameObject>(&a->gameObject()));
    a->graphic = check;
    a->SetGroup(group);
    b->SetGroup(group);
    std::vector<std::string> heard;
    a->onValueChanged.Add([&heard](bool on) { heard.push_back(on ? "a on" : "a off"); });
    b->onValueChanged.Add([&heard](bool on) { heard.push_back(on ? "b on" : "b off"); });

    a->SetIsOn(true);
    a->SetIsOn(true);  // no change, no notice
    EXPECT_TRUE(check->gameObject().activeSelf());
    // Turning B on makes the group turn A off, and A's notice comes before B's: "a off", then "b
    // on".
    b->SetIsOn(true);
    EXPECT_FALSE(a->isOn());
    EXPECT_FALSE(check->gameObject().activeSelf());
    // The refused change sends no notice either. The only "b off" in the list comes from the Press
    // below, after allowSwitchOff is set.
    b->SetIsOn(false);  // the group allows no empty choice
    EXPECT_TRUE(b->isOn());
    group->allowSwitchOff = true;
    b->Press();
    EXPECT_FALSE(b->isOn());
    EXPECT_EQ(heard, (std::vector<std::string>{"a on", "a off", "b on", "b off"}));
}

TEST_F(UiControls, SliderClampsRoundsAndNotifiesOnChangesOnly) {
    auto slider = Make<Slider>("S");
    std::vector<float> heard;
    slider->onValueChanged.Add([&heard](float v) { heard.push_back(v); });
    slider->minValue = 0;
    slider->maxValue = 10;
    slider->wholeNumbers = true;
    struct Case {
        float set, expected;
    };
    // Halves go to the even neighbour.
    for (const Case& c : {Case{2.5f, 2}, Case{3.5f, 4}, Case{-3, 0}, Case{12, 10}, Case{10.2f, 10}}) {
        SCOPED_TRACE(c.set);
        slider->SetValue(c.set);
        EXPECT_EQ(slider->value(), c.expected);
    }
    // Five values give four notices: 2.5, 3.5, -3 and 12 become 2, 4, 0 and 10, and then 10.2
    // rounds to the 10 already held.
    EXPECT_EQ(heard, (std::vector<float>{2, 4, 0, 10}));
    // A normalized value is clamped to 0..1, so 1.5 gives the maximum. In the range 0..10, 0.3 is
    // the whole number 3 and survives the rounding.
    slider->SetNormalizedValue(1.5f);
    EXPECT_EQ(slider->value(), 10.0f);
    slider->SetNormalizedValue(0.3f);
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.3f);
}

TEST_F(UiControls, SliderPlacesFillAndHandleAndFollowsADrag) {
    auto slider = Make<Slider>("S");
    auto fill = Make<RectTransform>("Fill");
    auto handle = Make<RectTransform>("Handle");
    slider->fillRect = fill;
    slider->handleRect = handle;
    slider->maxValue = 100;
    // 0.75 of the range up to 100 is 75. The fill spans from 0 to 0.75 of the track and the
    // handle's anchor sits at the fill's end.
    slider->SetFromTrackFraction(0.75f);
    EXPECT_FLOAT_EQ(slider->value(), 75.0f);
    EXPECT_FLOAT_EQ(fill->anchorMin.x, 0.0f);
    EXPECT_FLOAT_EQ(fill->anchorMax.x, 0.75f);
    EXPECT_FLOAT_EQ(handle->anchorMin.x, 0.75f);

    slider->direction = Slider::Direction::TopToBottom;
    // This direction inverts the fraction: 1 - 0.25 = 0.75, so the value is 75 again. The fill
    // covers y 0.25 to 1, three quarters of the track, and the handle sits at 0.25.
    slider->SetFromTrackFraction(0.25f);  // a quarter down from the top
    EXPECT_FLOAT_EQ(slider->value(), 75.0f);
    EXPECT_FLOAT_EQ(fill->anchorMin.y, 0.25f);
    EXPECT_FLOAT_EQ(fill->anchorMax.y, 1.0f);
    EXPECT_FLOAT_EQ(handle->anchorMax.y, 0.25f);
}

TEST_F(UiControls, TextFieldTypesAtTheCaretOnceFocused) {
    auto field = Make<InputField>("F");
    // The first argument is the typed text, the second the number of Backspace presses. Without
    // focus both are dropped.
    field->OnUpdateSelected("ignored", 0);
    EXPECT_EQ(field->text(), "");
    field->OnPointerClick();
    ASSERT_TRUE(field->isFocused());
    field->OnUpdateSelected("127.0.0.1", 0);
    // One press takes the last of nine characters, which leaves eight and the caret at 8.
    field->OnUpdateSelected("", 1);
    EXPECT_EQ(field->text(), "127.0.0.");
    EXPECT_EQ(field->caretPosition(), 8);

    // A selection is replaced by typing and removed whole by Backspace.
    field->SetSelectionAnchorPosition(0);
    // The selection covers "127", so typing "10" turns "127.0.0." into "10.0.0.".
    field->SetSelectionFocusPosition(3);
    field->OnUpdateSelected("10", 0);
    EXPECT_EQ(field->text(), "10.0.0.");
    // The anchor lies behind the focus this time; the selection is the same range in either
    // direction, and one press removes both characters.
    field->SetSelectionAnchorPosition(2);
    field->SetSelectionFocusPosition(0);
    field->OnUpdateSelected("", 1);
    EXPECT_EQ(field->text(), ".0.0.");

    field->SetText("h\xC3\xA9");  // a two-byte character goes in one press
    // The text is three bytes long, so 3 is its end counted in bytes. One press must take both C3
    // and A9, or half a character would remain.
    field->SetCaretPosition(3);
    field->OnUpdateSelected("", 1);
    EXPECT_EQ(field->text(), "h");
    field->OnUpdateSelected("", 5);  // more presses than characters
    EXPECT_EQ(field->text(), "");
}

TEST_F(UiControls, ANonInteractableFieldTakesNoFocus) {
    auto field = Make<InputField>("F");
    // The click is the same one that gives focus in the test above, so only the interactable flag
    // makes the difference.
    field->SetInteractable(false);
    field->OnPointerClick();
    EXPECT_FALSE(field->isFocused());
}

}  // namespace
}  // namespace vorn::platform
