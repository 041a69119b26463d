#include "baker/casts/cast_compiler.h"

#include <algorithm>

#include "baker/core/words.h"

namespace baker {
namespace {

using orvandel::FieldNode;

/// "#rrggbb" or "#rrggbbaa", as four numbers from 0 to 1.
std::optional<std::vector<double>> ParseColor(std::string value) {
    if (value.size() == 7) value += "ff";
    if (value.size() != 9) return std::nullopt;

    std::vector<double> channels;
    for (size_t digit = 1; digit < value.size(); digit += 2) {
        const auto channel = ParseNumber("0x" + value.substr(digit, 2));
        if (!channel) return std::nullopt;
        channels.push_back(*channel / 255);
    }
    return channels;
}

FieldNode CompileValue(Job& job, const std::string& key, const std::string& value, const Location& where) {
    if (value.size() >= 2 && value.starts_with('\'') && value.ends_with('\'')) {
        return FieldNode::Text(key, value.substr(1, value.size() - 2));
    }
    if (value == "true" || value == "false") return FieldNode::Numbers(key, {value == "true" ? 1.0 : 0.0});
    if (value.starts_with('#')) {
        const auto color = ParseColor(value);
        if (!color) job.Fail(where, "\"" + value + "\" is not #rrggbb or #rrggbbaa");
        return FieldNode::Numbers(key, color.value_or(std::vector<double>()));
    }

    const auto numbers = ParseNumbers(value);
    if (!numbers || numbers->empty()) return FieldNode::Text(key, value);
    if (numbers->size() > 4) job.Fail(where, "a field holds at most four numbers");
    return FieldNode::Numbers(key, *numbers);
}

std::vector<FieldNode> CompileFields(Job& job, const Element& parent);

FieldNode CompileField(Job& job, const std::string& key, const Element& field) {
    field.AllowOnly(job, {"name", "value"});
    return CompileValue(job, key, field.Require(job, "value"), field.where);
}

FieldNode CompileList(Job& job, const Element& list) {
    list.AllowOnly(job, {"name"});
    const std::string name = list.Require(job, "name");
    std::vector<FieldNode> fields = {FieldNode::Numbers(name + "_count", {static_cast<double>(list.children.size())})};
    for (const Element& item : list.children) {
        const std::string key = name + "_" + std::to_string(fields.size() - 1);
        if (item.name != "item") job.Fail(item.where, "expected <item>, not <" + item.name + ">");
        if (item.Find("name")) job.Fail(item.where, "an <item> is named by its place in the list");
        fields.push_back(item.Find("value") ? CompileField(job, key, item)
                                            : FieldNode::Group(key, CompileFields(job, item)));
    }
    return FieldNode::Group(name, std::move(fields));
}

std::vector<FieldNode> CompileFields(Job& job, const Element& parent) {
    std::vector<FieldNode> fields;
    for (auto [key, value] : parent.attributes) {
        if (key == "name" || (key == "class" && parent.name == "member")) continue;
        // XML names cannot hold the blanks that many keys have.
        std::replace(key.begin(), key.end(), '-', ' ');
        fields.push_back(CompileValue(job, key, value, parent.where));
    }

    for (const Element& child : parent.children) {
        if (child.name == "field") {
            fields.push_back(CompileField(job, child.Require(job, "name"), child));
        } else if (child.name == "group") {
            fields.push_back(FieldNode::Group(child.Require(job, "name"), CompileFields(job, child)));
        } else if (child.name == "list") {
            fields.push_back(CompileList(job, child));
        } else {
            job.Fail(child.where, "expected <field>, <group>, <list> or a template, not <" + child.name + ">");
        }
    }
    return fields;
}

}  // namespace

orvandel::CastDocument CompileCast(Job& job, const Element& cast) {
    orvandel::CastDocument document{.name = cast.Get("name")};
    for (const Element& child : cast.children) {
        if (child.name == "member") {
            document.members.push_back({child.Require(job, "name"), child.Get("class"), CompileFields(job, child)});
        } else if (child.name == "cast") {
            child.Require(job, "name");
            document.subCasts.push_back(CompileCast(job, child));
        } else {
            job.Fail(child.where, "expected <member>, <cast> or a template, not <" + child.name + ">");
        }
    }
    return document;
}

}  // namespace baker
