/*
 * Drives the object world through its public calls and checks handles, deferred and timed
 * destruction, hooks, activity, lookup, transforms, templates, and the start, frame and physics
 * passes. World, Templates and Time hold static state, so the shared fixture resets them around
 * each test. Two recording components append tagged strings to the fixture's calls vector, which
 * tests compare with an exact sequence after clearing out setup noise. Destruction has two stages:
 * Destroy marks, then EndOfFrame runs the hooks and empties the handles. Tests advance the world
 * themselves by calling FixedStep, EndOfFrame, StartPass and FramePass in the order under test.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <unordered_set>
#include <vector>

#include "platform/log/Log.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/object/Layers.h"
#include "platform/object/Template.h"
#include "platform/object/World.h"
#include "platform/time/Time.h"

namespace vorn::platform {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Writes "<tag>.<hook>" for every hook the engine calls.
class Recorder : public Component {
public:
    // The vector is borrowed, not owned. It must outlive the component, because teardown hooks
    // still write to it.
    Recorder(std::vector<std::string>* calls, std::string tag) : calls_(calls), tag_(std::move(tag)) {}
    // Optional. It runs after the OnDestroy note is recorded, so a test can act from inside the
    // engine's teardown.
    std::function<void()> onDestroy;

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override {
        Note("OnDestroy");
        if (onDestroy) onDestroy();
    }

private:
    void Note(const char* hook) { calls_->push_back(tag_ + "." + hook); }
    std::vector<std::string>* calls_;
    std::string tag_;
};

// Body and Arm carry no behaviour. Arm derives from Body so that a query for Body must return
// both, while a query for Arm must skip a plain Body.
class Body : public Component {};
class Arm : public Body {};

class ObjectsTest : public ::testing::Test {
protected:
    // Resetting before as well as after gives each test an empty world even when earlier code in
    // the same process left objects behind.
    void SetUp() override {
        World::Reset();
        Templates::Reset();
        Time::Reset();
    }
    // World::Reset still runs OnDisable and OnDestroy on components that are left. It has to
    // happen here because the calls vector they write to is a fixture member, which lives until
    // after TearDown.
    void TearDown() override {
        World::Reset();
        Templates::Reset();
        Time::Reset();
    }
    std::vector<std::string> calls;
};

// Compares axis by axis so that a failure names the axis. The tolerance is an absolute 1e-4,
// enough to absorb the rounding of rotations at the small coordinates used here.
void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// --- Handles and destruction ------------------------------------------------------------------------------------

TEST_F(ObjectsTest, DestroyedTreeStaysUsableUntilEndOfFrame) {
    auto parent = World::CreateGameObject("Parent");
    auto child = World::CreateGameObject("Child", parent);
    auto grandchild = World::CreateGameObject("Grandchild", child);
    auto part = grandchild->AddComponent<Body>();

    World::Destroy(parent);

    // Marked handles still convert to true. This is an ASSERT because the following lines
    // dereference all four.
    ASSERT_TRUE(parent && child && grandchild && part);
    EXPECT_TRUE(parent->destroying() && child->destroying() && grandchild->destroying() && part->destroying());
    EXPECT_EQ(&grandchild->transform().gameObject(), grandchild.Get());

    World::EndOfFrame();
    // Just the parent was passed to Destroy. All four handles emptying shows that the mark spread
    // down the hierarchy and on to components.
    EXPECT_FALSE(parent);
    EXPECT_FALSE(child);
    EXPECT_FALSE(grandchild);
    EXPECT_FALSE(part);
    EXPECT_EQ(parent.Get(), nullptr);
    EXPECT_FALSE(World::IsAlive(part.id()));
}

TEST_F(ObjectsTest, ReusedSlotDoesNotReviveOldHandle) {
    auto old = World::CreateGameObject("Old");
    auto oldId = old.id();
    // Marking alone does not free the slot; the end of the frame does. Without both calls "Fresh"
    // could not land in the slot of "Old".
    World::Destroy(old);
    World::EndOfFrame();

    auto fresh = World::CreateGameObject("Fresh");
    ASSERT_EQ(fresh.id().slot, oldId.slot);  // the scenario under test: the very same slot
    // An id is a slot plus a generation. The old id names the right slot but an outdated
    // generation, which is how a stale handle is told from the new object.
    EXPECT_NE(fresh.id().generation, oldId.generation);
    EXPECT_FALSE(old);
    EXPECT_FALSE(World::IsAlive(oldId));
    EXPECT_NE(old, fresh);
    EXPECT_EQ(fresh->name, "Fresh");
}

TEST_F(ObjectsTest, ResetEmptiesEveryHandleForGood) {
    auto a = World::CreateGameObject("A");
    auto part = a->AddComponent<Recorder>(&calls, "a");
    // Leaves a timed destroy pending, so that Reset has to deal with an object that is waiting but
    // not yet marked.
    World::Destroy(a, 1.0f);

    World::Reset();
    EXPECT_FALSE(a);
    EXPECT_FALSE(part);
    // Reset does not drop components silently: they get the same OnDisable and OnDestroy as in a
    // normal destruction, without waiting for the pending second.
    EXPECT_THAT(calls, ElementsAre("a.Awake", "a.OnEnable", "a.OnDisable", "a.OnDestroy"));

    // The same name again, so that a match by name could not hide an old handle that came back to
    // life.
    auto b = World::CreateGameObject("A");
    EXPECT_FALSE(a);
    EXPECT_NE(a, b);
    EXPECT_EQ(World::Find("A"), b);
}

TEST_F(ObjectsTest, HandleConversionsAndIdentity) {
    auto object = World::CreateGameObject("Fighter");
    Handle<Arm> arm = object->AddComponent<Arm>();
    // Converting towards a base type is implicit and keeps the id, so handles of different types
    // to one component compare equal.
    Handle<Component> asComponent = arm;
    Handle<Body> asBody = arm;

    EXPECT_EQ(asComponent, arm);
    EXPECT_EQ(asComponent.Get(), static_cast<Component*>(arm.Get()));
    // Going back down needs HandleCast, which looks at the real type of the component: Arm
    // succeeds, while the unrelated Recorder gives an empty handle.
    EXPECT_EQ(HandleCast<Arm>(asComponent), arm);
    EXPECT_EQ(HandleCast<Arm>(asComponent).Get(), arm.Get());
    EXPECT_FALSE(HandleCast<Recorder>(asComponent));
    // A handle built from a plain reference equals the original, so code holding just a pointer
    // can get back to a checked handle.
    EXPECT_EQ(Handle<Body>(&*asBody), asBody);

    Handle<GameObject> empty;
    EXPECT_FALSE(empty);
    EXPECT_EQ(empty, Handle<GameObject>());
    EXPECT_NE(empty, object);
    EXPECT_FALSE(World::IsAlive(ObjectId{}));

    std::unordered_set<ObjectId> keys{object.id(), arm.id()};
    EXPECT_EQ(keys.size(), 2u);
    // The key was stored from the Arm handle and is looked up through the Component handle. It is
    // found because both carry one id.
    EXPECT_TRUE(keys.contains(asComponent.id()));

    // Destroying through the base handle empties every typed handle to that component, but leaves
    // the object that carried it.
    World::Destroy(asComponent);
    World::EndOfFrame();
    EXPECT_FALSE(arm);
    EXPECT_FALSE(asBody);
    EXPECT_FALSE(HandleCast<Arm>(asComponent));
    EXPECT_TRUE(object);
}

TEST_F(ObjectsTest, DestroyingTwiceOrEmptyIsANoOp) {
    auto object = World::CreateGameObject("Once");
    object->AddComponent<Recorder>(&calls, "r");
    calls.clear();

    World::Destroy(Handle<GameObject>());
    World::Destroy(object);
    World::Destroy(object);
    // The object is already marked here, so this timed request must not lead to a second teardown
    // later.
    World::Destroy(object, 0.1f);
    World::EndOfFrame();
    World::Destroy(object);
    // Gives a leftover 0.1 second request the chance to fire. If one did, extra notes would appear
    // in the list below.
    for (int i = 0; i < 10; ++i) World::FixedStep();
    World::EndOfFrame();

    EXPECT_THAT(calls, ElementsAre("r.OnDisable", "r.OnDestroy"));
}

TEST_F(ObjectsTest, DestroyingOneComponentLeavesTheObject) {
    auto object = World::CreateGameObject("Fighter");
    auto first = object->AddComponent<Body>();
    auto second = object->AddComponent<Arm>();

    World::Destroy(first);
    // An Arm is also a Body, so once the first match is marked the search moves on to the second.
    EXPECT_EQ(object->GetComponent<Body>(), second);  // a marked component is no longer found
    World::EndOfFrame();

    EXPECT_FALSE(first);
    EXPECT_TRUE(object);
    EXPECT_TRUE(second);
    // Asking for Component matches any component type. The answer of 1 shows that the object's
    // transform is not counted in this list.
    EXPECT_EQ(object->GetComponents<Component>().size(), 1u);
}

TEST_F(ObjectsTest, WhatIsAddedToADestroyedObjectGoesWithIt) {
    auto doomed = World::CreateGameObject("Doomed");
    World::Destroy(doomed);
    // Three ways to join a marked tree follow: adding a component, creating a child, and moving an
    // existing object under it. All three must be gone after the same end of frame.
    auto latePart = doomed->AddComponent<Body>();
    auto lateChild = World::CreateGameObject("LateChild", doomed);
    auto moved = World::CreateGameObject("Moved");
    moved->transform().SetParent(&doomed->transform());

    EXPECT_TRUE(latePart->destroying());
    // The child takes on its parent's mark at creation, so a search by name already passes it
    // over.
    EXPECT_FALSE(World::Find("LateChild"));
    World::EndOfFrame();
    EXPECT_FALSE(latePart);
    EXPECT_FALSE(lateChild);
    EXPECT_FALSE(moved);
}

// Step counts that an error of one would change.
struct DelayCase {
    float seconds;
    int steps;
};

// Inherits the world resets from ObjectsTest and adds a delay with its expected step count as the
// parameter.
class DelayedDestroyTest : public ObjectsTest, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(DelayedDestroyTest, DestroysAfterExactlyTheStepsThatCoverTheDelay) {
    auto [seconds, steps] = GetParam();
    // The expected counts hold for this step length alone: 0.5 seconds at 1/60 second a step makes
    // 30 steps.
    Time::SetFixedDeltaTime(1.0f / 60.0f);
    auto object = World::CreateGameObject("Effect");
    World::Destroy(object, seconds);

    // Runs all steps but the last. EndOfFrame follows each one so that a mark set too early would
    // empty the handle and be caught below. With one step expected, the loop does not run.
    for (int i = 0; i < steps - 1; ++i) {
        World::FixedStep();
        World::EndOfFrame();
    }
    ASSERT_TRUE(object) << "gone after " << steps - 1 << " steps";
    EXPECT_FALSE(object->destroying());

    // The last step marks the object, and the end of the frame then removes it. Checking between
    // the two shows that a timed destroy goes through the same two stages as an immediate one.
    World::FixedStep();
    EXPECT_TRUE(object->destroying());
    EXPECT_FALSE(World::Find("Effect"));
    World::EndOfFrame();
    EXPECT_FALSE(object);
}

// Delays round up to whole steps: 0.51 seconds is 30.6 steps, so 31. A delay of exactly one step
// must not become two. The 6000 step case is long enough for rounding errors summed step by step
// to shift the count.
INSTANTIATE_TEST_SUITE_P(AtOneSixtieth, DelayedDestroyTest,
                         ::testing::Values(DelayCase{0.5f, 30}, DelayCase{1.0f / 60.0f, 1}, DelayCase{0.51f, 31},
                                           DelayCase{2.0f, 120}, DelayCase{100.0f, 6000}));

TEST_F(ObjectsTest, DelayedDestroyCountsFixedStepsOnly) {
    auto object = World::CreateGameObject("Effect");
    World::Destroy(object, 0.05f);
    // The delay of 0.05 seconds would be long over if a frame counted as time.
    for (int i = 0; i < 100; ++i) World::EndOfFrame();  // frames without steps: a paused game
    EXPECT_TRUE(object);

    // The timed request still pending does not block a later immediate one.
    World::Destroy(object, 0.0f);  // no delay at all: marked now
    EXPECT_TRUE(object->destroying());
}

// --- Hooks ------------------------------------------------------------------------------------------------------

TEST_F(ObjectsTest, HooksRunInLifecycleOrder) {
    auto object = World::CreateGameObject("Fighter");
    auto r = object->AddComponent<Recorder>(&calls, "r");
    EXPECT_THAT(calls, ElementsAre("r.Awake", "r.OnEnable"));

    calls.clear();
    r->SetEnabled(false);
    // Repeating the current state must not run the hook again, hence a single OnDisable below.
    r->SetEnabled(false);
    EXPECT_THAT(calls, ElementsAre("r.OnDisable"));
    EXPECT_FALSE(r->enabled());

    calls.clear();
    r->SetEnabled(true);
    // Destroy marks the component without calling hooks, so code later in the frame still finds it
    // enabled and intact.
    World::Destroy(r);
    EXPECT_THAT(calls, ElementsAre("r.OnEnable"));  // nothing more until the end of the frame

    calls.clear();
    World::EndOfFrame();
    EXPECT_THAT(calls, ElementsAre("r.OnDisable", "r.OnDestroy"));
}

TEST_F(ObjectsTest, DisabledComponentGetsOnlyOnDestroy) {
    auto object = World::CreateGameObject("Fighter");
    auto r = object->AddComponent<Recorder>(&calls, "r");
    // OnDisable pairs with OnEnable. This call already used up the pair, so destruction has just
    // OnDestroy left to run.
    r->SetEnabled(false);
    calls.clear();

    World::Destroy(object);
    World::EndOfFrame();
    EXPECT_THAT(calls, ElementsAre("r.OnDestroy"));
}

TEST_F(ObjectsTest, ActivityReachesComponentsThroughTheHierarchy) {
    auto root = World::CreateGameObject("Root");
    auto child = World::CreateGameObject("Child", root);
    auto sleeper = World::CreateGameObject("Sleeper", root);
    root->AddComponent<Recorder>(&calls, "root");
    child->AddComponent<Recorder>(&calls, "child");
    auto off = child->AddComponent<Recorder>(&calls, "off");
    sleeper->AddComponent<Recorder>(&calls, "sleeper");
    // Two kinds of exclusion: "off" is a disabled component on an active object, "sleeper" an
    // enabled component on an inactive object. Neither may get hooks when the root is toggled.
    off->SetEnabled(false);
    sleeper->SetActive(false);
    calls.clear();

    root->SetActive(false);
    // Hooks run from the parent down, and reach just the components that were live until now.
    EXPECT_THAT(calls, ElementsAre("root.OnDisable", "child.OnDisable"));
    EXPECT_FALSE(child->activeInHierarchy());
    // activeSelf is the object's own flag and stays set, while activeInHierarchy also depends on
    // the parents.
    EXPECT_TRUE(child->activeSelf());

    calls.clear();
    child->SetActive(false);  // already inactive in the hierarchy: no hooks
    child->SetActive(true);
    // The child is active itself but its root is not. Awake therefore runs at once, and OnEnable
    // waits until the root is active again.
    child->AddComponent<Recorder>(&calls, "late");
    EXPECT_THAT(calls, ElementsAre("late.Awake"));

    calls.clear();
    root->SetActive(true);
    EXPECT_THAT(calls, ElementsAre("root.OnEnable", "child.OnEnable", "late.OnEnable"));
    // The sleeper's own flag is still off, so waking the root does not wake it.
    EXPECT_FALSE(sleeper->activeInHierarchy());

    calls.clear();
    // A move can change activity just as SetActive does. Going under the inactive sleeper disables
    // the child's components, and going back to the top level enables them.
    child->transform().SetParent(&sleeper->transform());
    EXPECT_THAT(calls, ElementsAre("child.OnDisable", "late.OnDisable"));
    child->transform().SetParent(nullptr);
    // The list was not cleared after the first move, so it holds the hooks of both.
    EXPECT_THAT(calls, ElementsAre("child.OnDisable", "late.OnDisable", "child.OnEnable", "late.OnEnable"));
}

TEST_F(ObjectsTest, DestroyingWhileWalkingTheWorldIsSafe) {
    auto root = World::CreateGameObject("Root");
    for (const char* name : {"A", "B", "C"}) World::CreateGameObject(name, root)->AddComponent<Body>();
    auto other = World::CreateGameObject("Other");
    auto watcher = root->AddComponent<Recorder>(&calls, "w");
    // What an OnDestroy marks is destroyed in the same end of frame, and the hook still sees the world intact.
    bool sawChildren = false;
    // Captures locals by reference, which is fine because the hook runs inside the EndOfFrame call
    // further down, while they still exist.
    watcher->onDestroy = [&] {
        // All three children are marked by now. They must still be counted and reachable, so no
        // part of the tree may be taken apart before this hook has run.
        sawChildren = root->transform().childCount() == 3 && root->transform().GetChild(2)->gameObject().name == "C";
        World::Destroy(other);
    };

    // The count is read again on each turn. The loop reaches all three children because marking
    // does not shrink the list; if children left at once, every second one would be skipped.
    for (int i = 0; i < root->transform().childCount(); ++i) {
        Transform* child = root->transform().GetChild(i);
        for (auto& part : child->gameObject().GetComponents<Body>()) World::Destroy(part);
        World::Destroy(Handle<GameObject>(&child->gameObject()));
    }
    EXPECT_EQ(root->transform().childCount(), 3);
    World::Destroy(root);
    World::EndOfFrame();

    EXPECT_TRUE(sawChildren);
    EXPECT_FALSE(root);
    EXPECT_FALSE(other);
}

// --- Finding ----------------------------------------------------------------------------------------------------

TEST_F(ObjectsTest, WorldFindTakesTheFirstLiveObjectOfThatName) {
    auto first = World::CreateGameObject("Stage");
    auto second = World::CreateGameObject("Stage");
    auto hidden = World::CreateGameObject("Hidden", second);
    second->SetActive(false);

    EXPECT_EQ(World::Find("Stage"), first);
    EXPECT_EQ(World::Find("Hidden"), hidden);  // inactive objects are found
    EXPECT_FALSE(World::Find("Nothing"));

    World::Destroy(first);
    // The first "Stage" is marked, so the search goes on to the second, although that one is
    // inactive.
    EXPECT_EQ(World::Find("Stage"), second);
    World::Destroy(second);
    EXPECT_FALSE(World::Find("Stage"));
    // "Hidden" was not destroyed directly. It is a child of the second stage and took the mark
    // from it.
    EXPECT_FALSE(World::Find("Hidden"));
}

TEST_F(ObjectsTest, TransformFindLooksOneLevelPerPart) {
    auto model = World::CreateGameObject("Model");
    auto hips = World::CreateGameObject("Hips", model);
    auto spine = World::CreateGameObject("Spine", hips);
    auto head = World::CreateGameObject("Head", spine);
    Transform& t = model->transform();

    EXPECT_EQ(t.Find("Hips"), &hips->transform());
    // Spine is a grandchild. A path of one part looks through direct children and does not search
    // deeper.
    EXPECT_EQ(t.Find("Spine"), nullptr);
    EXPECT_EQ(t.Find("Hips/Spine/Head"), &head->transform());
    // Each part must name the next level down. This path leaves out Spine, so it fails even though
    // Head lies further below.
    EXPECT_EQ(t.Find("Hips/Head"), nullptr);
    EXPECT_EQ(t.childCount(), 1);
    EXPECT_EQ(t.GetChild(0), &hips->transform());
    // An index past the end or below zero gives null, so callers can test the result instead of
    // the range.
    EXPECT_EQ(t.GetChild(1), nullptr);
    EXPECT_EQ(t.GetChild(-1), nullptr);

    auto newHips = World::CreateGameObject("Hips", model);
    // Find passes over the marked Hips and takes the new one, but childCount still includes both
    // until the end of the frame.
    World::Destroy(hips);
    EXPECT_EQ(t.Find("Hips"), &newHips->transform());
    EXPECT_EQ(t.childCount(), 2);
    World::EndOfFrame();
    EXPECT_EQ(t.childCount(), 1);
    // With the old child gone, the remaining one moves from index 1 to 0. An index is therefore
    // not a lasting name for a child.
    EXPECT_EQ(t.GetChild(0), &newHips->transform());
}

TEST_F(ObjectsTest, GetComponentFamily) {
    auto root = World::CreateGameObject("Root");
    auto left = World::CreateGameObject("Left", root);
    auto deep = World::CreateGameObject("Deep", left);
    auto right = World::CreateGameObject("Right", root);
    auto body = root->AddComponent<Body>();
    auto arm = root->AddComponent<Arm>();
    auto deepArm = deep->AddComponent<Arm>();
    auto rightArm = right->AddComponent<Arm>();

    // Both components on the root are a Body. The one added first wins.
    EXPECT_EQ(root->GetComponent<Body>(), body);
    EXPECT_EQ(root->GetComponent<Arm>(), arm);
    EXPECT_FALSE(left->GetComponent<Body>());
    EXPECT_THAT(root->GetComponents<Body>(), ElementsAre(body, arm));
    EXPECT_THAT(left->GetComponents<Body>(), IsEmpty());

    EXPECT_EQ(root->GetComponentInChildren<Arm>(), arm);
    EXPECT_EQ(left->GetComponentInChildren<Arm>(), deepArm);
    // All of them: self first, then the hierarchy depth first.
    EXPECT_THAT(root->GetComponentsInChildren<Body>(), ElementsAre(body, arm, deepArm, rightArm));
    // Searches through children leave out inactive objects unless true is passed. Deep holds the
    // sole Arm below Left, so the default search there now finds nothing.
    deep->SetActive(false);
    EXPECT_FALSE(left->GetComponentInChildren<Arm>());
    EXPECT_EQ(left->GetComponentInChildren<Arm>(true), deepArm);
    EXPECT_THAT(root->GetComponentsInChildren<Arm>(), ElementsAre(arm, rightArm));
    EXPECT_THAT(root->GetComponentsInChildren<Arm>(true), ElementsAre(arm, deepArm, rightArm));
    World::Destroy(arm);
    // The root's own arm is marked and Deep is inactive, which leaves the arm on Right.
    EXPECT_EQ(root->GetComponentInChildren<Arm>(), rightArm);
    EXPECT_EQ(body->gameObject().GetComponent<Body>(), body);
    EXPECT_EQ(&body->transform(), &root->transform());
}

// --- Transforms -------------------------------------------------------------------------------------------------

TEST_F(ObjectsTest, WorldValuesGoThroughRotatedScaledParents) {
    auto parent = World::CreateGameObject("Parent");
    auto child = World::CreateGameObject("Child", parent);
    auto grandchild = World::CreateGameObject("Grandchild", child);
    Transform& p = parent->transform();
    Transform& c = child->transform();
    Transform& g = grandchild->transform();
    p.localPosition = {1, 2, 3};
    p.localRotation = Quaternion::Euler(0, 90, 0);  // +x turns to -z
    p.localScale = {2, 2, 2};
    c.localPosition = {1, 0, 0};
    c.localRotation = Quaternion::Euler(0, 90, 0);
    c.localScale = {1, 3, 1};
    g.localPosition = {0, 1, 1};

    // Scale, then rotate, then move: {1, 0, 0} doubles to {2, 0, 0}, turns to {0, 0, -2}, and
    // adding {1, 2, 3} gives {1, 2, 1}.
    ExpectNear(c.position(), {1, 2, 1});
    // Through the child, {0, 1, 1} scales to {0, 3, 1}, turns to {1, 3, 0} and moves to {2, 3, 0}.
    // Through the parent that doubles to {4, 6, 0}, turns to {0, 6, -4} and moves to {1, 8, -1}.
    ExpectNear(g.position(), {1, 8, -1});
    EXPECT_TRUE(g.rotation() == Quaternion::Euler(0, 180, 0));
    ExpectNear(g.lossyScale(), {2, 6, 2});
    ExpectNear(g.localPosition, {0, 1, 1});

    // The uneven scale of the child makes this a real test: the inverse must undo move, rotation
    // and per-axis scale in the reverse order.
    ExpectNear(c.InverseTransformPoint(c.TransformPoint({0.5f, -2, 4})), {0.5f, -2, 4});
    // The setters take world values and must turn them into local ones through both parents, so
    // reading the world value back gives the input.
    g.SetPosition({5, 5, 5});
    ExpectNear(g.position(), {5, 5, 5});
    g.SetRotation(Quaternion::Euler(30, 0, 0));
    EXPECT_TRUE(g.rotation() == Quaternion::Euler(30, 0, 0));
}

TEST_F(ObjectsTest, SetParentKeepsLocalOrWorldValues) {
    auto holder = World::CreateGameObject("Holder");
    holder->transform().localPosition = {10, 0, 0};
    holder->transform().localRotation = Quaternion::Euler(0, 90, 0);
    holder->transform().localScale = {2, 2, 2};

    auto kept = World::CreateGameObject("KeepsWorld");
    kept->transform().localPosition = {1, 2, 3};
    kept->transform().localRotation = Quaternion::Euler(0, 45, 0);
    // Passing true keeps the world values, so the local ones are recomputed. Under a parent scaled
    // by 2, the local scale has to become 0.5 for lossyScale to stay 1.
    kept->transform().SetParent(&holder->transform(), true);
    ExpectNear(kept->transform().position(), {1, 2, 3});
    EXPECT_TRUE(kept->transform().rotation() == Quaternion::Euler(0, 45, 0));
    ExpectNear(kept->transform().lossyScale(), {1, 1, 1});

    auto local = World::CreateGameObject("KeepsLocal");
    local->transform().localPosition = {1, 0, 0};
    local->transform().SetParent(&holder->transform());
    ExpectNear(local->transform().localPosition, {1, 0, 0});
    // Local values are kept, so the world position changes: {1, 0, 0} doubles, turns to {0, 0, -2}
    // and is moved by {10, 0, 0}.
    ExpectNear(local->transform().position(), {10, 0, -2});
    EXPECT_EQ(holder->transform().GetChild(1), &local->transform());
    EXPECT_EQ(local->transform().parent(), &holder->transform());
    EXPECT_EQ(&local->transform().root(), &holder->transform());
}

TEST_F(ObjectsTest, SetParentRefusesALoop) {
    CapturedLog log;
    auto top = World::CreateGameObject("Top");
    auto below = World::CreateGameObject("Below", top);

    // A loop would make any walk up or down the hierarchy endless. Both the move under a
    // descendant and the move under itself are refused, each with one warning, and the links stay
    // as they were.
    top->transform().SetParent(&below->transform());
    top->transform().SetParent(&top->transform());

    EXPECT_EQ(top->transform().parent(), nullptr);
    EXPECT_EQ(below->transform().parent(), &top->transform());
    EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 2u);
}

// --- Templates --------------------------------------------------------------------------------------------------

TEST_F(ObjectsTest, InstantiateMakesAFreshTreeEachTime) {
    int built = 0;
    // The builder refers to a local counter but stays registered until TearDown. It must not run
    // after the test body has ended.
    Templates::Register("Spark", [&](Handle<GameObject> parent) {
        ++built;
        auto root = World::CreateGameObject("Spark", parent);
        World::CreateGameObject("Glow", root)->AddComponent<Body>();
        return root;
    });
    auto holder = World::CreateGameObject("Holder");
    const Template* spark = Templates::Find("Spark");
    ASSERT_NE(spark, nullptr);

    auto a = Instantiate(*spark, holder);
    auto b = Instantiate(*spark, holder);
    EXPECT_EQ(built, 2);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    // Each call runs the builder again instead of sharing parts, so the two trees have separate
    // Glow children.
    EXPECT_NE(a->transform().Find("Glow"), b->transform().Find("Glow"));
    EXPECT_EQ(holder->transform().childCount(), 2);
    EXPECT_EQ(Templates::Find("Missing"), nullptr);
}

TEST_F(ObjectsTest, InstantiatePlacesUnderTheParentAndReportsMissingBuilders) {
    CapturedLog log;
    // This builder ignores the parent it is given, so Instantiate itself has to attach the result.
    Templates::Register("Loose", [](Handle<GameObject>) { return World::CreateGameObject("Loose"); });
    auto holder = World::CreateGameObject("Holder");
    auto loose = Instantiate(*Templates::Find("Loose"), holder);
    EXPECT_EQ(loose->transform().parent(), &holder->transform());

    // Registering a name again replaces the builder. The template is looked up anew here, not kept
    // from before.
    Templates::Register("Loose", [](Handle<GameObject>) { return World::CreateGameObject("Replaced"); });
    EXPECT_EQ(Instantiate(*Templates::Find("Loose"))->name, "Replaced");

    // A template without a builder gives an empty handle and a log line with its name, so callers
    // need to check the handle.
    EXPECT_FALSE(Instantiate(Template{"Empty", {}, {}}));
    EXPECT_TRUE(log.Contains("Empty"));
}

// --- Start and per-frame passes -----------------------------------------------------------------------------------

// Notes its Start and FrameUpdate; can make another starter from its own Start.
class Starter : public Component {
public:
    Starter(std::vector<std::string>* calls, std::string tag, int rank, bool perFrame = false)
        : calls_(calls), tag_(std::move(tag)), rank_(rank) {
        // Frame updates are asked for per component. The flag is set in the constructor, before
        // the component's Start can run.
        SetFrameUpdates(perFrame);
    }
    std::function<void()> onStart;

protected:
    void Start() override {
        calls_->push_back(tag_ + ".Start");
        if (onStart) onStart();
    }
    // Lower ranks start first within a pass.
    int StartRank() const override { return rank_; }
    void FrameUpdate() override { calls_->push_back(tag_ + ".Frame"); }
    void PhysicsStep() override { calls_->push_back(tag_ + ".Physics"); }

private:
    std::vector<std::string>* calls_;
    std::string tag_;
    int rank_;
};

TEST_F(ObjectsTest, StartPassOrdersByRankThenCreationAndStartsEachOnce) {
    auto game = World::CreateGameObject("Game");
    game->AddComponent<Starter>(&calls, "camera", 100);
    auto p1 = game->AddComponent<Starter>(&calls, "p1", -100);
    game->AddComponent<Starter>(&calls, "hud", 0);
    game->AddComponent<Starter>(&calls, "p2", -100);
    // Made during the pass: starts in the same pass, after those that were waiting.
    p1->onStart = [&] { game->AddComponent<Starter>(&calls, "shadow", -100); };

    auto hidden = World::CreateGameObject("Hidden");
    hidden->SetActive(false);
    hidden->AddComponent<Starter>(&calls, "late", -100);
    auto doomed = game->AddComponent<Starter>(&calls, "doomed", 0);
    // Marked before its Start, so "doomed" is missing from the list below.
    World::Destroy(doomed);

    World::StartPass();
    EXPECT_THAT(calls, ElementsAre("p1.Start", "p2.Start", "hud.Start", "camera.Start", "shadow.Start"));
    EXPECT_TRUE(p1->started());

    calls.clear();
    // A second pass finds nothing waiting, since a component starts once.
    World::StartPass();
    EXPECT_THAT(calls, IsEmpty());
    hidden->SetActive(true);  // an inactive component waits until it is live
    World::StartPass();
    EXPECT_THAT(calls, ElementsAre("late.Start"));
}

TEST_F(ObjectsTest, FramePassCallsStartedLiveComponentsThatAskInCreationOrder) {
    auto a = World::CreateGameObject("A");
    auto b = World::CreateGameObject("B");
    // "second" sits on the later object but is created before "first". The expected order follows
    // the components, not the objects that carry them.
    auto second = b->AddComponent<Starter>(&calls, "second", -5, true);
    auto first = a->AddComponent<Starter>(&calls, "first", 5, true);
    a->AddComponent<Starter>(&calls, "quiet", 0, false);
    World::FramePass();
    EXPECT_THAT(calls, IsEmpty()) << "nothing before its Start";

    World::StartPass();
    calls.clear();
    World::FramePass();
    EXPECT_THAT(calls, ElementsAre("second.Frame", "first.Frame"));

    calls.clear();
    second->SetEnabled(false);
    World::FramePass();
    first->SetFrameUpdates(false);
    World::FramePass();
    // The list covers two passes. In the first, "second" is disabled and "first" runs; in the
    // second, "first" has stopped asking too.
    EXPECT_THAT(calls, ElementsAre("first.Frame"));
}

TEST_F(ObjectsTest, PhysicsStepsReachStartedLiveComponentsThatAskOncePerFixedStep) {
    auto a = World::CreateGameObject("A");
    auto asks = a->AddComponent<Starter>(&calls, "asks", 0);
    a->AddComponent<Starter>(&calls, "quiet", 0);
    // Physics steps are a separate request from frame updates. "quiet" makes neither and stays out
    // of the list.
    asks->SetPhysicsSteps(true);
    World::FixedStep();
    EXPECT_THAT(calls, IsEmpty()) << "nothing before its Start";
    World::StartPass();
    calls.clear();
    World::FixedStep();
    // "asks" did not ask for frame updates, so this pass must add nothing to the single physics
    // note.
    World::FramePass();
    EXPECT_THAT(calls, ElementsAre("asks.Physics"));
    calls.clear();
    a->SetActive(false);
    World::FixedStep();
    EXPECT_THAT(calls, IsEmpty());
}

// --- Scene helpers ------------------------------------------------------------------------------------------------

TEST_F(ObjectsTest, LayersByName) {
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("Ground"), 8);
    // Names are case sensitive, and an unknown one gives -1.
    EXPECT_EQ(LayerMask::NameToLayer("ground"), -1);
    EXPECT_EQ(LayerMask::LayerToName(8), "Ground");
    // A mask has one bit per layer, so layer 8 is 1 << 8, or 256. The unknown name adds no bit.
    EXPECT_EQ(LayerMask::GetMask("Ground", "Nope"), 1u << 8);
}

TEST_F(ObjectsTest, TranslateAlongSelfOrWorldAxes) {
    auto parent = World::CreateGameObject("Parent");
    parent->transform().localRotation = Quaternion::Euler(0, 90, 0);
    auto child = World::CreateGameObject("Child", parent);
    child->transform().localPosition = {1, 0, 0};
    const Vector3 start = child->transform().position();

    child->transform().Translate({0, 0, 2}, Space::World);
    ExpectNear(child->transform().position(), start + Vector3{0, 0, 2});
    child->transform().Translate({1, 0, 0}, Space::Self);  // the child's x axis points along world -z
    // The world move added 2 along z and the move along the child's own x took 1 off, leaving 1
    // from the start.
    ExpectNear(child->transform().position(), start + Vector3{0, 0, 1});
}

TEST_F(ObjectsTest, InstantiateAtAPlaceUnderAParent) {
    Templates::Register("Spark", [](Handle<GameObject> parent) { return World::CreateGameObject("Spark", parent); });
    auto holder = World::CreateGameObject("Holder");
    holder->transform().localPosition = {10, 0, 0};
    // The place and rotation are world values even with a parent: x 1 under a holder at x 10
    // becomes a local x of -9.
    auto spark = Instantiate(*Templates::Find("Spark"), {1, 2, 3}, Quaternion::Euler(0, 0, 90), holder);
    ASSERT_TRUE(spark);
    EXPECT_EQ(spark->transform().parent(), &holder->transform());
    ExpectNear(spark->transform().position(), {1, 2, 3});
    ExpectNear(spark->transform().localPosition, {-9, 2, 3});
    // A quarter turn about z takes +x to +y, which checks the direction of the rotation as well as
    // its size.
    ExpectNear(spark->transform().rotation() * Vector3{1, 0, 0}, {0, 1, 0});
}

}  // namespace
}  // namespace vorn::platform
