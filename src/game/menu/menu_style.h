#pragma once

#include "engine/foundation/math/color.h"
#include "engine/foundation/string.h"
#include "game/menu/layout/units.h"

/// The look that menu items share, and the mark-up that gives it to a text.
namespace tavrolo {

inline constexpr ColorF kMenuHighlightColor{1.0f, 0.47f, 0.0f, 1.0f};
inline constexpr const char* kMenuFont = "menuButton";

enum class HorizontalAlign { Center, Left, Right };
enum class VerticalAlign { Center, Top, Bottom };

// Opening tags. An alignment that has no name counts as the centre.
String AlignTag(HorizontalAlign align);
String AlignTag(VerticalAlign align);
String ScaleTag(const Vector2& scale);
String ColorTag(const ColorF& color);

}  // namespace tavrolo
