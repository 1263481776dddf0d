/*
 * Compiles rule text into flat postfix ops and evaluates them against the current inputs. NewRule
 * runs a recursive-descent parser that resolves names to indexes, so variables have to be added
 * before the rules that mention them, and evaluation looks up no label by name. Each output keeps
 * a list of its rules, whose strengths are computed on a small fixed stack and averaged with their
 * centres. Variables and accepted rules are only appended, which keeps stored indexes valid.
 */
#include <algorithm>
#include <cctype>

#include "platform/fuzzy/Fuzzy.h"

namespace vorn::platform {

// One step of a rule's condition in postfix order.
struct InferenceSystem::Op {
    // Clause pushes a membership, Not rewrites the top of the stack, And and Or fold the top two
    // into one. Only Clause uses the fields after kind.
    enum Kind : uint8_t { Clause, Not, And, Or };
    Kind kind;
    bool negated = false;  // "IS NOT"
    uint16_t label = 0;
    uint32_t variable = 0;
};

struct InferenceSystem::Rule {
    uint32_t begin;  // the condition's ops: ops_[begin, end)
    uint32_t end;
    uint32_t output;
    float centre;  // of the concluded label
};

namespace {

// Deep enough for any rule a person or the generator writes; it bounds the evaluation stack and the parser's
// recursion.
constexpr int kMaxDepth = 64;

struct Token {
    enum Kind { Word, Open, Close, End, Bad } kind;
    std::string_view text;
    int column;  // 1-based
};

bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

class Parser {
public:
    using Op = InferenceSystem::Op;

    // Keeps references to the caller's rule name and variables and a view of its text, so it must
    // not outlive them. The first token is read at once, since each parsing step expects token_ to
    // hold the next unread token.
    Parser(const std::string& rule, std::string_view text,
           const std::vector<LinguisticVariable>& inputs, const std::vector<LinguisticVariable>& outputs,
           std::function<int(std::string_view)> inputIndex, std::function<int(std::string_view)> outputIndex)
        : rule_(rule),
          text_(text),
          inputs_(inputs),
          outputs_(outputs),
          inputIndex_(std::move(inputIndex)),
          outputIndex_(std::move(outputIndex)) {
        Advance();
    }

    // Appends the condition to ops; returns the concluded output and label.
    std::pair<int, int> Parse(std::vector<Op>& ops) {
        ops_ = &ops;
        Expect("IF");
        Expression(0);
        Expect("THEN");
        const Token output = Take("an output variable");
        const int o = outputIndex_(output.text);
        if (o < 0) Fail(inputIndex_(output.text) >= 0 ? "an input variable cannot be concluded on" : "unknown variable",
                        output);
        Expect("IS");
        const Token label = Take("a label");
        const int l = LabelIndex(outputs_[o], label);
        if (token_.kind != Token::End) Fail("unexpected text after the conclusion", token_);
        return {o, l};
    }

    int MaxStack() const { return maxStack_; }

private:
    // Moves token_ to the next token, skipping spaces only. In "IF (wind IS low)" the tokens start
    // at columns 1, 4, 5, 10, 13 and 16. A character that fits nothing, such as a tab, becomes
    // Bad, which no grammar step accepts, so it surfaces as an error at its column.
    void Advance() {
        size_t i = pos_;
        while (i < text_.size() && text_[i] == ' ') ++i;
        const int column = static_cast<int>(i) + 1;
        if (i == text_.size()) {
            token_ = {Token::End, {}, column};
        } else if (text_[i] == '(' || text_[i] == ')') {
            token_ = {text_[i] == '(' ? Token::Open : Token::Close, text_.substr(i, 1), column};
            ++i;
        } else if (IsNameChar(text_[i])) {
            size_t j = i;
            while (j < text_.size() && IsNameChar(text_[j])) ++j;
            token_ = {Token::Word, text_.substr(i, j - i), column};
            i = j;
        } else {
            token_ = {Token::Bad, text_.substr(i, 1), column};
            ++i;
        }
        pos_ = i;
    }

    [[noreturn]] void Fail(const std::string& reason, const Token& at) const {
        throw FuzzyError(reason, rule_, at.column, std::string(at.text));
    }

