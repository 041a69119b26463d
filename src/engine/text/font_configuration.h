#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/text/font.h"

namespace orvandel {

struct XmlElement;

/// All the fonts of the game, as measurements and the names of their pages; it knows nothing of textures. Once
/// loaded it is sound: there is a default font, and every index in it is in range.
class FontConfiguration {
public:
    /// Reports what is wrong and gives nothing if the file is missing or unsound.
    static std::optional<FontConfiguration> Load(std::string_view path);
    static std::optional<FontConfiguration> FromXml(const XmlElement& root, std::string_view path);

    const Font& GetDefaultFont() const { return fonts[defaultFont]; }

    /// The default font for a name that is not known.
    const Font& GetFont(std::string_view name) const;

    const FontFace& GetFace(const Font& font) const { return faces[font.face]; }

    /// The pages of all faces; `Glyph::page` counts in this list.
    const std::vector<String>& GetPagePaths() const { return pagePaths; }

private:
    FontConfiguration() = default;

    bool AddFace(const XmlElement& element, std::string_view folder);
    bool AddFont(const XmlElement& element);

    std::vector<FontFace> faces;
    std::vector<Font> fonts;
    std::vector<String> pagePaths;
    int defaultFont = 0;
};

}  // namespace orvandel
