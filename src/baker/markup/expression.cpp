#include "baker/markup/expression.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "baker/core/words.h"

namespace baker {
namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180;

struct Operator {
    std::string_view symbol;
    int precedence;
    double (*apply)(double, double);  ///< Null for those that also work on text.
};

// A symbol comes before any other that is a prefix of it.
constexpr Operator kOperators[] = {
    {"or", 1, nullptr},
    {"and", 2, nullptr},
    {"==", 3, nullptr},
    {"!=", 3, nullptr},
    {"<=", 3, [](double a, double b) -> double { return a <= b; }},
    {">=", 3, [](double a, double b) -> double { return a >= b; }},
    {"<", 3, [](double a, double b) -> double { return a < b; }},
    {">", 3, [](double a, double b) -> double { return a > b; }},
    {"+", 4, [](double a, double b) { return a + b; }},
    {"-", 4, [](double a, double b) { return a - b; }},
    {"*", 5, [](double a, double b) { return a * b; }},
    {"//", 5, [](double a, double b) { return std::floor(a / b); }},
    {"/", 5, [](double a, double b) { return a / b; }},
    {"%", 5, [](double a, double b) { return a - b * std::floor(a / b); }},
};

/// A number from 0 up to 1 that looks random and depends only on the seed.
double Scatter(double seed) {
    uint64_t bits = static_cast<uint64_t>(std::llround(seed * 1024)) + 1;
    for (int round = 0; round < 3; ++round) bits = (bits ^ bits >> 31) * 0x9e3779b97f4a7c15;
    return static_cast<double>(bits >> 44) / (1 << 20);
}

struct Function {
    std::string_view name;
    size_t argumentCount;
    double (*apply)(const double* arguments);
};

constexpr Function kFunctions[] = {
    {"abs", 1, [](const double* x) { return std::abs(x[0]); }},
    {"floor", 1, [](const double* x) { return std::floor(x[0]); }},
    {"round", 1, [](const double* x) { return std::round(x[0]); }},
    {"sqrt", 1, [](const double* x) { return std::sqrt(x[0]); }},
    {"sin", 1, [](const double* x) { return std::sin(x[0] * kRadiansPerDegree); }},
    {"cos", 1, [](const double* x) { return std::cos(x[0] * kRadiansPerDegree); }},
    {"rand", 1, [](const double* x) { return Scatter(x[0]); }},
    {"pow", 2, [](const double* x) { return std::pow(x[0], x[1]); }},
    {"min", 2, [](const double* x) { return std::min(x[0], x[1]); }},
    {"max", 2, [](const double* x) { return std::max(x[0], x[1]); }},
    {"mix", 3, [](const double* x) { return x[0] + (x[1] - x[0]) * x[2]; }},
};

bool IsWordCharacter(char character) {
    return std::isalnum(static_cast<unsigned char>(character)) || character == '_' || character == '.';
}

/// Evaluates while it parses. The first error drops the rest of the input, which winds every rule up.
class Evaluator {
public:
    Evaluator(std::string_view expression, const VariableLookup& variables) : rest(expression), variables(variables) {}

    Evaluation Run() {
        std::string value = Conditional();
        if (!Trim(rest).empty()) Fail("unexpected \"" + std::string(Trim(rest)) + "\"");
        return {std::move(value), error};
    }

private:
    std::string Conditional() {
        const std::string condition = Binary(1);
        if (!Accept("?")) return condition;
        const std::string ifTrue = Conditional();
        Expect(":");
        const std::string ifFalse = Conditional();
        return IsTrue(condition) ? ifTrue : ifFalse;
    }

    std::string Binary(int lowestPrecedence) {
        std::string left = Operand();
        while (const Operator* op = AcceptOperator(lowestPrecedence)) {
            left = Apply(*op, left, Binary(op->precedence + 1));
        }
        return left;
    }

    std::string Apply(const Operator& op, const std::string& left, const std::string& right) {
        if (op.apply) return ToText(op.apply(ToNumber(left), ToNumber(right)));
        if (op.symbol == "or") return ToText(IsTrue(left) || IsTrue(right));
        if (op.symbol == "and") return ToText(IsTrue(left) && IsTrue(right));
        const bool equal = left == right || (ParseNumber(left) && ParseNumber(left) == ParseNumber(right));
        return ToText(equal == (op.symbol == "=="));
    }

