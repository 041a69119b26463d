#include "baker/markup/element.h"

#include <algorithm>

#include <tinyxml2.h>

#include "baker/core/words.h"

namespace baker {
namespace {

Element Convert(const tinyxml2::XMLElement& source, const std::string& file) {
    Element element{.name = source.Name(), .where = {file, source.GetLineNum()}};
    for (const auto* attribute = source.FirstAttribute(); attribute; attribute = attribute->Next()) {
        element.attributes.push_back({attribute->Name(), attribute->Value()});
    }
    for (const auto* node = source.FirstChild(); node; node = node->NextSibling()) {
        if (node->ToElement()) element.children.push_back(Convert(*node->ToElement(), file));
        if (node->ToText()) element.text += node->Value();
    }
    return element;
}

void Print(const Element& element, tinyxml2::XMLPrinter& printer) {
    printer.OpenElement(element.name.c_str());
    for (const auto& [name, value] : element.attributes) printer.PushAttribute(name.c_str(), value.c_str());
    if (!element.text.empty()) printer.PushText(element.text.c_str());
    for (const Element& child : element.children) Print(child, printer);
    printer.CloseElement();
}

}  // namespace

const std::string* Element::Find(std::string_view attribute) const {
    for (const Attribute& candidate : attributes) {
        if (candidate.name == attribute) return &candidate.value;
    }
    return nullptr;
}

std::string Element::Get(std::string_view attribute, std::string_view fallback) const {
    const std::string* value = Find(attribute);
    return value ? *value : std::string(fallback);
}

void Element::Set(std::string_view attribute, std::string value) {
    Remove(attribute);
    attributes.push_back({std::string(attribute), std::move(value)});
}

void Element::Remove(std::string_view attribute) {
    std::erase_if(attributes, [&](const Attribute& candidate) { return candidate.name == attribute; });
}

std::string Element::Require(Job& job, std::string_view attribute) const {
    if (!Find(attribute)) job.Fail(where, "<" + name + "> needs \"" + std::string(attribute) + "\"");
    return Get(attribute);
}

double Element::Number(Job& job, std::string_view attribute) const {
    return Numbers(job, attribute, 1)[0];
}

double Element::Number(Job& job, std::string_view attribute, double fallback) const {
    return Find(attribute) ? Number(job, attribute) : fallback;
}

std::vector<double> Element::Numbers(Job& job, std::string_view attribute, size_t count) const {
    const std::string value = Require(job, attribute);
    const auto numbers = ParseNumbers(value);
    if (numbers && numbers->size() == count) return *numbers;

    if (Find(attribute)) {
        const std::string wanted = count == 1 ? "a number" : std::to_string(count) + " numbers";
        job.Fail(where, std::string(attribute) + "=\"" + value + "\" should be " + wanted);
    }
    return std::vector<double>(count);
}

bool Element::AllowOnly(Job& job, std::initializer_list<std::string_view> known) const {
    for (const Attribute& attribute : attributes) {
        if (std::find(known.begin(), known.end(), attribute.name) == known.end()) {
            return job.Fail(where, "<" + name + "> has no \"" + attribute.name + "\"");
        }
    }
    return true;
}

std::string Element::ToXml() const {
    tinyxml2::XMLPrinter printer;
    Print(*this, printer);
    return printer.CStr();
}

std::optional<Element> ParseXml(Job& job, const std::string& path, const Location& wantedAt) {
    const auto text = job.Read(path, wantedAt);
    if (!text) return std::nullopt;

    tinyxml2::XMLDocument document;
    if (document.Parse(text->data(), text->size()) != tinyxml2::XML_SUCCESS) {
        job.Fail({path, document.ErrorLineNum()}, std::string("bad XML: ") + document.ErrorName());
        return std::nullopt;
    }
    const tinyxml2::XMLElement* root = document.RootElement();
    if (!root || root->NextSiblingElement()) {
        job.Fail({path, root ? root->NextSiblingElement()->GetLineNum() : 1},
                 "bad XML: there must be one root element");
        return std::nullopt;
    }
    return Convert(*root, path);
}

}  // namespace baker
