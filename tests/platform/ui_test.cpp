/*
 * Checks the UI components directly on objects in the World, without drawing or input. The
 * rectangle tests feed anchors, pivot, position and size into RectTransform and compare the
 * resulting world rectangles. The defaults tests pin the values new components start with. The
 * last group follows which EventSystem is current, and what it has selected, through enabling,
 * deactivation, destruction and a World reset. EventSystem::current() is shared static state, so
 * the tests depend on the reset around each of them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/math/Rect.h"
#include "platform/object/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/StandaloneInputModule.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextLabel.h"

namespace vorn::platform {
namespace {

// Resets before and after each test, so objects left by a test, and the current event system with
// them, do not reach the next one.
class UiTest : public ::testing::Test {
protected:
    void SetUp() override { World::Reset(); }
    void TearDown() override { World::Reset(); }
};

// One layout: the five RectTransform inputs and the world rectangle they must give inside the
// common parent. The name is printed when a comparison fails.
struct RectCase {
    std::string name;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect expected;
};

// The parent is offset from the origin so that a rectangle computed from (0, 0) instead of the parent's corner
// shows up.
TEST_F(UiTest, WorldRectFollowsAnchorsPivotAndOffsets) {
    const Rect parent{100, 50, 800, 600};
    // The expected size is the anchor span times the parent's size, plus sizeDelta. The pivot
    // point lies at that same fraction between the anchors, moved by anchoredPosition. For
    // "stretch with a margin" the width is 800 - 20 = 780, the pivot is at x = 100 + 400 = 500,
    // and the left edge is 500 - 390 = 110. Y grows upwards, so anchor 1 is the top: the band has
    // its upper edge at 650 - 10 = 640 and starts at 640 - 30 = 610.
    const std::vector<RectCase> cases = {
        {"stretch fills the parent", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 50, 800, 600}},
        {"stretch with a margin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {110, 70, 780, 560}},
        {"stretch shifted", {0, 0}, {1, 1}, {0, 0}, {5, -5}, {0, 0}, {105, 45, 800, 600}},
        {"horizontal band at the top", {0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {0, 30}, {100, 610, 800, 30}},
        {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {50, 40}, {110, 70, 50, 40}},
        {"top-right corner, pivot at its own top right", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {50, 40},
         {840, 590, 50, 40}},
        {"centred pivot at the centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100},
         {400, 300, 200, 100}},
        {"centred pivot, moved", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {30, -30}, {200, 100},
         {430, 270, 200, 100}},
        {"icon row: left edge, pivot (0, 0.5), anchor height 0.8", {0, 0.8f}, {0, 0.8f}, {0, 0.5f}, {64, 0},
         {32, 32}, {164, 514, 32, 32}},
        {"icon row: right edge, pivot (1, 0.5)", {1, 0.8f}, {1, 0.8f}, {1, 0.5f}, {-64, 0}, {32, 32},
         {804, 514, 32, 32}},
    };
    auto object = World::CreateGameObject("Element");
    auto rect = object->AddComponent<RectTransform>();
    // One component serves all cases, so each case must set all five inputs; one left out would
    // keep its value from the case before.
    for (const RectCase& c : cases) {
        rect->anchorMin = c.anchorMin;
        rect->anchorMax = c.anchorMax;
        rect->pivot = c.pivot;
        rect->anchoredPosition = c.anchoredPosition;
        rect->sizeDelta = c.sizeDelta;
        Rect actual = rect->GetWorldRect(parent);
        EXPECT_FLOAT_EQ(actual.x, c.expected.x) << c.name;
        EXPECT_FLOAT_EQ(actual.y, c.expected.y) << c.name;
        EXPECT_FLOAT_EQ(actual.width, c.expected.width) << c.name;
        EXPECT_FLOAT_EQ(actual.height, c.expected.height) << c.name;
    }
}

// GetWorldRect takes the parent rectangle as an argument, so the two objects need no parent link;
// the outer result is simply passed on to the inner call.
TEST_F(UiTest, NestedRectsComposeThroughTheParentsRect) {
    auto outer = World::CreateGameObject("Panel")->AddComponent<RectTransform>();
    outer->anchorMin = {0.5f, 0};
    outer->anchorMax = {1, 1};
    outer->sizeDelta = {-100, -100};
    auto inner = World::CreateGameObject("Button")->AddComponent<RectTransform>();
    inner->anchorMin = inner->anchorMax = {0, 1};
    inner->pivot = {0, 1};
    inner->sizeDelta = {60, 20};

    Rect panel = outer->GetWorldRect({0, 0, 1280, 720});
    // The anchors span half of 1280 and the whole of 720, so the size is 640 - 100 = 540 by 720 -
    // 100 = 620. The default pivot puts the centre at 0.75 * 1280 = 960 and 360, which gives the
    // corner 960 - 270 = 690 and 360 - 310 = 50.
    EXPECT_EQ(panel, (Rect{690, 50, 540, 620}));
    // Anchor and pivot are both the top left corner, so the button hangs from the panel's top: 50
    // + 620 - 20 = 650.
    EXPECT_EQ(inner->GetWorldRect(panel), (Rect{690, 650, 60, 20}));
}

TEST_F(UiTest, RootComponentsLiveOnTheirObjectsWithTheirDefaults) {
    auto group = World::CreateGameObject("CanvasGroup");
    // The canvas is a child of the group, which lets the test tell a lookup on one object from a
    // lookup through its children.
    auto canvasObject = World::CreateGameObject("Canvas", group);
    group->AddComponent<CanvasGroup>();
    canvasObject->AddComponent<Canvas>();
    canvasObject->AddComponent<EventSystem>();
    canvasObject->AddComponent<GraphicRaycaster>();
    canvasObject->AddComponent<StandaloneInputModule>();
    canvasObject->AddComponent<CanvasScaler>();

    auto canvasGroup = group->GetComponent<CanvasGroup>();
    ASSERT_TRUE(canvasGroup);
    EXPECT_EQ(canvasGroup->alpha, 1.0f);
    EXPECT_TRUE(canvasGroup->interactable);
    EXPECT_TRUE(canvasGroup->blocksRaycasts);
    // GetComponent looks on the object itself, so the child's Canvas is not found here, while
    // GetComponentInChildren finds it below.
    EXPECT_FALSE(group->GetComponent<Canvas>());

    auto canvas = canvasObject->GetComponent<Canvas>();
    ASSERT_TRUE(canvas);
    EXPECT_EQ(canvas->renderMode, RenderMode::ScreenSpaceOverlay);
    EXPECT_EQ(group->GetComponentInChildren<Canvas>(), canvas);
    EXPECT_TRUE(canvasObject->GetComponent<GraphicRaycaster>());

    auto module = canvasObject->GetComponent<StandaloneInputModule>();
    ASSERT_TRUE(module);
    EXPECT_EQ(module->submitButton, "Submit");
    EXPECT_EQ(module->cancelButton, "Cancel");

    auto scaler = canvasObject->GetComponent<CanvasScaler>();
    ASSERT_TRUE(scaler);
    EXPECT_EQ(scaler->uiScaleMode, ScaleMode::ConstantPixelSize);
    EXPECT_EQ(scaler->referencePixelsPerUnit, 100.0f);
    EXPECT_EQ(scaler->scaleFactor, 1.0f);
    EXPECT_EQ(scaler->referenceResolution, (Vector2{800, 600}));
    EXPECT_EQ(scaler->screenMatchMode, ScreenMatchMode::MatchWidthOrHeight);
    EXPECT_EQ(scaler->matchWidthOrHeight, 0.0f);
    EXPECT_EQ(scaler->physicalUnit, PhysicalUnit::Points);
    EXPECT_EQ(scaler->fallbackScreenDPI, 96.0f);
    EXPECT_EQ(scaler->defaultSpriteDPI, 96.0f);

    // Canvas components go with their object.
    World::Destroy(group);
    // Destruction is completed at the end of the frame. Just the group was destroyed, yet the
    // handle to the child's canvas is empty too, because children go with their parent.
    World::EndOfFrame();
    EXPECT_FALSE(canvas);
    EXPECT_FALSE(canvasGroup);
}

TEST_F(UiTest, ElementsDefaults) {
    auto object = World::CreateGameObject("Element");
    auto text = object->AddComponent<Text>();
    auto image = object->AddComponent<Image>();
    auto rect = object->AddComponent<RectTransform>();

    EXPECT_EQ(text->text, "");
    EXPECT_EQ(text->fontSize, 14);
    EXPECT_EQ(text->alignment, TextAnchor::UpperLeft);
    EXPECT_TRUE(text->supportRichText);

    // No sprite is a valid state for an Image, so code that reads the sprite has to allow for
    // null.
    EXPECT_EQ(image->sprite, nullptr);
    EXPECT_EQ(image->fillAmount, 1.0f);
    EXPECT_EQ(image->type, Image::Type::Simple);
    EXPECT_TRUE(image->color.Equals(Color::white));

    EXPECT_EQ(rect->pivot, (Vector2{0.5f, 0.5f}));
    // Text, Image and RectTransform live on one object side by side, and a lookup by type returns
    // the very component that was added.
    EXPECT_EQ(object->GetComponent<Text>(), text);
    EXPECT_EQ(object->GetComponent<Image>(), image);
}

TEST_F(UiTest, TextLabelDefaults) {
    auto label = World::CreateGameObject("Debugger1")->AddComponent<TextLabel>();
    EXPECT_EQ(label->text, "");
    EXPECT_EQ(label->pixelOffset, Vector2::zero);
    EXPECT_EQ(label->anchor, TextAnchor::UpperLeft);
    EXPECT_EQ(label->alignment, TextAlignment::Left);
    EXPECT_TRUE(label->color.Equals(Color::white));
    EXPECT_TRUE(label->richText);
    EXPECT_TRUE(label->enabled());
    // The numeric values matter because UI templates store alignment as a number. With three
    // anchors to a row, the right end of the first row is 2 and that of the third is 8.
    EXPECT_EQ(static_cast<int>(TextAnchor::UpperRight), 2);
    EXPECT_EQ(static_cast<int>(TextAnchor::LowerRight), 8);
}

// The current system behaves like the top of a stack ordered by the moment of enabling: adding,
// enabling or reactivating puts a system on top, and disabling, deactivating or destroying takes
// it out.
TEST_F(UiTest, CurrentEventSystemIsTheMostRecentlyEnabledLiveOne) {
    EXPECT_FALSE(EventSystem::current());

    auto first = World::CreateGameObject("First")->AddComponent<EventSystem>();
    EXPECT_EQ(EventSystem::current(), first);
    auto secondObject = World::CreateGameObject("Second");
    auto second = secondObject->AddComponent<EventSystem>();
    EXPECT_EQ(EventSystem::current(), second);

    // Disabling hands back to the one enabled before; enabling again puts it on top.
    second->SetEnabled(false);
    EXPECT_EQ(EventSystem::current(), first);
    second->SetEnabled(true);
    EXPECT_EQ(EventSystem::current(), second);
    // The second system stays enabled throughout, so the first can become current again only by
    // moving ahead of it when re-enabled.
    first->SetEnabled(false);
    first->SetEnabled(true);
    EXPECT_EQ(EventSystem::current(), first);

    // Deactivating the object stops it being live as well.
    first->gameObject().SetActive(false);
    EXPECT_EQ(EventSystem::current(), second);
    first->gameObject().SetActive(true);
    // Reactivating the object counts as a new enabling, so the first system comes out on top
    // although the second was live all along.
    EXPECT_EQ(EventSystem::current(), first);

    // A destroyed one stops being current at once, not only at the end of the frame.
    World::Destroy(first);
    EXPECT_EQ(EventSystem::current(), second);
    World::EndOfFrame();
    // Completing the destruction at the end of the frame must not disturb the choice already made.
    EXPECT_EQ(EventSystem::current(), second);

    // Destroys the whole object this time, not just the component; with no live system left,
    // current() gives an empty handle.
    World::Destroy(secondObject);
    World::EndOfFrame();
    EXPECT_FALSE(EventSystem::current());
}

TEST_F(UiTest, DisabledEventSystemOnAnInactiveObjectNeverBecomesCurrent) {
    auto live = World::CreateGameObject("Live")->AddComponent<EventSystem>();
    auto hidden = World::CreateGameObject("Hidden");
    hidden->SetActive(false);
    // Adding a component to an inactive object does not make it live, so the system added last
    // does not take over here.
    auto dormant = hidden->AddComponent<EventSystem>();
    EXPECT_EQ(EventSystem::current(), live);
    // Switched off before its object is activated: activation alone must not put a disabled
    // component on top.
    dormant->SetEnabled(false);
    hidden->SetActive(true);
    EXPECT_EQ(EventSystem::current(), live);
}

TEST_F(UiTest, SelectedObjectIsClearedByEmptyHandleAndByDestruction) {
    auto system = World::CreateGameObject("EventSystem")->AddComponent<EventSystem>();
    EXPECT_FALSE(system->currentSelectedGameObject());

    auto button = World::CreateGameObject("Button");
    system->SetSelectedGameObject(button);
    EXPECT_EQ(system->currentSelectedGameObject(), button);
    // An empty handle is the way to clear the selection.
    system->SetSelectedGameObject({});
    EXPECT_FALSE(system->currentSelectedGameObject());

    system->SetSelectedGameObject(button);
    World::Destroy(button);
    // Nobody clears the selection here; once the button is gone, the stored handle reads as empty
    // by itself.
    World::EndOfFrame();
    EXPECT_FALSE(system->currentSelectedGameObject());
}

TEST_F(UiTest, WorldResetLeavesNoCurrentEventSystem) {
    World::CreateGameObject("EventSystem")->AddComponent<EventSystem>();
    World::Reset();
    EXPECT_FALSE(EventSystem::current());
    // The reset must leave the bookkeeping usable, so a system created afterwards becomes current
    // as usual.
    auto fresh = World::CreateGameObject("EventSystem")->AddComponent<EventSystem>();
    EXPECT_EQ(EventSystem::current(), fresh);
}

}  // namespace
}  // namespace vorn::platform
