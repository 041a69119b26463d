#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/foundation/string.h"

namespace orvandel {

struct XmlAttribute {
    String name;
    String value;
};

/// An XML element with everything below it, as a plain value. Comments and declarations are dropped.
struct XmlElement {
    /// Null when there is none.
    const String* FindAttribute(std::string_view attribute) const;
    void SetAttribute(std::string_view attribute, std::string_view value);

    /// Each gives the fallback when the attribute is missing or is not of that type.
    String GetString(std::string_view attribute, std::string_view fallback = {}) const;
    int GetInt(std::string_view attribute, int fallback = 0) const;
    float GetFloat(std::string_view attribute, float fallback = 0) const;
    /// "true", "false", "1" or "0".
    bool GetBool(std::string_view attribute, bool fallback = false) const;

    /// The first element at a '/'-separated path of names below this one, or null. The empty path is this element.
    const XmlElement* Find(std::string_view path) const;
    XmlElement& FindOrCreate(std::string_view path);

    String name;
    std::vector<XmlAttribute> attributes;
    std::vector<XmlElement> children;
    String text;
    /// Where the element starts in its source, from 1.
    int line = 0;
};

struct XmlDocument {
    String Print() const;

    XmlElement root;
};

/// Turns text into documents. Whatever fails is reported with the source's name and, for bad XML, the line.
class XmlReader {
public:
    static std::optional<XmlDocument> Parse(std::string_view text, const String& sourceName);
    /// Reads through the `FileSystem`.
    static std::optional<XmlDocument> Load(std::string_view path);
};

}  // namespace orvandel
