#include "engine/data/settings/xml.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include <tinyxml2.h>

#include "engine/data/files/file_system.h"
#include "engine/data/files/path.h"
#include "engine/foundation/log.h"

namespace orvandel {
namespace {

template <class List>
auto* FindNamed(List& list, std::string_view name) {
    const auto found = std::find_if(list.begin(), list.end(), [name](const auto& entry) { return name == entry.name; });
    return found == list.end() ? nullptr : &*found;
}

template <class Number>
Number ParseNumber(const String* text, Number fallback) {
    if (!text) return fallback;
    Number number{};
    const char* end = text->data() + text->size();
    const auto [stop, error] = std::from_chars(text->data(), end, number);
    return error == std::errc() && stop == end && std::isfinite(number) ? number : fallback;
}

XmlElement Convert(const tinyxml2::XMLElement& source) {
    XmlElement element{.name = source.Name(), .line = source.GetLineNum()};
    for (const auto* attribute = source.FirstAttribute(); attribute; attribute = attribute->Next()) {
        element.attributes.push_back({attribute->Name(), attribute->Value()});
    }
    for (const auto* node = source.FirstChild(); node; node = node->NextSibling()) {
        if (node->ToElement()) element.children.push_back(Convert(*node->ToElement()));
        if (node->ToText()) element.text.append(node->Value());
    }
    return element;
}

void PrintElement(const XmlElement& element, tinyxml2::XMLPrinter& printer) {
    printer.OpenElement(element.name.c_str());
    for (const auto& [name, value] : element.attributes) printer.PushAttribute(name.c_str(), value.c_str());
    if (!element.text.empty()) printer.PushText(element.text.c_str());
    for (const XmlElement& child : element.children) PrintElement(child, printer);
    printer.CloseElement();
}

}  // namespace

const String* XmlElement::FindAttribute(std::string_view attribute) const {
    const XmlAttribute* found = FindNamed(attributes, attribute);
    return found ? &found->value : nullptr;
}

void XmlElement::SetAttribute(std::string_view attribute, std::string_view value) {
    XmlAttribute* found = FindNamed(attributes, attribute);
    if (!found) found = &attributes.emplace_back(XmlAttribute{.name = String(attribute)});
    found->value = String(value);
}

String XmlElement::GetString(std::string_view attribute, std::string_view fallback) const {
    const String* value = FindAttribute(attribute);
    return value ? *value : String(fallback);
}

int XmlElement::GetInt(std::string_view attribute, int fallback) const {
    return ParseNumber(FindAttribute(attribute), fallback);
}

float XmlElement::GetFloat(std::string_view attribute, float fallback) const {
    return ParseNumber(FindAttribute(attribute), fallback);
}

bool XmlElement::GetBool(std::string_view attribute, bool fallback) const {
    const String value = GetString(attribute);
    if (value == "true" || value == "1") return true;
    if (value == "false" || value == "0") return false;
    return fallback;
}

const XmlElement* XmlElement::Find(std::string_view path) const {
    const XmlElement* element = this;
    while (element && !path.empty()) element = FindNamed(element->children, TakeComponent(path));
    return element;
}

XmlElement& XmlElement::FindOrCreate(std::string_view path) {
    if (path.empty()) return *this;
    const std::string_view childName = TakeComponent(path);
    XmlElement* child = FindNamed(children, childName);
    if (!child) child = &children.emplace_back(XmlElement{.name = String(childName)});
    return child->FindOrCreate(path);
}

String XmlDocument::Print() const {
    tinyxml2::XMLPrinter printer;
    PrintElement(root, printer);
    return printer.CStr();
}

std::optional<XmlDocument> XmlReader::Parse(std::string_view text, const String& sourceName) {
    tinyxml2::XMLDocument parsed;
    if (parsed.Parse(text.data(), text.size()) == tinyxml2::XML_SUCCESS && parsed.RootElement()) {
        return XmlDocument{Convert(*parsed.RootElement())};
    }
    DebugPrint("%s:%d: malformed XML (%s)", sourceName.c_str(), parsed.ErrorLineNum(),
               parsed.Error() ? parsed.ErrorName() : "no root element");
    return std::nullopt;
}

std::optional<XmlDocument> XmlReader::Load(std::string_view path) {
    const String fileName = FileSystem::Instance().ResolvePath(path);
    if (const auto text = FileSystem::Instance().ReadText(fileName)) return Parse(*text, fileName);
    DebugPrint("%s: cannot be read", fileName.c_str());
    return std::nullopt;
}

}  // namespace orvandel
