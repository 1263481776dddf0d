/*
 * Checks the registry that lets code find types, make components, call operations and set static
 * fields by name. SetUp registers a small family of types under their names and bases, then
 * attaches operations and fields to them, in that order because attaching to an unknown name is
 * refused. Lookups start at one type's entry and go on to its bases by name, never down to
 * subtypes. Arguments travel as std::any and must match the registered type exactly, so refusals
 * are tested as closely as successes: false or an empty result and one logged warning. The
 * registry, the world and the static fields are shared by all tests and are reset around each.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>

#include "platform/log/Log.h"
#include "platform/object/World.h"
#include "platform/types/TypeRegistry.h"

namespace vorn::platform {
namespace {

struct Information {
    int level = 0;
};

// Abstract through Think, so it can be registered and looked up but not made by name. LevelOf
// returns a result and so is registered as a function, unlike SetLevel.
class Brain : public Component {
public:
    virtual int Think() const = 0;
    void SetLevel(int value) { level = value; }
    int LevelOf(int bonus) { return level + bonus; }
    int level = 0;
};

class RuleBrain : public Brain {
public:
    int Think() const override { return 1; }
    void SetInformation(const Information& info) { information = info; }
    Information information;
    bool awake = false;
    inline static std::string skin;

protected:
    // Leaves a trace that a component made by name was also woken, not merely constructed.
    void Awake() override { awake = true; }
};

class FuzzyBrain : public RuleBrain {
public:
    int Think() const override { return 2; }
};

// Derives from a registered type but has no entry of its own; the registry must not quietly treat
// it as a RuleBrain.
class Unregistered : public RuleBrain {};

// Has no default constructor, so it can be registered while making it by name has to fail.
class NeedsArgument : public Component {
public:
    explicit NeedsArgument(int) {}
};

// Not a component: it shows that any type can carry static fields and functions.
struct Tuning {
    inline static float speed = 1.0f;
};

class TypeRegistryTest : public ::testing::Test {
protected:
    // The static fields outlive each test, so they are put back here along with the registry.
    void SetUp() override {
        World::Reset();
        TypeRegistry::Reset();
        RuleBrain::skin.clear();
        Tuning::speed = 1.0f;
        TypeRegistry::Register<Brain>("Brain");
        // Serializable is only the name of a base; nothing is registered under it.
        TypeRegistry::Register<RuleBrain>("RuleBrain", "Brain", "Serializable");
        TypeRegistry::Register<FuzzyBrain>("FuzzyBrain", "RuleBrain");
        TypeRegistry::Register<NeedsArgument>("NeedsArgument");
        TypeRegistry::Register<Tuning>("Tuning");
        TypeRegistry::RegisterOperation<Brain, int>("Brain", "SetLevel", &Brain::SetLevel);
        TypeRegistry::RegisterOperation<RuleBrain, const Information&>("RuleBrain", "SetInformation",
                                                                      &RuleBrain::SetInformation);
        TypeRegistry::RegisterStaticField<std::string>("RuleBrain", "skin",
                                                       [](const std::string& s) { RuleBrain::skin = s; });
        TypeRegistry::RegisterStaticField<float>("Tuning", "speed", [](float v) { Tuning::speed = v; });
        fighter = World::CreateGameObject("Fighter");
    }
    void TearDown() override {
        World::Reset();
        TypeRegistry::Reset();
    }
    Handle<GameObject> fighter;
};

TEST_F(TypeRegistryTest, SearchClassFindsExactNamesOnly) {
    const TypeInfo* rule = TypeRegistry::SearchClass("RuleBrain");
    ASSERT_NE(rule, nullptr);
    EXPECT_EQ(rule->name(), "RuleBrain");
    EXPECT_EQ(TypeRegistry::SearchClass<RuleBrain>(), rule);
    // The match is exact, case included, and a name that is known only as someone's base has no
    // entry.
    for (const char* absent : {"Missing", "", "rulebrain", "Serializable"}) {
        EXPECT_EQ(TypeRegistry::SearchClass(absent), nullptr) << absent;
    }
    EXPECT_EQ(TypeRegistry::SearchClass<Unregistered>(), nullptr);

    TypeRegistry::Register<RuleBrain>("RuleBrain", "Brain");  // again: same entry, updated
    EXPECT_EQ(TypeRegistry::SearchClass("RuleBrain"), rule);
    // It began with two bases, Brain and Serializable. Registering again replaces the list instead
    // of adding to it, while pointers to the entry stay good.
    EXPECT_EQ(rule->bases().size(), 1u);

    TypeRegistry::Reset();
    EXPECT_EQ(TypeRegistry::SearchClass("Brain"), nullptr);
}

TEST_F(TypeRegistryTest, IsAFollowsBasesByName) {
    struct Case {
        const char* type;
        const char* base;
        bool expected;
    };
    // Bases are followed through their entries: FuzzyBrain names only RuleBrain, whose entry names
    // Serializable. That last name matches although it has no entry. The relation never runs from
    // a base to its subtype.
    for (const Case& c : {Case{"RuleBrain", "RuleBrain", true}, Case{"RuleBrain", "Brain", true},
                          Case{"RuleBrain", "Serializable", true}, Case{"FuzzyBrain", "Brain", true},
                          Case{"FuzzyBrain", "Serializable", true}, Case{"Brain", "RuleBrain", false},
                          Case{"RuleBrain", "FuzzyBrain", false}, Case{"Tuning", "Brain", false}}) {
        EXPECT_EQ(TypeRegistry::SearchClass(c.type)->IsA(c.base), c.expected) << c.type << " is a " << c.base;
    }
    EXPECT_TRUE(TypeRegistry::SearchClass("FuzzyBrain")->IsA<Brain>());
    EXPECT_FALSE(TypeRegistry::SearchClass("Brain")->IsA<FuzzyBrain>());
    // A C++ type without an entry has no name to look for, so the answer is false.
    EXPECT_FALSE(TypeRegistry::SearchClass("FuzzyBrain")->IsA<Unregistered>());
}

TEST_F(TypeRegistryTest, IsAEndsOnALoopOfBases) {
    // SetUp registered Tuning without bases; this gives it one that does not exist until the next
    // line closes the loop.
    TypeRegistry::Register<Tuning>("Tuning", "Loop");
    TypeRegistry::Register<Information>("Loop", "Tuning");
    EXPECT_TRUE(TypeRegistry::SearchClass("Loop")->IsA("Tuning"));
    // Brain is not on the loop, so the search cannot stop at a match and must notice that it has
    // come round.
    EXPECT_FALSE(TypeRegistry::SearchClass("Loop")->IsA("Brain"));
}

TEST_F(TypeRegistryTest, AddToMakesAComponentByName) {
    Handle<Component> added = TypeRegistry::SearchClass("FuzzyBrain")->AddTo(*fighter);
    // AddTo knows the type only at run time and returns a handle to the base class; the cast shows
    // that the object really is a FuzzyBrain.
    auto brain = HandleCast<FuzzyBrain>(added);
    ASSERT_TRUE(brain);
    EXPECT_TRUE(brain->awake);
    EXPECT_EQ(&brain->gameObject(), fighter.Get());
    EXPECT_EQ(fighter->GetComponent<Brain>(), added);
    // Asked through a reference to the base class, TypeOf still finds the entry of the actual
    // type.
    EXPECT_EQ(TypeRegistry::TypeOf(*added), TypeRegistry::SearchClass("FuzzyBrain"));
}

TEST_F(TypeRegistryTest, AddToRefusesTypesItCannotMake) {
    // Three reasons for refusal: an abstract class, one without a default constructor and one that
    // is not a component.
    for (const char* name : {"Brain", "NeedsArgument", "Tuning"}) {
        // A new log for each name, so the count of one belongs to this attempt alone.
        CapturedLog log;
        EXPECT_FALSE(TypeRegistry::SearchClass(name)->AddTo(*fighter)) << name;
        EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 1u) << name;
        EXPECT_TRUE(log.Contains(name));
    }
    // A refused type leaves nothing half made on the object.
    EXPECT_TRUE(fighter->GetComponents<Component>().empty());
}

TEST_F(TypeRegistryTest, InvokeCallsTheNamedOperation) {
    auto fuzzy = fighter->AddComponent<FuzzyBrain>();
    CapturedLog log;

    // The operation is registered on RuleBrain as taking a const reference; a plain Information
    // value fits it.
    EXPECT_TRUE(TypeRegistry::Invoke(*fuzzy, "SetInformation", Information{7}));
    EXPECT_EQ(fuzzy->information.level, 7);
    EXPECT_TRUE(TypeRegistry::Invoke(*fuzzy, "SetLevel", 3));  // registered on a base
    EXPECT_EQ(fuzzy->level, 3);
    // Starting from the entry of a base works as well, as the component is a Brain too.
    EXPECT_TRUE(TypeRegistry::SearchClass("Brain")->Invoke(*fuzzy, "SetLevel", 4));
    EXPECT_EQ(fuzzy->level, 4);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(TypeRegistryTest, InvokeRefusesWhatDoesNotFit) {
    auto rule = fighter->AddComponent<RuleBrain>();
    auto stray = fighter->AddComponent<Unregistered>();
    auto other = fighter->AddComponent<NeedsArgument>(0);
    const TypeInfo* ruleType = TypeRegistry::SearchClass("RuleBrain");
    struct Case {
        const char* what;
        std::function<bool()> call;
    };
    // Nothing is converted: 3L is a long and does not fit an int operation. The entry asked also
    // sets the limit: through Brain, SetInformation is unknown although the component has it, and
    // RuleBrain's entry refuses a component that is not a RuleBrain.
    const Case cases[] = {
        {"absent operation", [&] { return TypeRegistry::Invoke(*rule, "Forget", Information{1}); }},
        {"wrong argument type", [&] { return TypeRegistry::Invoke(*rule, "SetInformation", std::string("x")); }},
        {"no argument", [&] { return TypeRegistry::Invoke(*rule, "SetInformation", std::any()); }},
        {"near argument type", [&] { return TypeRegistry::Invoke(*rule, "SetLevel", 3L); }},
        {"operation of a subtype",
         [&] { return TypeRegistry::SearchClass("Brain")->Invoke(*rule, "SetInformation", Information{1}); }},
        {"another component", [&] { return ruleType->Invoke(*other, "SetInformation", Information{1}); }},
        {"unregistered type", [&] { return TypeRegistry::Invoke(*stray, "SetInformation", Information{1}); }},
    };
    for (const Case& c : cases) {
        CapturedLog log;
        EXPECT_FALSE(c.call()) << c.what;
        EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 1u) << c.what;
    }
    // Checked after all the cases, so a call that reported false but still ran would show here.
    EXPECT_EQ(rule->information.level, 0);
    EXPECT_EQ(rule->level, 0);
}

// One name may carry a form without an argument beside one with (a screen's TrySelectStage() and
// TrySelectStage(int)): each call reaches the form its argument fits, and registering a form again replaces it.
TEST_F(TypeRegistryTest, OneNameCarriesAFormWithoutAndAFormWithAnArgument) {
    auto rule = fighter->AddComponent<RuleBrain>();
    // The two forms write different values, -1 and the argument, so the level tells which one ran.
    TypeRegistry::RegisterOperation<RuleBrain>("RuleBrain", "Wake", [](RuleBrain& b) { b.level = -1; });
    TypeRegistry::RegisterOperation<RuleBrain, int>("RuleBrain", "Wake", [](RuleBrain& b, int v) { b.level = v; });
    const TypeInfo* type = TypeRegistry::SearchClass("RuleBrain");
    EXPECT_EQ(*type->OperationArgument("Wake"), typeid(void));
    // The second parameter asks for the form with an argument; without it the form without one is
    // preferred, reported as void.
    EXPECT_EQ(*type->OperationArgument("Wake", true), typeid(int));
    EXPECT_EQ(*type->OperationArgument("SetLevel"), typeid(int)) << "a name with one form gives it either way";
    EXPECT_EQ(*type->OperationArgument("SetLevel", true), typeid(int));

    EXPECT_TRUE(TypeRegistry::Invoke(*rule, "Wake", std::any()));
    EXPECT_EQ(rule->level, -1);
    EXPECT_TRUE(TypeRegistry::Invoke(*rule, "Wake", 5));
    EXPECT_EQ(rule->level, 5);
    // Only the form with an int is replaced: 5 now gives 10, while the next call without an
    // argument still gives -1.
    TypeRegistry::RegisterOperation<RuleBrain, int>("RuleBrain", "Wake", [](RuleBrain& b, int v) { b.level = 2 * v; });
    EXPECT_TRUE(TypeRegistry::Invoke(*rule, "Wake", 5));
    EXPECT_EQ(rule->level, 10);
    EXPECT_TRUE(TypeRegistry::Invoke(*rule, "Wake", std::any()));
    EXPECT_EQ(rule->level, -1);
    CapturedLog log;
    // A float fits neither form, and the form without an argument is no fallback for it.
    EXPECT_FALSE(TypeRegistry::Invoke(*rule, "Wake", 1.5f));
    EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 1u);
}

TEST_F(TypeRegistryTest, SetStaticFieldByName) {
    EXPECT_TRUE(TypeRegistry::SetStaticField("RuleBrain", "skin", std::string("Night")));
    EXPECT_EQ(RuleBrain::skin, "Night");
    // There is one skin, held by RuleBrain, so setting it through the subtype changes what every
    // user of RuleBrain sees.
    EXPECT_TRUE(TypeRegistry::SetStaticField("FuzzyBrain", "skin", std::string("Dawn")));  // declared on a base
    EXPECT_EQ(RuleBrain::skin, "Dawn");
    EXPECT_TRUE(TypeRegistry::SetStaticField("Tuning", "speed", 2.5f));
    EXPECT_EQ(Tuning::speed, 2.5f);

    struct Case {
        const char* type;
        const char* field;
        std::any value;
    };
    // The first two rows hold near misses: 2.0 is a double and not a float, and a literal is
    // stored in std::any as a const char pointer and not as a std::string.
    for (const Case& c : {Case{"Tuning", "speed", 2.0}, Case{"RuleBrain", "skin", "C string"},
                          Case{"Tuning", "weight", 1.0f}, Case{"Missing", "speed", 1.0f},
                          Case{"Brain", "skin", std::string("a base does not see its subtypes")}}) {
        CapturedLog log;
        EXPECT_FALSE(TypeRegistry::SetStaticField(c.type, c.field, c.value)) << c.type << "." << c.field;
        EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 1u) << c.type << "." << c.field;
    }
    // The values set before the refused calls are still there.
    EXPECT_EQ(Tuning::speed, 2.5f);
    EXPECT_EQ(RuleBrain::skin, "Dawn");
}

TEST_F(TypeRegistryTest, RegisteringOnAnUnknownTypeIsRefused) {
    CapturedLog log;
    // The extra parentheses keep the comma between the template arguments from splitting the
    // macro's argument in two.
    EXPECT_FALSE((TypeRegistry::RegisterOperation<Brain, int>("Nobody", "SetLevel", &Brain::SetLevel)));
    EXPECT_FALSE(TypeRegistry::RegisterStaticField<float>("Nobody", "speed", [](float) {}));
    EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 2u);
    EXPECT_TRUE(log.Contains("Nobody"));
}

// Functions with a result are found by name and exact signature, on the type or a base; a member function called on
// a component of another type gives the result type's zero.
TEST_F(TypeRegistryTest, FunctionsAreFoundByNameAndExactSignature) {
    ASSERT_TRUE(TypeRegistry::RegisterMethod("Brain", "Level", &Brain::LevelOf));
    ASSERT_TRUE(TypeRegistry::RegisterFunction<float(const std::string&)>(
        "Tuning", "Scaled", [](const std::string& name) { return Tuning::speed * static_cast<float>(name.size()); }));
    const TypeInfo* fuzzy = TypeRegistry::SearchClass("FuzzyBrain");
    // A member function is looked up with the component as its first parameter, ahead of its own.
    auto* level = fuzzy->Function<int(Component&, int)>("Level");
    ASSERT_NE(level, nullptr) << "inherited from Brain";
    auto brain = fighter->AddComponent<FuzzyBrain>();
    brain->level = 4;
    // The level 4 plus the bonus 3.
    EXPECT_EQ((*level)(*brain, 3), 7);
    auto other = fighter->AddComponent<NeedsArgument>(1);
    EXPECT_EQ((*level)(*other, 3), 0);

    EXPECT_EQ(fuzzy->Function<float(Component&, int)>("Level"), nullptr) << "another result type";
    EXPECT_EQ(fuzzy->Function<int(Component&, int)>("Nothing"), nullptr);
    auto* scaled = TypeRegistry::SearchClass("Tuning")->Function<float(const std::string&)>("Scaled");
    ASSERT_NE(scaled, nullptr);
    // SetUp leaves the speed at 1, so three letters scale to 3.
    EXPECT_EQ((*scaled)("abc"), 3.0f);
    EXPECT_TRUE(TypeRegistry::SearchClass("RuleBrain")->HasStaticField("skin"));
    // The speed field belongs to Tuning, which is no base of RuleBrain.
    EXPECT_FALSE(TypeRegistry::SearchClass("RuleBrain")->HasStaticField("speed"));

    CapturedLog log;
    EXPECT_FALSE(TypeRegistry::RegisterFunction<int()>("Nobody", "Count", [] { return 1; }));
    EXPECT_TRUE(log.Contains("Nobody"));
}

}  // namespace
}  // namespace vorn::platform
