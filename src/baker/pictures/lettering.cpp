#include "baker/pictures/lettering.h"

#include <map>

#include "baker/core/words.h"
#include "baker/fonts/characters.h"
#include "baker/fonts/typeface.h"
#include "engine/foundation/string.h"

namespace baker {
namespace {

struct TextStyle {
    std::string family = "display";
    std::string anchor = "start";
    double size = 16;
    double letterSpacing = 0;
};

class Letterer {
public:
    explicit Letterer(Job& job) : job(job) {}

    void Visit(Element& element, TextStyle style) {
        style.family = element.Get("font-family", style.family);
        style.anchor = element.Get("text-anchor", style.anchor);
        style.size = element.Number(job, "font-size", style.size);
        style.letterSpacing = element.Number(job, "letter-spacing", style.letterSpacing);

        if (element.name == "text") Convert(element, style);
        for (Element& child : element.children) Visit(child, style);
    }

private:
    void Convert(Element& text, const TextStyle& style) {
        const std::u16string characters = orvandel::String(Trim(text.text)).ToWide();
        if (!text.children.empty()) job.Fail(text.where, "<text> cannot hold elements");

        std::unique_ptr<Typeface>& face = faces[style.family];
        if (!face) face = Typeface::Load(job, style.family, text.where);
        if (job.Failed()) return;

        const std::vector<double> pens = PlacePens(characters, *face, style);
        const double share = style.anchor == "middle" ? 0.5 : style.anchor == "end" ? 1 : 0;
        const double x = text.Number(job, "x", 0) - share * (pens.back() - style.letterSpacing);
        const double y = text.Number(job, "y", 0);

        std::string path;
        for (size_t i = 0; i < characters.size(); ++i) {
            const char16_t character = characters[i];
            if (!face->Has(character)) job.Fail(text.where, "no glyph for " + DescribeCharacter(character));
            path += face->Outline(character, style.size, x + pens[i], y);
        }
        text.name = "path";
        text.text.clear();
        text.Set("d", path);
    }

    /// Where each character starts, and lastly where the text ends.
    static std::vector<double> PlacePens(const std::u16string& characters, const Typeface& face,
                                         const TextStyle& style) {
        std::vector<double> pens = {0};
        for (size_t i = 0; i < characters.size(); ++i) {
            const double kerning = i + 1 < characters.size() ? face.Kerning(characters[i], characters[i + 1]) : 0;
            pens.push_back(pens.back() + (face.Advance(characters[i]) + kerning) * style.size + style.letterSpacing);
        }
        return pens;
    }

    Job& job;
    std::map<std::string, std::unique_ptr<Typeface>> faces;
};

}  // namespace

void ConvertTextToPaths(Job& job, Element& svg) {
    Letterer(job).Visit(svg, {});
}

}  // namespace baker
