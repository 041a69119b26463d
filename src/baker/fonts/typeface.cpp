#include "baker/fonts/typeface.h"

#include <algorithm>
#include <cmath>

#include <freetype/freetype.h>
#include <freetype/ftoutln.h>
#include <hb.h>

#include "baker/core/words.h"
#include "baker/markup/markup.h"

namespace baker {
namespace {

constexpr char kTypefacesFile[] = "kit/typefaces.xml";

// Outlines are whole numbers, so they are loaded this large and scaled afterwards.
constexpr int kUnitsPerEm = 65536;
constexpr int kUnitsPerPixel = 64;

FT_Fixed ToFixed(double value) {
    return std::lround(value * 0x10000);
}

/// Receives an outline and spells it as SVG path data.
struct PathWriter {
    double scale, x, y;
    std::string data;

    template <char kCommand, class... Points>
    static int Add(Points... points, void* user) {
        auto& path = *static_cast<PathWriter*>(user);
        if (kCommand == 'M' && !path.data.empty()) path.data += 'Z';
        path.data += kCommand;
        for (const FT_Vector* point : {points...}) {
            path.data += FormatNumber(path.x + path.scale * static_cast<double>(point->x)) + ' ';
            path.data += FormatNumber(path.y - path.scale * static_cast<double>(point->y)) + ' ';
        }
        return 0;
    }
};

}  // namespace

struct Typeface::Font {
    ~Font() {
        hb_buffer_destroy(pair);
        hb_font_destroy(shaper);
        FT_Done_FreeType(library);
    }

    bool Open() {
        const auto* data = reinterpret_cast<const FT_Byte*>(file.data());
        if (FT_Init_FreeType(&library) || FT_New_Memory_Face(library, data, std::ssize(file), 0, &face)) return false;

        // FreeType reads only the oldest kind of kerning table, so kerning is asked of HarfBuzz.
        hb_blob_t* blob =
            hb_blob_create(file.data(), static_cast<unsigned>(file.size()), HB_MEMORY_MODE_READONLY, nullptr, nullptr);
        hb_face_t* tables = hb_face_create(blob, 0);
        shaper = hb_font_create(tables);
        hb_face_destroy(tables);
        hb_blob_destroy(blob);
        hb_font_set_scale(shaper, kUnitsPerEm, kUnitsPerEm);

        return FT_Set_Pixel_Sizes(face, 0, kUnitsPerEm / kUnitsPerPixel) == 0;
    }

    /// Leaves the styled glyph in the face's slot, `scale` times as large as `kUnitsPerEm`.
    FT_GlyphSlot LoadGlyph(char32_t character, double scale = 1) {
        FT_Load_Char(face, character, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP);
        FT_Outline* outline = &face->glyph->outline;

        const FT_Matrix narrow = {ToFixed(width), 0, 0, ToFixed(1)};
        FT_Outline_Transform(outline, &narrow);

        // Emboldening grows a glyph up and to the right; half of that goes back below the baseline.
        const FT_Pos growth = std::lround(weight * kUnitsPerEm);
        FT_Outline_Embolden(outline, growth);
        FT_Outline_Translate(outline, 0, -growth / 2);

        const FT_Matrix lean = {ToFixed(scale), ToFixed(scale * slant), 0, ToFixed(scale)};
        FT_Outline_Transform(outline, &lean);
        return face->glyph;
    }

