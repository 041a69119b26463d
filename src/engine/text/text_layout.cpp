#include "engine/text/text_layout.h"

#include <algorithm>

#include "engine/foundation/unicode.h"
#include "engine/text/font_configuration.h"
#include "engine/text/text_box.h"

namespace orvandel {
namespace {

using Kind = MarkupTag::Kind;

// Beyond this many open tags, further ones show as text. It bounds the work that a damaged sheet can cause.
constexpr std::size_t kMostOpenTags = 64;

/// Walks the mark-up, keeping track of the open tags, and feeds the characters to the innermost box.
class Typesetter {
public:
    Typesetter(const Vector2& limit, const FontConfiguration& fonts) : fonts(fonts) {
        boxes.emplace_back(limit);
        Restyle();
    }

    TextLayout Set(std::string_view markup) {
        while (!markup.empty()) {
            std::string_view afterTag = markup;
            const std::optional<MarkupTag> tag = TakeMarkupTag(afterTag);
            if (tag && (tag->closes ? Close(tag->kind) : Open(*tag))) {
                markup = afterTag;
            } else {
                AddCharacter(TakeCharacter(markup));
            }
        }
        while (Close(Kind::Block)) {
        }
        return boxes.back().Finish();
    }

private:
    void AddCharacter(char16_t character) {
        if (character == u'\n') {
            boxes.back().BreakLine(style);
        } else if (character >= u' ' || character == u'\t') {
            boxes.back().AddCharacter(std::max(character, u' '), style);
        }
    }

    bool Open(const MarkupTag& tag) {
        if (tag.kind == Kind::Break) {
            boxes.back().BreakLine(style);
            return true;
        }
        if (openTags.size() == kMostOpenTags) return false;

        if (tag.kind == Kind::Block) boxes.emplace_back(tag.size);
        openTags.push_back(tag);
        Apply(tag);
        return true;
    }

    /// Closes the latest tag of the kind, even if others were opened after it.
    bool Close(Kind kind) {
        const auto latest =
            std::find_if(openTags.rbegin(), openTags.rend(), [&](const MarkupTag& tag) { return tag.kind == kind; });
        if (latest == openTags.rend()) return false;

        openTags.erase(std::next(latest).base());
        Restyle();
        if (kind == Kind::Block) {
            TextBox block = std::move(boxes.back());
            boxes.pop_back();
            boxes.back().AddBox(std::move(block), style);
        }
        return true;
    }

    void Restyle() {
        style = {};
        UseFont(fonts.GetDefaultFont(), 1);
        for (const MarkupTag& tag : openTags) Apply(tag);
    }

    void Apply(const MarkupTag& tag) {
        switch (tag.kind) {
        case Kind::Font: UseFont(fonts.GetFont(tag.fontName), tag.size.x); break;
        case Kind::Scale: style.scale = style.scale.Scaled(tag.size); break;
        case Kind::Color: style.color = tag.color; break;
        case Kind::Align:
            style.horizontal = tag.horizontal.value_or(style.horizontal);
            style.vertical = tag.vertical.value_or(style.vertical);
            break;
        case Kind::Block: style.horizontal = style.vertical = TextAlignment::Start; break;
        case Kind::Break: break;
        }
    }

    void UseFont(const Font& font, float scale) {
        style.face = &fonts.GetFace(font);
        style.pixelsPerTexel = font.pixelsPerTexel * scale;
    }

    const FontConfiguration& fonts;
    std::vector<MarkupTag> openTags;
    std::vector<TextBox> boxes;
    TextStyle style;
};

}  // namespace

TextLayout LayOutText(std::string_view markup, const Vector2& limit, const FontConfiguration& fonts) {
    return Typesetter(limit, fonts).Set(markup);
}

}  // namespace orvandel