    bool IsKeyword(std::string_view word) const { return token_.kind == Token::Word && token_.text == word; }

    static bool IsReserved(std::string_view word) {
        return word == "IF" || word == "THEN" || word == "AND" || word == "OR" || word == "NOT" || word == "IS";
    }

    void Expect(std::string_view keyword) {
        if (!IsKeyword(keyword)) Fail("expected " + std::string(keyword), token_);
        Advance();
    }

    Token Take(const char* what) {
        if (token_.kind != Token::Word || IsReserved(token_.text)) Fail(std::string("expected ") + what, token_);
        Token t = token_;
        Advance();
        return t;
    }

    int LabelIndex(const LinguisticVariable& variable, const Token& label) const {
        const auto& labels = variable.Labels();
        for (size_t k = 0; k < labels.size(); ++k)
            if (labels[k].name == label.text) return static_cast<int>(k);
        Fail("unknown label " + std::string(label.text) + " of " + variable.Name(), label);
    }

    // Tracks the stack height Strength will need. stackChange is +1 for a clause, 0 for Not and -1
    // for And and Or, so a complete condition ends at 1. The limit has to be enforced here because
    // Strength does not check it.
    void Emit(Op op, int stackChange) {
        ops_->push_back(op);
        stack_ += stackChange;
        maxStack_ = std::max(maxStack_, stack_);
        if (maxStack_ > kMaxDepth) Fail("the condition is nested too deeply", token_);
    }

    // Precedence comes from the call chain: Expression splits on OR, Term on AND, and Unary takes
    // one operand. Emitting an operator after both operands gives postfix order: "wind IS low AND
    // sea IS calm OR fuel IS high" becomes Clause, Clause, And, Clause, Or. Equal operators group
    // from the left, so a long chain of one operator needs no more stack than a short one.
    void Expression(int depth) {
        Term(depth);
        while (IsKeyword("OR")) {
            Advance();
            Term(depth);
            Emit({Op::Or}, -1);
        }
    }

    void Term(int depth) {
        Unary(depth);
        while (IsKeyword("AND")) {
            Advance();
            Unary(depth);
            Emit({Op::And}, -1);
        }
    }

    void Unary(int depth) {
        // A long run of NOT recurses without growing the value stack, so the depth needs a limit
        // of its own. Depth 64 passes and 65 is refused.
        if (depth > kMaxDepth) Fail("the condition is nested too deeply", token_);
        if (IsKeyword("NOT")) {
            Advance();
            Unary(depth + 1);
            Emit({Op::Not}, 0);
            return;
        }
        if (token_.kind == Token::Open) {
            Advance();
            Expression(depth + 1);
            if (token_.kind != Token::Close) Fail("expected )", token_);
            Advance();
            return;
        }
        const Token variable = Take("an input variable");
        const int v = inputIndex_(variable.text);
        if (v < 0) Fail(outputIndex_(variable.text) >= 0 ? "an output variable cannot be tested" : "unknown variable",
                        variable);
        Expect("IS");
        bool negated = false;
        if (IsKeyword("NOT")) {
            negated = true;
            Advance();
        }
        const Token label = Take("a label");
        Op op{Op::Clause};
        op.negated = negated;
        op.variable = static_cast<uint32_t>(v);
        op.label = static_cast<uint16_t>(LabelIndex(inputs_[v], label));
        Emit(op, +1);
    }

