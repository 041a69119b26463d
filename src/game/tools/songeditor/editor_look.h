#pragma once

#include <string_view>

#include "engine/foundation/math/color.h"
#include "engine/foundation/math/rect.h"
#include "engine/foundation/math/vector.h"
#include "engine/foundation/string.h"
#include "game/services/engine_names.h"

/// The editor's colours and its few ways of drawing, in back-buffer pixels under a camera in pixels. The editor takes
/// the game's night-out palette: navy panels, teal steps, orange for what is marked, magenta for what is chosen.
namespace tavrolo::editor_look {

inline constexpr Color32 kPanel{17, 27, 54, 220};
inline constexpr Color32 kPanelLight{31, 45, 87, 255};
inline constexpr Color32 kStep{25, 217, 198, 255};
inline constexpr Color32 kStepHover{150, 242, 232, 255};
inline constexpr Color32 kMarked{255, 119, 0, 255};
inline constexpr Color32 kChosen{255, 45, 149, 120};
inline constexpr Color32 kChosenEntry{255, 119, 0, 255};
inline constexpr Color32 kPlayLine{255, 119, 0, 255};
inline constexpr Color32 kCursorLine{190, 150, 255, 255};
inline constexpr Color32 kBarLine{159, 176, 220, 255};
inline constexpr Color32 kBeatLine{58, 76, 133, 255};
inline constexpr Color32 kGhostFrame{8, 13, 31, 128};

/// The rectangle grown by `by` pixels on every side; a negative `by` shrinks it.
constexpr FloatRect Grown(const FloatRect& rect, float by) {
    return {rect.x - by, rect.y - by, rect.width + 2 * by, rect.height + 2 * by};
}

void Fill(const FloatRect& rect, Color32 color);
void Outline(const FloatRect& rect, Color32 color);

/// `markup` in the editor's face. The game's default face is taller than the editor's 20-pixel rows, so every text
/// of the editor names its own.
String InEditorFace(std::string_view markup);

/// Plain text, white unless the mark-up says otherwise, laid out in a box of `width` x `height` at (x, y).
void DrawEditorText(std::string_view markup, float x, float y, float width, float height);

/// White text over a black copy `shadow` pixels away (one right and one below unless said otherwise), laid out in a
/// box of `width` x `height` with the white text at (x, y).
void DrawShadowedText(std::string_view text, float x, float y, float width, float height, Vector2 shadow = {1, 1});

}  // namespace tavrolo::editor_look
