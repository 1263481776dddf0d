/*
 * Tests a dictionary that keeps its pairs in two parallel lists, with `_keys` ascending and
 * `_values[i]` belonging to `_keys[i]`. Compile-time assertions first settle which types count as
 * serializable, and the tests then change a dictionary and read both lists directly, so that a
 * value left at the wrong position shows up. Table-driven tests build a fresh dictionary for each
 * case that changes it. The later tests write the lists by hand to imitate loaded data, and use a
 * value type that throws on a chosen copy to check that a failed change leaves both lists intact.
 */
#include "data/SerializableDictionary.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/records/Ref.h"

namespace vorn {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A record compared by content.
struct Story {
    std::string name;
    template <class V>
    static void Fields(V& v) {
        v("name", &Story::name);
    }
    bool operator==(const Story&) const = default;
};

// A record without `==`: only the same object is equal.
struct Badge {
    int id = 0;
    template <class V>
    static void Fields(V& v) {
        v("id", &Badge::id);
    }
};

// Has no `Fields`, so it's rejected both as a plain value and behind a `Ref`.
struct Opaque {
    int x = 0;
};

enum class Side { Left, Right };

// Declares no `Fields` itself, yet `Ref<Clip>` must be accepted; the base is what sets it apart
// from `Opaque`.
struct Clip : platform::DataAsset {};
// `Fields` exists but needs an object to be called on, so having a member of that name must not be
// enough.
struct NonStaticFields {
    template <class V>
    void Fields(V& v);
};
// `Fields` is static here but takes an `int&`, so it can't accept a visitor of another type. The
// declaration needs no body because nothing calls it.
struct PlainFields {
    static void Fields(int&);
};

static_assert(SerializableType<int>);
static_assert(SerializableType<double>);
static_assert(SerializableType<bool>);
static_assert(SerializableType<Side>);
static_assert(SerializableType<std::string>);
static_assert(SerializableType<Story>);
static_assert(SerializableType<Ref<Clip>>);
// `Resource` is accepted around a type that isn't serializable itself, whereas `Ref<Opaque>` below
// is refused.
static_assert(SerializableType<Resource<Opaque>>);
static_assert(SerializableType<Ref<Story>>);
static_assert(SerializableType<const Badge*>);
static_assert(!SerializableType<Opaque>);
static_assert(!SerializableType<Ref<Opaque>>);
static_assert(!SerializableType<NonStaticFields>);
static_assert(!SerializableType<PlainFields>);
static_assert(!SerializableType<std::vector<int>>);
static_assert(!SerializableType<Ref<Ref<int>>>);

using Stories = SerializableDictionary<int, Ref<Story>>;
using Names = SerializableDictionary<int, std::string>;

// Each call creates a new object, so two stories of the same name are equal by content while being
// different objects.
Ref<Story> MakeStory(std::string name) { return New<Story>(Story{std::move(name)}); }

Names MakeNames() {
    Names names;
    names.Add(1, "one");
    names.Add(2, "two");
    names.Add(3, "three");
    return names;
}

TEST(SerializableDictionaryTest, InsertionsKeepKeysAscendingWithTheirValues) {
    // Added in the order 2, 0, 5, so the second insertion has to go in front of an existing pair
    // and the third at the end.
    const Ref<Story> two = MakeStory("two"), zero = MakeStory("zero"), five = MakeStory("five");
    Stories stories;
    stories.Add(2, two);
    stories.Add(0, zero);
    stories.Add(5, five);

    EXPECT_THAT(stories._keys, ElementsAre(0, 2, 5));
    EXPECT_THAT(stories._values, ElementsAre(zero, two, five));
    EXPECT_EQ(stories.Count(), 3);
    EXPECT_EQ(stories[2], two);

    std::vector<std::pair<int, Ref<Story>>> iterated;
    for (const auto& [key, value] : stories) iterated.emplace_back(key, value);
    EXPECT_THAT(iterated, ElementsAre(std::pair{0, zero}, std::pair{2, two}, std::pair{5, five}));

    // Held by value across `Clear`, to show that the lists handed out keep their contents when the
    // dictionary is emptied.
    std::vector<int> keys = stories.Keys();
    std::vector<Ref<Story>> values = stories.Values();
    stories.Clear();
    EXPECT_EQ(stories.Count(), 0);
    EXPECT_THAT(keys, ElementsAre(0, 2, 5));
    EXPECT_THAT(values, ElementsAre(zero, two, five));
}

TEST(SerializableDictionaryTest, AddOfAnExistingKeyThrowsAndChangesNothing) {
    Names names = MakeNames();
    try {
        names.Add(2, "again");
        FAIL() << "no error";
    } catch (const ArgumentException& error) {
        // The handler would also catch derived types such as `ArgumentNullException`, so `typeid`
        // pins the exact class.
        EXPECT_EQ(typeid(error), typeid(ArgumentException));
        EXPECT_STREQ(error.what(), "");
        EXPECT_THAT(error.ParamName(), IsEmpty());
    }
    EXPECT_THROW(names.Add({3, "again"}), ArgumentException);
    // Checked after both overloads have failed: neither the order nor the value stored under 2 or
    // 3 may have changed.
    EXPECT_THAT(names._keys, ElementsAre(1, 2, 3));
    EXPECT_THAT(names._values, ElementsAre("one", "two", "three"));
}

TEST(SerializableDictionaryTest, SetReplacesAPresentKeyAndInsertsAnAbsentOne) {
    Names names = MakeNames();
    names.Set(2, "deux");
    names.Set(0, "zero");
    EXPECT_THAT(names._keys, ElementsAre(0, 1, 2, 3));
    EXPECT_THAT(names._values, ElementsAre("zero", "one", "deux", "three"));
}

TEST(SerializableDictionaryTest, LookupOfAnAbsentKey) {
    Stories stories;
    const Ref<Story> story = MakeStory("found");
    stories.Add(4, story);

    // Absent keys on both sides of the stored 4: in a sorted list the place for 3 is taken by
    // another key, while the place for 5 is past the end.
    EXPECT_THROW(stories.Get(3), KeyNotFoundException);
    EXPECT_THROW(stories[5], KeyNotFoundException);
    EXPECT_FALSE(stories.ContainsKey(3));
    EXPECT_TRUE(stories.ContainsKey(4));

    // Starts out non-null, so the null seen after the failed lookup must have been written by
    // `TryGetValue`.
    Ref<Story> out = MakeStory("stale");
    EXPECT_FALSE(stories.TryGetValue(3, out));
    EXPECT_EQ(out, nullptr);
    EXPECT_TRUE(stories.TryGetValue(4, out));
    EXPECT_EQ(out, story);
}

TEST(SerializableDictionaryTest, RemoveByKey) {
    Names names = MakeNames();
    EXPECT_TRUE(names.Remove(2));
    // Removing an absent key reports false instead of throwing.
    EXPECT_FALSE(names.Remove(2));
    EXPECT_THAT(names._keys, ElementsAre(1, 3));
    EXPECT_THAT(names._values, ElementsAre("one", "three"));
}

TEST(SerializableDictionaryTest, ConstructionFromASourceAddsItsPairsInOrder) {
    const Names fromMap(std::map<int, std::string>{{9, "nine"}, {4, "four"}});
    EXPECT_THAT(fromMap._keys, ElementsAre(4, 9));
    EXPECT_THAT(fromMap._values, ElementsAre("four", "nine"));

    // A map already iterates in key order; this list doesn't, so the sorting has to come from the
    // dictionary.
    const Names fromList(std::vector<std::pair<int, std::string>>{{3, "c"}, {1, "a"}, {2, "b"}});
    EXPECT_THAT(fromList._keys, ElementsAre(1, 2, 3));
    EXPECT_THAT(fromList._values, ElementsAre("a", "b", "c"));

    using Source = std::vector<std::pair<int, std::string>>;
    // A repeated key in the source is an error, as it is for `Add`; the later pair doesn't replace
    // the earlier one.
    EXPECT_THROW(Names(Source{{1, "a"}, {1, "b"}}), ArgumentException);
    // A negative number is accepted and gives an empty dictionary.
    EXPECT_EQ(Names(-3).Count(), 0);
}

// Returns the message of the construction error, or an empty string if construction succeeds. The
// type check has to happen at run time: if the class rejected such types while compiling, these
// instantiations wouldn't build.
template <class TKey, class TValue>
std::string ConstructionError() {
    try {
        SerializableDictionary<TKey, TValue> dictionary;
        return "";
    } catch (const InvalidOperationException& error) {
        return error.what();
    }
}

TEST(SerializableDictionaryTest, UnserializableTypesFailAtConstruction) {
    // The extra parentheses keep the comma between the template arguments from splitting the
    // macro's arguments.
    EXPECT_EQ((ConstructionError<int, Opaque>()), "TValue can't be serialized.");
    EXPECT_EQ((ConstructionError<int, Ref<Opaque>>()), "TValue can't be serialized.");
    EXPECT_EQ((ConstructionError<Opaque, int>()), "TKey can't be serialized.");
    // With both types unserializable, the key is the one reported.
    EXPECT_EQ((ConstructionError<Opaque, Opaque>()), "TKey can't be serialized.");
    EXPECT_EQ((ConstructionError<Side, Ref<Story>>()), "");
    EXPECT_EQ((ConstructionError<std::string, Badge>()), "");
    EXPECT_THROW((SerializableDictionary<int, Opaque>(8)), InvalidOperationException);
}

TEST(SerializableDictionaryTest, EnumeratorWalksPairsInKeyOrder) {
    const Names names = MakeNames();
    auto enumerator = names.GetEnumerator();
    // Before the first `MoveNext`, `Current` is a default pair, here 0 and an empty string, and
    // doesn't throw.
    EXPECT_EQ(enumerator.Current(), (std::pair<int, std::string>{}));

    std::vector<std::pair<int, std::string>> seen;
    while (enumerator.MoveNext()) seen.push_back(enumerator.Current());
    EXPECT_THAT(seen, ElementsAre(std::pair{1, "one"}, std::pair{2, "two"}, std::pair{3, "three"}));
    EXPECT_FALSE(enumerator.MoveNext());
    EXPECT_THROW(enumerator.Reset(), NotSupportedException);

    // Disposing ends the walk but keeps the last pair: `MoveNext` turns false while `Current`
    // still gives 1 and "one".
    auto disposed = names.GetEnumerator();
    ASSERT_TRUE(disposed.MoveNext());
    disposed.Dispose();
    EXPECT_FALSE(disposed.MoveNext());
    EXPECT_EQ(disposed.Current(), (std::pair<int, std::string>{1, "one"}));
}

TEST(SerializableDictionaryTest, EnumeratorNoticesOnlyChangesOfCount) {
    // What the first `MoveNext` after the change should do: throw, report the end, or move on to
    // `yielded`.
    enum class Next { Modified, Ends, Yields };
    struct Case {
        const char* name;
        int advancesBefore;
        std::function<void(Names&)> change;
        Next next;
        std::pair<int, std::string> yielded;
    };
    // A removal before the first `MoveNext` goes unnoticed and the walk starts at key 2, so the
    // count to compare with isn't fixed by `GetEnumerator`. After three advances the pairs are
    // used up, and a removal then just ends the walk. Replacing a value keeps the count at 3, and
    // the next step yields the new "deux", so values are read as the walk reaches them.
    const std::vector<Case> cases = {
        {"remove midway", 1, [](Names& n) { n.Remove(3); }, Next::Modified, {}},
        {"add midway", 2, [](Names& n) { n.Add(7, "seven"); }, Next::Modified, {}},
        {"remove after the last", 3, [](Names& n) { n.Remove(1); }, Next::Ends, {}},
        {"replace a value", 1, [](Names& n) { n.Set(2, "deux"); }, Next::Yields, {2, "deux"}},
        {"remove before starting", 0, [](Names& n) { n.Remove(1); }, Next::Yields, {2, "two"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Names names = MakeNames();
        auto enumerator = names.GetEnumerator();
        for (int i = 0; i < c.advancesBefore; ++i) ASSERT_TRUE(enumerator.MoveNext());
        c.change(names);
        switch (c.next) {
            case Next::Modified:
                try {
                    enumerator.MoveNext();
                    ADD_FAILURE() << "no error";
                } catch (const InvalidOperationException& error) {
                    EXPECT_STREQ(error.what(), "Collection was modified.");
                }
                break;
            case Next::Ends:
                EXPECT_FALSE(enumerator.MoveNext());
                break;
            case Next::Yields:
                ASSERT_TRUE(enumerator.MoveNext());
                EXPECT_EQ(enumerator.Current(), c.yielded);
                break;
        }
    }
}

TEST(SerializableDictionaryTest, PairOperationsCompareTheValue) {
    struct Case {
        const char* name;
        int key;
        Ref<Story> value;
        // The expected result of both `Contains` and `Remove` for the pair.
        bool present;
    };
    const std::vector<Case> cases = {
        {"equal content, other object", 1, MakeStory("a"), true},
        {"different content", 1, MakeStory("b"), false},
        {"null against a stored story", 1, nullptr, false},
        {"null against a stored null", 2, nullptr, true},
        {"story against a stored null", 2, MakeStory("a"), false},
        {"absent key", 3, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rebuilt for each case because `Remove` may take a pair out.
        Stories stories;
        const Ref<Story> a = MakeStory("a");
        stories.Add(1, a);
        stories.Add(2, nullptr);
        const std::pair<int, Ref<Story>> pair{c.key, c.value};

        EXPECT_EQ(stories.Contains(pair), c.present);
        EXPECT_EQ(stories.Remove(pair), c.present);
        // A matching pair has just been removed, so its key is gone. For a mismatch the key stays:
        // key 1 with "b" is still there afterwards. Key 3 was never added, hence the exception for
        // it.
        EXPECT_EQ(stories.ContainsKey(c.key), !c.present && c.key != 3);
        EXPECT_EQ(stories.Count(), c.present ? 1 : 2);
    }
}

TEST(SerializableDictionaryTest, PairOperationsOnRecordsWithoutEqualityCompareIdentity) {
    SerializableDictionary<int, Ref<Badge>> badges;
    const Ref<Badge> badge = New<Badge>(Badge{7});
    badges.Add(1, badge);
    // Same id, 7, but another object: without `==` on the record, the pair doesn't match.
    EXPECT_FALSE(badges.Contains({1, New<Badge>(Badge{7})}));
    EXPECT_FALSE(badges.Remove({1, New<Badge>(Badge{7})}));
    EXPECT_TRUE(badges.Contains({1, badge}));
    EXPECT_TRUE(badges.Remove({1, badge}));
    EXPECT_EQ(badges.Count(), 0);
}

TEST(SerializableDictionaryTest, CopyTo) {
    using Pair = std::pair<int, std::string>;
    const Pair blank{-1, "blank"};
    struct Case {
        const char* name;
        bool nullArray;
        int length;
        int arrayIndex;
        // Null means the copy should succeed; `expected` is compared only then.
        const std::type_info* error;
        std::string paramName;
        std::vector<Pair> expected;
    };
    // Three pairs are copied, so an array of 5 has room from index 2 but not from 3, where two
    // places are left. An index of 6 is past the end yet counts as too little room, a plain
    // `ArgumentException`; only the negative index is out of range.
    const std::vector<Case> cases = {
        {"null array", true, 0, 0, &typeid(ArgumentNullException), "array", {}},
        {"negative index", false, 5, -1, &typeid(ArgumentOutOfRangeException), "arrayIndex", {}},
        {"too little room", false, 5, 3, &typeid(ArgumentException), "", {}},
        {"index past the end", false, 5, 6, &typeid(ArgumentException), "", {}},
        {"fills to the end", false, 5, 2, nullptr, "", {blank, blank, {1, "one"}, {2, "two"}, {3, "three"}}},
        {"exact fit", false, 3, 0, nullptr, "", {{1, "one"}, {2, "two"}, {3, "three"}}},
    };
    const Names names = MakeNames();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Filled with a recognisable pair, so that places before `arrayIndex` can be seen to stay
        // untouched.
        std::vector<Pair> array(c.length, blank);
        try {
            names.CopyTo(c.nullArray ? nullptr : &array, c.arrayIndex);
            EXPECT_EQ(c.error, nullptr) << "no error";
            EXPECT_EQ(array, c.expected);
        } catch (const ArgumentException& error) {
            ASSERT_NE(c.error, nullptr) << "unexpected error";
            EXPECT_EQ(typeid(error), *c.error);
            EXPECT_EQ(error.ParamName(), c.paramName);
            EXPECT_STREQ(error.what(), "");
            // A refused copy must not have written some of the pairs before throwing.
            EXPECT_EQ(array, std::vector<Pair>(c.length, blank));
        }
    }
}

TEST(SerializableDictionaryTest, NullPointerKeys) {
    using Labels = SerializableDictionary<Ref<std::string>, int>;
    Labels labels;
    labels.Add(New<std::string>("b"), 2);
    labels.Add(New<std::string>("a"), 1);
    // Pointer keys order and match by what they point at.
    EXPECT_EQ(*labels._keys.front(), "a");
    // A newly allocated "b" finds the value stored under a different "b" object.
    EXPECT_EQ(labels[New<std::string>("b")], 2);

    const Ref<std::string> null;
    int out = 0;
    // Each of these must refuse a null key by throwing, including `Add` given a pair.
    const std::vector<std::pair<const char*, std::function<void()>>> raising = {
        {"Add", [&] { labels.Add(null, 3); }},
        {"Add(pair)", [&] { labels.Add({null, 3}); }},
        {"Get", [&] { labels.Get(null); }},
        {"operator[]", [&] { labels[null]; }},
        {"Set", [&] { labels.Set(null, 3); }},
        {"ContainsKey", [&] { labels.ContainsKey(null); }},
        {"Remove", [&] { labels.Remove(null); }},
        {"TryGetValue", [&] { labels.TryGetValue(null, out); }},
    };
    for (const auto& [name, operation] : raising) {
        SCOPED_TRACE(name);
        try {
            operation();
            ADD_FAILURE() << "no error";
        } catch (const ArgumentNullException& error) {
            EXPECT_THAT(error.ParamName(), IsEmpty());
        }
    }
    // `Contains` and `Remove` given a pair differ from the operations above: a null key is simply
    // not found.
    EXPECT_FALSE(labels.Contains({null, 1}));
    EXPECT_FALSE(labels.Remove({null, 1}));
    EXPECT_EQ(labels.Count(), 2);
}

TEST(SerializableDictionaryTest, NormalizeAfterLoadRepairsStoredLists) {
    struct Case {
        const char* name;
        std::vector<int> keys;
        std::vector<std::string> values;
        bool changed;
        std::vector<int> expectedKeys;
        std::vector<std::string> expectedValues;
    };
    // Sorting must keep equal keys in stored order: 2, 1, 2 becomes 1, 2, 2, and dropping the
    // later 2 leaves "first". Lists of unequal length are cut to the shorter one, so three keys
    // with two values keep keys 1 and 2.
    const std::vector<Case> cases = {
        {"already in order", {1, 3, 5}, {"a", "c", "e"}, false, {1, 3, 5}, {"a", "c", "e"}},
        {"empty", {}, {}, false, {}, {}},
        {"unsorted", {5, 1, 3}, {"e", "a", "c"}, true, {1, 3, 5}, {"a", "c", "e"}},
        {"duplicate keeps the first stored", {2, 1, 2}, {"first", "a", "second"}, true, {1, 2}, {"a", "first"}},
        {"trailing duplicate", {1, 2, 2}, {"a", "b", "b2"}, true, {1, 2}, {"a", "b"}},
        {"fewer values", {1, 2, 3}, {"a", "b"}, true, {1, 2}, {"a", "b"}},
        {"fewer keys", {1}, {"a", "b"}, true, {1}, {"a"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Names names;
        // Written straight into the lists, bypassing `Add`, which would sort the keys and refuse
        // duplicates.
        names._keys = c.keys;
        names._values = c.values;
        EXPECT_EQ(names.NormalizeAfterLoad(), c.changed);
        EXPECT_EQ(names._keys, c.expectedKeys);
        EXPECT_EQ(names._values, c.expectedValues);
        for (std::size_t i = 0; i < c.expectedKeys.size(); ++i)
            EXPECT_EQ(names.Get(c.expectedKeys[i]), c.expectedValues[i]);
        // A second pass finds nothing left to repair, so it reports no change.
        EXPECT_FALSE(names.NormalizeAfterLoad());
    }

    SerializableDictionary<Ref<std::string>, int> labels;
    // The null key is dropped together with its value 0, and the rest are sorted by the strings
    // pointed at, giving 1 for "a" and 2 for "b".
    labels._keys = {New<std::string>("b"), nullptr, New<std::string>("a")};
    labels._values = {2, 0, 1};
    EXPECT_TRUE(labels.NormalizeAfterLoad());
    EXPECT_THAT(labels._values, ElementsAre(1, 2));
}

// A value whose copies and moves can fail, to show that a failing change leaves both lists as they were.
struct Fussy {
    int id = 0;
    // How many more copies or moves succeed before one throws; -1 turns failing off. With 2, two
    // succeed and the third throws. It's static, so all instances share one countdown.
    static inline int copiesBeforeFailure = -1;

    explicit Fussy(int id = 0) : id(id) {}
    Fussy(const Fussy& other) : id(other.id) { Tick(); }
    // Not `noexcept`, so a growing `std::vector` copies its elements instead of moving them.
    Fussy(Fussy&& other) : id(other.id) { Tick(); }
    Fussy& operator=(const Fussy& other) {
        // Ticks before writing, so a failed assignment leaves the target with its old id.
        Tick();
        id = other.id;
        return *this;
    }
    Fussy& operator=(Fussy&& other) {
        Tick();
        id = other.id;
        return *this;
    }
    bool operator==(const Fussy& other) const { return id == other.id; }

    template <class V>
    static void Fields(V& v) {
        v("id", &Fussy::id);
    }

    static void Tick() {
        if (copiesBeforeFailure == 0) {
            // Turned off before throwing, so a single failure happens per arming and later copies,
            // including those in the checks, succeed.
            copiesBeforeFailure = -1;
            throw std::runtime_error("copy failed");
        }
        if (copiesBeforeFailure > 0) --copiesBeforeFailure;
    }
};

TEST(SerializableDictionaryTest, FailedChangesLeaveBothListsUnchanged) {
    using Fussies = SerializableDictionary<int, Fussy>;
    // Against keys 1, 3, 5 these insert in the middle and at the front, replace a value in place,
    // and remove pairs that have others after them to shift.
    const std::vector<std::pair<const char*, std::function<void(Fussies&)>>> changes = {
        {"Add", [](Fussies& d) { d.Add(2, Fussy(20)); }},
        {"Set new", [](Fussies& d) { d.Set(0, Fussy(0)); }},
        {"Set present", [](Fussies& d) { d.Set(3, Fussy(33)); }},
        {"Remove", [](Fussies& d) { d.Remove(1); }},
        {"Remove(pair)", [](Fussies& d) { d.Remove({3, Fussy(30)}); }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        int failures = 0;
        // Each round lets one more copy succeed than the last, so the failure moves through every
        // copying step of the change until the change completes and the loop breaks.
        for (int copies = 0; copies < 100; ++copies) {
            Fussy::copiesBeforeFailure = -1;
            Fussies fussies;
            for (int key : {1, 3, 5}) fussies.Add(key, Fussy(key * 10));
            // Armed only after the dictionary is filled, since filling it copies values too.
            Fussy::copiesBeforeFailure = copies;
            try {
                change(fussies);
                Fussy::copiesBeforeFailure = -1;
                break;
            } catch (const std::runtime_error&) {
                ++failures;
            }
            EXPECT_THAT(fussies._keys, ElementsAre(1, 3, 5)) << "failing at copy " << copies;
            EXPECT_THAT(fussies._values, ElementsAre(Fussy(10), Fussy(30), Fussy(50))) << "failing at copy " << copies;
        }
        // If no round failed, the list checks above never ran and the case would prove nothing.
        EXPECT_GT(failures, 0);
        Fussy::copiesBeforeFailure = -1;
    }
}

}  // namespace
}  // namespace vorn
