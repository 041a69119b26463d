#include "baker/markup/markup.h"

#include <algorithm>
#include <map>

#include "baker/core/files.h"
#include "baker/core/words.h"
#include "baker/markup/expression.h"

namespace baker {
namespace {

// Far beyond any real document; reached by a template or file that uses itself.
constexpr int kMaxDepth = 100;
constexpr double kMaxRepeats = 100'000;

/// Marks a template's parameter that has no default.
constexpr std::string_view kRequired = "?";

/// The names defined inside one element. It lives on the stack while that element is expanded.
struct Scope {
    const Scope* outer = nullptr;
    std::map<std::string, std::string, std::less<>> variables;
    std::map<std::string, const Element*> templates;

    // Set in the scope of a template's body: the element that called it, and the scope around that.
    const Element* call = nullptr;
    const Scope* caller = nullptr;

    const std::string* FindVariable(std::string_view name) const {
        const auto found = variables.find(name);
        if (found != variables.end()) return &found->second;
        return outer ? outer->FindVariable(name) : nullptr;
    }

    const Scope* FindHomeOfTemplate(const std::string& name) const {
        if (templates.contains(name)) return this;
        return outer ? outer->FindHomeOfTemplate(name) : nullptr;
    }

    const Scope* FindCall() const { return call || !outer ? this : outer->FindCall(); }
};

/// One variable of a `<for>`. Without values it counts up from `first` for as long as the others last.
struct LoopVariable {
    std::string name;
    std::optional<std::vector<std::string>> values;
    double first = 0;
};

class Expander {
public:
    explicit Expander(Job& job) : job(job) {}

    std::optional<Element> Run(const std::string& path, const std::string& prelude) {
        const Element* root = Load(path, {});
        if (!root) return std::nullopt;

        Scope scope;
        Element result{.name = root->name, .where = root->where};
        if (!prelude.empty()) Include(prelude, root->where, scope, result);
        ExpandChildren(*root, scope, result);
        // Last, so that the root's attributes may use the variables that are set inside it.
        Fill(*root, scope, result);
        if (job.Failed()) return std::nullopt;
        return result;
    }

private:
    void ExpandChildren(const Element& source, Scope& scope, Element& parent) {
        if (++depth > kMaxDepth) job.Fail(source.where, "nested too deeply: does a template or file use itself?");

        bool followsIf = false, held = false;
        for (const Element& child : source.children) {
            if (job.Failed()) break;
            if (child.name == "if") {
                held = Test(child, scope);
                if (held) ExpandChildren(child, scope, parent);
            } else if (child.name != "else") {
                Expand(child, scope, parent);
            } else if (!followsIf) {
                job.Fail(child.where, "<else> must follow an <if>");
            } else if (!held) {
                ExpandChildren(child, scope, parent);
            }
            followsIf = child.name == "if";
        }
        --depth;
    }

    void Expand(const Element& source, Scope& scope, Element& parent) {
        if (source.name == "let") {
            for (const auto& [name, value] : source.attributes) scope.variables[name] = Text(value, source, scope);
        } else if (source.name == "for") {
            Repeat(source, scope, parent);
        } else if (source.name == "template") {
            scope.templates[source.Require(job, "name")] = &source;
        } else if (source.name == "include") {
            const std::string file = Text(source.Require(job, "file"), source, scope);
            Include(ResolveReference(source.where.file, file), source.where, scope, parent);
        } else if (source.name == "children") {
            InsertCallersChildren(source, scope, parent);
        } else if (const Scope* home = scope.FindHomeOfTemplate(source.name)) {
            Call(source, *home, scope, parent);
        } else {
            Element element{.name = source.name, .where = source.where};
            Fill(source, scope, element);
            Scope inner{.outer = &scope};
            ExpandChildren(source, inner, element);
            parent.children.push_back(std::move(element));
        }
    }

    void Fill(const Element& source, const Scope& scope, Element& element) {
        for (const auto& [name, value] : source.attributes) element.Set(name, Text(value, source, scope));
        // Style sheets have braces of their own.
        element.text = source.name == "style" ? source.text : Text(source.text, source, scope);
    }

