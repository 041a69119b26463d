#pragma once

#include <optional>
#include <string_view>

#include "engine/foundation/math/color.h"
#include "engine/foundation/math/vector.h"

namespace orvandel {

/// Along either axis: left or top, the middle, right or bottom.
enum class TextAlignment { Start, Center, End };

/// One tag of the rich-text mark-up. Only the members that its kind uses are set.
struct MarkupTag {
    enum class Kind { Font, Scale, Color, Align, Block, Break };

    Kind kind = Kind::Break;
    bool closes = false;

    std::string_view fontName;
    Vector2 size{1, 1};  // The factors of a font or scale tag; the pixels of a block.
    Color32 color;
    std::optional<TextAlignment> horizontal, vertical;
};

/// If the text begins with a well-formed tag, removes and returns it. The tag points into the text.
std::optional<MarkupTag> TakeMarkupTag(std::string_view& text);

}  // namespace orvandel
