#include "engine/text/font_configuration.h"

#include <algorithm>

#include "engine/data/files/file_system.h"
#include "engine/data/settings/xml.h"
#include "engine/foundation/log.h"

namespace orvandel {
namespace {

// Larger than any page, so that no arithmetic on lengths can overflow.
constexpr float kLargestLength = 65536;

float GetLength(const XmlElement& element, std::string_view attribute) {
    return ClampFloat(-kLargestLength, element.GetFloat(attribute), kLargestLength);
}

char16_t GetCharacter(const XmlElement& element, std::string_view attribute) {
    return static_cast<char16_t>(element.GetInt(attribute));
}

Glyph ReadGlyph(const XmlElement& element) {
    return {
        .page = element.GetInt("page"),
        .cell = {GetLength(element, "x"), GetLength(element, "y"), GetLength(element, "width"),
                 GetLength(element, "height")},
        .offset = {GetLength(element, "left"), -GetLength(element, "top")},
        .advance = GetLength(element, "advance"),
    };
}

template <class Named>
int IndexOf(const std::vector<Named>& list, std::string_view name) {
    const auto found =
        std::find_if(list.begin(), list.end(), [&](const Named& entry) { return EqualsNoCase(entry.name, name); });
    return found == list.end() ? -1 : static_cast<int>(found - list.begin());
}

}  // namespace

std::optional<FontConfiguration> FontConfiguration::Load(std::string_view path) {
    const std::optional<String> text = FileSystem::Instance().ReadText(path);
    if (!text) {
        DebugPrint("Couldn't open font configuration file '%s'", String(path).CStr());
        return std::nullopt;
    }
    const std::optional<XmlDocument> document = XmlReader::Parse(*text, path);
    return document ? FromXml(document->root, path) : std::nullopt;
}

std::optional<FontConfiguration> FontConfiguration::FromXml(const XmlElement& root, std::string_view path) {
    const std::string_view folder = path.substr(0, path.find_last_of("/\\") + 1);

    FontConfiguration configuration;
    for (const XmlElement& element : root.children) {
        if ((element.name == "Face" && !configuration.AddFace(element, folder)) ||
            (element.name == "Font" && !configuration.AddFont(element))) {
            DebugPrint("%s:%d: this %s lacks a size, or names what is not there", String(path).CStr(), element.line,
                       element.name.CStr());
            return std::nullopt;
        }
    }

    configuration.defaultFont = IndexOf(configuration.fonts, "default");
    if (configuration.defaultFont < 0) {
        DebugPrint("%s: Default font missing!", String(path).CStr());
        return std::nullopt;
    }
    return configuration;
}

const Font& FontConfiguration::GetFont(std::string_view name) const {
    const int index = IndexOf(fonts, name);
    return index < 0 ? GetDefaultFont() : fonts[index];
}

bool FontConfiguration::AddFace(const XmlElement& element, std::string_view folder) {
    FontFace face{element.GetString("name"), GetLength(element, "em"), GetLength(element, "ascent"),
                  GetLength(element, "lineHeight")};
    if (face.em < 1 || face.lineHeight <= 0) return false;

    const int firstPage = static_cast<int>(pagePaths.size());
    for (const XmlElement& child : element.children) {
        if (child.name == "Page") {
            pagePaths.push_back(String(folder).Append(child.GetString("file")));
        } else if (child.name == "Glyph") {
            face.glyphs[GetCharacter(child, "code")] = ReadGlyph(child);
        } else if (child.name == "Kerning") {
            const auto pair = FontFace::PairKey(GetCharacter(child, "first"), GetCharacter(child, "second"));
            face.kerning[pair] = GetLength(child, "amount");
        }
    }

    for (auto& [character, glyph] : face.glyphs) {
        if (glyph.page < 0 || glyph.page >= std::ssize(pagePaths) - firstPage) return false;
        glyph.page += firstPage;
    }
    faces.push_back(std::move(face));
    return true;
}

bool FontConfiguration::AddFont(const XmlElement& element) {
    const int face = IndexOf(faces, element.GetString("face"));
    const float size = GetLength(element, "size");
    if (face < 0 || size <= 0) return false;

    fonts.push_back({element.GetString("name"), face, size / faces[face].em});
    return true;
}

}  // namespace orvandel
