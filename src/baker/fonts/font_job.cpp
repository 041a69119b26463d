#include "baker/fonts/font_job.h"

#include <algorithm>
#include <cmath>

#include "baker/core/files.h"
#include "baker/core/words.h"
#include "baker/fonts/characters.h"
#include "baker/fonts/distance_field.h"
#include "baker/markup/markup.h"
#include "engine/data/image/tga.h"

namespace baker {
namespace {

// In texels.
constexpr int kPageSide = 1024;
constexpr int kEm = 48;
constexpr int kSpread = 6;
constexpr double kLeastKerning = 0.5;

constexpr int kOversampling = 8;

Element Record(std::string name, std::initializer_list<std::pair<const char*, double>> numbers) {
    Element record{.name = std::move(name)};
    for (const auto& [key, number] : numbers) record.Set(key, FormatNumber(std::round(number * 100) / 100));
    return record;
}

/// Sets glyphs side by side in rows, and starts another page when one is full.
class Atlas {
public:
    struct Place {
        int page = 0, x = 0, y = 0;
    };

    Place Add(const GlyphBitmap& glyph) {
        if (x + glyph.width > kPageSide) {
            x = 0;
            y = rowBottom;
        }
        if (pages.empty() || y + glyph.height > kPageSide) StartPage();

        const Place place{static_cast<int>(pages.size()) - 1, x, y};
        for (int i = 0; i < glyph.width * glyph.height; ++i) {
            const uint8_t grey = glyph.coverage[i];
            pages.back().SetPixel(x + i % glyph.width, y + i / glyph.width, orvandel::Color32(grey, grey, grey, 255));
        }
        x += glyph.width;
        rowBottom = std::max(rowBottom, y + glyph.height);
        return place;
    }

    const std::vector<orvandel::Image>& Pages() const { return pages; }

private:
    void StartPage() {
        orvandel::Image& page = pages.emplace_back(kPageSide, kPageSide);
        for (int i = 0; i < kPageSide * kPageSide; ++i)
            page.SetPixel(i % kPageSide, i / kPageSide, orvandel::Color32(0, 0, 0, 255));
        x = y = rowBottom = 0;
    }

    std::vector<orvandel::Image> pages;
    int x = 0, y = 0, rowBottom = 0;
};

void AddGlyphs(Job& job, const Typeface& typeface, const std::set<char16_t>& characters, Element& face) {
    Atlas atlas;
    std::vector<Element> glyphs;
    for (const char16_t character : characters) {
        if (!typeface.Has(character)) {
            job.Fail({kCharactersFile},
                     "\"" + face.Get("name") + "\" has no glyph for " + DescribeCharacter(character));
        }
        const GlyphBitmap field =
            MakeDistanceField(typeface.Rasterize(character, kEm * kOversampling), kOversampling, kSpread);
        const Atlas::Place place = atlas.Add(field);
        glyphs.push_back(Record("Glyph", {{"code", character},
                                          {"page", place.page},
                                          {"x", place.x},
                                          {"y", place.y},
                                          {"width", field.width},
                                          {"height", field.height},
                                          {"left", field.left},
                                          {"top", field.top},
                                          {"advance", typeface.Advance(character) * kEm}}));
    }

    for (size_t page = 0; page < atlas.Pages().size(); ++page) {
        const std::string file = face.Get("name") + "_" + std::to_string(page) + ".tga";
        job.Write(FolderOf(job.Name()) + file, orvandel::EncodeTga(atlas.Pages()[page]));
        face.children.push_back({.name = "Page", .attributes = {{"file", file}}});
    }
    face.children.insert(face.children.end(), glyphs.begin(), glyphs.end());
}

void AddKerning(const Typeface& typeface, const std::set<char16_t>& characters, Element& face) {
    for (const char16_t first : characters) {
        for (const char16_t second : characters) {
            const double amount = typeface.Kerning(first, second) * kEm;
            if (std::abs(amount) < kLeastKerning) continue;
            face.children.push_back(Record("Kerning", {{"first", first}, {"second", second}, {"amount", amount}}));
        }
    }
}

Element BakeFace(Job& job, const Element& source, const std::set<char16_t>& characters) {
    source.AllowOnly(job, {"name", "ascent", "lineHeight"});
    Element face = Record("Face", {{"em", kEm},
                                   {"spread", kSpread},
                                   {"ascent", source.Number(job, "ascent") * kEm},
                                   {"lineHeight", source.Number(job, "lineHeight") * kEm}});
    face.Set("name", source.Require(job, "name"));
    if (const auto typeface = Typeface::Load(job, face.Get("name"), source.where)) {
        AddGlyphs(job, *typeface, characters, face);
        AddKerning(*typeface, characters, face);
    }
    return face;
}

}  // namespace

std::vector<std::string> FindFonts(const Content& content) {
    return content.List("common", ".fonts.xml");
}

void BakeFonts(Job& job) {
    const auto source = LoadMarkup(job, job.Name());
    const std::set<char16_t> characters = LoadCharacterSet(job);
    if (job.Failed()) return;

    Element configuration{.name = "Fonts"};
    std::set<std::string> faces;
    for (const Element& entry : source->children) {
        if (entry.name == "face") {
            faces.insert(entry.Get("name"));
            configuration.children.push_back(BakeFace(job, entry, characters));
        } else if (entry.name == "font") {
            entry.AllowOnly(job, {"name", "face", "size"});
            if (!faces.contains(entry.Get("face")))
                job.Fail(entry.where, "no <face> above is named \"" + entry.Get("face") + "\"");
            Element& font = configuration.children.emplace_back(Record("Font", {{"size", entry.Number(job, "size")}}));
            font.Set("name", entry.Require(job, "name"));
            font.Set("face", entry.Get("face"));
        } else {
            job.Fail(entry.where, "expected <face> or <font>");
        }
    }
    job.Write(FolderOf(job.Name()) + StemOf(job.Name()) + ".xml", configuration.ToXml());
}

}  // namespace baker
