#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace baker {

/// Gives a variable's value, or null. Every value is text; it counts as a number wherever it reads as one.
using VariableLookup = std::function<const std::string*(std::string_view name)>;

/// A value, or why there is none.
struct Evaluation {
    std::string value;
    std::string error;
};

/// Works out an expression such as "top + 40 * (row % 5)". docs/content.md lists the operators and functions.
Evaluation Evaluate(std::string_view expression, const VariableLookup& variables);

/// Replaces each "{expression}" in the text by its value. "{{" and "}}" stand for single braces.
Evaluation Interpolate(std::string_view text, const VariableLookup& variables);

/// Everything is true but "", "false" and zero.
bool IsTrue(std::string_view value);

}  // namespace baker