    std::string Operand() {
        if (Accept("-")) return ToText(-ToNumber(Operand()));
        if (Accept("!")) return ToText(!IsTrue(Operand()));
        if (Accept("(")) {
            const std::string value = Conditional();
            Expect(")");
            return value;
        }
        if (Accept("'")) {
            const std::string text = TakeWhile([](char character) { return character != '\''; });
            Expect("'");
            return text;
        }

        const std::string word = TakeWhile(IsWordCharacter);
        if (word.empty()) return Fail("a value is missing");
        if (ParseNumber(word)) return word;
        if (Accept("(")) return Call(word);
        const std::string* value = variables(word);
        return value ? *value : Fail("unknown variable \"" + word + "\"");
    }

    std::string Call(const std::string& name) {
        std::vector<std::string> arguments;
        do arguments.push_back(Conditional());
        while (Accept(","));
        Expect(")");

        if (name == "pick" && arguments.size() > 1) return Pick(arguments[0], {arguments.begin() + 1, arguments.end()});
        if (name == "word" && arguments.size() == 2) return Pick(arguments[0], Words(arguments[1]));
        if (name == "pad" && arguments.size() == 2) {
            const double missing = ToNumber(arguments[1]) - static_cast<double>(arguments[0].size());
            return std::string(static_cast<size_t>(std::clamp(missing, 0.0, 16.0)), '0') + arguments[0];
        }
        for (const Function& function : kFunctions) {
            if (function.name != name || function.argumentCount != arguments.size()) continue;
            std::vector<double> numbers;
            for (const std::string& argument : arguments) numbers.push_back(ToNumber(argument));
            return ToText(function.apply(numbers.data()));
        }
        return Fail("no function \"" + name + "\" takes " + std::to_string(arguments.size()) + " arguments");
    }

    std::string Pick(const std::string& index, const std::vector<std::string>& choices) {
        const double position = ToNumber(index);
        if (position < 0 || position >= static_cast<double>(choices.size())) return Fail("there is no choice " + index);
        return choices[static_cast<size_t>(position)];
    }

    const Operator* AcceptOperator(int lowestPrecedence) {
        for (const Operator& op : kOperators) {
            if (op.precedence >= lowestPrecedence && Accept(op.symbol)) return &op;
        }
        return nullptr;
    }

    bool Accept(std::string_view symbol) {
        rest = Trim(rest);
        if (!rest.starts_with(symbol)) return false;
        rest.remove_prefix(symbol.size());
        return true;
    }

    void Expect(std::string_view symbol) {
        if (!Accept(symbol)) Fail("\"" + std::string(symbol) + "\" is missing");
    }

    std::string TakeWhile(bool (*belongs)(char)) {
        const std::string taken(rest.begin(), std::find_if_not(rest.begin(), rest.end(), belongs));
        rest.remove_prefix(taken.size());
        return taken;
    }

    double ToNumber(const std::string& value) {
        const auto number = ParseNumber(value);
        if (!number) Fail("\"" + value + "\" is not a number");
        return number.value_or(0);
    }

    std::string ToText(double number) {
        return std::isfinite(number) ? FormatNumber(number) : Fail("the result is not a finite number");
    }

    std::string Fail(std::string message) {
        if (error.empty()) error = std::move(message);
        rest = {};
        return {};
    }

    std::string_view rest;
    const VariableLookup& variables;
    std::string error;
};

}  // namespace

Evaluation Evaluate(std::string_view expression, const VariableLookup& variables) {
    Evaluation result = Evaluator(expression, variables).Run();
    if (!result.error.empty()) result.error += " in {" + std::string(expression) + "}";
    return result;
}

Evaluation Interpolate(std::string_view text, const VariableLookup& variables) {
    Evaluation result;
    for (size_t at = 0; at < text.size(); ++at) {
        const std::string_view rest = text.substr(at);
        if (rest.starts_with("{{") || rest.starts_with("}}")) {
            result.value += text[at++];
        } else if (rest.starts_with('{')) {
            const size_t close = rest.find('}');
            if (close == rest.npos) return {.error = "\"}\" is missing after " + std::string(rest)};
            const Evaluation part = Evaluate(rest.substr(1, close - 1), variables);
            if (!part.error.empty()) return part;
            result.value += part.value;
            at += close;
        } else {
            result.value += text[at];
        }
    }
    return result;
}

bool IsTrue(std::string_view value) {
    return !value.empty() && value != "false" && ParseNumber(value) != 0.0;
}

}  // namespace baker
