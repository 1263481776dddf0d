/*
 * Checks fuzzy inference from single membership functions up to whole rule systems. Labels built
 * from membership functions go into variables, variables into a system, and rules given as text
 * connect input labels to output labels. Evaluation turns the current inputs into rule strengths
 * and averages the strengths times the label centres for each requested output, or gives the
 * caller's default when no rule fires. Most system tests share a fixture that supplies the
 * variables but no rules, so each test adds the ones it needs after the variables exist. Refusals
 * are expected as FuzzyError and must leave the system or variable as it was.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>

#include "platform/fuzzy/Fuzzy.h"

namespace vorn::platform {
namespace {

using Fn = MembershipFunction;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// A point shared by two segments takes its value from the one that starts there. With the points
// 0.5, 0.5, 0.74, 0.76 the rise has no width, so 0.5 already lies on the plateau and gives 1. The
// last point starts no segment and gives 0, even where the fall is vertical.
TEST(FuzzyMembership, BreakPointsBelongToTheSegmentThatStartsThere) {
    // The falling edge at 2.75 gives (3 - 2.75) / (3 - 2) = 0.25. For the out-of-order triangle 2,
    // 1, 3 the expected 0.75 is the falling edge alone: (3 - 1.5) / (3 - 1).
    struct Case {
        const char* what;
        Fn function;
        float x;
        float expected;
    } cases[] = {
        {"rising edge", Fn::Trapezoid(0, 1, 2, 3), 0.25f, 0.25f},
        {"falling edge", Fn::Trapezoid(0, 1, 2, 3), 2.75f, 0.25f},
        {"first point", Fn::Trapezoid(0, 1, 2, 3), 0, 0},
        {"last point", Fn::Trapezoid(0, 1, 2, 3), 3, 0},
        {"beyond the last point", Fn::Trapezoid(0, 1, 2, 3), 9, 0},
        {"below the first point", Fn::Triangle(0, 1, 2), -5, 0},
        {"first two points coincide", Fn::Trapezoid(0.5f, 0.5f, 0.74f, 0.76f), 0.5f, 1},
        {"triangle with a vertical rise", Fn::Triangle(1, 1, 4), 1, 1},
        {"triangle peak", Fn::Triangle(0, 1, 2), 1, 1},
        {"last two points coincide", Fn::Trapezoid(0, 1, 2, 2), 2, 0},
        {"singleton at its value", Fn::Singleton(2), 2, 1},
        {"singleton next to its value", Fn::Singleton(2), 2.0001f, 0},
        {"NaN", Fn::Trapezoid(-1, 0, 1, 2), kNaN, 0},
        {"NaN on a singleton", Fn::Singleton(0), kNaN, 0},
        {"plus infinity on a shoulder", Fn::Trapezoid(0, 1, 2, 3), kInf, 0},
        {"minus infinity", Fn::Trapezoid(-1, 0, 1, 2), -kInf, 0},
        {"out-of-order points stay finite", Fn::Triangle(2, 1, 3), 1.5f, 0.75f},
    };
    for (const auto& c : cases) EXPECT_NEAR(c.function.Membership(c.x), c.expected, 1e-6) << c.what;
}

TEST(FuzzyMembership, CentreIsTheMeanOfTheFirstAndLastPoint) {
    // The inner points have no influence: (-1 + 0.15) / 2 = -0.425, although the peak is at 0.
    EXPECT_FLOAT_EQ(Fn::Trapezoid(-1, 0, 0, 0.15f).Centre(), -0.425f);
    EXPECT_FLOAT_EQ(Fn::Triangle(0.45f, 0.6f, 0.8f).Centre(), 0.625f);
    EXPECT_FLOAT_EQ(Fn::Singleton(3).Centre(), 3);
}

TEST(FuzzyVariable, RefusesLabelsThatLeaveTheRangeOrRepeatAName) {
    // The range includes both of its ends. NaN compares false with either limit, so a test for
    // "below or above" would not catch it, and it has a case of its own.
    struct Case {
        const char* what;
        Fn function;
        bool accepted;
    } cases[] = {
        {"inside", Fn::Triangle(0, 0.5f, 1), true},
        {"limits on the range's ends", Fn::Trapezoid(0, 0, 1, 1), true},
        {"starts below", Fn::Triangle(-0.1f, 0.5f, 1), false},
        {"ends above", Fn::Triangle(0, 0.5f, 1.1f), false},
        {"singleton outside", Fn::Singleton(2), false},
        {"NaN break point", Fn::Triangle(0, kNaN, 1), false},
    };
    for (const auto& c : cases) {
        // A fresh variable for each case, so that the name "L" is never refused as a repeat and an
        // empty label list proves that the refused label was not stored.
        LinguisticVariable v("x", 0, 1);
        if (c.accepted) {
            EXPECT_NO_THROW(v.AddLabel("L", c.function)) << c.what;
        } else {
            EXPECT_THROW(v.AddLabel("L", c.function), FuzzyError) << c.what;
            EXPECT_TRUE(v.Labels().empty()) << c.what;
        }
    }
    LinguisticVariable v("x", 0, 1);
    v.AddLabel("L", Fn::Singleton(0));
    // The repeated name alone causes this refusal: the new function differs and lies within the
    // range.
    EXPECT_THROW(v.AddLabel("L", Fn::Singleton(1)), FuzzyError);
    EXPECT_THROW(LinguisticVariable("y", 1, 0), FuzzyError);
}

// Inputs a and b whose labels are easy to read between 0 and 1: High is the value, Low is one minus it.
void AddInputs(InferenceSystem& s) {
    // The range reaches beyond 0 to 1 so that both triangles fit whole. Between 0 and 1 each then
    // shows a single straight edge: at 0.2, High is 0.2 and Low is 0.8.
    for (const char* name : {"a", "b"}) {
        LinguisticVariable v(name, -1, 2);
        v.AddLabel("High", Fn::Triangle(0, 1, 2)).AddLabel("Low", Fn::Triangle(-1, 0, 1));
        s.AddInputVariable(std::move(v));
    }
}

// Gives each test a new system with the inputs a and b and the outputs out and other, without
// rules. Rule names and rule counts therefore start fresh in every test.
class FuzzySystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        AddInputs(system);
        LinguisticVariable out("out", -1, 2);
        // The centres are 2 and 1, so the expected averages can be worked out by hand.
        out.AddLabel("Two", Fn::Singleton(2)).AddLabel("One", Fn::Triangle(0, 1, 2));
        system.AddOutputVariable(std::move(out));
        LinguisticVariable other("other", -1, 2);
        other.AddLabel("One", Fn::Singleton(1));
        system.AddOutputVariable(std::move(other));
    }

    // Measures how strongly a condition holds by making it the only rule of a separate system. The
    // output is then strength times the centre 2, divided by one fired rule, and halving it gives
    // the strength back. A strength of 0 fires no rule and returns -7 / 2 = -3.5, which no real
    // strength can equal.
    float StrengthOf(const std::string& condition, float a, float b) {
        InferenceSystem s;
        AddInputs(s);
        LinguisticVariable out("out", 0, 2);
        out.AddLabel("Two", Fn::Singleton(2));  // the value is twice the strength
        s.AddOutputVariable(std::move(out));
        s.NewRule("r", "IF " + condition + " THEN out IS Two");
        s.SetInput("a", a);
        s.SetInput("b", b);
        return s.Evaluate({"out"}, -7).at("out") / 2;
    }

    InferenceSystem system;
};

TEST_F(FuzzySystemTest, RefusesASecondVariableOfAName) {
    const LinguisticVariable again("a", 0, 1);
    EXPECT_THROW(system.AddInputVariable(again), FuzzyError);
    EXPECT_THROW(system.AddOutputVariable(again), FuzzyError);
    // Inputs and outputs share one set of names, so an input may not take an output's name either.
    // The counts below show that the refused variables were not added.
    EXPECT_THROW(system.AddInputVariable(LinguisticVariable("out", 0, 1)), FuzzyError);
    EXPECT_EQ(system.InputCount(), 2u);
    EXPECT_EQ(system.OutputCount(), 2u);
}

// AND multiplies, OR takes the larger side and NOT subtracts from one. For "a IS High AND b IS
// High OR b IS Low" that is max(0.5 * 0.2, 0.8) = 0.8; if OR were bound first, it would be 0.5 *
// 0.8 = 0.4.
TEST_F(FuzzySystemTest, RuleTextIsParsedWithItsPrecedenceAndOperators) {
    // a = 0.5: High 0.5, Low 0.5; b = 0.2: High 0.2, Low 0.8.
    struct Case {
        const char* condition;
        float expected;
    } cases[] = {
        {"a IS High", 0.5f},
        {"a IS NOT High AND b IS Low", 0.5f * 0.8f},
        {"a IS High AND b IS High OR b IS Low", 0.8f},         // AND binds tighter: (0.1) OR 0.8
        {"a IS High AND (b IS High OR b IS Low)", 0.4f},        // 0.5 * max(0.2, 0.8)
        {"NOT (a IS High AND b IS High)", 0.9f},                // 1 - 0.1
        {"NOT NOT  (b IS High)", 0.2f},                         // nested NOT
        {"(b IS High)", 0.2f},                                  // parentheses against names
        {" ((a IS High)OR(b IS Low))  ", 0.8f},
        {"a   IS    High    AND  b IS  NOT  High", 0.5f * 0.8f},  // runs of spaces
        {"NOT a IS High OR b IS High", 0.5f},
    };
    for (const auto& c : cases) EXPECT_NEAR(StrengthOf(c.condition, 0.5f, 0.2f), c.expected, 1e-6) << c.condition;
}

// Columns count from 1 and point at the start of the token that could not be accepted. Text that
// ends too early reports the column just past its end with an empty token: "IF a IS High THEN out
// IS" has 24 characters, hence column 25. Keywords are case-sensitive, so "if" and "is" are
// refused.
TEST_F(FuzzySystemTest, RefusedRuleTextNamesTheRuleColumnAndToken) {
    struct Case {
        const char* text;
        int column;
        const char* token;
    } cases[] = {
        {"if a IS High THEN out IS Two", 1, "if"},
        {"IF a IS High out IS Two", 14, "out"},
        {"IF a IS Any THEN out IS Two", 9, "Any"},
        {"IF a IS High THEN out IS Two extra", 30, "extra"},
        {"IF c IS High THEN out IS Two", 4, "c"},
        {"IF a is High THEN out IS Two", 6, "is"},
        {"IF a IS High THEN out IS Three", 26, "Three"},
        {"IF a IS High THEN a IS High", 19, "a"},
        {"IF out IS Two THEN out IS Two", 4, "out"},
        {"IF (a IS High THEN out IS Two", 15, "THEN"},
        {"IF a IS High AND THEN out IS Two", 18, "THEN"},
        {"IF a IS High THEN out IS", 25, ""},
        {"IF a IS High & b IS Low THEN out IS Two", 14, "&"},
        {"IF a IS NOT NOT High THEN out IS Two", 13, "NOT"},
    };
    for (const auto& c : cases) {
        try {
            system.NewRule("R", c.text);
            // Reached only when NewRule returns without throwing; otherwise a wrongly accepted
            // text would pass unnoticed.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const FuzzyError& e) {
            EXPECT_EQ(e.Rule(), "R") << c.text;
            EXPECT_EQ(e.Column(), c.column) << c.text << ": " << e.what();
            EXPECT_EQ(e.Token(), c.token) << c.text;
        }
    }
    // All the refused texts used the name "R". None may have been stored or have reserved the
    // name, so the first good rule can still take it, and the next one cannot.
    EXPECT_EQ(system.RuleCount(), 0u);
    system.NewRule("R", "IF a IS High THEN out IS Two");
    EXPECT_THROW(system.NewRule("R", "IF b IS High THEN out IS One"), FuzzyError);
}

TEST_F(FuzzySystemTest, DeepNestingIsRefusedNotOverflowed) {
    // The parentheses balance, so the depth alone is the reason for refusal.
    const std::string deep = std::string(10000, '(') + "a IS High" + std::string(10000, ')');
    EXPECT_THROW(system.NewRule("deep", "IF " + deep + " THEN out IS Two"), FuzzyError);
    const std::string nots = [] {
        std::string s;
        for (int i = 0; i < 10000; ++i) s += "NOT ";
        return s;
    }();
    EXPECT_THROW(system.NewRule("nots", "IF " + nots + "a IS High THEN out IS Two"), FuzzyError);
    EXPECT_EQ(system.RuleCount(), 0u);
}

TEST_F(FuzzySystemTest, AnOutputIsTheRuleCountAverageOfFiredRulesOrTheDefault) {
    system.NewRule("1", "IF a IS High THEN out IS Two");   // centre 2
    system.NewRule("2", "IF b IS High THEN out IS One");   // centre 1
    system.NewRule("3", "IF a IS Low THEN other IS One");  // centre 1
    system.SetInput("a", 1);
    system.SetInput("b", 0.5f);
    auto r = system.Evaluate({"out", "other"}, -3);
    ASSERT_EQ(r.size(), 2u);
    // Rule 1 fires at 1 and rule 2 at 0.5, so the sum 2.5 is divided by the two fired rules and
    // gives 1.25. Dividing by the sum of the strengths, 1.5, would give about 1.67.
    EXPECT_FLOAT_EQ(r.at("out"), (1 * 2 + 0.5f * 1) / 2);
    EXPECT_FLOAT_EQ(r.at("other"), -3);  // its only rule has strength 0
    EXPECT_FALSE(r.contains("a"));

    system.SetInput("b", 0);  // a rule at strength 0 does not count
    // Rule 1 alone remains: 1 * 2 / 1 = 2. Counting the silent rule 2 as well would halve this to
    // 1.
    EXPECT_FLOAT_EQ(system.Evaluate({"out"}, -3).at("out"), 2);
    // NaN and infinity belong to no label, so both High rules have strength 0 and the default
    // comes back instead of a NaN.
    system.SetInput("a", kNaN);
    system.SetInput("b", kInf);
    EXPECT_FLOAT_EQ(system.Evaluate({"out"}, -3).at("out"), -3);
}

TEST_F(FuzzySystemTest, EvaluationGivesExactlyTheRequestedNamesAndRefusesOthers) {
    EXPECT_TRUE(system.Evaluate({}, 0).empty());
    auto only = system.Evaluate({"other"}, 0.25f);
    ASSERT_EQ(only.size(), 1u);
    EXPECT_EQ(only[0].name, "other");
    // The system has no rules here, so the value is the default passed in.
    EXPECT_FLOAT_EQ(only[0].value, 0.25f);
    // One name that is not an output refuses the whole request, even beside a valid one; "a"
    // exists, but as an input.
    EXPECT_THROW(system.Evaluate({"out", "a"}, 0), FuzzyError);
    EXPECT_THROW(system.Evaluate({""}, 0), FuzzyError);
    EXPECT_THROW(system.Evaluate({"missing"}, 0), FuzzyError);
    EXPECT_THROW(system.SetInput("out", 1), FuzzyError);
    EXPECT_EQ(system.InputVariable("out"), nullptr);
    ASSERT_NE(system.InputVariable("a"), nullptr);
    EXPECT_FLOAT_EQ(system.Membership("a", "High", 0.25f), 0.25f);
    // An unknown label reads as membership 0, unlike an unknown variable name in SetInput, which
    // throws.
    EXPECT_FLOAT_EQ(system.Membership("a", "Nothing", 0.25f), 0);
}

// Looked up once by index, inputs and outputs give what their names give; results are found by name among many
// outputs added out of name order.
TEST_F(FuzzySystemTest, InputsAndOutputsByIndexActAsByName) {
    // Indices follow the order in which the inputs were added, and -1 stands for any name that is
    // not an input, outputs included.
    EXPECT_EQ(system.InputIndex("a"), 0);
    EXPECT_EQ(system.InputIndex("b"), 1);
    EXPECT_EQ(system.InputIndex("out"), -1);
    system.SetInput(system.InputIndex("b"), 0.5f);
    EXPECT_FLOAT_EQ(system.Input("b"), 0.5f);
    // With two inputs, 2 is the first index past the end. The -1 of a failed lookup is refused
    // too, so passing it on unchecked cannot change an input.
    EXPECT_THROW(system.SetInput(2, 1), FuzzyError);
    EXPECT_THROW(system.SetInput(-1, 1), FuzzyError);

    for (const char* name : {"zeta", "alpha", "mid", "beta"}) {
        LinguisticVariable v(name, -1, 2);
        v.AddLabel("One", Fn::Singleton(1));
        system.AddOutputVariable(std::move(v));
    }
    system.NewRule("1", "IF a IS High THEN zeta IS One");
    system.NewRule("2", "IF b IS High THEN mid IS One");
    system.NewRule("3", "IF a IS Low THEN out IS Two");
    // With a = 0.25 and b = 0.5, zeta becomes 0.25, mid 0.5 and out 0.75 * 2 = 1.5. No rule names
    // alpha, beta or other, so they take the default -3.
    system.SetInput("a", 0.25f);
    const std::set<std::string> names{"zeta", "alpha", "mid", "beta", "out", "other"};
    const FuzzyResults byName = system.Evaluate(names, -3);
    const FuzzyResults byIndex = system.EvaluateSelected(system.Select(names), -3);
    ASSERT_EQ(byIndex.size(), names.size());
    size_t i = 0;
    for (const std::string& name : names) {
        // The set iterates in sorted order, so this also checks that results come sorted by name,
        // whatever order the outputs were added in.
        EXPECT_EQ(byIndex[i].name, name);
        ASSERT_NE(byIndex.Find(name), nullptr) << name;
        EXPECT_EQ(*byIndex.Find(name), byName.at(name)) << name;
        ++i;
    }
    EXPECT_FLOAT_EQ(byIndex.at("zeta"), 0.25f);
    EXPECT_FLOAT_EQ(byIndex.at("alpha"), -3);
    // These names fall before the first result, between two neighbours and after the last one, the
    // places where a search in sorted names can go wrong. "outs" also extends a name that is
    // present.
    for (const char* absent : {"", "a", "aaa", "gamma", "outs", "zz"}) EXPECT_FALSE(byIndex.contains(absent)) << absent;

    EXPECT_THROW(system.Select({"zeta", ""}), FuzzyError);
    EXPECT_THROW(system.Select({"a"}), FuzzyError);
    // A default-made selection comes from no system, so it is refused instead of being taken for
    // an empty request.
    EXPECT_THROW(system.EvaluateSelected(OutputSelection{}, 0), FuzzyError);
    InferenceSystem other;
    LinguisticVariable out("out", 0, 1);
    out.AddLabel("One", Fn::Singleton(1));
    other.AddOutputVariable(std::move(out));
    // Both systems have an output called "out", but a selection is valid only for the system that
    // made it.
    EXPECT_THROW(system.EvaluateSelected(other.Select({"out"}), 0), FuzzyError);
}

TEST(FuzzyResults, OutliveTheirSystem) {
    FuzzyResults kept;
    {
        InferenceSystem s;
        LinguisticVariable out("out", 0, 1);
        out.AddLabel("One", Fn::Singleton(1));
        s.AddOutputVariable(std::move(out));
        // The system and its variables are destroyed at the end of this block, so the results must
        // own the names and values that are read afterwards.
        kept = s.Evaluate({"out"}, 0.5f);
    }
    EXPECT_FLOAT_EQ(kept.at("out"), 0.5f);
    EXPECT_THROW(kept.at("other"), std::out_of_range);
}

}  // namespace
}  // namespace vorn::platform
