#pragma once

#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/settings/xml.h"
#include "engine/foundation/singleton.h"

namespace orvandel {

/// The configuration: XML documents whose values are addressed as "Element/Path/attribute", starting below the root
/// element. A later document wins over an earlier one, and an override over all of them, whenever they are loaded.
/// Any thread may call.
class Settings : public Singleton<Settings> {
public:
    /// False, with a report that names `sourceName`, when the text is not XML.
    bool LoadText(std::string_view xml, const String& sourceName);

    /// Overrides one value. False when the path is not of the form above.
    bool Set(std::string_view path, std::string_view value);

    /// Takes every "--set Element/Path/attribute=value" and ignores the other arguments. On a malformed one it reports
    /// the usage and returns false, and the program should exit with a failure.
    bool ApplyCommandLine(std::span<const std::string> arguments);

    /// Forgets the documents and the overrides.
    void Shutdown();

    bool Has(std::string_view path) const;

    /// Each gives the fallback when the value is missing or is not of that type.
    String GetString(std::string_view path, std::string_view fallback = {}) const;
    int GetInt(std::string_view path, int fallback = 0) const;
    float GetFloat(std::string_view path, float fallback = 0) const;
    bool GetBool(std::string_view path, bool fallback = false) const;

    /// Copies of the element at `elementPath` and of those below it, parents first, whose whole path matches `pattern`
    /// ('*' is any text). They come from the last document that has the path, or from all, last first.
    std::vector<XmlElement> Enumerate(std::string_view elementPath, std::string_view pattern,
                                      bool allDocuments = false) const;

private:
    struct Override {
        String elementPath;
        String attribute;
        String value;
    };

    void Apply(const Override& change);

    template <class Result, class Fallback>
    Result Get(std::string_view path, Result (XmlElement::*read)(std::string_view, Fallback) const,
               Fallback fallback) const;
    const XmlElement* FindHolder(std::string_view path) const;

    mutable std::mutex mutex;
    /// The last loaded comes first.
    std::vector<XmlDocument> documents;
    std::vector<Override> overrides;
};

}  // namespace orvandel