    void Include(const std::string& path, const Location& wantedAt, Scope& scope, Element& parent) {
        if (const Element* root = Load(path, wantedAt)) ExpandChildren(*root, scope, parent);
    }

    void Repeat(const Element& loop, const Scope& scope, Element& parent) {
        std::vector<LoopVariable> variables;
        std::optional<size_t> count;
        for (const auto& [name, value] : loop.attributes) {
            const auto& values = variables.emplace_back(ParseLoopVariable(name, Text(value, loop, scope), loop)).values;
            if (!values) continue;
            if (count && *count != values->size()) job.Fail(loop.where, "the lists of this <for> differ in length");
            count = values->size();
        }
        if (!count) job.Fail(loop.where, "this <for> has no end");

        for (size_t turn = 0; !job.Failed() && turn < *count; ++turn) {
            Scope inner{.outer = &scope};
            for (const auto& [name, values, first] : variables) {
                inner.variables[name] = values ? (*values)[turn] : FormatNumber(first + static_cast<double>(turn));
            }
            ExpandChildren(loop, inner, parent);
        }
    }

    LoopVariable ParseLoopVariable(const std::string& name, std::string_view text, const Element& loop) {
        const size_t dots = text.find("..");
        const auto first = dots == text.npos ? std::nullopt : ParseNumber(text.substr(0, dots));
        if (!first) return {name, Split(text, text.find('|') == text.npos ? ',' : '|')};
        if (Trim(text).ends_with("..")) return {name, std::nullopt, *first};

        std::vector<std::string> values;
        const auto last = ParseNumber(text.substr(dots + 2));
        if (last && *last - *first < kMaxRepeats) {
            for (int step = 0; step <= *last - *first; ++step) values.push_back(FormatNumber(*first + step));
        } else {
            job.Fail(loop.where, "bad range \"" + std::string(text) + "\"");
        }
        return {name, values};
    }

    void Call(const Element& call, const Scope& home, const Scope& caller, Element& parent) {
        const Element& definition = *home.templates.at(call.name);
        Scope body{.outer = &home, .call = &call, .caller = &caller};

        // "name" names the template, so it cannot be declared: every template takes it.
        for (const auto& [name, value] : call.attributes) {
            if (!definition.Find(name)) job.Fail(call.where, "<" + call.name + "> has no \"" + name + "\"");
            body.variables[name] = Text(value, call, caller);
        }
        body.variables.try_emplace("name");
        for (const auto& [name, fallback] : definition.attributes) {
            if (body.variables.contains(name)) continue;
            const std::string value =
                fallback == kRequired ? call.Require(job, name) : Text(fallback, definition, body);
            body.variables[name] = value;
        }
        if (job.Failed()) return;

        ExpandChildren(definition, body, parent);
        if (job.Failed()) job.Fail(call.where, "in this use of <" + call.name + ">");
    }

    void InsertCallersChildren(const Element& slot, const Scope& scope, Element& parent) {
        const Scope* body = scope.FindCall();
        if (!body->call) {
            job.Fail(slot.where, "<children> belongs in a template");
            return;
        }
        Scope inner{.outer = body->caller};
        ExpandChildren(*body->call, inner, parent);
    }

    bool Test(const Element& condition, const Scope& scope) {
        return IsTrue(Text("{" + condition.Require(job, "test") + "}", condition, scope));
    }

    std::string Text(std::string_view text, const Element& source, const Scope& scope) {
        Evaluation result = Interpolate(text, [&](std::string_view name) { return scope.FindVariable(name); });
        if (!result.error.empty()) job.Fail(source.where, result.error);
        return std::move(result.value);
    }

    const Element* Load(const std::string& path, const Location& wantedAt) {
        std::optional<Element>& root = documents[path];
        if (!root) root = ParseXml(job, path, wantedAt);
        return root ? &*root : nullptr;
    }

    Job& job;
    std::map<std::string, std::optional<Element>> documents;  ///< Kept to the end, for templates point into them.
    int depth = 0;
};

}  // namespace

std::optional<Element> LoadMarkup(Job& job, const std::string& path, const std::string& prelude) {
    return Expander(job).Run(path, prelude);
}

}  // namespace baker
