/*
 * Tests Delegate, which binds a function, a closure or a method with its target, and Event, which
 * keeps such delegates in order and calls them in turn. Equality matters as much as calling, since
 * Event::Remove finds its handler by comparing delegates. Targets come as raw pointers, as handles
 * a test can invalidate and as World handles, and a delegate whose handle has lost its object must
 * do nothing when called. Many event tests use a journal of handler names, which shows who was
 * called and in what order. Two tests count allocations to show that calling, copying and raising
 * need none.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "platform/events/Delegate.h"
#include "platform/events/Event.h"
#include "platform/log/Log.h"
#include "platform/object/Component.h"
#include "platform/object/GameObject.h"
#include "platform/object/World.h"

#include "AllocationCounter.h"

namespace vorn::platform {
namespace {

using vorn::testing::AllocationWindow;

// A handle that a test can invalidate, standing in for a game object's. Unlike the world's handle it is not
// trivially copyable, so delegates must copy and release it properly.
template <class T>
struct FakeHandle {
    // All copies share this cell, so Destroy on one empties it for the delegates holding the
    // others. Equality compares cells and not addresses: two handles made separately for one
    // object are different.
    std::shared_ptr<T*> slot;

    explicit FakeHandle(T* object) : slot(std::make_shared<T*>(object)) {}
    T* Get() const { return *slot; }
    void Destroy() const { *slot = nullptr; }
    bool operator==(const FakeHandle& other) const { return slot == other.slot; }
};

struct Counter {
    int calls = 0;
    int total = 0;
    void Tick() { ++calls; }
    // Same body as Tick, so that comparing the two can turn only on which method is bound.
    void Other() { ++calls; }
    void Add(int amount) { total += amount; }
    int Plus(int x) const { return x + total; }
};

struct Derived : Counter {
    int extra = 0;
};

int freeCalls = 0;
void FreeTick() { ++freeCalls; }
void OtherFreeTick() {}

using Action = Delegate<void()>;

TEST(Delegate, EqualsWhenItCallsTheSameOperationOnTheSameTarget) {
    Counter a, b;
    Derived derived;
    FakeHandle<Counter> handleA(&a);
    FakeHandle<Counter> handleB(&b);
    Action lambda = [] {};
    Action copyOfLambda = lambda;
    // Two Actions made separately from this closure differ, while a copy of an Action equals its
    // source. To remove a lambda from an event one therefore has to keep the Action that was
    // added.
    auto closure = [] {};

    struct Case {
        const char* name;
        Action left, right;
        bool equal;
    };
    const Case cases[] = {
        {"same method, same target", Action::Of<&Counter::Tick>(&a), Action::Of<&Counter::Tick>(&a), true},
        {"same method, other target", Action::Of<&Counter::Tick>(&a), Action::Of<&Counter::Tick>(&b), false},
        {"other method, same target", Action::Of<&Counter::Tick>(&a), Action::Of<&Counter::Other>(&a), false},
        {"same method, same handle", Action::Of<&Counter::Tick>(handleA), Action::Of<&Counter::Tick>(handleA), true},
        {"same method, other handle", Action::Of<&Counter::Tick>(handleA), Action::Of<&Counter::Tick>(handleB), false},
        {"handle and raw pointer to one object", Action::Of<&Counter::Tick>(handleA), Action::Of<&Counter::Tick>(&a),
         true},
        {"derived object, base method", Action::Of<&Counter::Tick>(&derived),
         Action::Of<&Counter::Tick>(FakeHandle<Derived>(&derived)), true},
        {"same free function", Action::Of<&FreeTick>(), Action::Of<&FreeTick>(), true},
        {"free function by pointer", Action::Of<&FreeTick>(), Action(&FreeTick), true},
        {"other free function", Action::Of<&FreeTick>(), Action::Of<&OtherFreeTick>(), false},
        {"free function and method", Action::Of<&FreeTick>(), Action::Of<&Counter::Tick>(&a), false},
        {"lambda and its copy", lambda, copyOfLambda, true},
        {"two delegates of one closure", Action(closure), Action(closure), false},
        {"empty and empty", Action(), Action(), true},
        {"empty and bound", Action(), Action::Of<&FreeTick>(), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.left == c.right, c.equal) << c.name;
        // Checked both ways because the two sides may be bound differently, such as one by handle
        // and one by pointer.
        EXPECT_EQ(c.right == c.left, c.equal) << c.name << " (reversed)";
    }
}

TEST(Delegate, HandlesToDifferentObjectsAtOneAddressDiffer) {
    Counter a;
    FakeHandle<Counter> before{&a};
    before.Destroy();
    FakeHandle<Counter> after{&a};  // the address reused by a new object
    // Both were bound to &a, so the address alone could not tell them apart; the handle's cell
    // can.
    EXPECT_FALSE(Action::Of<&Counter::Tick>(before) == Action::Of<&Counter::Tick>(after));
}

TEST(Delegate, CallsItsTargetWithArgumentsAndResult) {
    Derived d;
    d.total = 10;
    auto add = Delegate<void(int)>::Of<&Counter::Add>(static_cast<Counter*>(&d));
    add(5);
    EXPECT_EQ(d.total, 15);

    const Derived& constTarget = d;
    auto plus = Delegate<int(int)>::Of<&Counter::Plus>(&constTarget);
    // 1 + 15: the call reads the total left by add(5).
    EXPECT_EQ(plus(1), 16);

    FakeHandle<Derived> handle{&d};
    auto tick = Action::Of<&Counter::Tick>(handle);
    tick();
    EXPECT_EQ(d.calls, 1);

    freeCalls = 0;
    Action::Of<&FreeTick>()();
    EXPECT_EQ(freeCalls, 1);

    int seen = 0;
    Delegate<void(int)> lambda = [&seen](int x) { seen = x; };
    lambda(7);
    EXPECT_EQ(seen, 7);
}

TEST(Delegate, TargetGoneMeansNoCall) {
    Counter c;
    c.total = 3;
    FakeHandle<Counter> handle{&c};
    auto tick = Action::Of<&Counter::Tick>(handle);
    auto plus = Delegate<int(int)>::Of<&Counter::Plus>(handle);
    ASSERT_TRUE(tick.IsAlive());
    EXPECT_EQ(plus(1), 4);

    handle.Destroy();
    EXPECT_FALSE(tick.IsAlive());
    EXPECT_TRUE(static_cast<bool>(tick)) << "still bound, only its target is gone";
    // TryInvoke reports whether a call was made; the plain call below is silently skipped.
    EXPECT_FALSE(tick.TryInvoke());
    tick();
    EXPECT_EQ(c.calls, 0);
    EXPECT_EQ(plus(1), 0) << "R{} when the target is gone";

    EXPECT_FALSE(Action().IsAlive());
    EXPECT_FALSE(Action().TryInvoke());
    // A null target or function pointer can be bound, but the result counts as not alive.
    EXPECT_FALSE(Action::Of<&Counter::Tick>(static_cast<Counter*>(nullptr)).IsAlive());
    EXPECT_FALSE(Action(static_cast<void (*)()>(nullptr)).IsAlive());
}

struct Announcer : Component {
    int* heard = nullptr;
    void Announce(int round) { *heard += round; }
};

TEST(Delegate, BoundToAWorldHandleItStopsWhenTheObjectIsFreed) {
    int heard = 0;
    auto object = World::CreateGameObject("Announcer");
    Handle<Announcer> announcer = object.Get()->AddComponent<Announcer>();
    announcer.Get()->heard = &heard;
    using RoundHandler = Delegate<void(int)>;
    const auto bound = RoundHandler::Of<&Announcer::Announce>(announcer);
    EXPECT_TRUE(bound == RoundHandler::Of<&Announcer::Announce>(announcer.Get()));
    using Query = Delegate<bool()>;
    EXPECT_TRUE(Query::Of<&Component::enabled>(announcer) ==
                Query::Of<&Component::enabled>(Handle<Component>(announcer)))
        << "one object, whatever the handle's static type";

    // Destroy marks the object and EndOfFrame frees it, so bound(2) still arrives and bound(3)
    // does not.
    World::Destroy(object);
    bound(2);
    EXPECT_EQ(heard, 2) << "alive until the end of the frame that destroyed it";
    World::EndOfFrame();
    EXPECT_FALSE(bound.IsAlive());
    bound(3);
    EXPECT_EQ(heard, 2);
    // This keeps a dead handler removable, since a caller can still name it.
    EXPECT_TRUE(bound == RoundHandler::Of<&Announcer::Announce>(announcer)) << "still names the object it was bound to";

    auto successor = World::CreateGameObject("Announcer").Get()->AddComponent<Announcer>();
    // Even if the new object takes over the freed memory, an old handler must not pass for one of
    // its own.
    EXPECT_FALSE(bound == RoundHandler::Of<&Announcer::Announce>(successor));
    // No fixture does this here, so the test clears the global World itself.
    World::Reset();
}

TEST(Delegate, CopiesShareTheCallableAndOutliveTheOriginal) {
    auto calls = std::make_shared<int>(0);
    Action copy;
    {
        Action original = [calls] { ++*calls; };
        copy = original;
        original();
    }
    copy();
    EXPECT_EQ(*calls, 2);
    // One reference is the local `calls`, the other the capture in the closure that `copy` keeps
    // alive after `original` is gone.
    EXPECT_EQ(calls.use_count(), 2) << "one closure shared by the copies";
    copy = Action();
    EXPECT_EQ(calls.use_count(), 1) << "the last copy releases the closure";
}

TEST(Delegate, CallingAndCopyingAllocateNothing) {
    Counter c;
    FakeHandle<Counter> handle{&c};
    // Long enough to need heap memory, so a delegate that copied its closure would show up in the
    // count.
    std::string big(100, 'x');
    // Built before the window opens: making a delegate may allocate, calling or copying it may
    // not.
    const Action bound[] = {Action::Of<&Counter::Tick>(handle), Action::Of<&Counter::Tick>(&c), Action::Of<&FreeTick>(),
                            Action([big, &c] { c.calls += static_cast<int>(big.size()); })};
    AllocationWindow window;
    for (const Action& d : bound) {
        Action copy = d;
        copy();
        EXPECT_TRUE(copy.TryInvoke());
    }
    EXPECT_EQ(window.Count(), 0);
}

using IntEvent = Event<void(int)>;
using Handler = IntEvent::Handler;

// Records every call in order, by handler name.
struct Journal {
    std::vector<std::string> calls;
    struct Listener {
        Journal* journal;
        std::string name;
        void Heard(int) { journal->calls.push_back(name); }
    };
    // The listeners point back at this object, so a Journal must not be copied or moved: the
    // copy's listeners would write into the original.
    Listener a{this, "A"}, b{this, "B"}, c{this, "C"};
    // Built afresh on each call, yet equal to the earlier ones, being the same method on the same
    // listener; that lets Remove(j.A()) undo Add(j.A()).
    Handler A() { return Handler::Of<&Listener::Heard>(&a); }
    Handler B() { return Handler::Of<&Listener::Heard>(&b); }
    Handler C() { return Handler::Of<&Listener::Heard>(&c); }
};

std::vector<std::string> Calls(const IntEvent& event, Journal& journal) {
    journal.calls.clear();
    event.Raise(0);
    return journal.calls;
}

using Names = std::vector<std::string>;

TEST(Event, AddingAndRemovingKeepTheOrderOfTheOccurrencesLeft) {
    Journal j;
    struct Case {
        const char* name;
        std::vector<std::pair<bool, Handler>> edits;  // true: add
        Names expected;
    };
    // Remove takes away one occurrence, the last: A, B, A without A leaves A, B and not B, A.
    // Removing what is not there changes nothing.
    const Case cases[] = {
        {"added twice runs twice", {{true, j.A()}, {true, j.A()}}, {"A", "A"}},
        {"one remove of two", {{true, j.A()}, {true, j.A()}, {false, j.A()}}, {"A"}},
        {"the last occurrence goes", {{true, j.A()}, {true, j.B()}, {true, j.A()}, {false, j.A()}}, {"A", "B"}},
        {"removing the only handler", {{true, j.A()}, {false, j.A()}}, {}},
        {"removing from a middle", {{true, j.A()}, {true, j.B()}, {true, j.C()}, {false, j.B()}}, {"A", "C"}},
        {"removing one never added", {{true, j.A()}, {true, j.B()}, {false, j.C()}}, {"A", "B"}},
        {"removing from an empty event", {{false, j.A()}}, {}},
    };
    for (const Case& c : cases) {
        IntEvent event;
        for (const auto& [add, handler] : c.edits) add ? event.Add(handler) : event.Remove(handler);
        EXPECT_EQ(Calls(event, j), c.expected) << c.name;
        EXPECT_EQ(event.HasListeners(), !c.expected.empty()) << c.name;
    }
}

TEST(Event, NobodyListening) {
    IntEvent event;
    EXPECT_FALSE(event.HasListeners());
    event.Raise(1);  // nothing to call, nothing to fail

    Journal j;
    event.Add(j.A());
    event.Remove(j.A());
    EXPECT_FALSE(event.HasListeners());
    EXPECT_TRUE(event.Handlers().empty());

    event.Add(Handler());
    EXPECT_FALSE(event.HasListeners()) << "an empty delegate is not a listener";
}

TEST(Event, RaiseCallsTheSnapshotTakenWhenItBegan) {
    Journal j;
    IntEvent event;
    struct Meddler {
        IntEvent* event;
        Handler toRemove, toAdd;
        void Heard(int) {
            event->Remove(toRemove);
            event->Add(toAdd);
        }
    } meddler{&event, j.B(), j.C()};

    // Goes first, so that its edits come before B's turn. The event holds the meddler and B when
    // the raise begins, the meddler and C when it ends.
    event.Add(Handler::Of<&Meddler::Heard>(&meddler));
    event.Add(j.B());
    // The meddler removes B and adds C while the raise runs: B is still called, C not yet.
    EXPECT_EQ(Calls(event, j), (Names{"B"}));
    event.Remove(Handler::Of<&Meddler::Heard>(&meddler));
    EXPECT_EQ(Calls(event, j), (Names{"C"}));
}

TEST(Event, AHandlerWithTargetGoneIsSkippedAndRemovedByTheRaiseThatFindsIt) {
    Journal j;
    FakeHandle<Journal::Listener> gone{&j.b};
    // A second cell for the same listener, so that the two can be destroyed apart from each other.
    FakeHandle<Journal::Listener> alsoGone{&j.b};
    IntEvent event;
    event.Add(j.A());
    event.Add(Handler::Of<&Journal::Listener::Heard>(gone));
    event.Add(j.C());
    gone.Destroy();

    CapturedLog log;
    EXPECT_EQ(Calls(event, j), (Names{"A", "C"}));
    // Finds nothing left to remove, which is why the log still has one line.
    EXPECT_EQ(Calls(event, j), (Names{"A", "C"}));
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Count("Event handler removed: its target no longer exists"), 1u);
    EXPECT_EQ(event.Handlers(), (std::vector<Handler>{j.A(), j.C()}));

    // Add takes a handler whose target is already gone; the next raise drops it. Together with the
    // one destroyed below, that makes two removals reported in one line.
    event.Add(Handler::Of<&Journal::Listener::Heard>(gone));
    event.Add(Handler::Of<&Journal::Listener::Heard>(alsoGone));
    alsoGone.Destroy();
    EXPECT_EQ(Calls(event, j), (Names{"A", "C"}));
    EXPECT_EQ(log.Count("Event handlers removed: 2 targets no longer exist"), 1u);
    EXPECT_EQ(event.Handlers().size(), 2u);
}

TEST(Event, ArgumentsReachEveryHandlerUnmoved) {
    Event<void(std::shared_ptr<int>, const std::string&)> event;
    std::vector<int> seenUses;
    std::vector<const std::string*> seenTexts;
    auto handler = [&](std::shared_ptr<int> p, const std::string& text) {
        // If the first call moved the pointer out, the second would find null and note -1.
        seenUses.push_back(p ? *p : -1);
        seenTexts.push_back(&text);
    };
    event.Add(handler);
    event.Add(handler);
    auto value = std::make_shared<int>(42);
    const std::string text = "K.O.";
    event.Raise(value, text);
    EXPECT_EQ(seenUses, (std::vector<int>{42, 42})) << "the first handler must not take the argument from the second";
    // Equal addresses show that the string is passed by reference throughout, with no copy between
    // caller and handler.
    EXPECT_EQ(seenTexts, (std::vector<const std::string*>{&text, &text}));
}

TEST(Event, RaiseAllocatesNothing) {
    Journal j;
    IntEvent event;
    event.Add(j.A());
    event.Add(j.B());
    // Gives the journal room beforehand, since growing the vector while it notes the calls would
    // be counted against Raise. The clear below keeps that room.
    j.calls.reserve(8);
    j.calls.clear();
    AllocationWindow window;
    event.Raise(1);
    EXPECT_EQ(window.Count(), 0);
}

}  // namespace
}  // namespace vorn::platform
