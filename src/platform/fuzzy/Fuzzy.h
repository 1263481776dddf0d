#pragma once
// Fuzzy inference: linguistic variables with trapezoid, triangle and singleton labels, rules given as text, and the
// rule-count averaging defuzzification the computer opponent decides with.
//
// Rule text:
//     rule  := IF expr THEN output IS label
//     expr  := term {OR term}          OR is the maximum
//     term  := unary {AND unary}       AND is the product; it binds tighter than OR
//     unary := NOT unary | "(" expr ")" | input IS [NOT] label       NOT is 1 - x
// Keywords are uppercase; names are letters, digits and "_"; spaces separate tokens and parentheses need none.
//
// An output's value is, over the rules that conclude on it and fire (strength above 0), the sum of strength times
// the centre of the concluded label divided by the number of those rules; with none, the default value.
// The centre of a label is the mean of its first and last break point.
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vorn::platform {

// A refused variable, label, rule or request. For rule text it names the rule, the 1-based column and the token
// (empty at the end of the text); elsewhere the column is 0.
class FuzzyError : public std::runtime_error {
public:
    FuzzyError(std::string reason, std::string rule = {}, int column = 0, std::string token = {});

    const char* what() const noexcept override { return what_.c_str(); }
    const std::string& Reason() const { return reason_; }
    const std::string& Rule() const { return rule_; }
    int Column() const { return column_; }
    const std::string& Token() const { return token_; }
    // "column 27, at \"Any\"" ("at the end" past the last token); empty when there is no column.
    std::string Position() const;
    // The reason, after the position when there is one.
    std::string Detail() const;

private:
    std::string reason_;
    std::string rule_;
    int column_;
    std::string token_;
    std::string what_;  // the rule, the position and the reason
};

// A piecewise-linear membership function through its break points. Between two points it is linear; at a value
// equal to a break point the segment that starts there applies; beyond the first or the last point it is that
// point's membership. A singleton is 1 at its exact value only. Non-finite values belong to no label.
class MembershipFunction {
public:
    static MembershipFunction Trapezoid(float a, float b, float c, float d);
    static MembershipFunction Triangle(float a, float b, float c);
    static MembershipFunction Singleton(float s);

    float Membership(float x) const;
    float First() const { return x_[0]; }
    float Last() const { return x_[count_ - 1]; }
    float Centre() const { return (First() + Last()) / 2; }
    bool IsSingleton() const { return count_ == 1; }
    bool IsFinite() const;

private:
    float x_[4] = {};
    float y_[4] = {};
    uint8_t count_ = 0;
};

struct FuzzyLabel {
    std::string name;
    MembershipFunction function;
};

class LinguisticVariable {
public:
    LinguisticVariable(std::string name, float start, float end);

    // Refuses a label whose break points leave the range, or one whose name the variable already has.
    LinguisticVariable& AddLabel(std::string name, const MembershipFunction& function);

    const std::string& Name() const { return name_; }
    float Start() const { return start_; }
    float End() const { return end_; }
    const std::vector<FuzzyLabel>& Labels() const { return labels_; }
    const FuzzyLabel* FindLabel(std::string_view label) const;
    // The membership of x in the named label; 0 for a label the variable lacks.
    float Membership(std::string_view label, float x) const;

private:
    std::string name_;
    float start_;
    float end_;
    std::vector<FuzzyLabel> labels_;
};

// The outcome of one evaluation: one value per requested output, in name order. Shares the output names of its
// system, so it stays readable after the system is gone.
class FuzzyResults {
public:
    struct Entry {
        const std::string& name;
        float value;
    };

    size_t size() const { return values_.size(); }
    bool empty() const { return values_.empty(); }
    // Room for n values, so that filling this with up to n allocates nothing.
    void reserve(size_t n) { values_.reserve(n); }
    bool contains(std::string_view name) const { return Find(name) != nullptr; }
    const float* Find(std::string_view name) const;
    // The value of a requested output; throws std::out_of_range for a name that was not requested.
    float at(std::string_view name) const;
    Entry operator[](size_t i) const { return {(*names_)[values_[i].first], values_[i].second}; }

private:
    friend class InferenceSystem;
    std::shared_ptr<const std::vector<std::string>> names_;
    std::vector<std::pair<uint32_t, float>> values_;
};

class InferenceSystem;

// Outputs of one inference system by index, in name order, as its Select makes them.
class OutputSelection {
public:
    size_t size() const { return indexes_.size(); }

private:
    friend class InferenceSystem;
    const InferenceSystem* system_ = nullptr;
    std::vector<uint32_t> indexes_;
};

class InferenceSystem {
public:
    InferenceSystem();
    ~InferenceSystem();
    InferenceSystem(const InferenceSystem&) = delete;
    InferenceSystem& operator=(const InferenceSystem&) = delete;

    // A second variable of a name already used, input or output, is refused.
    void AddInputVariable(LinguisticVariable variable);
    void AddOutputVariable(LinguisticVariable variable);
    // Parses the text against the variables added so far. Refuses a name already used, an unknown variable or
    // label, and text that does not follow the grammar; a refused rule leaves the system as it was.
    void NewRule(const std::string& name, std::string_view text);

    // Every input starts at 0.
    void SetInput(std::string_view name, float value);
    // The same by the input's index, as InputIndex gives it; refuses an index that names no input.
    void SetInput(int index, float value);
    // An input's index, in the order the inputs were added; -1 for a name that is not an input.
    int InputIndex(std::string_view name) const;
    float Input(std::string_view name) const;
    const LinguisticVariable* InputVariable(std::string_view name) const;
    const LinguisticVariable* OutputVariable(std::string_view name) const;
    size_t InputCount() const { return inputs_.size(); }
    size_t OutputCount() const { return outputs_.size(); }
    size_t RuleCount() const { return ruleNames_.size(); }
    const std::vector<std::string>& RuleNames() const { return ruleNames_; }

    // The membership of x in a label of a named variable, input or output; 0 when either is unknown.
    float Membership(std::string_view variable, std::string_view label, float x) const;

    // Reads the inputs and nothing shared that changes. An empty name, or one that is not an output, is refused.
    FuzzyResults Evaluate(const std::set<std::string>& outputs, float defaultValue) const;
    // A set of outputs looked up once, refused as Evaluate refuses it; evaluating the selection gives what
    // evaluating the names gives, without looking a name up. A selection made by another system is refused.
    OutputSelection Select(const std::set<std::string>& outputs) const;
    FuzzyResults EvaluateSelected(const OutputSelection& outputs, float defaultValue) const;
    // The same into `results`, keeping its room: a refused selection leaves it as it was.
    void EvaluateSelected(const OutputSelection& outputs, float defaultValue, FuzzyResults& results) const;

    struct Op;
    struct Rule;

private:
    int OutputIndex(std::string_view name) const;
    void RefuseTakenName(const std::string& name) const;
    float Strength(const Rule& rule) const;
    uint32_t RequestedOutput(const std::string& name) const;
    // Over the rules that conclude on the output and fire, the mean of strength times centre; the default without.
    float OutputValue(uint32_t output, float defaultValue) const;

    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using NameIndex = std::unordered_map<std::string, int, NameHash, std::equal_to<>>;

    std::vector<LinguisticVariable> inputs_;
    std::vector<float> values_;
    std::vector<LinguisticVariable> outputs_;
    std::shared_ptr<std::vector<std::string>> outputNames_;
    NameIndex inputIndex_;
    NameIndex outputIndex_;
    std::vector<std::string> ruleNames_;
    std::vector<Rule> rules_;
    std::vector<Op> ops_;  // every rule's condition in postfix order, one rule after the other
    std::vector<std::vector<uint32_t>> rulesByOutput_;  // rule indexes per output, in rule order
};

}  // namespace vorn::platform
