#include "engine/data/settings/settings.h"

#include "engine/foundation/log.h"

namespace orvandel {
namespace {

constexpr size_t kNotFound = std::string_view::npos;

struct SettingPath {
    explicit SettingPath(std::string_view path) : attribute(path) {
        if (const size_t slash = path.rfind('/'); slash != kNotFound) {
            elements = path.substr(0, slash);
            attribute = path.substr(slash + 1);
        }
    }

    std::string_view elements;
    std::string_view attribute;
};

bool IsWellFormed(std::string_view path) {
    return path.find('/') != kNotFound && path.find("//") == kNotFound && !path.starts_with('/') &&
           !path.ends_with('/');
}

bool Matches(std::string_view text, std::string_view pattern) {
    if (pattern.empty()) return text.empty();
    if (pattern[0] == '*')
        return Matches(text, pattern.substr(1)) || (!text.empty() && Matches(text.substr(1), pattern));
    return text.starts_with(pattern[0]) && Matches(text.substr(1), pattern.substr(1));
}

void Collect(const XmlElement& element, const std::string& path, std::string_view pattern,
             std::vector<XmlElement>& found) {
    if (Matches(path, pattern)) found.push_back(element);
    for (const XmlElement& child : element.children) {
        Collect(child, path.empty() ? child.name : String(path + '/' + child.name), pattern, found);
    }
}

}  // namespace

bool Settings::LoadText(std::string_view xml, const String& sourceName) {
    std::optional<XmlDocument> document = XmlReader::Parse(xml, sourceName);
    if (!document) return false;

    std::lock_guard lock(mutex);
    documents.insert(documents.begin(), std::move(*document));
    for (const Override& change : overrides) Apply(change);
    return true;
}

bool Settings::Set(std::string_view path, std::string_view value) {
    if (!IsWellFormed(path)) return false;
    const SettingPath parts(path);

    std::lock_guard lock(mutex);
    overrides.push_back({String(parts.elements), String(parts.attribute), String(value)});
    Apply(overrides.back());
    return true;
}

// The value joins the element that `Enumerate` will find, so that it does not hide that element's other attributes.
void Settings::Apply(const Override& change) {
    if (documents.empty()) documents.emplace_back();
    XmlDocument* target = &documents.front();
    for (XmlDocument& document : documents) {
        if (document.root.Find(change.elementPath)) {
            target = &document;
            break;
        }
    }
    target->root.FindOrCreate(change.elementPath).SetAttribute(change.attribute, change.value);
}

bool Settings::ApplyCommandLine(std::span<const std::string> arguments) {
    for (size_t i = 0; i < arguments.size(); ++i) {
        if (arguments[i] != "--set") continue;
        const std::string_view assignment = ++i < arguments.size() ? arguments[i] : std::string_view();
        const size_t equals = assignment.find('=');
        if (equals == kNotFound || !Set(assignment.substr(0, equals), assignment.substr(equals + 1))) {
            DebugPrint("usage: --set Element/Path/attribute=value (got \"%s\")", std::string(assignment).c_str());
            return false;
        }
    }
    return true;
}

void Settings::Shutdown() {
    std::lock_guard lock(mutex);
    documents.clear();
    overrides.clear();
}

const XmlElement* Settings::FindHolder(std::string_view path) const {
    const SettingPath parts(path);
    for (const XmlDocument& document : documents) {
        const XmlElement* element = document.root.Find(parts.elements);
        if (element && element->FindAttribute(parts.attribute)) return element;
    }
    return nullptr;
}

bool Settings::Has(std::string_view path) const {
    std::lock_guard lock(mutex);
    return FindHolder(path) != nullptr;
}

template <class Result, class Fallback>
Result Settings::Get(std::string_view path, Result (XmlElement::*read)(std::string_view, Fallback) const,
                     Fallback fallback) const {
    std::lock_guard lock(mutex);
    const XmlElement* element = FindHolder(path);
    return element ? (element->*read)(SettingPath(path).attribute, fallback) : Result(fallback);
}

String Settings::GetString(std::string_view path, std::string_view fallback) const {
    return Get(path, &XmlElement::GetString, fallback);
}

int Settings::GetInt(std::string_view path, int fallback) const {
    return Get(path, &XmlElement::GetInt, fallback);
}

float Settings::GetFloat(std::string_view path, float fallback) const {
    return Get(path, &XmlElement::GetFloat, fallback);
}

bool Settings::GetBool(std::string_view path, bool fallback) const {
    return Get(path, &XmlElement::GetBool, fallback);
}

std::vector<XmlElement> Settings::Enumerate(std::string_view elementPath, std::string_view pattern,
                                            bool allDocuments) const {
    std::lock_guard lock(mutex);
    std::vector<XmlElement> found;
    for (const XmlDocument& document : documents) {
        const XmlElement* element = document.root.Find(elementPath);
        if (!element) continue;
        Collect(*element, std::string(elementPath), pattern, found);
        if (!allDocuments) break;
    }
    return found;
}

}  // namespace orvandel
