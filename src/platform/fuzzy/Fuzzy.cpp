/*
 * Holds the value types of fuzzy inference: errors with a position, membership curves, variables
 * that own their labels, and lookup in evaluated results. A variable checks a label before storing
 * it, so later membership queries do no range checks. Results are searched by name through indexes
 * into a shared name list, which works only while the entries stay in name order.
 */
#include "platform/fuzzy/Fuzzy.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace vorn::platform {
namespace {

std::string Number(float x) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(x));
    return text;
}

}  // namespace
// The base class copies reason before reason_ takes it by move. what_ is built last, from members
// already set, so the class has to keep it declared after the others.
FuzzyError::FuzzyError(std::string reason, std::string rule, int column, std::string token)
    : std::runtime_error(reason),
      reason_(std::move(reason)),
      rule_(std::move(rule)),
      column_(column),
      token_(std::move(token)),
      what_(rule_.empty() ? Detail() : "rule \"" + rule_ + "\": " + Detail()) {}

std::string FuzzyError::Position() const {
    if (column_ <= 0) return {};
    const std::string at = token_.empty() ? std::string("at the end") : "at \"" + token_ + "\"";
    return "column " + std::to_string(column_) + ", " + at;
}

std::string FuzzyError::Detail() const {
    const std::string position = Position();
    return position.empty() ? reason_ : position + ": " + reason_;
}

MembershipFunction MembershipFunction::Trapezoid(float a, float b, float c, float d) {
    MembershipFunction f;
    f.count_ = 4;
    const float x[4] = {a, b, c, d};
    const float y[4] = {0, 1, 1, 0};
    for (int i = 0; i < 4; ++i) f.x_[i] = x[i], f.y_[i] = y[i];
    return f;
}

MembershipFunction MembershipFunction::Triangle(float a, float b, float c) {
    MembershipFunction f;
    f.count_ = 3;
    const float x[3] = {a, b, c};
    const float y[3] = {0, 1, 0};
    for (int i = 0; i < 3; ++i) f.x_[i] = x[i], f.y_[i] = y[i];
    return f;
}

MembershipFunction MembershipFunction::Singleton(float s) {
    MembershipFunction f;
    f.count_ = 1;
    f.x_[0] = s;
    f.y_[0] = 1;
    return f;
}

// Trapezoid(0, 10, 20, 30) at 5 picks point 0 and gives 0 + 1 * 5 / 10 = 0.5. Where points
// coincide the later one wins: Trapezoid(0, 0, 10, 20) at 0 picks point 1 and gives 1.
float MembershipFunction::Membership(float x) const {
    if (!std::isfinite(x)) return 0;
    // An exact float comparison: a value off by one rounding step gives 0.
    if (count_ == 1) return x == x_[0] ? 1.0f : 0.0f;
    // The last point at or below x starts the segment that applies; the next point is then above x, so the
    // segment is never empty even when break points coincide or are out of order.
    int i = -1;
    for (int k = 0; k < count_; ++k)
        if (x_[k] <= x) i = k;
    if (i < 0) return y_[0];
    if (i == count_ - 1) return y_[i];
    return y_[i] + (y_[i + 1] - y_[i]) * ((x - x_[i]) / (x_[i + 1] - x_[i]));
}

bool MembershipFunction::IsFinite() const {
    for (int k = 0; k < count_; ++k)
        if (!std::isfinite(x_[k])) return false;
    return true;
}

LinguisticVariable::LinguisticVariable(std::string name, float start, float end)
    : name_(std::move(name)), start_(start), end_(end) {
    if (name_.empty()) throw FuzzyError("a variable needs a name");
    // Equal ends are accepted, which makes a range of a single value.
    if (!(std::isfinite(start) && std::isfinite(end) && start <= end))
        throw FuzzyError("variable " + name_ + ": range " + Number(start) + " to " + Number(end) + " is not a range");
}

LinguisticVariable& LinguisticVariable::AddLabel(std::string name, const MembershipFunction& function) {
    if (FindLabel(name)) throw FuzzyError("variable " + name_ + ": label " + name + " is defined twice");
    const float first = function.First();
    const float last = function.Last();
    // Written so that a NaN break point fails as well.
    const bool inside = first >= start_ && first <= end_ && last >= start_ && last <= end_ && function.IsFinite();
    if (!inside)
        throw FuzzyError("variable " + name_ + ": label " + name + " spans " + Number(first) + " to " + Number(last) +
                         ", outside the range " + Number(start_) + " to " + Number(end_));
    labels_.push_back({std::move(name), function});
    return *this;
}

// The pointer leads into labels_, so the next AddLabel may invalidate it by reallocating.
const FuzzyLabel* LinguisticVariable::FindLabel(std::string_view label) const {
    for (const auto& l : labels_)
        if (l.name == label) return &l;
    return nullptr;
}

float LinguisticVariable::Membership(std::string_view label, float x) const {
    const FuzzyLabel* l = FindLabel(label);
    return l ? l->function.Membership(x) : 0.0f;
}

const float* FuzzyResults::Find(std::string_view name) const {
    // The values are in name order.
    const auto found = std::lower_bound(values_.begin(), values_.end(), name, [&](const auto& entry, std::string_view n) {
        return std::string_view((*names_)[entry.first]) < n;
    });
    // lower_bound gives the first name not below the one sought, so equality still has to be
    // checked. Default-constructed results have no name list; the end test comes first and keeps
    // it from being dereferenced.
    return found != values_.end() && (*names_)[found->first] == name ? &found->second : nullptr;
}

float FuzzyResults::at(std::string_view name) const {
    if (const float* value = Find(name)) return *value;
    throw std::out_of_range("no result for " + std::string(name));
}

}  // namespace vorn::platform
