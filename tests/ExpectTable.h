#pragma once
// A table of (field, actual, expected) for a record's numbers, bools and enumerations, so one test shows every
// default at once and a failure names the field.
#include <gtest/gtest.h>

#include <initializer_list>

namespace vorn::testing {

struct Expect {
    template <class A, class E>
    Expect(const char* f, A a, E e) : field(f), actual(static_cast<double>(a)), expected(static_cast<double>(e)) {}
    const char* field;
    double actual;
    double expected;
};

inline void ExpectAll(std::initializer_list<Expect> table) {
    for (const auto& e : table) EXPECT_EQ(e.actual, e.expected) << e.field;
}

}  // namespace vorn::testing