    std::string file;
    double weight = 0, width = 1, slant = 0, spacing = 0;
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    hb_font_t* shaper = nullptr;
    hb_buffer_t* pair = hb_buffer_create();
};

std::unique_ptr<Typeface> Typeface::Load(Job& job, std::string_view name, const Location& wantedAt) {
    const auto faces = LoadMarkup(job, kTypefacesFile);
    if (!faces) return nullptr;
    const auto face = std::find_if(faces->children.begin(), faces->children.end(),
                                   [&](const Element& candidate) { return candidate.Get("name") == name; });
    if (face == faces->children.end()) {
        job.Fail(wantedAt, "there is no typeface \"" + std::string(name) + "\" in content/" + kTypefacesFile);
        return nullptr;
    }

    auto font = std::make_unique<Font>();
    face->AllowOnly(job, {"name", "file", "weight", "width", "slant", "spacing"});
    font->weight = face->Number(job, "weight", 0);
    font->width = face->Number(job, "width", 1);
    font->slant = face->Number(job, "slant", 0);
    font->spacing = face->Number(job, "spacing", 0);
    font->file = job.Read(face->Require(job, "file"), face->where).value_or("");
    if (!job.Failed() && !font->Open()) job.Fail(face->where, face->Get("file") + " is not a font");
    if (job.Failed()) return nullptr;
    return std::unique_ptr<Typeface>(new Typeface(std::move(font)));
}

Typeface::Typeface(std::unique_ptr<Font> font) : font(std::move(font)) {}

Typeface::~Typeface() = default;

bool Typeface::Has(char32_t character) const {
    return FT_Get_Char_Index(font->face, character) != 0;
}

double Typeface::Advance(char32_t character) const {
    const double natural = hb_font_get_glyph_h_advance(font->shaper, FT_Get_Char_Index(font->face, character));
    return natural / kUnitsPerEm * font->width + font->weight + font->spacing;
}

double Typeface::Kerning(char32_t left, char32_t right) const {
    const uint32_t characters[] = {left, right};
    hb_buffer_clear_contents(font->pair);
    hb_buffer_add_utf32(font->pair, characters, 2, 0, 2);
    hb_buffer_set_language(font->pair, hb_language_from_string("en", -1));  // Or the locale would have a say.
    hb_buffer_guess_segment_properties(font->pair);
    hb_shape(font->shaper, font->pair, nullptr, 0);

    unsigned count = 0;
    const hb_glyph_info_t* glyphs = hb_buffer_get_glyph_infos(font->pair, &count);
    if (count != 2) return 0;  // A ligature, which we do not draw.
    const hb_position_t kerned = hb_buffer_get_glyph_positions(font->pair, nullptr)[0].x_advance;
    return (kerned - hb_font_get_glyph_h_advance(font->shaper, glyphs[0].codepoint)) * font->width / kUnitsPerEm;
}

std::string Typeface::Outline(char32_t character, double size, double x, double y) const {
    using Point = const FT_Vector*;
    constexpr FT_Outline_Funcs kCommands = {
        .move_to = PathWriter::Add<'M', Point>,
        .line_to = PathWriter::Add<'L', Point>,
        .conic_to = PathWriter::Add<'Q', Point, Point>,
        .cubic_to = PathWriter::Add<'C', Point, Point, Point>,
    };
    PathWriter path{size / kUnitsPerEm, x, y};
    FT_Outline_Decompose(&font->LoadGlyph(character)->outline, &kCommands, &path);
    return path.data.empty() ? "" : path.data + 'Z';
}

GlyphBitmap Typeface::Rasterize(char32_t character, int pixelsPerEm) const {
    const FT_GlyphSlot glyph = font->LoadGlyph(character, double{kUnitsPerPixel} * pixelsPerEm / kUnitsPerEm);
    if (glyph->outline.n_points == 0 || FT_Render_Glyph(glyph, FT_RENDER_MODE_NORMAL) != 0) return {};

    const FT_Bitmap& drawn = glyph->bitmap;
    GlyphBitmap bitmap{glyph->bitmap_left, glyph->bitmap_top, static_cast<int>(drawn.width),
                       static_cast<int>(drawn.rows)};
    for (int row = 0; row < bitmap.height; ++row) {
        const uint8_t* first = drawn.buffer + row * drawn.pitch;
        bitmap.coverage.insert(bitmap.coverage.end(), first, first + bitmap.width);
    }
    return bitmap;
}

}  // namespace baker