    const std::string& rule_;
    std::string_view text_;
    const std::vector<LinguisticVariable>& inputs_;
    const std::vector<LinguisticVariable>& outputs_;
    std::function<int(std::string_view)> inputIndex_;
    std::function<int(std::string_view)> outputIndex_;
    std::vector<Op>* ops_ = nullptr;
    size_t pos_ = 0;
    Token token_{Token::End, {}, 1};
    int stack_ = 0;
    int maxStack_ = 0;
};

}  // namespace

// Constructor and destructor are defined here because Op and Rule are incomplete in the header,
// and destroying the vectors of them needs the full types.
InferenceSystem::InferenceSystem() : outputNames_(std::make_shared<std::vector<std::string>>()) {}
InferenceSystem::~InferenceSystem() = default;

int InferenceSystem::InputIndex(std::string_view name) const {
    auto it = inputIndex_.find(name);
    return it == inputIndex_.end() ? -1 : it->second;
}

int InferenceSystem::OutputIndex(std::string_view name) const {
    auto it = outputIndex_.find(name);
    return it == outputIndex_.end() ? -1 : it->second;
}

// Inputs and outputs share one set of names, since Membership takes a bare name for either. Runs
// before a container is touched, so a refusal changes nothing.
void InferenceSystem::RefuseTakenName(const std::string& name) const {
    if (InputIndex(name) >= 0 || OutputIndex(name) >= 0) throw FuzzyError("variable " + name + " is defined twice");
}

void InferenceSystem::AddInputVariable(LinguisticVariable variable) {
    RefuseTakenName(variable.Name());
    // The index is the size before the push, and the name is copied before the variable is moved
    // from. inputs_ and values_ must grow together, since one index serves both.
    inputIndex_.emplace(variable.Name(), static_cast<int>(inputs_.size()));
    inputs_.push_back(std::move(variable));
    values_.push_back(0);
}

void InferenceSystem::AddOutputVariable(LinguisticVariable variable) {
    RefuseTakenName(variable.Name());
    outputIndex_.emplace(variable.Name(), static_cast<int>(outputs_.size()));
    // outputs_, outputNames_ and rulesByOutput_ share one index. Earlier results hold this same
    // name list, and their indexes stay right because names are only appended.
    outputNames_->push_back(variable.Name());
    outputs_.push_back(std::move(variable));
    rulesByOutput_.emplace_back();
}

void InferenceSystem::NewRule(const std::string& name, std::string_view text) {
    if (std::find(ruleNames_.begin(), ruleNames_.end(), name) != ruleNames_.end())
        throw FuzzyError("a rule of this name exists already", name);
    const size_t mark = ops_.size();
    try {
        Parser parser(name, text, inputs_, outputs_, [this](std::string_view n) { return InputIndex(n); },
                      [this](std::string_view n) { return OutputIndex(n); });
        const auto [output, label] = parser.Parse(ops_);
        // The centre is fixed here, so evaluation never touches the output's label. Trapezoid(0,
        // 10, 20, 40) gives (0 + 40) / 2 = 20; the inner points do not count.
        const float centre = outputs_[output].Labels()[label].function.Centre();
        rules_.push_back({static_cast<uint32_t>(mark), static_cast<uint32_t>(ops_.size()),
                          static_cast<uint32_t>(output), centre});
    } catch (...) {
        // A failed parse may already have appended ops; cutting back to mark drops them, and no
        // stored rule refers to them.
        ops_.resize(mark);
        throw;
    }
    rulesByOutput_[rules_.back().output].push_back(static_cast<uint32_t>(rules_.size() - 1));
    ruleNames_.push_back(name);
}

void InferenceSystem::SetInput(std::string_view name, float value) {
    const int i = InputIndex(name);
    if (i < 0) throw FuzzyError("no input variable " + std::string(name));
    values_[i] = value;
}

void InferenceSystem::SetInput(int index, float value) {
    if (index < 0 || static_cast<size_t>(index) >= values_.size())
        throw FuzzyError("no input variable at index " + std::to_string(index));
    values_[static_cast<size_t>(index)] = value;
}

float InferenceSystem::Input(std::string_view name) const {
    const int i = InputIndex(name);
    if (i < 0) throw FuzzyError("no input variable " + std::string(name));
    return values_[i];
}

const LinguisticVariable* InferenceSystem::InputVariable(std::string_view name) const {
    const int i = InputIndex(name);
    return i < 0 ? nullptr : &inputs_[i];
}

const LinguisticVariable* InferenceSystem::OutputVariable(std::string_view name) const {
    const int i = OutputIndex(name);
    return i < 0 ? nullptr : &outputs_[i];
}

float InferenceSystem::Membership(std::string_view variable, std::string_view label, float x) const {
    if (const auto* v = InputVariable(variable)) return v->Membership(label, x);
    if (const auto* v = OutputVariable(variable)) return v->Membership(label, x);
    return 0;
}

// Runs the rule's ops on a local stack. With memberships 0.5, 0.8 and 0.3, the ops Clause, Clause,
// And, Clause, Or give 0.5 * 0.8 = 0.4, then max(0.4, 0.3) = 0.4. Emit has bounded the height to
// kMaxDepth, and the grammar demands at least one clause, so stack[0] is set at the end.
float InferenceSystem::Strength(const Rule& rule) const {
    float stack[kMaxDepth + 1];
    int top = -1;
    for (uint32_t k = rule.begin; k < rule.end; ++k) {
        const Op& op = ops_[k];
        switch (op.kind) {
            case Op::Clause: {
                const float m = inputs_[op.variable].Labels()[op.label].function.Membership(values_[op.variable]);
                stack[++top] = op.negated ? 1 - m : m;
                break;
            }
            case Op::Not:
                stack[top] = 1 - stack[top];
                break;
            case Op::And:
                --top;
                stack[top] = stack[top] * stack[top + 1];
                break;
            case Op::Or:
                --top;
                stack[top] = std::max(stack[top], stack[top + 1]);
                break;
        }
    }
    return stack[0];
}

// The named output's index; refuses an empty name and one that is not an output.
uint32_t InferenceSystem::RequestedOutput(const std::string& name) const {
    if (name.empty()) throw FuzzyError("an output to evaluate needs a name");
    const int o = OutputIndex(name);
    if (o < 0) throw FuzzyError("no output variable " + name);
    return static_cast<uint32_t>(o);
}

// Divides by the number of fired rules, not by their total strength: 0.5 at centre 10 and 0.2 at
// centre 40 give (5 + 8) / 2 = 6.5. A rule of strength 0 stays out of the count as well as the
// sum, so it does not pull the value toward zero.
float InferenceSystem::OutputValue(uint32_t output, float defaultValue) const {
    float sum = 0;
    int fired = 0;
    for (uint32_t r : rulesByOutput_[output]) {
        const Rule& rule = rules_[r];
        const float strength = Strength(rule);
        if (strength > 0) {
            sum += strength * rule.centre;
            ++fired;
        }
    }
    return fired == 0 ? defaultValue : sum / fired;
}

OutputSelection InferenceSystem::Select(const std::set<std::string>& outputs) const {
    OutputSelection selection;
    selection.system_ = this;
    selection.indexes_.reserve(outputs.size());
    // std::set iterates in sorted order, so the indexes come out in name order, which
    // FuzzyResults::Find needs for its binary search.
    for (const std::string& name : outputs) selection.indexes_.push_back(RequestedOutput(name));
    return selection;
}

FuzzyResults InferenceSystem::Evaluate(const std::set<std::string>& outputs, float defaultValue) const {
    FuzzyResults results;
    results.names_ = outputNames_;
    results.values_.reserve(outputs.size());
    for (const std::string& name : outputs) {
        const uint32_t o = RequestedOutput(name);
        results.values_.emplace_back(o, OutputValue(o, defaultValue));
    }
    return results;
}

FuzzyResults InferenceSystem::EvaluateSelected(const OutputSelection& outputs, float defaultValue) const {
    FuzzyResults results;
    EvaluateSelected(outputs, defaultValue, results);
    return results;
}

void InferenceSystem::EvaluateSelected(const OutputSelection& outputs, float defaultValue,
                                       FuzzyResults& results) const {
    // Indexes mean something only in the system that made them; a default-constructed selection
    // has a null system_ and is refused too. The check precedes the first change to results.
    if (outputs.system_ != this) throw FuzzyError("a selection of outputs made by another inference system");
    if (results.names_ != outputNames_) results.names_ = outputNames_;
    // clear keeps the capacity, so refilling the same object with no more outputs than before
    // allocates nothing.
    results.values_.clear();
    results.values_.reserve(outputs.size());
    for (const uint32_t o : outputs.indexes_) results.values_.emplace_back(o, OutputValue(o, defaultValue));
}

}  // namespace vorn::platform
